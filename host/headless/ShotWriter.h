#pragma once
// Writes NAME.txt (the screen as text) and NAME.png (the screen as displayed) for one shot.
#include <memory>
#include <string>

#include "host/ScreenImage.h"
#include "host/TemporaryFile.h"
#include "screen/Display.h"

namespace kov {

// A shot that could not be written; what() names the file and the system's reason.
using ShotNotWritten = FileNotWritten;

std::string ShotText(const Display& display);
// Both files are written as temporary files in the same folder and take their own names only
// once both are complete, so a shot is whole or absent. Throws ShotNotWritten when it cannot be
// written, leaving no new file behind and the earlier files of the name as they were.
void WriteShot(const Display& display, const std::string& directory, const std::string& name);

// WriteShot in its three steps, for a host that encodes pictures while the program goes on: the
// screen taken and its text written (Prepare, on the program's thread), the picture encoded
// (Encode, on any thread), and both given their names (Name). Each throws ShotNotWritten; a shot
// dropped before its naming leaves nothing behind.
struct PreparedShot {
  std::unique_ptr<TemporaryFile> text, png;
  IndexedImage picture;
};
PreparedShot PrepareShot(const Display& display, const std::string& directory, const std::string& name);
void EncodeShot(PreparedShot& shot);
void NameShot(PreparedShot& shot);

}  // namespace kov
