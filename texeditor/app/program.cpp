#include "texeditor/app/program.h"

#include "texeditor/app/texture_view.h"
#include "texeditor/platform/dos_paths.h"

namespace texfab {

Program::Program(platform::Machine& machineIn)
    : machine(machineIn),
      graphics(machineIn),
      text(graphics),
      keys(machineIn),
      dialogs(graphics, text, keys) {
  colourType = std::string(IndexClassShortName(0));
  bindings.textureName = &shownName;
  bindings.reverse = &view.reverse;
  bindings.zoom = &view.zoom;
  bindings.penOn = &penOn;
  bindings.colourCursor = &colourCursor;
  bindings.pixelCount = &pixelCount;
  bindings.colourType = &colourType;
  bindings.despeckleLevel = &despeckleLevel;
  bindings.noiseLevel = &noiseLevel;
}

Program::~Program() { DestroyMenus(); }

bool Program::BuildMenus() {
  menus.clear();
  for (int i = 0; i < kMenuCount; ++i) {
    auto id = static_cast<MenuId>(i);
    menus.push_back(std::make_unique<Menu>(MenuItems(id, bindings), MenuFixedKeys(id), text, keys));
    if (menus.back()->Status() != 0) return false;
  }
  return true;
}

void Program::DestroyMenus() {
  // In the order they were built.
  for (auto& built : menus) built.reset();
  menus.clear();
}

MenuLoopContext Program::LoopContext() {
  MenuLoopContext context;
  context.keys = &keys;
  context.text = &text;
  context.quit = &quit;
  context.abbreviated = &view.abbreviated;
  context.drawView = [this] { DrawView(*this); };
  context.drawViewFull = [this] { DrawViewFull(*this); };
  context.viewCommand = [this](int key) { return ViewCommand(*this, key); };
  return context;
}

std::string HostPath(const std::string& dosPath) {
  // An unmapped drive or a refused name gives no file at all, never the DOS text as a host path.
  return platform::ToHostPath(dosPath).value_or(std::string());
}

}  // namespace texfab
