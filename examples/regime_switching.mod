// A structural VAR in output growth, inflation and the policy rate whose
// shock volatilities switch between two regimes.
var dy pi r;
varobs dy pi r;

svar_identification;
  lower_cholesky;
end;

markov_switching(chain = 1, number_of_regimes = 2, duration = 2.5);

sbvar(datafile = 'macro_data', freq = 4, initial_year = 1960, nlags = 4,
      restriction_fname = upper_cholesky);
sbvar(datafile = 'macro_data', freq = 4, nlags = 2, restriction_fname = own_restrictions);

ms_estimation(datafile = 'macro_data', freq = 4, initial_year = 1960, nlags = 4);
ms_simulation(mh_replic = 10000);
ms_compute_probabilities(filtered_probabilities);

// Marginal density, forecasts, responses and variance decompositions of the
// estimated switching model.
ms_compute_mdd(proposal_draws = 100000, output_file_tag = 'mdd');
ms_forecast(horizon = 12, regime = 1, median, file_tag = 'ms');
ms_irf(horizon = 20, filtered_probabilities, regime = 2) dy pi r;
ms_variance_decomposition(horizon = 20, no_error_bands);
