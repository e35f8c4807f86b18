// The program-wide state of TEXFAB: every object is created once at start-up and lives for the
// whole run; the commands of every menu share it. The state comes in groups, each behind its
// accessor, so a command says what it uses: program.textures().current, program.paths().shownName,
// program.view().reverse, program.screen().dialogs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "texeditor/app/colour_histogram.h"
#include "texeditor/app/settings_location.h"
#include "texeditor/app/view_state.h"
#include "texeditor/dialogs/user_dialogs.h"
#include "texeditor/filters/random_source.h"
#include "texeditor/menu/menu.h"
#include "texeditor/menu/menu_definitions.h"
#include "texeditor/menu/menu_loop.h"
#include "texeditor/platform/machine.h"
#include "texeditor/screen/graphics_engine.h"
#include "texeditor/screen/key_queue.h"
#include "texeditor/screen/text_window.h"
#include "texture/colour_mask.h"
#include "texture/r8_bitmap.h"
#include "texture/settings.h"

namespace texfab {

inline constexpr const char* kModuleName = "TEXFAB";
inline constexpr const char* kNoName = "NONAME.R8";

// DOS path strings, except the settings location (host paths).
struct ProgramPaths {
  std::string currentPath;   // the texture being edited
  std::string previousPath;  // before the last Open
  std::string textureDir;    // directory part of the current path
  std::string shownName;     // file name shown in the menu panel
  std::string programDir;    // drive and directory of the program, with "\\"
  SettingsLocation settingsFile;
};

// The three textures and the colour mask they share. Every modifying command opens an UndoPoint
// (undo_point.h) before it writes `current`.
struct TextureSet {
  ColourMask mask;
  std::unique_ptr<R8Bitmap> current, scratch, undo;
  // The current texture holds changes no file has: set when an UndoPoint commits and by imports,
  // cleared by New, Open and a successful Save. The window title shows it.
  bool modified = false;
  ColourHistogram histogram;  // of the current texture, for the Color and Mask screens
};

// The drawing cursor, the pens, the colour cursor of the Mask and Color screens and the filter
// levels (the scroll position and Reverse / Zoom are the ViewState).
struct DrawingState {
  int cursorX = 0, cursorY = 0;
  std::array<std::uint8_t, 8> pens{};
  int currentPen = 0;
  bool penOn = false;
  std::int32_t colourCursor = 0;
  std::int32_t pixelCount = 0;
  std::string colourType;
  std::int32_t despeckleLevel = 3;
  std::int32_t noiseLevel = 3;
  // Add Noise draws from it; start-up seeds it from the texture.
  std::unique_ptr<filters::RandomSource> random = std::make_unique<filters::LcgRandom>();
};

// The machine and what draws on it and reads from it.
struct ScreenServices {
  explicit ScreenServices(platform::Machine& machineIn);
  ScreenServices(const ScreenServices&) = delete;
  ScreenServices& operator=(const ScreenServices&) = delete;

  platform::Machine& machine;
  GraphicsEngine graphics;
  TextWindow text;
  KeyQueue keys;
  UserDialogs dialogs;
};

// A palette file that failed to load (at start-up or in the Defaults dialog) stays "not OK" until
// a later load of that range succeeds or its path is cleared.
struct PaletteStatus {
  bool basicPaletteOk = true;
  bool sceneryPaletteOk = true;
};

class Program {
 public:
  explicit Program(platform::Machine& machine);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  ProgramPaths& paths() { return paths_; }
  TextureSet& textures() { return textures_; }
  ViewState& view() { return view_; }
  DrawingState& drawing() { return drawing_; }
  ScreenServices& screen() { return screen_; }
  Settings& settings() { return settings_; }
  PaletteStatus& palettes() { return palettes_; }

  // Set by Quit and Alt+X; ends every menu loop.
  [[nodiscard]] bool QuitRequested() const { return quit_; }
  void SetQuit(bool quit) { quit_ = quit; }

  Menu& menu(MenuId id) { return *menus_[static_cast<std::size_t>(id)]; }
  // Builds the eight menus in their order; false when one reports a failure.
  bool BuildMenus();
  void DestroyMenus();

  // The context every menu loop runs with: the key queue, the panel, the quit flag and the view.
  MenuLoopContext LoopContext();

 private:
  ProgramPaths paths_;
  Settings settings_;
  PaletteStatus palettes_;
  TextureSet textures_;
  ScreenServices screen_;
  std::vector<std::unique_ptr<Menu>> menus_;  // indexed by MenuId once built
  MenuBindings bindings_;
  ViewState view_;
  DrawingState drawing_;
  bool quit_ = false;
};

// "RUNWAY.R8 * – TEXFAB": the texture's name, a star while it has unsaved changes.
std::string WindowTitle(Program& program);

// The host path a DOS path names (the path itself when no drive maps it).
std::string HostPath(const std::string& dosPath);

}  // namespace texfab
