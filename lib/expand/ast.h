// A macro file read into statements and expressions once, so that loop bodies and functions are
// evaluated without walking the syntax tree again. Every node keeps its file and byte for messages.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "value.h"

namespace vorlane {

enum class BinaryOp {
  kAdd,
  kSub,
  kMul,
  kDiv,
  kPow,
  kBitOr,
  kBitAnd,
  kEq,
  kNe,
  kLt,
  kGt,
  kLe,
  kGe,
  kAnd,
  kOr,
  kIn
};

// Built-in functions, in the grammar's order.
enum class Builtin {
  kLength,
  kIsempty,
  kIsboolean,
  kIsreal,
  kIsstring,
  kIstuple,
  kIsarray,
  kExp,
  kLog,
  kLn,
  kLog10,
  kSin,
  kCos,
  kTan,
  kAsin,
  kAcos,
  kAtan,
  kSqrt,
  kCbrt,
  kSign,
  kFloor,
  kCeil,
  kTrunc,
  kSum,
  kErf,
  kErfc,
  kGamma,
  kLgamma,
  kRound,
  kNormpdf,
  kNormcdf,
  kMax,
  kMin,
  kMod
};

enum class Conversion { kBool, kReal, kString, kTuple, kArray };

struct Expr {
  enum class Kind {
    kLiteral,        // literal
    kName,           // name
    kTuple,          // args
    kArray,          // args
    kRange,          // args: from, [step,] to
    kNot,            // args[0]
    kNegate,         // args[0]
    kPlus,           // args[0]
    kChain,          // args[0] ops[0] args[1] ops[1] args[2] ...: left-associative operators
    kPower,          // args[0] ^ args[1]
    kCall,           // name(args): a defined function
    kBuiltin,        // builtin(args)
    kIndex,          // name[args]
    kComprehension,  // [args[0] for names in args[1] when args[2]]
    kFilter,         // [names in args[0] when args[1]]
    kDefined,        // defined(name)
    kConvert,        // (conversion) args[0]
  };
  Kind kind = Kind::kLiteral;
  uint32_t file = 0;
  uint32_t byte = 0;
  Value literal;
  std::string name;
  std::vector<std::string> names;  // loop variables of a comprehension or filter
  bool names_tuple = false;        // written as a tuple "(a, b)"
  Builtin builtin = Builtin::kLength;
  Conversion conversion = Conversion::kBool;
  std::vector<const Expr *> args;
  std::vector<BinaryOp> ops;
  std::vector<uint32_t> op_bytes;  // where each of `ops` (or the '^' of kPower) is written
};

struct Stmt;
using Block = std::vector<const Stmt *>;

struct Branch {
  const Expr *condition = nullptr;  // null for "else"
  std::string defined_name;         // the first branch of @#ifdef / @#ifndef
  Block body;
};

struct Stmt {
  enum class Kind {
    kText,            // bytes [byte, end) copied
    kEval,            // @{args[0]}: byte is the "@{"
    kDefine,          // name = expr (expr null: true)
    kDefineFunction,  // name(params) = expr
    kInclude,
    kIncludePath,
    kEcho,
    kError,
    kEchoMacroVars,  // names (all when empty), save
    kLine,           // @#line "line_file" line_number
    kFor,            // names in expr [when condition] body
    kIf,             // branches
    kIfdef,
    kIfndef,
  };
  Kind kind = Kind::kText;
  uint32_t file = 0;
  uint32_t byte = 0;      // start of the text, or the "@#" / "@{" of a directive or interpolation
  uint32_t end = 0;       // kText: end byte
  uint32_t line_end = 0;  // directives: byte after their line (where @#line takes effect)
  std::string name;
  std::vector<std::string> names;  // kFor's variables, kDefineFunction's parameters, kEchoMacroVars'
  bool names_tuple = false;
  bool save = false;
  const Expr *expr = nullptr;
  const Expr *condition = nullptr;
  std::string line_file;
  std::string source;  // kDefineFunction: "f(a, b) = body" as written
  double line_number = 0;
  std::vector<Branch> branches;
  Block body;
};

// The statements of one file and the nodes they own.
struct Program {
  std::deque<Expr> exprs;
  std::deque<Stmt> stmts;
  Block body;
  Expr *new_expr(Expr::Kind kind, uint32_t file, uint32_t byte) {
    Expr &e = exprs.emplace_back();
    e.kind = kind;
    e.file = file;
    e.byte = byte;
    return &e;
  }
  Stmt *new_stmt(Stmt::Kind kind, uint32_t file, uint32_t byte) {
    Stmt &s = stmts.emplace_back();
    s.kind = kind;
    s.file = file;
    s.byte = byte;
    return &s;
  }
};

}  // namespace vorlane
