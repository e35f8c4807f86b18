#pragma once
// Reading JSON text into a value. nlohmann's SAX parser keeps its own stack, never the call
// stack, and the value is built here from its events, so nesting deeper than a limit is refused
// as it is met (however deep the text goes), and a name given twice in one object is refused
// rather than silently replacing the first.
#include <cstddef>
#include <string>
#include <string_view>

#include "editor/json/model_json.h"

namespace tavo32::json {

struct ParsedJson {
  bool ok = false;
  Json value;
  // Why the text was refused: "not JSON: parse error at line 1, column 3: ...",
  // "$.Model: nested deeper than 16 levels", "$.Model.WingSpan: named twice".
  std::string error;
};

ParsedJson ParseJson(std::string_view text, std::size_t maxDepth);

// The JSONPath of member `name` under `path`: `$.Model.WingSpan`, or `$["two words"]`.
std::string MemberPath(const std::string& path, const std::string& name);
// The JSONPath of element `index` under `path`: `$.Model.TankCap[2]`.
std::string ElementPath(const std::string& path, std::size_t index);

}  // namespace tavo32::json
