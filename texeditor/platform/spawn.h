// Child programs: run and wait, like the swapping spawn kit of DOS.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace texfab::platform {

// The swap set-up of DOS; kept for the call sequence, nothing to do on this system.
void SpawnInit(std::string_view swapDirectories, int swapKinds);

// Runs `program` with `arguments` (arguments[0] is argument 0) and waits. Returns the child's exit
// code, 128 + signal when it was killed, or -1 when it could not be started. The program is a DOS
// path; "COMMAND.COM" (any drive or folder) means the user's shell ($SHELL, else /bin/sh); a bare
// name that is no file in the current directory is looked up in PATH. The child's argv[0] is its
// host path; the other arguments pass unchanged (map DOS paths with ToHostPath first). No shell
// is involved.
int Spawn(std::string_view program, const std::vector<std::string>& arguments);

// The host program that Spawn would start, or empty when none is found.
std::string ResolveProgram(std::string_view program);

}  // namespace texfab::platform
