// The unsaved-changes mark: set only when a command has changed the texture; a failed or
// cancelled command, and a visit to the draw screen without drawing, leave it as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "texeditor/app/colour_screen.h"
#include "texeditor/app/draw_screen.h"
#include "texeditor/app/file_commands.h"
#include "texeditor/app/image_menu.h"
#include "texeditor/app/process_menu.h"
#include "texeditor/platform/dos_paths.h"
#include "texeditor/platform/headless_backend.h"
#include "texeditor/platform/key_script.h"
#include "texture/r8_encoder.h"

namespace texfab {
namespace {

namespace fs = std::filesystem;

// Thrown by the machine's exhausted handler, so a command that asks for too many keys ends with an
// error that says so.
struct KeysUsedUp : std::runtime_error {
  KeysUsedUp() : std::runtime_error("the command waited for more keys than the case gives") {}
};

// One command, the keys it gets and its effect on a clear mark. A mark that is already set has to
// survive in the cases of both tables, so that needs no field.
struct MarkCase {
  const char* what;
  const char* keys;  // the answers to the command's dialogs
  std::function<void(Program&)> command;
  bool marks;  // false: the mark stays as it was
};

// Drive T: is a scratch folder with OVER.R8 (a texture), PACKED.R8 (compressed), BROKEN.R8 (its
// first half) and EMPTY.R8.
class UnsavedMark : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs that happen at the same time out of each other's
    // folders.
    root_ = fs::temp_directory_path() / ("texfab-mark-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    // 65536 bytes are 256 x 256 pixels of one byte, an uncompressed texture.
    Write("OVER.R8", std::vector<std::uint8_t>(65536, 7));
    // If compression fails, the vector is empty and the assertion below stops the set-up before a
    // useless PACKED.R8 is written.
    std::vector<std::uint8_t> packed = CompressR8(std::vector<std::uint8_t>(65536, 9)).value_or(std::vector<std::uint8_t>{});
    ASSERT_GT(packed.size(), 2u);
    Write("PACKED.R8", packed);
    // Cut after PACKED.R8 has been written, so that file stays whole; the size check above ensures
    // that at least one byte is left, which keeps this case apart from EMPTY.R8.
    packed.resize(packed.size() / 2);
    Write("BROKEN.R8", packed);
    Write("EMPTY.R8", {});
    platform::SetDriveRoot('T', root_.string());
  }
  void TearDown() override {
    // The drive map belongs to the process and not to a Program, so T: would otherwise still point
    // at the removed folder in the next test.
    platform::ResetDriveMap();
    fs::remove_all(root_);
  }

  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // The stream is a temporary: it is closed at the end of the statement, so the file is complete
    // before a command reads it.
    std::ofstream(root_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // The mark after `c` ran on a program whose mark was `before`.
  static bool MarkAfter(const MarkCase& c, bool before) {
    platform::HeadlessMachine machine(platform::ParseKeyScript(c.keys).steps, ".");
    // Set before the command runs; the exception then leaves MarkAfter and fails the test.
    machine.SetExhaustedHandler([] { throw KeysUsedUp(); });
    Program program(machine);
    TextureSet& textures = program.textures();
    textures.current = std::make_unique<R8Bitmap>();
    // Neighbouring rows and columns differ, so a flip or a filter has something to change. The sum
    // wraps at 256.
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) textures.current->SetPixel(x, y, static_cast<std::uint8_t>(x + y));
    textures.scratch = std::make_unique<R8Bitmap>(*textures.current);
    textures.undo = std::make_unique<R8Bitmap>(*textures.current);
    // The three textures share the one mask held by the texture set.
    for (R8Bitmap* texture : {textures.current.get(), textures.scratch.get(), textures.undo.get()}) {
      texture->LinkMask(&textures.mask);
    }
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns a
    // bool.
    EXPECT_TRUE(program.BuildMenus());
    // A bare name in a script, such as OVER.R8, is looked up in this folder.
    program.settings().r8Directory = "T:\\";
    program.settings().defaultExtension = ".R8";
    program.paths().currentPath = "T:\\IN.R8";
    // Set last, so that nothing in the preparation above can decide the result.
    textures.modified = before;
    c.command(program);
    // Catches the opposite of KeysUsedUp: a command that ended before it had read its whole
    // script, for example one that failed without showing its message.
    EXPECT_EQ(machine.StepsLeft(), 0u) << c.what << ": keys left over";
    return textures.modified;
  }

  fs::path root_;
};

TEST_F(UnsavedMark, OnlyACommandThatChangedTheTextureSetsIt) {
  // Cases that fail on a file have an extra x, the key that dismisses the message. Esc cancels a
  // dialog or leaves the draw screen, so a case without a change must end with the mark clear.
  const MarkCase cases[] = {
      {"Flip Vert.", "", FlipTextureVertically, true},
      {"Process Despeckle", "", Despeckle, true},
      {"Overlay", "OVER.R8 {Enter}", OverlayTexture, true},
      {"Overlay of a compressed texture", "PACKED.R8 {Enter} x", OverlayTexture, false},
      {"Overlay of an empty file", "EMPTY.R8 {Enter} x", OverlayTexture, false},
      {"Overlay of a missing file", "NOFILE.R8 {Enter} x", OverlayTexture, false},
      {"Overlay cancelled", "{Esc}", OverlayTexture, false},
      {"Clear", "{Enter}", ClearTexture, true},
      {"Clear cancelled", "{Esc}", ClearTexture, false},
      {"Replace cancelled", "{Esc}", ReplaceCursorColour, false},
      {"Darken the first colour of its ramp", "", DarkenCursorColour, false},
      {"Lighten colour 0", "", LightenCursorColour, true},
      {"draw screen left at once", "{Esc}", DrawScreen, false},
      {"draw screen, the cursor moved", "{Right} {Down*3} {Esc}", DrawScreen, false},
      {"draw screen, one pixel painted", "{Right} {Space} {Esc}", DrawScreen, true},
      {"draw screen, the pen on", "O {Right} {Esc}", DrawScreen, true},
  };
  for (const MarkCase& c : cases) {
    // Starting from a set mark shows that a command without effect does not clear it; starting
    // from a clear one shows whether the command sets it. Both runs get a new program, so nothing
    // carries over.
    EXPECT_TRUE(MarkAfter(c, true)) << c.what;
    EXPECT_EQ(MarkAfter(c, false), c.marks) << c.what;
  }
}

TEST_F(UnsavedMark, AFailedOpenKeepsItAndASuccessfulOneClearsIt) {
  const MarkCase failed[] = {
      {"Open of an empty file", "EMPTY.R8 {Enter} x", OpenTexture, false},
      {"Open of a compressed texture that does not decode", "BROKEN.R8 {Enter} x", OpenTexture, false},
      {"Open cancelled", "{Esc}", OpenTexture, false},
  };
  for (const MarkCase& c : failed) {
    EXPECT_TRUE(MarkAfter(c, true)) << c.what;
    EXPECT_FALSE(MarkAfter(c, false)) << c.what;
  }
  // A raw and a compressed texture both load. The run starts with the mark set, since from a clear
  // mark the result would prove nothing.
  for (const char* keys : {"OVER.R8 {Enter}", "PACKED.R8 {Enter}"}) {
    EXPECT_FALSE(MarkAfter({"Open", keys, OpenTexture, false}, true)) << keys;
  }
}

}  // namespace
}  // namespace texfab
