// Renders the font demo screen and writes it as screen/font-demo.png in the build folder.
#include <filesystem>

#include "text_fixture.h"
#include "texeditor/platform/png_writer.h"
#include "texeditor/screen/font_demo.h"

namespace texfab {
namespace {

using FontDemo = ScreenTest;

TEST_F(FontDemo, WritesThePng) {
  engine_.EnterGraphics();
  DrawFontDemo(text_);
  // 'A' (code 65: row 2, column 1 of the grid) in colour 15 on 0.
  EXPECT_TRUE(GlyphAt(16 + 1 * 9, 2 + 2 * 9, 'A', 15, 0));
  const std::string dir = std::string(PROJECT_BINARY_DIR) + "/screen";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(platform::WriteIndexedPng(dir + "/font-demo.png", machine_.FrameBuffer(), 320, 200,
                                        machine_.Dac().data())
                  .ok());
  EXPECT_GT(std::filesystem::file_size(dir + "/font-demo.png"), 1000u);
}

}  // namespace
}  // namespace texfab
