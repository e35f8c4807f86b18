// The pieces of Start editor and DOS shell that decide names: the transfer folder and file,
// and the program the shell command starts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>

#include "texeditor/app/dos_shell.h"
#include "texeditor/app/external_editor.h"
#include "texeditor/platform/dos_paths.h"
#include "texeditor/platform/headless_backend.h"

namespace texfab {
namespace {
namespace fs = std::filesystem;

TEST(TransferFolder, R8TempThenTempThenTmpdirThenTheCurrentFolderWithOneTrailingSeparator) {
  using Var = std::optional<std::string>;
  struct Case {
    Var r8temp, temp, tmpdir;
    const char* want;
  };
  // The first variable that is set and not empty wins, otherwise the current folder. A separator
  // is added only where none stands, and the value is used literally: the blank and the $(x) stay
  // as they are.
  const Case cases[] = {
      {"/r8", "/temp", "/tmpdir", "/r8/"},
      {"/r8/", Var{}, Var{}, "/r8/"},
      {Var{}, "/temp", "/tmpdir", "/temp/"},
      {"", "/temp", Var{}, "/temp/"},  // set but empty counts as unset
      {Var{}, Var{}, "/tmpdir", "/tmpdir/"},
      {"", "", "/tmpdir/", "/tmpdir/"},
      {Var{}, Var{}, Var{}, "/work/"},
      {"", "", "", "/work/"},
      {"with blank; $(x)", Var{}, Var{}, "with blank; $(x)/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TransferFolder(c.r8temp, c.temp, c.tmpdir, "/work"), c.want)
        << c.r8temp.value_or("-") << " " << c.temp.value_or("-") << " " << c.tmpdir.value_or("-");
  }
  // The root already ends in its separator, so a second one must not be added.
  EXPECT_EQ(TransferFolder(Var{}, Var{}, Var{}, "/"), "/");
}

TEST(TransferFolder, ADosFormIsMappedThroughTheDriveTable) {
  const fs::path root = fs::temp_directory_path() / ("transfer-" + std::to_string(::getpid()));
  // The folder is lower case on disk while the DOS form says TMP; the result must carry the name
  // as it is on disk.
  fs::create_directories(root / "tmp");
  platform::SetDriveRoot('D', root.string());
  EXPECT_EQ(TransferFolder("D:\\TMP", std::nullopt, std::nullopt, "/work"), (root / "tmp").string() + "/");
  EXPECT_EQ(TransferFolder(std::nullopt, "D:\\TMP\\", std::nullopt, "/work"), (root / "tmp").string() + "/");
  // The drive map outlives the test, so a mapping left behind would reach later tests in the same
  // process.
  platform::ResetDriveMap();
  fs::remove_all(root);
}

TEST(CreateTransferFile, TakesTheFirstFreeNumberAndMakesTheFileItsOwn) {
  const fs::path folder = fs::temp_directory_path() / ("transfer-files-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string base = folder.string() + "/";
  { std::ofstream(folder / "TMP1.BMP") << "someone else's"; }
  // The link's target doesn't exist, so a plain create would write through the link and make
  // "elsewhere"; the check near the end proves that this didn't happen.
  fs::create_symlink(folder / "elsewhere", folder / "TMP2.BMP");  // a link is taken as existing
  const std::string path = CreateTransferFile(base, ".BMP");
  EXPECT_EQ(path, base + "TMP3.BMP");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(CreateTransferFile(base, ".BMP"), base + "TMP4.BMP");
  EXPECT_EQ(CreateTransferFile(base, ".R8"), base + "TMP1.R8");  // numbered per extension
  EXPECT_FALSE(fs::exists(folder / "elsewhere"));
  // A folder that doesn't exist gives an empty name, not an endless search for a free number.
  EXPECT_EQ(CreateTransferFile(base + "missing/", ".PCX"), "");
  fs::remove_all(folder);
}

TEST(ShellProgram, TheShellInATerminalElseATerminalWindow) {
  struct Case {
    bool terminal;
    std::map<std::string, std::string> env;
    const char* want;
  };
  // In a terminal COMSPEC decides and TERMINAL is ignored; without one TERMINAL decides and
  // COMSPEC is ignored. An empty TERMINAL counts as unset, and "my term" stays one name despite
  // its blank.
  const Case cases[] = {
      {true, {}, "C:COMMAND.COM"},  // the user's $SHELL
      {true, {{"COMSPEC", "/bin/dash"}, {"TERMINAL", "xterm"}}, "/bin/dash"},
      {false, {{"COMSPEC", "/bin/dash"}}, "x-terminal-emulator"},
      {false, {{"TERMINAL", "my term"}}, "my term"},
      {false, {{"TERMINAL", ""}}, "x-terminal-emulator"},
  };
  for (const Case& c : cases) {
    auto lookup = [&c](const char* name) -> std::optional<std::string> {
      auto found = c.env.find(name);
      if (found == c.env.end()) return std::nullopt;
      return found->second;
    };
    EXPECT_EQ(ShellProgram(c.terminal, lookup), c.want);
  }
}

// A machine that says it has a window and notes what that window would show while a child runs.
class WindowLikeMachine final : public platform::HeadlessMachine {
 public:
  WindowLikeMachine() : HeadlessMachine({}, ".") {}
  bool IsHeadless() const override { return false; }
  // Each call overwrites the saved mode and frame, so the test sees them as they were at the last
  // call. A mode still at -1 means there was no call.
  void ServeWhileChildRuns() override {
    ++serves;
    modeWhileServed = VideoMode();
    std::copy_n(FrameBuffer(), platform::kFrameBytes, frameWhileServed.begin());
  }
  int serves = 0;
  int modeWhileServed = -1;
  std::array<std::uint8_t, platform::kFrameBytes> frameWhileServed{};
};

int PixelsOfColour(const std::array<std::uint8_t, platform::kFrameBytes>& frame, int firstRow,
                   int lastRow, std::uint8_t colour) {
  // Both rows are included and a row is 320 bytes: rows 4 to 11 cover the offsets from 1280 up to,
  // but not including, 3840.
  return static_cast<int>(std::count(frame.begin() + firstRow * 320, frame.begin() + (lastRow + 1) * 320, colour));
}

TEST(StartEditor, TheWindowShowsTheTextScreenWhileTheEditorRunsAndGetsTheGraphicsBack) {
  const fs::path folder = fs::temp_directory_path() / ("start-editor-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  { std::ofstream(folder / "editor.sh") << "#!/bin/sh\nsleep 0.2\n"; }
  fs::permissions(folder / "editor.sh", fs::perms::owner_all);
  ::setenv("R8TEMP", folder.c_str(), 1);

  WindowLikeMachine machine;
  Program program(machine);
  program.textures().current = std::make_unique<R8Bitmap>();
  program.textures().scratch = std::make_unique<R8Bitmap>();
  program.textures().undo = std::make_unique<R8Bitmap>();
  program.settings().externalEditor = (folder / "editor.sh").string();
  program.settings().transferFormat = TransferFormat::R8;
  // Graphics must be on before the editor starts, as the test checks that this mode comes back
  // afterwards.
  program.screen().graphics.EnterGraphics();
  StartEditor(program);
  ::unsetenv("R8TEMP");

  // The script sleeps for 0.2 seconds, so five calls mean the window is served about every 40 ms
  // while the child runs, not just once around it.
  EXPECT_GE(machine.serves, 5);
  EXPECT_EQ(machine.modeWhileServed, platform::kModeText);
  EXPECT_GT(PixelsOfColour(machine.frameWhileServed, 4, 11, 31), 20);   // "Starting editor..."
  EXPECT_GT(PixelsOfColour(machine.frameWhileServed, 20, 27, 20), 50);  // the note below it
  EXPECT_EQ(machine.VideoMode(), platform::kModeGraphics);
  // The one entry left is editor.sh. R8TEMP points to this folder, so a transfer file left behind
  // would raise the count.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);  // no transfer file left
  fs::remove_all(folder);
}

}  // namespace
}  // namespace texfab
