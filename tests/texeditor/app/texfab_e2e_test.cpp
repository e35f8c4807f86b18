// The texfab binary end to end: start-up messages and exit codes, the first run, and the File
// menu's commands as a user types them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <fstream>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "special_targets.h"
#include "texfab_runner.h"
#include "texture/file_bytes.h"
#include "texture/file_writer.h"
#include "texture/palette.h"
#include "texture/r8_bitmap.h"
#include "texture/r8_encoder.h"

namespace texfab::testing {
namespace {
namespace fs = std::filesystem;

constexpr int kScriptExhausted = 3;  // the headless machine ran out of keys: still running
constexpr const char* kDefaultSettings =
    "R:NO\r\nZ:NO\r\nC:YES\r\nE:.R8\r\nB:\r\nS:\r\nT:.\\\r\nX:\r\nP:BMP\r\n";

// Bands of colours that differ from top to bottom and left to right, so a flip or a lost row
// shows; long runs keep the compressed form short.
std::vector<std::uint8_t> Texture() {
  std::vector<std::uint8_t> pixels(65536);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) pixels[y * 256 + x] = static_cast<std::uint8_t>(32 + y / 8 + (x < 64 ? 100 : 0));
  return pixels;
}

std::vector<std::uint8_t> Compressed(const std::vector<std::uint8_t>& pixels) {
  auto packed = CompressR8(pixels);
  EXPECT_TRUE(packed.has_value());
  return packed.value_or(std::vector<std::uint8_t>{});
}

std::string SnapDir() {
  fs::path dir = fs::path(PROJECT_BINARY_DIR) / "snaps" / "texfab";
  fs::create_directories(dir);
  return dir.string();
}

class TexfabE2E : public ::testing::Test {
 protected:
  TexfabE2E() : box(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}
  fs::path Work(const char* name) const { return box.Work() / name; }
  TexfabSandbox box;
};

TEST_F(TexfabE2E, TwoArgumentsPrintTheUsageAndLeaveNoSettingsFile) {
  RunResult run = box.Run({"a", "b"}, "{Alt+X}");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output, "TEXFAB [file.ext]\n");
  EXPECT_FALSE(fs::exists(box.SettingsFile()));
}

// --help and --version answer without starting (no settings file); an unknown option is a usage
// error; -- lets a file name start with '-'.
TEST_F(TexfabE2E, HelpVersionAndOptionsOnTheCommandLine) {
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string starts;
  } cases[] = {
      {{"--help"}, 0, "usage: texfab [FILE.R8]\n"},
      {{"-h"}, 0, "usage: texfab [FILE.R8]\n"},
      {{"--version"}, 0, "texfab "},
      {{"--version", "a"}, 1, "TEXFAB [file.ext]\n"},
      {{"--bogus"}, 2, "texfab: unknown option --bogus\nTEXFAB [file.ext]\n"},
      {{"a", "--", "b"}, 1, "TEXFAB [file.ext]\n"},
  };
  for (const auto& c : cases) {
    RunResult run = box.Run(c.args, "{Alt+X}");
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args[0];
    EXPECT_EQ(run.output.rfind(c.starts, 0), 0u) << run.output;
    EXPECT_FALSE(fs::exists(box.SettingsFile())) << c.args[0];
  }
  EXPECT_NE(box.Run({"--version"}, "").output.find("TEXFAB Version 0.91"), std::string::npos);
  RunResult dashed = box.Run({"--", "-missing.r8"}, "{Alt+X}");
  EXPECT_EQ(dashed.exitCode, 1);
  EXPECT_NE(dashed.output.find("Error reading \"-missing.r8\""), std::string::npos) << dashed.output;
}

TEST_F(TexfabE2E, FirstRunWritesTheDefaultsAndEscEndsWithOne) {
  RunResult run = box.Run({}, "{Snap:first-run-dialog} {Esc}", SnapDir());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_EQ(ReadText(box.SettingsFile()), kDefaultSettings);
  EXPECT_TRUE(fs::exists(fs::path(SnapDir()) / "first-run-dialog.png"));
}

// A host path typed into the path field: "/" separates and a blank belongs to the name; the
// settings keep the DOS form.
TEST_F(TexfabE2E, FirstRunTakesAHostPathWithABlank) {
  fs::create_directories(Work("My Textures"));
  std::string typed;
  for (char c : Work("My Textures").string()) typed += c == ' ' ? std::string(" {Space} ") : std::string(1, c);
  std::string dir = TexfabSandbox::DosFolder(Work("My Textures"));
  for (char& c : dir) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  RunResult run = box.Run({}, typed + " {Enter} {Enter} {Alt+X}");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string settings = ReadText(box.SettingsFile());
  EXPECT_NE(settings.find("T:" + dir + "\r\n"), std::string::npos) << settings;
}

TEST_F(TexfabE2E, DefaultsChooseEveryTransferFormat) {
  for (auto [key, line] : {std::pair{"X", "P:PCX"}, {"M", "P:BMP"}, {"8", "P:R8"}}) {
    box.WriteSettings("P:BMP\n");
    RunResult run = box.Run({}, std::string("D ") + key + " {Enter} {Alt+X}");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string settings = ReadText(box.SettingsFile());
    EXPECT_NE(settings.find(std::string(line) + "\r\n"), std::string::npos) << key << ": " << settings;
  }
}

TEST_F(TexfabE2E, FirstRunStoresTheTextureDirectory) {
  fs::create_directories(Work("TEX"));
  // A missing folder is refused first; then the sub-folder of the work folder is taken.
  std::string typed = TexfabSandbox::DosFolder(Work("TEX"));
  std::string dir = typed;
  for (char& c : dir) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  RunResult run = box.Run({}, "NOWHERE {Enter} x " + typed + " {Enter} {Enter} {Alt+X}");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::string settings = ReadText(box.SettingsFile());
  EXPECT_NE(settings.find("T:" + dir + "\r\n"), std::string::npos) << settings;
  EXPECT_EQ(settings.find("T:.\\"), std::string::npos);
}

TEST_F(TexfabE2E, EscOnTheRetryQuestionOfTheFirstRunEndsWithOne) {
  RunResult run = box.Run({}, "NOWHERE {Enter} {Esc}");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(fs::exists(box.SettingsFile()));
}

TEST_F(TexfabE2E, CommandLineFileThatIsCompressedOrMissingIsRefused) {
  box.WriteSettings();
  WriteBytes(Work("PACKED.R8"), Compressed(Texture()));
  for (const char* name : {"PACKED.R8", "MISSING.R8"}) {
    RunResult run = box.Run({name}, "{Alt+X}");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, std::string("Error reading \"") + name + "\"\n");
  }
}

TEST_F(TexfabE2E, SettingsFileThatCannotBeCreatedStopsTheStart) {
  fs::create_directories(box.SettingsFile());  // a folder where the file should be
  RunResult run = box.Run({}, "{Alt+X}");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output, "Couldn't create " + box.SettingsFile().string() + "\n");
}

// The settings file lives beside the binary also when no drive maps the binary's folder.
TEST_F(TexfabE2E, SettingsFileStaysBesideTheBinaryWhateverTheDriveMap) {
  const std::string drives = "TEXFAB_DRIVES=C=" + box.Work().string();
  RunResult run = box.Run({}, "{Esc}", "", {drives});
  EXPECT_EQ(run.exitCode, 1) << run.output;  // Esc in the first-run dialog
  EXPECT_EQ(ReadText(box.SettingsFile()), kDefaultSettings);
  EXPECT_FALSE(fs::exists(Work("TEXFAB.INI")));
}

// A settings file that may not be replaced is left alone, and a message says so (it waits for a
// key: the script's last key answers it, and the run then ends for want of keys with status 3).
TEST_F(TexfabE2E, DefaultsThatCannotBeSavedAreToldAndTheFileKept) {
  box.WriteSettings("R:NO\n");
  const std::string before = ReadText(box.SettingsFile());
  fs::permissions(box.SettingsFile(), fs::perms::owner_read);
  RunResult run = box.Run({}, "D R {Enter} {Alt+X}");
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_EQ(ReadText(box.SettingsFile()), before);
  run = box.Run({}, "D R {Enter} x {Alt+X}");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  fs::permissions(box.SettingsFile(), fs::perms::owner_all);
}

TEST_F(TexfabE2E, DefaultsEnterSavesAndBringsTheViewInLine) {
  box.WriteSettings("R:NO\n");
  WriteBytes(Work("RUNWAY.R8"), Texture());
  // Enter saves Reverse and Zoom on; the textures are flipped as by the R key, so a save still
  // writes the file's own orientation.
  RunResult run = box.Run({"RUNWAY.R8"}, "D R Z C {Enter} F A COPY.R8 {Enter} {Alt+X}");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::string settings = ReadText(box.SettingsFile());
  EXPECT_NE(settings.find("R:YES\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("Z:YES\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("C:NO\r\n"), std::string::npos) << settings;
  EXPECT_EQ(ReadBytes(Work("COPY.R8")), Texture());
}

TEST_F(TexfabE2E, DefaultsEscKeepsTheFileAndTheView) {
  box.WriteSettings("R:NO\n");
  const std::string before = ReadText(box.SettingsFile());
  WriteBytes(Work("RUNWAY.R8"), Texture());
  // Reverse on in the view, toggled off in the dialog, then Esc: the file keeps its values.
  RunResult run = box.Run({"RUNWAY.R8"}, "R D R Z {Esc} F A COPY.R8 {Enter} {Alt+X}");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadText(box.SettingsFile()), before);
  EXPECT_EQ(ReadBytes(Work("COPY.R8")), Texture());
  // The view stayed reversed and unzoomed: the next visit shows and saves exactly that.
  run = box.Run({"RUNWAY.R8"}, "R D R Z {Esc} D {Enter} {Alt+X}");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::string settings = ReadText(box.SettingsFile());
  EXPECT_NE(settings.find("R:YES\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("Z:NO\r\n"), std::string::npos) << settings;
}

TEST_F(TexfabE2E, DefaultsDialogFieldsAndTheirChecks) {
  struct Case {
    const char* keys;
    const char* expectedLine;
  };
  // x answers a message; a refused directory opens its field again (Esc closes it), and leaving
  // then asks "Texture directory not OK. Leave anyway".
  const Case cases[] = {
      {"D T . {Enter} {Enter} {Alt+X}", "T:.\\\r\n"},
      {"D T NOWHERE {Enter} x {Esc} {Enter} y {Alt+X}", "T:NOWHERE\\\r\n"},
      {"D T NOWHERE {Enter} x {Esc} {Enter} n {Esc} y {Alt+X}", "T:C:\\"},
      {"D E pcx {Enter} {Enter} {Alt+X}", "E:.PCX\r\n"},
      {"D 8 {Enter} {Alt+X}", "P:R8\r\n"},
      {"D P NOEDITOR {Enter} x {Esc} {Enter} y {Alt+X}", "X:NOEDITOR\r\n"},
      // A program of this system: a path, or a name found on PATH.
      {"D P /bin/sh {Enter} {Enter} {Alt+X}", "X:/bin/sh\r\n"},
      {"D P sh {Enter} {Enter} {Alt+X}", "X:sh\r\n"},
  };
  for (const Case& c : cases) {
    box.WriteSettings();
    RunResult run = box.Run({}, c.keys);
    EXPECT_EQ(run.exitCode, 0) << c.keys << "\n" << run.output;
    std::string settings = ReadText(box.SettingsFile());
    EXPECT_NE(settings.find(c.expectedLine), std::string::npos) << c.keys << "\n" << settings;
  }
}

TEST_F(TexfabE2E, FailedPaletteOpensTheDefaultsAndAsksBeforeLeaving) {
  struct Case {
    const char* keys;
    const char* basicLine;
  };
  // x dismisses the start-up message; Enter asks "Basic palette not OK. Leave anyway": n stays,
  // y leaves with the path kept; clearing the path no longer asks.
  const Case cases[] = {
      {"x {Enter} y {Alt+X}", "B:MISSING.PAL\r\n"},
      {"x {Enter} n B {End} {Backspace*11} {Enter} {Enter} {Alt+X}", "B:\r\n"},
  };
  for (const Case& c : cases) {
    box.WriteSettings("B:MISSING.PAL\n");
    RunResult run = box.Run({}, c.keys);
    EXPECT_EQ(run.exitCode, 0) << c.keys;
    std::string settings = ReadText(box.SettingsFile());
    EXPECT_NE(settings.find(c.basicLine), std::string::npos) << c.keys << "\n" << settings;
  }
}

TEST_F(TexfabE2E, CorruptHeapAtACheckpointEndsWithItsMessage) {
  box.WriteSettings();
  RunResult run = box.Run({}, "{Alt+X}", "", {"TEXFAB_HEAP_FAIL=1"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output.rfind("\nDEBUG: Heap corrupt in file TEXFAB in line ", 0), 0u) << run.output;
}

TEST_F(TexfabE2E, QuitAsksAndAltXDoesNot) {
  box.WriteSettings();
  struct Case {
    const char* keys;
    int exitCode;
  };
  const Case cases[] = {
      {"Q n", kScriptExhausted},      // declined: still running when the keys run out
      {"Q y", 0},
      {"{Alt+Q} Y", 0},
      {"{Alt+X}", 0},
      {"{Esc} {Esc}", kScriptExhausted},  // Esc at the main menu does nothing
      {"F {Alt+X}", 0},                   // Alt+X inside a submenu
      {"I {Alt+X}", 0},
      {"M {Esc} C {Esc} E {Esc} P {Esc} {Alt+X}", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(box.Run({}, c.keys).exitCode, c.exitCode) << c.keys;
}

TEST_F(TexfabE2E, OpenACompressedFileThroughTheSelectorAndSaveItRaw) {
  box.WriteSettings();
  WriteBytes(Work("RUNWAYC.R8"), Compressed(Texture()));
  std::vector<std::uint8_t> raw(65536);
  for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<std::uint8_t>(i % 256 ^ i / 256);
  WriteBytes(Work("RUNWAY.R8"), raw);
  // Enter on the name field lists the folder (the raw file first, with its preview); Down and
  // Enter open the compressed one.
  RunResult run = box.Run(
      {}, "F O {Enter} {Snap:file-selector} {Down} {Enter} F A COPY.R8 {Enter} {Alt+X}", SnapDir());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadBytes(Work("COPY.R8")), Texture());
  EXPECT_TRUE(fs::exists(fs::path(SnapDir()) / "file-selector.png"));
}

TEST_F(TexfabE2E, TheBundledCompressedSampleOpensAsTheRawOne) {
  const fs::path samples = fs::path(PROJECT_SOURCE_DIR) / "samples" / "texture";
  if (!fs::exists(samples / "RUNWAYC.R8")) GTEST_SKIP() << "no bundled samples";
  box.WriteSettings();
  fs::copy_file(samples / "RUNWAYC.R8", Work("RUNWAYC.R8"));
  RunResult run = box.Run({}, "F O RUNWAYC.R8 {Enter} F A COPY.R8 {Enter} {Alt+X}");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadBytes(Work("COPY.R8")), ReadBytes(samples / "RUNWAY.R8"));
}

TEST_F(TexfabE2E, NewAndSaveAsWithTheOverwriteQuestion) {
  box.WriteSettings();
  WriteBytes(Work("OLD.R8"), Texture());
  // No keeps the file; a following Save still has no name and asks again; yes overwrites and
  // keeps the old file as .BAK.
  RunResult run = box.Run({}, "F N y F A OLD.R8 {Enter} n");
  EXPECT_EQ(run.exitCode, kScriptExhausted);
  EXPECT_EQ(ReadBytes(Work("OLD.R8")), Texture());

  run = box.Run({}, "F N y F A OLD.R8 {Enter} y {Alt+X}");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadBytes(Work("OLD.R8")), std::vector<std::uint8_t>(65536, 0));
  EXPECT_EQ(ReadBytes(Work("OLD.BAK")), Texture());
}

TEST_F(TexfabE2E, DecliningTheOverwriteKeepsTheOldPathForSave) {
  box.WriteSettings();
  WriteBytes(Work("A.R8"), Texture());
  WriteBytes(Work("B.R8"), std::vector<std::uint8_t>(65536, 7));
  RunResult run = box.Run({"A.R8"}, "F N n F A B.R8 {Enter} n {F2} {Alt+X}");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadBytes(Work("B.R8")), std::vector<std::uint8_t>(65536, 7));
  EXPECT_EQ(ReadBytes(Work("A.BAK")), Texture());  // F2 saved to A.R8
}

// A host file in lower case is found through its upper-cased DOS name; saving it with BAK files
// on (the default) must write the new texture under the file's own name, not the DOS spelling.
TEST_F(TexfabE2E, SavingAFileOfLowerCaseNameKeepsItsName) {
  box.WriteSettings();
  WriteBytes(Work("runway.r8"), Texture());
  WriteBytes(Work("shot.bmp"), {1, 2, 3});
  RunResult run = box.Run({"runway.r8"}, "{F2} F E SHOT.BMP {Enter} y {Esc} {Alt+X}");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadBytes(Work("runway.r8")), Texture());
  EXPECT_FALSE(fs::exists(Work("RUNWAY.R8")));
  // The backup takes the host name with ".BAK"; an export's backup appends ".BAK" to the whole name.
  EXPECT_EQ(ReadBytes(Work("runway.BAK")), Texture());
  EXPECT_EQ(fs::file_size(Work("shot.bmp")), 66614u);
  EXPECT_FALSE(fs::exists(Work("SHOT.BMP")));
  EXPECT_EQ(ReadBytes(Work("shot.bmp.BAK")), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_TRUE(fs::exists(Work("runway.BAK")));  // the export kept the texture's backup
}

// Two pictures whose names differ only in case: the one picked from the list is the one saved.
TEST_F(TexfabE2E, SaveLandsOnTheFileThatWasOpenedNotItsCaseTwin) {
  box.WriteSettings();
  const std::vector<std::uint8_t> upper(65536, 11), lower(65536, 22);
  WriteBytes(Work("DUP.R8"), upper);
  WriteBytes(Work("dup.r8"), lower);
  // Files are listed in name order before the folders (here "..\\"), so End Up picks dup.r8.
  RunResult run = box.Run({}, "F O {Enter} {End} {Up} {Enter} {F2} {Alt+X}");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadBytes(Work("DUP.R8")), upper);
  EXPECT_EQ(ReadBytes(Work("dup.r8")), lower);
  EXPECT_EQ(ReadBytes(Work("dup.BAK")), lower);
  EXPECT_FALSE(fs::exists(Work("DUP.BAK")));
}

// A target that is no file, a read-only one, or a backup that cannot be made stops the save with
// a message before any question, and leaves every file as it was.
TEST_F(TexfabE2E, SavesRefuseWhatTheyMayNotReplace) {
  box.WriteSettings();
  WriteBytes(Work("A.R8"), Texture());
  ASSERT_EQ(::mkfifo(Work("PIPE.BMP").c_str(), 0600), 0);
  WriteBytes(Work("LOCKED.R8"), std::vector<std::uint8_t>(65536, 5));
  fs::permissions(Work("LOCKED.R8"), fs::perms::owner_read);
  fs::create_directories(Work("A.BAK"));
  // Export to a FIFO (never waited on), Save As over a read-only file (no overwrite question: the
  // "y" would otherwise answer it), and F2 whose backup name is a folder.
  RunResult run = box.Run({"A.R8"}, "F E PIPE.BMP {Enter} x F A LOCKED.R8 {Enter} x {Esc} {F2} x {Alt+X}");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(fs::status(Work("PIPE.BMP")).type(), fs::file_type::fifo);
  EXPECT_EQ(ReadBytes(Work("LOCKED.R8")), std::vector<std::uint8_t>(65536, 5));
  EXPECT_EQ(ReadBytes(Work("A.R8")), Texture());
  EXPECT_TRUE(fs::is_directory(Work("A.BAK")));
  for (const auto& entry : fs::directory_iterator(box.Work())) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();  // no temp file
  }
}

TEST_F(TexfabE2E, ExportThenImportBmpRestoresTheTexture) {
  box.WriteSettings();
  WriteBytes(Work("RUNWAY.R8"), Texture());
  RunResult run = box.Run({"RUNWAY.R8"},
                          "F E OUT.BMP {Enter} {Esc} F N y F I OUT.BMP {Enter} {Esc} "
                          "F A BACK.R8 {Enter} {Alt+X}");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(fs::file_size(Work("OUT.BMP")), 66614u);
  EXPECT_EQ(ReadBytes(Work("BACK.R8")), Texture());
}

// The colours a texture shows through the built-in palette.
std::vector<std::uint8_t> Colours(const std::vector<std::uint8_t>& indices) {
  std::vector<std::uint8_t> rgb;
  for (std::uint8_t i : indices) rgb.insert(rgb.end(), BuiltInPalette().begin() + 3 * i, BuiltInPalette().begin() + 3 * i + 3);
  return rgb;
}

// Import BMP of what paint programs save, made by ImageMagick's convert from the texture's own BMP
// (flipped, so that a picture taken shows): taken as it is, mapped to the palette (said), or
// refused with its reason (the texture unchanged); Undo brings back the texture before the import.
TEST_F(TexfabE2E, ImportTakesEveryPictureOfATextureAndSaysWhatItDid) {
  box.WriteSettings();
  R8Bitmap texture;
  ASSERT_EQ(texture.ReadR8Bytes(Texture()), LoadResult::Done);
  WriteBytes(Work("OWN.BMP"), texture.EncodeBMP(BuiltInPalette()));
  texture.FlipVertical();
  const std::vector<std::uint8_t> flipped(texture.Pixels().begin(), texture.Pixels().end());
  // A sound BMP whose pixels start at byte 2000.
  std::vector<std::uint8_t> far = texture.EncodeBMP(BuiltInPalette());
  far.insert(far.begin() + 1078, 2000 - 1078, 0);
  PutLE32(far.data() + 2, static_cast<std::uint32_t>(far.size()));
  PutLE32(far.data() + 10, 2000);
  WriteBytes(Work("FAR.BMP"), far);
  struct Case {
    const char* name;
    std::vector<std::string> convert;  // arguments after "convert OWN.BMP -flip"; empty: the file as made
    bool taken;
    bool message;
  };
  const Case cases[] = {
      {"FAR.BMP", {}, true, false},
      {"RLE.BMP", {"-compress", "RLE", "BMP3:RLE.BMP"}, true, false},
      {"RGB.BMP", {"-type", "TrueColor", "BMP3:RGB.BMP"}, true, true},
      {"PIC.PNG", {"PIC.PNG"}, true, true},
      {"RGB.PCX", {"-type", "TrueColor", "PCX:RGB.PCX"}, false, true},
      {"SMALL.BMP", {"-resize", "128x128", "BMP3:SMALL.BMP"}, false, true},
      {"NOTHING.BMP", {}, false, true},  // missing: "Couldn't open"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.convert.empty()) {
      std::string command = "cd '" + box.Work().string() + "' && convert OWN.BMP -flip";
      for (const std::string& a : c.convert) command += " '" + a + "'";
      ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    WriteBytes(Work("RUNWAY.R8"), Texture());
    const std::string import = std::string("F I ") + c.name + " {Enter} " + (c.message ? "x " : "") + "{Esc} ";
    fs::remove(Work("BACK.R8"));
    fs::remove(Work("UNDONE.R8"));
    RunResult run = box.Run({"RUNWAY.R8"}, import + "F A BACK.R8 {Enter} {Alt+X}");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Colours(ReadBytes(Work("BACK.R8"))), Colours(c.taken ? flipped : Texture()));
    if (c.taken) {
      // Undo after the import, then save: the texture before it.
      run = box.Run({"RUNWAY.R8"}, import + "U F A UNDONE.R8 {Enter} {Alt+X}");
      EXPECT_EQ(run.exitCode, 0) << run.output;
      EXPECT_EQ(ReadBytes(Work("UNDONE.R8")), Texture());
    }
    // The message where one is due: without the key for it the run ends waiting.
    run = box.Run({"RUNWAY.R8"}, std::string("F I ") + c.name + " {Enter} {Alt+X}");
    EXPECT_EQ(run.exitCode != 0, c.message) << run.output;
  }
}

TEST_F(TexfabE2E, FailedOpenRestoresTextureAndPath) {
  box.WriteSettings();
  WriteBytes(Work("RUNWAY.R8"), Texture());
  WriteBytes(Work("EMPTY.R8"), {});
  // The message waits for a key; then Save goes to the restored path with the restored pixels.
  RunResult run = box.Run({"RUNWAY.R8"}, "F O EMPTY.R8 {Enter} {Snap:open-failed} x F S {Alt+X}");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadBytes(Work("RUNWAY.R8")), Texture());
  EXPECT_EQ(ReadBytes(Work("RUNWAY.BAK")), Texture());
  EXPECT_EQ(ReadBytes(Work("EMPTY.R8")).size(), 0u);
}

TEST_F(TexfabE2E, OpeningAMissingNameGivesABlankTextureOfThatName) {
  box.WriteSettings();
  RunResult run = box.Run({}, "F O FRESH.R8 {Enter} F S {Alt+X}");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadBytes(Work("FRESH.R8")), std::vector<std::uint8_t>(65536, 0));
}

TEST_F(TexfabE2E, F2AndF3FromInsideASubmenu) {
  box.WriteSettings();
  WriteBytes(Work("RUNWAY.R8"), Texture());
  WriteBytes(Work("OTHER.R8"), std::vector<std::uint8_t>(65536, 5));
  // F2 in the Image menu saves (a .BAK appears); F3 in the Edit menu opens OTHER.R8, which is
  // then saved under a new name.
  RunResult run = box.Run({"RUNWAY.R8"}, "I {F2} E {F3} OTHER.R8 {Enter} F A NEW.R8 {Enter} {Alt+X}");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadBytes(Work("RUNWAY.BAK")), Texture());
  EXPECT_EQ(ReadBytes(Work("NEW.R8")), std::vector<std::uint8_t>(65536, 5));
}

TEST_F(TexfabE2E, ReverseKeepsFilesInTheirOwnOrientation) {
  box.WriteSettings("R:YES\n");
  WriteBytes(Work("RUNWAY.R8"), Texture());
  WriteBytes(Work("RUNWAYC.R8"), Compressed(Texture()));
  // Command-line load and save; Open of a compressed file and Save As; Export and Import.
  RunResult run = box.Run({"RUNWAY.R8"},
                          "F S F O RUNWAYC.R8 {Enter} F A FROMC.R8 {Enter} "
                          "F E OUT.BMP {Enter} I OUT.BMP {Enter} {Esc} F A FROMBMP.R8 {Enter} "
                          "R F A UNREV.R8 {Enter} {Alt+X}");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadBytes(Work("RUNWAY.R8")), Texture());
  EXPECT_EQ(ReadBytes(Work("FROMC.R8")), Texture());
  EXPECT_EQ(ReadBytes(Work("FROMBMP.R8")), Texture());
  EXPECT_EQ(ReadBytes(Work("UNREV.R8")), Texture());  // R flips the textures and the rule
}

TEST_F(TexfabE2E, WithoutADisplayTheWindowBackendRunsHeadlessAndTakesTheScript) {
  box.WriteSettings();
  WriteBytes(Work("RUNWAY.R8"), Texture());
  RunResult run = box.Run({"RUNWAY.R8"}, "F A COPY.R8 {Enter} {Alt+X}", "",
                          {"TEXFAB_BACKEND=window", "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  ASSERT_NE(run.exitCode, kTimedOut) << "the run hung";
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadBytes(Work("COPY.R8")), Texture()) << "the key script was honoured";
  const std::string warning = "texfab: no display found; running headless\n";
  const auto first = run.output.find(warning);
  EXPECT_NE(first, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(warning, first + 1), std::string::npos) << "one warning line";
}

TEST_F(TexfabE2E, WithoutTheWindowModuleAWindowRunSaysSoAndRunsHeadless) {
  // The sandbox holds the program alone, without texfab-window.so beside it.
  box.WriteSettings();
  WriteBytes(Work("RUNWAY.R8"), Texture());
  RunResult run = box.Run({"RUNWAY.R8"}, "F A COPY.R8 {Enter} {Alt+X}", "",
                          {"TEXFAB_BACKEND=window", "SDL_VIDEODRIVER=dummy"});
  ASSERT_NE(run.exitCode, kTimedOut) << "the run hung";
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadBytes(Work("COPY.R8")), Texture()) << "the key script was honoured";
  EXPECT_NE(run.output.find("texfab: no window backend (texfab-window.so) found; running headless\n"),
            std::string::npos) << run.output;
}

TEST_F(TexfabE2E, AHeadlessRunLoadsNoSdl) {
  box.WriteSettings();
  RunResult run = box.Run({}, "{Alt+X}", "", {"LD_DEBUG=libs"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.output.find("libpng"), std::string::npos) << "the loader's trace was captured";
  EXPECT_EQ(run.output.find("libSDL2"), std::string::npos) << run.output.substr(0, 2000);
}

TEST_F(TexfabE2E, WithoutADisplayOrAKeyScriptOneLineSaysHowToRunHeadless) {
  box.WriteSettings();
  // A bare TEXFAB_KEYS in the extra environment removes the script the runner sets.
  RunResult run = box.Run({}, "", "", {"TEXFAB_BACKEND", "TEXFAB_KEYS", "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_EQ(run.output,
            "texfab: no display (DISPLAY or WAYLAND_DISPLAY); to run headless, give a key script in "
            "TEXFAB_KEYS or TEXFAB_KEYS_FILE, e.g. TEXFAB_KEYS=\"F O {Enter} {Alt+X}\"\n");
}

// The program runs in the user's locale; its screens, files and messages are the same in each.
TEST_F(TexfabE2E, TheLocaleChangesNoOutput) {
  WriteBytes(Work("RUNWAY.R8"), Texture());
  std::vector<std::vector<std::uint8_t>> outputs;
  std::vector<std::string> texts;
  for (const char* locale : {"LC_ALL=C", "LC_ALL=C.UTF-8", "LC_ALL=de_DE.UTF-8"}) {
    box.WriteSettings();
    const fs::path dir = box.Root() / "locale";
    fs::remove_all(dir);
    fs::create_directories(dir);
    RunResult run = box.Run({"RUNWAY.R8"},
                            "C {Right*5} K {Snap:colour} {Esc} P N {Snap:process} {Esc} D {Snap:defaults} {Esc} "
                            "F A OUT.R8 {Enter} F O NOTHERE\\X.R8 {Enter} {Esc} {Alt+X}",
                            dir.string(), {locale, "LANG", "LC_NUMERIC", "LC_CTYPE"});
    ASSERT_EQ(run.exitCode, 0) << locale << ": " << run.output;
    std::vector<std::uint8_t> all = ReadBytes(Work("OUT.R8"));
    for (const char* snap : {"colour.png", "process.png", "defaults.png"}) {
      const std::vector<std::uint8_t> bytes = ReadBytes(dir / snap);
      ASSERT_FALSE(bytes.empty()) << snap;
      all.insert(all.end(), bytes.begin(), bytes.end());
    }
    outputs.push_back(all);
    texts.push_back(run.output + ReadText(box.SettingsFile()));
  }
  for (std::size_t i = 1; i < outputs.size(); ++i) {
    EXPECT_TRUE(outputs[i] == outputs[0]) << "run " << i;
    EXPECT_EQ(texts[i], texts[0]) << "run " << i;
  }
}

TEST_F(TexfabE2E, ASnapshotIsAPauseThatShowsTheFullView) {
  box.WriteSettings();
  fs::path sample = fs::path(PROJECT_SOURCE_DIR) / "samples" / "texture" / "RUNWAY.R8";
  WriteBytes(Work("RUNWAY.R8"), fs::exists(sample) ? ReadBytes(sample) : Texture());
  const fs::path dir = box.Root() / "pause";
  fs::create_directories(dir);
  // Keys typed ahead of the snapshot make the view draw its fast form; the pause completes it,
  // and after a dialog nothing of the dialog is left.
  RunResult run = box.Run({"RUNWAY.R8"}, "{Snap:fresh} {Right} L {Snap:after-keys} {Left} D {Esc} L {Snap:after-dialog} "
                          "{Alt+X}", dir.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto fresh = ReadBytes(dir / "fresh.png");
  ASSERT_FALSE(fresh.empty());
  EXPECT_EQ(ReadBytes(dir / "after-dialog.png"), fresh);
  // One column to the right: a whole view, not its two edge strips over the old one.
  RunResult moved = box.Run({"RUNWAY.R8"}, "{Right} {Snap:moved} {Alt+X}", dir.string());
  ASSERT_EQ(moved.exitCode, 0) << moved.output;
  EXPECT_EQ(ReadBytes(dir / "after-keys.png"), ReadBytes(dir / "moved.png"));
}

// A snapshot goes through the writer: a FIFO or device is never opened, a dangling link never
// makes its target, a link to a file is written through (as Save does); the run goes on.
TEST_F(TexfabE2E, SnapshotsFollowTheTargetRule) {
  box.WriteSettings();
  const fs::path dir = box.Root() / "special";
  fs::create_directories(dir);
  std::string keys;
  std::vector<std::pair<const SpecialTarget*, std::string>> made;
  int n = 0;
  for (const SpecialTarget& target : SpecialTargets()) {
    const std::string name = "snap" + std::to_string(++n);
    if (!MakeSpecialTarget(target.kind, dir / (name + ".png"), box.Root() / (name + "-outside.png"))) continue;
    keys += "{Snap:" + name + "} ";
    made.emplace_back(&target, name);
  }
  const RunResult run = box.Run({}, keys + "{Alt+X}", dir.string());
  ASSERT_NE(run.exitCode, kTimedOut) << "a snapshot waited on its target";
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const auto& [target, name] : made) {
    SCOPED_TRACE(target->name);
    const fs::path png = dir / (name + ".png");
    const fs::path outside = box.Root() / (name + "-outside.png");
    if (*target->reason == '\0') {
      EXPECT_TRUE(fs::is_symlink(png));
      EXPECT_EQ(ReadText(outside).substr(1, 3), "PNG");
    } else {
      EXPECT_NE(run.output.find("texfab: could not write the snapshot " + png.string() + " " + target->reason),
                std::string::npos)
          << run.output;
      EXPECT_FALSE(fs::exists(outside));
      EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(png)));
    }
  }
  for (const auto& entry : fs::directory_iterator(dir)) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();  // no temp file
  }
}

// The longest name a folder takes (255 bytes) saves with F2, its backup in the short form.
TEST_F(TexfabE2E, TheLongestNameSavesWithItsBackup) {
  box.WriteSettings();
  const std::string name = std::string(252, 'l') + ".R8";
  WriteBytes(box.Work() / name, Texture());
  const RunResult run = box.Run({name}, "{F2} {Alt+X}");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadBytes(box.Work() / name), Texture());
  const fs::path backup = BackupNameOf(box.Work() / name);
  EXPECT_LE(backup.filename().string().size(), 255u);
  EXPECT_EQ(ReadBytes(backup), Texture());
}

// TEXFAB_KEYS_FILE is read like every other input: at most 1 MiB, never waiting on a FIFO.
TEST_F(TexfabE2E, KeyScriptFilesAreBoundedAndNeverWaitedOn) {
  box.WriteSettings();
  const fs::path dir = box.Root() / "keys";
  fs::create_directories(dir);
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // An endless device of our own (the zero device's numbers).
  const bool endless = ::mknod((dir / "zero").c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0;
  std::ofstream(dir / "huge") << std::string((1u << 20) + 1, ' ');
  std::ofstream(dir / "good") << "{Alt+X}";
  struct Row {
    const char* file;
    int status;
    const char* message;
  };
  const Row rows[] = {
      {"fifo", kScriptExhausted, ""},  // no writer: an empty script
      {"zero", 2, "is larger than 1 MiB"},
      {"huge", 2, "is larger than 1 MiB"},
      {"missing", 2, "texfab: cannot read the key script file"},
      {"good", 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    if (std::string(row.file) == "zero" && !endless) continue;
    const RunResult run = box.Run({}, "", "", {"TEXFAB_KEYS", "TEXFAB_KEYS_FILE=" + (dir / row.file).string()});
    ASSERT_NE(run.exitCode, kTimedOut) << "the key script file was waited on";
    EXPECT_EQ(run.exitCode, row.status) << run.output;
    EXPECT_NE(run.output.find(row.message), std::string::npos) << run.output;
  }
}

TEST_F(TexfabE2E, PanelScreensAreTheSameOnEveryRun) {
  box.WriteSettings();
  WriteBytes(Work("RUNWAY.R8"), Texture());
  std::vector<std::vector<std::uint8_t>> screens;
  for (const char* name : {"first", "second"}) {
    fs::path dir = box.Root() / name;
    fs::create_directories(dir);
    RunResult run = box.Run({"RUNWAY.R8"}, "{Snap:panel} {Alt+X}", dir.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    screens.push_back(ReadBytes(dir / "panel.png"));
  }
  ASSERT_FALSE(screens[0].empty());
  EXPECT_EQ(screens[0], screens[1]);
}

TEST_F(TexfabE2E, ScreensOfTheMainMenuFileMenuAndDefaults) {
  box.WriteSettings();
  // The bundled sample when it is there, for a screen that looks like real work.
  fs::path sample = fs::path(PROJECT_SOURCE_DIR) / "samples" / "texture" / "RUNWAY.R8";
  WriteBytes(Work("RUNWAY.R8"), fs::exists(sample) ? ReadBytes(sample) : Texture());
  RunResult run = box.Run({"RUNWAY.R8"},
                          "{Snap:main-menu} F {Snap:file-menu} {Esc} D {Snap:defaults-dialog} {Esc} "
                          "{Alt+X}",
                          SnapDir());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* snap : {"main-menu.png", "file-menu.png", "defaults-dialog.png"}) {
    EXPECT_TRUE(fs::exists(fs::path(SnapDir()) / snap)) << snap;
  }
}

}  // namespace
}  // namespace texfab::testing
