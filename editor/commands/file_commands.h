#pragma once
// The window's Open and Save commands: the file dialogs, the messages of every
// failure, the caption, and the record of which file is current.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "aircraft/model.h"
#include "editor/window/main_window.h"
#include "toolkit/dialogs.h"
#include "toolkit/form.h"
#include "toolkit/locale.h"
#include "messages/message_boxes.h"

namespace tavo32::commands {

inline constexpr const char* kOpenFilter = "Aircraft files (*.air)|*.air|All files (*.*)|*.*";
inline constexpr const char* kSaveFilter = "AIR File (*.air)|*.air|All files (*.*)|*.*";
inline constexpr const char* kSavePreset = "New";
inline constexpr const char* kNotSavedMessage = "Changes not saved !";

// The full path a file dialog gives for `path` (relative paths are taken
// from the working folder); `path` itself when that cannot be worked out.
std::string FullPath(const std::string& path);

// Program-wide record of the current file.
struct FileState {
  std::string CurrentFilePath;   // the file shown; after a save, the path saved to
  std::string CurrentFileTitle;  // its name without folder, as the dialog gave it
  std::int64_t CurrentFileLength = 0;
  bool FileLoaded = false;       // true after a successful open, false after a failed one
  bool LastOpenCancelled = false;  // the last Open's dialog was cancelled
  bool LastOpenRead = false;       // the last Open read a file into the model (loaded or not)
  std::string SavePath, SaveTitle;
  // Saves and Prints that wrote nothing because they were refused or failed (a cancelled dialog or
  // a declined overwrite is no failure); `tavo32 script` ends with status 1 when there were any.
  int FailedWrites = 0;
};

class FileCommands {
 public:
  FileCommands(AircraftModel& model, editor::MainWindow& window, messages::MessageBoxes& boxes,
               toolkit::Dialogs& dialogs, const toolkit::Locale& locale)
      : model_(&model), window_(&window), boxes_(&boxes), dialogs_(&dialogs), locale_(&locale) {}

  // Asks for a file, reads it into the model and fills every tab. Returns
  // FileLoaded: unchanged by a cancelled dialog or an unreadable file.
  bool Open();
  // Asks for a path, confirms an overwrite, writes the model in its version's
  // format through a temporary file, and makes the saved file current. True
  // when the file was written.
  bool Save();

  // The next Open takes this file instead of asking (a file named on the
  // command line); later ones ask again. Kept as the full path a file dialog
  // would give, so the Description tab and later saves name it in full.
  void PresetNextOpen(const std::string& path);

  const FileState& State() const { return state_; }

  // The folder the next file dialog starts in, shared with the Print command's
  // dialog, and the record of a file chosen in such a dialog.
  const std::string& LastFolder() const { return lastFolder_; }
  void RememberFolderOf(const std::string& path);
  void CountFailedWrite() { ++state_.FailedWrites; }

  // Files opened are remembered in the user's configuration (the Open dialog's history, newest
  // first, at most kRecentFileCount); off unless a configuration file is given.
  static constexpr std::size_t kRecentFileCount = 10;
  void RememberRecentFilesIn(std::string configPath) { recentConfig_ = std::move(configPath); }
  // The files remembered, newest first; empty when none are kept.
  std::vector<std::string> RecentFiles() const;

 private:
  void RefuseSave(const std::string& reason);
  void FailSave(const std::string& reason);  // RefuseSave, counted as a failed write

  AircraftModel* model_;
  editor::MainWindow* window_;
  messages::MessageBoxes* boxes_;
  toolkit::Dialogs* dialogs_;
  const toolkit::Locale* locale_;
  FileState state_;
  std::optional<std::string> presetPath_;
  // Folder of the last file chosen: the next dialog starts there, so a Save
  // after opening a file elsewhere offers that file's folder.
  std::string lastFolder_;
  std::string recentConfig_;
};

}  // namespace tavo32::commands
