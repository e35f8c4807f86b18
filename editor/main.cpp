// tavo32: the headless commands run here, without Qt; the window and the screenshots are the
// window program's (tavo32-gui beside this one), which gets the same arguments.
#include "editor/cli/subcommands.h"

int main(int argc, char** argv) {
  if (auto status = tavo32::cli::RunHeadlessCommand(argc, argv)) return *status;
  return tavo32::cli::StartWindowProgram(argv);
}
