// Shows the font demo screen in the machine chosen by the environment (a window when there is a
// display) and waits for a key; with the headless backend, TEXFAB_KEYS="{Snap:font-demo} x"
// writes it as a PNG.
#include <cstdio>

#include "texeditor/screen/font_demo.h"
#include "texeditor/screen/key_queue.h"

int main() {
  texfab::platform::Machine& machine = texfab::platform::GetMachine();
  texfab::GraphicsEngine engine(machine);
  texfab::TextWindow text(engine);
  texfab::KeyQueue keys(machine);
  engine.EnterGraphics();
  texfab::DrawFontDemo(text);
  const uint16_t key = keys.ReadKey();
  engine.LeaveGraphics();
  std::printf("key %04X\n", key);
  return 0;
}
