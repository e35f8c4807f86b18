// What the file commands share about writing a file: the backup name of a target, the check that
// refuses a target before any question, and the message of a failed write.
#pragma once

#include <string>

#include "texeditor/app/program.h"
#include "texture/file_writer.h"

namespace texfab {

// The writer's options for a host target: with BAK files on, the old file is kept under its
// backup name (BackupNameOf), built from the host name so that backups of names differing only in
// case never meet.
WriteOptions BackupOptions(Program& program, const std::string& host);

// "Couldn't open (is a FIFO)" / "Couldn't write (No space left on device)" with the file the
// failure concerns (target, backup or folder), the DOS way where a drive maps it; the plain
// "Couldn't open" / "Couldn't write" with `path` when the writer gave no reason. Waits for a key.
void TellWriteFailure(Program& program, LoadResult result, const WriteOutcome& outcome, const std::string& path);

// Refuses a target (or its backup) that the writer would refuse, with the message, before any
// question is asked; true when the command may go on.
bool MayWrite(Program& program, const std::string& path, const std::string& host, const WriteOptions& options);

}  // namespace texfab
