#pragma once
// Handing the machine over to another program: this process is replaced by it. Everything that
// can be known before the replacement is checked first, because once the window has been shut
// down there is nothing left to report a failure on.
#include <string>

namespace kov {

// The path to start `file` (found in the current directory) by: "./"-relative when it has no
// directory part, so that no search path is consulted.
std::string ProgramPath(const std::string& file);

// 0 when `path` is a program this host can start in place of this one, otherwise the run-time
// error code that says why not: 53 when it does not exist, 67 when no file handle is free,
// 75 when it cannot be read or executed or is not a program for this machine (a DOS program,
// a text file, a script whose interpreter is missing, another processor's executable).
int ProgramStartError(const std::string& path);

// Replaces this process with `path`, started without arguments. Returns only when that fails,
// with errno telling why.
void ReplaceProcess(const std::string& path);

}  // namespace kov
