// The syntax errors of a text as vorlane-parse reports them: the host library's diagnostics module
// built for WebAssembly (web/syntax/diagnose.cpp, web/vorlane-syntax.wasm), which parses the text
// again itself. Each diagnostic: {severity, line, column, message, from, to, notes}; line and column
// 1-based, the column in characters; `from` and `to` ([line, UTF-16 unit], 0-based) say what it
// covers; each note {line, column, message, at}.

import { wasiImports } from "./wasi.js";

const MODES = { model: 0, macro: 1, layered: 2 };
const encoder = new TextEncoder();
const decoder = new TextDecoder();

export class SyntaxModule {
  /** `source`: the module's URL (in a browser) or its bytes. */
  static async load(source) {
    const module =
      typeof source === "string" || source instanceof URL
        ? await WebAssembly.compileStreaming(fetch(source))
        : await WebAssembly.compile(source);
    return new SyntaxModule(module);
  }

  constructor(module) {
    this.module = module;
    this.instance = null;
    this.stderr = "";
  }

  // A fresh instance, made on first use and after one failed (an abort leaves its state unknown).
  exports() {
    if (!this.instance) {
      let memory = null;
      this.stderr = "";
      const imports = wasiImports(() => memory, (text) => (this.stderr += text));
      this.instance = new WebAssembly.Instance(this.module, imports);
      memory = this.instance.exports.memory;
      this.instance.exports._initialize();
    }
    return this.instance.exports;
  }

  /** The diagnostics of `text` parsed in `mode` ("model", "macro" or "layered"), in file order. */
  diagnose(text, mode) {
    const bytes = encoder.encode(text);
    try {
      const e = this.exports();
      const at = e.diagnose_input(bytes.length);
      new Uint8Array(e.memory.buffer, at, bytes.length).set(bytes);
      const length = e.diagnose(MODES[mode] ?? MODES.model);
      return JSON.parse(decoder.decode(new Uint8Array(e.memory.buffer, e.diagnose_output(), length))).diagnostics;
    } catch (error) {
      this.instance = null;
      const said = this.stderr.trim();
      throw new Error(`the syntax errors module failed: ${error.message}${said ? ` (${said})` : ""}`);
    }
  }
}

/** "FILE:LINE:COL: error: MESSAGE" and its note lines, as vorlane-parse prints them. */
export function formatDiagnostic(file, d) {
  const notes = d.notes.map((n) => `\n${file}${n.line > 0 ? `:${n.line}:${n.column}` : ""}: note: ${n.message}`);
  return `${file}:${d.line}:${d.column}: ${d.severity}: ${d.message}${notes.join("")}`;
}
