#include "texeditor/platform/spawn.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "texeditor/platform/dos_paths.h"

extern char** environ;

namespace texfab::platform {
namespace {

// stat follows symbolic links, so a link to a program counts. The regular-file test keeps folders
// out, since they can pass the X_OK check too.
bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The last component of a DOS or host path, upper-cased.
std::string UpperBaseName(std::string_view path) {
  // The colon separates too, so "C:COMMAND.COM" gives "COMMAND.COM".
  const size_t cut = path.find_last_of("\\/:");
  std::string base(cut == std::string_view::npos ? path : path.substr(cut + 1));
  for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return base;
}

std::string UserShell() {
  const char* shell = std::getenv("SHELL");
  if (shell != nullptr && *shell != '\0' && IsExecutableFile(shell)) return shell;
  return "/bin/sh";
}

std::string SearchPath(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/usr/bin:/bin";
  while (true) {
    const size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    // An empty PATH entry, as in "/bin::/usr/bin", stands for the current directory.
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + std::string(name);
    if (IsExecutableFile(candidate)) return candidate;
    if (colon == std::string_view::npos) return {};
    dirs.remove_prefix(colon + 1);
  }
}


// Waits for the child, calling whileChildRuns between short sleeps when there is one.
bool WaitForChild(pid_t pid, int& status, const WhileChildRuns& whileChildRuns) {
  constexpr auto kPollInterval = std::chrono::milliseconds(20);
  for (;;) {
    // With WNOHANG waitpid returns 0 while the child still runs, which leads to the callback and
    // the sleep; without a callback it blocks instead.
    const pid_t done = ::waitpid(pid, &status, whileChildRuns ? WNOHANG : 0);
    if (done == pid) return true;
    // A wait interrupted by a signal (EINTR) is repeated; other errors end it.
    if (done < 0 && errno != EINTR) return false;
    if (done == 0) {
      whileChildRuns();
      std::this_thread::sleep_for(kPollInterval);
    }
  }
}

// Ignores SIGINT and SIGQUIT for its lifetime, then restores what was there.
class IgnoredWhileWaiting {
 public:
  IgnoredWhileWaiting() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &interrupt_);
    ::sigaction(SIGQUIT, &ignore, &quit_);
  }
  ~IgnoredWhileWaiting() {
    ::sigaction(SIGINT, &interrupt_, nullptr);
    ::sigaction(SIGQUIT, &quit_, nullptr);
  }
  // A copy would restore the saved signal actions a second time.
  IgnoredWhileWaiting(const IgnoredWhileWaiting&) = delete;
  IgnoredWhileWaiting& operator=(const IgnoredWhileWaiting&) = delete;

 private:
  struct sigaction interrupt_ {};
  struct sigaction quit_ {};
};

}  // namespace

void SpawnInit(std::string_view, int) {}

bool IsDosForm(std::string_view program) {
  return program.find('\\') != std::string_view::npos ||
         (program.size() >= 2 && program[1] == ':' && std::isalpha(static_cast<unsigned char>(program[0])));
}

std::string ResolveProgram(std::string_view program) {
  if (program.empty()) return {};
  if (UpperBaseName(program) == "COMMAND.COM") return UserShell();
  if (!IsDosForm(program) && program.find('/') != std::string_view::npos) {
    const std::string host(program);
    if (IsExecutableFile(host)) return host;
  }
  // This comes before the PATH search, so a bare name that maps to an executable file wins over a
  // PATH entry.
  if (const auto host = ToHostPath(program); host && IsExecutableFile(*host)) return *host;
  const bool bareName = program.find_first_of("\\/:") == std::string_view::npos;
  if (bareName) return SearchPath(program);
  return {};
}

int Spawn(std::string_view program, const std::vector<std::string>& arguments,
          const WhileChildRuns& whileChildRuns) {
  const std::string host = ResolveProgram(program);
  if (host.empty()) return -1;
  std::vector<std::string> args = arguments;
  if (args.empty()) args.emplace_back();
  args[0] = host;  // DOS gives a child its own path as argument 0 whatever the caller passed
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // As system() does: Ctrl+C or Ctrl+\ typed into the child's terminal reaches TEXFAB too, so
  // TEXFAB ignores them while it waits. The child starts as a program started from a shell would:
  // SIGINT, SIGQUIT and the SIGXFSZ and SIGPIPE that TEXFAB ignores at their defaults (a paint
  // program past the file-size limit gets the signal it expects), and nothing blocked.
  IgnoredWhileWaiting ignored;
  posix_spawnattr_t attributes;
  ::posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int signal : {SIGINT, SIGQUIT, SIGXFSZ, SIGPIPE}) sigaddset(&defaults, signal);
  ::posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t nothingBlocked;
  sigemptyset(&nothingBlocked);
  ::posix_spawnattr_setsigmask(&attributes, &nothingBlocked);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = 0;
  const int started = ::posix_spawn(&pid, host.c_str(), nullptr, &attributes, argv.data(), environ);
  ::posix_spawnattr_destroy(&attributes);
  if (started != 0) return -1;
  int status = 0;
  if (!WaitForChild(pid, status, whileChildRuns)) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace texfab::platform
