#pragma once
// The colour mask: one flag per palette index; a protected index is never overwritten by masked
// pixel writes. Mask files are exactly 256 bytes of 0 or 1.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "texture/file_writer.h"

namespace texfab {

enum class MaskLoadResult { Done = 0, CannotOpen = 2, CannotRead = 3, WrongFile = 5 };
enum class MaskSaveResult { Done = 0, CannotCreate = 2, ShortWrite = 4 };

class ColourMask {
 public:
  static constexpr int kFileSize = 256;

  bool IsProtected(int index) const { return flags_[index & 0xFF] != 0; }
  void ToggleProtection(int index) { flags_[index & 0xFF] = IsProtected(index) ? 0 : 1; }
  void SetProtection(int index, bool on) { flags_[index & 0xFF] = on ? 1 : 0; }
  void ClearMask() { flags_.fill(0); }
  void InvertMask();

  // The mask is unchanged after every failure.
  MaskLoadResult LoadMask(const std::filesystem::path& path);
  MaskLoadResult LoadMaskBytes(std::span<const std::uint8_t> bytes);
  // Through WriteFileSafely; `detail`, when given, receives the writer's outcome.
  MaskSaveResult SaveMask(const std::filesystem::path& path, const WriteOptions& options = {},
                          WriteOutcome* detail = nullptr) const;

  std::vector<std::uint8_t> ToBytes() const;
  const std::array<std::uint8_t, 256>& Flags() const { return flags_; }

 private:
  std::array<std::uint8_t, 256> flags_{};
};

}  // namespace texfab
