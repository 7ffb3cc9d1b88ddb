// What the web benches share: their 1 MB model input, and the playground in headless Debian
// Chromium (served by scripts/serve-web on a free port, opened and loaded).
import { execFileSync, spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const root = fileURLToPath(new URL("../..", import.meta.url));

/** Writes build/bench-web/model-1MB.mod (the examples concatenated, as bench/run makes its inputs); its path. */
export function makeInput(size = 1_000_000) {
  const dir = join(root, "build", "bench-web");
  mkdirSync(dir, { recursive: true });
  const texts = readdirSync(join(root, "examples"))
    .filter((f) => f.endsWith(".mod"))
    .sort()
    .map((f) => readFileSync(join(root, "examples", f), "utf8").replace(/\n*$/, "\n"));
  const parts = [];
  for (let n = 0, i = 0; n < size; i = (i + 1) % texts.length) {
    parts.push(texts[i]);
    n += Buffer.byteLength(texts[i]);
  }
  const file = join(dir, "model-1MB.mod");
  writeFileSync(file, parts.join(""));
  return file;
}

/** The page open and loaded; stop() closes the browser and the server. */
export async function startChromium({ width = 1366, height = 768 } = {}) {
  const server = spawn(join(root, "scripts/serve-web"), ["--port", "0"], { stdio: ["ignore", "pipe", "inherit"] });
  const url = await new Promise((resolve) => server.stdout.on("data", (d) => resolve(/(http:\S+)/.exec(String(d))[1])));
  const profile = mkdtempSync(join(tmpdir(), "vorlane-bench-"));
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const executablePath = process.env.CHROMIUM ?? execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"], { encoding: "utf8" }).trim();
  const browser = await puppeteer.launch({ executablePath, headless: true, args, userDataDir: profile });
  const page = await browser.newPage();
  await page.setViewport({ width, height });
  await page.goto(url, { waitUntil: "load" });
  await page.evaluate(() => window.playground.ready);
  const stop = async () => {
    await browser.close();
    server.kill();
    rmSync(profile, { recursive: true, force: true });
  };
  return { page, url, stop, version: await browser.version() };
}
