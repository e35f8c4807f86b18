// Child programs: run and wait, like the swapping spawn kit of DOS.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace texfab::platform {

// The swap set-up of DOS; kept for the call sequence, nothing to do on this system.
void SpawnInit(std::string_view swapDirectories, int swapKinds);

// Called again and again (about every 20 ms) while the child runs, e.g. so that a window keeps
// answering its desktop. Without one Spawn simply blocks until the child ends.
using WhileChildRuns = std::function<void()>;

// Runs `program` with `arguments` (arguments[0] is argument 0) and waits. Returns the child's exit
// code, 128 + signal when it was killed, or -1 when it could not be started. The child runs in the
// current folder. For the program names Spawn takes see ResolveProgram. The child's argv[0] is its
// host path; the other arguments pass unchanged (map DOS paths with ToHostPath first). No shell
// is involved.
int Spawn(std::string_view program, const std::vector<std::string>& arguments,
          const WhileChildRuns& whileChildRuns = {});

// The host program that Spawn would start, or empty when none is found (or it is no executable
// file). "COMMAND.COM" (any drive or folder) is the user's shell ($SHELL, else /bin/sh). A name in
// DOS form (a drive or a backslash) is mapped through the drive table. A path of this system (with
// a '/') is taken as it is, else mapped like a DOS path. A bare name is a file in the current
// directory or else looked up in PATH.
std::string ResolveProgram(std::string_view program);

// True for a DOS-style name ("C:..." or one with a backslash), which goes through the drive table.
bool IsDosForm(std::string_view name);

}  // namespace texfab::platform
