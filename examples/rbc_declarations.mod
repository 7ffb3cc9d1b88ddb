// A small real business cycle model with a labour-augmenting trend,
// declared with every kind of symbol declaration.

dsample 1 200;

var (log) c $C$ (long_name = 'consumption', units = 'real')
    k $K$ (long_name = 'capital stock')
    y $Y$ (long_name = 'output');
var (log, deflator = p) w $W$ (long_name = 'real wage');
// aux_gap and old_trend are declared only to be retyped and removed below.
// vorlane: ignore-next-line unused-declaration, parameter-without-value
var h $H$ (long_name = 'hours worked'), i, p, z, aux_gap, old_trend;
// The two trends show their declarations; this deterministic model needs neither.
// vorlane: ignore-next-line unused-declaration
trend_var (growth_factor = gx) X $X$;
log_trend_var (log_growth_factor = lgx) LX;  // vorlane: ignore unused-declaration
varexo eps_z $\varepsilon_z$ (long_name = 'technology innovation'), eps_g;
varexo_det tax_shift;
parameters alpha $\alpha$, beta $\beta$, delta $\delta$, rho $\rho$,
           psi, sigma_z, gx, lgx, g_share;  // sigma_z: for a stochastic version; vorlane: ignore unused-declaration
predetermined_variables k;
model_local_variable mpk $MPK$;

alpha = 0.33;
beta = 0.99;
delta = 0.025;
rho = 0.95;
psi = 1.75;
sigma_z = 0.007;
gx = 1.004;
lgx = log(gx);
g_share = 0.2;

model;
  # mpk = alpha * y(+1) / k(+1);
  1 / c = beta / c(+1) * (1 + mpk - delta);
  psi * c / (1 - h) = w;
  w = (1 - alpha) * y / h;
  y = exp(z) * k ^ alpha * h ^ (1 - alpha);
  k(+1) = (1 - delta) * k + i;
  y = c + i + g_share * y + tax_shift;
  z = rho * z(-1) + eps_z + eps_g;
  p = 1;
end;

initval;
  h = 0.3;
  k = 10;
  c = 0.8;
  y = 1.1;
  i = delta * k;
  w = 2;
  p = 1;
  z = 0;
end;

steady;
check;

// Move the tax shift permanently and let the model adjust.
endval(learnt_in = 5);
  tax_shift = 0.01;
  k *= 1.02;
  c += 0.005;
end;

histval;
  k(0) = 10;
  z(0) = 0.01;
  c(0) = 0.75;
end;

// Two helper variables that the model never uses.
change_type(parameters) aux_gap;
var_remove old_trend;
rplot c y;

perfect_foresight_setup(periods = 100);
perfect_foresight_solver;
