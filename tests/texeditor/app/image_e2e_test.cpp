// The Image menu end to end: flips, turns, Overlay, Clear, Undo/Redo and Check Borders, keys in
// and texture bytes out.
#include <array>

#include "editing_cases.h"
#include "texture/r8_bitmap.h"
#include "texture/r8_encoder.h"

namespace texfab::testing {
namespace {

Pixels OverlaySource() {
  Pixels p(65536);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) At(p, x, y) = static_cast<std::uint8_t>(3 * x + y / 3);
  return p;
}

// Every pixel becomes `colour` except those whose colour is `kept`.
Pixels ClearedExcept(const Pixels& p, std::uint8_t colour, int kept) {
  Pixels out = p;
  for (std::uint8_t& v : out)
    if (v != kept) v = colour;
  return out;
}

// The overlay source over p, except where p's colour is `kept`.
Pixels OverlaidExcept(const Pixels& p, int kept) {
  const Pixels source = OverlaySource();
  Pixels out = p;
  for (std::size_t i = 0; i < out.size(); ++i)
    if (out[i] != kept) out[i] = source[i];
  return out;
}

// Protects colour 3 on the Mask screen (the cursor starts at 0).
#define PROTECT_3 "M {Right*3} {Space} {Esc} "

TEST_F(EditingE2E, ImageMenuCommands) {
  const EditCase cases[] = {
      {"I V", FlippedVertically},
      {"I H", FlippedHorizontally},
      {"I +", TurnedPlus90},
      {"I -", TurnedMinus90},
      {"I + + + +", Same},
      {"I - - - -", Same},
      {"I + -", Same},
      {"I - +", Same},
      {"I + +", [](const Pixels& p) { return FlippedHorizontally(FlippedVertically(p)); }},
      // Flips and turns ignore the mask.
      {PROTECT_3 "I V", FlippedVertically},
      {PROTECT_3 "I +", TurnedPlus90},
      {"I C {Right*5} {Enter}", [](const Pixels& p) { return ClearedExcept(p, 5, -1); }},
      {"I C {Down} {Enter}", [](const Pixels& p) { return ClearedExcept(p, 16, -1); }},
      {PROTECT_3 "I C {Right*5} {Enter}", [](const Pixels& p) { return ClearedExcept(p, 5, 3); }},
      {"I C {Esc}", Same},
      {"I O OVER.R8 {Enter}", [](const Pixels& p) { return OverlaidExcept(p, -1); }},
      {PROTECT_3 "I O OVER.R8 {Enter}", [](const Pixels& p) { return OverlaidExcept(p, 3); }},
      // With Reverse on the overlay source is flipped like every file read, so the file that
      // comes out (unreversed) is the source itself.
      {"R I O OVER.R8 {Enter}", [](const Pixels&) { return OverlaySource(); }},
      // Refused sources leave the texture; x answers the message.
      {"I O PACKED.R8 {Enter} x", Same},
      {"I O LONG.R8 {Enter} x", Same},
      {"I O NOFILE.R8 {Enter} x", Same},
      {"I O {Esc}", Same},
      // Undo/Redo in the Image menu, from the main menu and inside Check Borders.
      {"I V U", Same},
      {"I V U U", FlippedVertically},
      {"I + U", Same},
      {"I + U U", TurnedPlus90},
      {"I - U", Same},
      {"I - U U", TurnedMinus90},
      {"I H U U", FlippedHorizontally},
      {"I C {Right*5} {Enter} U", Same},
      {"I O OVER.R8 {Enter} U", Same},
      {"I O OVER.R8 {Enter} U U", [](const Pixels& p) { return OverlaidExcept(p, -1); }},
      {"I H {Esc} U", Same},
      // Undo after a command that followed another brings back the state between the two, so
      // every command takes its own undo point, not only the first after a load.
      {"I V H U", FlippedVertically},
      {"I H V U", FlippedHorizontally},
      {"I V + U", FlippedVertically},
      {"I V - U", FlippedVertically},
      {"I V C {Right*5} {Enter} U", FlippedVertically},
      {"I V O OVER.R8 {Enter} U", FlippedVertically},
      {"I H B U {Esc}", Same},
      {"I H B U U {Esc}", FlippedHorizontally},
      // Check Borders ignores the keys it does not use and leaves the texture alone.
      {"I B {Down*5} {Shift+Down} {Up} V H {Left} {Esc}", Same},
  };
  WriteBytes(Work("OVER.R8"), OverlaySource());
  std::vector<std::uint8_t> packed =
      CompressR8(Pixels(65536, 9)).value_or(std::vector<std::uint8_t>{});
  ASSERT_FALSE(packed.empty());
  WriteBytes(Work("PACKED.R8"), packed);
  Pixels longer = OverlaySource();
  longer.push_back(0);
  WriteBytes(Work("LONG.R8"), longer);
  RunCases(cases);
}

// Reverse toggled in Check Borders stays after leaving it: the draw screen then paints the
// texture pixel that the reversed view shows at the cursor (128, 100), which is row 155 of the
// file.
TEST_F(EditingE2E, ReverseInCheckBordersStaysAfterLeaving) {
  const EditCase cases[] = {
      {"I B R {Esc} {Esc} E D {Space}", [](const Pixels& p) { return WithPixel(p, 128, 155, 0); }},
      {"I B R R {Esc} {Esc} E D {Space}",
       [](const Pixels& p) { return WithPixel(p, 128, 100, 0); }},
      {"E B R {Esc} D {Space}", [](const Pixels& p) { return WithPixel(p, 128, 155, 0); }},
      {"P B R {Esc} {Esc} E D {Space}", [](const Pixels& p) { return WithPixel(p, 128, 155, 0); }},
  };
  RunCases(cases);
}

// A BMP that ends after its first 100 stored rows (the texture's rows 255 down to 156) gives
// those rows and leaves the others; with Reverse on they still land where the file has them.
TEST_F(EditingE2E, ImportOfAShortBmpKeepsTheRowsItGaveInFileOrientation) {
  R8Bitmap source;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) source.SetPixel(x, y, static_cast<std::uint8_t>(3 * x + y / 3));
  std::vector<std::uint8_t> bmp = source.EncodeBMP(BuiltInPalette());
  bmp.resize(1078 + 100 * 256);
  WriteBytes(Work("SHORT.BMP"), bmp);
  auto expected = [&source](const Pixels& p) {
    Pixels out = p;
    for (int y = 156; y < 256; ++y)
      for (int x = 0; x < 256; ++x) At(out, x, y) = source.GetPixel(x, y);
    return out;
  };
  const EditCase cases[] = {{"F I SHORT.BMP {Enter} x", expected}};
  RunCases(cases);
  RunCases(cases, TestTexture(), "R:YES\n");
}

}  // namespace
}  // namespace texfab::testing
