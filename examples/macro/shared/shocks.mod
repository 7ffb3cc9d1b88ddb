// Shock block found through the include path of switches.mod.
shocks;
var e; stderr 0.01;
end;
