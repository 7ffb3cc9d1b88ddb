// A growth model estimated twice: by simulated moments, and by likelihood with
// the persistence of technology allowed to differ between two subsamples. The
// trends of the observed series, the filter's first state and the functions
// run over prior and posterior draws are given alongside.

var y c k a;
varexo e;
parameters alph betta delt rho sig;

alph  = 0.36;
betta = 0.99;
delt  = 0.025;
rho   = 0.95;
sig   = 0.007;

// The adjustment cost is computed outside the model file.
external_function(name = adjustment_cost, nargs = 2, first_deriv_provided);

model;
  1/c = betta/c(+1) * (alph*exp(a(+1))*k^(alph-1) + 1 - delt);
  y = exp(a)*k(-1)^alph;
  k = y - c + (1-delt)*k(-1) - adjustment_cost(k, k(-1));
  a = rho*a(-1) + e;
end;

shocks;
  var e; stderr sig;
end;

varobs y c;

// Both observed series grow at the same rate.
deterministic_trends;
  y (0.005);
  c (0.005);
end;

// The filter starts from the capital stock and technology of the first quarter.
filter_initial_state;
  k(0) = 10;
  a(0) = 0.01;
end;

// Simulated method of moments on the second moments of output and consumption.
matched_moments;
  y;
  c;
  y * y(-1);
  c * y;
end;

method_of_moments(mom_method = smm, datafile = 'growth.csv', order = 2, simulation_multiple = 10,
                  burnin = 500, seed = 24, mode_compute = 13, bartlett_kernel_lag = 4);

// Likelihood estimation, technology persistence split at the mid-eighties.
estimated_params;
  rho, 0.9, 0, 0.999;
  alph, 0.36, 0.2, 0.5;
  stderr e, 0.01, 0, 1; stderr c, 0.005, 0, 0.1;
end;

rho.subsamples(early = 1960Q1:1984Q4, late = 1985Q1:2007Q4);
std(e).subsamples = rho.subsamples;
rho.early.prior(shape = beta, mean = 0.9, stdev = 0.05);
rho.late.options = rho.early.options;

estimation(datafile = 'growth.csv', mh_replic = 2000, mode_compute = 4) y c;

// Statistics of the prior and of the posterior, computed draw by draw.
prior_function(function = 'prior_moments', sampling_draws = 500);
posterior_function(function = 'posterior_irfs', sampling_draws = 200);
