/*
 * Without arguments the result is nullopt; otherwise usage is printed and 2 returned.
 */
#include "aircraft/cli/headless.h"

#include <cstdio>

namespace tavo32::cli {

std::optional<int> RunHeadlessCommand(int argc, char** argv) {
  (void)argv;
  if (argc < 2) return std::nullopt;
  std::fputs("usage: tavo32 [FILE.air]\n", stderr);
  return 2;
}

}  // namespace tavo32::cli
