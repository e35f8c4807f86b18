/*
 * Moves model fields to and from file bytes by walking tables of slots. A slot supplies the
 * address of its field, the type held in the model and the width in the file; numbers pass through
 * a 64-bit value between the two, so signed and unsigned widths share one path. Reading can stop
 * at a failed range check, while writing wraps without a report, which is why the fit check is a
 * separate pass to run before it. The single-element accessors serve callers with their own
 * storage rules.
 */
#include "aircraft/layout.h"

#include <algorithm>

#include "aircraft/numeric.h"

namespace tavo32 {
namespace {

FileCell NaturalCell(ModelCell model) {
  switch (model) {
    case ModelCell::U8: return FileCell::U8;
    case ModelCell::I16: return FileCell::I16;
    case ModelCell::I32: return FileCell::I32;
    case ModelCell::String: return FileCell::Text;
  }
  return FileCell::I16;
}

// The cell decides the sign: bytes FF FF read as 65535 for U16 and as -1 for I16. The cell must
// already be resolved, since Natural would fall through to a signed word.
std::int64_t ReadElement(const ByteReader& in, std::int64_t at, FileCell cell) {
  switch (cell) {
    case FileCell::U8: return in.U8(at);
    case FileCell::U16: return WordToUnsigned(in.I16(at));
    case FileCell::I32: return in.I32(at);
    default: return in.I16(at);
  }
}

bool Fits(std::int64_t value, FileCell cell) {
  switch (cell) {
    case FileCell::U8: return value >= 0 && value <= 255;
    case FileCell::I16: return FitsInt16(value);
    case FileCell::U16: return FitsUint16(value);
    case FileCell::I32: return FitsInt32(value);
    default: return true;
  }
}

}  // namespace

FileCell FieldSlot::StoredAs() const { return file == FileCell::Natural ? NaturalCell(model) : file; }

// The default covers both word kinds, I16 and U16. Text counts one byte per character.
std::int32_t FieldSlot::ElementBytes() const {
  switch (StoredAs()) {
    case FileCell::U8: return 1;
    case FileCell::I32: return 4;
    case FileCell::Text: return 1;
    default: return 2;
  }
}

// The index is not checked: callers keep it within 0 .. count - 1. A string field has no numeric
// value and gives 0.
std::int64_t SlotValue(const FieldSlot& slot, const AircraftModel& model, std::int32_t index) {
  // The accessor only yields an address; reading through it leaves the model as it was.
  void* base = slot.at(const_cast<AircraftModel&>(model));
  switch (slot.model) {
    case ModelCell::U8: return static_cast<const std::uint8_t*>(base)[index];
    case ModelCell::I16: return static_cast<const std::int16_t*>(base)[index];
    case ModelCell::I32: return static_cast<const std::int32_t*>(base)[index];
    case ModelCell::String: return 0;
  }
  return 0;
}

// Narrows by cast, so 300 stored in a U8 field becomes 44. A caller that wants the nearest value
// has to clamp first, as the FSFS template does.
void SetSlotValue(const FieldSlot& slot, AircraftModel& model, std::int32_t index, std::int64_t value) {
  void* base = slot.at(model);
  switch (slot.model) {
    case ModelCell::U8: static_cast<std::uint8_t*>(base)[index] = static_cast<std::uint8_t>(value); break;
    case ModelCell::I16: static_cast<std::int16_t*>(base)[index] = static_cast<std::int16_t>(value); break;
    case ModelCell::I32: static_cast<std::int32_t*>(base)[index] = static_cast<std::int32_t>(value); break;
    case ModelCell::String: break;
  }
}

namespace {

// Typed element loops: the storage pointer and both cell kinds are resolved once per slot.
template <class T>
int ReadInto(T* dst, const FieldSlot& slot, const ByteReader& in, std::int64_t start, FileCell cell) {
  const std::int32_t step = slot.ElementBytes();
  for (std::int32_t i = 0; i < slot.count; ++i) {
    const std::int64_t value = ReadElement(in, start + std::int64_t{i} * step, cell);
    dst[i] = static_cast<T>(value);
    // Both limits are allowed values: with Check(0, 2, err), 2 passes and 3 returns err. The test
    // uses the value as read, before narrowing, and the elements after a failing one are not read.
    if (slot.error != 0 && (value < slot.min || value > slot.max)) return slot.error;
  }
  return 0;
}

// Writes the elements one after another from the writer's current position, so the caller must
// seek to the slot first.
template <class T>
void WriteFrom(const T* src, const FieldSlot& slot, ByteWriter& out, FileCell cell) {
  for (std::int32_t i = 0; i < slot.count; ++i) {
    const std::int64_t value = src[i];
    switch (cell) {
      case FileCell::U8: out.U8(static_cast<std::uint8_t>(value)); break;
      // Model value 40000 goes out as the word -25536, which ReadElement turns back into 40000 for
      // a U16 cell.
      case FileCell::U16: out.I16(UnsignedToWord(static_cast<std::int32_t>(value))); break;
      case FileCell::I32: out.I32(static_cast<std::int32_t>(value)); break;
      default: out.I16(static_cast<std::int16_t>(value)); break;
    }
  }
}

}  // namespace

// On an error the slots already read keep their new values and the later ones their old, so the
// model is left partly filled.
int ReadSlots(const ByteReader& in, std::int64_t base, std::span<const FieldSlot> slots, AircraftModel& model) {
  for (const FieldSlot& slot : slots) {
    const FileCell cell = slot.StoredAs();
    const std::int64_t start = base + slot.offset;
    void* dst = slot.at(model);
    int err = 0;
    switch (slot.model) {
      case ModelCell::String: *static_cast<std::string*>(dst) = in.Text(start, slot.count); break;
      case ModelCell::U8: err = ReadInto(static_cast<std::uint8_t*>(dst), slot, in, start, cell); break;
      case ModelCell::I16: err = ReadInto(static_cast<std::int16_t*>(dst), slot, in, start, cell); break;
      case ModelCell::I32: err = ReadInto(static_cast<std::int32_t*>(dst), slot, in, start, cell); break;
    }
    if (err != 0) return err;
  }
  return 0;
}

void WriteSlots(ByteWriter& out, std::size_t base, std::span<const FieldSlot> slots, const AircraftModel& model) {
  for (const FieldSlot& slot : slots) {
    const FileCell cell = slot.StoredAs();
    // Seeking for each slot lets a table list its slots in any order. Afterwards the position is
    // behind the last slot in the table, not necessarily at the end of the block, so callers seek
    // again before writing more.
    out.Seek(base + static_cast<std::size_t>(slot.offset));
    // The accessor only yields an address; nothing is written through it here.
    const void* src = slot.at(const_cast<AircraftModel&>(model));
    switch (slot.model) {
      case ModelCell::String:
        out.FixedText(*static_cast<const std::string*>(src), static_cast<std::size_t>(slot.count));
        break;
      case ModelCell::U8: WriteFrom(static_cast<const std::uint8_t*>(src), slot, out, cell); break;
      case ModelCell::I16: WriteFrom(static_cast<const std::int16_t*>(src), slot, out, cell); break;
      case ModelCell::I32: WriteFrom(static_cast<const std::int32_t*>(src), slot, out, cell); break;
    }
  }
}

void CollectUnfitSlots(std::span<const FieldSlot> slots, const AircraftModel& model, std::vector<std::string>& names) {
  for (const FieldSlot& slot : slots) {
    const FileCell cell = slot.StoredAs();
    // Text has no numeric range to check; its width is dealt with when it is written.
    if (cell == FileCell::Text) continue;
    for (std::int32_t i = 0; i < slot.count; ++i) {
      if (Fits(SlotValue(slot, model, i), cell)) continue;
      std::string name = slot.name;
      if (slot.count > 1) name += "[" + std::to_string(i) + "]";
      // The search covers the whole list, including names from earlier calls, so a field found in
      // several tables is reported once.
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
  }
}

// Takes the furthest end rather than the last slot's, since a table need not be sorted by offset.
// A text slot at 72 with width 28 ends at 100; an empty table gives 0.
std::int32_t SlotsLength(std::span<const FieldSlot> slots) {
  std::int32_t end = 0;
  for (const FieldSlot& slot : slots) end = std::max(end, slot.End());
  return end;
}

}  // namespace tavo32
