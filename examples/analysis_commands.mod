// A small real-business-cycle model with a monetary block, used to run the
// analysis commands: steady state, simulation, policy, decompositions and
// forecasts.

var y $y$ (long_name = 'output'),
    c $c$ (long_name = 'consumption'),
    k $k$ (long_name = 'capital'),
    n $n$ (long_name = 'hours'),
    a $a$ (long_name = 'technology'),
    r $r$ (long_name = 'interest rate'),
    pi $\pi$ (long_name = 'inflation');

varexo e_a $\varepsilon_a$, e_r $\varepsilon_r$;

parameters alpha beta delta psi rho_a phi_pi sigma_a;

alpha   = 0.33;
beta    = 0.99;
delta   = 0.025;
psi     = 1.75;
rho_a   = 0.95;
phi_pi  = 1.5;
sigma_a = 0.01;

model;
  1/c = beta*(1/c(+1))*(alpha*exp(a(+1))*k^(alpha-1)*n(+1)^(1-alpha) + 1 - delta);
  psi*c/(1-n) = (1-alpha)*exp(a)*k(-1)^alpha*n^(-alpha);
  y = exp(a)*k(-1)^alpha*n^(1-alpha);
  k = exp(a)*k(-1)^alpha*n^(1-alpha) - c + (1-delta)*k(-1);
  a = rho_a*a(-1) + e_a;
  // No rule for r: the planner of the policy commands below sets it.
  pi = 0.9*pi(-1) + 0.1*(y - steady_state(y)) - phi_pi*(r - 1/beta + 1) + e_r;
end;

initval;
  k = 9;
  c = 0.76;
  n = 0.3;
  y = 1;
  a = 0;
  r = 0.0101;
  pi = 0;
end;

shocks;
  var e_a; stderr sigma_a;
  var e_r; stderr 0.0025;
end;

// Steady state and diagnostics
steady(solve_algo = 4, maxit = 50, tolf = 1e-10);
check(qz_zero_threshold = 1e-8);
model_info(block_static);
model_diagnostics;

// Stochastic simulation with names after the options
stoch_simul(order = 2, irf = 40, periods = 2000, drop = 200, loglinear, nocorr,
            graph_format = (eps, pdf)) y c k n;

// Perfect foresight: setup, then the solver with its own "maxit"
perfect_foresight_setup(periods = 200);
perfect_foresight_solver(maxit = 100, tolf = 1e-9, stack_solve_algo = 0);
simul(periods = 200, maxit = 20);
extended_path(periods = 100, order = 1, lmmcp);

// Optimal policy
planner_objective pi^2 + 0.25*y^2;
ramsey_model(planner_discount = 0.99, instruments = (r));
ramsey_policy(planner_discount = 0.99, instruments = (r), order = 1, irf = 20) y pi r;
evaluate_planner_objective(periods = 200, drop = 100);
discretionary_policy(instruments = (r), maxit = 3000, order = 1) y pi;

// A simple rule tuned to the weighted loss, its coefficient kept in bounds
optim_weights;
  pi 1;
  y 0.25;
  y, pi 0.05;
end;
osr_params phi_pi;
osr_params_bounds;
  phi_pi, 1.01, 3;
end;
osr(opt_algo = 9, maxit = 500, nograph) y pi;

// Identification, with options from the Kalman filter set
identification(order = 1, kalman_algo = 1, prior_mc = 100, nograph, tex);

// Filtering and decompositions
varobs y pi;
calib_smoother(datafile = observed, first_obs = 1, filtered_vars) y pi;
shock_decomposition(parameter_set = calibration, nograph, colormap = jet) y pi;
realtime_shock_decomposition(forecast = 8, save_realtime = [5, 10]);
plot_shock_decomposition(type = qoq, nograph, write_xls) y;
initial_condition_decomposition(colormap = jet, type = yoy) y;
squeeze_shock_decomposition y;

// Stability of the parameter space, and a Bayesian VAR on the same data
sensitivity(stab = 1, nsam = 512, nograph);
bvar_density(datafile = observed, bvar_prior_tau = 3) 4;
bvar_forecast(forecast = 8, bvar_replic = 2000, datafile = observed) 4;
bvar_irf(8, 'cholesky');

// Forecasts
forecast(periods = 12, conf_sig = 0.9, nograph) y pi;
plot_conditional_forecast(periods = 12) y pi;

// Output
write_latex_dynamic_model(write_equation_tags);
write_latex_static_model;
write_latex_original_model(write_equation_tags);
write_latex_steady_state_model;
save_params_and_steady_state('rbc_params.txt');
load_params_and_steady_state('rbc_params.txt');
vorlasave('rbc_results.txt') y c k;
vorlatype('rbc_types.txt') y c k;
