// An open document's trees through edits: host-language lines that an edit makes or unmakes change
// the ranges the model language is parsed over, and the incremental parse still gives the fresh tree.
#include "document.h"

#include <gtest/gtest.h>

#include "shared_grammars.h"
#include "support/trees.h"

namespace vorlane::lsp {
namespace {

struct Edit {
  const char *find;  // the first occurrence of this text is replaced
  const char *with;
};

TEST(Document, EditsThatMakeOrUnmakeHostLinesGiveTheFreshTree) {
  const std::string start =
      "var y;\nplot(y);\nparameters rho;\nrho = 0.9;\nmodel;\n  y = rho * y(-1);\nend;\nstoch_simul;\n";
  const Edit edits[] = {
      {"rho = 0.9;", "rho(1) = 0.9;"},       // an assignment becomes an indexed host line
      {"rho(1) = 0.9;", "rho = 0.9;"},       // and back
      {"stoch_simul;", "stoch_simull;"},     // a statement becomes a host line
      {"stoch_simull;", "stoch_simul;"},     // and back
      {"var y;\n", "var y;\nif rho > 1\n"},  // an unclosed host block is its first line
      {"end;\nstoch", "end;\nend\nstoch"},   // ... until its end comes
      {"if rho > 1\n", ""},                  // the block goes: "end" alone is no host line
      {"var y;", "clc; var y;"},             // a host line swallows the rest of its line
      {"clc; ", ""},
      {"var y;", "initval; var y;"},  // far from the edit, plot(y) is now inside a block
      {"initval; ", ""},
      {"plot(y);", "if rho\nvar z;"},     // an unclosed host block: its first line
      {"parameters", "end\nparameters"},  // closed below it: "var z;" is part of the host block
      {"end\nparameters", "parameters"},
  };
  Document doc(grammars(), start, 1);
  for (const Edit &e : edits) {
    size_t at = doc.text().find(e.find);
    ASSERT_NE(at, std::string::npos) << e.find;
    TextRange range{
        doc.position_of(static_cast<uint32_t>(at), PositionEncoding::utf8),
        doc.position_of(static_cast<uint32_t>(at + std::string(e.find).size()), PositionEncoding::utf8)};
    doc.edit(range, e.with, PositionEncoding::utf8);
    doc.reparse();
    Document fresh(grammars(), doc.text(), 1);
    EXPECT_EQ(testing::dump(doc.root()), testing::dump(fresh.root())) << doc.text();
    EXPECT_EQ(doc.host_lines().size(), fresh.host_lines().size()) << doc.text();
  }
}

}  // namespace
}  // namespace vorlane::lsp
