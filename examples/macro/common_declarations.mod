// Declarations shared by the variants of switches.mod.
var c lambda r;
varexo e;
// beta gets its value in switches.mod, by calibration.
parameters beta sigma h;  // vorlane: ignore parameter-without-value
sigma = 2;
h = 0.6;
