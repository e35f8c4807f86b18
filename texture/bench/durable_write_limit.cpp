// The limit for a batch conversion: what any converter that keeps its outputs durable must at
// least do, with no conversion at all. Reads each input file, writes the bytes of its output
// (made beforehand) to a temporary file beside the target, syncs the file system once, renames
// every file and syncs the folder, one file after another. Prints the seconds that took.
//
//   durable-write-limit IN_DIR OUTPUTS_DIR OUT_DIR
// The n-th input (by name) is paired with the n-th file of OUTPUTS_DIR, whose name it gets in
// OUT_DIR. The outputs are read into memory before the clock starts.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::string> SortedNames(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* e = readdir(d)) {
      if (e->d_name[0] != '.') names.emplace_back(e->d_name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool ReadAll(const std::string& path, std::vector<char>& into) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  into.clear();
  char chunk[1 << 16];
  for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) into.insert(into.end(), chunk, chunk + n);
  close(fd);
  return true;
}

bool WriteAll(int fd, const std::vector<char>& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: durable-write-limit IN_DIR OUTPUTS_DIR OUT_DIR\n");
    return 2;
  }
  const std::string inDir = argv[1], outputsDir = argv[2], outDir = argv[3];
  const std::vector<std::string> inputs = SortedNames(inDir), names = SortedNames(outputsDir);
  if (inputs.size() != names.size()) {
    std::fprintf(stderr, "durable-write-limit: %zu inputs but %zu outputs\n", inputs.size(), names.size());
    return 1;
  }
  std::vector<std::vector<char>> outputs(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!ReadAll(outputsDir + "/" + names[i], outputs[i])) {
      std::perror(names[i].c_str());
      return 1;
    }
  }

  const auto start = std::chrono::steady_clock::now();
  std::vector<char> input;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const std::string temp = outDir + "/." + names[i] + ".tmp";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (!ReadAll(inDir + "/" + inputs[i], input) || fd < 0 || !WriteAll(fd, outputs[i]) || close(fd) != 0) {
      std::perror(temp.c_str());
      return 1;
    }
  }
  const int folder = open(outDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0 || syncfs(folder) != 0) {
    std::perror(outDir.c_str());
    return 1;
  }
  for (const std::string& name : names) {
    if (rename((outDir + "/." + name + ".tmp").c_str(), (outDir + "/" + name).c_str()) != 0) {
      std::perror(name.c_str());
      return 1;
    }
  }
  if (fsync(folder) != 0) {
    std::perror(outDir.c_str());
    return 1;
  }
  close(folder);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.6f\n", seconds);
  return 0;
}
