// Drawing primitives on the mode-13h frame buffer (320-byte rows), the palette (8-bit and DAC
// copies, held by the texture library's palette store) and entering / leaving graphics mode.
// Every primitive clips to the screen; coordinates are inclusive corners.
#pragma once

#include <cstdint>
#include <memory>

#include "texeditor/platform/machine.h"

namespace texfab {

class PaletteStore;

class GraphicsEngine {
 public:
  explicit GraphicsEngine(platform::Machine& machine);
  ~GraphicsEngine();
  GraphicsEngine(const GraphicsEngine&) = delete;
  GraphicsEngine& operator=(const GraphicsEngine&) = delete;

  int status = 0;

  void PutPixel(int x, int y, uint8_t colour);
  uint8_t GetPixel(int x, int y) const;  // 0 outside the screen
  void HorizontalLine(int x1, int x2, int y, uint8_t colour);
  void VerticalLine(int x, int y1, int y2, uint8_t colour);
  void Rectangle(int x1, int y1, int x2, int y2, uint8_t colour);  // outline
  void FillRectangle(int x1, int y1, int x2, int y2, uint8_t colour);
  // A w × h block of bytes (row after row) with its top left at (x, y).
  void DrawImage(int x, int y, int w, int h, const uint8_t* pixels);

  // Copies entries first..first+count-1 from source (768-byte table; nullptr = built-in palette)
  // into the palette and programs those colour registers.
  void SetPaletteBlock(int first, int count, const uint8_t* source);
  const uint8_t* Palette8() const;   // 768 bytes, 0-255
  const uint8_t* PaletteDac() const; // 768 bytes, 0-63
  PaletteStore& Palette();

  // Mode 13h and all 256 registers from the palette; notes whether the text screen had other
  // than 25 rows so that LeaveGraphics brings the 8 × 8 font back.
  void EnterGraphics();
  void LeaveGraphics();
  bool RestoreFontOnExit() const { return restoreFont_; }

  uint8_t* Frame() { return machine_.FrameBuffer(); }
  const uint8_t* Frame() const { return machine_.FrameBuffer(); }
  platform::Machine& Machine() { return machine_; }

 private:
  platform::Machine& machine_;
  std::unique_ptr<PaletteStore> palette_;
  bool restoreFont_ = false;
};

}  // namespace texfab
