#include <gtest/gtest.h>

#include <cstdlib>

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

}  // namespace
}  // namespace texfab::platform
