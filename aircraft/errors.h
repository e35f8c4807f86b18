#pragma once
// Every error number that opening an AIR file can give. 0 is success. Readers stop at the
// first failed check and return its number; the open pipeline turns a number into the
// message the user sees.

namespace tavo32 {

inline constexpr int kOk = 0;

// Identification and file head.
inline constexpr int kErrUnsupportedVersion = 999;
inline constexpr int kErrHeaderTooShort = 99;      // FS5 family: file shorter than 1000 bytes
inline constexpr int kErrDirectoryHead = 98;       // first DirectoryHead word != 6 * n + 6
inline constexpr int kErrDirectoryCount = 97;      // SectionCount outside 0..5 (head cannot be
                                                   // read or rewritten consistently)

// FS5 blocks.
inline constexpr int kErrMainBlockTag = 5000;
inline constexpr int kErrSection1Id = 5001;
inline constexpr int kErrSection1High = 5002;
inline constexpr int kErrSection1Size = 5003;
inline constexpr int kErrSection2High = 5004;
inline constexpr int kErrSection2Size = 5005;
inline constexpr int kErrFs5NumEngines = 5311;
inline constexpr int kErrFs5PropType = 5330;

// FS5 and FS6.
inline constexpr int kErrCanard = 6125;

// FS6 record frame: a negative length, or a text record longer than the rest of the file.
inline constexpr int kErrFs6RecordLength = 6000;
// FS6 configuration records: 6 followed by the record identifier's last three hex digits.
inline constexpr int Fs6ConfigError(int recordId) {
  return 6000 + (recordId >> 8 & 0xF) * 100 + (recordId >> 4 & 0xF) * 10 + (recordId & 0xF);
}

// FSFS.
inline constexpr int kErrFsfsDescriptionLead = 9001;
inline constexpr int kErrFsfsFlag1 = 9002;
inline constexpr int kErrFsfsBlock2High = 9003;
inline constexpr int kErrFsfsTrailer = 9004;

// Not reading errors: the file could not be read or written at all, and a save refused
// (no writer for the version, or values that do not fit their file fields).
inline constexpr int kErrFileAccess = 996;
inline constexpr int kErrInternalSave = 997;

}  // namespace tavo32
