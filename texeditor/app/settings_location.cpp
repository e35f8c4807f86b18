/*
 * Chooses the folder of the settings file by asking a LocationProbe, so the choice itself never
 * touches the system directly. ChooseSettingsLocation tries the program folder, then the folder
 * named by UserConfigFolder, and ends with the program folder again; In turns the chosen one into
 * a SettingsLocation.
 */
#include "texeditor/app/settings_location.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace texfab {
namespace {

// "/opt/tex//" becomes "/opt/tex"; the size test keeps a lone "/" from being emptied.
SettingsLocation In(std::string directory) {
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  SettingsLocation where;
  where.file = directory + "/" + kSettingsFileName;
  where.directory = std::move(directory);
  return where;
}

std::optional<std::string> UserConfigFolder(const LocationProbe& probe) {
  if (auto xdg = probe.getEnv("XDG_CONFIG_HOME"); xdg && !xdg->empty() && xdg->front() == '/') {
    return *xdg + "/texfab";
  }
  if (auto home = probe.getEnv("HOME"); home && !home->empty()) return *home + "/.config/texfab";
  return std::nullopt;
}

}  // namespace

LocationProbe SystemProbe() {
  LocationProbe probe;
  probe.getEnv = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
  // A folder without any write bit counts as read-only for root too, as the writer sees it.
  probe.writable = [](const std::string& folder) {
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
           ::access(folder.c_str(), W_OK) == 0;
  };
  probe.makeFolder = [](const std::string& folder) {
    std::error_code error;
    // create_directories returns false for a folder that already exists, so success is judged by
    // the error code and is_directory.
    std::filesystem::create_directories(folder, error);
    return !error && std::filesystem::is_directory(folder, error);
  };
  return probe;
}

SettingsLocation ChooseSettingsLocation(const std::string& programDir, const LocationProbe& probe) {
  if (probe.writable(programDir)) return In(programDir);
  // The folder is created only when the program folder has been turned down.
  if (auto folder = UserConfigFolder(probe); folder && probe.makeFolder(*folder)) return In(*folder);
  return In(programDir);
}

}  // namespace texfab
