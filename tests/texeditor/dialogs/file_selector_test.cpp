/*
 * Drives the file selector from name parsing to the finished choice, on a scratch folder mapped to
 * drive T:. The first tests call the helpers that complete a typed name, check its directory and
 * list a folder; the others run the whole dialog through Select, which types a script and returns
 * the result, name and folder. In the dialog, Enter in the name field either settles the name or
 * opens a list, whose keys come next in the script. Pixels stay on the fixture's screen after the
 * call and are compared there. The drive map and current folders outlive a test, so they need
 * care.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/texeditor/screen/headless_screen.h"
#include "texeditor/dialogs/file_names.h"
#include "texeditor/dialogs/user_dialogs.h"
#include "texeditor/platform/dos_paths.h"
#include "texeditor/screen/colours.h"
#include "texeditor/screen/display_names.h"

namespace texfab {
namespace {

namespace fs = std::filesystem;
using testing::HeadlessScreen;

// Drive T: is a scratch folder:
//   TEX\A.R8 (65 536 bytes), TEX\B.R8 (65 535), TEX\C.R8 (65 537), TEX\NOTE.TXT, TEX\PIC.BMP,
//   TEX\SUB\D.R8 (65 536)
class FileSelectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep the folders of simultaneous runs apart.
    root = fs::temp_directory_path() / ("texfab-selector-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "TEX" / "SUB");
    fs::create_directories(root / "OTHER");
    // Only a file of exactly 65536 bytes, 256 x 256 pixels, counts as a texture; B and C miss that
    // by one byte on either side.
    WriteTexture(root / "TEX" / "A.R8", 65536);
    WriteTexture(root / "TEX" / "B.R8", 65535);
    WriteTexture(root / "TEX" / "C.R8", 65537);
    WriteTexture(root / "TEX" / "NOTE.TXT", 10);
    WriteTexture(root / "TEX" / "PIC.BMP", 100);
    WriteTexture(root / "TEX" / "SUB" / "D.R8", 65536);
    platform::SetDriveRoot('T', root.string());
    // Beside the root and not inside it, so the snapshots do not turn up in a listing of T:.
    snaps = root.string() + "-snaps";
    fs::create_directories(snaps);
    screenPtr = std::make_unique<HeadlessScreen>("", snaps.string());
  }
  void TearDown() override {
    // Tests move the current folder of T:, and that setting is not part of the fixture; it goes
    // back to the root for the next one.
    platform::ChangeDirectory("T:\\");
    // The screen was given the snapshot folder, so it goes before the folder does.
    screenPtr.reset();
    fs::remove_all(root);
    fs::remove_all(snaps);
  }

  // Pixel (x, y) of the texture written by WriteTexture.
  static std::uint8_t TexturePixel(int x, int y) { return static_cast<std::uint8_t>((x * 3 + y * 7) & 0xFF); }

  static void WriteTexture(const fs::path& path, std::size_t size) {
    std::vector<char> bytes(size);
    // Byte i is the pixel in column i % 256 of row i / 256, so rows lie one after another. Other
    // sizes simply cut the pattern short or run on into row 256.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(TexturePixel(int(i % 256), int(i / 256)));
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
  }

  // What the selector gave back: 0 for a choice or 1 for a cancel, the full DOS path, and the
  // folder it ended in.
  struct Selection {
    int result;
    std::string name;
    std::string directory;
  };

  // The directory is a copy that SelectFile updates as the user moves about, so the caller sees
  // the last folder in the Selection. The dialogs object is new for each call, while the screen
  // stays and keeps the picture.
  Selection Select(std::string_view script, bool reverse = false, std::string directory = "T:\\TEX\\",
                   std::string_view extension = ".R8") {
    Screen().Type(script);
    UserDialogs dialogs(Screen().graphics, Screen().text, Screen().keys);
    std::string name;
    const int result = dialogs.SelectFile("Open texture file", directory, extension, name, reverse);
    return {result, name, directory};
  }

  fs::path root;
  fs::path snaps;
  std::unique_ptr<HeadlessScreen> screenPtr;
  HeadlessScreen& Screen() { return *screenPtr; }
};

TEST_F(FileSelectorTest, NameNormalisation) {
  const SelectorPlace place{"T:\\TEX\\", ".R8"};
  // Missing parts are filled in from place and letters become capitals. A leading backslash starts
  // at the root of the same drive: in \other\..\tex\a?.r8 the two dots cancel OTHER, which leaves
  // T:\TEX\A?.R8. The last dot begins the extension, so a.b.c needs nothing added.
  const struct {
    const char* typed;
    const char* normalised;
  } cases[] = {
      {"", "T:\\TEX\\*.R8"},
      {"a.r8", "T:\\TEX\\A.R8"},
      {"sub", "T:\\TEX\\SUB\\*.R8"},             // no dot: a directory
      {"sub\\", "T:\\TEX\\SUB\\*.R8"},
      {"sub\\*.bmp", "T:\\TEX\\SUB\\*.BMP"},
      {"x.", "T:\\TEX\\X.R8"},                   // empty extension: the selector's
      {".bmp", "T:\\TEX\\*.BMP"},                // empty name: *
      {"\\other", "T:\\OTHER\\*.R8"},
      {"\\other\\..\\tex\\a?.r8", "T:\\TEX\\A?.R8"},
      {"t:", "T:\\*.R8"},
      {"a.b.c", "T:\\TEX\\A.B.C"},
      {".\\", "T:\\TEX\\*.R8"},                  // dot-led names start at the folder shown
      {"..", "T:\\*.R8"},
      {"..\\x.r8", "T:\\X.R8"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormaliseSelectorName(c.typed, place), c.normalised) << c.typed;

  // Inside a subfolder, whatever the working folder is.
  const SelectorPlace sub{"T:\\TEX\\SUB\\", ".R8"};
  // Moves the drive's current folder elsewhere, so a name resolved against it instead of the
  // selector's folder would come out under OTHER.
  ASSERT_EQ(platform::ChangeDirectory("T:\\OTHER"), 0);
  EXPECT_EQ(NormaliseSelectorName(".\\*.*", sub), "T:\\TEX\\SUB\\*.*");
  EXPECT_EQ(NormaliseSelectorName("..\\b.r8", sub), "T:\\TEX\\B.R8");
  EXPECT_EQ(NormaliseSelectorName("..\\", sub), "T:\\TEX\\*.R8");
  EXPECT_EQ(NormaliseSelectorName("a.r8", place), "T:\\TEX\\A.R8") << "no directory: the selector's";

  // Another drive has no folder in place, so its own current one is used, which for this new drive
  // is the root.
  platform::SetDriveRoot('U', (root / "OTHER").string());
  EXPECT_EQ(NormaliseSelectorName("u:*.pcx", place), "U:\\*.PCX") << "another drive: its current directory";
}

TEST_F(FileSelectorTest, DirectoryExistenceIsCheckedOnTheDirectoryPart) {
  // The file itself need not exist, so that a new name can be entered.
  EXPECT_TRUE(SelectorDirectoryExists("T:\\TEX\\NOTHERE.R8"));
  EXPECT_TRUE(SelectorDirectoryExists("T:\\*.R8"));
  EXPECT_FALSE(SelectorDirectoryExists("T:\\NOPE\\*.R8"));
  // A.R8 exists but is a file, so it does not pass as a directory.
  EXPECT_FALSE(SelectorDirectoryExists("T:\\TEX\\A.R8\\*.R8"));
}

TEST_F(FileSelectorTest, ListingPutsMatchingFilesFirstThenDirectories) {
  std::vector<FileEntry> entries;
  // The pattern filters files and leaves folders alone: NOTE.TXT and PIC.BMP drop out while SUB
  // stays.
  ASSERT_EQ(ListSelectorEntries("T:\\TEX\\*.R8", entries), 0);
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"A.R8", "B.R8", "C.R8", "..\\", "SUB\\"}));
  EXPECT_TRUE(entries[0].r8Candidate);
  EXPECT_FALSE(entries[1].r8Candidate) << "65 535 bytes";
  EXPECT_FALSE(entries[2].r8Candidate) << "65 537 bytes";
  EXPECT_TRUE(entries[3].directory);
  EXPECT_FALSE(entries[0].directory);

  // The same vector is passed again, and the new listing has to replace the old one. The root
  // holds no files, so its two folders are all there is.
  ASSERT_EQ(ListSelectorEntries("T:\\*.*", entries), 0);
  names.clear();
  for (const auto& e : entries) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"OTHER\\", "TEX\\"})) << "no \"..\" at the root";
}

TEST_F(FileSelectorTest, ListingIsSortedNaturallyFilesBeforeFolders) {
  fs::create_directories(root / "NAT" / "D10");
  fs::create_directories(root / "NAT" / "d9");
  // Runs of digits compare as numbers, so the order is 2, 0010, 167, 1669, 1670, with case
  // ignored. A plain text comparison would put F0010 first and D10 before d9. Four bytes will do,
  // as the order depends on names alone.
  for (const char* name : {"F1670.R8", "f167.r8", "F1669.R8", "F2.R8", "F0010.R8"}) WriteTexture(root / "NAT" / name, 4);
  std::vector<FileEntry> entries;
  ASSERT_EQ(ListSelectorEntries("T:\\NAT\\*.R8", entries), 0);
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"F2.R8", "F0010.R8", "f167.r8", "F1669.R8", "F1670.R8", "..\\",
                                             "d9\\", "D10\\"}));
}

// Code points after case folding: "A" before "Ü", "a" before "日", "ü" next to "Ü".
TEST_F(FileSelectorTest, NonAsciiNamesSortByCodePointAfterCaseFolding) {
  fs::create_directories(root / "UNI");
  // The literals are split because a hex escape takes in all hex digits that follow: without the
  // break, the 2 after \x9C would become part of the escape. Folding makes both forms of the
  // letter equal, so the next characters decide: 2, 10, then n.
  const std::vector<std::string> sorted = {
      "a_very_long_name.r8", "B.R8", "z.r8", "\xC3\x9C" "2.r8", "\xC3\xBC" "10.r8",
      "\xC3\x9Cn\xC3\xAF" "c\xC3\xB6" "d\xC3\xA9.r8", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.r8"};
  for (const std::string& name : sorted) WriteTexture(root / "UNI" / name, 4);
  std::vector<FileEntry> entries;
  ASSERT_EQ(ListSelectorEntries("T:\\UNI\\*.R8", entries), 0);
  std::vector<std::string> names;
  for (const auto& e : entries) {
    // The parent entry is left out, so that the names can be compared with the files alone.
    if (!e.directory) names.push_back(e.name);
  }
  EXPECT_EQ(names, sorted);
}

TEST_F(FileSelectorTest, HostPathsInTheNameField) {
  const SelectorPlace place{"T:\\TEX\\", ".R8"};
  // Slashes count as separators and a blank is kept as part of a folder name.
  EXPECT_EQ(NormaliseSelectorName("sub/x.r8", place), "T:\\TEX\\SUB\\X.R8");
  EXPECT_EQ(NormaliseSelectorName("my textures/", place), "T:\\TEX\\MY TEXTURES\\*.R8");
  // With C: mapped to the host's root, a path that starts with a slash lands on C:, unlike one
  // with a leading backslash, which stays on the selector's drive.
  platform::SetDriveRoot('C', "/");
  EXPECT_EQ(NormaliseSelectorName("/tmp/x.r8", place), "C:\\TMP\\X.R8") << "the root of the host's drive";
}

TEST_F(FileSelectorTest, DotLedNamesStartAtTheFolderShown) {
  ASSERT_EQ(platform::ChangeDirectory("T:\\OTHER"), 0);
  const Selection up = Select("..\\a.r8 {Enter}", false, "T:\\TEX\\SUB\\");
  EXPECT_EQ(up.result, 0);
  EXPECT_EQ(up.name, "T:\\TEX\\A.R8");
  // The first Enter accepts the pattern and opens the list, the second takes its first entry.
  // Files precede folders, so that is D.R8 and not the parent.
  const Selection here = Select(".\\*.* {Enter} {Enter}", false, "T:\\TEX\\SUB\\");
  EXPECT_EQ(here.name, "T:\\TEX\\SUB\\D.R8");
}

TEST_F(FileSelectorTest, LongAndUtf8NamesShowTheirEnd) {
  fs::create_directories(root / "LONG");
  const std::string host = "tr\xC3\xA8s_long_texture_name_number_1669.r8";
  WriteTexture(root / "LONG" / host, 65536);
  // The snapshot step is taken while the list is shown; the last Enter then chooses the file.
  const Selection s = Select("{Enter} {Snap:long} {Enter}", false, "T:\\LONG\\");
  EXPECT_EQ(s.result, 0);
  // The returned name is a DOS spelling, so it is turned back into a host path before the
  // comparison.
  EXPECT_EQ(fs::path(platform::ToHostPath(s.name).value_or("")).filename().string(), host) << "the host name still names the file";

  // The list row as the font draws the fitted glyph text in the candidate colour.
  testing::HeadlessScreen expected;
  // Builds the expected row on a second screen, with the selector's window at (21, 17). Text at
  // (1, 21) inside it therefore starts at screen (22, 38), the corner of the area compared below.
  expected.text.SetWindow(21, 17, 214, 166);
  // The name is converted to the font's characters first, since the width limit of 70 pixels is
  // measured on the glyphs that are drawn.
  const std::string shown = FitKeepingEnd(HostTextToGlyphs(host), 70, expected.text);
  ASSERT_EQ(shown.front(), kCutMark);
  ASSERT_EQ(shown.substr(shown.size() - 7), "1669.r8");
  expected.graphics.FillRectangle(21, 38, 121, 45, 0);
  expected.text.DrawText(1, 21, shown, colours::TextColour(colours::kValue));
  // Row 45 is the highlight frame's bottom edge, erased after each key.
  for (int y = 38; y <= 44; ++y)
    for (int x = 22; x <= 90; ++x) ASSERT_EQ(Screen().Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
}

TEST_F(FileSelectorTest, ListShowsDirectoriesCandidatesAndOtherFilesInTheirColours) {
  // Enter accepts the pattern; the list stays on the screen while Esc is read.
  ASSERT_EQ(Select("{Enter} {Esc}").result, 1);
  // Window (21, 17); entry k at window row 21 + 9k.
  const std::uint8_t expected[] = {20, 15, 15, 31, 31};
  for (int k = 0; k < 5; ++k) {
    const int y = 38 + 9 * k;
    EXPECT_TRUE(Screen().AnyPixel(22, y, 90, y + 7, expected[k])) << "row " << k;
    // The other two colours must be absent, so a row drawn twice or in mixed colours fails.
    for (std::uint8_t other : {std::uint8_t{15}, std::uint8_t{20}, std::uint8_t{31}}) {
      if (other != expected[k]) {
        EXPECT_FALSE(Screen().AnyPixel(22, y, 90, y + 7, other)) << "row " << k;
      }
    }
  }
  EXPECT_FALSE(Screen().AnyPixel(22, 38 + 45, 90, 38 + 45 + 7, 15)) << "row 5 is empty";
}

TEST_F(FileSelectorTest, PreviewShowsEverySecondPixelOfEverySecondRow) {
  for (bool reverse : {false, true}) {
    // The snapshot step lets the preview finish: no key is waiting in front of it.
    ASSERT_EQ(Select("{Enter} {Snap:preview} {Esc}", reverse).result, 1);
    // The 128 x 128 preview starts at (102, 40). With i = 77 and k = 64 the source pixel is (154,
    // 128), value 1358 & 255 = 78, shown at (179, 104). Reversed, row k counts up from 167
    // instead, so the same pixel is in row 103.
    for (int k : {0, 1, 64, 127}) {
      for (int i : {0, 1, 77, 127}) {
        const int y = reverse ? 167 - k : 40 + k;
        EXPECT_EQ(Screen().Pixel(102 + i, y), TexturePixel(2 * i, 2 * k)) << reverse << " " << i << "," << k;
      }
    }
  }
}

TEST_F(FileSelectorTest, NoPreviewForFilesOfTheWrongSize) {
  // A colour the empty preview must not contain, so an area that was never cleared is noticed.
  Screen().Fill(7);
  ASSERT_EQ(Select("{Enter} {Down} {Snap:nopreview} {Esc}").result, 1);  // B.R8, 65 535 bytes
  EXPECT_FALSE(Screen().AnyPixel(102, 40, 229, 167, 7));
  // With 1 to 255 ruled out, the whole area is colour 0.
  for (int c = 1; c < 256; ++c) ASSERT_FALSE(Screen().AnyPixel(102, 40, 229, 167, std::uint8_t(c))) << c;
}

TEST_F(FileSelectorTest, ChoosingFilesAndDirectories) {
  // A typed file name ends the dialog at once; an empty name, a folder or a pattern opens a list.
  // In the {Down*3} case the list is A, B, C, parent, SUB: three steps reach the parent, the root
  // then lists OTHER and TEX, one step and Enter go back into TEX, and the last Enter takes A.R8.
  // A missing directory returns to the name field, which reads the keys that follow.
  const struct {
    const char* script;
    int result;
    const char* name;
    const char* directory;
  } cases[] = {
      {"a.r8 {Enter}", 0, "T:\\TEX\\A.R8", "T:\\TEX\\"},                 // typed name with extension
      {"new.r8 {Enter}", 0, "T:\\TEX\\NEW.R8", "T:\\TEX\\"},             // a new file may be named
      {"{Enter} {Down} {Enter}", 0, "T:\\TEX\\B.R8", "T:\\TEX\\"},       // Enter on a listed file
      {"{Enter} {End} {Enter} {Enter}", 0, "T:\\TEX\\SUB\\D.R8", "T:\\TEX\\SUB\\"},  // into SUB
      {"sub {Enter} {Enter}", 0, "T:\\TEX\\SUB\\D.R8", "T:\\TEX\\SUB\\"},  // typed directory name
      {"*.bmp {Enter} {Enter}", 0, "T:\\TEX\\PIC.BMP", "T:\\TEX\\"},     // typed pattern re-lists
      {"{Enter} {Down*3} {Enter} {Down} {Enter} {Enter}", 0, "T:\\TEX\\A.R8", "T:\\TEX\\"},  // up, then back into TEX
      {"{Enter} {PgDn} {PgUp} {Enter}", 0, "T:\\TEX\\A.R8", "T:\\TEX\\"},
      {"{Esc}", 1, "", "T:\\TEX\\"},                                     // Esc in the name field
      {"{Enter} {Esc}", 1, "", "T:\\TEX\\"},                              // Esc in the list
      {"nope\\x.r8 {Enter} {Esc}", 1, "", "T:\\TEX\\"},                  // missing directory: edit again
      {"nope\\x.r8 {Enter} a.r8 {Enter}", 0, "T:\\TEX\\A.R8", "T:\\TEX\\"},
      {"{Enter} n {Enter} {Enter}", 0, "T:\\TEX\\A.R8", "T:\\TEX\\"},    // n edits the name again
  };
  for (const auto& c : cases) {
    const Selection s = Select(c.script);
    EXPECT_EQ(s.result, c.result) << c.script;
    // On a cancel the name stays empty and the folder is the one passed in.
    EXPECT_EQ(s.name, c.name) << c.script;
    EXPECT_EQ(s.directory, c.directory) << c.script;
  }
}

TEST_F(FileSelectorTest, EmptyDirectoryMeansTheCurrentOne) {
  ASSERT_EQ(platform::ChangeDirectory("T:\\TEX\\SUB"), 0);
  // The current folder is kept per drive, so T: must also be the current drive for an empty
  // directory to mean T:\TEX\SUB.
  platform::SetCurrentDrive('T');
  const Selection s = Select("{Enter} {Enter}", false, "");
  // Put back before the checks, because TearDown resets the folder of T: but not the current
  // drive.
  platform::SetCurrentDrive('C');
  EXPECT_EQ(s.result, 0);
  EXPECT_EQ(s.name, "T:\\TEX\\SUB\\D.R8");
}

}  // namespace
}  // namespace texfab
