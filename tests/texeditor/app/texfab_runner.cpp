/*
 * Builds a throwaway folder tree around a copy of the program, starts that copy as a child process
 * and returns its exit code and captured output. The constructor makes the tree and the destructor
 * deletes it, so files a test wants to inspect must be read while the sandbox lives. Run builds
 * the environment and arguments, forks, polls for the end and then reads the output file. The free
 * functions at the end read and write whole files in binary mode.
 */
#include "texfab_runner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>
#include <iterator>
#include <sstream>

#include "texeditor/platform/dos_paths.h"

extern char** environ;

namespace texfab::testing {
namespace fs = std::filesystem;

TexfabSandbox::TexfabSandbox(const std::string& testName) {
  // Short folder names: the dialogs' path fields hold at most 66 characters.
  root_ = fs::temp_directory_path() /
          ("texfab-" + std::to_string(::getpid()) + "-" +
           std::to_string(std::hash<std::string>{}(testName) % 100000));
  // A leftover binary from a folder of the same name would make copy_file below fail, as it does
  // not overwrite by default.
  fs::remove_all(root_);
  fs::create_directories(Bin());
  fs::create_directories(Work());
  fs::create_directories(root_ / "home");
  fs::copy_file(TEXFAB_BINARY, Bin() / "texfab");
  fs::permissions(Bin() / "texfab", fs::perms::owner_all, fs::perm_options::add);
}

TexfabSandbox::~TexfabSandbox() {
  std::error_code ignored;
  // With an error_code a failed removal is reported there and not thrown out of the destructor.
  fs::remove_all(root_, ignored);
}

std::string TexfabSandbox::DosFolder(const fs::path& folder) {
  std::string dos = platform::FromHostPath(fs::absolute(folder).string()).value_or("");
  if (!dos.empty() && dos.back() != '\\') dos += '\\';
  return dos;
}

void TexfabSandbox::WriteSettings(const std::string& extraLines) {
  std::ofstream out(SettingsFile(), std::ios::binary);
  out << "Z:NO\nC:YES\nE:.R8\nS:\nT:" << DosFolder(Work()) << "\nX:\nP:BMP\n" << extraLines;
  if (extraLines.find("B:") == std::string::npos) out << "B:\n";
  if (extraLines.find("R:") == std::string::npos) out << "R:NO\n";
}

RunResult TexfabSandbox::Run(const std::vector<std::string>& arguments, const std::string& keys,
                             const std::string& snapDir, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string_view entry(*e);
    // The equals sign limits a match to one exact name, so TEMP= leaves TEMPLATE alone, while
    // TEXFAB_ drops a whole group.
    if (entry.starts_with("TEXFAB_") || entry.starts_with("HOME=") ||
        entry.starts_with("XDG_CONFIG_HOME=") || entry.starts_with("COMSPEC=") ||
        entry.starts_with("R8TEMP=") || entry.starts_with("TEMP=") || entry.starts_with("TERMINAL=")) {
      continue;
    }
    env.emplace_back(entry);
  }
  env.push_back("TEXFAB_BACKEND=headless");
  env.push_back("TEXFAB_KEYS=" + keys);
  env.push_back("TEXFAB_SNAP_DIR=" + (snapDir.empty() ? (root_ / "snaps").string() : snapDir));
  env.push_back("HOME=" + (root_ / "home").string());
  env.push_back("TEXFAB_FREE_MEMORY=412352");  // the same panel figure on every run
  // "NAME=VALUE" replaces NAME, a bare "NAME" removes it.
  for (const std::string& extra : extraEnv) {
    const std::string name = extra.substr(0, extra.find('='));
    // Runs after the fixed entries are added, so a test can override those too. For HOME=/x the
    // name is HOME, and comparing with HOME= keeps a variable such as HOMEPAGE.
    std::erase_if(env, [&](const std::string& e) { return e.compare(0, name.size() + 1, name + "=") == 0; });
    if (extra.find('=') != std::string::npos) env.push_back(extra);
  }

  std::vector<std::string> argv = {(Bin() / "texfab").string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // execve wants arrays ended by a null pointer. The pointers aim into argv and env, so neither
  // may change after this point.
  std::vector<char*> argvPointers, envPointers;
  for (auto& a : argv) argvPointers.push_back(a.data());
  argvPointers.push_back(nullptr);
  for (auto& e : env) envPointers.push_back(e.data());
  envPointers.push_back(nullptr);

  fs::path outputFile = root_ / "output.txt";
  RunResult result;
  pid_t child = ::fork();
  if (child == 0) {
    int fd = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The child ends with 126 when the output file or the work folder cannot be entered, and with
    // 127 when execve fails.
    if (fd < 0 || ::chdir(Work().c_str()) != 0) ::_exit(126);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    int input = ::open(standardInput_.c_str(), O_RDONLY | O_NOCTTY);
    // When the input cannot be opened, the child keeps the standard input it inherited.
    if (input >= 0) ::dup2(input, 0);
    ::execve(argvPointers[0], argvPointers.data(), envPointers.data());
    ::_exit(127);
  }
  // A run that hangs is killed, so a test can never wait forever.
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (child > 0) {
    // WNOHANG returns 0 while the child still runs, which leads to the deadline test and a 5 ms
    // sleep. A child ended by a signal fails WIFEXITED and leaves exitCode at -1; so does a failed
    // fork, which skips the loop.
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) {
      if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
      break;
    }
    if (done < 0) break;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      result.exitCode = kTimedOut;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  result.output = ReadText(outputFile);
  return result;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace texfab::testing
