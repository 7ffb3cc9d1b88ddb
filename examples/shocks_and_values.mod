% Shock blocks of every kind around a two-equation demand and supply model.

var y pi r;
varexo e_d e_s e_m;
parameters beta kappa phi_pi rho_d;

beta = 0.99;
kappa = 0.1;
phi_pi = 1.5;
rho_d = 0.8;

model;
  y = y(+1) - (r - pi(+1)) + e_d;
  pi = beta * pi(+1) + kappa * y + e_s;
  r = phi_pi * pi + e_m;
end;

initval_file(datafile = 'start_values.csv', first_obs = 1);
histval_file(datafile = 'history.csv', first_obs = 2019Q1, last_obs = 2019Q4, series = pi);

initval;
  y = 0;
  pi = 0;
  r = 0;
end;

resid(non_zero);

% Stochastic shocks, then a few anticipated ones.
shocks;
  var e_d; stderr 0.01;
  var e_s = 0.0001; var e_m = 0.000004;
  var e_d, e_s = 0.00002;
  corr e_d, e_m = 0.1;
  skew e_s = 0.5;
  var e_m;
  periods 1:4 6, 8;
  values 0.01 -0.005, (kappa / 10);
end;

shocks(overwrite);
end;

% Surprise shocks learnt in period 3.
shocks(learnt_in = 3, overwrite);
  var e_d;
  periods 3:5;
  add 0.002;
  var e_m;
  periods 4;
  multiply 1.5;
end;

shocks(surprise);
  var e_s;
  periods 2;
  values 0.001;
end;

heteroskedastic_shocks;
  var e_d;
  periods 10:20;
  scales 2;
  var e_s;
  periods 21;
  values 0.02;
end;

mshocks(relative_to_initval overwrite);
  var e_m;
  periods 1 2 3;
  values 0.001 0.002 0.003;
end;

shock_paths(learnt_in = 2);
  var e_d;
  periods 1:3, 4:end;
  values 0.01, 0.02 * rho_d;
  exogenize y;
  periods 1:2;
  values 0.5, 0.25;
  endogenize e_d;
end;

stoch_simul(order = 1, irf = 20) y pi r;
