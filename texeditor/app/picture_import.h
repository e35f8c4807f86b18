// Taking a picture file (BMP, PCX or PNG, as paint programs save them) into the current texture:
// Import BMP and the external editor's read-back. Indices already in the texture's palette are
// taken as they stand; other colours are mapped to the palette.
#pragma once

#include <string>

#include "texeditor/app/program.h"

namespace texfab {

struct PictureImport {
  // Done; CannotOpen / CannotRead (an 8-bit BMP or PCX of a texture cut short keeps the rows it
  // gave); WrongFormat with `refusal` saying why (the texture unchanged, `refusal` empty where the
  // old formats showed nothing).
  LoadResult result = LoadResult::Done;
  std::string refusal;
  bool mapped = false;  // colours were mapped to the palette
  double meanError = 0;  // CIEDE2000 per pixel of the mapping
};

// Reads the host file into the current texture (the rows as the file shows them, flipped while
// Reverse is on), opening an UndoPoint before the first pixel changes.
PictureImport ImportPicture(Program& program, const std::string& hostPath);

// The message of a mapped or refused picture (shownPath on the second line of a refusal).
void TellPictureImport(Program& program, const PictureImport& import, const std::string& shownPath);

}  // namespace texfab
