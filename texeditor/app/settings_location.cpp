/*
 * Picks the folder of the settings file through the callbacks of a LocationProbe, so the choice
 * itself never touches the environment or the disk directly. The program folder comes first, then
 * the user's configuration folder.
 */
#include "texeditor/app/settings_location.h"

#include "texeditor/platform/dos_paths.h"
#include "texeditor/platform/host_files.h"

namespace texfab {
namespace {

SettingsLocation In(std::string directory) {
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  // The file path is built before the move, which leaves directory unusable.
  SettingsLocation where;
  where.file = directory + "/" + kSettingsFileName;
  where.directory = std::move(directory);
  return where;
}

std::optional<std::string> UserConfigFolder(const LocationProbe& probe) {
  // A relative or empty value is passed over and HOME decides.
  if (auto xdg = probe.getEnv("XDG_CONFIG_HOME"); xdg && !xdg->empty() && xdg->front() == '/') {
    return *xdg + "/texfab";
  }
  if (auto home = probe.getEnv("HOME"); home && !home->empty()) return *home + "/.config/texfab";
  return std::nullopt;
}

}  // namespace

LocationProbe SystemProbe() {
  LocationProbe probe;
  probe.getEnv = platform::GetEnv;
  probe.writable = platform::FolderWritable;
  probe.makeFolder = platform::MakeFolders;
  return probe;
}

SettingsLocation ChooseSettingsLocation(const std::string& programDir, const LocationProbe& probe) {
  if (probe.writable(programDir)) return In(programDir);
  // The folder is created only once the program folder has proved unwritable.
  if (auto folder = UserConfigFolder(probe); folder && probe.makeFolder(*folder)) return In(*folder);
  return In(programDir);
}

}  // namespace texfab
