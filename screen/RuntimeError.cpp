/*
 * Turns error codes into the text shown for them and throws them as RuntimeError, so that a
 * failing operation stops where Raise is called instead of returning a result.
 */
#include "screen/RuntimeError.h"

namespace kov {

const char* ErrorMessage(int code) {
  switch (code) {
    case kIllegalFunctionCall: return "Illegal function call";
    case kOverflow: return "Overflow";
    case kOutOfMemory: return "Out of memory";
    case kBadFileNameOrNumber: return "Bad file name or number";
    case kFileNotFound: return "File not found";
    case kFileAlreadyOpen: return "File already open";
    case kInputPastEndOfFile: return "Input past end of file";
    case kBadFileName: return "Bad file name";
    case kTooManyFiles: return "Too many files";
    case kPathFileAccessError: return "Path/File access error";
    case kPathNotFound: return "Path not found";
    default: return "Unprintable error";
  }
}

// Only the pointer is kept, so `operation` must outlive the throw, as a string literal does.
void Raise(int code, const char* operation) { throw RuntimeError{code, operation}; }

}  // namespace kov
