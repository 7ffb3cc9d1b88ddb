% Identification of a three-variable structural VAR with Markov switching.

var y pi r;
varexo u1 u2 u3;

svar_identification;
  exclusion lag 0;
  equation 1, pi r;
  equation 2, r;
  exclusion constants;
  restriction equation 3, coeff(y, 1) - 0.5 * coeff(pi, 1) = 0;
  restriction equation 3, 2 * coeff(r, 2) + coeff(y, 2) = -coeff(pi, 2);
end;

svar_global_identification_check;

markov_switching(chain = 1, number_of_regimes = 2, duration = 2.5);
markov_switching(chain = 2, number_of_regimes = 2, duration = [3 4], parameters = [pi r]);

svar(chain = 1, coefficients);
svar(chain = 2, variances, equations = [1 3]);

sbvar(datafile = 'macro_data', freq = 4, initial_year = 1970, nlags = 4);
