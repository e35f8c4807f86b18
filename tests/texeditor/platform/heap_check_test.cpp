/*
 * Checks that a heap checkpoint stays silent on a sound heap and otherwise beeps, prints a message
 * and ends the process with status 1. The failing cases run in death-test children, which must
 * redirect their output and install a machine before the checkpoint. SetHeapVerifier supplies the
 * verdict, so no heap is really damaged.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "texeditor/platform/headless_backend.h"
#include "texeditor/platform/heap_check.h"

namespace texfab::platform {
namespace {

// Does not own the machine; an atexit handler takes no arguments, so it finds the machine here.
HeadlessMachine* g_machine = nullptr;

void PrintSpeakerLog() {
  for (const auto& e : g_machine->SpeakerLog()) std::printf("[%d %d]", e.kind, e.value);
  std::printf("\n");
  std::fflush(stdout);
}

// Death tests match what the child writes to stderr; the message belongs on stdout, so the child
// sends stdout where stderr went and drops stderr itself.
void MatchStdoutOnly() {
  // The order matters: stderr's target is saved and given to stdout before descriptor 2 is pointed
  // at /dev/null.
  const int original = ::dup(2);
  ::dup2(original, 1);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, 2);
}

TEST(HeapCheck, SoundCheckpointsPassQuietly) {
  auto machine = std::make_unique<HeadlessMachine>(std::vector<ScriptStep>{}, ".");
  // Ownership moves into InstallMachine, so the plain pointer is kept to read the log afterwards.
  auto* raw = machine.get();
  auto old = InstallMachine(std::move(machine));
  SetHeapVerifier([](HeapKind) { return true; });
  HeapCheckpoint("TEXFAB", 10);
  EXPECT_TRUE(raw->SpeakerLog().empty());
  SetHeapVerifier(nullptr);
  InstallMachine(std::move(old));
}

TEST(HeapCheck, CorruptHeapBeepsPrintsAndEndsWithStatusOne) {
  EXPECT_EXIT(
      {
        auto machine = std::make_unique<HeadlessMachine>(std::vector<ScriptStep>{}, ".");
        MatchStdoutOnly();
        g_machine = machine.get();
        InstallMachine(std::move(machine));
        std::atexit(PrintSpeakerLog);
        SetHeapVerifier([](HeapKind kind) { return kind == HeapKind::kFar; });
        HeapCheckpoint("R8MENU", 42);
      },
      ::testing::ExitedWithCode(1),
      "\nDEBUG: Heap corrupt in file R8MENU in line 42!\n\\[0 200\\]\\[2 1000\\]\\[1 0\\]");
}

TEST(HeapCheck, EnvironmentMakesTheNthCheckpointFail) {
  // The child re-runs this test from the start, so the configuration is read fresh there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        MatchStdoutOnly();
        ::setenv("TEXFAB_HEAP_FAIL", "3", 1);
        LoadHostConfig();
        InstallMachine(std::make_unique<HeadlessMachine>(std::vector<ScriptStep>{}, "."));
        for (int line = 1; line <= 5; ++line) HeapCheckpoint("R8HIST", line * 100);
      },
      ::testing::ExitedWithCode(1), "Heap corrupt in file R8HIST in line 300!");
}

TEST(HeapCheck, FarHeapMessage) {
  // kFar selects the "Far heap" wording; the exit tests above expect plain "Heap".
  EXPECT_EQ(HeapCorruptMessage("R8USER", 7, HeapKind::kFar),
            "\nDEBUG: Far heap corrupt in file R8USER in line 7!\n");
}

}  // namespace
}  // namespace texfab::platform
