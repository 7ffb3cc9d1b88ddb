% Auxiliary VAR, trend-component and PAC models for a consumption equation,
% with an occasionally binding lower bound and a compiled build.

var c y x c_star ygap r;
varexo e_c e_y e_x e_r;
parameters a0 a1 a2 b1 b2 beta g_c;

a0 = 0.1; a1 = 0.5; a2 = 0.2;
b1 = 0.8; b2 = 0.1;
beta = 0.98;
g_c = 0.005;

var_model(model_name = toy_var, eqtags = ['eq_y' 'eq_x']);
trend_component_model(model_name = toy_tcm, eqtags = ['eq_c_star', 'eq_ygap'], targets = ['eq_c_star']);
pac_model(auxiliary_model_name = toy_var, discount = beta, model_name = pac_c, growth = g_c);
var_expectation_model(model_name = ve_y, variable = y, auxiliary_model_name = toy_var,
                      horizon = 1:inf, discount = beta ^ 2, time_shift = -1);

model;
  [name = 'eq_y'] y = b1 * y(-1) + b2 * x(-1) + e_y;
  [name = 'eq_x'] x = b2 * y(-1) + b1 * x(-1) + e_x;
  [name = 'eq_c_star'] c_star = c_star(-1) + e_x;
  [name = 'eq_ygap'] ygap = b1 * ygap(-1) + e_y;
  [name = 'eq_c'] diff(c) = a0 * (c_star(-1) - c(-1)) + a1 * diff(c(-1)) + a2 * diff(c(-2))
                            + pac_expectation(pac_c) + e_c;
  r = max(0, 0.5 * y) + e_r;
end;

pac_target_info(pac_c);
  target c_star;
  auxname_target_nonstationary c_star_ns;
  component y;
    growth g_c;
    auxname c_y;
    kind dd;
  component x;
    kind ll;
end;

occbin_constraints;
  name 'zlb';
    bind r < 0;
    relax r > 0;
  name 'cap';
    error_bind y - 1.5;
    error_relax 1.5 - y;
end;

epilogue;
  c_level = exp(c);
  y_growth = y - y(-1);
end;

compilation_setup(compiler = 'gcc', add_flags = '-O3 -march=native', add_libs = '-lm');

matched_moments;
  y;
  y * y(-1);
  c * x;
end;

heterogeneity_dimension households;
database macro_db;
