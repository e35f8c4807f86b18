/*
 * Prepares and reports file writes for the commands that save. BackupOptions builds the options,
 * MayWrite passes them to CheckWriteTarget before anything is written, and a refusal there becomes
 * a message through TellWriteFailure, as a failed write does.
 */
#include "texeditor/app/save_target.h"

#include "texeditor/app/dos_path_text.h"
#include "texeditor/platform/dos_paths.h"
#include "texeditor/platform/host_files.h"

namespace texfab {

WriteOptions BackupOptions(Program& program, const std::string& host) {
  WriteOptions options;
  if (program.settings().createBakFiles && !host.empty()) options.backup = BackupNameOf(host);
  return options;
}

void TellWriteFailure(Program& program, LoadResult result, const WriteOutcome& outcome, const std::string& path) {
  if (result == LoadResult::Done) return;
  const char* what = result == LoadResult::CannotWrite ? "Couldn't write" : "Couldn't open";
  UserDialogs& dialogs = program.screen().dialogs;
  if (outcome.reason.empty()) {
    dialogs.MessageBox(what, path, true);
    return;
  }
  // Without a path in the outcome the caller's is shown; a host path that no drive maps keeps its
  // form, apart from the capitals.
  const std::string where = outcome.path.empty() ? path : platform::FromHostPath(outcome.path).value_or(outcome.path);
  dialogs.MessageBox(std::string(what) + " (" + outcome.reason + ")", UpperCase(where), true);
}

bool MayWrite(Program& program, const std::string& path, const std::string& host, const WriteOptions& options) {
  const WriteOutcome checked = CheckWriteTarget(host, options);
  if (checked.ok()) return true;
  TellWriteFailure(program, LoadResult::CannotOpen, checked, path);
  return false;
}

}  // namespace texfab
