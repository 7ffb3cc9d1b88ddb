// Paths as URIs and back, for the language server's documents and the checker's SARIF.
#pragma once

#include <string>

namespace vorlane {

// A URI reference for a path: "file://" and the path for an absolute one ("/a/b c.mod" is
// "file:///a/b%20c.mod"), the path alone for a relative one; every byte outside the unreserved
// set and "/" escaped.
std::string uri_reference(const std::string &path);

// The path of a file: URI ("file:///a/b%20c.mod" is "/a/b c.mod"); other URIs stay as they are.
std::string path_of_uri(const std::string &uri);

}  // namespace vorlane
