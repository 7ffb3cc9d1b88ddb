/*
 * A real business cycle model with labour-leisure choice and a
 * technology shock. Parameters are set to a quarterly calibration.
 */

var y $y$ (long_name = 'output')
    c $c$ (long_name = 'consumption')
    k $k$ (long_name = 'capital')
    l $l$ (long_name = 'hours worked')
    z $z$ (long_name = 'technology')
    r w invest;

varexo e $\varepsilon$ (long_name = 'technology innovation');

parameters beta $\beta$, alpha $\alpha$, delta $\delta$, rho $\rho$, psi, sigma_e;

beta    = 0.99;
alpha   = 0.33;
delta   = 0.025;
rho     = 0.95;
psi     = 1.75;
sigma_e = 0.01;

% The steady-state capital ratio, a value for the host language to check
% against: no parameter of the model, so vorlane-check would warn that it
% is not declared. vorlane: ignore-next-line assignment-to-undeclared
ky_ratio = alpha / (1 / beta - 1 + delta);

model;
  // Household
  [name = 'euler']
  1 / c = beta * (1 / c(+1)) * (1 + r(+1) - delta);
  [name = 'labour supply']
  psi * c / (1 - l) = w;

  // Firm
  # mpk = alpha * exp(z) * (k(-1) / l) ^ (alpha - 1);
  [name = 'production']
  y = exp(z) * k(-1) ^ alpha * l ^ (1 - alpha);
  r = mpk;
  w = (1 - alpha) * y / l;

  // Accumulation and resources
  k = (1 - delta) * k(-1) + invest;
  y = c + invest;

  [name = 'technology']
  z = rho * z(-1) + e;
end;

model_options(block, mfs = 1);

shocks;
  var e; stderr sigma_e;
end;
