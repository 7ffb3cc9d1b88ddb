// A small new Keynesian model estimated on output growth, inflation and the
// policy rate: priors written both as block entries and as dotted
// statements, starting values, bounds, observed variables and the
// estimation command.

var y pi r a g dy;
varexo e_a e_g e_r;
parameters betta kappa sig phi_pi phi_y rho_a rho_g rho_r gam;

betta = 0.99;
kappa = 0.1;
sig = 1.5;
phi_pi = 1.5;
phi_y = 0.125;
rho_a = 0.9;
rho_g = 0.8;
rho_r = 0.7;
gam = NaN;  // set by its starting value in the estimated_params block below

model;
  y = y(+1) - 1 / sig * (r - pi(+1)) + g - g(+1);
  pi = betta * pi(+1) + kappa * (y - a);
  r = rho_r * r(-1) + (1 - rho_r) * (phi_pi * pi + phi_y * y) + e_r;
  a = rho_a * a(-1) + e_a;
  g = rho_g * g(-1) + e_g;
  dy = y - y(-1) + gam;
end;

steady_state_model;
  y = 0;
  pi = 0;
  r = 0;
  [a, g] = zeros(2, 1);
  dy = gam;
end;

shocks;
  var e_a; stderr 0.01;
  var e_g; stderr 0.01;
  var e_r; stderr 0.0025;
  corr e_a, e_g = 0.1;
end;

set_time(1985Q1);
data(file = 'nk_obs.csv', first_obs = 1985Q1 + 4, nobs = 120);
varobs dy pi, r;

observation_trends;
  pi (0.005);
end;

estimated_params;
  // name, start, lower bound, upper bound, shape, mean, deviation
  kappa, 0.1, 0.001, 1, gamma_pdf, 0.1, 0.05;
  sig, , , , gamma_pdf, 1.5, 0.3;
  phi_pi, 1.5, normal_pdf, 1.5, 0.25;
  phi_y, normal_pdf, 0.125, 0.05;
  rho_a, beta_pdf, 0.5, 0.2;
  rho_g, beta_pdf, 0.5, 0.2, , ;
  rho_r, , beta_pdf, 0.5, 0.2;
  gam, 0.4, normal_pdf, 0.4, 0.1;
  stderr e_a, inv_gamma_pdf, 0.01, inf;
  stderr e_g, inv_gamma_pdf, 0.01, inf;
  stderr e_r, inv_gamma_pdf, 0.0025, inf;
  corr e_a, e_g, 0, -1, 1, uniform_pdf, , , -1, 1;
end;

// The deviation of the monetary shock and the slope of the Phillips curve
// get their priors again in the dotted form, overriding the block above.
std(e_r).prior(shape = inv_gamma, mean = 0.0025, stdev = 0.01);
kappa.prior(shape = gamma, mean = 0.1, stdev = 0.05, interval = [0.001, 1]);
rho_g.prior = rho_a.prior;
kappa.options(init = 0.12, bounds = [0.001, inf]);
[rho_a, rho_g].prior(shape = dirichlet, mean = [0.5, 0.5], variance = [[0.01, 0], [0, 0.01]]);

estimated_params_init(use_calibration);
  kappa, 0.12;
  stderr e_r, 0.003;
end;

estimated_params_bounds;
  phi_pi, 1.01, 3;
  corr e_a, e_g, -0.9, 0.9;
end;

estimation(datafile = nk_obs, mode_compute = 4, mh_replic = 20000, mh_nblocks = 2,
           mh_jscale = 0.3, mh_drop = 0.2, lik_init = 1, bayesian_irf, irf = 20,
           smoother, filtered_vars, forecast = 8) y pi r;

estimated_params_remove;
  corr e_a, e_g;
end;

estimation(mode_file = nk_mode, mode_compute = 0, mh_replic = 0, nograph) dy;
