#pragma once
// kovgraph-thumbnailer: the picture a file manager shows for a recording, its first graph window
// at auto scale shrunk to the size asked for. File managers run it on any file that carries the
// extension, often in a sandbox where only that file can be read and only a private temporary
// folder written, and kill it when it takes too long; so it reads the one file it is given,
// writes nothing but the output (unnamed until whole), and gives up at once on what cannot be a
// recording.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/ScreenImage.h"
#include "programs/CommandLine.h"

namespace kov {

struct ThumbnailRequest {
  std::string input;
  std::string output;
  int size = 128;  // the thumbnail's width; its height keeps the picture's 4:3
};

// Larger than any recording: the store holds 5100 samples, each a short line, under a header of
// a few hundred bytes; a recording of 5000 samples is some tens of kilobytes.
inline constexpr std::size_t kLargestRecording = 1024 * 1024;
inline constexpr int kLargestThumbnail = 2048;

// `-s SIZE INPUT OUTPUT`, the words a file manager passes (and --help or --version alone); a
// sentence when the words are not those.
using ParsedThumbnailArguments = ParsedCommandLine<ThumbnailRequest>;
ParsedThumbnailArguments ParseThumbnailArguments(const std::vector<std::string>& arguments);

// The name the machine is handed the recording at `path` under: its own where the file-name
// dialog can open a recording of that name (it ends in .KOV in any letter case, after a
// stem), else a fixed one.
std::string CopyNameFor(const std::filesystem::path& path);

// What the file-name dialog is given for a recording named `copyName`, alone in its folder: its stem
// upper-cased where the dialog can type it, else its short name (as the window would type it).
std::string TypedNameFor(const std::string& copyName);

// The first graph window of the recording `content` at auto scale, as the viewer draws it,
// opened through its own dialogs by the name a file `copyName` is typed by; the machine is handed
// the bytes under that name, so nothing is written anywhere. Nothing when the viewer cannot show
// it (its missing-file box, a refused key); `why` then says so.
std::optional<IndexedImage> FirstGraphPicture(const std::string& content, const std::string& copyName,
                                              std::string& why);

// The same verdict for the file at `path`, for every door that opens a recording: why the
// viewer shows no graph of it ("the viewer cannot read it as a recording"), or nothing where it
// shows one, or where the file cannot be read here at all (the viewer then says what it meets).
std::optional<std::string> WhyNoGraph(const std::filesystem::path& path);

// The whole run: 0 with the thumbnail written, 1 with nothing written for a file that is no
// readable recording (or an output that cannot be written), 2 for unusable arguments.
int RunThumbnailer(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);

}  // namespace kov
