/*
 * Ties each version's traits to its reader, writer and checks in one constant table, and answers
 * questions about a version code by searching it. The yes-or-no queries go through Trait, which
 * turns an unknown code into false. Compile-time checks keep the table aligned with kVersionCodes,
 * so a new version needs an entry in the codes, the count, the traits and this table.
 */
#include "aircraft/versions.h"

#include <algorithm>

#include "aircraft/flight_models.h"
#include "aircraft/fs5.h"
#include "aircraft/fs6.h"
#include "aircraft/fsfs.h"
#include "aircraft/model.h"

namespace tavo32 {
namespace {

// These wrappers give the functions the exact signatures of the table's pointers; a call through a
// pointer could not use default arguments.
int ReadFs5File(const ByteReader& in, AircraftModel& model) { return ReadFs5(in, model); }
int ReadFsfsFile(const ByteReader& in, AircraftModel& model) { return ReadFsfs(in, model); }
int ReadFs6File(const ByteReader& in, AircraftModel& model) { return ReadFs6(in, model); }

Bytes WriteFs5File(AircraftModel& model, const std::string& fileTitle) { return WriteFs5(model, fileTitle); }
Bytes WriteFsfsFile(AircraftModel& model, const std::string&) { return WriteFsfs(model); }
Bytes WriteFs6File(AircraftModel& model, const std::string&) { return WriteFs6(model); }

// The value is stored before the test so that the caller can report a rejected one. Codes 54 to 61
// fall between the two ranges and are invalid.
bool PanelCodeValid(const AircraftModel& model, int& value) {
  value = model.PanelCode;
  return (value >= 48 && value <= 53) || (value >= 62 && value <= 72);
}

bool FlightModelValid(const AircraftModel& model, int& value) {
  value = model.FlightModel;
  return FindFlightModel(value) != nullptr;
}

// traits, reader, writer, fit check, panel check
constexpr FileVersionInfo kVersions[] = {
    {kVersionTraits[0], &ReadFs5File, &WriteFs5File, &Fs5UnfitFields, &PanelCodeValid},
    {kVersionTraits[1], &ReadFs5File, &WriteFs5File, &Fs5UnfitFields, &PanelCodeValid},
    {kVersionTraits[2], &ReadFs5File, &WriteFs5File, &Fs5UnfitFields, &PanelCodeValid},
    {kVersionTraits[3], &ReadFsfsFile, &WriteFsfsFile, &FsfsUnfitFields, &FlightModelValid},
    {kVersionTraits[4], &ReadFs6File, &WriteFs6File, &Fs6UnfitFields, &PanelCodeValid},
};
static_assert(std::size(kVersions) == kVersionCount);

// Compares codes position by position, since VersionSet takes its bit numbers from kVersionCodes.
// It does not notice a row that names the wrong reader or writer.
constexpr bool InCodeOrder() {
  for (int i = 0; i < kVersionCount; ++i) {
    if (kVersions[i].code != kVersionCodes[i] || kVersionTraits[i].code != kVersionCodes[i]) return false;
  }
  return true;
}
static_assert(InCodeOrder(), "the version table follows kVersionCodes");

bool Trait(int code, bool VersionTraits::*trait) {
  const FileVersionInfo* version = FindFileVersion(code);
  return version != nullptr && version->*trait;
}

}  // namespace

std::span<const FileVersionInfo> FileVersions() { return kVersions; }

// The pointer leads into the static table, so it stays valid for the whole run and must not be
// freed.
const FileVersionInfo* FindFileVersion(int code) {
  const auto* found = std::find_if(std::begin(kVersions), std::end(kVersions),
                                   [code](const FileVersionInfo& v) { return v.code == code; });
  return found == std::end(kVersions) ? nullptr : found;
}

const FileVersionInfo* FindFileVersionByTypeWord(std::int16_t word) {
  // Zero is what the FS6 row holds for having no type word, so it must not match. Word 1296 finds
  // FS5.1, and 2 finds nothing.
  if (word == 0) return nullptr;
  const auto* found = std::find_if(std::begin(kVersions), std::end(kVersions),
                                   [word](const FileVersionInfo& v) { return v.fs5Family && v.typeWord == word; });
  return found == std::end(kVersions) ? nullptr : found;
}

bool IsKnownVersion(int code) { return FindFileVersion(code) != nullptr; }
bool IsFs5Family(int code) { return Trait(code, &FileVersionInfo::fs5Family); }
// Code 59 is in the family but gives false here because of its template; code 50 gives true.
bool IsFs5Version(int code) { return IsFs5Family(code) && !IsFsfsVersion(code); }
bool HasSections(int code) { return Trait(code, &FileVersionInfo::hasSections); }
bool IsFsfsVersion(int code) { return Trait(code, &FileVersionInfo::fsfsTemplate); }
bool HasFs6Records(int code) { return Trait(code, &FileVersionInfo::hasFs6Records); }
bool HasFanThrust(int code) { return Trait(code, &FileVersionInfo::hasFanThrust); }
bool HasFs50Blocks(int code) { return Trait(code, &FileVersionInfo::fs50Blocks); }

std::string VersionName(int code) {
  const FileVersionInfo* version = FindFileVersion(code);
  return version != nullptr ? std::string(version->name) : "??";
}

}  // namespace tavo32
