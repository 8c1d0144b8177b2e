#pragma once
// Whether the program can read a file's header as a recording's, asked before the page takes a
// file into its folder: a file it cannot read is listed with the reason, never added.
#include <optional>
#include <string>

namespace kov {

// Nothing when the file at `path` has a header the program reads; else the run-time error's
// message the program would meet ("Input past end of file" for a file with too few fields).
std::optional<std::string> RecordingHeaderProblem(const std::string& path);

}  // namespace kov
