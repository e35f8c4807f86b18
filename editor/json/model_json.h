#pragma once
// JSON as tavo32 writes it: documents are nlohmann JSON values, printed in the project's own
// layout (", " between members, ": " after a name) with every byte outside printable ASCII
// escaped as \u00XX, so the output reads the same on any terminal and in any diff.
//
// 8-bit texts (the model's, the boxes') go in through Text(): each byte becomes the code point of
// the same number (Latin-1), which the printer writes back as \u00XX.

#include <string>

#include <nlohmann/json.hpp>

#include "aircraft/model.h"

namespace tavo32::json {

// Members keep the order they were added in.
using Json = nlohmann::ordered_json;

// An 8-bit text as a JSON string value.
Json Text(const std::string& bytes);

// The whole aircraft model as one object, every field under its own name, values as stored:
// numbers, arrays as arrays, texts through Text().
Json ModelJson(const AircraftModel& model);

// One line: `{"a": 1, "b": [1, 2], "c": {"d": null}}`.
std::string Line(const Json& value);
// Objects down to `depth` levels get one member per line, indented by two blanks a level, and
// lists of objects down to `listDepth` levels one object per line; deeper values and other lists
// stay on one line. No newline at the end.
std::string Expanded(const Json& value, int depth, int listDepth = 0);

// Shorthands for what the commands print.
// A JSON string literal (with quotes) for an 8-bit text.
std::string JsonString(const std::string& bytes);
// The model as one object with one field per line, lines after the first prefixed with `indent`.
std::string ModelToJson(const AircraftModel& model, const std::string& indent = "");

}  // namespace tavo32::json
