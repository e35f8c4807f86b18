/*
 * Turns a picture file into rows of palette indices and writes them to the current texture as one
 * undoable step. ImportPicture reads the bytes and lets ReadPicture decode them, then takes the
 * indices directly or maps the colours first; both ways end in PlaceRows. A file that ReadPicture
 * refuses gets a second chance in ReadCutClassic if IsClassicTexture knows its header.
 * TellPictureImport turns the returned PictureImport into a message.
 */
#include "texeditor/app/picture_import.h"

#include <cstdio>
#include <vector>

#include "texeditor/app/texture_io.h"
#include "texeditor/app/undo_point.h"
#include "texture/colour_difference.h"
#include "texture/colour_map.h"
#include "texture/file_bytes.h"
#include "texture/picture_file.h"

namespace texfab {
namespace {

// An 8-bit BMP (uncompressed) or an 8-bit, one-plane PCX of 256 x 256: the forms TEXFAB has always
// read, whose cut files keep the rows they give.
bool IsClassicTexture(std::span<const std::uint8_t> f) {
  switch (PictureFormatOf(f)) {
    case PictureFormat::Bmp:
      // The size test comes first because the header fields are read through dereferenced results;
      // a file shorter than its header stops here.
      return f.size() >= 54 && *ReadLE32(f, 18) == 256 && *ReadLE32(f, 22) == 256 && *ReadLE16(f, 28) == 8 &&
             *ReadLE32(f, 30) == 0;
    case PictureFormat::Pcx:
      // The PCX header stores the first and the last column and row, both inclusive, so 0 and 255
      // differ by 255 for 256 pixels.
      return f.size() >= 128 && f[3] == 8 && f[65] == 1 && *ReadLE16(f, 8) - *ReadLE16(f, 4) == 255 &&
             *ReadLE16(f, 10) - *ReadLE16(f, 6) == 255;
    default:
      return false;
  }
}

// Rows in file orientation (the picture's top row first) into the current texture.
void PlaceRows(Program& program, const std::uint8_t* rows) {
  UndoPoint undo(program);
  R8Bitmap& texture = *program.textures().current;
  for (int y = 0; y < R8Bitmap::kSide; ++y) texture.CopyRowIn(y, rows + static_cast<std::size_t>(y) * R8Bitmap::kSide);
  // The rows went in as the file shows them, so Reverse needs one flip afterwards, within the same
  // undo step.
  if (program.view().reverse) texture.FlipVertical();
  undo.Commit();
}

// A cut classic file, read as the old readers did: the whole rows it gives replace those of the
// texture (in file orientation), the others stay.
PictureImport ReadCutClassic(Program& program, std::span<const std::uint8_t> bytes) {
  TextureSet& textures = program.textures();
  R8Bitmap work(*textures.current);
  // The copy is turned to file orientation so that decoded rows land where the file means them,
  // and turned back before it is stored. A result other than Done or CannotRead drops the copy and
  // leaves the texture alone.
  if (program.view().reverse) work.FlipVertical();
  const LoadResult result = PictureFormatOf(bytes) == PictureFormat::Bmp ? work.DecodeBMP(bytes) : work.DecodePCX(bytes);
  if (result == LoadResult::Done || result == LoadResult::CannotRead) {
    if (program.view().reverse) work.FlipVertical();
    UndoPoint undo(program);
    textures.current->CopyFrom(work);
    undo.Commit();
  }
  return {result, {}, false, 0};
}

}  // namespace

PictureImport ImportPicture(Program& program, const std::string& hostPath) {
  const FileBytes file = ReadFileBytes(hostPath, kLargestPictureFile);
  if (file.status == ReadStatus::CannotOpen) return {LoadResult::CannotOpen, {}, false, 0};
  if (file.status == ReadStatus::ReadError) return {LoadResult::CannotRead, {}, false, 0};
  if (file.longer) return {LoadResult::WrongFormat, "Larger than any 256 x 256 picture", false, 0};
  Picture picture;
  if (std::string why = ReadPicture(file.bytes, picture); !why.empty()) {
    if (IsClassicTexture(file.bytes)) return ReadCutClassic(program, file.bytes);
    return {LoadResult::WrongFormat, why, false, 0};
  }
  const PaletteTable& palette = program.screen().graphics.Palette().Colours();
  PictureImport import;
  if (UsesPaletteColours(picture, palette)) {
    PlaceRows(program, picture.indices.data());
    // The default result, Done and unmapped, makes TellPictureImport show nothing.
    return import;
  }
  std::vector<std::uint8_t> indices(picture.pixels.size());
  PaletteMapper mapper(palette, IndexSet().set());
  if (picture.indexed) {
    mapper.MapIndexed(picture.indices, picture.palette, indices);
  } else {
    mapper.Map(picture.pixels, indices);
  }
  import.mapped = true;
  import.meanError = MeasureMappingError(picture.pixels, indices, palette, kPictureSide).mean;
  PlaceRows(program, indices.data());
  return import;
}

void TellPictureImport(Program& program, const PictureImport& import, const std::string& shownPath) {
  if (import.mapped) {
    char error[64];
    std::snprintf(error, sizeof error, "mean colour error %.2f (CIEDE2000)", import.meanError);
    Tell(program, "Picture mapped to the palette", error);
  } else if (import.result == LoadResult::WrongFormat && !import.refusal.empty()) {
    Tell(program, import.refusal, shownPath);
  }
}

}  // namespace texfab
