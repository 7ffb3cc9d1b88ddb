// The JSON the server writes as text reads back as the values it was written from.
#include "json_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace vorlane::lsp {
namespace {

TEST(JsonText, StringsAndNumbersReadBack) {
  for (std::string s : {"", "stoch_simul", "a \"quoted\" \\ word", "tab\tnew\nline\x01", "é € 😀"}) {
    std::string out;
    append_json_string(out, s);
    EXPECT_EQ(nlohmann::json::parse(out), s) << out;
  }
  EXPECT_EQ(numbers_json({}), "[]");
  EXPECT_EQ(nlohmann::json::parse(numbers_json({0, 7, 4294967295u})), (nlohmann::json{0, 7, 4294967295u}));
}

}  // namespace
}  // namespace vorlane::lsp
