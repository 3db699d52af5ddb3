#pragma once

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace play {

/// The options `parse` reads from the command line; on a bad one, the reason
/// and `usage` on stderr and exit status 2, as every tool of ours answers.
template <class Parse>
auto options_or_exit(int argc, char** argv, Parse parse, const char* tool, const char* usage) {
  try {
    return parse(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\nusage: %s %s\n", tool, e.what(), tool, usage);
    std::exit(2);
  }
}

}  // namespace play
