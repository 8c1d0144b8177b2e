/*
 * Turns a thrown RuntimeError into its code; exceptions of unrelated types pass on to the caller.
 */
#include "tests/support/RaisedErrorCode.h"

#include "screen/RuntimeError.h"

namespace kov::tests {

int RaisedErrorCode(const std::function<void()>& action) {
  try {
    action();
  } catch (const RuntimeError& error) {
    return error.code;
  }
  return 0;
}

}  // namespace kov::tests
