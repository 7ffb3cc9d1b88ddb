#include "check_worker.h"

#include "diagnostics.h"
#include "repeats.h"

namespace vorlane::lsp {
namespace {

// The macro processor's errors in the document itself, as diagnostics that move with edits.
std::vector<CheckDiagnostic> macro_diagnostics(const Expansion *expansion) {
  std::vector<CheckDiagnostic> out;
  if (!expansion) return out;
  for (const MacroDiagnostic &d : expansion->result.diagnostics) {
    if (d.file_index != 0) continue;
    out.push_back(
        {d.byte, d.byte, {{"severity", 1}, {"source", "vorlane-expand"}, {"message", d.diagnostic.message}}});
  }
  return out;
}

// A project configuration that could not be used, at the top of the document, with the file and
// line of its mistake.
std::vector<CheckDiagnostic> config_diagnostics(const Expansion *expansion) {
  if (!expansion || !expansion->config_error) return {};
  nlohmann::json item = {{"severity", 2},
                         {"source", "vorlane"},
                         {"message", "the project configuration is not used: " + *expansion->config_error}};
  return {CheckDiagnostic(0, 0, item)};
}

// The model syntax errors of a macro file's expansion that stand in the document itself: a macro
// file's model text is read as the macro processor gives it, never as its text pieces alone.
std::vector<CheckDiagnostic> expansion_syntax_diagnostics(const Expansion *expansion) {
  std::vector<FoundDiagnostic> out;
  if (!expansion || !expansion->result.ok() || !expansion->tree) return {};
  const ExpandResult &r = expansion->result;
  std::vector<Diagnostic> diagnostics =
      collect_diagnostics(ts_tree_root_node(expansion->tree.get()), r.output, place_in_files(r.map));
  // The near misses of statement keywords among the expansion's host lines.
  for (Diagnostic &d :
       host_line_warnings(ts_tree_language(expansion->tree.get()), r.output, expansion->host_lines))
    diagnostics.push_back(std::move(d));
  for (const Diagnostic &d : diagnostics) {
    Origin at = r.map.lookup(d.byte);
    if (at.file != 0) continue;
    nlohmann::json item = {{"severity", d.severity == Severity::kWarning ? 2 : 1},
                           {"source", "vorlane"},
                           {"message", d.message}};
    if (!d.insert.empty() && !at.interpolated) item["data"] = {{"insert", d.insert}};
    out.push_back({at.byte, at.byte, std::move(item), at.context});
  }
  return fold_found(std::move(out), &r.map);
}

}  // namespace

DocumentNames read_names(const std::string &text, TSNode root, bool macro_file, const std::string &path,
                         const Grammars &grammars, const EditorSettings &settings,
                         const OpenText &open_text) {
  DocumentNames out;
  if (macro_file) {
    out.expansion = expand_document(text, grammars.model.language, path, settings, open_text);
    if (out.expansion->result.ok()) {
      out.names = std::make_unique<ModelNameIndex>(ts_tree_root_node(out.expansion->tree.get()),
                                                   out.expansion->result.output,
                                                   mapper_of(*out.expansion, grammars.macro.language));
      return out;
    }
  }
  out.names = std::make_unique<ModelNameIndex>(root, text);
  return out;
}

CheckOutput run_document_checks(CheckInput input, const std::atomic<bool> &abandon) {
  CheckOutput out;
  out.revision = input.revision;
  out.uri = input.uri;
  try {
    const auto &texts = input.open_texts;
    out.names = read_names(input.text, ts_tree_root_node(input.tree.get()), input.macro_file, input.path,
                           *input.grammars, input.settings, [&texts](const std::string &path) {
                             auto it = texts.find(path);
                             return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
                           });
    if (abandon) {
      out.abandoned = true;
      out.tree = std::move(input.tree);
      return out;
    }
    // The macro processor's errors stand in place of the expansion's syntax errors and the checks,
    // which run beside syntax errors: over what parsed, holding back where a verdict depends on
    // the rest (lib/checks).
    out.found = macro_diagnostics(out.names.expansion.get());
    bool expansion_stopped = !out.found.empty();
    if (input.macro_syntax_errors) out.found.clear();
    if (!expansion_stopped) {
      out.found = expansion_syntax_diagnostics(out.names.expansion.get());
      const Expansion *expansion = out.names.expansion.get();
      std::vector<CheckDiagnostic> found = check_diagnostics(
          input.text, LineIndex(input.text), *out.names.names, expansion ? &expansion->result.map : nullptr);
      out.found.insert(out.found.end(), std::make_move_iterator(found.begin()),
                       std::make_move_iterator(found.end()));
    }
    for (CheckDiagnostic &d : config_diagnostics(out.names.expansion.get()))
      out.found.push_back(std::move(d));
    out.names.names->drop_index();
  } catch (const std::exception &e) {
    out.error = e.what();
  }
  out.tree = std::move(input.tree);
  return out;
}

CheckWorker::CheckWorker(std::function<void()> done) : done_(std::move(done)), thread_([this] { loop(); }) {}

CheckWorker::~CheckWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Lets a running job stop early; join() still waits for it, and done_ may be called once more
    // meanwhile.
    abandon_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void CheckWorker::submit(CheckInput input) {
  busy_ = true;
  uri_ = input.uri;
  revision_ = input.revision;
  // Cleared before the job is handed over, or the worker could start it with the old request still
  // set.
  abandon_ = false;
  {
    std::lock_guard lock(mutex_);
    input_ = std::move(input);
  }
  changed_.notify_all();
}

bool CheckWorker::ready() const {
  std::lock_guard lock(mutex_);
  return output_.has_value();
}

CheckOutput CheckWorker::take() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return output_.has_value(); });
  CheckOutput out = std::move(*output_);
  // A moved-from optional still holds a value, so without the reset ready() would stay true.
  output_.reset();
  busy_ = false;
  return out;
}

void CheckWorker::loop() {
  for (;;) {
    std::unique_lock lock(mutex_);
    // The condition also filters wake-ups meant for take(), which waits on the same variable.
    changed_.wait(lock, [this] { return input_.has_value() || stopping_; });
    if (stopping_) return;
    CheckInput input = std::move(*input_);
    input_.reset();
    lock.unlock();
    CheckOutput out = run_document_checks(std::move(input), abandon_);
    // Given up or overtaken: freed here rather than on the server's thread.
    if (abandon_) {
      CheckOutput dropped;
      dropped.revision = out.revision;
      dropped.uri = std::move(out.uri);
      dropped.abandoned = true;
      dropped.tree = std::move(out.tree);
      out = std::move(dropped);
    }
    lock.lock();
    output_ = std::move(out);
    lock.unlock();
    changed_.notify_all();
    // Called without the lock, so it may call ready(); take() may already have emptied the slot by
    // then.
    if (done_) done_();
  }
}

}  // namespace vorlane::lsp
