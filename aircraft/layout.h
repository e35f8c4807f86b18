#pragma once
// Field layouts as data: a record or block is a table of slots (model field, byte offset, file
// width, optional range check). One reader, one writer and one fit check serve every table.
//
//   constexpr FieldSlot kBlock[] = {
//       TAVO32_SLOT(PanelCode, 0),
//       TAVO32_SLOT(CoG, 2),
//       TAVO32_SLOT_AS(WingArea, 98, FileCell::U16),   // 32-bit in the model, unsigned word here
//       TAVO32_SLOT(Canard, 78).Check(0, 2, kErrCanard),
//   };

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "aircraft/bytes.h"
#include "aircraft/model.h"

namespace tavo32 {

// How an element is stored in the file.
enum class FileCell : std::uint8_t {
  Natural,  // the model element's own width (U8, I16 or I32)
  U8,
  I16,      // one signed word; a 32-bit model field is sign-extended and must fit on writing
  U16,      // one word taken unsigned (WordToUnsigned / UnsignedToWord); must fit 0..65535
  I32,
  Text,     // fixed-width 8-bit text, blank padded on writing; `count` is the width
};

// How an element is held in the model.
enum class ModelCell : std::uint8_t { U8, I16, I32, String };

namespace layout_detail {
template <class T> struct Cell;
template <> struct Cell<std::uint8_t> { static constexpr ModelCell kind = ModelCell::U8; static constexpr int count = 1; };
template <> struct Cell<std::int16_t> { static constexpr ModelCell kind = ModelCell::I16; static constexpr int count = 1; };
template <> struct Cell<std::int32_t> { static constexpr ModelCell kind = ModelCell::I32; static constexpr int count = 1; };
template <> struct Cell<std::string> { static constexpr ModelCell kind = ModelCell::String; static constexpr int count = 1; };
template <class T, std::size_t N> struct Cell<std::array<T, N>> {
  static constexpr ModelCell kind = Cell<T>::kind;
  static constexpr int count = static_cast<int>(N);
};
template <class T> struct MemberOf;
template <class T> struct MemberOf<T AircraftModel::*> { using type = T; };

template <auto Member>
void* Address(AircraftModel& model) { return static_cast<void*>(&(model.*Member)); }
}  // namespace layout_detail

struct FieldSlot {
  const char* name = "";
  std::int32_t offset = 0;  // bytes from the start of the record or block
  FileCell file = FileCell::Natural;
  ModelCell model = ModelCell::I16;
  std::int32_t count = 1;   // elements (for Text: the width in characters)
  void* (*at)(AircraftModel&) = nullptr;
  // Range check applied to every element once it is stored; error 0 means no check.
  std::int32_t min = 0, max = 0, error = 0;

  constexpr FieldSlot Check(std::int32_t lo, std::int32_t hi, std::int32_t err) const {
    FieldSlot s = *this;
    s.min = lo;
    s.max = hi;
    s.error = err;
    return s;
  }
  // Only the first `n` elements of the model array (or, for Text, `n` characters).
  constexpr FieldSlot First(std::int32_t n) const {
    FieldSlot s = *this;
    s.count = n;
    return s;
  }
  FileCell StoredAs() const;   // Natural resolved
  std::int32_t ElementBytes() const;
  std::int32_t ByteCount() const { return StoredAs() == FileCell::Text ? count : count * ElementBytes(); }
  std::int32_t End() const { return offset + ByteCount(); }
};

template <auto Member>
constexpr FieldSlot Slot(const char* name, std::int32_t offset, FileCell file = FileCell::Natural) {
  using T = typename layout_detail::MemberOf<decltype(Member)>::type;
  FieldSlot s;
  s.name = name;
  s.offset = offset;
  s.file = file;
  s.model = layout_detail::Cell<T>::kind;
  s.count = layout_detail::Cell<T>::count;
  s.at = &layout_detail::Address<Member>;
  return s;
}

#define TAVO32_SLOT(field, offset) ::tavo32::Slot<&::tavo32::AircraftModel::field>(#field, offset)
#define TAVO32_SLOT_AS(field, offset, cell) \
  ::tavo32::Slot<&::tavo32::AircraftModel::field>(#field, offset, cell)
// A fixed-width text field.
#define TAVO32_TEXT_SLOT(field, offset, width) \
  ::tavo32::Slot<&::tavo32::AircraftModel::field>(#field, offset, ::tavo32::FileCell::Text).First(width)

// Reads every slot from `base` + its offset, in table order; bytes outside the buffer read as
// zero. Stops at the first failed range check (the failing value stays stored) and returns
// its error number; 0 when all slots were read.
int ReadSlots(const ByteReader& in, std::int64_t base, std::span<const FieldSlot> slots, AircraftModel& model);

// Writes every slot at `base` + its offset. Values that do not fit are wrapped: callers check
// with CollectUnfitSlots first.
void WriteSlots(ByteWriter& out, std::size_t base, std::span<const FieldSlot> slots, const AircraftModel& model);

// Appends the names of the slots whose model value does not fit the file width (each name
// once, with "[i]" for an array element).
void CollectUnfitSlots(std::span<const FieldSlot> slots, const AircraftModel& model, std::vector<std::string>& names);

// One past the last byte any slot covers.
std::int32_t SlotsLength(std::span<const FieldSlot> slots);

// Element `index` of a slot's model field widened to int64 (numbers only) and stored back.
std::int64_t SlotValue(const FieldSlot& slot, const AircraftModel& model, std::int32_t index);
void SetSlotValue(const FieldSlot& slot, AircraftModel& model, std::int32_t index, std::int64_t value);

}  // namespace tavo32
