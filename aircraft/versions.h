#pragma once
// The five file versions in one table: code, name, what the file holds, and the reader,
// writer, fit check and panel check of each. Code that asks "which version?" asks here;
// a code outside the table is no version at all, and every lookup says so.

#include <cstdint>
#include <initializer_list>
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

struct FileVersionInfo {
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
  // The identification block's type word that names the version (FS5 family; 0 for FS6).
  std::int16_t typeWord;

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

// The versions that have a trait of the table, e.g. VersionsWith(&FileVersionInfo::hasSections).
VersionSet VersionsWith(bool FileVersionInfo::*trait);

// Traits of a code, from the table; false for a code that is no known version.
bool IsKnownVersion(int code);
bool IsFs5Family(int code);    // FS5.0, FS5.0a, FS5.1, FSFS
bool IsFs5Version(int code);   // FS5.0, FS5.0a, FS5.1: the FS5 family without the FSFS template
bool HasSections(int code);    // FS5.0, FS5.0a, FS5.1
bool IsFsfsVersion(int code);  // FSFS
bool HasFs6Records(int code);  // FS6

// "FS6.0 (FS95)", "FSFS 5", ...; "??" for a code that is no known version.
std::string VersionName(int code);

}  // namespace tavo32
