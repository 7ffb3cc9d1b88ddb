// Runs a server over two file descriptors: a reader thread cuts the input into frames, the calling
// thread handles them, taking every frame that has arrived before it runs the next message.
#pragma once

#include "server.h"

namespace vorlane::lsp {

// Returns the exit status: the server's after "exit", 1 when the input ends without one.
int run_stdio(const std::shared_ptr<const Grammars> &grammars, int in_fd, int out_fd);

}  // namespace vorlane::lsp
