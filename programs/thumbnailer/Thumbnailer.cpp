#include "programs/thumbnailer/Thumbnailer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <algorithm>
#include <charconv>
#include <exception>
#include <functional>
#include <sstream>
#include <utility>

#include "app/RunToEnd.h"
#include "host/AreaShrink.h"
#include "host/PngFile.h"
#include "host/SmallFile.h"
#include "host/TemporaryFile.h"
#include "host/headless/Script.h"
#include "programs/GraphPictureHost.h"
#include "programs/GraphRequest.h"
#include "programs/Version.h"
#include "screen/Canvas.h"
#include "screen/Display.h"
#include "screen/HandedFile.h"
#include "screen/Machine.h"
#include "screen/ShortNames.h"

namespace kov {

namespace {

constexpr const char* kProgram = "kovgraph-thumbnailer: ";

constexpr const char* kUsage = "usage: kovgraph-thumbnailer -s SIZE RECORDING.KOV OUTPUT.png\n";

constexpr const char* kHelp =
    "\n"
    "Writes OUTPUT.png, the picture of the recording's first graph window at auto scale,\n"
    "SIZE pixels wide and three quarters of that high, for a file manager's thumbnail.\n"
    "A file that is no readable recording gives no picture and exit status 1.\n";

// What is kept of the screen that shows the graph.
using KeepGraph = std::function<void(const Display&)>;

// Hands the machine the recording's bytes under the name the dialog opens, and hands the graph's
// screen to `keep` instead of writing a shot file: nothing is written but the thumbnail.
class ThumbnailHost : public GraphPictureHost {
 public:
  ThumbnailHost(SetUpGuide guide, std::vector<ScriptCommand> commands, std::ostream& events, HandedFile recording,
                KeepGraph keep)
      : GraphPictureHost(std::move(guide), std::move(commands), std::string(), events, false),
        recording_(std::move(recording)),
        keep_(std::move(keep)) {}

  bool kept = false;

  const HandedFile* HandedFileFor(const Text& path) const override {
    return recording_.Answers(path) ? &recording_ : nullptr;
  }

 protected:
  void Keep(const HostView& machine, const std::string& /*name*/) override {
    keep_(machine.display);
    kept = true;
  }

 private:
  HandedFile recording_;
  KeepGraph keep_;
};

// Why the recording was not read, asked of the system again: its own reason where the file cannot
// be opened (a limit on descriptors is "Too many open files", not a file that is no recording).
std::string WhyNotRead(const std::string& path) {
  const std::string limit = "not a regular file of at most " + std::to_string(kLargestRecording / 1024) + " KiB";
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::string("cannot be opened: ") + std::strerror(errno);
  struct stat info {};
  const bool known = ::fstat(fd, &info) == 0;
  ::close(fd);
  if (!known || !S_ISREG(info.st_mode)) return limit + ": not a regular file";
  if (static_cast<std::uintmax_t>(info.st_size) > kLargestRecording) return limit + ": it is larger";
  return limit + ": it could not be read whole";
}

// Refuses an output that is there and is no regular file (a device, a FIFO, a socket, a link):
// renaming the thumbnail over it would replace it.
std::optional<std::string> OutputProblem(const std::string& output) {
  struct stat info {};
  if (::lstat(output.c_str(), &info) != 0) return std::nullopt;  // not there: it will be made
  if (S_ISREG(info.st_mode)) return std::nullopt;
  return output + ": there is something there that is not a regular file; it is left as it is";
}

std::string NotReachedReason(GraphNotReached::Reason reason) {
  switch (reason) {
    case GraphNotReached::Reason::kMissingFileBox: return "the viewer cannot read it as a recording";
    case GraphNotReached::Reason::kSetUpRefused: return "the viewer refused a key of the set-up";
    case GraphNotReached::Reason::kNoSuchWindow: return "the graph has no first window";
    case GraphNotReached::Reason::kNotTheGraph: return "the graph was not on the screen";
  }
  return "no graph was shown";
}

}  // namespace

std::optional<std::string> WhyNoGraph(const std::filesystem::path& path) {
  const std::optional<std::string> content = ReadSmallRegularFile(path, kLargestRecording);
  if (!content) return std::nullopt;
  std::string why;
  if (FirstGraphPicture(*content, CopyNameFor(path), why)) return std::nullopt;
  return why;
}

ParsedThumbnailArguments ParseThumbnailArguments(const std::vector<std::string>& arguments) {
  using Parsed = ParsedThumbnailArguments;
  if (arguments.size() == 1 && arguments[0] == "--help") return Parsed::Asked(Parsed::Kind::kShowHelp);
  if (arguments.size() == 1 && arguments[0] == "--version") return Parsed::Asked(Parsed::Kind::kShowVersion);
  if (arguments.size() != 4 || arguments[0] != "-s") return Parsed::Problem("expected -s SIZE INPUT OUTPUT");
  ThumbnailRequest request;
  const std::string& size = arguments[1];
  const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), request.size);
  if (error != std::errc() || end != size.data() + size.size() || request.size < 1 ||
      request.size > kLargestThumbnail) {
    return Parsed::Problem("SIZE takes a whole number from 1 to " + std::to_string(kLargestThumbnail) + ", not '" +
                           size + "'");
  }
  request.input = arguments[2];
  request.output = arguments[3];
  if (request.input.empty() || request.output.empty()) return Parsed::Problem("INPUT and OUTPUT cannot be empty");
  return Parsed::Run(request);
}

std::string TypedNameFor(const std::string& copyName) {
  const std::vector<TypedName> names = TypedNames({copyName});
  return names.empty() ? std::string() : names.front().typed;
}

std::string CopyNameFor(const std::filesystem::path& path) {
  const std::string fileName = path.filename().string();
  return IsRecordingName(fileName) && !TypedNameFor(fileName).empty() ? fileName : std::string("T") + kRecordingSuffix;
}

namespace {

// The run to the recording's first graph window; false, with `why`, when the viewer shows none.
bool RunToFirstGraph(const std::string& content, const std::string& copyName, std::string& why, KeepGraph keep) {
  GraphRequest request;
  request.name = TypedNameFor(copyName);
  if (std::optional<std::string> problem = GraphRequestProblem(request)) {
    why = *problem;
    return false;
  }
  std::ostringstream events;  // a picture's run has no one to tell its events
  // The set-up as every one-step opening takes it, as kovgraph-replay --graph does; the name it
  // types opens the bytes handed over, whatever the current folder holds.
  ThumbnailHost host(SetUpGuide(GraphSetUpKeys(GraphSetUpOf(request))), GraphScriptCommands(request), events,
                     HandedFile::OfBytes(GraphDataFilePath(request), content), std::move(keep));
  Machine machine(host);
  try {
    RunToEnd(machine.services());
  } catch (const ScriptEnded&) {
  } catch (const GraphNotReached& stop) {
    why = NotReachedReason(stop.reason);
    return false;
  }
  if (!host.kept) why = "the viewer ended before its graph was shown";
  return host.kept;
}

}  // namespace

std::optional<IndexedImage> FirstGraphPicture(const std::string& content, const std::string& copyName,
                                              std::string& why) {
  std::optional<IndexedImage> picture;
  if (!RunToFirstGraph(content, copyName, why, [&picture](const Display& display) { picture = RenderScreen(display); }))
    return std::nullopt;
  return picture;
}

int RunThumbnailer(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
  const ParsedThumbnailArguments parsed = ParseThumbnailArguments(arguments);
  switch (parsed.kind) {
    case ParsedThumbnailArguments::Kind::kShowHelp: out << kUsage << kHelp; return 0;
    case ParsedThumbnailArguments::Kind::kShowVersion: out << "kovgraph-thumbnailer " << kVersion << "\n"; return 0;
    case ParsedThumbnailArguments::Kind::kProblem: errors << kProgram << parsed.problem << "\n" << kUsage; return 2;
    case ParsedThumbnailArguments::Kind::kRun: break;
  }
  const ThumbnailRequest& request = parsed.request;
  // Read once, whole and within the limit: no FIFO, device or huge file gets further than this.
  const std::optional<std::string> content = ReadSmallRegularFile(request.input, kLargestRecording);
  if (!content) {
    errors << kProgram << request.input << ": " << WhyNotRead(request.input) << "\n";
    return 1;
  }
  if (std::optional<std::string> problem = OutputProblem(request.output)) {
    errors << kProgram << *problem << "\n";
    return 1;
  }
  try {
    const std::filesystem::path output = std::filesystem::absolute(request.output);
    std::string why;
    const int height = std::max(1, (request.size * 3 + 2) / 4);
    RgbImage thumbnail;
    // The graph is the canvas itself: shrunk where it is, with no copy of the screen made first.
    const auto shrink = [&](const Display& display) {
      thumbnail = display.mode == kGraphicsMode ? ShrinkByArea(display.canvas.Pixels(), Canvas::kWidth, Canvas::kHeight,
                                                               display.canvas.CurrentPalette(), request.size, height)
                                                : ShrinkByArea(RenderScreen(display), request.size, height);
    };
    if (!RunToFirstGraph(*content, CopyNameFor(request.input), why, shrink)) {
      errors << kProgram << request.input << ": no thumbnail: " << why << "\n";
      return 1;
    }
    TemporaryFile file(output.string());
    WritePng(file, thumbnail);
    file.GiveItsName();
  } catch (const std::exception& failure) {
    errors << kProgram << failure.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace kov
