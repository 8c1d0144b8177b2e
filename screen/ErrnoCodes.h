#pragma once
// The run-time error code for a failure the operating system reports by errno. Each kind of
// operation has its own map, side by side here; they agree on "too many files" and differ in
// what an unexpected errno is taken for.
#include "screen/Text.h"

namespace kov {

// Opening a data file for reading. ENOENT is "path not found" when the directory part of
// `path` is missing; anything unforeseen keeps the file from being read: 75.
int OpenErrorCode(int error, const Text& path);

// Looking for the program to hand over to: only a refused look-up is an access error;
// anything else means the program is not there: 53.
int ProgramLookupErrorCode(int error);

// Starting the program that was found: only a missing file is "not found"; anything else
// keeps it from being started: 75.
int ProgramStartErrorCode(int error);

}  // namespace kov
