#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "texeditor/platform/dos_paths.h"
#include "texeditor/platform/spawn.h"

namespace texfab::platform {
namespace {

TEST(Spawn, GivesTheChildsExitCode) {
  EXPECT_EQ(Spawn("C:\\BIN\\SH", {"C:\\BIN\\SH", "-c", "exit 7"}), 7);
  EXPECT_EQ(Spawn("/bin/sh", {"sh", "-c", "exit 0"}), 0);
  EXPECT_EQ(Spawn("true", {"true"}), 0);  // a bare name is looked up in PATH
  EXPECT_EQ(Spawn("/bin/sh", {"sh", "-c", "kill -9 $$"}), 128 + 9);
}

TEST(Spawn, MissingProgramGivesMinusOne) {
  EXPECT_EQ(Spawn("C:\\NO\\SUCH\\PROGRAM.EXE", {"PROGRAM.EXE"}), -1);
  EXPECT_EQ(Spawn("no-such-program-anywhere", {}), -1);
  EXPECT_EQ(Spawn("", {}), -1);
  EXPECT_EQ(Spawn("/etc/hostname", {"x"}), -1);  // not executable
}

TEST(Spawn, CommandComIsTheUsersShell) {
  ::setenv("SHELL", "/bin/sh", 1);
  EXPECT_EQ(ResolveProgram("C:COMMAND.COM"), "/bin/sh");
  EXPECT_EQ(Spawn("C:COMMAND.COM", {"C:COMMAND.COM", "-c", "exit 4"}), 4);
  ::setenv("SHELL", "/no/such/shell", 1);
  EXPECT_EQ(ResolveProgram("C:\\DOS\\command.com"), "/bin/sh");
  ::unsetenv("SHELL");
  EXPECT_EQ(ResolveProgram("COMMAND.COM"), "/bin/sh");
}

TEST(Spawn, ArgumentsPassUnchangedWithoutAShell) {
  // A shell string would expand "$HOME" or split at spaces; the child must see the bytes as given.
  EXPECT_EQ(Spawn("/bin/sh", {"sh", "-c", "[ \"$1\" = 'a b $HOME' ] && [ $# -eq 1 ]", "x", "a b $HOME"}), 0);
}

TEST(Spawn, AnInterruptForTheChildDoesNotEndTheWaitingProgram) {
  // The child signals its parent as a terminal's Ctrl+C would reach both; the child itself
  // starts with the default reaction and ends from its own interrupt.
  EXPECT_EQ(Spawn("/bin/sh", {"sh", "-c", "kill -INT $PPID; kill -QUIT $PPID; exit 6"}), 6);
  EXPECT_EQ(Spawn("/bin/sh", {"sh", "-c", "kill -INT $$; exit 0"}), 128 + SIGINT);
}

// TEXFAB ignores SIGXFSZ (and a parent may have ignored SIGPIPE or blocked signals); a child starts
// as from a shell: those at their defaults and nothing blocked.
TEST(Spawn, TheChildStartsWithDefaultSignalsAndAnEmptyMask) {
  struct sigaction ignore {}, oldXfsz {}, oldPipe {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &oldXfsz);
  ::sigaction(SIGPIPE, &ignore, &oldPipe);
  sigset_t blocked, oldMask;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR1);
  sigaddset(&blocked, SIGTERM);
  ::sigprocmask(SIG_BLOCK, &blocked, &oldMask);

  // Past the file-size limit the child's writer is ended by SIGXFSZ, as it expects.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("texfab-spawn-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string big = (dir / "big").string();
  EXPECT_EQ(Spawn("/bin/sh", {"sh", "-c", "ulimit -f 1; yes | head -c 100000 > \"$1\"", "x", big}), 128 + SIGXFSZ);
  const std::string status = (dir / "status").string();
  ASSERT_EQ(Spawn("/bin/sh", {"sh", "-c", "cat /proc/self/status > \"$1\"", "x", status}), 0);
  std::ifstream in(status);
  unsigned long long ignoredSet = ~0ull, blockedSet = ~0ull;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("SigIgn:")) ignoredSet = std::stoull(line.substr(7), nullptr, 16);
    if (line.starts_with("SigBlk:")) blockedSet = std::stoull(line.substr(7), nullptr, 16);
  }
  EXPECT_EQ(blockedSet, 0u);
  for (const int signal : {SIGINT, SIGQUIT, SIGXFSZ, SIGPIPE}) {
    EXPECT_EQ(ignoredSet & (1ull << (signal - 1)), 0u) << "signal " << signal << " ignored";
  }
  std::filesystem::remove_all(dir);
  ::sigprocmask(SIG_SETMASK, &oldMask, nullptr);
  ::sigaction(SIGXFSZ, &oldXfsz, nullptr);
  ::sigaction(SIGPIPE, &oldPipe, nullptr);
}

TEST(Spawn, TheWaitCallbackRunsWhileTheChildDoes) {
  int calls = 0;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Spawn("/bin/sh", {"sh", "-c", "sleep 0.3; exit 3"}, [&calls] { ++calls; }), 3);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(300));
  EXPECT_GE(calls, 3);  // about every 20 ms
  EXPECT_EQ(Spawn("no-such-program-anywhere", {}, [&calls] { ++calls; }), -1);
}

TEST(Spawn, ProgramsOfThisSystemAreTakenAsTheyAreWhateverTheDriveMap) {
  // With C: somewhere else, "/bin/sh" still is the host's /bin/sh; DOS forms still map.
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("spawn-test-" + std::to_string(::getpid()));
  fs::create_directories(root / "bin");
  { std::ofstream(root / "bin" / "tool") << "#!/bin/sh\nexit 9\n"; }
  fs::permissions(root / "bin" / "tool", fs::perms::owner_all);
  SetDriveRoot('C', root.string());
  EXPECT_EQ(ResolveProgram("/bin/sh"), "/bin/sh");
  EXPECT_EQ(ResolveProgram("C:\\BIN\\TOOL"), (root / "bin" / "tool").string());
  EXPECT_EQ(Spawn("C:\\BIN\\TOOL", {"TOOL"}), 9);
  EXPECT_TRUE(ResolveProgram("sh").ends_with("/sh"));  // a bare name on PATH
  ResetDriveMap();
  fs::remove_all(root);
}

}  // namespace
}  // namespace texfab::platform
