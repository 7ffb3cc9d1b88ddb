// The whole of vorlane-expand, apart from the process: arguments in, exit status out.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vorlane {

int run_expand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

}  // namespace vorlane
