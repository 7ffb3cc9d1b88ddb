// Declarations shared by the variants of switches.mod.
var c lambda r;
varexo e;
parameters beta sigma h;
sigma = 2;
h = 0.6;
