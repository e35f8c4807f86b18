// Start editor (main menu S): the texture goes to another program through a temporary file in
// the transfer format of the settings and comes back from it.
#pragma once

#include <optional>
#include <string>

#include "texeditor/app/program.h"

namespace texfab {

void StartEditor(Program& program);

// The host folder of the transfer file, ending in '/': R8TEMP, else TEMP (a value in DOS form,
// with a drive or a backslash, is mapped through the drive table), else `currentFolder`. An empty
// variable counts as unset.
std::string TransferFolder(const std::optional<std::string>& r8temp,
                           const std::optional<std::string>& temp, const std::string& currentFolder);

// Creates a new empty file "TMP<number>.$$$" in `folder` (which ends in '/') that did not exist
// before, so no other program holds that name; its path, or empty when none can be created.
std::string CreateTransferFile(const std::string& folder);

}  // namespace texfab
