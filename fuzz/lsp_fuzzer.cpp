// libFuzzer harness for the language server's message handling: the input is a byte stream of
// frames (cut in two pieces, as a pipe may deliver it) sent to a server that has been initialized
// and holds an open document, and then the whole input once more as one message body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "grammars.h"
#include "server.h"
#include "transport.h"

namespace {

const char kOpen[] = R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{
  "uri":"file:///f.mod","languageId":"vorlane","version":1,
  "text":"var y c;\nvarexo e;\nparameters beta;\nbeta = 0.99;\nmodel;\n# r = beta;\ny = r * c(+1) + e;\nc = y;\nend;\nshocks;\nvar e; stderr 0.1;\nend;\nstoch_simul(order = 1) y;\n"}}})";

void drain(vorlane::lsp::Server &server) {
  // Bounded: a message is handled at most once, and handling one queues nothing.
  server.drain();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static std::shared_ptr<const vorlane::lsp::Grammars> grammars = [] {
    std::string error;
    return vorlane::lsp::load_grammars(error);
  }();
  if (!grammars) __builtin_trap();
  size_t sent = 0;
  vorlane::lsp::Server server(grammars, [&](const nlohmann::json &m) {
    sent += m.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).size();
  });
  server.receive(R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{}}})");
  server.receive(kOpen);
  drain(server);

  std::string_view input(reinterpret_cast<const char *>(data), size);
  vorlane::lsp::FrameReader reader(1 << 20);
  size_t half = size / 2;
  for (std::string_view piece : {input.substr(0, half), input.substr(half)}) {
    reader.feed(piece);
    while (auto f = reader.next()) {
      if (f->error.empty())
        server.receive(f->body);
      else
        server.frame_error(f->error);
      drain(server);
    }
  }
  server.receive(input);
  drain(server);
  return 0;
}
