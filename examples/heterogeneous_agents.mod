// An economy of households who save in one bond against idiosyncratic income
// risk. The household block is indexed by the heterogeneity dimension; the
// aggregate block clears the bond market. Its steady state is computed (or
// loaded from an earlier run), the model is solved in sequence space, and the
// responses to a productivity shock are simulated.

heterogeneity_dimension households;

var(heterogeneity = households) c a;
varexo(heterogeneity = households) e_z;
// The income process is discretised by the steady-state computation, so its
// parameters appear in no equation.
parameters(heterogeneity = households) rho_z sig_z;  // vorlane: ignore unused-declaration

var Y r w A;
varexo e_A;
parameters betta sig_c a_min rho_A;

betta = 0.98;
sig_c = 2;
a_min = 0;
rho_A = 0.9;
rho_z = 0.95;
sig_z = 0.2;

model(heterogeneity = households);
  c^(-sig_c) = betta * (1 + r(+1)) * c(+1)^(-sig_c) _|_ a > a_min;
  c + a = (1 + r) * a(-1) + w * exp(e_z);
end;

model;
  Y = A;
  w = A;
  A = rho_A * A(-1) + e_A;
  r = 0.005 + 0.5 * (Y - 1);
end;

shocks;
  var e_A; stderr 0.01;
end;

// Either compute the steady state, calibrating the discount factor to the
// bond market, or reuse the one saved by an earlier run.
heterogeneity_compute_steady_state(calibration_target_equations = ['bond market', 2],
                                   calibration_tolf = 1e-10, calibration_max_iter = 200);
heterogeneity_load_steady_state(filename = 'households_ss.mat', tolf = 1e-8);

heterogeneity_solve(truncation_horizon = 300);
heterogeneity_simulate(irf = 40, relative_irf, nograph) Y r w;
