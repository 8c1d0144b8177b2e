#pragma once
// A file a host hands the machine under a name: the program's opening of that name reads exactly
// this file, whatever the folder holds meanwhile. Either bytes the host has already read (so that
// nothing needs writing anywhere for the machine to open them by name), or a file the host
// already has open (the one the user meant, even while the names in its folder change).
#include <memory>
#include <optional>

#include "screen/ByteSources.h"
#include "screen/Text.h"

namespace kov {

class HandedFile {
 public:
  // The bytes, under `name` (a file name as the program opens it, such as "CAPACI~1.KOV").
  static HandedFile OfBytes(Text name, Text bytes);
  // The open regular file `fd` (taken over, closed with the last copy), read from its start at
  // every opening.
  static HandedFile OfDescriptor(Text name, int fd);
  // The file at `path`, opened now; nothing when it cannot be opened or is no regular file, so
  // that the program's own opening meets and reports what is there.
  static std::optional<HandedFile> Open(Text name, const char* path);

  // Whether the program opening `path` gets this file: the name alike up to the case of A to Z,
  // as the folder's lookup finds it.
  bool Answers(const Text& path) const;
  const Text& name() const { return name_; }

  // A fresh reader from the start. Error 75 when the file cannot be read again.
  std::unique_ptr<ByteSource> Reader(const ReadHooks& hooks) const;

 private:
  struct Descriptor;
  Text name_;
  std::shared_ptr<const Text> bytes_;
  std::shared_ptr<const Descriptor> file_;
};

}  // namespace kov
