#pragma once
// The inverse of ModelJson: an aircraft model from the object `tavo32 dump` prints under "Model".
// Every field must be there, under its own name, with a value its held type can store; a name
// that is no field is refused too (it is most likely a misspelt one).
#include <cstddef>
#include <string>

#include "aircraft/model.h"
#include "editor/json/model_json.h"

namespace tavo32::json {

// Fills `model` from `object`, found at JSONPath `path`. On a refusal returns false with `error`
// naming the value: "$.Model.WingSpan: 70000 does not fit int16"; `model` is then partly filled.
// Texts take each character up to U+00FF as the byte of that number (as the dump writes them),
// and the other characters of Windows-1252 as their byte.
bool ModelFromJson(const Json& object, const std::string& path, AircraftModel& model, std::string& error);

// A dump nests four levels deep (the document, Model, SectionEntry, an entry); ParseJson is given
// this limit for one.
inline constexpr std::size_t kDumpNesting = 32;

// The model of a whole `tavo32 dump` document: Model as ModelFromJson reads it, with a FileVersion
// Tavo32 writes. File, VersionName and Message must be texts and are ignored; an Error other than
// 0 (a dump of a file that did not open) and any other member are refused.
bool ModelFromDump(const Json& document, AircraftModel& model, std::string& error);

// A value as a message quotes it: its JSON text, cut to about 40 bytes.
std::string Quoted(const Json& value);

}  // namespace tavo32::json
