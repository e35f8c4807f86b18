/*
 * Counts heap checkpoints and ends the process at one that fails, either because the installed
 * verifier says so or because the count reaches the configured number. Both settings sit in one
 * static CheckState shared by SetHeapVerifier and HeapCheckpoint.
 */
#include "texeditor/platform/heap_check.h"

#include <cstdio>
#include <cstdlib>

#include "texeditor/platform/host_config.h"
#include "texeditor/platform/machine.h"

namespace texfab::platform {
namespace {

struct CheckState {
  HeapVerifier verifier;
  long failAt = -1;  // Host().heapFailAt
  long count = 0;
  bool ready = false;
};

CheckState& State() {
  static CheckState state;
  // Host() is asked once, so a configuration set after the first use of State() leaves failAt as
  // it was.
  if (!state.ready) {
    state.ready = true;
    state.failAt = Host().heapFailAt;
  }
  return state;
}

}  // namespace

void SetHeapVerifier(HeapVerifier verifier) { State().verifier = std::move(verifier); }

std::string HeapCorruptMessage(const char* module, int line, HeapKind kind) {
  std::string text = kind == HeapKind::kFar ? "\nDEBUG: Far heap corrupt in file "
                                            : "\nDEBUG: Heap corrupt in file ";
  text += module;
  text += " in line " + std::to_string(line) + "!\n";
  return text;
}

void HeapCheckpoint(const char* module, int line, HeapKind kind) {
  CheckState& s = State();
  ++s.count;
  bool sound = s.verifier ? s.verifier(kind) : true;
  // With failAt 3 the first two checkpoints keep the verifier's answer and the third fails
  // whatever it said; -1 never matches.
  if (s.failAt > 0 && s.count == s.failAt) sound = false;
  if (sound) return;
  Machine& machine = GetMachine();
  machine.Tone(200);
  machine.Delay(1000);
  machine.Silence();
  // Printed on the console like the program's other fatal messages.
  std::fputs(HeapCorruptMessage(module, line, kind).c_str(), stdout);
  std::fflush(stdout);
  std::exit(1);
}

}  // namespace texfab::platform
