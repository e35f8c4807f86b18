// The Color screen in process: the pixel count the menu shows after Replace.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "texeditor/app/colour_screen.h"
#include "texeditor/platform/headless_backend.h"
#include "texeditor/platform/key_script.h"

namespace texfab {
namespace {

struct KeysUsedUp : std::runtime_error {
  KeysUsedUp() : std::runtime_error("keys used up") {}
};

// Runs the Color screen on a texture of colours 0-255 (256 pixels each) until the keys are used
// up, and gives the pixel count shown for the cursor colour then.
std::int32_t CountShownAfter(const char* keys, int protectedColour = -1) {
  platform::HeadlessMachine machine(platform::ParseKeyScript(keys).steps, ".");
  machine.SetExhaustedHandler([] { throw KeysUsedUp(); });
  Program program(machine);
  TextureSet& textures = program.textures();
  textures.current = std::make_unique<R8Bitmap>();
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) textures.current->SetPixel(x, y, static_cast<std::uint8_t>(x));
  textures.scratch = std::make_unique<R8Bitmap>(*textures.current);
  textures.undo = std::make_unique<R8Bitmap>(*textures.current);
  for (R8Bitmap* texture : {textures.current.get(), textures.scratch.get(), textures.undo.get()}) {
    texture->LinkMask(&textures.mask);
  }
  if (protectedColour >= 0) textures.mask.SetProtection(protectedColour, true);
  EXPECT_TRUE(program.BuildMenus());
  EXPECT_THROW(ColorScreen(program), KeysUsedUp);
  return program.drawing().pixelCount;
}

TEST(ColorScreen, PixelCountAfterReplace) {
  EXPECT_EQ(CountShownAfter("G 40 {Enter}"), 256);
  EXPECT_EQ(CountShownAfter("G 40 {Enter} P 7 {Enter}"), 0);
  EXPECT_EQ(CountShownAfter("G 40 {Enter} P 40 {Enter}"), 256);     // replaced by itself
  EXPECT_EQ(CountShownAfter("G 40 {Enter} P 7 {Enter}", 40), 256);  // protected
  EXPECT_EQ(CountShownAfter("G 7 {Enter} P 7 {Enter} G 40 {Enter} P 7 {Enter} G 7 {Enter}"), 512);
  EXPECT_EQ(CountShownAfter("G 33 {Enter} K G 32 {Enter}"), 512);
  EXPECT_EQ(CountShownAfter("G 32 {Enter} K"), 256);  // the first of its ramp stays
  EXPECT_EQ(CountShownAfter("G 33 {Enter} K U G 32 {Enter}"), 256);
}

}  // namespace
}  // namespace texfab
