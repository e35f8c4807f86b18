// The sixteen cursor keys: the four arrows and the four diagonals of the numeric pad (Home, PgUp,
// End, PgDn), each with Shift and plain. The view scrolls by them, the draw screen's cursor moves
// by them, and every menu that shows the view takes them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "texeditor/screen/key_codes.h"

namespace texfab {

struct CursorKeyDirection {
  int dx;  // -1, 0, 1
  int dy;
  bool shifted;  // the long step
};

struct CursorKeyRow {
  std::uint16_t key;
  CursorKeyDirection direction;
};

inline constexpr std::array<CursorKeyRow, 16> kCursorKeyRows = {{
    {keys::kShiftHome, {-1, -1, true}}, {keys::kShiftUp, {0, -1, true}},
    {keys::kShiftPgUp, {1, -1, true}},  {keys::kShiftLeft, {-1, 0, true}},
    {keys::kShiftRight, {1, 0, true}},  {keys::kShiftEnd, {-1, 1, true}},
    {keys::kShiftDown, {0, 1, true}},   {keys::kShiftPgDn, {1, 1, true}},
    {keys::kHome, {-1, -1, false}},     {keys::kUp, {0, -1, false}},
    {keys::kPgUp, {1, -1, false}},      {keys::kLeft, {-1, 0, false}},
    {keys::kRight, {1, 0, false}},      {keys::kEnd, {-1, 1, false}},
    {keys::kDown, {0, 1, false}},       {keys::kPgDn, {1, 1, false}},
}};

// The direction of a cursor key; nullopt for any other key.
constexpr std::optional<CursorKeyDirection> CursorKey(int key) {
  for (const CursorKeyRow& row : kCursorKeyRows) {
    if (row.key == key) return row.direction;
  }
  return std::nullopt;
}

}  // namespace texfab
