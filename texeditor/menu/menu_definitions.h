#pragma once
// The eight menus of the texture editor as data tables.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "texeditor/menu/menu_item.h"

namespace texfab {

// Built at start-up in this order and destroyed in the same order.
enum class MenuId : std::uint8_t { Main, File, Edit, Draw, Image, Process, Mask, Color };
inline constexpr int kMenuCount = 8;

// The program values the menus show. Every pointer must outlive the menus; a null pointer
// shows as 0 / an empty text.
struct MenuBindings {
  const std::string* textureName = nullptr;  // header: the shown name of the current texture
  const bool* reverse = nullptr;
  const bool* zoom = nullptr;
  const bool* penOn = nullptr;
  const std::int32_t* colourCursor = nullptr;
  const std::int32_t* pixelCount = nullptr;   // pixels of the cursor colour
  const std::string* colourType = nullptr;    // short class name of the cursor colour
  const std::int32_t* despeckleLevel = nullptr;
  const std::int32_t* noiseLevel = nullptr;
};

// The item table of a menu, ending with its end item, with the values bound.
[[nodiscard]] std::vector<MenuItem> MenuItems(MenuId id, const MenuBindings& bindings);

// The fixed hot keys of a menu, in order (without the -1 terminator).
[[nodiscard]] std::span<const std::uint16_t> MenuFixedKeys(MenuId id);

[[nodiscard]] const char* MenuName(MenuId id);

}  // namespace texfab
