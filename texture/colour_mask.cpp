/*
 * Turns the flag array into a 256-byte file image and back: loading checks the whole image before
 * it replaces any flag, and saving passes a fresh copy to the file writer.
 */
#include "texture/colour_mask.h"

#include <algorithm>

#include "texture/file_bytes.h"
#include "texture/file_writer.h"

namespace texfab {

void ColourMask::InvertMask() {
  for (std::uint8_t& flag : flags_) flag = flag != 0 ? 0 : 1;
}

MaskLoadResult ColourMask::LoadMaskBytes(std::span<const std::uint8_t> bytes) {
  // A file that is too short gets this far with fewer bytes and is refused here, before the copy
  // into flags_.
  if (bytes.size() != kFileSize) return MaskLoadResult::WrongFile;
  if (!std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b <= 1; })) {
    return MaskLoadResult::WrongFile;
  }
  std::copy(bytes.begin(), bytes.end(), flags_.begin());
  return MaskLoadResult::Done;
}

MaskLoadResult ColourMask::LoadMask(const std::filesystem::path& path) {
  FileBytes file = ReadFileBytes(path, kFileSize);
  if (file.status == ReadStatus::CannotOpen) return MaskLoadResult::CannotOpen;
  if (file.status == ReadStatus::ReadError) return MaskLoadResult::CannotRead;
  // ReadFileBytes cuts bytes to the limit, so a 300-byte file would arrive as 256 bytes and could
  // pass the size check in LoadMaskBytes.
  if (file.longer) return MaskLoadResult::WrongFile;
  return LoadMaskBytes(file.bytes);
}

std::vector<std::uint8_t> ColourMask::ToBytes() const {
  std::vector<std::uint8_t> bytes(flags_.begin(), flags_.end());
  for (std::uint8_t& b : bytes) b = b != 0 ? 1 : 0;
  return bytes;
}

MaskSaveResult ColourMask::SaveMask(const std::filesystem::path& path, const WriteOptions& options,
                                    WriteOutcome* detail) const {
  constexpr WriteResults<MaskSaveResult> kResults{MaskSaveResult::Done, MaskSaveResult::CannotCreate,
                                                  MaskSaveResult::ShortWrite};
  return ResultOfWrite(WriteFileSafely(path, ToBytes(), options), kResults, detail);
}

}  // namespace texfab
