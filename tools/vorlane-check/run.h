// vorlane-check as a function of its arguments and output streams, for main and the tests.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vorlane {

constexpr int kCheckClean = 0, kCheckErrors = 1, kCheckFailure = 2;

int run_check(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

}  // namespace vorlane
