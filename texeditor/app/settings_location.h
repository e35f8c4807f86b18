// Where TEXFAB keeps its settings file: beside the program when that folder is writable,
// otherwise in the user's configuration folder. The colour masks live in the same folder.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace texfab {

inline constexpr const char* kSettingsFileName = "TEXFAB.INI";

struct SettingsLocation {
  std::string directory;  // host folder, no trailing '/'
  std::string file;       // directory + "/TEXFAB.INI"
};

struct LocationProbe {
  std::function<std::optional<std::string>(const char*)> getEnv;
  std::function<bool(const std::string&)> writable;   // may create files in this folder
  std::function<bool(const std::string&)> makeFolder;  // creates the folder and its parents
};

// The probe of the running system, through the platform layer.
LocationProbe SystemProbe();

// programDir: the host folder of the executable. The fallback is $XDG_CONFIG_HOME/texfab when that
// variable is set to an absolute path, else $HOME/.config/texfab; it is created when missing. When
// neither is usable the program folder is kept (creating the file then fails with its message).
SettingsLocation ChooseSettingsLocation(const std::string& programDir, const LocationProbe& probe);

}  // namespace texfab
