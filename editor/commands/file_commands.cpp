#include "editor/commands/file_commands.h"

#include <filesystem>

#include "aircraft/errors.h"
#include "fileio/file_writer.h"
#include "aircraft/open_save.h"
#include "toolkit/config_file.h"
#include "editor/tabs/tab_fillers.h"

namespace tavo32::commands {
namespace {

std::string FileAccessMessage(const std::string& detail) {
  return "Error " + std::to_string(kErrFileAccess) + ". The AIR file could not be opened (" + detail +
         ").  Nothing was changed.";
}

constexpr const char* kNoAircraftMessage =
    "The last Open did not succeed, so the aircraft in memory may hold parts of two files and cannot be "
    "saved.  Open an AIR file first.";

constexpr const char* kRecentKey = "RecentFile";

// `path` first, then the others of `recent` without it, at most `count` in all.
std::vector<std::string> WithNewest(std::vector<std::string> recent, const std::string& path, std::size_t count) {
  std::erase(recent, path);
  recent.insert(recent.begin(), path);
  if (recent.size() > count) recent.resize(count);
  return recent;
}

}  // namespace

std::string FullPath(const std::string& path) {
  if (path.empty()) return path;
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(path, ec);
  return ec ? path : full.lexically_normal().string();
}

void FileCommands::PresetNextOpen(const std::string& path) { presetPath_ = FullPath(path); }

void FileCommands::RememberFolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (!folder.empty()) lastFolder_ = folder;
}

std::vector<std::string> FileCommands::RecentFiles() const {
  if (recentConfig_.empty()) return {};
  return toolkit::ReadConfigValues(recentConfig_, kRecentKey);
}

bool FileCommands::Open() {
  toolkit::FileDialogRequest request;
  request.save = false;
  request.filter = kOpenFilter;
  request.filterIndex = 1;
  request.folder = lastFolder_;
  request.history = RecentFiles();
  std::optional<toolkit::FileDialogResult> chosen;
  if (presetPath_) {
    chosen = toolkit::FileDialogResult{*presetPath_, toolkit::FileTitleOf(*presetPath_), 1};
    presetPath_.reset();
  } else {
    chosen = dialogs_->FileDialog(request);
  }

  const bool wasEditing = model_->EditingEnabled;
  model_->EditingEnabled = false;
  state_.LastOpenCancelled = !chosen;
  state_.LastOpenRead = false;
  if (!chosen) return state_.FileLoaded;
  RememberFolderOf(chosen->fileName);

  Bytes bytes;
  std::string error;
  if (!ReadWholeFile(chosen->fileName, bytes, error)) {
    // Nothing has been touched yet: the aircraft shown stays current and editable.
    model_->EditingEnabled = wasEditing;
    boxes_->ShowErrorBox(FileAccessMessage(error));
    return state_.FileLoaded;
  }

  state_.LastOpenRead = true;
  const OpenResult result = OpenAircraft(bytes, *model_);
  if (!result.ok()) {
    // The tabs still show the previous aircraft, so path, title and length keep naming it.
    state_.FileLoaded = false;
    boxes_->ShowErrorBox(result.message);
    return false;
  }

  state_.CurrentFilePath = chosen->fileName;
  state_.CurrentFileTitle = chosen->fileTitle;
  state_.CurrentFileLength = static_cast<std::int64_t>(bytes.size());
  tabs::FillContext fill(window_->Form(), *model_, *boxes_, *locale_,
                         {state_.CurrentFilePath, state_.CurrentFileLength});
  tabs::FillAllTabs(fill, model_->FileVersion);
  window_->SetEditingCaption(state_.CurrentFileTitle);
  window_->Form().SetModified(false);
  model_->EditingEnabled = true;
  state_.FileLoaded = true;
  if (!recentConfig_.empty()) {
    // A history that cannot be written is no reason to disturb the user.
    (void)toolkit::WriteConfigValues(recentConfig_, kRecentKey,
                                     WithNewest(toolkit::ReadConfigValues(recentConfig_, kRecentKey),
                                                state_.CurrentFilePath, kRecentFileCount));
  }
  return true;
}

void FileCommands::RefuseSave(const std::string& reason) {
  if (!reason.empty()) boxes_->ShowWarningBox(reason);
  boxes_->ShowWarningBox(kNotSavedMessage);
}

void FileCommands::FailSave(const std::string& reason) {
  CountFailedWrite();
  RefuseSave(reason);
}

bool FileCommands::Save() {
  // After a failed open the model may hold fields of two aircraft; writing it
  // would make a file that is neither.
  if (!state_.FileLoaded) {
    FailSave(kNoAircraftMessage);
    return false;
  }

  toolkit::FileDialogRequest request;
  request.save = true;
  request.fileName = kSavePreset;
  request.filter = kSaveFilter;
  request.filterIndex = 1;
  request.defaultExt = "air";
  request.folder = lastFolder_;
  const auto chosen = dialogs_->FileDialog(request);
  if (!chosen) {
    RefuseSave("");
    return false;
  }
  RememberFolderOf(chosen->fileName);

  // A target that may not be replaced (a folder, a device, a read-only file) is refused before
  // the overwrite question: answering it could not change the outcome.
  // The one check of this write: the writer takes its result.
  const WriteTarget target = CheckWriteTarget(chosen->fileName);
  if (!target.ok()) {
    FailSave(WriteFailureMessage(target.outcome));
    return false;
  }
  if (target.exists && !boxes_->ConfirmOverwrite(chosen->fileName)) {
    RefuseSave("");
    return false;
  }

  state_.SavePath = chosen->fileName;
  state_.SaveTitle = chosen->fileTitle;
  // The existing file is replaced only once the new one is complete.
  const SaveResult result = SaveAircraftFile(*model_, target);
  if (!result.ok) {
    if (result.error == kErrInternalSave && result.unfitFields.empty()) {
      boxes_->ShowErrorBox(result.message);
      FailSave("");
    } else {
      FailSave(result.message);
    }
    return false;
  }

  state_.CurrentFilePath = state_.SavePath;
  state_.CurrentFileTitle = state_.SaveTitle;
  window_->Form().SetCaption(editor::kEditingCaptionPrefix + state_.SaveTitle);
  window_->Form().SetModified(false);
  boxes_->ShowStatusBox("Modified .AIR file saved as " + state_.SaveTitle + " !!");
  toolkit::Form& form = window_->Form();
  form("txtFileName").SetText(state_.SavePath);
  // The FS5 writer stores the new file name inside the file.
  if (IsFs5Version(model_->FileVersion)) form("txtAIRfileName").SetText(tabs::ShownText(model_->AirFileName));
  return true;
}

}  // namespace tavo32::commands
