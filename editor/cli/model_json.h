#pragma once
// The whole aircraft model as one JSON object, every field under its own name, values as
// stored: numbers, arrays as arrays, 8-bit texts as strings (bytes read as Latin-1 code
// points; control bytes, DEL and bytes above 127 escaped as \u00XX).

#include <string>

#include "aircraft/model.h"

namespace tavo32::cli {

// Lines after the first are prefixed with `indent`; no trailing newline.
std::string ModelToJson(const AircraftModel& model, const std::string& indent = "");
// A JSON string literal (with quotes) for 8-bit text.
std::string JsonString(const std::string& text);

}  // namespace tavo32::cli
