#pragma once
// The five file versions in one table: code, name, what the file holds, and the reader,
// writer, fit check and panel check of each. Code that asks "which version?" asks here;
// a code outside the table is no version at all, and every lookup says so.

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "aircraft/bytes.h"

namespace tavo32 {

struct AircraftModel;

// Version codes held in AircraftModel::FileVersion.
inline constexpr int kVersionFs50 = 49;
inline constexpr int kVersionFs50a = 50;
inline constexpr int kVersionFs51 = 51;
inline constexpr int kVersionFsfs = 59;
inline constexpr int kVersionFs6 = 60;
inline constexpr int kVersionUnsupported = 0;

// The known codes in table order.
inline constexpr int kVersionCodes[] = {kVersionFs50, kVersionFs50a, kVersionFs51, kVersionFsfs, kVersionFs6};
inline constexpr int kVersionCount = 5;

// A set of versions, for "shown in these versions" and the like. Unknown codes are in no set.
class VersionSet {
 public:
  constexpr VersionSet() = default;
  constexpr VersionSet(std::initializer_list<int> codes) {
    for (const int code : codes) bits_ |= Bit(code);
  }
  constexpr bool Contains(int code) const { return (bits_ & Bit(code)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr VersionSet operator|(VersionSet other) const { return FromBits(bits_ | other.bits_); }
  constexpr VersionSet operator&(VersionSet other) const { return FromBits(bits_ & other.bits_); }
  // Every known version that is not in this set.
  constexpr VersionSet Others() const { return FromBits(~bits_ & kAllBits); }
  constexpr bool operator==(const VersionSet&) const = default;

 private:
  static constexpr unsigned kAllBits = (1u << kVersionCount) - 1;
  static constexpr unsigned Bit(int code) {
    for (int i = 0; i < kVersionCount; ++i) {
      if (kVersionCodes[i] == code) return 1u << i;
    }
    return 0;
  }
  static constexpr VersionSet FromBits(unsigned bits) {
    VersionSet set;
    set.bits_ = bits;
    return set;
  }
  unsigned bits_ = 0;
};

inline constexpr VersionSet kAllVersions{kVersionFs50, kVersionFs50a, kVersionFs51, kVersionFsfs, kVersionFs6};

// What a version's file holds: the facts that code asks of a version, one place each.
struct VersionTraits {
  int code;               // as held in AircraftModel::FileVersion
  std::string_view name;  // as the Description tab shows it
  // The FS5 head: file header, section directory and identification block.
  bool fs5Family;
  // Sections of the directory carried raw, each sized from the next entry (FS5 versions).
  bool hasSections;
  // Configuration records with identifiers instead of fixed blocks (FS6).
  bool hasFs6Records;
  // The Flight Shop template words; FlightModel is stored, not derived (FSFS).
  bool fsfsTemplate;
  // A jet's fan thrust is held (FSFS in pounds, FS6 in units of 3500 / 256 pounds); the
  // older formats hold none.
  bool hasFanThrust;
  // The short blocks of FS5.0: a primary block without its tail (no RPY2 coefficients) and
  // a template block without the 04x2 to 04x4 tables.
  bool fs50Blocks;
  // The identification block's type word that names the version (FS5 family; 0 for FS6).
  std::int16_t typeWord;
};

// code, name, FS5 family, has sections, has FS6 records, FSFS template, has fan thrust,
// FS5.0 blocks, type word
inline constexpr VersionTraits kVersionTraits[] = {
    {kVersionFs50, "FS5.0 (non-FSFS)", true, true, false, false, false, true, 1},
    {kVersionFs50a, "FS5.0a (non-FSFS)", true, true, false, false, false, false, 3},
    {kVersionFs51, "FS5.1 (non-FSFS)", true, true, false, false, false, false, 1296},
    {kVersionFsfs, "FSFS 5", true, false, false, true, true, false, 10},
    {kVersionFs6, "FS6.0 (FS95)", false, false, true, false, true, false, 0},
};
static_assert(std::size(kVersionTraits) == kVersionCount);

// The versions that have a trait of the table, e.g. VersionsWith(&VersionTraits::hasSections).
constexpr VersionSet VersionsWith(bool VersionTraits::*trait) {
  VersionSet set;
  for (const VersionTraits& v : kVersionTraits) {
    if (v.*trait) set = set | VersionSet{v.code};
  }
  return set;
}

// The version table: the traits and the reader, writer, fit check and panel check of each.
struct FileVersionInfo : VersionTraits {
  // Fills the version's fields from a whole file; 0 or the error number.
  int (*read)(const ByteReader& file, AircraftModel& model);
  // The complete file; `fileTitle` is the name the file is saved under (FS5 stores it).
  Bytes (*write)(AircraftModel& model, const std::string& fileTitle);
  // The names of the fields whose value does not fit its field in this version's file.
  std::vector<std::string> (*unfitFields)(const AircraftModel& model);
  // Whether the panel value of an opened file is valid; `value` is the one checked
  // (PanelCode, or FlightModel for FSFS).
  bool (*panelValid)(const AircraftModel& model, int& value);
};

// The table, in the order of kVersionCodes.
std::span<const FileVersionInfo> FileVersions();
// The entry of `code`; nullptr for a code that is no known version.
const FileVersionInfo* FindFileVersion(int code);
// The version whose type word is `word`; nullptr when none has it.
const FileVersionInfo* FindFileVersionByTypeWord(std::int16_t word);

// Traits of a code, from the table; false for a code that is no known version.
bool IsKnownVersion(int code);
bool IsFs5Family(int code);    // FS5.0, FS5.0a, FS5.1, FSFS
bool IsFs5Version(int code);   // FS5.0, FS5.0a, FS5.1: the FS5 family without the FSFS template
bool HasSections(int code);    // FS5.0, FS5.0a, FS5.1
bool IsFsfsVersion(int code);  // FSFS
bool HasFs6Records(int code);  // FS6
bool HasFanThrust(int code);   // FSFS, FS6
bool HasFs50Blocks(int code);  // FS5.0

// "FS6.0 (FS95)", "FSFS 5", ...; "??" for a code that is no known version.
std::string VersionName(int code);

}  // namespace tavo32
