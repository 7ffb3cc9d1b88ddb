// Typing in the playground at 1 MB, in headless Chromium at 1366×768, beside a bare <textarea> in
// the same page and run: per key, the time from its keydown to the end of the frame that shows it
// (keys sent by puppeteer-core as a user's, one after the other frame of the last); pasting the
// 1 MB into an empty editor (a paste event, as the browser gives one) and into the text area (its
// value set: the browser's own insertion of 1 MB into a text area takes minutes), to the end of the
// first frame; a reload with the 1 MB kept, to the end
// of the first frame that shows it; the time from the last key to the checks pane showing
// vorlane-check's findings; and a fresh parse of the text for scale. Prints a Markdown
// table; it reports and never fails.
//   node bench/web/typing.mjs [KEYS]    (default 40 keys per editor)
import { readFileSync } from "node:fs";

import { makeInput, startChromium } from "./chromium.mjs";

const keys = Number(process.argv[2] ?? 40);
const step = (what) => process.stderr.write(`${what}…\n`);
const text = readFileSync(makeInput(), "utf8");
const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];
const p90 = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length * 0.9)];

// In the page: the end of the frame after now (a task queued by the frame's callback runs after it
// is painted).
const FRAME_END = "() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)))";

// Types `keys` letters into the focused element, each after the frame of the last has ended.
async function typeKeys(page) {
  await page.evaluate(() => {
    window.keyTimes = [];
    window.addEventListener("keydown", () => {
      const start = performance.now();
      window.lastKey = start;
      requestAnimationFrame(() => setTimeout(() => window.keyTimes.push(performance.now() - start)));
    }, { capture: true });
  });
  for (let i = 0; i < keys; i++) {
    await page.keyboard.type(i % 8 === 7 ? " " : "x");
    await page.waitForFunction((n) => window.keyTimes.length >= n, {}, i + 1);
  }
  return page.evaluate(() => window.keyTimes);
}

const { page, stop, version } = await startChromium();
const fullParse = await page.evaluate(async (text) => {
  const { Language, Parser } = await import("web-tree-sitter");
  const parser = new Parser();
  parser.setLanguage(await Language.load("../tree-sitter-vorlane.wasm"));
  const times = [];
  for (let i = 0; i < 4; i++) {
    const start = performance.now();
    parser.parse(text).delete();
    times.push(performance.now() - start);
  }
  parser.delete();
  return times.slice(1).sort((a, b) => a - b)[1];
}, text);

step("typing in the editor");
// The editor: the text set, the caret in the middle of a line halfway down, keys typed.
const middle = text.indexOf("\n", text.length >> 1) + 1;
await page.evaluate((text, at) => {
  window.playground.setText(text, "model");
  window.playground.select(at, at);
}, text, middle);
await page.waitForFunction(() => window.playground.settled());
const editorKeys = await typeKeys(page);
const parseTimes = await page.evaluate(() => window.playground.parseTime());
// From the last key to the checks pane showing vorlane-check's findings of the text typed.
const checksAfterTyping = await page.evaluate(async () => {
  while (!window.playground.checksSettled()) await new Promise((resolve) => requestAnimationFrame(resolve));
  return performance.now() - window.lastKey;
});
await page.waitForFunction(() => window.playground.settled(), { timeout: 10000 });

step("reloading");
// The reload with the 1 MB kept (saved once the panes followed).
await page.reload({ waitUntil: "load" });
await page.evaluate(() => window.playground.ready);
await page.waitForFunction(() => window.playground.startup().painted > 0);
const startup = await page.evaluate(() => window.playground.startup());

step("pasting into the editor");
// Pasting the 1 MB into the emptied editor.
await page.evaluate(() => window.playground.setText("", "model"));
const editorPaste = await page.evaluate(async (text, frameEnd) => {
  const content = document.querySelector("#editor .cm-content");
  content.focus();
  const data = new DataTransfer();
  data.setData("text/plain", text);
  const start = performance.now();
  content.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
  await eval(frameEnd)();
  if (window.playground.text().length !== text.length) throw new Error("the paste did not reach the editor");
  return performance.now() - start;
}, text, FRAME_END);

step("the bare text area");
// A bare text area over the editor pane, in the same page.
const areaPaste = await page.evaluate(async (text, at, frameEnd) => {
  const pane = document.getElementById("editor").getBoundingClientRect();
  const area = document.createElement("textarea");
  area.id = "bare";
  Object.assign(area.style, { position: "fixed", left: `${pane.left}px`, top: `${pane.top}px`, width: `${pane.width}px`,
    height: `${pane.height}px`, zIndex: 10, font: "13px/1.45 monospace", whiteSpace: "pre" });
  document.body.append(area);
  area.focus();
  const start = performance.now();
  area.value = text;
  await eval(frameEnd)();
  const took = performance.now() - start;
  area.setSelectionRange(at, at);
  area.blur();
  area.focus();
  return took;
}, text, middle, FRAME_END);
const areaKeys = await typeKeys(page);
await stop();

const row = (what, area, editor, aim) => console.log(`| ${what} | ${area} | ${editor} | ${aim} |`);
const ms = (x) => x.toFixed(1);
console.log(`The playground at 1366×768 with ${text.length} characters of model text (build/bench-web/model-1MB.mod), ${keys} keys each;`);
console.log(`${version}. A fresh parse of the text in the page: ${ms(fullParse)} ms; the last incremental parse of a key: ${ms(parseTimes)} ms.`);
console.log("");
console.log("| measure (ms) | bare textarea | playground editor | aim |");
console.log("|---|---|---|---|");
row("key to end of frame, median", ms(median(areaKeys)), ms(median(editorKeys)), "16 + parse");
row("key to end of frame, 90th percentile", ms(p90(areaKeys)), ms(p90(editorKeys)), "");
row("paste of the text to end of first frame", ms(areaPaste), ms(editorPaste), `${ms(1.5 * fullParse)} (1.5 × parse)`);
row("reload with the text kept: parse to end of first frame", "", ms(startup.painted - startup.textFrom), `${ms(1.5 * fullParse)} (1.5 × parse)`);
row("reload: page start to end of first frame with the text", "", ms(startup.painted), "");
row("last key to the checks shown (vorlane-check in the worker)", "", ms(checksAfterTyping), "500");
