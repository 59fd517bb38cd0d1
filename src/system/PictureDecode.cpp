// Decoding the resource module's pictures (PNG, JPEG, BMP, bare DIB) into ARGB pixels.
#include "system/PictureDecode.h"

#include <png.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "system/PeFormat.h"

namespace {

// Pixels that decode to exactly this value are made fully transparent (set to 0) by DecodePicture
// after a successful decode; icons are not keyed.
constexpr std::uint32_t ColourKey = 0xFF00FF00u;
// Larger pictures than any texture the game makes are refused before any
// memory is spent on them.
constexpr int MaxPictureSize = 8192;
// Upper bound on either side that libpng and libjpeg may report; it is separate from the canvas
// size, so a picture larger than the canvas but within this bound still decodes and is clipped.
constexpr std::uint32_t MaxImageSide = 16384;
// Memory target handed to libjpeg's memory manager: 256 shifted left by 20, i.e. 256 MiB.
constexpr long MaxJpegMemory = 256L << 20;
// Side of the square scratch canvas used for icons; icon images wider or taller than this are
// clipped to it.
constexpr int MaxIconSize = 256;

// The top-left `Size` x `Size` window that a decoder writes into; anything
// outside it is clipped.
struct Canvas {
  // Row-major, Size*Size entries, owned by the caller; row y starts at index y*Size.
  std::uint32_t* Pixels;
  int Size;
  // Coordinates are unsigned 64-bit, so one test drops both overlarge values and negative ones
  // that wrapped on conversion.
  void Put(std::uint64_t x, std::uint64_t y, std::uint32_t argb) const {
    if (x < static_cast<std::uint64_t>(Size) && y < static_cast<std::uint64_t>(Size))
      Pixels[y * static_cast<std::uint64_t>(Size) + x] = argb;
  }
};

// Each channel is expected in 0..255; nothing is masked, so a larger value would spill into the
// next channel. Example: Argb(255, 1, 2, 3) gives 0xFF010203.
std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// ---- PNG -------------------------------------------------------------------
// libpng reports errors by longjmp. The decoding function holds only plain
// values, and everything it allocates hangs off the job, which its caller
// frees; nothing with a destructor is ever jumped over.

struct PngJob {
  const std::uint8_t* Data;
  std::size_t Size;
  // Bytes handed to libpng so far by PngRead; it never exceeds Size.
  std::size_t Position;
  Canvas Target;
  // Set after png_read_update_info, so DecodePng can report them even when a later step fails.
  std::uint32_t Width;
  std::uint32_t Height;
  // calloc'd row storage that DecodePng frees on every path, including after a longjmp out of
  // libpng.
  std::uint8_t* Rows;
};

// Read callback serving bytes from memory. Because Position never exceeds Size, Size - Position
// cannot wrap; a request past the end raises a libpng error that jumps back to DecodePngRows'
// setjmp.
void PngRead(png_structp png, png_bytep out, png_size_t length) {
  PngJob* job = static_cast<PngJob*>(png_get_io_ptr(png));
  if (length > job->Size - job->Position) png_error(png, "truncated");
  std::memcpy(out, job->Data + job->Position, length);
  job->Position += length;
}

// png_longjmp does not return, so every libpng error lands in the setjmp branch of DecodePngRows.
void PngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// Warnings are dropped.
void PngQuiet(png_structp, png_const_charp) {}

// Converts any PNG colour type to 8-bit BGRA rows and copies the part that fits into the canvas.
// Returns false on any libpng error; Width and Height may already be set by then.
bool DecodePngRows(PngJob* job) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngQuiet);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  // Every png_error from here on returns here, including those raised in PngRead and the layout
  // and memory checks below.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, job, PngRead);
  // Dimensions above the limit make png_read_info fail before any row memory is allocated.
  png_set_user_limits(png, MaxImageSide, MaxImageSide);
  // Compressed text and profiles may not unpack to more than the picture holds.
  png_set_chunk_malloc_max(png, job->Size);
  png_read_info(png, info);

  const png_byte colourType = png_get_color_type(png, info);
  const png_byte bitDepth = png_get_bit_depth(png, info);
  // These transforms bring every colour type to four 8-bit channels: palettes and low-depth grey
  // expand to 8 bits, tRNS becomes alpha, 16-bit channels drop to 8, grey is copied to RGB, and
  // types without alpha get an opaque filler byte after the colour.
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (bitDepth == 16) png_set_strip_16(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_RGB || colourType == PNG_COLOR_TYPE_GRAY ||
      colourType == PNG_COLOR_TYPE_PALETTE)
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  // Bytes sit in memory as B, G, R, A, which is why the copy loops build Argb from p[3], p[2],
  // p[1], p[0].
  png_set_bgr(png);
  // More than one pass means an interlaced image; libpng then handles the pass layout inside
  // png_read_row.
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);

  job->Width = png_get_image_width(png, info);
  job->Height = png_get_image_height(png, info);
  const png_size_t rowBytes = png_get_rowbytes(png, info);
  // After the transforms each pixel must take exactly 4 bytes, or the 4*x indexing below would
  // misread the row.
  if (rowBytes != std::size_t{job->Width} * 4) png_error(png, "unexpected layout");
  // Rows that land on the canvas: a 600-row image on a 512 canvas keeps 512.
  const std::uint32_t kept =
      job->Height < static_cast<std::uint32_t>(job->Target.Size) ? job->Height
                                                                  : static_cast<std::uint32_t>(job->Target.Size);
  // An interlaced image fills its rows over several passes, so the kept
  // rows stay whole until the end; a plain one needs a single row.
  const std::size_t rowsHeld = passes > 1 ? std::size_t{kept} + 1 : 1;
  // For an interlaced image with 512 kept rows this allocates 513 rows, the kept ones plus one
  // scratch row; each pass writes only its own pixels into the row it is given, so rows start
  // zeroed and build up.
  job->Rows = static_cast<std::uint8_t*>(std::calloc(rowsHeld, rowBytes));
  if (job->Rows == nullptr) png_error(png, "out of memory");
  // The last held row is scratch: it takes every row of a plain image and, for an interlaced one,
  // the rows beyond `kept`, which must still be read so libpng advances through each pass.
  std::uint8_t* scratch = job->Rows + (rowsHeld - 1) * rowBytes;

  for (int pass = 0; pass < passes; ++pass) {
    for (std::uint32_t y = 0; y < job->Height; ++y) {
      // The rest of the stream stays unread; png_destroy_read_struct then discards it without
      // reaching the end chunk.
      if (passes == 1 && y >= kept) break;  // the rest would be clipped
      std::uint8_t* row = passes > 1 && y < kept ? job->Rows + y * rowBytes : scratch;
      png_read_row(png, row, nullptr);
      // A plain image is copied as each row arrives; an interlaced one only after all passes,
      // since its rows are incomplete until the last pass.
      if (passes == 1) {
        // Columns are clipped here as well as in Put, so no work is spent on pixels beyond the
        // canvas.
        for (std::uint32_t x = 0; x < job->Width && x < static_cast<std::uint32_t>(job->Target.Size); ++x) {
          const std::uint8_t* p = row + 4 * std::size_t{x};
          job->Target.Put(x, y, Argb(p[3], p[2], p[1], p[0]));
        }
      }
    }
  }
  if (passes > 1) {
    for (std::uint32_t y = 0; y < kept; ++y) {
      const std::uint8_t* row = job->Rows + y * rowBytes;
      for (std::uint32_t x = 0; x < job->Width && x < static_cast<std::uint32_t>(job->Target.Size); ++x) {
        const std::uint8_t* p = row + 4 * std::size_t{x};
        job->Target.Put(x, y, Argb(p[3], p[2], p[1], p[0]));
      }
    }
  }
  // Reached only on success; the error path destroys the structs in the setjmp branch instead.
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// PNG stores chunk lengths most significant byte first.
std::uint32_t ReadBigEndian32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// libpng allocates (and zeroes) a chunk's declared length before it reads a
// byte of it, so a damaged length of 2 GB would cost 2 GB. Every chunk must
// fit in the bytes that are there.
bool PngChunksFit(const std::uint8_t* data, std::size_t size) {
  // An 8-byte signature, then chunks of 4-byte length, 4-byte type, data and a 4-byte CRC.
  constexpr std::size_t SignatureSize = 8, HeaderSize = 8, CrcSize = 4;
  std::size_t at = SignatureSize;
  // The caller has ensured size >= 8 through IsPng, and `at` only grows by checked amounts, so
  // size - at never wraps. A trailing fragment shorter than a chunk header ends the loop and is
  // accepted; PngRead then raises "truncated" if libpng needs it.
  while (size - at >= HeaderSize) {
    // 64-bit so that length + CrcSize cannot overflow for a length near 4 GB.
    const std::uint64_t length = ReadBigEndian32(data + at);
    const bool end = std::memcmp(data + at + 4, "IEND", 4) == 0;
    at += HeaderSize;
    // Example: size 100, at 16 after the header, length 90: 94 > 84, so the data is refused.
    if (length + CrcSize > size - at) return false;
    at += static_cast<std::size_t>(length) + CrcSize;
    // Bytes after IEND are not inspected.
    if (end) break;
  }
  return true;
}

bool DecodePng(const std::uint8_t* data, std::size_t size, const Canvas& target, int& width,
               int& height) {
  // Zeroed first so a chunk-check failure reports no dimensions; otherwise they are whatever
  // DecodePngRows reached, even on failure.
  width = height = 0;
  if (!PngChunksFit(data, size)) return false;
  PngJob job{data, size, 0, target, 0, 0, nullptr};
  const bool ok = DecodePngRows(&job);
  std::free(job.Rows);
  width = static_cast<int>(job.Width);
  height = static_cast<int>(job.Height);
  return ok;
}

// ---- JPEG ------------------------------------------------------------------

struct JpegFailure {
  // Must be the first member: libjpeg hands back the address of Manager as info->err, and JpegFail
  // casts that pointer to the whole struct.
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
};

// error_exit must not return; the jump lands in DecodeJpegRows' setjmp.
void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->Jump, 1); }
// Warnings and trace messages are discarded.
void JpegQuietMessage(j_common_ptr, int) {}
void JpegQuietOutput(j_common_ptr) {}

struct JpegJob {
  const std::uint8_t* Data;
  std::size_t Size;
  Canvas Target;
  std::uint32_t Width;
  std::uint32_t Height;
  // malloc'd scanline buffer; DecodeJpeg frees it on every path.
  std::uint8_t* Row;
};

// Decodes from memory to RGB or CMYK scanlines, copies the window that fits into the canvas and
// stops reading once the canvas rows are filled.
bool DecodeJpegRows(JpegJob* job) {
  jpeg_decompress_struct info;
  std::memset(&info, 0, sizeof info);
  JpegFailure failure;
  // The error manager is installed before jpeg_create_decompress, which needs info.err in place.
  info.err = jpeg_std_error(&failure.Manager);
  failure.Manager.error_exit = JpegFail;
  failure.Manager.emit_message = JpegQuietMessage;
  failure.Manager.output_message = JpegQuietOutput;
  // Any libjpeg error after this, including corrupt data in mid-scan, comes back here and returns
  // false; Row is still freed by DecodeJpeg.
  if (setjmp(failure.Jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = MaxJpegMemory;
  jpeg_mem_src(&info, job->Data, static_cast<unsigned long>(job->Size));
  jpeg_read_header(&info, TRUE);
  // Checked between the header and jpeg_start_decompress, where libjpeg allocates its buffers for
  // the image.
  if (info.image_width > MaxImageSide || info.image_height > MaxImageSide) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // CMYK and YCCK sources are asked for CMYK output; everything else, greyscale included, for RGB.
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&info);
  job->Width = info.output_width;
  job->Height = info.output_height;
  const std::size_t components = static_cast<std::size_t>(info.output_components);
  // Guards the x * components indexing below against any other output layout.
  if (components != (cmyk ? 4u : 3u)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  job->Row = static_cast<std::uint8_t*>(std::malloc(std::size_t{job->Width} * components));
  if (job->Row == nullptr) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Rows and columns clipped to the canvas, e.g. a 1000x300 image on a 512 canvas keeps 300 rows
  // of 512 columns.
  const std::uint32_t kept =
      job->Height < static_cast<std::uint32_t>(job->Target.Size) ? job->Height
                                                                  : static_cast<std::uint32_t>(job->Target.Size);
  const std::uint32_t columns =
      job->Width < static_cast<std::uint32_t>(job->Target.Size) ? job->Width
                                                                 : static_cast<std::uint32_t>(job->Target.Size);
  // Scanlines arrive in order from row 0, so output_scanline is the canvas row; the loop ends once
  // the kept rows are drawn.
  while (info.output_scanline < kept) {
    const std::uint32_t y = info.output_scanline;
    JSAMPROW row = job->Row;
    if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
    for (std::uint32_t x = 0; x < columns; ++x) {
      const std::uint8_t* p = job->Row + x * components;
      if (!cmyk) {
        job->Target.Put(x, y, Argb(0xFF, p[0], p[1], p[2]));
      } else {
        // Adobe writes CMYK inverted; others as it stands.
        const std::uint32_t c = info.saw_Adobe_marker ? p[0] : 255u - p[0];
        const std::uint32_t m = info.saw_Adobe_marker ? p[1] : 255u - p[1];
        const std::uint32_t yy = info.saw_Adobe_marker ? p[2] : 255u - p[2];
        const std::uint32_t k = info.saw_Adobe_marker ? p[3] : 255u - p[3];
        // Each colour channel is scaled by k; with c = 255 and k = 255 after the inversion step,
        // red is 255*255/255 = 255, and k = 0 gives black.
        job->Target.Put(x, y, Argb(0xFF, c * k / 255, m * k / 255, yy * k / 255));
      }
    }
  }
  jpeg_destroy_decompress(&info);  // the rows below the picture are never decoded
  return true;
}

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, const Canvas& target, int& width,
                int& height) {
  // Like DecodePng: Row is freed on every path and the dimensions are those libjpeg reported, 0 if
  // it failed before start.
  JpegJob job{data, size, target, 0, 0, nullptr};
  const bool ok = DecodeJpegRows(&job);
  std::free(job.Row);
  width = static_cast<int>(job.Width);
  height = static_cast<int>(job.Height);
  return ok;
}

// ---- BMP and bare DIB ----------------------------------------------------

enum : std::uint32_t {
  // Values of the DIB header's compression field; ReadDibLayout refuses any other value.
  BiRgb = 0,
  BiRle8 = 1,
  BiRle4 = 2,
  BiBitfields = 3,
  BiAlphaBitfields = 6,
};

// One channel of a packed pixel, scaled to 8 bits.
struct Channel {
  std::uint32_t Mask = 0;
  int Shift = 0;
  std::uint64_t Max = 0;
  // Shift becomes the position of the mask's lowest set bit and Max the mask shifted down; e.g.
  // mask 0x03E0 gives Shift 5 and Max 31.
  explicit Channel(std::uint32_t mask = 0) : Mask(mask) {
    if (mask == 0) return;
    while (!((mask >> Shift) & 1)) ++Shift;
    Max = mask >> Shift;
  }
  // A zero mask yields `none`; otherwise the field is scaled to 0..255, e.g. a 5-bit value 16
  // gives 16*255/31 = 131.
  std::uint32_t Get(std::uint32_t pixel, std::uint32_t none) const {
    if (Max == 0) return none;
    return static_cast<std::uint32_t>(((pixel & Mask) >> Shift) * 255 / Max);
  }
};

struct DibLayout {
  std::uint32_t HeaderSize = 0;
  std::int64_t Width = 0;
  std::int64_t Height = 0;  // rows of the picture (half of an icon's)
  bool TopDown = false;
  std::uint32_t BitCount = 0;
  std::uint32_t Compression = BiRgb;
  std::uint32_t Masks[4] = {};  // red, green, blue, alpha
  // Offsets count from the DIB header's start, i.e. from `data` as passed to ReadDibLayout.
  std::uint64_t PaletteOffset = 0;
  // Count from the header, 0 for 12-byte headers; ReadDibLayout turns 0 into the full count for
  // the bit depth.
  std::uint32_t PaletteEntries = 0;
  // 3 bytes per entry for 12-byte headers, 4 for the longer ones.
  std::uint32_t PaletteEntrySize = 4;
  std::uint64_t BitsOffset = 0;
};

// Reads the header of the DIB at the start of `data`. `fileBitsOffset` is a
// BMP file's own offset of the pixels from the DIB's start (0 to compute it).
bool ReadDibLayout(const std::uint8_t* data, std::size_t size, bool icon,
                   std::uint64_t fileBitsOffset, DibLayout& d) {
  // 12 bytes cover the smallest header; longer ones are checked against size below.
  if (size < 12) return false;
  d.HeaderSize = pe::ReadU32(data);
  // The 12-byte header has 16-bit width and height, so its height is never negative.
  if (d.HeaderSize == 12) {
    d.Width = pe::ReadU16(data + 4);
    d.Height = pe::ReadU16(data + 6);
    d.BitCount = pe::ReadU16(data + 10);
    d.PaletteEntrySize = 3;
  } else if (d.HeaderSize >= 40 && d.HeaderSize <= size) {
    d.Width = static_cast<std::int32_t>(pe::ReadU32(data + 4));
    d.Height = static_cast<std::int32_t>(pe::ReadU32(data + 8));
    d.BitCount = pe::ReadU16(data + 14);
    d.Compression = pe::ReadU32(data + 16);
    d.PaletteEntries = pe::ReadU32(data + 32);
    if (d.HeaderSize == 64 && d.Compression >= BiBitfields) return false;  // OS/2 meanings
  } else {
    return false;
  }
  if (d.Height < 0) {
    d.TopDown = true;
    d.Height = -d.Height;
  }
  // An icon image's height counts colour rows and mask rows together: a 32x32 icon stores 64,
  // halved here to 32.
  if (icon) d.Height /= 2;  // the colour rows and the mask rows
  if (d.Width <= 0 || d.Height <= 0) return false;
  // Run-length pixels are accepted only bottom-up.
  if (d.TopDown && (d.Compression == BiRle8 || d.Compression == BiRle4)) return false;

  std::uint64_t afterHeader = d.HeaderSize;
  switch (d.Compression) {
    case BiRgb:
      if (d.BitCount == 16) {
        // Default 5-5-5 layout for uncompressed 16-bit pixels; the alpha mask stays 0, so pixels
        // come out opaque.
        d.Masks[0] = 0x7C00, d.Masks[1] = 0x03E0, d.Masks[2] = 0x001F;
      } else if (d.BitCount == 24 || d.BitCount == 32) {
        d.Masks[0] = 0xFF0000, d.Masks[1] = 0xFF00, d.Masks[2] = 0xFF;
        if (icon && d.BitCount == 32) d.Masks[3] = 0xFF000000;  // icons carry alpha
      } else if (d.BitCount != 1 && d.BitCount != 4 && d.BitCount != 8) {
        return false;
      }
      break;
    case BiRle8:
      if (d.BitCount != 8) return false;
      break;
    case BiRle4:
      if (d.BitCount != 4) return false;
      break;
    case BiBitfields:
    case BiAlphaBitfields: {
      if (d.BitCount != 16 && d.BitCount != 32) return false;
      const int count = d.Compression == BiAlphaBitfields ? 4 : 3;
      // A 40-byte header is followed by the masks; later headers hold them.
      const std::uint64_t at = d.HeaderSize == 40 ? d.HeaderSize : 40;
      // Headers of 56 bytes or more carry all four masks, so alpha is read even for BiBitfields;
      // after a 40-byte header only 3 or 4 follow.
      const int held = d.HeaderSize >= 56 ? 4 : count;
      if (!pe::InRange(size, at, 4ull * held)) return false;
      for (int i = 0; i < held; ++i) d.Masks[i] = pe::ReadU32(data + at + 4 * i);
      // Only a 40-byte header has masks outside it, and they push the palette and pixels back.
      if (d.HeaderSize == 40) afterHeader += 4ull * count;
      break;
    }
    default:
      return false;
  }

  if (d.BitCount <= 8) {
    const std::uint32_t full = 1u << d.BitCount;
    if (d.PaletteEntries == 0 || d.PaletteEntries > full) {
      // Only the entries the pixels can reach are read; a larger count
      // still moves the pixels of a bare DIB.
      if (d.PaletteEntries == 0) d.PaletteEntries = full;
    }
  }
  d.PaletteOffset = afterHeader;
  const std::uint64_t paletteBytes = std::uint64_t{d.PaletteEntries} * d.PaletteEntrySize;
  // Only reachable entries must be present: an 8-bit DIB declaring 300 entries checks 256*4 bytes,
  // while its pixels still start 300*4 bytes after the palette.
  const std::uint32_t usable = d.BitCount <= 8 ? std::min(d.PaletteEntries, 1u << d.BitCount) : 0;
  if (!pe::InRange(size, d.PaletteOffset, std::uint64_t{usable} * d.PaletteEntrySize)) return false;
  // A BMP file names its own pixel offset; bare DIBs have their pixels right after the palette.
  d.BitsOffset = fileBitsOffset != 0 ? fileBitsOffset : d.PaletteOffset + paletteBytes;
  // Only the start is checked here; DecodeDib checks the whole span of uncompressed rows, and
  // DecodeRle bounds each read itself.
  return d.BitsOffset < size;
}

std::uint32_t PaletteColour(const std::uint8_t* data, const DibLayout& d, std::uint32_t index) {
  // ReadDibLayout made sure these usable entries lie inside the data; any higher index gives
  // opaque black.
  const std::uint32_t usable = std::min(d.PaletteEntries, 1u << d.BitCount);
  if (index >= usable) return Argb(0xFF, 0, 0, 0);
  const std::uint8_t* e = data + d.PaletteOffset + std::uint64_t{index} * d.PaletteEntrySize;
  return Argb(0xFF, e[2], e[1], e[0]);
}

// Run-length pixels: pairs of (count, index), with escapes for the end of
// a row, the end of the picture, a jump and a literal run. Every step eats
// input, so a hostile stream still ends.
void DecodeRle(const std::uint8_t* data, std::size_t size, const DibLayout& d, const Canvas& out) {
  const bool four = d.Compression == BiRle4;
  std::uint64_t pos = d.BitsOffset;
  std::int64_t x = 0, y = 0;  // y counts rows from the bottom
  // Clips to the picture and flips rows: row y from the bottom goes to canvas row Height-1-y. x
  // advances even when clipped, so overlong runs fall off the edge.
  auto put = [&](std::uint32_t index) {
    if (x < d.Width && y < d.Height)
      out.Put(static_cast<std::uint64_t>(x), static_cast<std::uint64_t>(d.Height - 1 - y),
              PaletteColour(data, d, index));
    ++x;
  };
  // Also stops once a jump or row end has gone past the last row.
  while (pos + 2 <= size && y < d.Height) {
    const std::uint32_t count = data[pos];
    const std::uint32_t value = data[pos + 1];
    pos += 2;
    if (count > 0) {
      // Repeats one index `count` times; RLE4 alternates the high and low nibble, e.g. count 3,
      // value 0x12 gives 1, 2, 1.
      for (std::uint32_t i = 0; i < count; ++i)
        put(four ? ((i & 1) ? (value & 0x0F) : (value >> 4)) : value);
    } else if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      if (pos + 2 > size) break;
      x += data[pos];
      y += data[pos + 1];
      pos += 2;
    } else {
      // A literal run of `value` pixels; an RLE4 run of 5 pixels takes 3 bytes, padded to 4 below.
      const std::uint64_t bytes = four ? (value + 1) / 2 : value;
      if (pos + bytes > size) break;
      for (std::uint32_t i = 0; i < value; ++i) {
        const std::uint8_t b = data[pos + (four ? i / 2 : i)];
        put(four ? ((i & 1) ? (b & 0x0F) : (b >> 4)) : b);
      }
      pos += (bytes + 1) & ~std::uint64_t{1};  // literal runs keep 16-bit alignment
    }
  }
}

bool DecodeDib(const std::uint8_t* data, std::size_t size, bool icon, std::uint64_t fileBitsOffset,
               const Canvas& out, int& width, int& height) {
  DibLayout d;
  if (!ReadDibLayout(data, size, icon, fileBitsOffset, d)) return false;
  // Width and height are reported from the header, clamped to int, before any pixel is decoded.
  width = static_cast<int>(std::min<std::int64_t>(d.Width, 0x7FFFFFFF));
  height = static_cast<int>(std::min<std::int64_t>(d.Height, 0x7FFFFFFF));
  // Once the header reads, run-length pictures always succeed, however the stream ends.
  if (d.Compression == BiRle8 || d.Compression == BiRle4) {
    DecodeRle(data, size, d, out);
    return true;
  }

  // Rows are padded to 4-byte multiples: width 10 at 24 bits is 240 bits, giving (240+31)/32*4 =
  // 32 bytes of stride and 30 bytes for the last row.
  const std::uint64_t stride = (static_cast<std::uint64_t>(d.Width) * d.BitCount + 31) / 32 * 4;
  const std::uint64_t lastRow = (static_cast<std::uint64_t>(d.Width) * d.BitCount + 7) / 8;
  // Every row must be there (bottom-up pictures keep their top rows last),
  // though the padding after the very last one may be missing.
  if (!pe::InRange(size, d.BitsOffset, stride * static_cast<std::uint64_t>(d.Height - 1) + lastRow))
    return false;
  // Only the rows and columns that land on the canvas are decoded.
  const std::uint64_t rows = std::min<std::int64_t>(d.Height, out.Size);
  const std::uint64_t columns = std::min<std::int64_t>(d.Width, out.Size);
  const Channel red(d.Masks[0]), green(d.Masks[1]), blue(d.Masks[2]), alpha(d.Masks[3]);
  bool anyAlpha = false;
  for (std::uint64_t y = 0; y < rows; ++y) {
    // Canvas row 0 is the top; bottom-up files store it last, at Height-1.
    const std::uint64_t stored = d.TopDown ? y : static_cast<std::uint64_t>(d.Height) - 1 - y;
    const std::uint8_t* row = data + d.BitsOffset + stored * stride;
    for (std::uint64_t x = 0; x < columns; ++x) {
      std::uint32_t argb = 0;
      switch (d.BitCount) {
        case 1:
          // One bit per pixel, most significant bit leftmost.
          argb = PaletteColour(data, d, (row[x / 8] >> (7 - x % 8)) & 1);
          break;
        case 4:
          // The high nibble is the left pixel.
          argb = PaletteColour(data, d, (row[x / 2] >> ((x & 1) ? 0 : 4)) & 0x0F);
          break;
        case 8:
          argb = PaletteColour(data, d, row[x]);
          break;
        case 24:
          // 24-bit pixels are stored as B, G, R.
          argb = Argb(0xFF, row[3 * x + 2], row[3 * x + 1], row[3 * x]);
          break;
        // Reached only for 16 and 32 bits, the remaining depths ReadDibLayout allows; a zero alpha
        // mask makes the pixel opaque.
        default: {
          const std::uint32_t pixel =
              d.BitCount == 16 ? pe::ReadU16(row + 2 * x) : pe::ReadU32(row + 4 * x);
          argb = Argb(alpha.Get(pixel, 0xFF), red.Get(pixel, 0), green.Get(pixel, 0), blue.Get(pixel, 0));
          break;
        }
      }
      // Only matters for 32-bit icons: paletted and 24-bit pixels are always opaque and never
      // reach the alpha check below.
      anyAlpha = anyAlpha || (argb >> 24) != 0;
      out.Put(x, y, argb);
    }
  }

  if (icon) {
    // The mask follows the colour rows: 1 is transparent. A 32-bit icon with
    // real alpha ignores it; so does a file that left it out.
    const std::uint64_t maskStride = (static_cast<std::uint64_t>(d.Width) + 31) / 32 * 4;
    // The mask starts right after the full colour rows.
    const std::uint64_t maskAt = d.BitsOffset + stride * static_cast<std::uint64_t>(d.Height);
    const bool useAlpha = d.BitCount == 32 && anyAlpha;
    // The whole mask must be present; without it every pixel is just made opaque.
    if (!useAlpha && pe::InRange(size, maskAt, maskStride * static_cast<std::uint64_t>(d.Height))) {
      for (std::uint64_t y = 0; y < rows; ++y) {
        // Mask rows are read bottom-up whatever the colour rows' order.
        const std::uint8_t* row = data + maskAt + (static_cast<std::uint64_t>(d.Height) - 1 - y) * maskStride;
        for (std::uint64_t x = 0; x < columns; ++x) {
          std::uint32_t& p = out.Pixels[y * static_cast<std::uint64_t>(out.Size) + x];
          // A transparent pixel becomes 0 entirely, colour included.
          p = ((row[x / 8] >> (7 - x % 8)) & 1) ? 0u : (p | 0xFF000000u);
        }
      }
    } else if (!useAlpha) {
      for (std::uint64_t y = 0; y < rows; ++y)
        for (std::uint64_t x = 0; x < columns; ++x)
          out.Pixels[y * static_cast<std::uint64_t>(out.Size) + x] |= 0xFF000000u;
    }
  }
  return true;
}

// ---- Any picture ---------------------------------------------------------

bool IsPng(const std::uint8_t* data, std::size_t size) {
  static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return size >= 8 && std::memcmp(data, signature, 8) == 0;
}

// Tried in order: PNG signature (icon images may be PNG), icon images as bare DIBs with doubled
// height, JPEG's FF D8 FF start, a BMP file header, then bitmap resources as bare DIBs; anything
// else fails.
bool DecodeAny(const ResourceBytes& bytes, bool icon, const Canvas& out, int& width, int& height) {
  const std::uint8_t* data = bytes.Data;
  const std::size_t size = bytes.Size;
  if (IsPng(data, size)) return DecodePng(data, size, out, width, height);
  if (icon) return DecodeDib(data, size, true, 0, out, width, height);
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
    return DecodeJpeg(data, size, out, width, height);
  // The 14-byte file header plus at least the 12-byte smallest DIB header.
  if (size >= 14 + 12 && data[0] == 'B' && data[1] == 'M') {
    // The file header's pixel offset counts from the file's start.
    const std::uint32_t bitsOffset = pe::ReadU32(data + 10);
    // Rebased to the DIB's start, e.g. 54 becomes 40; an offset of 14 or less gives 0, which makes
    // ReadDibLayout compute the offset.
    const std::uint64_t fromDib = bitsOffset > 14 ? bitsOffset - 14ull : 0;
    return DecodeDib(data + 14, size - 14, false, fromDib, out, width, height);
  }
  // Bitmap resources hold a DIB without the file header.
  if (bytes.Type == ResourceTypeBitmap) return DecodeDib(data, size, false, 0, out, width, height);
  return false;
}

}  // namespace

// Decodes into a size x size square, top-left aligned and clipped; pixels outside the picture stay
// 0. Returns false with an empty vector for a bad size, or an all-zero square for a missing or
// undecodable resource.
bool DecodePicture(const ResourceBytes& bytes, int size, std::vector<std::uint32_t>& argb) {
  argb.clear();
  if (size <= 0 || size > MaxPictureSize) return false;
  argb.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0u);
  // Checked after the assign, so the caller gets a zeroed square even when the resource is
  // missing.
  if (!bytes) return false;
  const Canvas canvas{argb.data(), size};
  int width = 0, height = 0;
  if (!DecodeAny(bytes, false, canvas, width, height)) {
    std::fill(argb.begin(), argb.end(), 0u);  // a half-read picture shows nothing
    return false;
  }
  for (std::uint32_t& p : argb)
    if (p == ColourKey) p = 0;
  return true;
}

bool LoadPictureResource(std::uint16_t resourceId, int size, std::vector<std::uint32_t>& argb) {
  const CResourceModule& module = GetResourceModule();
  const ResourceBytes bytes = module.FindPicture(resourceId);
  // The module's bytes are dropped whether or not decoding succeeded.
  const bool decoded = DecodePicture(bytes, size, argb);
  // The texture keeps the pixels; the file's bytes are not wanted again soon.
  module.Forget(bytes.Data, bytes.Size);
  return decoded;
}

bool DecodeIcon(const CResourceModule& module, std::uint16_t groupId,
                std::vector<std::uint32_t>& argb, int& width, int& height) {
  argb.clear();
  width = height = 0;
  // The group directory: a 6-byte header with type at offset 2 (1 for icons) and entry count at
  // offset 4, then 14-byte entries holding the width byte at 0, bit count at 6 and image id at 12.
  const ResourceBytes group = module.Find(ResourceTypeGroupIcon, groupId);
  if (!group || group.Size < 6 || pe::ReadU16(group.Data + 2) != 1) return false;
  const std::uint32_t count = pe::ReadU16(group.Data + 4);

  // The largest image, then the deepest; 0 in the directory means 256.
  int bestSide = -1, bestDepth = -1;
  std::uint16_t bestId = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint64_t at = 6 + 14ull * i;
    // A directory shorter than its count ends the scan with the entries read so far.
    if (!pe::InRange(group.Size, at, 14)) break;
    const std::uint8_t* e = group.Data + at;
    const int side = e[0] == 0 ? 256 : e[0];
    const int depth = pe::ReadU16(e + 6);
    // Strictly greater, so when side and depth tie the earliest entry wins.
    if (side > bestSide || (side == bestSide && depth > bestDepth)) {
      bestSide = side;
      bestDepth = depth;
      bestId = pe::ReadU16(e + 12);
    }
  }
  // No entry was read.
  if (bestSide < 0) return false;
  const ResourceBytes image = module.Find(ResourceTypeIcon, bestId);
  if (!image) return false;

  // A 256x256 scratch square; a decoder writes its clipped picture at the top left.
  std::vector<std::uint32_t> square(static_cast<std::size_t>(MaxIconSize) * MaxIconSize, 0u);
  const Canvas canvas{square.data(), MaxIconSize};
  int w = 0, h = 0;
  if (!DecodeAny(image, true, canvas, w, h)) return false;
  // Reported dimensions are clipped to the scratch canvas, matching what was actually drawn.
  width = std::min(w, MaxIconSize);
  height = std::min(h, MaxIconSize);
  if (width <= 0 || height <= 0) return false;
  argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // Copies each row's first width pixels into a tightly packed width x height buffer.
  for (int y = 0; y < height; ++y)
    std::copy_n(square.begin() + static_cast<std::ptrdiff_t>(y) * MaxIconSize, width,
                argb.begin() + static_cast<std::ptrdiff_t>(y) * width);
  return true;
}

bool LoadIconResource(std::uint16_t groupId, std::vector<std::uint32_t>& argb, int& width,
                      int& height) {
  // Same as DecodeIcon, using the global resource module.
  return DecodeIcon(GetResourceModule(), groupId, argb, width, height);
}
