#include "texture/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "temp_folder.h"

namespace texfab {
namespace {

using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

// A save writes every line with CR LF, as the file always had.
std::string Crlf(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

Settings Parsed(const std::string& text, Settings start = {}) {
  ParseSettings(start, text);
  return start;
}

TEST(Settings, DefaultFileAndLiveValues) {
  TempFolder dir;
  Settings s;
  s.reverse = true;
  s.basicPalette = "X.PAL";
  s.r8Directory = "C:\\OLD\\";
  s.maskDirectory = "/prog/";
  ASSERT_EQ(WriteDefaultSettings(s, dir / "TEXFAB.INI"), 1);
  EXPECT_EQ(ReadText(dir / "TEXFAB.INI"), "R:NO\r\nZ:NO\r\nC:YES\r\nE:.R8\r\nB:\r\nS:\r\nT:.\\\r\nX:\r\nP:BMP\r\n");
  EXPECT_FALSE(s.reverse);
  EXPECT_TRUE(s.createBakFiles);
  EXPECT_EQ(s.basicPalette, "");
  EXPECT_EQ(s.textureDirectory, ".\\");
  EXPECT_EQ(s.r8Directory, "");  // selectors start in the current directory
  EXPECT_EQ(s.maskDirectory, "/prog/");
  EXPECT_EQ(WriteDefaultSettings(s, dir / "no" / "TEXFAB.INI"), 0);

  Settings read;
  read.zoom = true;
  ASSERT_EQ(ReadSettings(read, dir / "TEXFAB.INI"), 1);
  EXPECT_FALSE(read.zoom);
  EXPECT_EQ(read.r8Directory, ".\\");
  EXPECT_EQ(read.transferFormat, TransferFormat::BMP);
  EXPECT_EQ(ReadSettings(read, dir / "missing.ini"), 0);
}

TEST(Settings, ValueRules) {
  EXPECT_TRUE(Parsed("z:yes\n").zoom);  // key and value case-insensitive
  EXPECT_TRUE(Parsed("R:y\n").reverse);
  EXPECT_FALSE(Parsed("C:NO\n").createBakFiles);
  EXPECT_FALSE(Parsed("C:\n").createBakFiles);

  Settings pcx;
  pcx.transferFormat = TransferFormat::PCX;
  EXPECT_EQ(Parsed("P:XYZ\n", pcx).transferFormat, TransferFormat::PCX);  // unknown: unchanged
  EXPECT_EQ(Parsed("P:r8\n").transferFormat, TransferFormat::R8);
  EXPECT_EQ(Parsed("P:PCX\n").transferFormat, TransferFormat::PCX);

  EXPECT_EQ(Parsed("E:.bmpx\n").defaultExtension, ".BMP");  // up to 4 characters, upper case
  EXPECT_EQ(Parsed("E:.r8\n").defaultExtension, ".R8");

  Settings t = Parsed("T:C:\\TEX\n");
  EXPECT_EQ(t.textureDirectory, "C:\\TEX\\");
  EXPECT_EQ(t.r8Directory, "C:\\TEX\\");
  EXPECT_EQ(t.bmpDirectory, "C:\\TEX\\");
  EXPECT_EQ(t.pcxDirectory, "C:\\TEX\\");
  EXPECT_EQ(Parsed("T:D:\\FS5\\\n").textureDirectory, "D:\\FS5\\");

  Settings other = Parsed("; comment B:nothing\n[x]\nB:PAL\\BASIC.PAL\n");
  EXPECT_EQ(other.basicPalette, "PAL\\BASIC.PAL");
}

TEST(Settings, OnlyTheLineEndIsStripped) {
  // A last line without a newline keeps its last character; CR LF reads like LF.
  EXPECT_EQ(Parsed("X:C:\\PAINT.EXE").externalEditor, "C:\\PAINT.EXE");
  EXPECT_EQ(Parsed("S:SCEN.PAL\r\nE:.pcx\r\n").sceneryPalette, "SCEN.PAL");
  EXPECT_EQ(Parsed("E:.pcx\r\n").defaultExtension, ".PCX");
  EXPECT_EQ(Parsed("T:C:\\TEX\r\n").textureDirectory, "C:\\TEX\\");
  // A long value is kept whole, not cut into pieces that could read as other keys.
  // Read in 79-character pieces, the 80th character (an X here) would start an X line.
  const std::string longPath = "C:\\" + std::string(74, 'A') + "XPAL.PAL";
  ASSERT_EQ(("B:" + longPath)[79], 'X');
  Settings s = Parsed("B:" + longPath + "\n");
  EXPECT_EQ(s.basicPalette, longPath);
  EXPECT_EQ(s.externalEditor, "");
  // Such a line is also rewritten whole, with nothing left over as a line of its own.
  s.basicPalette = "B.PAL";
  EXPECT_EQ(RewriteSettings(s, "B:" + longPath + "\n;" + std::string(90, '-') + "T\n"),
            Crlf("B:B.PAL\n;" + std::string(90, '-') + "T\n"));
}

TEST(Settings, SaveRewritesOnlyTheKeysTheFileHas) {
  TempFolder dir;
  const auto ini = dir / "TEXFAB.INI";
  WriteText(ini, "# my notes\nr:no\nP:BMP\r\nT:.\\\nE:.R8\nunknown line\nB:");
  Settings s;
  s.reverse = true;
  s.transferFormat = TransferFormat::PCX;
  s.textureDirectory = "C:\\FS5\\TEXTURE\\";
  s.defaultExtension = ".BMP";
  s.basicPalette = "C:\\PAL\\A.PAL";
  s.externalEditor = "C:\\PAINT.EXE";  // the file has no X line: none is added
  ASSERT_EQ(SaveSettings(s, ini), 1);
  EXPECT_EQ(ReadText(ini),
            Crlf("# my notes\nR:YES\nP:PCX\nT:C:\\FS5\\TEXTURE\\\nE:.BMP\nunknown line\nB:C:\\PAL\\A.PAL\n"));
  // Only the settings file is left: no temporary copy.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);

  Settings back;
  ASSERT_EQ(ReadSettings(back, ini), 1);
  EXPECT_TRUE(back.reverse);
  EXPECT_EQ(back.transferFormat, TransferFormat::PCX);
  EXPECT_EQ(back.basicPalette, "C:\\PAL\\A.PAL");
  EXPECT_EQ(back.externalEditor, "");

  EXPECT_EQ(SaveSettings(s, dir / "missing.ini"), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.ini"));
}

// A file of CR LF lines stays one: the rewritten keys do not bring bare LF ends into it.
TEST(Settings, SavingACrLfFileKeepsOneKindOfLineEnd) {
  TempFolder dir;
  const auto ini = dir / "TEXFAB.INI";
  WriteText(ini, "; mine\r\nR:NO\r\nZ:NO\r\nP:BMP\r\n");
  Settings s;
  s.zoom = true;
  ASSERT_EQ(SaveSettings(s, ini), 1);
  EXPECT_EQ(ReadText(ini), "; mine\r\nR:NO\r\nZ:YES\r\nP:BMP\r\n");
}

TEST(Settings, SaveKeepsTheFilesPermissionsAndLeavesAReadOnlyFileAlone) {
  namespace fs = std::filesystem;
  TempFolder dir;
  const auto ini = dir / "TEXFAB.INI";
  WriteText(ini, "R:NO\n");
  fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
  Settings s;
  s.reverse = true;
  ASSERT_EQ(SaveSettings(s, ini), 1);
  EXPECT_EQ(fs::status(ini).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  // Without write bits the file is read-only for root too.
  fs::permissions(ini, fs::perms::owner_read);
  s.reverse = false;
  std::string why;
  EXPECT_EQ(SaveSettings(s, ini, &why), 0);
  EXPECT_EQ(why, "is read-only");
  EXPECT_EQ(ReadText(ini), "R:YES\r\n");
  fs::permissions(ini, fs::perms::owner_all);
}

TEST(Settings, SaveKeepsEveryLineOrRefuses) {
  TempFolder dir;
  const auto ini = dir / "TEXFAB.INI";
  Settings s;
  s.zoom = true;
  // Long lines and many of them are all kept.
  std::string notes;
  for (int i = 0; i < 1000; ++i) notes += "; note " + std::to_string(i) + " " + std::string(300, 'n') + "\n";
  WriteText(ini, notes + "Z:NO\n" + notes);
  ASSERT_EQ(SaveSettings(s, ini), 1);
  EXPECT_EQ(ReadText(ini), Crlf(notes + "Z:YES\n" + notes));

  // A file beyond the size read is never rewritten from its first part.
  const std::string huge = "Z:NO\n" + std::string(kLargestSettingsFile, ';') + "\nT:C:\\END\\\n";
  WriteText(ini, huge);
  std::string why;
  EXPECT_EQ(SaveSettings(s, ini, &why), 0);
  EXPECT_EQ(why, "is larger than 1024 KiB");
  EXPECT_EQ(ReadText(ini), huge);
}

TEST(Settings, DefaultsRoundTripThroughSave) {
  TempFolder dir;
  Settings s;
  ASSERT_EQ(WriteDefaultSettings(s, dir / "TEXFAB.INI"), 1);
  ASSERT_EQ(SaveSettings(s, dir / "TEXFAB.INI"), 1);
  EXPECT_EQ(ReadText(dir / "TEXFAB.INI"), DefaultSettingsText());
}

}  // namespace
}  // namespace texfab
