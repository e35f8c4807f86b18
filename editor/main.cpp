#include "aircraft/cli/headless.h"
#include "editor/gui_entry.h"

int main(int argc, char** argv) {
  if (auto status = tavo32::cli::RunHeadlessCommand(argc, argv)) return *status;
  return tavo32::RunGui(argc, argv);
}
