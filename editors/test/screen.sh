# Runs a program in a detached tmux window and keeps what it shows (sourced by editors/test/run).
tmux_socket=vorlane-editors-$$
tmux_conf=$(mktemp)
cat >"$tmux_conf" <<'CONF'
set -g default-terminal "tmux-256color"
set -g status off
set -ga terminal-overrides ",*:Tc"
CONF

# screen_of OUT FIRST_LINE COMMAND...: runs COMMAND in a window of 150 x 130 cells, waits until the
# screen shows FIRST_LINE and has not changed for two polls (half a second, at most 20 s in all: an
# editor on a busy machine may paint in steps further apart than one poll), and writes it with its colours
# (capture-pane -e) to OUT. Returns 1 when it never showed FIRST_LINE. With SCREEN_KEYS set, types
# those keys once the screen has settled, then waits for it to settle again.
screen_of() {
  local out=$1 first=$2 shown="" plain="" previous="" same=0 i
  shift 2
  tmux -L "$tmux_socket" -f "$tmux_conf" new-session -d -s shot -x 150 -y 130 \
    "env COLORTERM=truecolor $(printf '%q ' "$@")"
  local keys=${SCREEN_KEYS:-}
  for ((i = 0; i < 80; i++)); do
    sleep 0.25
    plain=$(tmux -L "$tmux_socket" capture-pane -p -t shot 2>/dev/null) || break
    shown=$(tmux -L "$tmux_socket" capture-pane -p -e -t shot 2>/dev/null) || break
    if [[ $shown == "$previous" ]]; then same=$((same + 1)); else same=0; fi
    if [[ $plain == *"$first"* && $same -ge 2 && $shown == *$'\e[38;2'* ]]; then
      [[ -n $keys ]] || break
      tmux -L "$tmux_socket" send-keys -t shot "$keys" Enter
      keys="" previous="" same=0
      continue
    fi
    previous=$shown
  done
  printf '%s\n' "$shown" >"$out"
  tmux -L "$tmux_socket" kill-session -t shot 2>/dev/null || true
  [[ $plain == *"$first"* ]]
}

screen_cleanup() {
  tmux -L "$tmux_socket" kill-server 2>/dev/null || true
  rm -f "$tmux_conf"
}
