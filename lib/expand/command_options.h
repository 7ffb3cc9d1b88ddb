// The options of the expansion that vorlane-expand and vorlane-parse share: -I DIR and -D NAME=VALUE.
#pragma once

#include "command_line.h"
#include "expand.h"

namespace vorlane {

// Declares -I and -D on `line`, each occurrence added to `into` in order.
void declare_expansion_options(CommandLine &line, ExpandOptions &into);

}  // namespace vorlane
