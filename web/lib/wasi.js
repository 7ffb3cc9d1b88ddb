// The WASI functions the syntax errors module (web/vorlane-syntax.wasm, a wasm32-wasi reactor)
// imports: its C library writes to standard error when it aborts, and asks to seek and close the
// standard streams. Nothing else of WASI is provided; a module that imports more fails to link,
// naming the function.

const SUCCESS = 0;
const EBADF = 8; // no such file descriptor
const ESPIPE = 70; // the standard streams cannot seek
const STDOUT = 1;
const STDERR = 2;

/**
 * The import object of a module whose memory `memory()` returns once it is instantiated; what it
 * writes to its standard output and error goes to `write(text)`.
 */
export function wasiImports(memory, write) {
  const decoder = new TextDecoder();
  return {
    wasi_snapshot_preview1: {
      // fd_write(fd, iovs, iovs_len, nwritten): gathers the (pointer, length) pairs at `iovs`.
      fd_write(fd, iovs, count, written) {
        if (fd !== STDOUT && fd !== STDERR) return EBADF;
        const view = new DataView(memory().buffer);
        let text = "";
        let total = 0;
        for (let i = 0; i < count; i++) {
          const pointer = view.getUint32(iovs + 8 * i, true);
          const length = view.getUint32(iovs + 8 * i + 4, true);
          text += decoder.decode(new Uint8Array(memory().buffer, pointer, length));
          total += length;
        }
        view.setUint32(written, total, true);
        write(text);
        return SUCCESS;
      },
      fd_seek: (fd) => (fd <= STDERR ? ESPIPE : EBADF),
      fd_close: () => EBADF,
    },
  };
}
