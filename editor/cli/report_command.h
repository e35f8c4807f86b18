#pragma once
// `tavo32 report FILE.air [OUT.txt|-]`: the parameter report of FILE, written
// by the same editor and report code as the window's Print command.
#include <optional>
#include <string>

namespace tavo32::cli {

// The report of FILE opened as the editor opens it, or nothing when FILE does
// not open; every message on the way goes to standard error.
std::optional<std::string> ReportOfFile(const std::string& file);

// Opens FILE as the editor does (fillers included) and writes its report to
// OUT through a temporary file, or to standard output when OUT is missing or
// "-". Returns 0, or 1 with the open or write failure on standard error.
int RunReportCommand(const std::string& file, const std::optional<std::string>& out);

}  // namespace tavo32::cli
