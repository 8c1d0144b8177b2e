#pragma once
// The desktop's file chooser, asked through the XDG desktop portal
// (org.freedesktop.portal.FileChooser on the session bus, answered by GNOME, KDE and others).
// The question and its answer run on a thread of their own, since the user may take minutes
// over the chooser; the answer is handed to the window's event queue, which it wakes.
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace kov {

struct ChooserAnswer {
  std::optional<std::string> path;  // the recording chosen; nothing when none was
  std::string problem;              // why no chooser answered (empty: the user chose or cancelled)
};

// A file:// URI's local path, escapes decoded; nothing for another scheme or host, or a bad escape.
std::optional<std::string> LocalPathOfUri(const std::string& uri);

class PortalFileChooser {
 public:
  // `wakeEvent`: the SDL event type pushed when an answer is ready.
  explicit PortalFileChooser(std::uint32_t wakeEvent) : wakeEvent_(wakeEvent) {}
  ~PortalFileChooser();
  PortalFileChooser(const PortalFileChooser&) = delete;
  PortalFileChooser& operator=(const PortalFileChooser&) = delete;

  // Asks for a chooser over the window `parentWindow` ("x11:XID", or empty); false while one is
  // still open.
  bool Ask(const std::string& parentWindow);
  // The answer, once the wake event came.
  std::optional<ChooserAnswer> TakeAnswer();

 private:
  void Run(const std::string& parentWindow);

  std::uint32_t wakeEvent_;
  std::thread thread_;
  std::atomic<bool> busy_{false};
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::optional<ChooserAnswer> answer_;
};

}  // namespace kov
