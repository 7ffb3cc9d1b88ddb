// Words that are keywords elsewhere, used as names.
var add multiply name bind relax;
varexo relax_e;
parameters aim cms;
aim = 0.5;
cms = 2;

model;
add = aim * multiply(-1) + relax_e;
multiply = cms * name;
name = add(+1) + bind;
bind = 0.1 * relax;
relax = bind(-1);
end;

shocks;
var relax_e; stderr 0.01;
end;

stoch_simul(order = 1) add name;
