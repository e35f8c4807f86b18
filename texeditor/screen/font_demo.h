// A screen that shows every glyph of the font and a box with text in each alignment; used by the
// demo program and to look at the font as an image.
#pragma once

#include "texeditor/screen/text_window.h"

namespace texfab {

void DrawFontDemo(TextWindow& text);

}  // namespace texfab
