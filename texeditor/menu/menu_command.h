#pragma once
// The commands that menu rows name. A row's marked characters are its hot keys, and each mark
// names the command its key runs, so a menu's text and its handler cannot disagree. The program
// binds commands to functions per menu (texeditor/app/menu_commands.cpp).

#include <array>
#include <cstddef>
#include <cstdint>

namespace texfab {

enum class MenuCommand : std::uint8_t {
  None,   // no command: titles, texts, values, and marks beyond a row's commands
  Inert,  // shown but does nothing: the "*" items, the F / 2 / 3 marks of the F2 / F3 hints
  // R and Z of the view lines: every menu loop hands them to the view command.
  ViewReverse,
  ViewZoom,
  // Main menu
  FileMenu,
  EditMenu,
  ImageMenu,
  ProcessMenu,
  MaskScreen,
  ColorScreen,
  Defaults,
  StartEditor,
  About,
  UndoRedo,
  Quit,
  // File
  New,
  Open,
  Save,
  SaveAs,
  ImportBmp,
  ExportBmp,
  DosShell,
  // Edit and Draw
  DrawScreen,
  CheckBorders,
  PenOnOff,
  SelectColour,
  EnterColour,
  GetColour,
  // Image
  FlipVertical,
  FlipHorizontal,
  RotatePlus90,
  RotateMinus90,
  Overlay,
  Clear,
  // Process
  Despeckle,
  DespeckleLess,
  DespeckleMore,
  AddNoise,
  NoiseLess,
  NoiseMore,
  DarkenBitmap,
  LightenBitmap,
  ShadeEdgesDarkUpperKeepingSidesApart,
  ShadeEdgesLightUpperKeepingSidesApart,
  ShadeEdgesDarkUpper,
  ShadeEdgesLightUpper,
  DarkenUniformAreas,
  LightenUniformAreas,
  // Mask
  GotoColour,
  ProtectGroup,
  UnprotectGroup,
  InvertMask,
  ClearMask,
  SaveMask,
  LoadMask,
  // Color
  ReplacePixels,
  DarkenPixels,
  LightenPixels,
};

// The commands of one row, one per marked character in order ("~-/~+ " names two).
inline constexpr std::size_t kMaxRowCommands = 3;
using RowCommands = std::array<MenuCommand, kMaxRowCommands>;

}  // namespace texfab
