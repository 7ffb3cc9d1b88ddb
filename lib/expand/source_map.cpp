/*
 * Traces bytes of the expansion back to the source that produced them. Segments are appended in
 * output order, and a lookup finds the last one starting at or before a byte by binary search,
 * then turns its file, byte and line shift into a line and column. Contexts form chains through
 * their parents, with 0 as the end, and these become the notes of a diagnostic. The note for an
 * interpolation combines both: it looks up bytes around an error and quotes the printed run.
 */
#include <algorithm>
#include <cctype>
#include <vector>

#include "expand.h"
#include "positions.h"

namespace vorlane {

uint32_t SourceMap::add_file(SourceFile file) {
  files_.push_back(std::move(file));
  return static_cast<uint32_t>(files_.size() - 1);
}

// Consecutive bytes copied from consecutive bytes of one file, or made by one interpolation,
// under the same context share one segment.
void SourceMap::add(const Segment &segment) {
  if (!segments_.empty()) {
    const Segment &last = segments_.back();
    // Copied text continues a segment when output and source advanced equally: from output 10 and
    // byte 100, a piece at output 15 and byte 105 adds nothing. Interpolated text stays at one
    // source byte, however much it prints.
    if (last.file == segment.file && last.context == segment.context &&
        last.line_shift_id == segment.line_shift_id && last.interpolated == segment.interpolated &&
        (segment.interpolated ? last.byte == segment.byte
                              : last.byte + (segment.output - last.output) == segment.byte))
      return;
    if (last.output == segment.output) {
      segments_.back() = segment;  // the last one covered no byte
      return;
    }
  }
  segments_.push_back(segment);
}

uint32_t SourceMap::add_context(ContextFrame frame) {
  contexts_.push_back(std::move(frame));
  return static_cast<uint32_t>(contexts_.size() - 1);
}

uint32_t SourceMap::add_line_shift(LineShift shift) {
  line_shifts_.push_back(std::move(shift));
  return static_cast<uint32_t>(line_shifts_.size() - 1);
}

// Fills the table of a file on first use, an empty entry meaning not computed yet, so even const
// lookups write to this cache. The reference can dangle once a file is added and the outer vector
// is resized.
const std::vector<uint32_t> &SourceMap::line_starts(uint32_t file) const {
  if (line_starts_.size() < files_.size()) line_starts_.resize(files_.size());
  std::vector<uint32_t> &starts = line_starts_[file];
  if (starts.empty()) starts = vorlane::line_starts(files_[file].text);
  return starts;
}

uint32_t SourceMap::physical_line(uint32_t file, uint32_t byte) const {
  const auto &starts = line_starts(file);
  return static_cast<uint32_t>(std::upper_bound(starts.begin(), starts.end(), byte) - starts.begin());
}

Origin SourceMap::origin_of(uint32_t file, uint32_t byte, uint32_t line_shift_id) const {
  Origin o;
  if (file >= files_.size()) return o;
  o.file = file;
  o.byte = byte;
  LineColumn lc = line_column(files_[file].text, line_starts(file), byte);
  // The shift is read for id 0 too, so line_shifts_ must have an entry there; id 0 merely keeps
  // the file's own path. A delta that would take the line below 1 is clamped to 1.
  const LineShift &shift = line_shifts_[line_shift_id];
  int64_t line = static_cast<int64_t>(lc.line) + shift.delta;
  o.line = line < 1 ? 1 : static_cast<uint32_t>(line);
  o.column = lc.column;
  o.reported_file = line_shift_id == 0 ? files_[file].path : shift.reported_file;
  return o;
}

Origin SourceMap::lookup(uint32_t output_byte) const {
  if (segments_.empty()) return {};
  auto after = std::upper_bound(segments_.begin(), segments_.end(), output_byte,
                                [](uint32_t byte, const Segment &s) { return byte < s.output; });
  // A byte before the first segment takes that segment's start as its origin.
  const Segment &s = after == segments_.begin() ? segments_.front() : *(after - 1);
  uint32_t offset = output_byte >= s.output ? output_byte - s.output : 0;
  // Past the end: the last byte's origin.
  if (after == segments_.end() && offset > 0 && !s.interpolated) {
    uint32_t file_end = static_cast<uint32_t>(files_[s.file].text.size());
    // Keeps the origin inside the file: a last segment at output 50 and byte 90 of a 100-byte file
    // would put output 65 at byte 105, so the offset becomes 9 and the origin byte 99.
    if (s.byte + offset >= file_end) offset = file_end > s.byte ? file_end - 1 - s.byte : 0;
  }
  Origin o = origin_of(s.file, s.interpolated ? s.byte : s.byte + offset, s.line_shift_id);
  o.interpolated = s.interpolated;
  o.context = s.context;
  return o;
}

uint32_t SourceMap::run_end(uint32_t output_byte) const {
  auto after = std::upper_bound(segments_.begin(), segments_.end(), output_byte,
                                [](uint32_t byte, const Segment &s) { return byte < s.output; });
  // The last segment has no recorded end, so callers must cap this value at the output's size, as
  // interpolation_note does.
  return after == segments_.end() ? UINT32_MAX : after->output;
}

uint32_t SourceMap::run_start(uint32_t output_byte) const {
  auto after = std::upper_bound(segments_.begin(), segments_.end(), output_byte,
                                [](uint32_t byte, const Segment &s) { return byte < s.output; });
  return after == segments_.begin() ? 0 : (after - 1)->output;
}

std::vector<DiagnosticNote> SourceMap::notes(uint32_t context) const {
  std::vector<DiagnosticNote> out;
  // Goes from the innermost frame outwards, so the first note belongs to `context` itself, which
  // repeat_notes relies on. Parent links must lead to 0 without a cycle.
  for (uint32_t c = context; c != 0 && c < contexts_.size(); c = contexts_[c].parent) {
    const ContextFrame &frame = contexts_[c];
    Origin at = origin_of(frame.file, frame.byte, frame.line_shift);
    std::string message = frame.kind == ContextFrame::Kind::kLoop ? "in loop iteration " + frame.description
                                                                  : "in file included from here";
    out.push_back({at.reported_file, at.line, at.column, std::move(message)});
  }
  return out;
}

std::optional<DiagnosticNote> interpolation_note(const ExpandResult &result, uint32_t output_byte) {
  const std::string &out = result.output;
  auto blank = [&](uint32_t i) { return std::isspace(static_cast<unsigned char>(out[i])) != 0; };
  // The byte itself, the first one after it and the last one before it that are no blanks: an error
  // is often found at the token next to the text that is wrong.
  std::vector<uint32_t> near;
  if (output_byte < out.size()) near.push_back(output_byte);
  uint32_t after = output_byte + 1;
  while (after < out.size() && blank(after)) ++after;
  if (after < out.size()) near.push_back(after);
  // Capped at the size so that an error reported at or past the end still finds the last text. For
  // "a  b" and byte 1, the bytes tried are 1, 3 and 0, in that order.
  uint32_t before = std::min<uint32_t>(output_byte, static_cast<uint32_t>(out.size()));
  while (before > 0 && blank(before - 1)) --before;
  if (before > 0) near.push_back(before - 1);
  for (uint32_t at : near) {
    Origin o = result.map.lookup(at);
    if (!o.interpolated) continue;
    uint32_t begin = result.map.run_start(at);
    uint32_t end = std::min<uint32_t>(result.map.run_end(at), static_cast<uint32_t>(out.size()));
    constexpr uint32_t kShown = 80;  // a long value is cut: the note is for a human
    std::string printed = out.substr(begin, std::min(end - begin, kShown));
    if (end - begin > kShown) printed += "...";
    return DiagnosticNote{o.reported_file, o.line, o.column, "the interpolation printed '" + printed + "'",
                          o.byte};
  }
  return std::nullopt;
}

}  // namespace vorlane
