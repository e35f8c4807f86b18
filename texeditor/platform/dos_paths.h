// DOS path strings ("C:\TEXTURES\RUNWAY.R8", "..\X.R8", "D:FILE") and their host counterparts.
// Drive C: is the host root unless the drive map of the host configuration (TEXFAB_DRIVES,
// "C=/;D=/home/me/textures") says otherwise.
// '\' and '/' both separate; each component is matched case-insensitively against the host
// directory (an exact match wins), so an upper-cased path finds a lower-case file. Components that
// do not exist are kept as written, so new files can be created.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace texfab::platform {

// The drive map in use: letter (upper case) → host directory.
void ResetDriveMap();  // re-read Host().drives, reset current drive/directories from the host cwd
void SetDriveRoot(char drive, const std::string& hostDir);  // tests and configuration
std::optional<std::string> DriveRoot(char drive);

// Current drive ('C') and its current directory as a full DOS path ("C:\WORK\MAIN", "C:\").
char CurrentDrive();
bool SetCurrentDrive(char drive);  // false when the drive is not mapped
std::string CurrentDirectory(char drive = 0);  // 0: the current drive
// chdir: changes the current directory of the path's drive (and the host cwd when it is the
// current drive). Returns 0 or a DOS error code (3 path not found).
int ChangeDirectory(std::string_view dosPath);

// Full DOS path: drive, root-based, "." and ".." folded, '\' separators; case as written.
std::string FullDosPath(std::string_view dosPath);

// The host path a DOS path names (after the case-insensitive match); nullopt for an unmapped drive
// and for a path holding NUL or another control character, which no DOS name may hold.
std::optional<std::string> ToHostPath(std::string_view dosPath);
// The full DOS path with each existing component spelled as the host spells it ("C:\TEX\dup.r8"
// for C:\TEX\DUP.R8 when only dup.r8 exists): the file that was opened, never another one whose
// name differs only in case. Components that do not exist stay as written; nullopt as ToHostPath.
std::optional<std::string> HostSpelledDosPath(std::string_view dosPath);
// The DOS path of a host path (the drive whose root is the longest prefix); nullopt if none fits.
// Host names are kept as they are (no case change).
std::optional<std::string> FromHostPath(std::string_view hostPath);

// The program's own full DOS path (argument 0 under DOS), from the running executable.
std::string ProgramPath();
// The running executable's host path, whether or not a drive maps its folder.
std::string ProgramHostPath();

// Environment variable, nullopt when unset.
std::optional<std::string> GetEnv(const char* name);

}  // namespace texfab::platform
