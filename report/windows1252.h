#pragma once
// The report is 8-bit text in the Windows-1252 code page. Text boxes hold the
// bytes read from the aircraft file (already 8-bit) or what the user typed in
// the window (UTF-8); both end up as Windows-1252 here.
#include <string>
#include <string_view>

namespace tavo32::report {

// UTF-8 sequences become their Windows-1252 byte ('?' for characters the code
// page lacks); bytes that are not part of a well-formed UTF-8 sequence are
// taken to be 8-bit text already and are kept as they are.
std::string ToWindows1252(std::string_view text);

// Upper case in Windows-1252: ASCII letters and the accented letters of the
// code page ("é" 0xE9 -> "É" 0xC9, "š" 0x9A -> "Š" 0x8A, "ÿ" 0xFF -> "Ÿ" 0x9F).
std::string UpperWindows1252(std::string_view text);

}  // namespace tavo32::report
