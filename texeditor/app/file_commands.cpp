/*
 * Carries out the File menu's commands on the current texture and the paths that go with it. New
 * and Open replace the pixels and end in AfterLoad, which derives folder and shown name from
 * currentPath, renews the undo state and clears the modified mark. Both ways of saving meet in
 * SaveToCurrentPath, which writes without asking, so a caller that changes the path has to ask
 * first. Export goes to its own chosen path and neither sets currentPath nor clears the modified
 * mark.
 */
#include "texeditor/app/file_commands.h"

#include "texeditor/app/dos_path_text.h"
#include "texeditor/app/dos_shell.h"
#include "texeditor/app/menu_commands.h"
#include "texeditor/app/picture_import.h"
#include "texeditor/app/save_target.h"
#include "texeditor/app/texture_io.h"
#include "texeditor/app/texture_view.h"
#include "texeditor/app/undo_point.h"
#include "texeditor/platform/dos_files.h"
#include "texeditor/platform/dos_paths.h"
#include "texeditor/screen/display_names.h"

namespace texfab {
namespace {

constexpr const char* kBmpExtension = ".BMP";

bool MayOverwrite(Program& program) {
  return program.screen().dialogs.AskYesNo("Overwrite existing file") == 1;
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

// Handles the two results that concern the file's contents and leaves open, read and write
// failures to TellFileFailure, which shows nothing for a result it has no case for.
void TellOpenFailure(Program& program, LoadResult result, const std::string& path) {
  switch (result) {
    case LoadResult::Compressed: Tell(program, "Wrong file.", "(Decompression failed)"); break;
    case LoadResult::WrongFormat: Tell(program, "Wrong file.", "(No R8 format)"); break;
    default: TellFileFailure(program, result, path); break;
  }
}

}  // namespace

// The current path names the host file as it is spelled on disk, so a save lands on the file that
// was opened, never on another whose name differs only in case; only the shown name is upper-cased.
void KeepHostSpelling(Program& program) {
  ProgramPaths& paths = program.paths();
  // value_or keeps the path as it stands when no host spelling comes back. This has to come before
  // the split, since the folder and the shown name are taken from the result.
  paths.currentPath = platform::HostSpelledDosPath(paths.currentPath).value_or(paths.currentPath);
  PathParts parts = SplitDosPath(paths.currentPath);
  paths.textureDir = UpperCase(parts.directory);
  paths.shownName = UpperCaseName(parts.name);
}

void AfterLoad(Program& program) {
  KeepHostSpelling(program);
  UndoPoint loaded(program);  // the loaded texture is the undo state: a load cannot be undone
  program.textures().modified = false;
}

void NewTexture(Program& program) {
  if (program.screen().dialogs.AskYesNo("Create new file") != 1) return;
  program.textures().current->Fill(0);
  // SaveTexture knows a never-saved texture by this name, so kNoName has to come through
  // UpperCaseName unchanged. The two strings are joined as they are, so the folder must bring its
  // own separator.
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
  } else if (LoadResult result = ReadR8File(program, HostPath(chosen)); result != LoadResult::Done) {
    TellOpenFailure(program, result, chosen);
    // The old path has to be back before KeepHostSpelling runs, because that derives the folder
    // and the shown name from currentPath.
    paths.currentPath = paths.previousPath;
    textures.current->CopyFrom(*textures.undo);
    KeepHostSpelling(program);
    UndoPoint shownAgain(program);  // not committed: the texture shown again keeps its mark
    return;
  } else if (program.view().reverse) {
    // Reached only after a successful read. The new texture above needs no flip, as a uniform fill
    // is its own mirror image.
    textures.current->FlipVertical();
  }
  AfterLoad(program);
}

void SaveToCurrentPath(Program& program) {
  const std::string path = program.paths().currentPath;
  program.screen().dialogs.MessageBox("Saving...", UpperCase(path), false);
  const std::string host = HostPath(path);
  const WriteOptions options = BackupOptions(program, host);
  WriteOutcome outcome;
  LoadResult result = WriteUnreversed(program, [&](const R8Bitmap& texture) {
    return texture.SaveR8(host, options, &outcome);
  });
  // A failed write leaves the mark as it was, so changes still count as unsaved. The outcome
  // filled in by SaveR8 goes into the message below.
  if (result == LoadResult::Done) program.textures().modified = false;
  TellWriteFailure(program, result, outcome, path);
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
  const std::string host = HostPath(chosen);
  // Both checks come before currentPath changes, so a refusal or a No leaves the texture under its
  // old name.
  if (!MayWrite(program, chosen, host, BackupOptions(program, host))) return;
  if (platform::PathExists(chosen) && !MayOverwrite(program)) return;
  program.paths().currentPath = chosen;
  KeepHostSpelling(program);
  SaveToCurrentPath(program);
}

void ImportBmp(Program& program) {
  std::string chosen;
  if (!ChooseFile(program, "Import texture from BMP file", program.settings().bmpDirectory,
                  kBmpExtension, chosen)) {
    return;
  }
  DrawView(program);
  const PictureImport import = ImportPicture(program, HostPath(chosen));
  // Called whatever the result: Done matches no case in TellFileFailure and shows nothing.
  TellFileFailure(program, import.result, chosen);
  TellPictureImport(program, import, chosen);
}

void ExportBmp(Program& program) {
  std::string chosen;
  if (!ChooseFile(program, "Export texture to BMP file", program.settings().bmpDirectory,
                  kBmpExtension, chosen)) {
    return;
  }
  DrawView(program);
  // The texture's own backup is NAME.BAK; an export keeps RUNWAY.BMP as RUNWAY.BMP.BAK beside it.
  const std::string host = HostPath(chosen);
  const WriteOptions options = BackupOptions(program, host);
  if (!MayWrite(program, chosen, host, options)) return;
  // The question is put only for a file that exists and that MayWrite has let through.
  if (platform::PathExists(chosen) && !MayOverwrite(program)) return;
  program.screen().dialogs.MessageBox("Exporting texture as BMP file...", chosen, false);
  WriteOutcome outcome;
  LoadResult result = WriteUnreversed(program, [&](const R8Bitmap& texture) {
    return texture.SaveBMP(host, program.screen().graphics.Palette().Colours(), options, &outcome);
  });
  TellWriteFailure(program, result, outcome, chosen);
}

void FileMenu(Program& program) { RunCommandMenu(program, MenuId::File); }

}  // namespace texfab
