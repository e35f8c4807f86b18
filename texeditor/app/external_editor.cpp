#include "texeditor/app/external_editor.h"

#include "texeditor/app/text_screen.h"
#include "texeditor/app/texture_io.h"
#include "texeditor/app/undo_point.h"
#include "texeditor/platform/dos_paths.h"
#include "texeditor/platform/host_files.h"
#include "texeditor/platform/spawn.h"

namespace texfab {
namespace {

// Writes the current texture in file orientation in the transfer format.
LoadResult WriteTransferFile(Program& program, const std::string& path) {
  const PaletteTable& palette = program.screen().graphics.Palette().Colours();
  return WriteUnreversed(program, [&](const R8Bitmap& texture) {
    switch (program.settings().transferFormat) {
      case TransferFormat::R8: return texture.SaveR8(path);
      case TransferFormat::BMP: return texture.SaveBMP(path, palette);
      case TransferFormat::PCX: return texture.SavePCX(path, palette);
    }
    return LoadResult::CannotWrite;
  });
}

// Reads the transfer file back into the current texture; a compressed R8 is decoded as Open
// does. A read that fails before any pixel is placed, or a decoding that fails, leaves the
// texture as it was.
LoadResult ReadTransferFile(Program& program, const std::string& path) {
  R8Bitmap& texture = *program.textures().current;
  LoadResult result = LoadResult::Done;
  switch (program.settings().transferFormat) {
    case TransferFormat::R8:
      result = ReadR8File(program, path);
      if (result == LoadResult::Compressed) texture.CopyFrom(*program.textures().undo);  // did not decode
      break;
    case TransferFormat::BMP: result = texture.LoadBMP(path); break;
    case TransferFormat::PCX: result = texture.LoadPCX(path); break;
  }
  if (result == LoadResult::Done && program.view().reverse) texture.FlipVertical();
  return result;
}

}  // namespace

std::string TransferFolder(const std::optional<std::string>& r8temp,
                           const std::optional<std::string>& temp, const std::string& currentFolder) {
  std::string folder;
  if (r8temp && !r8temp->empty()) {
    folder = *r8temp;
  } else if (temp && !temp->empty()) {
    folder = *temp;
  } else {
    folder = currentFolder;
  }
  if (platform::IsDosForm(folder)) folder = platform::ToHostPath(folder).value_or(folder);
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string CreateTransferFile(const std::string& folder) {
  for (unsigned number = 1; number < 100000; ++number) {
    std::string path = folder + "TMP" + std::to_string(number) + ".$$$";
    switch (platform::CreateNewFile(path)) {
      case platform::NewFile::kCreated: return path;
      case platform::NewFile::kExists: break;
      case platform::NewFile::kFailed: return {};
    }
  }
  return {};
}

void StartEditor(Program& program) {
  const std::string& editor = program.settings().externalEditor;
  if (editor.empty()) {
    Tell(program, "No external editor defined!", "Press any key.");
    return;
  }
  UndoPoint undo(program);

  const std::string folder =
      TransferFolder(platform::GetEnv("R8TEMP"), platform::GetEnv("TEMP"), platform::CurrentHostFolder());
  std::string path = CreateTransferFile(folder);
  // The name a message shows when not even the name could be made.
  const std::string shown = path.empty() ? folder + "TMP1.$$$" : path;
  LoadResult written = path.empty() ? LoadResult::CannotOpen : WriteTransferFile(program, path);
  if (written != LoadResult::Done) {
    platform::RemoveFile(path);
    Tell(program, written == LoadResult::CannotWrite ? "Couldn't write into tempfile" : "Couldn't open tempfile",
         shown);
    return;
  }

  program.screen().graphics.LeaveGraphics();
  PrintOnTextScreen(program, "Starting editor...\n",
                    "An external editor is running; TEXFAB carries on when it ends.");
  const int code = platform::Spawn(editor, {path, path}, ServeWindowWhileChildRuns(program));
  program.screen().graphics.EnterGraphics();
  if (code == -1) Tell(program, "Couldn't launch editor for", path);

  const LoadResult readBack = ReadTransferFile(program, path);
  // A short picture file still gives the rows it holds.
  if (readBack == LoadResult::Done || readBack == LoadResult::CannotRead) undo.Commit();
  switch (readBack) {
    case LoadResult::CannotOpen: Tell(program, "Couldn't open tempfile", path); break;
    case LoadResult::CannotRead: Tell(program, "Couldn't read from tempfile", path); break;
    default: break;
  }
  platform::RemoveFile(path);
}

}  // namespace texfab
