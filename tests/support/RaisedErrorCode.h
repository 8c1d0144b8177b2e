#pragma once
// For tests of operations that must raise a run-time error.
#include <functional>

namespace kov::tests {

// The code of the run-time error `action` raises; 0 when it raises none.
int RaisedErrorCode(const std::function<void()>& action);

}  // namespace kov::tests
