// The whole of vorlane-parse, apart from the process: arguments in, exit status out.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vorlane {

enum ExitStatus { kClean = 0, kSyntaxErrors = 1, kFailure = 2 };

int run(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

}  // namespace vorlane
