// Start editor and DOS shell end to end: the texfab binary hands its texture to small shell
// scripts standing in for a paint program or a terminal, and takes back what they leave.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "texfab_runner.h"
#include "texture/palette.h"
#include "texture/r8_bitmap.h"
#include "texture/r8_encoder.h"

namespace texfab::testing {
namespace {
namespace fs = std::filesystem;

// Runs the texfab binary in a sandbox against generated shell scripts that play the editor, the
// shell or the terminal window. The texture starts as RUNWAY.R8 in the work folder and reaches an
// editor script as a transfer file whose path is its argument. Scripts leave their traces in the
// aside folder, which the tests read once the run has ended. Settings and input files must be
// written before Run. The aside folder outlives a single run, so loops overwrite or remove what an
// earlier pass left there.
constexpr int kExitOk = 0;
// The run ended waiting for a key: a message box took the only key (Alt+X) there was.
constexpr int kMessageWaited = 3;

// Differs from top to bottom and left to right, so a flip shows.
std::vector<std::uint8_t> Texture(int seed = 0) {
  // The largest value is 32 + (255 + 40) / 8 + 100 = 168 for the seeds used here, so nothing
  // wraps. Seed 40 adds exactly 5 to every pixel, so Texture(40) and Texture() differ everywhere.
  std::vector<std::uint8_t> pixels(65536);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      pixels[y * 256 + x] = static_cast<std::uint8_t>(32 + (y + seed) / 8 + (x < 64 ? 100 : 0));
  return pixels;
}

// Gives the encoders a bitmap to make reference files from. A failed load is recorded as a test
// failure, but the bitmap is still returned and the test goes on.
R8Bitmap Bitmap(const std::vector<std::uint8_t>& pixels) {
  R8Bitmap texture;
  EXPECT_EQ(texture.ReadR8Bytes(pixels), LoadResult::Done);
  return texture;
}

struct Format {
  const char* setting;  // the P: value
  // A plain function pointer, so the lambdas in the table must stay without captures.
  std::vector<std::uint8_t> (*encode)(const std::vector<std::uint8_t>& pixels);
};
// The order matters: the test with the odd folder name takes kFormats[1] as BMP.
const Format kFormats[] = {
    {"R8", [](const std::vector<std::uint8_t>& p) { return p; }},
    {"BMP", [](const std::vector<std::uint8_t>& p) { return Bitmap(p).EncodeBMP(BuiltInPalette()); }},
    {"PCX", [](const std::vector<std::uint8_t>& p) { return Bitmap(p).EncodePCX(BuiltInPalette()); }},
};

class ExternalEditor : public ::testing::Test {
 protected:
  // The running test's name goes to the sandbox. Temp() must exist before a run, because Run
  // points R8TEMP at it and a missing folder ends in a message.
  ExternalEditor() : box(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
    fs::create_directories(Aside());
    fs::create_directories(Temp());
    WriteBytes(box.Work() / "RUNWAY.R8", Texture());
  }

  fs::path Aside() const { return box.Root() / "aside"; }
  fs::path Temp() const { return box.Root() / "temp"; }

  // A shell script standing in for the editor; $ASIDE is the aside folder.
  fs::path Script(const std::string& name, const std::string& body, fs::path folder = {}) {
    if (folder.empty()) folder = box.Root() / "editors";
    fs::create_directories(folder);
    fs::path path = folder / name;
    std::string text = "#!/bin/sh\n" + body + "\n";
    WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    // The script is started by its path, so it needs the execute permission, which can be set only
    // once the file exists.
    fs::permissions(path, fs::perms::owner_all);
    return path;
  }

  // Copies the transfer file aside and notes its arguments, one a line.
  fs::path CopyingEditor(fs::path folder = {}) {
    // printf repeats its format for every operand, so the file holds the argument count first and
    // then the arguments. A call with one argument leaves two lines.
    return Script("copy.sh", "cp \"$1\" \"$ASIDE/copy\"\nprintf '%s\\n' \"$#\" \"$@\" > \"$ASIDE/args\"",
                  folder);
  }

  // Further settings in `more` are whole lines and bring their own line breaks, as in "R:YES\n".
  void Settings(const fs::path& editor, const std::string& format, const std::string& more = "") {
    box.WriteSettings("X:" + editor.string() + "\nP:" + format + "\n" + more);
  }

  RunResult Run(const std::string& keys, std::vector<std::string> env = {}) {
    env.push_back("ASIDE=" + Aside().string());
    // An entry "R8TEMP=" with an empty value counts as given and keeps the default out. The folder
    // test uses this to stand for an unset R8TEMP.
    if (std::none_of(env.begin(), env.end(), [](const std::string& e) { return e.starts_with("R8TEMP="); })) {
      env.push_back("R8TEMP=" + Temp().string());
    }
    return box.Run({"RUNWAY.R8"}, keys, "", env);
  }

  // A line counts once its line break is read; text after the last break is dropped.
  std::vector<std::string> Arguments() const {
    std::vector<std::string> lines;
    std::string text = ReadText(Aside() / "args"), line;
    for (char c : text) {
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    return lines;
  }

  bool TransferFilesLeft(const fs::path& folder) const {
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().filename().string().starts_with("TMP")) return true;
    return false;
  }

  std::vector<std::uint8_t> Saved() const { return ReadBytes(box.Work() / "RUNWAY.R8"); }

  TexfabSandbox box;
};

TEST_F(ExternalEditor, TheEditorGetsTheTextureInTheTransferFormatAsItsOneArgument) {
  for (bool reverse : {false, true}) {
    for (const Format& format : kFormats) {
      SCOPED_TRACE(std::string(format.setting) + (reverse ? " reversed" : ""));
      Settings(CopyingEditor(), format.setting, reverse ? "R:YES\n" : "");
      RunResult run = Run("S {Alt+X}");
      EXPECT_EQ(run.exitCode, kExitOk) << run.output;
      EXPECT_NE(run.output.find("Starting editor..."), std::string::npos) << run.output;
      // The editor sees the file's own orientation, whatever the view shows.
      EXPECT_EQ(ReadBytes(Aside() / "copy"), format.encode(Texture()));
      const auto args = Arguments();
      ASSERT_EQ(args.size(), 2u);
      EXPECT_EQ(args[0], "1");
      EXPECT_EQ(fs::path(args[1]).parent_path(), Temp());
      EXPECT_TRUE(fs::path(args[1]).filename().string().starts_with("TMP"));
      EXPECT_EQ(fs::path(args[1]).extension(), std::string(".") + format.setting);
      EXPECT_FALSE(TransferFilesLeft(Temp()));
    }
  }
}

TEST_F(ExternalEditor, TheWrittenFilesFollowTheirFormats) {
  // BMP: 54 header bytes, the palette as blue, green, red, 0, rows bottom-up. PCX: the 128-byte
  // header, run-length pixels, then 0Ch and the palette as red, green, blue.
  Settings(CopyingEditor(), "BMP");
  ASSERT_EQ(Run("S {Alt+X}").exitCode, kExitOk);
  const auto bmp = ReadBytes(Aside() / "copy");
  // 54 header bytes + 256 * 4 palette bytes + 65536 pixels = 66614, so the rows carry no padding.
  // The pixels start at 54 + 1024 = 1078.
  ASSERT_EQ(bmp.size(), 66614u);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(bmp[10] | bmp[11] << 8, 1078);
  const PaletteTable& palette = BuiltInPalette();
  for (int i = 0; i < 256; ++i) {
    ASSERT_EQ(bmp[54 + 4 * i], palette[3 * i + 2]) << i;
    ASSERT_EQ(bmp[54 + 4 * i + 2], palette[3 * i]) << i;
    ASSERT_EQ(bmp[54 + 4 * i + 3], 0) << i;
  }
  // The first stored row must be row 255, which starts with 32 + 31 + 100 = 163. Row 0 starts with
  // 132, so a file written top-down fails here.
  EXPECT_TRUE(std::equal(bmp.begin() + 1078, bmp.begin() + 1078 + 256, Texture().begin() + 255 * 256));

  Settings(CopyingEditor(), "PCX");
  ASSERT_EQ(Run("S {Alt+X}").exitCode, kExitOk);
  const auto pcx = ReadBytes(Aside() / "copy");
  // Guards the indexing from the end below: 128 header bytes and 1 + 768 palette bytes must fit
  // with pixel data between them.
  ASSERT_GT(pcx.size(), 128u + 769u);
  // The window's corners are inclusive 16-bit values, low byte first: (0, 0) to (255, 255) makes
  // 256 x 256.
  const std::vector<std::uint8_t> head = {10, 5, 1, 8, 0, 0, 0, 0, 255, 0, 255, 0};
  EXPECT_TRUE(std::equal(head.begin(), head.end(), pcx.begin()));
  EXPECT_EQ(pcx[65], 1);
  EXPECT_EQ(pcx[66] | pcx[67] << 8, 256);
  EXPECT_LT(pcx.size(), 65536u);  // long runs of the bands are packed
  EXPECT_EQ(pcx[pcx.size() - 769], 0x0C);
  EXPECT_TRUE(std::equal(palette.begin(), palette.end(), pcx.end() - 768));
  R8Bitmap decoded;
  ASSERT_EQ(decoded.DecodePCX(pcx), LoadResult::Done);
  EXPECT_EQ(std::vector<std::uint8_t>(decoded.Pixels().begin(), decoded.Pixels().end()), Texture());
}

// One run saves twice: PAINTED.R8 holds what came back from the editor, BEFORE.R8 what U restored.
// RUNWAY.R8 is not saved over.
TEST_F(ExternalEditor, WhatTheEditorWritesBecomesTheTextureAndUndoBringsTheOldOneBack) {
  for (bool reverse : {false, true}) {
    for (const Format& format : kFormats) {
      SCOPED_TRACE(std::string(format.setting) + (reverse ? " reversed" : ""));
      WriteBytes(Aside() / "new", format.encode(Texture(40)));
      Settings(Script("paint.sh", "cp \"$ASIDE/new\" \"$1\""), format.setting, reverse ? "R:YES\n" : "");
      WriteBytes(box.Work() / "RUNWAY.R8", Texture());
      // Back in the reversed view, the texture is saved in its own orientation again.
      RunResult run = Run("S F A PAINTED.R8 {Enter} U F A BEFORE.R8 {Enter} {Alt+X}");
      EXPECT_EQ(run.exitCode, kExitOk) << run.output;
      EXPECT_EQ(ReadBytes(box.Work() / "PAINTED.R8"), Texture(40));
      EXPECT_EQ(ReadBytes(box.Work() / "BEFORE.R8"), Texture());
      EXPECT_FALSE(TransferFilesLeft(Temp()));
      // Removed so that the next pass can read only files its own run has written.
      fs::remove(box.Work() / "PAINTED.R8");
      fs::remove(box.Work() / "BEFORE.R8");
    }
  }
}

TEST_F(ExternalEditor, ACompressedR8IsDecodedAsOpenDoes) {
  auto packed = CompressR8(Texture(40));
  ASSERT_TRUE(packed.has_value());
  WriteBytes(Aside() / "new", *packed);
  Settings(Script("paint.sh", "cp \"$ASIDE/new\" \"$1\""), "R8");
  ASSERT_EQ(Run("S F S {Alt+X}").exitCode, kExitOk);
  EXPECT_EQ(Saved(), Texture(40));

  // Bytes that do not decode leave the texture as it was, without a message.
  WriteBytes(Aside() / "new", {0xFF, 0x00, 0x13});
  // The run above saved Texture(40) over RUNWAY.R8, so the starting texture has to be put back
  // before the next check.
  WriteBytes(box.Work() / "RUNWAY.R8", Texture());
  // This run shows that no message appears; the next one saves, to show that the texture is
  // unchanged.
  EXPECT_EQ(Run("S {Alt+X}").exitCode, kExitOk);
  ASSERT_EQ(Run("S F S {Alt+X}").exitCode, kExitOk);
  EXPECT_EQ(Saved(), Texture());
}

TEST_F(ExternalEditor, FailuresOnTheWayBack) {
  struct Case {
    const char* name;
    std::string body;  // the editor script; empty: the editor does not exist
    const char* format;
    bool message;
  };
  std::vector<std::uint8_t> small = Bitmap(Texture(40)).EncodeBMP(BuiltInPalette());
  small[18] = 128;  // width 128: wrong format
  WriteBytes(Aside() / "small.bmp", small);
  const Case cases[] = {
      {"deleted: Couldn't open tempfile", "rm -f \"$1\"", "BMP", true},
      {"deleted R8", "rm -f \"$1\"", "R8", true},
      {"a BMP of another size: its size said", "cp \"$ASIDE/small.bmp\" \"$1\"", "BMP", true},
      {"cut short: Couldn't read from tempfile", "head -c 1000 \"$ASIDE/full.pcx\" > \"$1\"", "PCX", true},
      {"no such editor: Couldn't launch editor for", "", "R8", true},
  };
  WriteBytes(Aside() / "full.pcx", Bitmap(Texture(40)).EncodePCX(BuiltInPalette()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path editor = c.body.empty() ? box.Root() / "no such editor" : Script("fail.sh", c.body);
    Settings(editor, c.format);
    WriteBytes(box.Work() / "RUNWAY.R8", Texture());
    EXPECT_EQ(Run("S {Alt+X}").exitCode, c.message ? kMessageWaited : kExitOk);
    // The texture stays as it was (a file cut short leaves the rows read so far, as Import BMP
    // does; Undo brings them back).
    RunResult run = Run(c.message ? "S x F S {Alt+X}" : "S F S {Alt+X}");
    EXPECT_EQ(run.exitCode, kExitOk) << run.output;
    if (std::string(c.format) != "PCX") {
      EXPECT_EQ(Saved(), Texture());
    }
    EXPECT_FALSE(TransferFilesLeft(Temp()));
  }
}

// The colours a texture shows through the built-in palette.
std::vector<std::uint8_t> Colours(const std::vector<std::uint8_t>& indices) {
  std::vector<std::uint8_t> rgb;
  for (std::uint8_t i : indices) rgb.insert(rgb.end(), BuiltInPalette().begin() + 3 * i, BuiltInPalette().begin() + 3 * i + 3);
  return rgb;
}

std::vector<std::uint8_t> Flipped(std::vector<std::uint8_t> pixels) {
  for (int y = 0; y < 128; ++y)
    std::swap_ranges(pixels.begin() + y * 256, pixels.begin() + y * 256 + 256, pixels.begin() + (255 - y) * 256);
  return pixels;
}

TEST_F(ExternalEditor, WhatPaintProgramsSaveComesBackOrIsRefusedWithItsReason) {
  // ImageMagick's convert writes what real editors write: other depths, other names beside the
  // transfer file, other sizes. Each picture that comes back is flipped, so that its arrival shows.
  struct Case {
    const char* name;
    const char* format;  // the transfer format
    std::string body;
    bool arrives;   // the texture shows the flipped picture (else it is as it was)
    bool message;   // a message waited for a key (ImageMagick's PNGs hold only the colours used, in
                    // another order: they are mapped, and that is said)
  };
  const Case cases[] = {
      {"a 24-bit BMP of the same picture", "BMP", "convert \"$1\" -flip -type TrueColor BMP3:\"$1\"", true, true},
      {"an RLE8 BMP", "BMP", "convert \"$1\" -flip -compress RLE BMP3:\"$1\"", true, false},
      {"an RGB PCX of 3 planes: refused", "PCX", "convert \"$1\" -flip -type TrueColor PCX:\"$1\"", false, true},
      {"a PNG beside the transfer file", "BMP", "convert \"$1\" -flip \"${1%.*}.png\"", true, true},
      {"a PNG under a doubled extension", "PCX", "convert \"$1\" -flip \"$1.png\"", true, true},
      {"a 24-bit PNG beside an R8 transfer", "R8", "convert -size 256x256 xc:red -type TrueColor \"PNG24:${1%.*}.PNG\"", false, true},
      {"a 128 x 128 result: its size said", "BMP", "convert \"$1\" -flip -resize 128x128 BMP3:\"$1\"", false, true},
      {"an editor that saves nothing", "BMP", "true", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings(Script("paint.sh", c.body), c.format);
    WriteBytes(box.Work() / "RUNWAY.R8", Texture());
    RunResult run = Run(c.message ? "S x F S {Alt+X}" : "S F S {Alt+X}");
    EXPECT_EQ(run.exitCode, kExitOk) << run.output;
    if (std::string(c.name).find("xc:red") == std::string::npos && std::string(c.format) != "R8") {
      EXPECT_EQ(Colours(Saved()), Colours(c.arrives ? Flipped(Texture()) : Texture()));
    }
    EXPECT_FALSE(TransferFilesLeft(Temp()));
    // A message where one is due, none elsewhere: without the extra key the run waits.
    WriteBytes(box.Work() / "RUNWAY.R8", Texture());
    EXPECT_EQ(Run("S {Alt+X}").exitCode, c.message ? kMessageWaited : kExitOk);
    EXPECT_FALSE(TransferFilesLeft(Temp()));
  }
  // Undo after a mapped picture brings back the texture before the editor ran.
  Settings(Script("paint.sh", cases[0].body), "BMP");
  WriteBytes(box.Work() / "RUNWAY.R8", Texture());
  ASSERT_EQ(Run("S x U F S {Alt+X}").exitCode, kExitOk);
  EXPECT_EQ(Saved(), Texture());
}

TEST_F(ExternalEditor, APictureThatWasBesideTheTransferFileBeforeIsNeitherReadNorRemoved) {
  // Left by an earlier session under the name the transfer file's stem takes now.
  const std::vector<std::uint8_t> stale = Bitmap(Texture(90)).EncodeBMP(BuiltInPalette());
  WriteBytes(Temp() / "TMP1.bmp.png", stale);
  WriteBytes(Temp() / "TMP1.png", stale);
  Settings(Script("paint.sh", "true"), "BMP");
  ASSERT_EQ(Run("S F S {Alt+X}").exitCode, kExitOk);
  EXPECT_EQ(Saved(), Texture());
  EXPECT_EQ(ReadBytes(Temp() / "TMP1.png"), stale);
  EXPECT_EQ(ReadBytes(Temp() / "TMP1.bmp.png"), stale);
  EXPECT_FALSE(fs::exists(Temp() / "TMP1.BMP"));
}

TEST_F(ExternalEditor, NoEditorSetIsSaidAndNothingRuns) {
  // Without an X: line there is no editor to start.
  box.WriteSettings();
  EXPECT_EQ(Run("S {Alt+X}").exitCode, kMessageWaited);
  EXPECT_FALSE(TransferFilesLeft(Temp()));
}

TEST_F(ExternalEditor, ATransferFolderThatCannotBeWrittenIsSaid) {
  Settings(CopyingEditor(), "R8");
  EXPECT_EQ(Run("S {Alt+X}", {"R8TEMP=" + (box.Root() / "missing").string()}).exitCode, kMessageWaited);
  // The copying editor would have left this file, so its absence shows that the editor was not
  // started.
  EXPECT_FALSE(fs::exists(Aside() / "copy"));
}

TEST_F(ExternalEditor, TheTransferFolderComesFromR8TempThenTempThenTheCurrentFolder) {
  fs::create_directories(box.Root() / "other");
  struct Case {
    const char* name;
    std::vector<std::string> env;
    fs::path folder;
  };
  // The first case sets both variables to different folders, so R8TEMP has to win over TEMP.
  const Case cases[] = {
      {"R8TEMP without a separator", {"R8TEMP=" + Temp().string(), "TEMP=" + (box.Root() / "other").string()}, Temp()},
      {"R8TEMP with a separator", {"R8TEMP=" + Temp().string() + "/"}, Temp()},
      {"TEMP when R8TEMP is not set", {"R8TEMP=", "TEMP=" + (box.Root() / "other").string()}, box.Root() / "other"},
      {"neither: the current folder", {"R8TEMP="}, box.Work()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings(CopyingEditor(), "R8");
    ASSERT_EQ(Run("S {Alt+X}", c.env).exitCode, kExitOk);
    const auto args = Arguments();
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(fs::path(args[1]).parent_path(), c.folder);
    EXPECT_FALSE(TransferFilesLeft(c.folder));
  }
}

TEST_F(ExternalEditor, ANameWithBlanksQuotesAndShellSyntaxIsOneArgumentAndRunsNothingElse) {
  // If this name went through a shell unquoted, it would split at the blanks and the semicolon,
  // and the touch commands would leave PWNED files behind. It has no slash because it must be one
  // folder name.
  const std::string odd = "a b \"q\" 'x' ; $(touch PWNED) `touch PWNED2` & c";
  const fs::path folder = box.Root() / odd;
  fs::create_directories(folder / "temp");
  // The editor's own folder has a third marker, so the program path is checked as well as the
  // argument.
  Settings(CopyingEditor(folder / "editor dir; $(touch PWNED3)"), "BMP");
  RunResult run = Run("S {Alt+X}", {"R8TEMP=" + (folder / "temp").string()});
  ASSERT_EQ(run.exitCode, kExitOk) << run.output;
  const auto args = Arguments();
  ASSERT_EQ(args.size(), 2u);
  EXPECT_EQ(args[0], "1");
  EXPECT_EQ(fs::path(args[1]).parent_path(), folder / "temp");
  EXPECT_EQ(ReadBytes(Aside() / "copy"), kFormats[1].encode(Texture()));
  // touch gets a relative name, so a marker would land in the current folder of whatever ran it;
  // these are the likely places.
  for (const fs::path& where : {box.Root(), box.Work(), folder, folder / "temp", box.Bin()}) {
    for (const char* name : {"PWNED", "PWNED2", "PWNED3"}) {
      EXPECT_FALSE(fs::exists(where / name)) << where / name;
    }
  }
}

// --- DOS shell without a terminal on standard input: the desktop's terminal window ---

TEST_F(ExternalEditor, TheShellOpensTheTerminalWindowInTheCurrentFolderAndWaitsForIt) {
  box.WriteSettings();
  // The sleep makes the waiting visible: a program that went on at once could exit before pwd is
  // written. The count shows that the terminal gets no arguments.
  const fs::path terminal = Script("terminal.sh", "sleep 0.2\npwd > \"$ASIDE/pwd\"\necho \"$#\" > \"$ASIDE/count\"");
  RunResult run = Run("F D {Alt+X}", {"TERMINAL=" + terminal.string()});
  EXPECT_EQ(run.exitCode, kExitOk) << run.output;
  EXPECT_NE(run.output.find("Shell to DOS...\nType EXIT to return to TEXFAB\n"), std::string::npos);
  // pwd may print the path with symbolic links resolved, so the expected path is resolved too.
  EXPECT_EQ(ReadText(Aside() / "pwd"), fs::canonical(box.Work()).string() + "\n");
  EXPECT_EQ(ReadText(Aside() / "count"), "0\n");
}

// --- DOS shell with a terminal on standard input: the shell runs there ---

TEST_F(ExternalEditor, WithATerminalTheShellRunsThereAndNoTerminalWindowOpens) {
  // O_NOCTTY keeps the new pseudo-terminal from becoming the test's own controlling terminal. This
  // descriptor stays open until all runs are done, since the other end depends on it.
  const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  // grantpt and unlockpt must come before the other end is opened by the name from ptsname.
  ASSERT_EQ(::grantpt(terminal), 0);
  ASSERT_EQ(::unlockpt(terminal), 0);
  box.SetStandardInput(::ptsname(terminal));
  box.WriteSettings();
  // The word "terminal" is written only if standard input is a terminal; the folder is appended in
  // either case.
  const fs::path shell = Script("shell.sh", "[ -t 0 ] && echo terminal > \"$ASIDE/shell\"\npwd >> \"$ASIDE/shell\"");
  const fs::path window = Script("window.sh", "echo window > \"$ASIDE/window\"");
  struct Case {
    const char* name;
    std::vector<std::string> env;
  };
  // In the first case /bin/false would leave no trace, so COMSPEC must win over SHELL. The second
  // leaves COMSPEC out, so $SHELL has to be used.
  const Case cases[] = {
      {"COMSPEC", {"COMSPEC=" + shell.string(), "SHELL=/bin/false", "TERMINAL=" + window.string()}},
      {"COMSPEC unset: $SHELL", {"SHELL=" + shell.string(), "TERMINAL=" + window.string()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The script appends its folder, so lines from the earlier pass could otherwise hide a missing
    // "terminal" line.
    fs::remove(Aside() / "shell");
    RunResult run = Run("F D {Alt+X}", c.env);
    EXPECT_EQ(run.exitCode, kExitOk) << run.output;
    EXPECT_EQ(ReadText(Aside() / "shell"), "terminal\n" + fs::canonical(box.Work()).string() + "\n");
    EXPECT_FALSE(fs::exists(Aside() / "window"));
  }
  ::close(terminal);
}

// TERMINAL names a file that does not exist, and the message about it takes the Alt+X, so the run
// ends waiting for a key.
TEST_F(ExternalEditor, AShellThatCannotStartIsSaid) {
  box.WriteSettings();
  RunResult run = Run("F D {Alt+X}", {"TERMINAL=" + (box.Root() / "no terminal").string()});
  EXPECT_EQ(run.exitCode, kMessageWaited) << run.output;
}

}  // namespace
}  // namespace texfab::testing
