// Policy analysis on a small open-economy model: optimal policy with a
// loss function and constraints, controlled and conditional paths,
// generated and matched impulse responses, calibration targets and shock
// groups for decompositions.

var y pi r q a z;
varexo e_a e_z e_r e_q;
parameters betta kappa sig lam rho_a rho_z omega;

betta = 0.99;
kappa = 0.05;
sig = 2;
lam = 0.5;
rho_a = 0.9;
rho_z = 0.7;
omega = 0.3;

model;
  y = y(+1) - 1 / sig * (r - pi(+1)) + omega * (q - q(-1));
  pi = betta * pi(+1) + kappa * y - kappa * a;
  q = q(+1) + r - pi(+1) + z + e_q;
  a = rho_a * a(-1) + e_a;
  z = rho_z * z(-1) + e_z;
end;

steady_state_model;
  [y pi r] = zeros(3, 1);
  q = 0;
  a = 0;
  z = solve_from_equation('uip');
end;

// Optimal policy: the loss, and the bounds the planner must respect.
planner_objective pi^2 + lam * y^2;
ramsey_constraints;
  r > -0.01;
  r <= 0.1;
end;

// A perfect-foresight exercise in which the rate follows an announced path,
// the shock to the exchange rate adjusting to deliver it.
perfect_foresight_controlled_paths(learnt_in = 2);
  exogenize r; periods 1:4; values 0.01; endogenize e_r;
  exogenize q; periods 1 2, 3; values 0 (0.5 * lam), 0; endogenize e_q;
end;

homotopy_setup;
  lam, 0.1, 0.5;
  rho_a, 0.95;
end;

conditional_forecast_paths;
  var r; periods 1:2 3; values 0.01 0.02;
  var q; periods 1; values (-0.01);
end;
conditional_forecast(parameter_set = calibration, controlled_varexo = (e_r, e_q), replic = 2000,
                     periods = 12, conf_sig = 0.9);

generate_irfs(stderr_multiples);
  supply, e_a = 1;
  mixed, e_a = 0.5, e_z = -1;
end;

moment_calibration;
  y, y, [0.0001, 0.01];
  y, pi(-2:2), +;
  pi, r(0), [0.5, 1];
end;

irf_calibration(relative_irf);
  y(1:4), e_a, -;
  pi(1), e_a, [0, 0.5];
end;

shock_groups(name = groups);
  'Supply side' = e_a, e_z;
  policy = e_r e_q;
end;

init2shocks(name = init);
  a e_a;
  z, e_z;
end;

matched_irfs(overwrite);
  var y; varexo e_r; periods 1:8; values -0.2 -0.1; weights 2 1;
  varexo e_a; var pi; periods 1; values 0.1;
end;

matched_irfs_weights;
  y(1:8), e_r, y(1:8), e_r, 4;
  pi(1), e_a, y(2), e_r, 0.5;
end;

filter_tunes;
  var r; periods 1 2; values 0.01, 0.015; stderr 0.001, 0.001;
  var q; periods 3:4; values -0.02;
end;

model_comparison(marginal_density = modifiedharmonicmean) open_small 'closed_small'(0.5);
