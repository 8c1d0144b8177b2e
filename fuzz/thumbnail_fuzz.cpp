// Arbitrary bytes as a recording given to the thumbnailer: handed to the machine as they are and
// run through the viewer's own dialogs to the first graph window, then shrunk. Either no picture
// and a reason, or the whole 640 by 480 graph and a thumbnail of the size asked for; nothing is
// written anywhere.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "host/AreaShrink.h"
#include "programs/thumbnailer/Thumbnailer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kov;
  constexpr const char* kTarget = "thumbnail_fuzz";
  if (size > kLargestRecording) return 0;  // never read past the limit
  const std::string content(reinterpret_cast<const char*>(data), size);
  std::string why;
  const std::optional<IndexedImage> picture = FirstGraphPicture(content, "T.KOV", why);
  if (!picture) {
    fuzz::Expect(!why.empty(), kTarget, "no picture and no reason");
    return 0;
  }
  fuzz::Expect(picture->width == 640 && picture->height == 480, kTarget, "the graph is not the whole screen");
  const RgbImage thumbnail = ShrinkByArea(*picture, 128, 96);
  fuzz::Expect(thumbnail.width == 128 && thumbnail.height == 96, kTarget, "a thumbnail of another size");
  return 0;
}
