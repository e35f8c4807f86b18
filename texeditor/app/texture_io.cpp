/*
 * Wraps the file selector, the message box and the R8 reader so that commands deal with plain
 * results.
 */
#include "texeditor/app/texture_io.h"

namespace texfab {

bool ChooseFile(Program& program, std::string_view title, std::string& directory, std::string_view extension,
                std::string& chosen) {
  UserDialogs& dialogs = program.screen().dialogs;
  // An empty name makes the selector open on the pattern for directory and extension instead of an
  // earlier choice.
  chosen.clear();
  const int result = dialogs.SelectFile(title, directory, extension, chosen, program.view().reverse);
  if (result == kDialogOutOfMemory) TEXFAB_MEMORY_FULL(dialogs, kModuleName);
  return result == kDialogOk;
}

void Tell(Program& program, std::string_view line1, std::string_view line2) {
  program.screen().dialogs.MessageBox(line1, line2, true);
}

LoadResult ReadR8File(Program& program, const std::string& hostPath) {
  TextureSet& textures = program.textures();
  LoadResult result = textures.current->LoadR8(hostPath);
  if (result == LoadResult::Compressed) {
    // Only a return of 1 counts as decoded; otherwise the result stays Compressed, which callers
    // take as a failure.
    result = DecompressR8(*textures.current, *textures.scratch) == 1 ? LoadResult::Done : LoadResult::Compressed;
  }
  return result;
}

}  // namespace texfab
