#include "host/sdl/HandOver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "screen/ErrnoCodes.h"
#include "screen/RuntimeError.h"

namespace kov {

namespace {

constexpr std::size_t kHeaderBytes = 256;

struct FileStart {
  std::array<unsigned char, kHeaderBytes> bytes{};
  std::size_t length = 0;
};

// Reads the first bytes of `path`; returns 0 or the errno of the failure.
int ReadStart(const std::string& path, FileStart& start) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  ssize_t got = 0;
  do {
    got = read(fd, start.bytes.data(), start.bytes.size());
  } while (got < 0 && errno == EINTR);
  int error = got < 0 ? errno : 0;
  close(fd);
  start.length = got < 0 ? 0 : static_cast<std::size_t>(got);
  return error;
}

bool IsElf(const FileStart& s) {
  return s.length >= 20 && s.bytes[0] == 0x7F && s.bytes[1] == 'E' && s.bytes[2] == 'L' && s.bytes[3] == 'F';
}

// Word size, byte order and machine of an ELF header: what decides whether this kernel can load it.
struct ElfKind {
  unsigned char wordSize, byteOrder;
  unsigned machine;
  bool operator==(const ElfKind&) const = default;
};

ElfKind KindOf(const FileStart& s) {
  unsigned machine = s.bytes[5] == 2 ? (s.bytes[18] << 8) | s.bytes[19] : (s.bytes[19] << 8) | s.bytes[18];
  return ElfKind{s.bytes[4], s.bytes[5], machine};
}

bool RunsHere(const FileStart& program) {
  FileStart self;
  if (ReadStart("/proc/self/exe", self) != 0 || !IsElf(self)) return true;  // cannot tell: let the kernel decide
  return KindOf(program) == KindOf(self);
}

// The interpreter named by a "#!" line, empty when there is none.
std::string Interpreter(const FileStart& s) {
  std::size_t i = 2;
  while (i < s.length && (s.bytes[i] == ' ' || s.bytes[i] == '\t')) ++i;
  std::string name;
  while (i < s.length && s.bytes[i] != ' ' && s.bytes[i] != '\t' && s.bytes[i] != '\n' && s.bytes[i] != '\r') {
    name += static_cast<char>(s.bytes[i++]);
  }
  return name;
}

}  // namespace

std::string ProgramPath(const std::string& file) {
  if (file.find('/') != std::string::npos) return file;
  return "./" + file;
}

int ProgramStartError(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return ProgramStartErrorCode(errno);
  if (!S_ISREG(info.st_mode)) return kPathFileAccessError;
  if (access(path.c_str(), X_OK) != 0) return ProgramStartErrorCode(errno);
  FileStart start;
  if (int error = ReadStart(path, start); error != 0) return ProgramStartErrorCode(error);
  if (IsElf(start)) return RunsHere(start) ? 0 : kPathFileAccessError;
  if (start.length >= 2 && start.bytes[0] == '#' && start.bytes[1] == '!') {
    const std::string interpreter = Interpreter(start);
    struct stat interpreterInfo {};
    if (interpreter.empty() || stat(interpreter.c_str(), &interpreterInfo) != 0 || !S_ISREG(interpreterInfo.st_mode) ||
        access(interpreter.c_str(), X_OK) != 0) {
      return kPathFileAccessError;
    }
    return 0;
  }
  // A DOS program ("MZ"), a text file, ...: nothing this machine can start.
  return kPathFileAccessError;
}

void ReplaceProcess(const std::string& path) {
  std::fflush(nullptr);
  std::string program = path;
  char* const arguments[] = {program.data(), nullptr};
  execv(program.c_str(), arguments);
}

}  // namespace kov
