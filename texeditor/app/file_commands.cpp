#include "texeditor/app/file_commands.h"

#include "texeditor/app/dos_path_text.h"
#include "texeditor/app/menu_commands.h"
#include "texeditor/app/texture_view.h"
#include "texeditor/app/undo_point.h"
#include "texeditor/platform/dos_files.h"

namespace texfab {
namespace {

constexpr const char* kBmpExtension = ".BMP";

// The file selector; true with the chosen full path in `chosen`. Out of memory ends the program.
bool ChooseFile(Program& program, std::string_view title, std::string& directory,
                std::string_view extension, std::string& chosen) {
  UserDialogs& dialogs = program.screen().dialogs;
  chosen.clear();
  int result = dialogs.SelectFile(title, directory, extension, chosen, program.view().reverse);
  if (result == kDialogOutOfMemory) TEXFAB_MEMORY_FULL(dialogs, kModuleName);
  return result == kDialogOk;
}

bool MayOverwrite(Program& program) {
  return program.screen().dialogs.AskYesNo("Overwrite existing file") == 1;
}

void Tell(Program& program, std::string_view line1, std::string_view line2) {
  program.screen().dialogs.MessageBox(line1, line2, true);
}

// "Couldn't open" / "Couldn't read" / "Couldn't write" with the path, for a failed reader or writer.
void TellFileFailure(Program& program, LoadResult result, const std::string& path) {
  switch (result) {
    case LoadResult::CannotOpen: Tell(program, "Couldn't open", path); break;
    case LoadResult::CannotRead: Tell(program, "Couldn't read", path); break;
    case LoadResult::CannotWrite: Tell(program, "Couldn't write", path); break;
    default: break;
  }
}

// With BAK files on, an existing file is renamed to its .BAK name (an older backup goes first).
void MakeBackup(Program& program, const std::string& path) {
  if (!program.settings().createBakFiles || !platform::PathExists(path)) return;
  std::string backup = BackupPath(path);
  platform::DeleteFile(backup);
  platform::RenameFile(path, backup);
}

// Runs a write of the current texture in file orientation.
template <typename Write>
LoadResult WriteUnreversed(Program& program, Write write) {
  R8Bitmap& current = *program.textures().current;
  const bool reverse = program.view().reverse;
  if (reverse) current.FlipVertical();
  LoadResult result = write(current);
  if (reverse) current.FlipVertical();
  return result;
}

// Reads the chosen R8 file into the current texture, decoding a compressed one.
LoadResult ReadR8File(Program& program, const std::string& path) {
  TextureSet& textures = program.textures();
  LoadResult result = textures.current->LoadR8(HostPath(path));
  if (result == LoadResult::Compressed) {
    result = DecompressR8(*textures.current, *textures.scratch) == 1 ? LoadResult::Done
                                                                    : LoadResult::Compressed;
  }
  return result;
}

void TellOpenFailure(Program& program, LoadResult result, const std::string& path) {
  switch (result) {
    case LoadResult::Compressed: Tell(program, "Wrong file.", "(Decompression failed)"); break;
    case LoadResult::WrongFormat: Tell(program, "Wrong file.", "(No R8 format)"); break;
    default: TellFileFailure(program, result, path); break;
  }
}

}  // namespace

void AfterLoad(Program& program) {
  ProgramPaths& paths = program.paths();
  paths.currentPath = UpperCase(paths.currentPath);
  PathParts parts = SplitDosPath(paths.currentPath);
  paths.textureDir = parts.directory;
  paths.shownName = parts.name;
  UndoPoint loaded(program);  // the loaded texture is the undo state: a load cannot be undone
}

void NewTexture(Program& program) {
  if (program.screen().dialogs.AskYesNo("Create new file") != 1) return;
  program.textures().current->Fill(0);
  program.paths().currentPath = program.settings().r8Directory + kNoName;
  AfterLoad(program);
}

void OpenTexture(Program& program) {
  std::string chosen;
  if (!ChooseFile(program, "Open texture file", program.settings().r8Directory,
                  program.settings().defaultExtension, chosen)) {
    return;
  }
  ProgramPaths& paths = program.paths();
  TextureSet& textures = program.textures();
  paths.previousPath = paths.currentPath;
  UndoPoint undo(program);  // also what a failed open brings back
  paths.currentPath = chosen;
  if (!platform::PathExists(chosen)) {
    textures.current->Fill(0);  // a new texture under that name
  } else if (LoadResult result = ReadR8File(program, chosen); result != LoadResult::Done) {
    TellOpenFailure(program, result, chosen);
    paths.currentPath = paths.previousPath;
    textures.current->CopyFrom(*textures.undo);
  } else if (program.view().reverse) {
    textures.current->FlipVertical();
  }
  AfterLoad(program);
}

void SaveToCurrentPath(Program& program) {
  const std::string path = program.paths().currentPath;
  program.screen().dialogs.MessageBox("Saving...", path, false);
  // The host name is found before the backup renames the file away, so the new file takes the
  // name the file had (runway.r8 stays runway.r8) rather than the upper-cased DOS spelling.
  const std::string host = HostPath(path);
  LoadResult result = WriteUnreversed(program, [&](const R8Bitmap& texture) {
    MakeBackup(program, path);
    return texture.SaveR8(host);
  });
  TellFileFailure(program, result, path);
}

void SaveTexture(Program& program) {
  if (program.paths().shownName == kNoName) {
    SaveTextureAs(program);
  } else {
    SaveToCurrentPath(program);
  }
}

void SaveTextureAs(Program& program) {
  std::string chosen;
  if (!ChooseFile(program, "Save texture as", program.settings().r8Directory,
                  program.settings().defaultExtension, chosen)) {
    return;
  }
  DrawView(program);
  if (platform::PathExists(chosen) && !MayOverwrite(program)) return;
  ProgramPaths& paths = program.paths();
  paths.currentPath = UpperCase(chosen);
  PathParts parts = SplitDosPath(paths.currentPath);
  paths.textureDir = parts.directory;
  paths.shownName = parts.name;
  SaveToCurrentPath(program);
}

void ImportBmp(Program& program) {
  std::string chosen;
  if (!ChooseFile(program, "Import texture from BMP file", program.settings().bmpDirectory,
                  kBmpExtension, chosen)) {
    return;
  }
  DrawView(program);
  R8Bitmap& current = *program.textures().current;
  LoadResult result = current.LoadBMP(HostPath(chosen));
  if (result == LoadResult::Done && program.view().reverse) current.FlipVertical();
  TellFileFailure(program, result, chosen);
}

void ExportBmp(Program& program) {
  std::string chosen;
  if (!ChooseFile(program, "Export texture to BMP file", program.settings().bmpDirectory,
                  kBmpExtension, chosen)) {
    return;
  }
  DrawView(program);
  if (platform::PathExists(chosen) && !MayOverwrite(program)) return;
  program.screen().dialogs.MessageBox("Exporting texture as BMP file...", chosen, false);
  const std::string host = HostPath(chosen);  // before the backup, as in SaveToCurrentPath
  MakeBackup(program, chosen);
  LoadResult result = WriteUnreversed(program, [&](const R8Bitmap& texture) {
    return texture.SaveBMP(host, program.screen().graphics.Palette().Colours());
  });
  TellFileFailure(program, result, chosen);
}

void DosShell(Program& program) {
  // The command shell is not wired up yet; the message is the one a failed start gives.
  Tell(program, "Couldn't shell to DOS", "Press any key.");
}

void FileMenu(Program& program) { RunCommandMenu(program, MenuId::File); }

}  // namespace texfab
