/* The floor of kovgraph-replay --graph and of the thumbnailer: a minimal program doing only the
 * work they must do. It reads every sample of the recording (as the graph does, to draw it), then
 * writes the pixels of the picture, taken from a raw file made beforehand, as a PNG with libpng:
 *   png_floor indexed RECORDING PIXELS PALETTE OUT.png   8-bit indexed, 16 colours (the --graph shot)
 *   png_floor rgb RECORDING PIXELS WIDTH HEIGHT OUT.png  8-bit RGB (the thumbnail)
 *   png_floor raw IN.png PIXELS [PALETTE]               once, untimed: a PNG's rows (and palette) as raw files
 * The indexed PNG is written with the runner's own settings (zlib level 1, run-length matches,
 * no filter), so both compress the same bytes the same way. */
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>

static unsigned char *slurp(const char *path, size_t *size) {
  FILE *file = fopen(path, "rb");
  if (!file) {
    perror(path);
    exit(1);
  }
  fseek(file, 0, SEEK_END);
  long length = ftell(file);
  fseek(file, 0, SEEK_SET);
  unsigned char *bytes = malloc((size_t)length + 1);
  if (!bytes || fread(bytes, 1, (size_t)length, file) != (size_t)length) {
    perror(path);
    exit(1);
  }
  bytes[length] = 0;
  fclose(file);
  *size = (size_t)length;
  return bytes;
}

/* Every field after the 14 header fields as a number, summed so the work is not optimised away. */
static double read_samples(const char *path) {
  size_t size;
  char *text = (char *)slurp(path, &size);
  double sum = 0;
  int field = 0;
  for (char *at = text; *at;) {
    char *end = at + strcspn(at, ",\r\n");
    if (end > at && ++field > 14) sum += strtod(at, NULL);
    at = *end ? end + 1 : end;
  }
  free(text);
  return sum;
}

static void write_png(const char *path, int width, int height, int colour_type, const png_color *palette,
                      unsigned char *pixels) {
  FILE *file = fopen(path, "wb");
  if (!file) {
    perror(path);
    exit(1);
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    fprintf(stderr, "libpng failed\n");
    exit(1);
  }
  png_init_io(png, file);
  if (palette) {
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  }
  png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, 8, colour_type, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (palette) png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  int bytes_per_pixel = palette ? 1 : 3;
  for (int y = 0; y < height; ++y) png_write_row(png, pixels + (size_t)y * width * bytes_per_pixel);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  if (fclose(file) != 0) {
    perror(path);
    exit(1);
  }
}

static int to_raw(const char *in, const char *pixels_path, const char *palette_path) {
  FILE *file = fopen(in, "rb");
  if (!file) {
    perror(in);
    return 1;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    fprintf(stderr, "libpng failed on %s\n", in);
    return 1;
  }
  png_init_io(png, file);
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, NULL);
  png_bytepp rows = png_get_rows(png, info);
  size_t row_bytes = png_get_rowbytes(png, info);
  FILE *out = fopen(pixels_path, "wb");
  for (png_uint_32 y = 0; y < png_get_image_height(png, info); ++y) fwrite(rows[y], 1, row_bytes, out);
  fclose(out);
  png_colorp palette;
  int entries = 0;
  if (palette_path && png_get_PLTE(png, info, &palette, &entries)) {
    out = fopen(palette_path, "wb");
    fwrite(palette, sizeof *palette, (size_t)entries, out);
    fclose(out);
  }
  printf("%u %u\n", png_get_image_width(png, info), png_get_image_height(png, info));
  fclose(file);
  return 0;
}

int main(int argc, char **argv) {
  if (argc >= 4 && strcmp(argv[1], "raw") == 0) return to_raw(argv[2], argv[3], argc > 4 ? argv[4] : NULL);
  size_t size;
  if (argc == 6 && strcmp(argv[1], "indexed") == 0) {
    if (read_samples(argv[2]) == -1.0) puts("");
    unsigned char *pixels = slurp(argv[3], &size);
    png_color *palette = (png_color *)slurp(argv[4], &size);
    write_png(argv[5], 640, 480, PNG_COLOR_TYPE_PALETTE, palette, pixels);
    return 0;
  }
  if (argc == 7 && strcmp(argv[1], "rgb") == 0) {
    if (read_samples(argv[2]) == -1.0) puts("");
    unsigned char *pixels = slurp(argv[3], &size);
    write_png(argv[6], atoi(argv[4]), atoi(argv[5]), PNG_COLOR_TYPE_RGB, NULL, pixels);
    return 0;
  }
  fprintf(stderr, "usage: png_floor indexed|rgb|raw ...\n");
  return 2;
}
