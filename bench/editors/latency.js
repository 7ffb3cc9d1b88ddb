// Editor latency through the terminal interface: each editor runs in a tmux window with its package
// installed (editors/test/run's scratch homes), and the time is read from the screen, as a user sees
// it: the first screen after start, the jump to the middle line, and keystroke to screen for
// characters typed at the start of the middle line (or of the first line from there that matches the
// run's `target`), with a language server only once the screen shows it attached (`attached`: start
// to that screen). Run by bench/editors/run, which passes the commands; reports only (never fails on
// a figure).
//   node bench/editors/latency.js SPEC.json   prints one JSON line per file and editor
//   (SETTLE_MS: how long to wait after the first screen before the jump, default 500)
"use strict";
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");

const spec = JSON.parse(fs.readFileSync(process.argv[2], "utf8"));
const socket = `vorlane-bench-${process.pid}`;
const tmux = (...args) => execFileSync("tmux", ["-L", socket, ...args], { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });
const screen = () => tmux("capture-pane", "-p", "-t", "bench");
const painted = () => tmux("capture-pane", "-p", "-e", "-t", "bench");
const now = () => Number(process.hrtime.bigint()) / 1e6;
const sleep = (ms) => Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, ms);

// Waits until `test()` holds; the time it took in ms, or null after `limit` ms.
function until(test, start, limit) {
  for (;;) {
    const t = now();
    if (test()) return t - start;
    if (t - start > limit) return null;
    sleep(1);
  }
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

// One editor on one file: run.command starts it on the first line; keys say how to go to a line
// and type at its start.
function measure(run) {
  const lines = fs.readFileSync(run.file, "utf8").split("\n");
  const first = lines.find((l) => l.trim().length > 8).trim().slice(0, 40);
  // The line typed at: the first from the middle on that starts in its first column (and matches
  // run.target, a regular expression, when the run names one).
  const wanted = new RegExp(run.target || "^\\S");
  let target = Math.floor(lines.length / 2);
  while (lines[target].length < 12 || !wanted.test(lines[target])) target++;
  const start = lines[target].slice(0, 12);
  tmux("new-session", "-d", "-s", "bench", "-x", "150", "-y", "50", run.command);
  const t0 = now();
  // The first screen: the first line shown, in colour.
  const firstScreen = until(() => {
    const s = painted();
    return /\x1b\[(?:[0-9;]*;)?(?:3[0-79]|9[0-7]|38)[;m]/.test(s) && s.replace(/\x1b\[[0-9;]*m/g, "").includes(first);
  }, t0, 30000);
  // With the server, the keys wait until the screen shows it attached (run.attached), so that they
  // are timed with it; if it never does, none are typed and the row shows no figures.
  const attached = run.lsp && run.attached ? until(() => run.attached.test(screen()), t0, 60000) : undefined;
  sleep(Number(process.env.SETTLE_MS || 500)); // the editor settles after its first screen
  const t1 = now();
  for (const k of run.goto(target + 1)) tmux("send-keys", "-t", "bench", ...k);
  const jump = until(() => screen().includes(start), t1, 60000);
  sleep(300);
  for (const k of run.beforeTyping) tmux("send-keys", "-t", "bench", ...k);
  sleep(300);
  const keys = [];
  for (let i = 1; attached !== null && i <= spec.keys; i++) {
    const typed = "z".repeat(i);
    const t = now();
    tmux("send-keys", "-t", "bench", "-l", "z");
    const d = until(() => screen().includes(typed + start), t, 30000);
    if (d === null) break;
    keys.push(d);
    sleep(30); // a typist's pace, so that each key is painted before the next
  }
  for (const k of run.quit) tmux("send-keys", "-t", "bench", ...k);
  sleep(300);
  try {
    tmux("kill-server");
  } catch {
    // already gone
  }
  return {
    editor: run.editor,
    file: run.label,
    firstScreen,
    attached,
    jump,
    p50: keys.length ? percentile(keys, 50) : null,
    p99: keys.length ? percentile(keys, 99) : null,
    keys: keys.length,
    times: keys.map((k) => Math.round(k * 10) / 10),
  };
}

const keysOf = {
  neovim: { goto: (n) => [["Escape"], [`:${n}`, "Enter"]], beforeTyping: [["0"], ["i"]], quit: [["Escape"], [":qa!", "Enter"]] },
  helix: { goto: (n) => [["Escape"], [`:${n}`, "Enter"]], beforeTyping: [["g"], ["h"], ["i"]], quit: [["Escape"], [":qa!", "Enter"]] },
  // Emacs leaves by kill-emacs, which saves nothing: C-x C-c would offer to save the typed keys into
  // the file that the next row opens.
  // Attached: the mode line shows eglot's part (there once it is connected) after Flymake's counts,
  // not all zero once the server's diagnostics are in (the bench's models have some: the equation
  // count, shocks without a variance).
  emacs: {
    goto: (n) => [["M-g"], ["g"], [`${n}`, "Enter"]],
    beforeTyping: [["C-a"]],
    quit: [["M-x"], ["kill-emacs", "Enter"]],
    attached: /Flymake\[[0-9 ]*[1-9][0-9 ]*\].*\[eglot:/,
  },
};

for (const run of spec.runs) {
  const result = measure({ ...run, ...keysOf[run.editor] });
  console.log(JSON.stringify(result));
}
