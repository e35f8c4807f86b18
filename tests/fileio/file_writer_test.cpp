/*
 * Tries the safe file writer on real files in throwaway folders: ordinary targets, links, special
 * files, read-only places, a full disk and a file size limit. Version fills kSize bytes with one
 * value, so CompleteVersion can tell an old, a new and a torn file apart, and TempFiles counts
 * leftovers. In the table test a row builds its target in a new Folder, the writer runs in this
 * process or in a forked child, and then contents, file kind and leftovers are compared.
 */
#include "fileio/file_writer.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavo32 {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSize = 40000;  // larger than the 4 KiB size limit and the small tmpfs's room

std::vector<std::uint8_t> Version(std::uint8_t v) { return std::vector<std::uint8_t>(kSize, v); }

void Put(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The version a file holds when it is one complete version, else 0.
int CompleteVersion(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The size is compared first, so bytes[0] is not read from the empty string that a missing file
  // gives. A file with 20000 bytes of 1 and then 20000 of 2 has the right size, but the search
  // stops at index 20000 and the result is 0.
  if (bytes.size() != kSize || bytes.find_first_not_of(bytes[0]) != std::string::npos) return 0;
  return static_cast<unsigned char>(bytes[0]);
}

std::size_t TempFiles(const fs::path& folder) {
  std::size_t n = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    n += name.front() == '.' && name.ends_with(".tmp");
  }
  return n;
}

class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "tavo32-writer-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~Folder() {
    // Unmounting comes first, because a mount point cannot be removed while the file system is on
    // it.
    if (mounted_) ::umount((path_ / "small").c_str());
    std::error_code ec;
    // The owner needs write permission back before remove_all can delete what lies in "locked".
    // Where a row made no such folder the call fails, and the error code takes that failure
    // without a throw from the destructor.
    fs::permissions(path_ / "locked", fs::perms::owner_all, ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  // A small file system that a write fills; false where none can be mounted.
  bool MountSmall() {
    fs::create_directory(path_ / "small");
    mounted_ = ::mount("tmpfs", (path_ / "small").c_str(), "tmpfs", 0, "size=64k") == 0;
    return mounted_;
  }

 private:
  fs::path path_;
  bool mounted_ = false;
};

// A size limit belongs to the whole process, and SIGXFSZ may end it, so those rows run in a child
// and leave the test process as it was.
enum class Run { InProcess, ChildIgnoringSigxfsz, ChildKilledBySigxfsz };

struct Row {
  const char* name;
  // Prepares the folder and returns the target; `watched` is the file that must stay whole.
  std::function<fs::path(Folder& dir, fs::path& watched)> setUp;
  bool written;
  // Compared only for in-process rows; a child hands back just a wait status, so its rows leave
  // this empty.
  const char* reason;
  Run run = Run::InProcess;
};

int WriteInChild(const fs::path& target, bool ignoreSignal) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    // A forked child inherits ignored signals, so the other case puts the default action back
    // instead of relying on what the parent had set.
    if (ignoreSignal) IgnoreFileSizeSignal();
    else std::signal(SIGXFSZ, SIG_DFL);
    // 4096 is far below the 40000 bytes of a version, so the write hits the limit partway. The
    // child leaves through _exit, which skips the exit handlers it inherited from the test
    // process.
    rlimit small{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &small);
    ::_exit(WriteFileSafely(target, Version(2)).ok ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST(AircraftFileWriter, EveryKindOfTarget) {
  const auto old = Version(1);
  auto regular = [&](Folder& d, fs::path& w) { return w = d.path() / "a.air", Put(w, old), w; };
  const std::vector<Row> rows = {
      {"regular file", regular, true, ""},
      {"link to a file",
       [&](Folder& d, fs::path& w) {
         // The real file is watched rather than the link, so the row passes only if the write went
         // through the link to it.
         Put(w = d.path() / "real.air", old);
         fs::create_symlink("real.air", d.path() / "link.air");
         return d.path() / "link.air";
       },
       true, ""},
      {"dangling link",
       [](Folder& d, fs::path&) { return fs::create_symlink("none.air", d.path() / "x.air"), d.path() / "x.air"; }, false,
       "is a link to nothing"},
      {"link loop",
       [](Folder& d, fs::path&) {
         fs::create_symlink("l2.air", d.path() / "l1.air");
         fs::create_symlink("l1.air", d.path() / "l2.air");
         return d.path() / "l1.air";
       },
       false, "is a link loop"},
      {"folder", [](Folder& d, fs::path&) { return fs::create_directory(d.path() / "f.air"), d.path() / "f.air"; }, false,
       "is a folder"},
      {"FIFO without reader",
       [](Folder& d, fs::path&) { return ::mkfifo((d.path() / "p.air").c_str(), 0600), d.path() / "p.air"; }, false,
       "is a FIFO"},
      {"device node",
       [](Folder& d, fs::path&) {
         // A node of our own in the temp folder (the null device's numbers), never the system's.
         if (::mknod((d.path() / "null").c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) return fs::path();
         return d.path() / "null";
       },
       false, "is a character device"},
      {"read-only file",
       [&](Folder& d, fs::path& w) {
         regular(d, w);
         fs::permissions(w, fs::perms::owner_read | fs::perms::others_read);
         return w;
       },
       false, "is read-only"},
      {"read-only folder",
       [&](Folder& d, fs::path& w) {
         fs::create_directory(d.path() / "locked");
         Put(w = d.path() / "locked" / "a.air", old);
         fs::permissions(d.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
         return w;
       },
       false, "is a read-only folder"},
      {"full file system",
       [&](Folder& d, fs::path& w) {
         // Where no file system can be mounted, the write fails as a full one would.
         if (!d.MountSmall()) InjectWriteFailureForTesting(ENOSPC);
         // The old version takes 40000 of the 65536 bytes, which leaves at most 25536, too little
         // for a second copy beside it. MountSmall makes the folder before it tries to mount, so
         // this path exists either way.
         Put(w = d.path() / "small" / "a.air", old);
         return w;
       },
       false, "No space left on device"},
      {"size limit, SIGXFSZ ignored", regular, false, "", Run::ChildIgnoringSigxfsz},
      {"size limit, killed by SIGXFSZ", regular, false, "", Run::ChildKilledBySigxfsz},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Folder dir;
    fs::path watched;
    const fs::path target = row.setUp(dir, watched);
    // An empty path is how a setUp says that its row cannot be made, as when mknod is not
    // permitted.
    if (target.empty()) {
      std::printf("row \"%s\" skipped: cannot make it here\n", row.name);
      continue;
    }
    // symlink_status does not follow links, so a dangling link or a loop is recorded as a link and
    // must still be one after the refusal.
    const fs::file_type kindBefore = fs::symlink_status(target).type();
    switch (row.run) {
      case Run::InProcess: {
        const WriteOutcome outcome = WriteFileSafely(target, Version(2));
        EXPECT_EQ(outcome.ok, row.written) << outcome.Message();
        if (!row.written) {
          EXPECT_EQ(outcome.reason, row.reason);
          // Everything but a failing write is known before writing, so Save can refuse first.
          const bool knownBefore = std::string(row.reason) != "No space left on device";
          EXPECT_EQ(CheckWriteTarget(target).ok(), !knownBefore);
        }
        break;
      }
      case Run::ChildIgnoringSigxfsz:
        EXPECT_EQ(WriteInChild(target, true), 1 << 8);  // the failure is reported, status 1
        break;
      case Run::ChildKilledBySigxfsz: {
        const int status = WriteInChild(target, false);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
        EXPECT_EQ(TempFiles(target.parent_path()), 1u);  // left by the killed write ...
        EXPECT_TRUE(WriteFileSafely(target, Version(3)).ok);  // ... and removed by the next one
        EXPECT_EQ(CompleteVersion(target), 3);
        break;
      }
    }
    // The killed row is left out because its follow-up write has already put version 3 in place,
    // while its written is false and would ask for version 1.
    if (!watched.empty() && row.run != Run::ChildKilledBySigxfsz) {
      EXPECT_EQ(CompleteVersion(watched), row.written ? 2 : 1);
    }
    if (!row.written) {
      EXPECT_EQ(fs::symlink_status(target).type(), kindBefore);
    }
    EXPECT_EQ(TempFiles(target.parent_path()), 0u);
  }
  InjectWriteFailureForTesting(0);
}

// A name of 255 bytes (the longest a folder takes) saves alone and in a batch, its temporary name
// shortened with a hash; the target is checked once and the check handed to the writer.
TEST(AircraftFileWriter, TheLongestNameSavesAloneAndInABatch) {
  Folder dir;
  const fs::path a = dir.path() / (std::string(251, 'a') + ".air");
  const fs::path b = dir.path() / (std::string(251, 'b') + ".air");
  const WriteTarget checked = CheckWriteTarget(a);
  ASSERT_TRUE(checked.ok()) << checked.outcome.Message();
  EXPECT_FALSE(checked.exists);
  ASSERT_TRUE(WriteFileSafely(checked, Version(1)).ok);
  EXPECT_TRUE(CheckWriteTarget(a).exists);
  WriteBatch batch;
  // Stage writes the temporary file, and the target keeps its old contents until Commit: both
  // temporary files exist while a still reads as version 1.
  ASSERT_TRUE(batch.Stage(CheckWriteTarget(a), Version(2)).ok);
  ASSERT_TRUE(batch.Stage(CheckWriteTarget(b), Version(3)).ok);
  EXPECT_EQ(TempFiles(dir.path()), 2u) << "staged, not yet in place";
  EXPECT_EQ(CompleteVersion(a), 1);
  for (const WriteOutcome& outcome : batch.Commit()) EXPECT_TRUE(outcome.ok) << outcome.Message();
  EXPECT_EQ(CompleteVersion(a), 2);
  EXPECT_EQ(CompleteVersion(b), 3);
  EXPECT_EQ(TempFiles(dir.path()), 0u);
}

// A refused target stays refused when handed on, and a batch drops what it could not stage.
TEST(AircraftFileWriter, ARefusedTargetIsNeverWritten) {
  Folder dir;
  ASSERT_EQ(::mkfifo((dir.path() / "p.air").c_str(), 0600), 0);
  const WriteTarget fifo = CheckWriteTarget(dir.path() / "p.air");
  EXPECT_FALSE(fifo.ok());
  EXPECT_EQ(WriteFileSafely(fifo, Version(1)).reason, "is a FIFO");
  WriteBatch batch;
  EXPECT_FALSE(batch.Stage(fifo, Version(1)).ok);
  EXPECT_EQ(batch.Size(), 0u);
  EXPECT_EQ(fs::symlink_status(dir.path() / "p.air").type(), fs::file_type::fifo);
}

TEST(AircraftFileWriter, TwoWritersOverOneTargetLeaveOneCompleteVersion) {
  Folder dir;
  const fs::path target = dir.path() / "a.air";
  Put(target, Version(1));
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    if (writers[w] == 0) {
      bool ok = true;
      // The write stands to the left of && ok, so a failed round does not stop the later ones, yet
      // the failure is kept.
      for (int round = 0; round < 300; ++round) ok = WriteFileSafely(target, Version(static_cast<std::uint8_t>(10 + w))).ok && ok;
      ::_exit(ok ? 0 : 1);
    }
  }
  for (int alive = 2; alive > 0;) {
    // Reads while the children are replacing the file. A writer that truncated or filled the
    // target in place could show here as a short or mixed file, which gives 0.
    ASSERT_NE(CompleteVersion(target), 0);
    for (pid_t& pid : writers) {
      int status = 0;
      // WNOHANG lets the loop go on sampling the file while children run. A reaped pid is set to 0
      // and skipped, since waitpid on 0 would mean any child of the process group.
      if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
        EXPECT_EQ(status, 0);
        pid = 0;
        --alive;
      }
    }
  }
  const int last = CompleteVersion(target);
  EXPECT_TRUE(last == 10 || last == 11) << last;
  EXPECT_EQ(TempFiles(dir.path()), 0u);
}

}  // namespace
}  // namespace tavo32
