% A small New Keynesian model whose policy rate is bounded below by zero.
% The bound enters as a complementarity condition on the rate equation.

var pi $\pi$ (long_name = 'inflation')
    x  $x$   (long_name = 'output gap')
    i  $i$   (long_name = 'policy rate')
    rn $r^n$ (long_name = 'natural rate');

varexo eps_rn, eps_i;

parameters beta, sigma, kappa, phi_pi, phi_x, rho_rn, i_bar;

beta   = 0.995;
sigma  = 1;
kappa  = 0.024;
phi_pi = 1.5;
phi_x  = 0.125;
rho_rn = 0.8;
i_bar  = 1 / beta - 1;

model(linear);
  [name = 'phillips']
  pi = beta * pi(+1) + kappa * x;

  [name = 'is curve']
  x = x(+1) - 1 / sigma * (i - pi(+1) - rn);

  # i_shadow = i_bar + phi_pi * pi + phi_x * x + eps_i;
  [name = 'policy', mcp = 'i > -i_bar']
  i = max(i_shadow, -i_bar) _|_ i > -i_bar;

  rn = rho_rn * rn(-1) + eps_rn;
end;

// Drop the bound to compare with the unconstrained rule.
model_replace('policy');
  [name = 'policy']
  i = i_bar + phi_pi * pi + phi_x * x + eps_i;
end;

// Take the Phillips and IS curves out and put them back in a block of their
// own: model blocks add up to one model.
model_remove([name = 'phillips'], 'is curve');
model;
  [name = 'phillips'] pi = kappa * x + beta * pi(+1);
  [name = 'is curve'] x = x(+1) - (i - pi(+1) - rn) / sigma;
end;

shocks;
  var eps_rn; stderr 0.01;
  var eps_i; stderr 0.0025;
end;

// The bound as an occasionally binding constraint, solved piecewise.
occbin_constraints;
  name 'zlb'; bind i <= -i_bar; relax i > -i_bar;
end;
occbin_setup(likelihood_maxit = 20, filter_use_relaxation);
occbin_solver(simul_periods = 40, simul_maxit = 30, simul_check_ahead_periods = 200);
occbin_graph(noconstant) pi x i;
occbin_write_regimes(filename = 'zlb_regimes', smoother);

// Agents learn the path of the natural rate only as it unfolds.
perfect_foresight_with_expectation_errors_setup(periods = 60, datafile = 'rn_news.csv');
perfect_foresight_with_expectation_errors_solver(constant_simulation_length, maxit = 50);
smoother2histval(period = 20, outfile = 'zlb_histval', invars = (pi x i), outvars = (pi x i));
