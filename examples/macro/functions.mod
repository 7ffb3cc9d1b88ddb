// Macro functions, comprehensions and ranges generating a lag polynomial.
@#define lags = 4
@#define weight(j) = (lags - j + 1) / (lags * (lags + 1) / 2)
@#define lagged(name, j) = name + "(-" + (string) j + ")"
@#define odd = [j in 1:lags when mod(j, 2) == 1]
@#define squares = [j ^ 2 for j in 1:2:lags when j > 0]
@#define names = ["infl", "gap"]
@#define long_sum = 1 + 2 + 3 + \\
                   4 + 5 // continued on this line

var @{names[1]} @{names[2]} i;
varexo u;
parameters
@#for j in 1:lags
  w@{j}
@#endfor
;

@#for j in 1:lags
w@{j} = @{weight(j)};
@#endfor

model;
i = 1.5 * (
@#for j in 1:lags
  @#if j > 1
  +
  @#endif
  w@{j} * @{lagged(names[1], j)}
@#endfor
) + 0.5 * gap + u;
@#for v in names
@{v} = 0.5 * @{v}(-1) + 0.1 * i;
@#endfor
end;
@#echo "odd lags: " + (string) odd + ", squares: " + (string) squares + ", sum: " + (string) long_sum
@#if isempty(odd) || max(length(odd), 0) < 1
@#  error "no odd lag"
@#endif
@#echo "lag weights sum to " + (string) sum([weight(j) for j in 1:lags])
