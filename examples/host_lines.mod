// An AR(1) technology process calibrated from a structure of the host
// language, with lines of that language passed through as they stand.
[status, message] = mkdir('results');

var y a;
varexo e;
parameters rho sigma_e;

rho     = calibration.technology.persistence;
sigma_e = calibration.technology.volatility;
[lo, hi] = bounds(observed_growth);

model;
  a = rho * a(-1) + e;
  y = a;
end;

shocks;
  var e; stderr sigma_e;
end;

estimated_params;
  rho, beta_pdf, 0.9, 0.05;
end;

varobs y;

estimation(datafile = 'technology_data', mode_compute = 4, filtered_vars = true,
           smoother_redux = false) y;
