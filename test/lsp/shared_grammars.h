// The grammars the server loads, loaded once for the tests of this folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "grammars.h"

namespace vorlane::lsp {

inline const std::shared_ptr<const Grammars> &grammars() {
  static std::shared_ptr<const Grammars> g = [] {
    std::string error;
    auto loaded = load_grammars(error);
    if (!loaded) ADD_FAILURE() << error;
    return loaded;
  }();
  return g;
}

}  // namespace vorlane::lsp
