#pragma once

// The entry point every fuzz target defines. clang's libFuzzer calls it with
// mutated inputs; the plain replay program (replay_main.cpp) calls it once
// per file of a corpus, so CI runs the same code under g++'s sanitizers.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

inline std::string_view text_of(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// A broken promise of the code under test: report it and abort, so the
/// fuzzer keeps the input and the replay fails.
[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace fuzz
