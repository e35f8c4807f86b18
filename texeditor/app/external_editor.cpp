#include "texeditor/app/external_editor.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <vector>

#include "texeditor/app/picture_import.h"
#include "texeditor/app/text_screen.h"
#include "texeditor/app/texture_io.h"
#include "texeditor/app/undo_point.h"
#include "texeditor/platform/dos_paths.h"
#include "texeditor/platform/host_files.h"
#include "texeditor/platform/spawn.h"

namespace texfab {
namespace {

// Image extensions a paint program may save the transfer picture under instead (in any case).
constexpr std::array<std::string_view, 3> kPictureExtensions = {".png", ".bmp", ".pcx"};

std::string_view TransferExtension(TransferFormat format) {
  switch (format) {
    case TransferFormat::R8: return ".R8";
    case TransferFormat::BMP: return ".BMP";
    case TransferFormat::PCX: return ".PCX";
  }
  return ".R8";
}

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Writes the current texture in file orientation in the transfer format.
LoadResult WriteTransferFile(Program& program, const std::string& path) {
  const PaletteTable& palette = program.screen().graphics.Palette().Colours();
  return WriteUnreversed(program, [&](const R8Bitmap& texture) {
    switch (program.settings().transferFormat) {
      case TransferFormat::R8: return texture.SaveR8(path);
      case TransferFormat::BMP: return texture.SaveBMP(path, palette);
      case TransferFormat::PCX: return texture.SavePCX(path, palette);
    }
    // Reached only if the setting holds none of the three formats; the caller then reports a write
    // failure.
    return LoadResult::CannotWrite;
  });
}

// Pictures the editor saved beside the transfer file: its stem, or its whole name, with another
// image extension ("TMP1.png", "TMP1.BMP.png").
std::vector<platform::FolderEntry> SavedBeside(const std::string& folder, const std::string& transferName) {
  const std::string stem = transferName.substr(0, transferName.rfind('.'));
  std::vector<platform::FolderEntry> found;
  for (platform::FolderEntry& entry : platform::RegularFilesIn(folder)) {
    if (SameLetters(entry.name, transferName)) continue;
    for (std::string_view extension : kPictureExtensions) {
      for (const std::string& base : {stem, transferName}) {
        if (SameLetters(entry.name, base + std::string(extension))) {
          found.push_back(entry);
          break;
        }
      }
    }
  }
  return found;
}

// Reads the editor's result back into the current texture: the newest picture saved beside the
// transfer file when it is newer than that file, else the transfer file in its format (a
// compressed R8 decoded as Open does), and removes the pictures saved beside it. Files that were
// there before the editor ran (before), and that it left as they were, are not the editor's:
// they are neither read nor removed. True when the texture took pixels from a file.
bool ReadBack(Program& program, const std::string& folder, const std::string& path,
              const std::vector<platform::FolderEntry>& before) {
  const std::string name = path.substr(folder.size());
  std::vector<platform::FolderEntry> beside = SavedBeside(folder, name);
  std::erase_if(beside, [&](const platform::FolderEntry& entry) {
    return std::any_of(before.begin(), before.end(), [&](const platform::FolderEntry& old) {
      return old.name == entry.name && old.modifiedNs == entry.modifiedNs;
    });
  });
  const std::int64_t transferTime = platform::ModifiedNs(path).value_or(-1);
  const platform::FolderEntry* newest = nullptr;
  for (const platform::FolderEntry& entry : beside) {
    if (entry.modifiedNs > transferTime && (newest == nullptr || entry.modifiedNs > newest->modifiedNs)) {
      newest = &entry;
    }
  }
  const std::string from = newest != nullptr ? folder + newest->name : path;
  bool changed = false;
  if (newest == nullptr && program.settings().transferFormat == TransferFormat::R8) {
    R8Bitmap& texture = *program.textures().current;
    switch (ReadR8File(program, path)) {
      case LoadResult::Done:
        if (program.view().reverse) texture.FlipVertical();
        changed = true;
        break;
      case LoadResult::Compressed:  // did not decode
        texture.CopyFrom(*program.textures().undo);
        break;
      case LoadResult::CannotOpen: Tell(program, "Couldn't open tempfile", path); break;
      case LoadResult::CannotRead: Tell(program, "Couldn't read from tempfile", path); break;
      default: break;
    }
  } else {
    const PictureImport import = ImportPicture(program, from);
    // A short picture file still gives the rows it holds.
    changed = import.result == LoadResult::Done || import.result == LoadResult::CannotRead;
    switch (import.result) {
      case LoadResult::CannotOpen: Tell(program, "Couldn't open tempfile", from); break;
      case LoadResult::CannotRead: Tell(program, "Couldn't read from tempfile", from); break;
      default: TellPictureImport(program, import, from); break;
    }
  }
  for (const platform::FolderEntry& entry : beside) platform::RemoveFile(folder + entry.name);
  return changed;
}

}  // namespace

std::string TransferFolder(const std::optional<std::string>& r8temp, const std::optional<std::string>& temp,
                           const std::optional<std::string>& tmpdir, const std::string& currentFolder) {
  std::string folder = currentFolder;
  for (const std::optional<std::string>* variable : {&r8temp, &temp, &tmpdir}) {
    if (*variable && !(*variable)->empty()) {
      folder = **variable;
      break;
    }
  }
  if (platform::IsDosForm(folder)) folder = platform::ToHostPath(folder).value_or(folder);
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string CreateTransferFile(const std::string& folder, std::string_view extension) {
  for (unsigned number = 1; number < 100000; ++number) {
    std::string path = folder + "TMP" + std::to_string(number) + std::string(extension);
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

  const std::string folder = TransferFolder(platform::GetEnv("R8TEMP"), platform::GetEnv("TEMP"),
                                            platform::GetEnv("TMPDIR"), platform::CurrentHostFolder());
  const std::string_view extension = TransferExtension(program.settings().transferFormat);
  std::string path = CreateTransferFile(folder, extension);
  // The name a message shows when not even the name could be made.
  const std::string shown = path.empty() ? folder + "TMP1" + std::string(extension) : path;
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
  const std::vector<platform::FolderEntry> before = SavedBeside(folder, path.substr(folder.size()));
  const int code = platform::Spawn(editor, {path, path}, ServeWindowWhileChildRuns(program));
  program.screen().graphics.EnterGraphics();
  if (code == -1) Tell(program, "Couldn't launch editor for", path);

  if (ReadBack(program, folder, path, before)) undo.Commit();
  platform::RemoveFile(path);
}

}  // namespace texfab
