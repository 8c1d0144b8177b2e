#include "host/PngFile.h"

#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace kov {

namespace {

// libpng reports errors by longjmp. Every function below that calls setjmp holds only plain C
// data, so a jump out of libpng skips no destructor; the C++ side (buffers, exceptions, closing
// the file) stays in the callers.

struct PngError {
  char message[160] = "";
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<PngError*>(png_get_error_ptr(png));
  if (error != nullptr) std::snprintf(error->message, sizeof error->message, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// libpng's own writer reports only "Write Error"; the system's reason says what went wrong.
void WriteToFile(png_structp png, png_bytep data, std::size_t length) {
  auto* file = static_cast<std::FILE*>(png_get_io_ptr(png));
  if (std::fwrite(data, 1, length, file) != length) png_error(png, std::strerror(errno));
}

void FlushFile(png_structp png) {
  if (std::fflush(static_cast<std::FILE*>(png_get_io_ptr(png))) != 0) png_error(png, std::strerror(errno));
}

// Writes the whole file, 8 bits a sample, indexed with the 16 colours of `palette` or (without
// one) RGB; false after a libpng error, with the reason in `error`.
bool WriteRows(std::FILE* file, int width, int height, const png_color* palette, png_bytepp rows, PngError* error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, file, WriteToFile, FlushFile);
  // Shots are written often and are mostly long runs of one colour: fast settings suffice. A
  // shrunk picture in RGB has few runs of one byte but repeats its grid's colours, which the
  // ordinary matching finds: a thumbnail comes out less than half the size, and sooner.
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, palette != nullptr ? Z_RLE : Z_DEFAULT_STRATEGY);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  // libpng would look at every pixel for an index past the palette; ours are colour numbers
  // below 16, and the look costs a sixth of the writing.
  if (palette != nullptr) png_set_check_for_invalid_index(png, 0);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               palette != nullptr ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (palette != nullptr) png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

struct ReadState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  PngError error;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  png_color palette[16] = {};
};

// Reads up to the image data and checks it is what WritePng writes.
bool ReadHeader(std::FILE* file, ReadState* state) {
  png_byte signature[8];
  if (std::fread(signature, 1, sizeof signature, file) != sizeof signature ||
      png_sig_cmp(signature, 0, sizeof signature) != 0) {
    std::snprintf(state->error.message, sizeof state->error.message, "not a PNG file");
    return false;
  }
  state->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state->error, OnPngError, OnPngWarning);
  if (state->png == nullptr) return false;
  state->info = png_create_info_struct(state->png);
  if (state->info == nullptr) return false;
  if (setjmp(png_jmpbuf(state->png))) return false;
  png_init_io(state->png, file);
  png_set_sig_bytes(state->png, sizeof signature);
  png_set_user_limits(state->png, 8192, 8192);
  png_read_info(state->png, state->info);

  int depth = 0, colourType = 0, interlace = 0;
  png_get_IHDR(state->png, state->info, &state->width, &state->height, &depth, &colourType, &interlace, nullptr,
               nullptr);
  png_colorp palette = nullptr;
  int entries = 0;
  if (depth != 8 || colourType != PNG_COLOR_TYPE_PALETTE || interlace != PNG_INTERLACE_NONE ||
      png_get_PLTE(state->png, state->info, &palette, &entries) == 0 || entries < 16) {
    std::snprintf(state->error.message, sizeof state->error.message, "not an 8-bit indexed PNG with 16 colours");
    return false;
  }
  std::memcpy(state->palette, palette, sizeof state->palette);
  return true;
}

bool ReadRows(ReadState* state, png_bytepp rows) {
  if (setjmp(png_jmpbuf(state->png))) return false;
  png_read_image(state->png, rows);
  png_read_end(state->png, nullptr);
  return true;
}

// Closes the file whatever way the caller leaves.
struct FileCloser {
  std::FILE* file;
  ~FileCloser() {
    if (file != nullptr) std::fclose(file);
  }
};

std::vector<png_bytep> RowPointers(std::uint8_t* pixels, int rowBytes, int height) {
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) rows[y] = pixels + static_cast<std::size_t>(y) * rowBytes;
  return rows;
}

std::runtime_error Failure(const char* what, const std::string& path, const PngError& error) {
  std::string message = std::string(what) + " " + path;
  if (error.message[0] != '\0') message += ": " + std::string(error.message);
  return std::runtime_error(message);
}

// Writes `height` rows of `pixels` into the file `open()` gives (nullptr: it could not be
// opened, errno says why) and closes it; false with the reason in `error` when it fails.
template <class Open>
bool WriteFile(Open open, int width, int height, int bytesPerPixel, const std::vector<std::uint8_t>& pixels,
               const png_color* palette, PngError& error) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * bytesPerPixel) {
    std::snprintf(error.message, sizeof error.message, "the image has no consistent size");
    return false;
  }
  // libpng takes non-const rows but only reads them while writing.
  auto rows = RowPointers(const_cast<std::uint8_t*>(pixels.data()), width * bytesPerPixel, height);

  std::FILE* file = open();
  if (file == nullptr) {
    std::snprintf(error.message, sizeof error.message, "%s", std::strerror(errno));
    return false;
  }
  bool written = WriteRows(file, width, height, palette, rows.data(), &error);
  const bool closed = std::fclose(file) == 0;
  if (!closed && error.message[0] == '\0') {
    std::snprintf(error.message, sizeof error.message, "%s", std::strerror(errno));
  }
  return written && closed;
}

template <class Open>
bool WriteImage(Open open, const IndexedImage& image, PngError& error) {
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i] = {To8Bit(image.palette[i].red), To8Bit(image.palette[i].green), To8Bit(image.palette[i].blue)};
  }
  return WriteFile(open, image.width, image.height, 1, image.pixels, palette, error);
}

// A stream of a descriptor of its own on the temporary file: the file may have no name yet,
// and stays open for naming.
std::FILE* OpenTemporary(const TemporaryFile& file) {
  const int fd = ::dup(file.fd());
  std::FILE* stream = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
  if (stream == nullptr && fd >= 0) {
    const int reason = errno;
    ::close(fd);
    errno = reason;
  }
  return stream;
}

}  // namespace

void WritePng(const std::string& path, const IndexedImage& image) {
  PngError error;
  // What was written is left in place: the path may name something that was never ours.
  if (!WriteImage([&] { return std::fopen(path.c_str(), "wb"); }, image, error))
    throw Failure("cannot write PNG", path, error);
}

void WritePng(const TemporaryFile& file, const IndexedImage& image) {
  PngError error;
  if (!WriteImage([&] { return OpenTemporary(file); }, image, error)) {
    throw FileNotWritten("cannot write " + file.finalPath() + ": " + error.message);
  }
}

void WritePng(const TemporaryFile& file, const RgbImage& image) {
  PngError error;
  if (!WriteFile([&] { return OpenTemporary(file); }, image.width, image.height, 3, image.pixels, nullptr, error)) {
    throw FileNotWritten("cannot write " + file.finalPath() + ": " + error.message);
  }
}

IndexedImage ReadPng(const std::string& path) {
  FileCloser closer{std::fopen(path.c_str(), "rb")};
  if (closer.file == nullptr) {
    PngError error;
    std::snprintf(error.message, sizeof error.message, "%s", std::strerror(errno));
    throw Failure("cannot read PNG", path, error);
  }

  ReadState state;
  bool ok = ReadHeader(closer.file, &state);
  IndexedImage image;
  if (ok) {
    image.width = static_cast<int>(state.width);
    image.height = static_cast<int>(state.height);
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
    auto rows = RowPointers(image.pixels.data(), image.width, image.height);
    ok = ReadRows(&state, rows.data());
  }
  PngError error = state.error;
  png_destroy_read_struct(state.png != nullptr ? &state.png : nullptr, state.info != nullptr ? &state.info : nullptr,
                          nullptr);
  if (!ok) throw Failure("cannot read PNG", path, error);

  for (int i = 0; i < 16; ++i) {
    auto to6 = [](png_byte v) { return static_cast<std::uint8_t>((v * 63 + 127) / 255); };
    image.palette[i] = {to6(state.palette[i].red), to6(state.palette[i].green), to6(state.palette[i].blue)};
  }
  return image;
}

}  // namespace kov
