/*
 * Queues incoming JSON-RPC messages and works them off one unit at a time, with document checks
 * running on a worker in between. An opened or changed document gets a new revision and a place in
 * unchecked_; its syntax errors are published first, and the findings of the checks follow once
 * adopt() accepts them. Requests other than initialize and shutdown first bring all due checks in,
 * so that they answer from the names and expansions of the current text. Documents live in
 * documents_, and a result is matched to its document by uri and revision. A client must send
 * initialize before other requests are served, and after shutdown only exit has an effect.
 */
#include "server.h"

#include <algorithm>
#include <cctype>
#include <optional>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "document_features.h"
#include "expansion_request.h"
#include "file_uri.h"
#include "formatting.h"
#include "json_text.h"
#include "name_places.h"
#include "word_chars.h"

namespace vorlane::lsp {
namespace {

// Answers of more bytes than this are released in slices between messages.
constexpr size_t kLargeAnswer = 64 << 10;

// Thrown by the parameter readers and the handlers below. request() turns it into an error answer
// with this code; notification() has no id to answer, so it logs the message alone. It does not
// derive from std::exception and needs its own handler in both.
struct ProtocolError {
  int code;
  std::string message;
};

// Gives a shared null for a missing key or a value that is not an object, so calls can be nested
// along a path without a check at each level. The result is a reference into `object`, which must
// outlive it.
const json &member(const json &object, const char *key) {
  static const json null;
  if (!object.is_object()) return null;
  auto it = object.find(key);
  return it == object.end() ? null : *it;
}

// For members a handler cannot do without: a missing one reads as null here and is refused like
// one of the wrong type.
std::string string_member(const json &object, const char *key) {
  const json &v = member(object, key);
  if (!v.is_string()) throw ProtocolError{kInvalidParams, std::string("'") + key + "' must be a string"};
  return v.get<std::string>();
}

// Values too large for 32 bits are clamped, not wrapped: 5000000000 becomes 4294967295, where a
// plain cast would give 705032704, a place in the middle of a long file. -1 and 1.5 are refused.
uint32_t count_member(const json &object, const char *key) {
  const json &v = member(object, key);
  if (!v.is_number_integer() || v.get<int64_t>() < 0)
    throw ProtocolError{kInvalidParams, std::string("'") + key + "' must be a non-negative integer"};
  return static_cast<uint32_t>(std::min<int64_t>(v.get<int64_t>(), UINT32_MAX));
}

LinePosition position_from(const json &p) { return {count_member(p, "line"), count_member(p, "character")}; }

std::string uri_of(const json &params) { return string_member(member(params, "textDocument"), "uri"); }

// A client that sends no list, or something other than an array, counts as not offering it, and
// initialize() then falls back to UTF-16, the protocol's default.
bool offers_utf8(const json &params) {
  const json &encodings = member(member(member(params, "capabilities"), "general"), "positionEncodings");
  if (!encodings.is_array()) return false;
  return std::find(encodings.begin(), encodings.end(), "utf-8") != encodings.end();
}

}  // namespace

// The completer is built from the member grammars_, as the parameter has been moved from by then.
// Members are initialised in the order of their declaration, so grammars_ must stay declared
// before completer_.
Server::Server(std::shared_ptr<const Grammars> grammars, Send send, SendText send_text, Wake wake)
    : grammars_(std::move(grammars)),
      send_(std::move(send)),
      send_text_(std::move(send_text)),
      completer_(std::make_unique<Completer>(*grammars_)),
      worker_(std::make_unique<CheckWorker>(std::move(wake))) {
  // Without a sender for text, ready-made text is parsed back and goes out through send_. The
  // lambda keeps `this`, so the server must stay at its address.
  if (!send_text_) send_text_ = [this](std::string_view text) { send_(json::parse(text)); };
}

Server::~Server() = default;

// Only queues the message; step() handles it later. Cancellations are the exception, since one
// that waited its turn would come up after the request it names had run.
void Server::receive(std::string_view body) {
  // The last argument turns exceptions off: broken input comes back as a discarded value, answered
  // with a null id because none could be read.
  json message = json::parse(body, nullptr, false);
  if (message.is_discarded()) {
    respond_error(nullptr, kParseError, "the message is not valid JSON (or not UTF-8)");
    return;
  }
  if (member(message, "method") == "$/cancelRequest") {
    const json &id = member(member(message, "params"), "id");
    // The id is kept as its JSON text, so the string "1" and the number 1 stay different requests.
    if (id.is_string() || id.is_number_integer()) cancelled_.insert(id.dump());
    return;
  }
  pending_.push_back(std::move(message));
}

void Server::frame_error(const std::string &message) { log("vorlane-lsp: " + message, 1); }

// Does one unit of work: a waiting message first, then a finished check or the start of the next
// one, then a slice of memory to release. False means there is nothing to do at the moment, though
// a check may still be running.
bool Server::step() {
  if (!pending_.empty()) {
    // Taken off the queue before it is handled, so that newer_change_pending() sees only the
    // messages behind this one. Left in, a change would find itself there and never publish.
    json message = std::move(pending_.front());
    pending_.pop_front();
    handle(message);
    return true;
  }
  if (worker_->busy()) {
    // While a check runs and is not ready, control falls through to the disposer below, and no
    // second check is submitted.
    if (worker_->ready()) {
      adopt(worker_->take());
      return true;
    }
  } else if (!unchecked_.empty()) {
    worker_->submit(checks_due(*unchecked_.begin()));
    return true;
  }
  if (disposer_.empty()) return false;
  disposer_.release_some();
  return true;
}

// Works until nothing is left: when step() has no more to do but a check is still out, its result
// is taken without asking ready(), and the loop goes on with whatever is still due.
void Server::drain() {
  for (;;) {
    if (step()) continue;
    if (!worker_->busy()) return;
    adopt(worker_->take());
  }
}

void Server::handle(const json &message) {
  if (!message.is_object()) {
    respond_error(nullptr, kInvalidRequest, "a message must be a JSON object");
    return;
  }
  const json &method = member(message, "method");
  const json &id = member(message, "id");
  // Tells a missing id from a null one, which member() cannot: without an id the message is a
  // notification, while "id": null is refused below.
  bool has_id = message.contains("id");
  if (has_id && !(id.is_string() || id.is_number_integer())) {
    respond_error(nullptr, kInvalidRequest, "a request id must be a string or an integer");
    return;
  }
  if (!method.is_string()) {
    // A response to a request of ours (none expected) or junk.
    if (!has_id) respond_error(nullptr, kInvalidRequest, "a message without a method");
    return;
  }
  const json &params = member(message, "params");
  if (has_id)
    request(id, method.get<std::string>(), params);
  else
    notification(method.get<std::string>(), params);
}

void Server::request(const json &id, const std::string &method, const json &params) {
  // erase() returns the number removed, so the cancellation is used up by this request and does
  // not hit a later one with the same id.
  if (cancelled_.erase(id.dump())) {
    respond_error(id, kRequestCancelled, "cancelled before it ran");
    return;
  }
  if (shutdown_) {
    respond_error(id, kInvalidRequest, "the server is shutting down");
    return;
  }
  if (!initialized_ && method != "initialize") {
    respond_error(id, kServerNotInitialized, "initialize first");
    return;
  }
  try {
    if (method == "initialize") {
      if (initialized_) throw ProtocolError{kInvalidRequest, "initialize was already called"};
      respond(id, initialize(params));
    } else if (method == "shutdown") {
      shutdown_ = true;
      respond(id, nullptr);
    } else {
      // May change names, expansions and trees of the open documents, so it has to run before a
      // handler takes pointers into them. Afterwards unchecked_ is empty and no check is running.
      settle();
      if (std::optional<std::string> text = answer_text(method, params))
        respond_text(id, *text);
      else
        respond(id, dispatch(method, params));
    }
  } catch (const ProtocolError &e) {
    respond_error(id, e.code, e.message);
  } catch (const json::exception &e) {
    // json::exception derives from std::exception, so this handler must stay ahead of the general
    // one; otherwise a value of the wrong type in the parameters would be reported as an internal
    // error.
    respond_error(id, kInvalidParams, std::string("invalid parameters: ") + e.what());
  } catch (const std::exception &e) {
    respond_error(id, kInternalError, e.what());
  }
}

// exit is obeyed in any state, even before initialize. Failures are logged, as the protocol has no
// answer to a notification.
void Server::notification(const std::string &method, const json &params) {
  if (method == "exit") {
    exited_ = true;
    return;
  }
  if (!initialized_ || shutdown_) return;
  try {
    if (method == "textDocument/didOpen")
      did_open(params);
    else if (method == "textDocument/didChange")
      did_change(params);
    else if (method == "textDocument/didClose")
      did_close(params);
    else if (method == "workspace/didChangeConfiguration")
      take_settings(member(params, "settings"));
    // Other notifications (initialized, didSave, $/setTrace, ...) need nothing.
  } catch (const ProtocolError &e) {
    log(method + ": " + e.message, 1);
  } catch (const std::exception &e) {
    log(method + ": " + e.what(), 1);
  }
}

json Server::initialize(const json &params) {
  // Set before anything is read: if a later line throws, a second initialize is still refused.
  initialized_ = true;
  encoding_ = offers_utf8(params) ? PositionEncoding::utf8 : PositionEncoding::utf16;
  // Compared with true because a missing member reads as null, which is not equal to it: snippets
  // stay off unless the client asks for them.
  snippets_ = member(member(member(member(member(params, "capabilities"), "textDocument"), "completion"),
                            "completionItem"),
                     "snippetSupport") == true;
  // Must come before take_settings(), which hands workspace_dir_ to the reader of the options.
  if (const json &root = member(params, "rootUri"); root.is_string()) workspace_dir_ = path_of_uri(root);
  take_settings(member(params, "initializationOptions"));
  // The formats come in the client's order of preference; without them, Markdown.
  const json &formats =
      member(member(member(member(params, "capabilities"), "textDocument"), "hover"), "contentFormat");
  // Only the first format counts: ["plaintext", "markdown"] turns Markdown off although the client
  // could show it.
  markdown_hover_ = !formats.is_array() || formats.empty() || formats[0] == "markdown";
  // Tokens name their type by its index in this list, so the order announced here must be the one
  // the painted tokens use.
  json legend = {{"tokenTypes", token_types()}, {"tokenModifiers", token_modifiers()}};
  // "change": 2 asks for incremental edits, which did_change() applies one by one; it takes a
  // whole new text as well.
  json capabilities = {
      {"positionEncoding", encoding_ == PositionEncoding::utf8 ? "utf-8" : "utf-16"},
      {"textDocumentSync", {{"openClose", true}, {"change", 2}, {"save", false}}},
      {"completionProvider", {{"triggerCharacters", {"(", ",", "#", "=", " "}}, {"resolveProvider", false}}},
      {"hoverProvider", true},
      {"definitionProvider", true},
      {"referencesProvider", true},
      {"documentHighlightProvider", true},
      {"documentSymbolProvider", true},
      {"foldingRangeProvider", true},
      {"renameProvider", {{"prepareProvider", true}}},
      {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
      {"semanticTokensProvider", {{"legend", legend}, {"range", true}, {"full", {{"delta", true}}}}},
      {"documentFormattingProvider", true},
      {"documentRangeFormattingProvider", true},
  };
  return {{"capabilities", capabilities}, {"serverInfo", {{"name", "vorlane-lsp"}, {"version", "0.0.1"}}}};
}

// Answers the requests whose result is built as JSON values, after answer_text() has passed on the
// method. An unknown method ends in an error, not in an empty result.
json Server::dispatch(const std::string &method, const json &params) {
  if (method == "textDocument/hover") {
    Open &o = document(params);
    return hover(*o.doc, byte_at(*o.doc, member(params, "position")), *o.names, o.expansion.get(),
                 *completer_, encoding_, markdown_hover_);
  }
  if (method == "textDocument/foldingRange") return folding_ranges(*document(params).doc);
  if (method == "textDocument/codeAction") {
    // Called for its check alone: it throws when the document is not open. The actions themselves
    // are made from the uri and the context the client sends.
    document(params);
    return code_actions(uri_of(params), member(params, "context"));
  }
  if (method == "textDocument/definition") {
    Open &o = document(params);
    // By the names the expansion made there: a loop's "y@{i}" goes to the declarations of y1, y2, ...
    json found = json::array();
    OpenNames here{uri_of(params), o.doc.get(), o.names.get(), o.expansion.get()};
    for (const std::string &name : o.names->names_at(byte_at(*o.doc, member(params, "position")))) {
      const Declaration *d = declaration_of(*o.names, name);
      if (!d) continue;
      json location = declaration_location(here, *d, encoding_);
      // Several names can lead to one place, as when a single looped statement declares y1 and y2;
      // that place is listed once.
      if (!location.is_null() && std::find(found.begin(), found.end(), location) == found.end())
        found.push_back(std::move(location));
    }
    if (found.empty()) return nullptr;
    // One place is returned as a bare location, several as an array, and none as null above.
    return found.size() == 1 ? found[0] : found;
  }
  if (method == "textDocument/references") return references(params, false);
  if (method == "textDocument/documentHighlight") return references(params, true);
  if (method == "textDocument/prepareRename") {
    Open &o = document(params);
    RenameTarget target =
        rename_target(uri_of(params), *o.doc, *o.names, byte_at(*o.doc, member(params, "position")));
    // A printed error is a reason to show the user. Other failures give null, by which the
    // protocol says that nothing can be renamed at this position; rename() reports both kinds as
    // errors.
    if (target.printed) throw ProtocolError{kInvalidRequest, target.error};
    if (!target.error.empty()) return nullptr;
    return range_json(*o.doc, target.use.start, target.use.end, encoding_);
  }
  if (method == "textDocument/rename") return rename(params);
  if (method == "vorlane/expansion")
    return expansion_answer(document(params).doc->text(), path_of_uri(uri_of(params)), settings_,
                            open_text());
  if (method == "textDocument/formatting" || method == "textDocument/rangeFormatting") {
    Open &o = document(params);
    std::optional<LineRange> lines;
    if (method == "textDocument/rangeFormatting") {
      const json &range = member(params, "range");
      // Left empty for a request to format the whole document.
      lines = lines_of_range(position_from(member(range, "start")), position_from(member(range, "end")));
    }
    FormattingAnswer answer = formatting_edits(*o.doc, path_of_uri(uri_of(params)), lines, encoding_);
    if (answer.error) throw ProtocolError{kRequestFailed, *answer.error};
    return answer.edits;
  }
  throw ProtocolError{kMethodNotFound, "no method '" + method + "'"};
}

// Answers the requests whose result is written directly as JSON text, which respond_text() inserts
// unparsed. nullopt means that the method is not one of these, not that there is no result.
std::optional<std::string> Server::answer_text(const std::string &method, const json &params) {
  if (method == "textDocument/completion") {
    Open &o = document(params);
    uint32_t byte = byte_at(*o.doc, member(params, "position"));
    return completion_items(*o.doc, byte, *o.names, *completer_, snippets_);
  }
  if (method == "textDocument/semanticTokens/full") return semantic_full(params, false);
  if (method == "textDocument/semanticTokens/full/delta") return semantic_full(params, true);
  if (method == "textDocument/semanticTokens/range") {
    Open &o = document(params);
    const json &range = member(params, "range");
    // A range is painted directly, past the token cache, and carries no result id; the tokens kept
    // for the next delta stay as they are.
    uint32_t from = o.doc->byte_of(position_from(member(range, "start")), encoding_);
    uint32_t to = o.doc->byte_of(position_from(member(range, "end")), encoding_);
    return R"({"data":)" +
           numbers_json(encode(*o.doc, semantic_tokens(*o.doc, *o.names, from, to), encoding_, from, to)) +
           "}";
  }
  if (method == "textDocument/documentSymbol") {
    Open &o = document(params);
    return document_symbols(*o.doc, *o.names, encoding_);
  }
  return std::nullopt;
}

// Throws for a document that is not open, so handlers need no check of their own. The reference
// points into a std::map and stays valid while other documents are opened or closed.
Server::Open &Server::document(const json &params) {
  std::string uri = uri_of(params);
  auto it = documents_.find(uri);
  if (it == documents_.end()) throw ProtocolError{kInvalidParams, "no open document " + uri};
  // Reading the names failed after the last change (that was logged): try again rather than answer
  // from none.
  if (!it->second.names) refresh(uri, it->second);
  return it->second;
}

uint32_t Server::byte_at(const Document &doc, const json &position) const {
  return doc.byte_of(position_from(position), encoding_);
}

// Both are emptied first: if reading throws, the document is left without names, which document()
// notices, and not with names of an older text.
void Server::refresh(const std::string &uri, Open &open) {
  open.names.reset();
  open.expansion.reset();
  DocumentNames read = read_names(open.doc->text(), open.doc->root(), open.doc->is_macro_file(),
                                  path_of_uri(uri), *grammars_, settings_, open_text());
  open.expansion = std::move(read.expansion);
  open.names = std::move(read.names);
}

void Server::did_open(const json &params) {
  const json &item = member(params, "textDocument");
  std::string uri = string_member(item, "uri");
  std::string text = string_member(item, "text");
  const json &version = member(item, "version");
  Open &open = documents_[uri];
  open.doc = std::make_unique<Document>(grammars_, std::move(text),
                                        version.is_number_integer() ? version.get<int64_t>() : 0);
  // Asks adopt() to give memory back once, after the first accepted check of this document.
  open.trim_due = true;
  update(uri, open);
}

// Each change is applied to the text the one before it left, so its positions are turned into
// bytes in that text and not in the original. The reparse waits for update(), after the last
// change.
void Server::did_change(const json &params) {
  std::string uri = uri_of(params);
  auto it = documents_.find(uri);
  if (it == documents_.end())
    throw ProtocolError{kInvalidParams, "a change for a document that is not open: " + uri};
  Open &open = it->second;
  const json &changes = member(params, "contentChanges");
  if (!changes.is_array()) throw ProtocolError{kInvalidParams, "'contentChanges' must be an array"};
  for (const json &change : changes) {
    std::string text = string_member(change, "text");
    const json &range = member(change, "range");
    if (range.is_object()) {
      TSInputEdit e = open.doc->edit(
          {position_from(member(range, "start")), position_from(member(range, "end"))}, text, encoding_);
      // Findings and kept tokens move along with the text, so they stay at their places until new
      // ones replace them. A whole new text gives no edit to move them by, hence the clearing in
      // the other branch.
      open.checks.shift(e, *open.doc, encoding_);
      open.tokens.edit(e);
    } else {
      open.doc->replace_all(std::move(text)), open.checks.clear(), open.tokens.clear();
    }
  }
  const json &version = member(member(params, "textDocument"), "version");
  if (version.is_number_integer()) open.doc->set_version(version.get<int64_t>());
  update(uri, open);
}

void Server::did_close(const json &params) {
  std::string uri = uri_of(params);
  if (documents_.erase(uri) == 0)
    throw ProtocolError{kInvalidParams, "closing a document that is not open: " + uri};
  // Must go with the document: checks_due() looks the uri up with documents_.at(), which throws
  // for one that is closed.
  unchecked_.erase(uri);
  if (worker_->busy() && worker_->uri() == uri) worker_->abandon();
  // The client keeps showing the last published list until it gets another, so an empty one is
  // sent.
  send_({{"jsonrpc", "2.0"},
         {"method", "textDocument/publishDiagnostics"},
         {"params", {{"uri", uri}, {"diagnostics", json::array()}}}});
}

bool Server::newer_change_pending(const std::string &uri) const {
  for (const json &m : pending_) {
    if (member(m, "method") != "textDocument/didChange") continue;
    const json &u = member(member(member(m, "params"), "textDocument"), "uri");
    if (u.is_string() && u.get<std::string>() == uri) return true;
  }
  return false;
}

void Server::update(const std::string &uri, Open &open) {
  // The counter is shared by all documents and only goes up, so a uri closed and opened again
  // cannot get a revision that an old result still carries.
  open.revision = ++revisions_;
  // The checks running for an older version would be dropped: they give up as soon as they can.
  if (worker_->busy() && worker_->uri() == uri) worker_->abandon();
  unchecked_.insert(uri);
  // A newer change already queued publishes instead: never a result for an older version. Its
  // edits go into the same trees, reparsed once for all.
  if (newer_change_pending(uri)) {
    // If a request stands between two changes, the reparse does not wait for the second: for
    // change, hover, change, the hover's settle() reaches checks_due(), which sees this flag and
    // reparses.
    open.reparse_due = true;
    return;
  }
  reparse(uri, open);
  // Syntax errors go out at once, together with the shifted findings of the last checks; new
  // findings follow from adopt().
  publish(uri, open, open.syntax);
  open.doc->release_old_trees();
}

// Keeps the trees and open.syntax in step: the diagnostics are read from the new tree, so the
// order matters.
void Server::reparse(const std::string &uri, Open &open) {
  open.doc->reparse();
  open.reparse_due = false;
  open.syntax = syntax_diagnostics(*open.doc, uri, encoding_);
}

// Takes the uri by value because callers pass an element of unchecked_, which is erased here. The
// erasure also lets the loops over unchecked_ come to an end.
CheckInput Server::checks_due(std::string uri) {
  Open &open = documents_.at(uri);
  unchecked_.erase(uri);
  if (open.reparse_due) reparse(uri, open);
  open.doc->release_old_trees();
  CheckInput in;
  // Travels with the work and comes back in the output, where adopt() compares it with the
  // document's revision at that time.
  in.revision = open.revision;
  in.uri = uri;
  in.path = path_of_uri(uri);
  in.text = open.doc->text();
  // A tree-sitter tree must not be used by two threads at once. ts_tree_copy() is cheap and gives
  // the check a tree of its own while this one is edited further.
  in.tree.reset(ts_tree_copy(open.doc->tree()));
  in.macro_file = open.doc->is_macro_file();
  in.macro_syntax_errors = in.macro_file && ts_node_has_error(ts_tree_root_node(open.doc->macro_tree()));
  // What the expansion may include; the document itself among them, as the files are read.
  if (in.macro_file)
    for (const auto &[other_uri, other] : documents_)
      in.open_texts[path_of_uri(other_uri)] = other.doc->text();
  in.grammars = grammars_;
  in.settings = settings_;
  return in;
}

// Takes over a result only if the document is still open at the same revision. When a change
// raises the revision from 7 to 8 during a check, the result for 7 is dropped; the change has put
// the uri back into unchecked_, so nothing is lost.
void Server::adopt(CheckOutput out) {
  auto it = documents_.find(out.uri);
  if (out.abandoned || it == documents_.end() || it->second.revision != out.revision) return;
  Open &open = it->second;
  if (!out.error.empty()) {
    // Without names the next request for the document makes document() read them again.
    open.names.reset();
    open.expansion.reset();
    log("checking " + out.uri + ": " + out.error, 1);
    return;
  }
  open.expansion = std::move(out.names.expansion);
  open.names = std::move(out.names.names);
  // Read before the findings are replaced: if there were some and now there are none, the list
  // still has to be published, or the client would go on showing the old ones.
  bool had_checks = !open.checks.empty();
  open.checks = CheckDiagnostics(std::move(out.found));
  const json &syntax = open.syntax;
  if (open.trim_due) {
    // Opening a file leaves the memory of its message, its first parse and its index free; the
    // allocator keeps it from the system unless told.
    open.trim_due = false;
#ifdef __GLIBC__
    malloc_trim(0);
#endif
  }
  if (newer_change_pending(out.uri)) return;
  // Beside syntax errors, only a change of the checks' findings is news.
  if (syntax.empty() || had_checks || !open.checks.empty()) publish(out.uri, open, syntax);
}

// Takes the running check, then does the rest on this thread. If the running one was abandoned,
// its document is in unchecked_ again and the loop covers it.
void Server::settle() {
  if (worker_->busy()) adopt(worker_->take());
  // No message is handled while the loop runs, so nothing could outdate a check started here and
  // the flag stays false.
  static const std::atomic<bool> never = false;
  while (!unchecked_.empty()) adopt(run_document_checks(checks_due(*unchecked_.begin()), never));
}

void Server::publish(const std::string &uri, Open &open, const json &syntax) {
  // Written as text: the check diagnostics keep theirs, and a list of a thousand findings is sent
  // again after every keystroke.
  const auto text = [](const json &v) { return v.dump(-1, ' ', false, json::error_handler_t::replace); };
  std::string out;
  out.reserve(open.checks.text_size() + 256);
  out += R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"uri":)";
  out += text(uri);
  out += R"(,"version":)" + std::to_string(open.doc->version()) + R"(,"diagnostics":[)";
  for (const json &d : syntax) {
    // Compares addresses to put a comma before each entry except the first.
    if (&d != &syntax.front()) out += ',';
    out += text(d);
  }
  // The last argument tells whether the list is still empty at this point.
  open.checks.append_json(out, *open.doc, encoding_, syntax.empty());
  out += "]}}";
  send_text_(out);
}

// Sends an edit against the previous answer only if the client names the last result id given out
// for this document; otherwise the full data, which the protocol allows as the answer to a delta
// request too.
std::string Server::semantic_full(const json &params, bool delta) {
  Open &o = document(params);
  std::vector<uint32_t> data = encode(*o.doc, o.tokens.tokens(*o.doc, *o.names), encoding_);
  const json &previous = member(params, "previousResultId");
  // Counted over all documents, so an id given out for one cannot match another's.
  std::string id = std::to_string(++token_results_);
  std::string result = R"({"resultId":")" + id + '"';
  if (delta && previous.is_string() && previous.get<std::string>() == o.last_tokens_id) {
    // Must be worked out before last_tokens is overwritten below. If nothing changed, the edit
    // deletes and inserts nothing, and "edits" is sent as an empty array.
    TokenEdit edit = token_delta(o.last_tokens, data);
    result += R"(,"edits":[)";
    if (edit.delete_count > 0 || !edit.data.empty())
      result += R"({"start":)" + std::to_string(edit.start) + R"(,"deleteCount":)" +
                std::to_string(edit.delete_count) + R"(,"data":)" + numbers_json(edit.data) + "}";
    result += "]}";
  } else {
    result += R"(,"data":)" + numbers_json(data) + "}";
  }
  o.last_tokens = std::move(data);
  o.last_tokens_id = id;
  return result;
}

// Null both when there is no expansion and when there is one whose result is not ok, so callers
// test only the pointer.
const Expansion *Server::expanded(const Open &o) {
  return o.expansion && o.expansion->result.ok() ? o.expansion.get() : nullptr;
}

// The entries hold plain pointers into documents_: use them before names are refreshed or a
// document is closed. Documents whose names could not be read are left out.
std::vector<OpenNames> Server::open_names() const {
  std::vector<OpenNames> out;
  for (const auto &[uri, o] : documents_)
    if (o.names) out.push_back({uri, o.doc.get(), o.names.get(), expanded(o)});
  return out;
}

// Highlights look in this document alone, references in all open ones. With no name at the
// position, the first answers null and the second an empty array.
json Server::references(const json &params, bool highlight) {
  Open &o = document(params);
  // By the names the expansion made there: a loop's "y@{i}" stands for y1, y2, ...
  std::vector<std::string> made = o.names->names_at(byte_at(*o.doc, member(params, "position")));
  if (made.empty()) return highlight ? json(nullptr) : json::array();
  std::string uri = uri_of(params);
  if (highlight)
    return highlights(places_of({{uri, o.doc.get(), o.names.get(), nullptr}}, made, false), uri, encoding_);
  // A missing member reads as null, which is not equal to false, so declarations are included
  // unless the client declines them.
  bool with_declaration = member(member(params, "context"), "includeDeclaration") != false;
  return reference_locations(places_of(open_names(), made, true), with_declaration, encoding_);
}

json Server::rename(const json &params) {
  Open &o = document(params);
  // The names are read again, so that the files the open macro files include are read from disk as
  // they are now (the edits must fit them), and the semantic indexes freed after, as the checks do.
  struct DropIndexes {
    // Done in a destructor so that the indexes are freed on every way out, the errors thrown below
    // included.
    std::map<std::string, Open> &documents;
    ~DropIndexes() {
      for (auto &[uri, other] : documents)
        if (other.names) other.names->drop_index();
    }
  } drop{documents_};
  for (auto &[uri, other] : documents_) refresh(uri, other);
  RenameTarget target =
      rename_target(uri_of(params), *o.doc, *o.names, byte_at(*o.doc, member(params, "position")));
  if (!target.error.empty())
    throw ProtocolError{target.printed ? kInvalidRequest : kInvalidParams, target.error};
  const std::string &name = target.name;
  std::string new_name = string_member(params, "newName");
  // "x2" is accepted and "2x" refused. The test for empty comes first, as new_name[0] is read
  // next; the cast is needed because isdigit() is undefined for negative char values.
  bool valid = !new_name.empty() && !std::isdigit(static_cast<unsigned char>(new_name[0])) &&
               std::all_of(new_name.begin(), new_name.end(), is_word_byte);
  if (!valid) throw ProtocolError{kInvalidParams, "'" + new_name + "' is not a name"};
  // Collected only after the refresh above, which replaces the names these entries point to.
  std::vector<OpenNames> open = open_names();
  Renaming renaming = rename_places(places_of(open, {name}, true), open, name, new_name, encoding_);
  if (renaming.refusal) throw ProtocolError{kInvalidRequest, *renaming.refusal};
  return {{"changes", renaming.changes}};
}

// Gives a lookup from a path to the text in the editor, or nullopt if no open document has that
// path. It reads documents_ at each call and keeps `this`, so it must not outlive the server.
OpenText Server::open_text() const {
  return [this](const std::string &path) {
    for (const auto &[other_uri, other] : documents_)
      if (path_of_uri(other_uri) == path) return std::optional<std::string>(other.doc->text());
    return std::optional<std::string>();
  };
}

void Server::take_settings(const json &options) {
  std::vector<std::string> problems;
  EditorSettings settings = read_editor_settings(options, workspace_dir_, problems);
  for (const std::string &problem : problems) log("vorlane-lsp: settings: " + problem, 1);
  // Unchanged settings stop here, so a client that sends them again causes no new checks; problems
  // are logged each time.
  if (settings == settings_) return;
  settings_ = std::move(settings);
  // Names and checks of macro files read the expansion: all of them are due again.
  for (auto &[uri, open] : documents_) {
    // The text is the same, so nothing is reparsed. The new revision makes adopt() drop a check
    // that ran with the old settings.
    open.revision = ++revisions_;
    if (worker_->busy() && worker_->uri() == uri) worker_->abandon();
    unchecked_.insert(uri);
  }
}

// `type` is the protocol's message type; the calls here pass 1, an error.
void Server::log(const std::string &message, int type) {
  send_({{"jsonrpc", "2.0"},
         {"method", "window/logMessage"},
         {"params", {{"type", type}, {"message", message}}}});
}

void Server::respond(const json &id, json result) {
  json message = {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
  // The replace handler puts U+FFFD for bytes that are not UTF-8, where dump() would otherwise
  // throw and the answer would be lost.
  std::string text = message.dump(-1, ' ', false, json::error_handler_t::replace);
  // A large answer is released in slices when no message waits, not before the next message.
  if (text.size() > kLargeAnswer) disposer_.add(std::move(message));
  send_text_(text);
}

// `result` must be complete JSON, as it is not checked: id 7 with {"data":[]} gives
// {"jsonrpc":"2.0","id":7,"result":{"data":[]}}.
void Server::respond_text(const json &id, std::string_view result) {
  std::string text = R"({"jsonrpc":"2.0","id":)" + id.dump(-1, ' ', false, json::error_handler_t::replace);
  text += R"(,"result":)";
  text += result;
  text += '}';
  send_text_(text);
}

void Server::respond_error(const json &id, int code, const std::string &message) {
  send_({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

}  // namespace vorlane::lsp
