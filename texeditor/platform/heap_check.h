// Heap checkpoints: at fixed points each module asks whether the heap is sound. On failure the
// speaker sounds 200 Hz for a second, "\nDEBUG: Heap corrupt in file MODULE in line N!\n" goes to
// stdout and the program ends with status 1.
#pragma once

#include <functional>
#include <string>

namespace texfab::platform {

enum class HeapKind { kNear, kFar };

// The check itself; the default says the heap is sound (the C library aborts on real corruption
// it detects). Host().heapFailAt (TEXFAB_HEAP_FAIL=N) makes the N-th checkpoint (1-based) fail, for
// tests of the path.
using HeapVerifier = std::function<bool(HeapKind)>;
void SetHeapVerifier(HeapVerifier verifier);

void HeapCheckpoint(const char* module, int line, HeapKind kind = HeapKind::kNear);

// The message line of a failed checkpoint.
std::string HeapCorruptMessage(const char* module, int line, HeapKind kind);

}  // namespace texfab::platform

#define TEXFAB_HEAP_CHECK(module) ::texfab::platform::HeapCheckpoint((module), __LINE__)
