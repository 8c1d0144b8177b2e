#pragma once
// Failures are not returned as values: a failing operation throws a RuntimeError, and the
// program's single trap decides where to go on.
#include <string>

namespace kov {

enum ErrorCode : int {
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kBadFileNameOrNumber = 52,
  kFileNotFound = 53,
  kFileAlreadyOpen = 55,
  kInputPastEndOfFile = 62,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

struct RuntimeError {
  int code;
  const char* operation;  // where it happened, for the report of an untrapped error
};

// The message each code carries; an unknown code gives "Unprintable error".
const char* ErrorMessage(int code);

[[noreturn]] void Raise(int code, const char* operation);

}  // namespace kov
