#pragma once
// The temporary files of Tavo32's writer: their names beside a target, which fit the
// folder's longest name, and the removal of those a process left when it died.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace fileio {

// The longest name `folder` takes (pathconf NAME_MAX; 255 where it cannot be asked).
long NameMaxOf(const std::filesystem::path& folder);

// `name` when it has at most `room` bytes; otherwise its start (not cut inside a UTF-8 character)
// with "~" and 16 hex digits of a hash of the whole name, `room` bytes at most (17 at the least).
std::string FittedName(const std::string& name, std::size_t room);

// ".NAME.PID-N.tmp" for the `counter`-th temporary file of process `pid`, or ".START~HASH.PID-N.tmp"
// where that could pass `nameMax`. One name gives one prefix whatever PID and N are.
std::string TempFileName(const std::string& fileName, pid_t pid, unsigned counter, long nameMax);

// A new temporary name beside `file` for this process.
std::filesystem::path NewTempName(const std::filesystem::path& file);

// Removes the temporary files of `file` whose process is gone. Each folder is read once per
// process, at its first call, so N writes into one folder cost one reading and not N.
void RemoveLeftoverTemps(const std::filesystem::path& file);

}  // namespace fileio
