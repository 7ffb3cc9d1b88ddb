// Where the browser tests find Debian's Chromium: $CHROMIUM, else `chromium` or `chromium-browser`
// on the PATH.
import { accessSync, constants } from "node:fs";
import { join } from "node:path";

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? "").split(":"))
    for (const name of ["chromium", "chromium-browser"]) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch {}
    }
  throw new Error("no chromium on PATH (set CHROMIUM)");
}
