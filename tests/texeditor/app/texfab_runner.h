// Runs the real texfab binary headless, with a key script, in a folder of its own: the binary is
// copied into <root>/bin (its settings file lands beside it) and runs with <root>/work as its
// current directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace texfab::testing {

// The exit code of a run that was killed after a minute.
inline constexpr int kTimedOut = -2;

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

class TexfabSandbox {
 public:
  explicit TexfabSandbox(const std::string& testName);
  ~TexfabSandbox();

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path Bin() const { return root_ / "bin"; }
  std::filesystem::path Work() const { return root_ / "work"; }
  std::filesystem::path SettingsFile() const { return Bin() / "TEXFAB.INI"; }
  // The DOS spelling of a host folder, with a trailing backslash.
  static std::string DosFolder(const std::filesystem::path& folder);

  // A settings file whose texture directory is the work folder, with extra lines appended.
  void WriteSettings(const std::string& extraLines = "");

  // Standard input of the runs (default /dev/null), e.g. a terminal's device.
  void SetStandardInput(const std::filesystem::path& path) { standardInput_ = path; }

  // extraEnv: NAME=VALUE entries set in the child's environment (replacing inherited ones of
  // the same name; a bare NAME removes it), which inherits this process's without TEXFAB_*, HOME, XDG_CONFIG_HOME,
  // COMSPEC, R8TEMP, TEMP and TERMINAL.
  RunResult Run(const std::vector<std::string>& arguments, const std::string& keys,
                const std::string& snapDir = "", const std::vector<std::string>& extraEnv = {});

 private:
  std::filesystem::path root_;
  std::filesystem::path standardInput_ = "/dev/null";
};

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
std::string ReadText(const std::filesystem::path& path);

}  // namespace texfab::testing
