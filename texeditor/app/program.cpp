/*
 * Wires the shared program state to the machine, the menus and the menu loops. The constructor
 * hands out callbacks and pointers into the object itself, the menus are built from those
 * pointers, and LoopContext passes on the queue, the quit flag and the view functions. The
 * destructor takes the callbacks back and destroys the menus before the members go.
 */
#include "texeditor/app/program.h"

#include "texeditor/app/texture_view.h"
#include "texeditor/platform/dos_paths.h"

namespace texfab {

// Members are built in the order the struct declares them, and text and dialogs take earlier
// members as arguments, so that order must be kept.
ScreenServices::ScreenServices(platform::Machine& machineIn)
    : machine(machineIn),
      graphics(machineIn),
      text(graphics),
      keys(machineIn),
      dialogs(graphics, text, keys) {}

Program::Program(platform::Machine& machine) : screen_(machine) {
  drawing_.colourType = std::string(IndexClassShortName(0));
  screen_.machine.SetTitleSource([this] { return WindowTitle(*this); });
  screen_.machine.SetUnsavedWorkSource([this] { return textures_.modified; });
  bindings_.textureName = &paths_.shownName;
  bindings_.reverse = &view_.reverse;
  bindings_.zoom = &view_.zoom;
  bindings_.penOn = &drawing_.penOn;
  bindings_.colourCursor = &drawing_.colourCursor;
  bindings_.pixelCount = &drawing_.pixelCount;
  bindings_.colourType = &drawing_.colourType;
  bindings_.despeckleLevel = &drawing_.despeckleLevel;
  bindings_.noiseLevel = &drawing_.noiseLevel;
}

Program::~Program() {
  screen_.machine.SetTitleSource({});
  screen_.machine.SetUnsavedWorkSource({});
  // Done by hand because view_ and drawing_ are declared after menus_ and would otherwise be
  // destroyed first, although menu items are bound to them.
  DestroyMenus();
}

bool Program::BuildMenus() {
  menus_.clear();
  for (int i = 0; i < kMenuCount; ++i) {
    auto id = static_cast<MenuId>(i);
    menus_.push_back(std::make_unique<Menu>(MenuItems(id, bindings_), MenuFixedKeys(id),
                                            screen_.text, screen_.keys));
    // A failed menu stays last in the list and the later ones are not built, so menu() has no
    // entry for their ids.
    if (menus_.back()->Status() != 0) return false;
  }
  return true;
}

void Program::DestroyMenus() {
  // In the order they were built.
  for (auto& built : menus_) built.reset();
  menus_.clear();
}

MenuLoopContext Program::LoopContext() {
  MenuLoopContext context;
  context.keys = &screen_.keys;
  context.text = &screen_.text;
  context.quit = &quit_;
  context.abbreviated = &view_.abbreviated;
  context.drawView = [this] { DrawView(*this); };
  context.drawViewFull = [this] { DrawViewFull(*this); };
  context.viewCommand = [this](int key) { return ViewCommand(*this, key); };
  context.closeRequest = [this] {
    // An unmodified texture quits without a question; otherwise just the answer 1 sets the flag.
    if (!textures_.modified || screen_.dialogs.AskYesNo("Texture not saved. Quit anyway") == 1) quit_ = true;
  };
  return context;
}

std::string WindowTitle(Program& program) {
  const std::string name = program.paths().shownName.empty() ? kNoName : program.paths().shownName;
  return name + (program.textures().modified ? " *" : "") + " \u2013 TEXFAB";
}

std::string HostPath(const std::string& dosPath) {
  // An unmapped drive or a refused name gives no file at all, never the DOS text as a host path.
  return platform::ToHostPath(dosPath).value_or(std::string());
}

}  // namespace texfab
