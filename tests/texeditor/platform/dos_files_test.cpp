/*
 * Runs the DOS-style search, open, read, rename and delete calls against a real folder that the
 * fixture maps as D:. Tests mostly pass upper-case DOS paths to files stored in lower case, so
 * each call also exercises the case-blind name lookup. Results are read back through the same
 * layer or, where the host spelling matters, through std::filesystem. The tree is rebuilt for each
 * fixture test, so a test may change it freely, but steps inside one test build on earlier ones.
 */
#include <unistd.h>

#include <vector>

#include "dos_fixture.h"
#include "texeditor/platform/dos_files.h"

namespace texfab::platform {
namespace {

using DosFiles = DosDriveTest;

// The first match is pushed before Next overwrites data, and a nonzero code ends the loop. An
// empty list alone cannot tell "no match" from "no such folder", so firstResult hands back the
// code of First for that. Names keep the finder's order, which the callers compare too.
std::vector<std::string> FindAll(std::string_view pattern, uint8_t attributes, int* firstResult = nullptr) {
  std::vector<std::string> names;
  FileFinder finder;
  FindData data;
  int rc = finder.First(pattern, attributes, data);
  if (firstResult != nullptr) *firstResult = rc;
  while (rc == 0) {
    names.push_back(data.name);
    rc = finder.Next(data);
  }
  return names;
}

TEST_F(DosFiles, FindFirstNextFiltersByPatternAndAttributes) {
  using V = std::vector<std::string>;
  EXPECT_EQ(FindAll("D:\\TEXTURES\\*.R8", 0), (V{"grass.R8", "runway.r8"}));
  // The pattern *.* also takes "sub", which has no dot. ".hidden" stays out until kHidden is
  // requested, as the next check does.
  EXPECT_EQ(FindAll("D:\\TEXTURES\\*.*", attr::kDirectory),
            (V{".", "..", "grass.R8", "readme.txt", "runway.r8", "sub"}));
  EXPECT_EQ(FindAll("D:\\TEXTURES\\*", attr::kDirectory | attr::kHidden),
            (V{".", "..", ".hidden", "grass.R8", "readme.txt", "runway.r8", "sub"}));
  EXPECT_EQ(FindAll("D:\\TEXTURES\\R?NWAY.*", 0), (V{"runway.r8"}));
  EXPECT_EQ(FindAll("D:\\*.*", attr::kDirectory), (V{"Mixed.txt", "mixed.txt", "textures"}));  // no dots at a root
  int rc = 0;
  // A folder that exists but holds no match gives kNoMoreFiles; a missing folder gives
  // kPathNotFound.
  EXPECT_TRUE(FindAll("D:\\TEXTURES\\*.BMP", 0, &rc).empty());
  EXPECT_EQ(rc, dos_error::kNoMoreFiles);
  FindAll("D:\\MISSING\\*.*", 0, &rc);
  EXPECT_EQ(rc, dos_error::kPathNotFound);
}

TEST_F(DosFiles, FindReportsSizeAndAttributes) {
  // Clearing the owner's write bit is what should show up as kReadOnly. Root can write such a file
  // anyway, so the attribute has to follow the permission bits and not a trial write.
  std::filesystem::permissions(root_ / "textures" / "readme.txt", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  FileFinder finder;
  FindData data;
  ASSERT_EQ(finder.First("D:\\TEXTURES\\RUNWAY.R8", 0, data), 0);
  // The fixture wrote 65536 bytes, one more than 16 bits can hold, so a size cut to 16 bits would
  // read 0 here.
  EXPECT_EQ(data.size, 65536u);
  EXPECT_EQ(data.attributes, attr::kArchive);
  ASSERT_EQ(finder.First("D:\\TEXTURES\\SUB", attr::kDirectory, data), 0);
  EXPECT_EQ(data.attributes, attr::kDirectory);
  ASSERT_EQ(finder.First("D:\\TEXTURES\\README.TXT", 0, data), 0);
  EXPECT_EQ(data.attributes, attr::kArchive | attr::kReadOnly);  // for root too
}

TEST(DosPattern, MatchesLikeDos) {
  // "?" stands for one character: in "abc.r8" it takes "a", B takes "b", and then the pattern's
  // dot meets "c" and fails. "runway.r8.bak" fails *.R8 because the pattern must reach the end of
  // the name.
  const struct {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"RUNWAY.R8", "*.r8", true},  {"runway.r8", "*.R8", true},  {"runway", "*.*", true},
      {"runway.r8.bak", "*.R8", false}, {"ab.r8", "?B.R8", true}, {"abc.r8", "?B.R8", false},
      {"x", "*", true},             {"tmp12.$$$", "TMP*.$$$", true}, {"", "*", true},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesDosPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST_F(DosFiles, OpenReadWriteSeekAndLength) {
  DosFile file;
  ASSERT_EQ(file.Create("D:\\TEXTURES\\NEW.DAT"), 0);
  EXPECT_EQ(file.Write("abcdef", 6), 6);
  EXPECT_EQ(file.Seek(2, SeekFrom::kStart), 2);
  // Zero filling supplies the terminator EXPECT_STREQ needs: of 6 bytes, the seek to 2 leaves 4 to
  // read, and buffer[4] stays 0.
  char buffer[8] = {};
  EXPECT_EQ(file.Read(buffer, 8), 4);  // short read at the end
  EXPECT_STREQ(buffer, "cdef");
  EXPECT_EQ(file.Length(), 6);
  EXPECT_EQ(file.Seek(-1, SeekFrom::kEnd), 5);
  file.Close();
  EXPECT_EQ(file.Read(buffer, 1), -1);

  std::vector<uint8_t> bytes;
  ASSERT_EQ(ReadWholeFile("d:/textures/new.dat", bytes), 0);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abcdef");

  // The code depends on which part is missing: the last name gives kFileNotFound, a folder before
  // it gives kPathNotFound. A folder opened as a file is refused.
  EXPECT_EQ(file.Open("D:\\TEXTURES\\ABSENT.R8", OpenMode::kRead), dos_error::kFileNotFound);
  EXPECT_EQ(file.Open("D:\\ABSENT\\X.R8", OpenMode::kRead), dos_error::kPathNotFound);
  EXPECT_EQ(file.Open("D:\\TEXTURES", OpenMode::kRead), dos_error::kAccessDenied);
  EXPECT_EQ(file.Create("D:\\ABSENT\\X.R8"), dos_error::kPathNotFound);
}

TEST_F(DosFiles, RenameDeleteExistence) {
  EXPECT_TRUE(PathExists("D:\\TEXTURES\\README.TXT"));
  EXPECT_TRUE(IsDirectory("D:\\TEXTURES\\SUB"));
  EXPECT_FALSE(IsDirectory("D:\\TEXTURES\\README.TXT"));
  // GRASS.R8 names the existing grass.R8. The rename must be refused, where a plain POSIX rename
  // would replace the target.
  EXPECT_EQ(RenameFile("D:\\TEXTURES\\README.TXT", "D:\\TEXTURES\\GRASS.R8"), dos_error::kAccessDenied);
  EXPECT_EQ(RenameFile("D:\\TEXTURES\\README.TXT", "D:\\TEXTURES\\NOTES.TXT"), 0);
  // Asked of the host directly, since PathExists ignores case and could not show that the new name
  // keeps its upper-case spelling.
  EXPECT_TRUE(std::filesystem::exists(root_ / "textures" / "NOTES.TXT"));
  EXPECT_EQ(RenameFile("D:\\TEXTURES\\README.TXT", "D:\\X"), dos_error::kFileNotFound);
  EXPECT_EQ(DeleteFile("D:\\TEXTURES\\notes.txt"), 0);
  EXPECT_FALSE(PathExists("D:\\TEXTURES\\NOTES.TXT"));
  EXPECT_EQ(DeleteFile("D:\\TEXTURES\\NOTES.TXT"), dos_error::kFileNotFound);
  EXPECT_EQ(DeleteFile("D:\\TEXTURES\\SUB"), dos_error::kAccessDenied);
  EXPECT_EQ(MakeDirectory("D:\\TEXTURES\\NEWDIR"), 0);
  EXPECT_TRUE(IsDirectory("D:\\textures\\newdir"));
}

TEST_F(DosFiles, TemporaryNamesAreFreshTmpDollarNames) {
  const std::string first = TemporaryName("D:\\TEXTURES\\");
  // rfind with position 0 tests for a prefix. The name is chosen but not created, hence the
  // PathExists check before Create.
  ASSERT_EQ(first.rfind("D:\\TEXTURES\\TMP", 0), 0u) << first;
  EXPECT_EQ(first.substr(first.size() - 4), ".$$$");
  EXPECT_FALSE(PathExists(first));
  DosFile file;
  ASSERT_EQ(file.Create(first), 0);
  file.Close();
  // The next free name skips an existing one, even one made by someone else.
  const std::string second = TemporaryName("D:\\TEXTURES\\");
  Write("textures/" + second.substr(12), "");
  const std::string third = TemporaryName("D:\\TEXTURES\\");
  EXPECT_NE(second, first);
  EXPECT_NE(third, second);
  EXPECT_FALSE(PathExists(third));
  ASSERT_TRUE(SetCurrentDrive('D'));
  // An empty prefix gives a bare name without drive or folder.
  const std::string here = TemporaryName("");
  EXPECT_EQ(here.rfind("TMP", 0), 0u);
}

}  // namespace
}  // namespace texfab::platform
