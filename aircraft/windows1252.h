#pragma once
// The texts of aircraft files (names, descriptions, performance notes) and the report are 8-bit
// text in the Windows-1252 code page; the window's boxes hold UTF-8. These convert between them.
#include <string>
#include <string_view>

namespace tavo32 {

// UTF-8 sequences become their Windows-1252 byte ('?' for characters the code
// page lacks); bytes that are not part of a well-formed UTF-8 sequence are
// taken to be 8-bit text already and are kept as they are.
std::string ToWindows1252(std::string_view text);

// Windows-1252 bytes as UTF-8; the five bytes the code page leaves undefined become U+FFFD.
std::string FromWindows1252(std::string_view bytes);

// Upper case in Windows-1252: ASCII letters and the accented letters of the
// code page ("é" 0xE9 -> "É" 0xC9, "š" 0x9A -> "Š" 0x8A, "ÿ" 0xFF -> "Ÿ" 0x9F).
std::string UpperWindows1252(std::string_view text);

}  // namespace tavo32
