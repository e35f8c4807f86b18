// What the commands that read, write or pick texture files share: the file selector, the two-line
// message, reading an R8 file (compressed ones decoded) and writing in file orientation.
#pragma once

#include <string>
#include <string_view>

#include "texeditor/app/program.h"

namespace texfab {

// The file selector starting in `directory` (which it updates); true with the chosen full path in
// `chosen`. Out of memory ends the program.
bool ChooseFile(Program& program, std::string_view title, std::string& directory, std::string_view extension,
                std::string& chosen);

// A message box of two lines that waits for a key.
void Tell(Program& program, std::string_view line1, std::string_view line2);

// Reads an R8 file (a host path) into the current texture, decoding a compressed one: Done,
// Compressed when it does not decode, or the reader's failure.
LoadResult ReadR8File(Program& program, const std::string& hostPath);

// Runs a write of the current texture in file orientation (flipped before and after while Reverse
// is on).
template <typename Write>
LoadResult WriteUnreversed(Program& program, Write write) {
  R8Bitmap& current = *program.textures().current;
  const bool reverse = program.view().reverse;
  if (reverse) current.FlipVertical();
  LoadResult result = write(current);
  if (reverse) current.FlipVertical();
  return result;
}

}  // namespace texfab
