// Multi-region growth model: one block of variables and equations per
// region, written once with macro loops.
@#define regions = ["north", "south", "east"]
@#define n_regions = length(regions)
@#define trade = true

var
@#for r in regions
  c_@{r} k_@{r} y_@{r} a_@{r}
@#endfor
;

varexo
@#for r in regions
  e_@{r}
@#endfor
;

parameters alpha beta delta rho sigma
@#for r in regions
  share_@{r}
@#endfor
;

alpha = 0.36;
beta  = 0.99;
delta = 0.025;
rho   = 0.95;
sigma = 2;
@#for (i, r) in [(1, "north"), (2, "south"), (3, "east")]
share_@{r} = @{i / (n_regions * (n_regions + 1) / 2)};
@#endfor

model;
@#for r in regions
  // Resource constraint and capital accumulation of region @{r}
  c_@{r} + k_@{r} = y_@{r} + (1 - delta) * k_@{r}(-1);
  y_@{r} = exp(a_@{r}) * k_@{r}(-1)^alpha;
  a_@{r} = rho * a_@{r}(-1) + e_@{r};
@#  if trade
  c_@{r}^(-sigma) = beta * c_@{r}(+1)^(-sigma) * (alpha * y_@{r}(+1) / k_@{r} + 1 - delta)
@#    for s in regions when s != r
    + share_@{s} * (c_@{s} - c_@{r})
@#    endfor
  ;
@#  else
  c_@{r}^(-sigma) = beta * c_@{r}(+1)^(-sigma) * (alpha * y_@{r}(+1) / k_@{r} + 1 - delta);
@#  endif
@#endfor
end;

shocks;
@#for r in regions
var e_@{r}; stderr 0.01;
@#endfor
end;

steady;
@#define outputs = [ "y_" + r for r in regions ]
stoch_simul(order = 1, irf = 20)
@#for y in outputs
  @{y}
@#endfor
;
