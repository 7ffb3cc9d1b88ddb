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

model_remove([name = 'phillips'], 'is curve');
