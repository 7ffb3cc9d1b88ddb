// Model variants selected by macro variables. Call with -Destimate=true or
// -Dcalibration="low" to change the defaults below.
@#ifndef estimate
@#  define estimate = false
@#endif
@#ifndef calibration
@#  define calibration = "baseline"
@#endif
@#define habits
@#echomacrovars
@#echomacrovars(save) estimate calibration

@#include "common_declarations.mod"
@#includepath "shared/"
@#include "shocks.mod"

@#if calibration == "baseline"
beta = 0.99;
@#elseif calibration == "low"
beta = 0.97;
@#elseif calibration == "high" || calibration == "very_high"
beta = 0.995;
@#else
@#  error "unknown calibration " + calibration
@#endif

model;
@#ifdef habits
c^(-sigma) * (1 - h) = lambda;
@#else
c^(-sigma) = lambda;
@#endif
lambda = beta * lambda(+1) * r;
end;

@#if estimate && !defined(no_data)
estimated_params;
  beta, beta_pdf, 0.99, 0.002;
@#  ifdef habits
  h, beta_pdf, 0.7, 0.1;
@#  endif
end;
varobs c;
estimation(datafile = '@{calibration}_data.csv', mh_replic = 0);
@#else
@#  echo "calibrated run: " + calibration
stoch_simul(order = 1);
@#endif
@#line "switches.mod" 60
