// The whole of vorlane-format, callable from tests: arguments in, exit status out.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vorlane {

int run(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

}  // namespace vorlane
