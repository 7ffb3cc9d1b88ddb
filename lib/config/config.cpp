/*
 * Turns TOML text into a ProjectConfig, or into one that carries an error message in place of the
 * settings. The search climbs folders to the nearest configuration file, the reader loads its
 * text, and the parser hands each top-level table to the function for that section. Those
 * functions fill one shared ProjectConfig in place and throw ConfigError at the first wrong or
 * unknown entry. The parser catches that as well as TOML syntax errors, so callers test the error
 * field instead of catching either.
 */
#include "config.h"

// Both macros configure toml++ and must be defined before its header is included.
#define TOML_HEADER_ONLY 1
// With exceptions on, toml::parse returns a plain table and throws toml::parse_error;
// parse_project_config relies on both.
#define TOML_EXCEPTIONS 1
#include <toml++/toml.h>

#include <filesystem>
#include <system_error>

#include "input.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

// Raised for a wrong value, with the position of the node that holds it.
struct ConfigError {
  toml::source_position where;
  std::string message;
};

// Syntax errors, wrong values and config_error all pass through here, which keeps their layout the
// same.
std::string located(const std::string &file, toml::source_position where, const std::string &message) {
  return file + ":" + std::to_string(where.line) + ":" + std::to_string(where.column) + ": error: " + message;
}

// The text of a macro expression for a define's value: a string is the expression itself, a
// boolean or a number stands for itself.
std::string define_value(const toml::node &node, const std::string &name) {
  // Nothing is quoted or escaped here: the TOML string 'n + 1' becomes the expression n + 1.
  if (auto s = node.as_string()) return s->get();
  if (auto b = node.as_boolean()) return b->get() ? "true" : "false";
  if (auto i = node.as_integer()) return std::to_string(i->get());
  if (auto f = node.as_floating_point()) {
    char buffer[32];
    // 17 significant digits bring back the same double when read again: 0.1 is written
    // 0.10000000000000001. The longest such text has 24 characters, so it fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%.17g", f->get());
    return buffer;
  }
  throw ConfigError{node.source().begin,
                    "define '" + name + "' must be a string (an expression), a boolean or a number"};
}

std::vector<std::string> string_list(const toml::node &node, const std::string &key) {
  const toml::array *array = node.as_array();
  if (!array) throw ConfigError{node.source().begin, "'" + key + "' must be an array of strings"};
  std::vector<std::string> out;
  for (const toml::node &item : *array) {
    auto s = item.as_string();
    // The error points at the offending item, not at the start of the array. An empty array is
    // accepted and gives an empty list.
    if (!s) throw ConfigError{item.source().begin, "'" + key + "' must be an array of strings"};
    out.push_back(s->get());
  }
  return out;
}

void read_macro(const toml::table &macro, ProjectConfig &config) {
  for (auto &&[key, node] : macro) {
    std::string name(key.str());
    if (name == "include_paths") {
      for (std::string &p : string_list(node, "macro.include_paths")) {
        fs::path path(p);
        // The join is purely textual and the folder need not exist: with dir /a/b, "../lib"
        // becomes /a/lib. An absolute path is kept as written. config.dir must be set before this
        // runs.
        config.include_paths.push_back(
            path.is_absolute() ? p : (fs::path(config.dir) / path).lexically_normal().string());
      }
    } else if (name == "defines") {
      const toml::table *defines = node.as_table();
      if (!defines) throw ConfigError{node.source().begin, "'macro.defines' must be a table"};
      for (auto &&[define, value] : *defines) {
        std::string n(define.str());
        config.defines.push_back({n, define_value(value, n)});
      }
    } else {
      throw ConfigError{node.source().begin, "unknown key 'macro." + name + "'"};
    }
  }
}

void read_check(const toml::table &check, ProjectConfig &config) {
  for (auto &&[key, node] : check) {
    std::string name(key.str());
    if (name != "disable") throw ConfigError{node.source().begin, "unknown key 'check." + name + "'"};
    // string_list also proves that the node is an array, which the dereference below depends on.
    // The two lists stay parallel: place i belongs to name i.
    config.disabled_checks = string_list(node, "check.disable");
    for (const toml::node &item : *node.as_array())
      config.disabled_places.push_back({item.source().begin.line, item.source().begin.column});
  }
}

// Both bounds are inclusive and are tested in 64 bits before the narrowing, so -1 or 5000000000 is
// refused instead of wrapping. A float such as 2.0 is refused too.
uint32_t whole_number(const toml::node &node, const std::string &key, int64_t low, int64_t high) {
  auto i = node.as_integer();
  if (!i || i->get() < low || i->get() > high)
    throw ConfigError{node.source().begin, "'" + key + "' must be a whole number from " +
                                               std::to_string(low) + " to " + std::to_string(high)};
  return static_cast<uint32_t>(i->get());
}

// Keys that are absent leave their optional unset.
void read_format(const toml::table &format, ProjectConfig &config) {
  for (auto &&[key, node] : format) {
    std::string name(key.str());
    if (name == "indent_width") {
      config.format.indent_width = whole_number(node, "format.indent_width", 1, 16);
    } else if (name == "max_blank_lines") {
      config.format.max_blank_lines = whole_number(node, "format.max_blank_lines", 0, 100);
    } else if (name == "line_width") {
      config.format.line_width = whole_number(node, "format.line_width", 20, 1000);
    } else if (name == "align" || name == "wrap") {
      auto b = node.as_boolean();
      if (!b) throw ConfigError{node.source().begin, "'format." + name + "' must be true or false"};
      (name == "align" ? config.format.align : config.format.wrap) = b->get();
    } else {
      throw ConfigError{node.source().begin, "unknown key 'format." + name + "'"};
    }
  }
}

}  // namespace

ProjectConfig parse_project_config(const std::string &text, const std::string &config_path) {
  ProjectConfig config;
  config.path = config_path;
  std::error_code ec;
  fs::path absolute = fs::absolute(config_path, ec);
  // If the absolute path cannot be formed, the folder comes from the path as given.
  config.dir = (ec ? fs::path(config_path) : absolute).parent_path().lexically_normal().string();
  try {
    toml::table root = toml::parse(text, config_path);
    for (auto &&[key, node] : root) {
      std::string name(key.str());
      const toml::table *table = node.as_table();
      // The name is tested before the type, so a stray "foo = 1" is reported as an unknown
      // section.
      if (name != "macro" && name != "check" && name != "format")
        throw ConfigError{node.source().begin, "unknown section '" + name + "'"};
      if (!table) throw ConfigError{node.source().begin, "'" + name + "' must be a table"};
      if (name == "macro")
        read_macro(*table, config);
      else if (name == "format")
        read_format(*table, config);
      else
        read_check(*table, config);
    }
  } catch (const toml::parse_error &e) {
    // A fresh object is returned because config may already hold settings from sections read
    // before the error.
    ProjectConfig failed;
    failed.path = config_path, failed.dir = config.dir;
    failed.error = located(config_path, e.source().begin, std::string(e.description()));
    return failed;
  } catch (const ConfigError &e) {
    ProjectConfig failed;
    failed.path = config_path, failed.dir = config.dir;
    failed.error = located(config_path, e.where, e.message);
    return failed;
  }
  return config;
}

std::string config_error(const ProjectConfig &config, ConfigPlace place, const std::string &message) {
  return located(config.path, {place.line, place.column}, message);
}

ProjectConfig read_project_config(const std::string &config_path) {
  Input input = read_input(config_path);
  if (input.error) {
    ProjectConfig failed;
    failed.path = config_path;
    // A file that cannot be read has no position to report, so the message carries the path alone.
    failed.error = config_path + ": error: " + *input.error;
    return failed;
  }
  return parse_project_config(input.text, config_path);
}

ProjectConfig find_project_config(const std::string &path) {
  std::error_code ec;
  fs::path start =
      (path.empty() || path == "-") ? fs::current_path(ec) : fs::absolute(path, ec).parent_path();
  // Without a usable starting folder the result is the same as when no file is found.
  if (ec) return {};
  for (fs::path dir = start.lexically_normal();; dir = dir.parent_path()) {
    fs::path candidate = dir / kProjectConfigName;
    // The nearest file wins even if it turns out to be wrong; files further up are not merged in.
    // A failed existence test counts as absent.
    if (fs::exists(candidate, ec)) return read_project_config(candidate.string());
    // The root is its own parent, so this ends the climb after the root has been tried: /a/b, /a,
    // then /.
    if (dir == dir.parent_path() || dir.empty()) break;
  }
  return {};
}

}  // namespace vorlane
