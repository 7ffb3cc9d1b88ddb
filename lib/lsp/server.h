// The language server: messages in, messages out. The transport (standard input and output, or a
// test's pipe) hands it frames; it keeps them in arrival order, so that a cancellation or a newer
// change that arrived before a request runs can still take effect.
//
// A change is answered by its syntax diagnostics at once; the names and model checks of the new
// text start when no message is queued, on a thread of their own over copies of the text and tree
// (check_worker.h), so that a burst of typed characters is checked after the last of them and a
// change that arrives while the checks run never waits for them. Their result is published when
// it is still that of the newest version, and dropped otherwise; a request waits for them.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "check_worker.h"
#include "completion.h"
#include "disposer.h"
#include "document.h"
#include "editor_settings.h"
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
  kRequestFailed = -32803,
};

class Server {
 public:
  using Send = std::function<void(const json &)>;
  // A message already serialised (the diagnostics, written without building a JSON value); by
  // default parsed and handed to `send`.
  using SendText = std::function<void(std::string_view)>;
  // Called on the checks' thread when their result is ready: step() has work again.
  using Wake = std::function<void()>;
  Server(std::shared_ptr<const Grammars> grammars, Send send, SendText send_text = {}, Wake wake = {});
  ~Server();

  // Takes the body of one frame (JSON text) and queues it; a cancellation takes effect at once.
  void receive(std::string_view body);
  // Reports a malformed frame to the client's log.
  void frame_error(const std::string &message);
  // Handles the oldest queued message or, when none is queued, starts the deferred checks of one
  // document, takes the result of those that ran, or releases a slice of large answers; false when
  // there was nothing to do now (checks may still be running: see wake).
  bool step();
  bool has_pending() const {
    return !pending_.empty() || (worker_->busy() ? worker_->ready() : !unchecked_.empty()) ||
           !disposer_.empty();
  }
  // Runs steps until nothing is left, waiting for the checks that run: for tests and the fuzzer.
  void drain();

  bool exited() const { return exited_; }
  // 0 after shutdown then exit, 1 otherwise.
  int exit_code() const { return shutdown_ ? 0 : 1; }

 private:
  struct Open {
    std::unique_ptr<Document> doc;
    std::unique_ptr<Expansion> expansion;  // of a macro file; the names below may point into it
    std::unique_ptr<ModelNameIndex> names;
    TokenCache tokens;                  // painted for the last semantic tokens request
    std::vector<uint32_t> last_tokens;  // the last semantic tokens sent, for deltas
    std::string last_tokens_id;
    CheckDiagnostics checks;      // of the last checked version, moved along with later edits
    json syntax = json::array();  // the syntax diagnostics of the tree as last reparsed
    bool reparse_due = false;     // edited, not yet reparsed (a newer change was queued)
    bool trim_due = false;        // opened: free memory goes back to the system after the checks
    uint64_t revision = 0;        // the server's count of versions, unique over all documents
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
  // Takes the editor's include paths and defines (initializationOptions, or the settings of
  // workspace/didChangeConfiguration) and, when they changed, checks every open document again.
  void take_settings(const json &options);
  OpenText open_text() const;  // the text of an open document by its path
  // Reparses and publishes the syntax diagnostics of the new text (with the check diagnostics of the
  // version before, moved along), and leaves the names and checks for later; nothing but the edit
  // when a newer change of the document is queued.
  void update(const std::string &uri, Open &open);
  // The copies the checks of a document read (reparsed first if due); it is no longer unchecked.
  CheckInput checks_due(std::string uri);  // a copy: the set of unchecked documents holds it
  // Takes the names and checks of a document and publishes again, unless the document has changed
  // since (its newer version's checks are due) or a newer change is queued (which will publish).
  void adopt(CheckOutput out);
  // Brings the tree up to the text and reads its syntax errors, once per reparse.
  void reparse(const std::string &uri, Open &open);
  // Runs every deferred reparse and check: before a request, which may read any document.
  void settle();
  void publish(const std::string &uri, Open &open, const json &syntax);
  std::string semantic_full(const json &params, bool delta);
  json rename(const json &params);
  json references(const json &params, bool highlight);
  std::vector<OpenNames> open_names() const;        // the documents whose names are read
  static const Expansion *expanded(const Open &o);  // the expansion of a macro file that expanded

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
  EditorSettings settings_;
  std::string workspace_dir_;   // where the editor's relative include paths start
  bool markdown_hover_ = true;  // false when the client reads hovers as plain text only
  bool initialized_ = false, shutdown_ = false, exited_ = false;
  uint64_t token_results_ = 0;
  Disposer disposer_;  // answers sent, released between messages
  uint64_t revisions_ = 0;
  std::unique_ptr<CheckWorker> worker_;  // last: its thread stops before the members above go
};

}  // namespace vorlane::lsp
