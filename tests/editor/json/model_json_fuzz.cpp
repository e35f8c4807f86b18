// Arbitrary text through `tavo32 load`'s reader: the JSON parser with its nesting limit, the dump's
// document and every model field; a model that is accepted is built as its version's file and
// read back, as load does before it writes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "aircraft/open_save.h"
#include "editor/json/json_reader.h"
#include "editor/json/model_from_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo32;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const json::ParsedJson parsed = json::ParseJson(text, json::kDumpNesting);
  if (!parsed.ok) return 0;
  AircraftModel model;
  std::string error;
  if (!json::ModelFromDump(parsed.value, model, error)) return 0;
  if (!IsFsfsVersion(model.FileVersion)) model.DeriveFlightModel();
  Bytes file;
  if (!BuildAircraftFile(model, "FUZZ.AIR", file, {.keepFsfsSeeds = true}).ok) return 0;
  AircraftModel again;
  OpenAircraft(file, again);
  return 0;
}
