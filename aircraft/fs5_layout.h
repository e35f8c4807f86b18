#pragma once
// Field layouts of the FS5 blocks. Offsets are from the start of each block; the blocks follow
// one another without gaps behind the file head.

#include <span>

#include "aircraft/layout.h"

namespace tavo32::fs5 {

inline constexpr std::int64_t kMainBlockLength = 118;
inline constexpr std::int64_t kPrimaryBlockLength = 132;
inline constexpr std::int64_t kPrimaryBlockLength49 = 128;
inline constexpr std::int64_t kSecondaryBlockLength = 188;
inline constexpr std::int64_t kTemplateBlockLength = 1152;
inline constexpr std::int64_t kTemplateBlockLength49 = 1052;
inline constexpr std::int64_t kRecipBlockLength = 546;
inline constexpr std::int64_t kTurbineBlockLength = 242;
inline constexpr std::int64_t kDescriptionBlockLength = 272;

// Byte offset in the primary block of the maximum operating speed in knots; the model holds
// it as Mmo (Mach x 2048), so it is converted rather than copied.
inline constexpr std::int64_t kSpeedWordOffset = 108;
inline constexpr double kKnotsPerMach = 661.6729;
inline constexpr std::int16_t kMainBlockTagValue = 80;

// Main block up to and including the tag word, then the rest of it.
std::span<const FieldSlot> MainBlockHead();
std::span<const FieldSlot> MainBlockRest();
// Primary aerodynamics, without the speed word; the version-50/51 extra comes separately.
std::span<const FieldSlot> PrimaryBlock();
std::span<const FieldSlot> PrimaryBlockTail50();
std::span<const FieldSlot> SecondaryBlock();
std::span<const FieldSlot> TemplateBlock();
std::span<const FieldSlot> TemplateBlockTail50();
std::span<const FieldSlot> TemplateBlockTail49();
std::span<const FieldSlot> RecipBlock();
std::span<const FieldSlot> TurbineBlock();
std::span<const FieldSlot> DescriptionBlock();

}  // namespace tavo32::fs5
