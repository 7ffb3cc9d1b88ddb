// The names and model checks of one version of a document, run on a thread of their own so that a
// change never waits for them: they read copies (the text, a copy of the model tree, the texts of
// the other open documents), and the server drops their result when a newer version has arrived.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "document.h"
#include "expansion.h"
#include "model_diagnostics.h"
#include "names.h"

namespace vorlane::lsp {

struct DocumentNames {
  std::unique_ptr<Expansion> expansion;  // of a macro file; `names` may point into it
  std::unique_ptr<ModelNameIndex> names;
};

// The names of a document: from its expansion for a macro file that expands, else from its model
// tree `root`.
DocumentNames read_names(const std::string &text, TSNode root, bool macro_file, const std::string &path,
                         const Grammars &grammars, const EditorSettings &settings, const OpenText &open_text);

// What the checks of one version read, copied from the document.
struct CheckInput {
  uint64_t revision = 0;  // the server's count of the document's versions
  std::string uri, path, text;
  TreeHandle tree;  // a copy of the model tree
  bool macro_file = false;
  // The document's own macro syntax errors, published with its syntax diagnostics: the expansion
  // stops at the first of them, which is not shown a second time.
  bool macro_syntax_errors = false;
  std::map<std::string, std::string> open_texts;  // of the other open documents, by path
  std::shared_ptr<const Grammars> grammars;
  EditorSettings settings;  // the editor's include paths and defines
};

struct CheckOutput {
  uint64_t revision = 0;
  std::string uri;
  DocumentNames names;  // their semantic index dropped
  std::vector<CheckDiagnostic> found;
  std::string error;       // what went wrong, when something did
  bool abandoned = false;  // given up at the request of the server
  // The copy of the tree read, handed back to be freed on the server's thread: it shares nodes with
  // the document's tree, and an edit of that tree reads their reference counts without atomics.
  TreeHandle tree;
};

// Reads the names and runs the checks; gives up between its parts once `abandon` is set.
CheckOutput run_document_checks(CheckInput input, const std::atomic<bool> &abandon);

// One thread that runs the checks of one document at a time.
class CheckWorker {
 public:
  // `done` is called on the worker's thread when a result is ready (to wake the server's loop).
  explicit CheckWorker(std::function<void()> done);
  ~CheckWorker();

  // Nothing may be running (busy() is false).
  void submit(CheckInput input);
  // A job was submitted and its result not taken yet.
  bool busy() const { return busy_; }
  // The document and revision being checked.
  const std::string &uri() const { return uri_; }
  uint64_t revision() const { return revision_; }
  bool ready() const;
  // Asks the running job to give up at its next part.
  void abandon() { abandon_ = true; }
  // The result of the job submitted, waiting for it when it is not ready.
  CheckOutput take();

 private:
  void loop();

  std::function<void()> done_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<CheckInput> input_;
  std::optional<CheckOutput> output_;
  std::atomic<bool> abandon_ = false;
  bool stopping_ = false;
  bool busy_ = false;  // read and written by the server's thread only, as are uri_ and revision_
  std::string uri_;
  uint64_t revision_ = 0;
  std::thread thread_;  // last: started once the members above exist
};

}  // namespace vorlane::lsp
