// vorlane-parse, vorlane-expand and vorlane-check in WebAssembly (web/tools/entry.cpp, built by
// emscripten into web/vorlane-tools.js and .wasm): the native tools' own code, over a file system in
// the module's memory that the caller fills. The page runs it in a worker (tools-worker.js), off the
// keystroke path; the Node tests run it beside the native tools.

export class Tools {
  /** `wasm`: the bytes of vorlane-tools.wasm (the module's own loader looks for it by URL only in a page). */
  static async load(wasm) {
    const { default: createTools } = await import("../vorlane-tools.js");
    const said = [];
    const module = await createTools({ wasmBinary: wasm, print: (t) => said.push(t), printErr: (t) => said.push(t) });
    return new Tools(module);
  }

  constructor(module) {
    this.module = module;
  }

  /** Writes `text` (a string or bytes) at the absolute `path`, making its folders. */
  writeFile(path, text) {
    const { FS } = this.module;
    FS.mkdirTree(path.slice(0, path.lastIndexOf("/")) || "/");
    FS.writeFile(path, text);
  }

  /** Runs `tool` ("parse", "expand" or "check") with `args` in the folder `cwd`: {status, stdout, stderr}. */
  run(tool, args, cwd = "/") {
    const m = this.module;
    m.FS.mkdirTree(cwd);
    m.FS.chdir(cwd);
    const status = m.ccall("tools_run", "number", ["string", "string"], [tool, args.join("\n")]);
    return { status, stdout: m.UTF8ToString(m._tools_stdout()), stderr: m.UTF8ToString(m._tools_stderr()) };
  }
}
