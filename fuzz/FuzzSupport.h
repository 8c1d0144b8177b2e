#pragma once
// What every fuzz target here shares: a broken invariant is a finding, reported and aborted on,
// so that libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>

namespace kov::fuzz {

[[noreturn]] inline void Finding(const char* target, const char* what) {
  std::fprintf(stderr, "%s finding: %s\n", target, what);
  std::abort();
}

inline void Expect(bool holds, const char* target, const char* what) {
  if (!holds) Finding(target, what);
}

}  // namespace kov::fuzz
