// libFuzzer harness of the macro processor: expands the input with low bounds, reading no file,
// and looks up the origin of every output byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "expand.h"
#include "expand_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);
  vorlane::ExpandResult r = vorlane::expand_text(text, "fuzz.mod", fuzz_expand_options());
  for (uint32_t i = 0; i < r.output.size(); ++i) {
    vorlane::Origin o = r.map.lookup(i);
    if (o.file >= r.files().size() || o.byte >= r.files()[o.file].text.size()) __builtin_trap();
    (void)r.map.notes(o.context);
  }
  for (const auto &d : r.diagnostics) (void)vorlane::format_diagnostic(d.file, d.diagnostic);
  (void)vorlane::line_marked_output(r);
  return 0;
}
