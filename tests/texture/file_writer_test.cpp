/*
 * Runs WriteFileSafely, WriteBatch and BackupNameOf against real files in temporary folders. File
 * contents are blocks of one repeated non-zero byte, so CompleteVersion can tell from a file alone
 * which write produced it and whether that write was whole. The table test takes each kind of
 * target through setup, one write, and checks of the content, the entry kind, the backup and
 * leftover temporary files. Tests that need a size limit, a kill or a second writer fork children,
 * so that the test process itself is not hit. Cases that need a mounted file system inject the
 * failure or skip when mounting is refused.
 */
#include "texture/file_writer.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "texture/temp_files.h"
#include "temp_folder.h"

namespace texfab {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Several limits below depend on this size: it is above the 4096-byte limit of WriteInChild, and
// one version fits the 96k file system (98304 bytes) while two (131072 bytes) do not.
constexpr std::size_t kSize = 65536;

// Callers pass a non-zero v, because CompleteVersion returns 0 for "not a complete version".
std::vector<std::uint8_t> Version(std::uint8_t v) { return std::vector<std::uint8_t>(kSize, v); }

// The version a file holds when it is one complete version, else 0.
int CompleteVersion(const fs::path& file) {
  const std::vector<std::uint8_t> bytes = ReadBytes(file);
  // Checked before bytes[0] is read, so an empty or cut-off file gives 0 instead of an access past
  // the end.
  if (bytes.size() != kSize) return 0;
  for (std::uint8_t b : bytes) {
    // Catches a mix of two versions: 4096 bytes of 2 followed by bytes of 1 has the right size but
    // fails at byte 4096.
    if (b != bytes[0]) return 0;
  }
  return bytes[0];
}

// Temporary files of the writer (".NAME.PID-N.tmp") anywhere in the folder.
std::vector<std::string> TempFiles(const fs::path& folder) {
  std::vector<std::string> found;
  // The iterator does not descend, so a subfolder has to be asked about by its own path, as the
  // hard-link test does for "other".
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.front() == '.' && name.ends_with(".tmp")) found.push_back(name);
  }
  return found;
}

// A small file system, so that a write fills it; unmounted when the row is done.
struct SmallFileSystem {
  fs::path where;
  bool mounted = false;
  explicit SmallFileSystem(const fs::path& folder) : where(folder) {
    fs::create_directories(where);
    // Mounting needs privileges. On refusal the folder stays an ordinary one on the parent's file
    // system, so users must look at mounted before relying on the size or on a separate device.
    mounted = ::mount("tmpfs", where.c_str(), "tmpfs", 0, "size=96k") == 0;
  }
  ~SmallFileSystem() {
    if (mounted) ::umount(where.c_str());
  }
};

// Where a row's write runs. Only InProcess has the WriteOutcome at hand to compare its reason; a
// child hands back just a wait status.
enum class Run { InProcess, ChildIgnoringSigxfsz, ChildKilledBySigxfsz };

// One case of the table test. An empty path from setUp means the case cannot be made here and is
// skipped; a watched path left empty means there is no old or new content to check.
struct Row {
  const char* name;
  // Prepares the folder; returns the target to write and sets the backup, the file whose content
  // must stay whole ("" for none) and the kind of entry that must still be at the target.
  std::function<fs::path(const fs::path& dir, WriteOptions& options, fs::path& watched)> setUp;
  bool written;        // the new version lands
  const char* reason;  // the refusal's reason ("" when written)
  Run run = Run::InProcess;
};

// In a child under a 4 KiB file-size limit: exit 0 when the write succeeded, 1 when it failed.
int WriteInChild(const fs::path& target, const WriteOptions& options, bool ignoreSignal) {
  // The signal disposition and the file-size limit are set after the fork, so they end with the
  // child and the parent can still write whole files.
  const pid_t pid = ::fork();
  if (pid == 0) {
    // When SIGXFSZ is ignored, a write beyond the limit fails with EFBIG and can be reported; with
    // the default action the same write kills the process.
    if (ignoreSignal) IgnoreFileSizeSignal();
    else std::signal(SIGXFSZ, SIG_DFL);
    rlimit small{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The child leaves through _exit, which skips the exit handlers and the flushing of output
    // buffers it inherited from the test runner.
    const std::vector<std::uint8_t> bytes = Version(2);
    ::_exit(WriteFileSafely(target, bytes, options).ok() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // This is the raw wait status, not an exit code: exit code 1 arrives as 1 << 8, and a death by
  // signal is read with WIFSIGNALED and WTERMSIG.
  return status;
}

TEST(FileWriter, EveryKindOfTarget) {
  const auto old = Version(1);
  const auto fresh = Version(2);
  // The one-line setups use the comma operator: set the watched path, write the old version, then
  // return the path as the target.
  const std::vector<Row> rows = {
      {"regular file",
       [&](const fs::path& d, WriteOptions&, fs::path& w) { return w = d / "a.r8", WriteBytes(w, old), w; }, true, ""},
      {"new file", [&](const fs::path& d, WriteOptions&, fs::path& w) { return w = d / "new.r8"; }, true, ""},
      {"link to a file",
       [&](const fs::path& d, WriteOptions&, fs::path& w) {
         // The file behind the link is watched while the link is the target, so the row shows that
         // the write goes through the link. The relative link text resolves from the link's own
         // folder.
         w = d / "real.r8";
         WriteBytes(w, old);
         fs::create_symlink("real.r8", d / "link.r8");
         return d / "link.r8";
       },
       true, ""},
      {"dangling link",
       [&](const fs::path& d, WriteOptions&, fs::path&) {
         fs::create_symlink("nothing.r8", d / "dangling.r8");
         return d / "dangling.r8";
       },
       false, "is a link to nothing"},
      {"link loop",
       [&](const fs::path& d, WriteOptions&, fs::path&) {
         fs::create_symlink("loop2.r8", d / "loop1.r8");
         fs::create_symlink("loop1.r8", d / "loop2.r8");
         return d / "loop1.r8";
       },
       false, "is a link loop"},
      {"folder", [&](const fs::path& d, WriteOptions&, fs::path&) { return fs::create_directory(d / "f.r8"), d / "f.r8"; },
       false, "is a folder"},
      {"FIFO without reader",
       [&](const fs::path& d, WriteOptions&, fs::path&) { return ::mkfifo((d / "p.r8").c_str(), 0600), d / "p.r8"; },
       false, "is a FIFO"},
      {"device node",
       [&](const fs::path& d, WriteOptions&, fs::path&) {
         // A node of our own in the temp folder (major 1, minor 3: the null device's numbers).
         if (::mknod((d / "dev.r8").c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) return fs::path();
         // Reached only if mknod succeeded; otherwise the empty path above makes the loop skip
         // this row.
         return d / "dev.r8";
       },
       false, "is a character device"},
      {"read-only file",
       [&](const fs::path& d, WriteOptions&, fs::path& w) {
         w = d / "ro.r8";
         WriteBytes(w, old);
         // A rename needs write permission on the folder, not on the file it replaces, so the
         // file's own mode has to be looked at for this refusal to occur.
         fs::permissions(w, fs::perms::owner_read | fs::perms::group_read);
         return w;
       },
       false, "is read-only"},
      {"read-only folder",
       [&](const fs::path& d, WriteOptions&, fs::path& w) {
         fs::create_directory(d / "locked");
         w = d / "locked" / "a.r8";
         WriteBytes(w, old);
         // Read and search stay allowed so that the old content can still be checked, but no entry
         // can be created in the folder.
         fs::permissions(d / "locked", fs::perms::owner_read | fs::perms::owner_exec);
         return w;
       },
       false, "is a read-only folder"},
      {"read-only backup",
       [&](const fs::path& d, WriteOptions& o, fs::path& w) {
         w = d / "a.r8";
         WriteBytes(w, old);
         o.backup = d / "a.BAK";
         // 9 differs from both the old version 1 and the new version 2, so a backup replaced
         // despite the refusal would show.
         WriteBytes(o.backup, Version(9));
         fs::permissions(o.backup, fs::perms::owner_read);
         return w;
       },
       false, "is read-only"},
      {"backup that is a folder",
       [&](const fs::path& d, WriteOptions& o, fs::path& w) {
         w = d / "a.r8";
         WriteBytes(w, old);
         o.backup = d / "a.BAK";
         fs::create_directory(o.backup);
         return w;
       },
       false, "is a folder"},
      {"full file system",
       [&](const fs::path& d, WriteOptions&, fs::path& w) {
         // Static because the write happens after this lambda has returned; a local object would
         // already have unmounted the file system.
         static std::unique_ptr<SmallFileSystem> small;
         small = std::make_unique<SmallFileSystem>(d / "small");
         w = d / "small" / "a.r8";
         // The old version takes 65536 of 98304 bytes and leaves 32768, too little for a second
         // complete version beside it.
         WriteBytes(w, old);
         // Where no file system can be mounted, the write fails as a full one would.
         if (!small->mounted) InjectWriteFailureForTesting(ENOSPC);
         return w;
       },
       false, "No space left on device"},
      {"size limit, SIGXFSZ ignored",
       [&](const fs::path& d, WriteOptions&, fs::path& w) { return w = d / "a.r8", WriteBytes(w, old), w; }, false,
       "File too large", Run::ChildIgnoringSigxfsz},
      {"size limit, killed by SIGXFSZ",
       [&](const fs::path& d, WriteOptions&, fs::path& w) { return w = d / "a.r8", WriteBytes(w, old), w; }, false, "",
       Run::ChildKilledBySigxfsz},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder dir;
    WriteOptions options;
    fs::path watched;
    const fs::path target = row.setUp(dir.path(), options, watched);
    if (target.empty()) {
      std::printf("row \"%s\" skipped: cannot make it here\n", row.name);
      continue;
    }
    // symlink_status looks at the link itself, so the dangling and looping links count as links,
    // and a link replaced by a regular file would be noticed.
    const fs::file_type kindBefore = fs::symlink_status(target).type();
    const fs::path folder = target.parent_path();
    switch (row.run) {
      case Run::InProcess: {
        const WriteOutcome outcome = WriteFileSafely(target, fresh, options);
        EXPECT_EQ(outcome.ok(), row.written) << outcome.Message();
        if (!row.written) {
          EXPECT_EQ(outcome.reason, row.reason);
          EXPECT_FALSE(outcome.path.empty());
        }
        break;
      }
      case Run::ChildIgnoringSigxfsz:
        EXPECT_EQ(WriteInChild(target, options, true), 1 << 8);  // exit status 1: reported
        break;
      case Run::ChildKilledBySigxfsz: {
        const int status = WriteInChild(target, options, false);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
        // The killed write leaves its temporary file; the next write removes it.
        EXPECT_EQ(TempFiles(folder).size(), 1u);
        // Runs in the parent, where the size limit does not apply. Version 3 sets this write apart
        // from the killed child's version 2.
        EXPECT_TRUE(WriteFileSafely(target, Version(3), options).ok());
        EXPECT_EQ(CompleteVersion(target), 3);
        break;
      }
    }
    // The killed row is left out because its follow-up write has already put version 3 there.
    if (!watched.empty() && row.run != Run::ChildKilledBySigxfsz) {
      EXPECT_EQ(CompleteVersion(watched), row.written ? 2 : 1);
    }
    if (!row.written) {
      EXPECT_EQ(fs::symlink_status(target).type(), kindBefore);
    }
    // A backup that is a folder has no version to compare, so only the read-only backup is checked
    // here.
    if (!options.backup.empty() && fs::is_regular_file(options.backup)) {
      EXPECT_EQ(CompleteVersion(options.backup), 9);
    }
    EXPECT_TRUE(TempFiles(folder).empty());
    // Restores what the read-only folder row took away; without write permission an ordinary user
    // could not delete the folder's entries. The add option keeps the other mode bits.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
  }
  // The row without a mount injects ENOSPC into this process, so it is reset here to keep it from
  // reaching later tests.
  InjectWriteFailureForTesting(0);
}

// Follows one backup name through successive saves: the target goes 1, 2, 3 while the backup
// trails one step behind with 1, then 2.
TEST(FileWriter, BackupHoldsTheOldFileAndTheTargetTheNew) {
  TempFolder dir;
  WriteBytes(dir / "a.r8", Version(1));
  fs::create_symlink("a.r8", dir / "link.r8");
  WriteOptions options;
  options.backup = dir / "a.BAK";
  ASSERT_TRUE(WriteFileSafely(dir / "link.r8", Version(2), options).ok());
  EXPECT_EQ(CompleteVersion(dir / "a.r8"), 2);
  EXPECT_TRUE(fs::is_symlink(dir / "link.r8"));
  EXPECT_EQ(CompleteVersion(dir / "a.BAK"), 1);
  ASSERT_TRUE(WriteFileSafely(dir / "a.r8", Version(3), options).ok());
  EXPECT_EQ(CompleteVersion(dir / "a.BAK"), 2);
  // A new file needs no backup, so an old backup that may not be replaced does not stop it.
  fs::permissions(dir / "a.BAK", fs::perms::owner_read);
  ASSERT_TRUE(WriteFileSafely(dir / "new.r8", Version(5), options).ok());
  fs::permissions(dir / "a.BAK", fs::perms::owner_all);
  // A file saved under its own backup name keeps no second copy.
  ASSERT_TRUE(WriteFileSafely(dir / "a.BAK", Version(4), options).ok());
  // Target and backup are the same path in this save, so the file must hold the new 4 and not the
  // 2 it held as a backup.
  EXPECT_EQ(CompleteVersion(dir / "a.BAK"), 4);
  EXPECT_TRUE(TempFiles(dir.path()).empty());
}

// Backups never meet: an R8 texture replaces its extension, every other file appends .BAK, and a
// name too long for NAME.BAK takes a shortened form with a hash.
TEST(FileWriter, BackupNamesNeverCollide) {
  // Only a final .R8 is replaced, in either case, so X.Y.R8 keeps its inner dot; the dot in the
  // folder a.dir must not be taken for an extension.
  const std::pair<const char*, const char*> rows[] = {
      {"/t/RUNWAY.R8", "/t/RUNWAY.BAK"}, {"/t/runway.r8", "/t/runway.BAK"},
      {"/t/RUNWAY.MSK", "/t/RUNWAY.MSK.BAK"}, {"/t/RUNWAY.BMP", "/t/RUNWAY.BMP.BAK"},
      {"/t/RUNWAY.PCX", "/t/RUNWAY.PCX.BAK"}, {"/t/X.Y.R8", "/t/X.Y.BAK"}, {"/a.dir/RUNWAY", "/a.dir/RUNWAY.BAK"},
  };
  for (const auto& [target, backup] : rows) EXPECT_EQ(BackupNameOf(target).string(), backup) << target;

  TempFolder dir;
  // All four names have 254 bytes. Replacing .R8 by .BAK gives 255, which still fits, but
  // appending .BAK to the .MSK and .BMP names would give 258. Those two share their first 250
  // bytes, so merely cutting them off would make their backups collide.
  const std::string start(240, 'n');
  std::set<std::string> backups;
  for (const std::string& name : {start + std::string(11, 'a') + ".R8", start + std::string(11, 'b') + ".R8",
                                  start + std::string(10, 'a') + ".MSK", start + std::string(10, 'a') + ".BMP"}) {
    ASSERT_LE(name.size(), 255u);
    const fs::path backup = BackupNameOf(dir / name);
    EXPECT_LE(backup.filename().string().size(), 255u) << name;
    EXPECT_TRUE(backup.filename().string().ends_with(".BAK"));
    backups.insert(backup.string());
  }
  EXPECT_EQ(backups.size(), 4u) << "names that share their start keep backups of their own";
}

// A name of 255 bytes (the longest a folder takes) saves, alone, with its backup and in a batch:
// its temporary names take the short form.
TEST(FileWriter, TheLongestNameSavesOnEveryPath) {
  TempFolder dir;
  // The name is 252 + 3 = 255 bytes, so any temporary name that adds to it is too long, and even
  // its .BAK name would be 256.
  const fs::path a = dir / (std::string(252, 'a') + ".R8");
  const fs::path b = dir / (std::string(251, 'b') + ".BMP");
  ASSERT_EQ(a.filename().string().size(), 255u);
  WriteOptions withBackup;
  withBackup.backup = BackupNameOf(a);
  ASSERT_TRUE(WriteFileSafely(a, Version(1), withBackup).ok());
  // The first save found no old file to back up; this one does, so it is the save that exercises
  // the backup's long name.
  const WriteOutcome second = WriteFileSafely(a, Version(2), withBackup);
  ASSERT_TRUE(second.ok()) << second.Message();
  EXPECT_EQ(CompleteVersion(a), 2);
  EXPECT_EQ(CompleteVersion(withBackup.backup), 1);
  WriteBatch batch;
  ASSERT_TRUE(batch.Stage(a, Version(3)).ok());
  ASSERT_TRUE(batch.Stage(b, Version(4)).ok());
  for (const WriteOutcome& outcome : batch.Commit()) EXPECT_TRUE(outcome.ok()) << outcome.Message();
  EXPECT_EQ(CompleteVersion(a), 3);
  EXPECT_EQ(CompleteVersion(b), 4);
  EXPECT_TRUE(TempFiles(dir.path()).empty());
}

// A write removes its target's leftovers of a process that has gone, also in the short form.
TEST(FileWriter, LeftoversOfAGoneProcessAreRemoved) {
  TempFolder dir;
  // The child exits at once and is reaped by waitpid. Before that it would be a zombie whose
  // process ID still exists, and its files would not count as those of a gone process.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string longName = std::string(252, 'l') + ".R8";
  const std::string shortName = "SHORT.R8";
  for (const std::string& name : {longName, shortName}) WriteBytes(dir / temp_files::TempFileName(name, gone, 1, 255), Version(9));
  WriteBytes(dir / temp_files::TempFileName("OTHER.R8", gone, 1, 255), Version(9));  // another target's: kept
  ASSERT_TRUE(WriteFileSafely(dir / longName, Version(1)).ok());
  ASSERT_TRUE(WriteFileSafely(dir / shortName, Version(1)).ok());
  // One comparison checks three things: both leftovers are gone, the other target's is kept, and
  // the two saves left nothing of their own.
  EXPECT_EQ(TempFiles(dir.path()), std::vector<std::string>{temp_files::TempFileName("OTHER.R8", gone, 1, 255)});
}

TEST(FileWriter, BackupIsACopyWhereAHardLinkCannotBeMade) {
  TempFolder dir;
  // Declared after dir and so destroyed before it, which unmounts the file system before its
  // parent folder goes.
  SmallFileSystem other(dir / "other");
  if (!other.mounted) GTEST_SKIP() << "no second file system can be mounted here";
  WriteBytes(dir / "a.r8", Version(1));
  WriteOptions options;
  options.backup = dir / "other" / "a.BAK";  // another file system: link() fails with EXDEV
  ASSERT_TRUE(WriteFileSafely(dir / "a.r8", Version(2), options).ok());
  EXPECT_EQ(CompleteVersion(dir / "a.r8"), 2);
  EXPECT_EQ(CompleteVersion(options.backup), 1);
  // Looks in the backup's folder, since a copy made across file systems would have its temporary
  // file there and not beside the target.
  EXPECT_TRUE(TempFiles(dir / "other").empty());
}

TEST(FileWriter, ABatchStagesEveryFileBeforeAnyRename) {
  TempFolder dir;
  WriteBytes(dir / "a.r8", Version(1));
  fs::create_directory(dir / "b.r8");
  WriteBatch batch;
  EXPECT_TRUE(batch.Stage(dir / "a.r8", Version(2)).ok());
  // A refused file is not added and does not spoil the batch: the size stays at 2, and Commit
  // returns outcomes for a.r8 and c.r8 only.
  EXPECT_EQ(batch.Stage(dir / "b.r8", Version(2)).reason, "is a folder");
  EXPECT_TRUE(batch.Stage(dir / "c.r8", Version(3)).ok());
  EXPECT_EQ(batch.Size(), 2u);
  EXPECT_EQ(CompleteVersion(dir / "a.r8"), 1);  // nothing is renamed before Commit
  EXPECT_FALSE(fs::exists(dir / "c.r8"));
  const std::vector<WriteOutcome> outcomes = batch.Commit();
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_TRUE(outcomes[0].ok() && outcomes[1].ok());
  EXPECT_EQ(CompleteVersion(dir / "a.r8"), 2);
  EXPECT_EQ(CompleteVersion(dir / "c.r8"), 3);
  EXPECT_TRUE(TempFiles(dir.path()).empty());

  {
    // A batch destroyed without Commit must remove its staged file and leave the target alone. The
    // count of 1 inside the block proves there was something to remove.
    WriteBatch dropped;
    EXPECT_TRUE(dropped.Stage(dir / "a.r8", Version(4)).ok());
    EXPECT_EQ(TempFiles(dir.path()).size(), 1u);
  }
  EXPECT_TRUE(TempFiles(dir.path()).empty());
  EXPECT_EQ(CompleteVersion(dir / "a.r8"), 2);
}

// Saves over one target with a backup, killed at random moments: the target and the backup are
// always one complete version, and the next save leaves no temporary file.
TEST(FileWriter, KilledAtRandomMomentsNeverLeavesAnIncompleteFile) {
  TempFolder dir;
  const fs::path target = dir / "a.r8";
  WriteOptions options;
  options.backup = dir / "a.BAK";
  WriteBytes(target, Version(1));
  // The fixed seed repeats the same delays on each run, though where a kill lands in a write still
  // depends on scheduling.
  std::mt19937 random(12345);
  int round = 0;
  for (; round < 300; ++round) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      // Loops until killed. The step v % 250 + 1 runs from 1 to 250 and back to 1, so it never
      // yields 0, which would read as incomplete, nor 251, which is kept for the final save.
      for (std::uint8_t v = 1;; v = static_cast<std::uint8_t>(v % 250 + 1)) WriteFileSafely(target, Version(v), options);
    }
    ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ASSERT_NE(CompleteVersion(target), 0) << "round " << round;
    // A kill may come before the first backup has been made, so a missing backup is accepted but a
    // partial one is not.
    if (fs::exists(options.backup)) {
      ASSERT_NE(CompleteVersion(options.backup), 0) << "round " << round;
    }
  }
  ASSERT_TRUE(WriteFileSafely(target, Version(251), options).ok());
  EXPECT_TRUE(TempFiles(dir.path()).empty());
}

TEST(FileWriter, TwoWritersOverOneTargetLeaveOneCompleteVersion) {
  TempFolder dir;
  const fs::path target = dir / "a.r8";
  WriteBytes(target, Version(1));
  WriteOptions options;
  options.backup = dir / "a.BAK";
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    if (writers[w] == 0) {
      bool ok = true;
      for (int round = 0; round < 300; ++round) {
        // The write stands left of && so that it runs in every round; with ok first, one failure
        // would skip all the later writes.
        ok = WriteFileSafely(target, Version(static_cast<std::uint8_t>(10 + w)), options).ok() && ok;
      }
      ::_exit(ok ? 0 : 1);
    }
  }
  int checks = 0;
  for (int alive = 2; alive > 0;) {
    // Reads while both children are writing, so a target that was briefly missing, cut off or
    // mixed could be caught here.
    ASSERT_NE(CompleteVersion(target), 0);
    ++checks;
    for (pid_t& pid : writers) {
      int status = 0;
      // WNOHANG keeps the parent checking instead of blocking. A reaped writer's entry becomes 0,
      // and the pid > 0 test is needed because waitpid(0, ...) would wait for any child in the
      // process group.
      if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
        EXPECT_EQ(status, 0);
        pid = 0;
        --alive;
      }
    }
  }
  EXPECT_GT(checks, 0);
  const int last = CompleteVersion(target);
  // Either writer may finish last, so both values are right; the initial version 1 must be gone.
  EXPECT_TRUE(last == 10 || last == 11) << last;
  EXPECT_NE(CompleteVersion(options.backup), 0);
  EXPECT_TRUE(TempFiles(dir.path()).empty());
}

}  // namespace
}  // namespace texfab
