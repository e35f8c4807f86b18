/*
 * Draws into a frame buffer that holds one palette index per byte in rows of kScreenWidth, and
 * keeps the colour registers in step with the palette. Shapes are clipped to the screen here, so
 * callers may pass ones that lie partly or wholly outside. EnterGraphics must run before
 * LeaveGraphics, which relies on the font flag it stores.
 */
#include "texeditor/screen/graphics_engine.h"

#include <algorithm>
#include <utility>

#include "texture/palette.h"

namespace texfab {

using platform::kScreenHeight;
using platform::kScreenWidth;

// The hook captures this, so the engine must keep its address while the palette is in use.
GraphicsEngine::GraphicsEngine(platform::Machine& machine)
    : machine_(machine), palette_(std::make_unique<PaletteStore>()) {
  // The colour registers follow every change of the palette.
  palette_->SetBlockChangedHook([this](int first, int count, const uint8_t* dac) {
    machine_.SetDacBlock(first, count, dac);
  });
}

GraphicsEngine::~GraphicsEngine() = default;

void GraphicsEngine::PutPixel(int x, int y, uint8_t colour) {
  // Rows follow one another in memory, so without this test x = 320 would write to the start of
  // the next row.
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  Frame()[y * kScreenWidth + x] = colour;
}

uint8_t GraphicsEngine::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  return Frame()[y * kScreenWidth + x];
}

void GraphicsEngine::HorizontalLine(int x1, int x2, int y, uint8_t colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y < 0 || y >= kScreenHeight) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  // A line wholly off one side ends up reversed: 330 to 340 becomes 330 to 319, which would give a
  // negative count.
  if (x1 > x2) return;
  std::fill_n(Frame() + y * kScreenWidth + x1, x2 - x1 + 1, colour);
}

void GraphicsEngine::VerticalLine(int x, int y1, int y2, uint8_t colour) {
  if (y1 > y2) std::swap(y1, y2);
  if (x < 0 || x >= kScreenWidth) return;
  y1 = std::max(y1, 0);
  y2 = std::min(y2, kScreenHeight - 1);
  for (int y = y1; y <= y2; ++y) Frame()[y * kScreenWidth + x] = colour;
}

void GraphicsEngine::Rectangle(int x1, int y1, int x2, int y2, uint8_t colour) {
  HorizontalLine(x1, x2, y1, colour);
  HorizontalLine(x1, x2, y2, colour);
  VerticalLine(x1, y1, y2, colour);
  VerticalLine(x2, y1, y2, colour);
}

void GraphicsEngine::FillRectangle(int x1, int y1, int x2, int y2, uint8_t colour) {
  if (y1 > y2) std::swap(y1, y2);
  for (int y = std::max(y1, 0); y <= std::min(y2, kScreenHeight - 1); ++y) {
    HorizontalLine(x1, x2, y, colour);
  }
}

void GraphicsEngine::DrawImage(int x, int y, int w, int h, const uint8_t* pixels) {
  if (pixels == nullptr || w <= 0 || h <= 0) return;
  // With x = -5 and w = 20, image columns 5 to 19 go to screen columns 0 to 14. Index 0 is copied
  // like the others; nothing is transparent.
  const int firstColumn = std::max(0, -x);
  const int lastColumn = std::min(w, kScreenWidth - x);  // exclusive
  if (firstColumn >= lastColumn) return;
  for (int row = std::max(0, -y); row < h && y + row < kScreenHeight; ++row) {
    std::copy_n(pixels + row * w + firstColumn, lastColumn - firstColumn,
                Frame() + (y + row) * kScreenWidth + x + firstColumn);
  }
}

void GraphicsEngine::SetPaletteBlock(int first, int count, const uint8_t* source) {
  palette_->SetPaletteBlock(first, count, source);
}

const uint8_t* GraphicsEngine::Palette8() const { return palette_->Colours().data(); }
const uint8_t* GraphicsEngine::PaletteDac() const { return palette_->Dac().data(); }
PaletteStore& GraphicsEngine::Palette() { return *palette_; }

void GraphicsEngine::EnterGraphics() {
  // Read before the mode switch, while the text screen's row count still stands.
  restoreFont_ = machine_.TextRowsByte() != 24;
  machine_.SetVideoMode(platform::kModeGraphics);
  // The palette follows the mode set, since a BIOS mode set loads default colours of its own.
  palette_->ReprogramAll();
}

void GraphicsEngine::LeaveGraphics() {
  machine_.SetVideoMode(platform::kModeText);
  if (restoreFont_) machine_.LoadRomFont8x8();
}

}  // namespace texfab
