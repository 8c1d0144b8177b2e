#pragma once
// For tests of operations that must raise a run-time error.
#include <functional>

#include "screen/RuntimeError.h"

namespace kov::testing {

// The code of the run-time error `action` raises; 0 when it raises none.
inline int RaisedErrorCode(const std::function<void()>& action) {
  try {
    action();
  } catch (const RuntimeError& error) {
    return error.code;
  }
  return 0;
}

}  // namespace kov::testing
