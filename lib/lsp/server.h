// The language server: messages in, messages out. The transport (standard input and output, or a
// test's pipe) hands it frames; it keeps them in arrival order, so that a cancellation or a newer
// change that arrived before a request runs can still take effect.
//
// A change is answered by its syntax diagnostics at once; the names and model checks of the new
// text wait until no message is queued (or a request needs them), so that a burst of typed
// characters is reparsed and checked once, after the last of them, and never queues checks in front
// of the next character's syntax diagnostics.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "completion.h"
#include "disposer.h"
#include "document.h"
#include "expansion.h"
#include "model_diagnostics.h"
#include "name_places.h"
#include "names.h"
#include "semantic_tokens.h"

namespace vorlane::lsp {

using nlohmann::json;

enum ErrorCode {
  kParseError = -32700,
  kInvalidRequest = -32600,
  kMethodNotFound = -32601,
  kInvalidParams = -32602,
  kInternalError = -32603,
  kServerNotInitialized = -32002,
  kRequestCancelled = -32800,
};

class Server {
 public:
  using Send = std::function<void(const json &)>;
  // A message already serialised (the diagnostics, written without building a JSON value); by
  // default parsed and handed to `send`.
  using SendText = std::function<void(std::string_view)>;
  Server(std::shared_ptr<const Grammars> grammars, Send send, SendText send_text = {});
  ~Server();

  // Takes the body of one frame (JSON text) and queues it; a cancellation takes effect at once.
  void receive(std::string_view body);
  // Reports a malformed frame to the client's log.
  void frame_error(const std::string &message);
  // Handles the oldest queued message or, when none is queued, the deferred checks of one
  // document or a slice of the release of large answers; false when there was nothing to do.
  bool step();
  bool has_pending() const { return !pending_.empty() || !unchecked_.empty() || !disposer_.empty(); }

  bool exited() const { return exited_; }
  // 0 after shutdown then exit, 1 otherwise.
  int exit_code() const { return shutdown_ ? 0 : 1; }

 private:
  struct Open {
    std::unique_ptr<Document> doc;
    std::unique_ptr<Expansion> expansion;  // of a macro file; the names below may point into it
    std::unique_ptr<ModelNameIndex> names;
    std::vector<uint32_t> last_tokens;  // the last semantic tokens sent, for deltas
    std::string last_tokens_id;
    CheckDiagnostics checks;      // of the last checked version, moved along with later edits
    json syntax = json::array();  // the syntax diagnostics of the tree as last reparsed
    bool reparse_due = false;     // edited, not yet reparsed (a newer change was queued)
    bool trim_due = false;        // opened: free memory goes back to the system after the checks
  };

  void handle(const json &message);
  void request(const json &id, const std::string &method, const json &params);
  void notification(const std::string &method, const json &params);
  json dispatch(const std::string &method, const json &params);
  // The answers that are large (semantic tokens, the outline) or asked for at every keystroke
  // (completion), written as JSON text without building a JSON value; nothing for other methods.
  std::optional<std::string> answer_text(const std::string &method, const json &params);

  json initialize(const json &params);
  void did_open(const json &params);
  void did_change(const json &params);
  void did_close(const json &params);
  // Reparses and publishes the syntax diagnostics of the new text (with the check diagnostics of the
  // version before, moved along), and leaves the names and checks for later; nothing but the edit
  // when a newer change of the document is queued.
  void update(const std::string &uri, Open &open);
  // Brings the names up to date, runs the checks and publishes again (unless a newer change is
  // queued, which will).
  void check(const std::string &uri, Open &open);
  // Brings the tree up to the text and reads its syntax errors, once per reparse.
  void reparse(const std::string &uri, Open &open);
  // Runs every deferred reparse and check: before a request, which may read any document.
  void settle();
  void publish(const std::string &uri, Open &open, const json &syntax);
  std::string semantic_full(const json &params, bool delta);
  json rename(const json &params);
  json references(const json &params, bool highlight);
  std::vector<OpenNames> open_names() const;  // the documents whose names are read

  Open &document(const json &params);  // throws a protocol error when unknown
  uint32_t byte_at(const Document &doc, const json &position) const;
  // Brings the names up to date: from the expansion for a macro file that expands, else from the
  // document's model tree.
  void refresh(const std::string &uri, Open &open);
  void log(const std::string &message, int type = 2);
  void respond(const json &id, json result);
  void respond_text(const json &id, std::string_view result);
  void respond_error(const json &id, int code, const std::string &message);
  bool newer_change_pending(const std::string &uri) const;

  std::shared_ptr<const Grammars> grammars_;
  Send send_;
  SendText send_text_;
  std::unique_ptr<Completer> completer_;
  std::map<std::string, Open> documents_;
  std::set<std::string> unchecked_;  // documents whose names and checks are behind their text
  std::deque<json> pending_;
  std::set<std::string> cancelled_;  // ids (as JSON text) cancelled before they ran
  PositionEncoding encoding_ = PositionEncoding::utf16;
  bool snippets_ = false;
  bool initialized_ = false, shutdown_ = false, exited_ = false;
  uint64_t token_results_ = 0;
  Disposer disposer_;  // answers sent, released between messages
};

}  // namespace vorlane::lsp
