// tavo32: the headless commands run here, without Qt; the window and the screenshots are the
// window program's (tavo32-gui beside this one), which gets the same arguments.
#include <cstdio>
#include <new>

#include "fileio/file_writer.h"
#include "editor/cli/subcommands.h"

int main(int argc, char** argv) {
  tavo32::IgnoreFileSizeSignal();
  try {
    if (auto status = tavo32::cli::RunHeadlessCommand(argc, argv)) return *status;
    return tavo32::cli::StartWindowProgram(argv);
  } catch (const std::bad_alloc&) {
    // Reported, never swallowed into a normal exit.
    std::fflush(stdout);
    std::fputs("tavo32: out of memory\n", stderr);
    return 1;
  }
}
