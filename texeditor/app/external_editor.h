// Start editor (main menu S): the texture goes to another program through a temporary file in
// the transfer format of the settings and comes back from it, or from a picture the program saved
// beside it under another image extension.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "texeditor/app/program.h"

namespace texfab {

void StartEditor(Program& program);

// The host folder of the transfer file, ending in '/': R8TEMP, else TEMP, else TMPDIR (a value in
// DOS form, with a drive or a backslash, is mapped through the drive table), else `currentFolder`.
// An empty variable counts as unset.
std::string TransferFolder(const std::optional<std::string>& r8temp, const std::optional<std::string>& temp,
                           const std::optional<std::string>& tmpdir, const std::string& currentFolder);

// Creates a new empty file "TMP<number><extension>" (mode 0600) in `folder` (which ends in '/')
// that did not exist before, so no other program holds that name; its path, or empty when none
// can be created. The extension (".BMP", ".PCX", ".R8") lets editors open and save the right format.
std::string CreateTransferFile(const std::string& folder, std::string_view extension);

}  // namespace texfab
