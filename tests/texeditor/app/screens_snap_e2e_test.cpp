// Screens of the draw screen, Check Borders and the Mask and Color screens, written by the real
// binary with {Snap:NAME} into <build>/snaps/texfab/ and checked pixel by pixel.
#include <cmath>
#include <set>

#include "editing_cases.h"
#include "snap_image.h"

namespace texfab::testing {
namespace {
namespace fs = std::filesystem;

constexpr int kH = 196;  // bar height of the histogram

fs::path SnapDir() {
  fs::path dir = fs::path(PROJECT_BINARY_DIR) / "snaps" / "texfab";
  fs::create_directories(dir);
  return dir;
}

// Expected palette indices of a screen area; -1 leaves a pixel unchecked.
struct Expected {
  std::vector<int> index = std::vector<int>(320 * 200, -1);
  int& operator()(int x, int y) { return index[static_cast<std::size_t>(y * 320 + x)]; }
};

// Runs the keys (which end in a snap of `name` and Alt+X) and checks the snap.
class SnapE2E : public EditingE2E {
 protected:
  SnapImage Shoot(const Pixels& texture, const std::string& keys, const std::string& name,
                  const std::string& settings = "") {
    box.WriteSettings(settings);
    WriteBytes(Work("IN.R8"), texture);
    fs::remove(SnapDir() / (name + ".png"));
    RunResult run = box.Run({"IN.R8"}, keys, SnapDir().string());
    EXPECT_EQ(run.exitCode, 0) << keys << "\n" << run.output;
    SnapImage snap = ReadSnap(SnapDir() / (name + ".png"));
    EXPECT_TRUE(snap.Loaded()) << name;
    return snap;
  }

  static void Check(const SnapImage& snap, Expected& want, const std::string& name) {
    if (!snap.Loaded()) return;
    ASSERT_EQ(snap.width, 320);
    ASSERT_EQ(snap.height, 200);
    int wrong = 0;
    std::string first;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        if (want(x, y) < 0) continue;
        std::string why = CheckPixel(snap, x, y, want(x, y));
        if (why.empty()) continue;
        if (wrong++ == 0) first = why;
      }
    EXPECT_EQ(wrong, 0) << name << ": " << first;
  }
};

// The view at 1:1 from offset (0, 0).
void ExpectView(Expected& want, const Pixels& texture) {
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 256; ++x) want(x, y) = At(texture, x, y);
}

// The 7 x 7 pen squares and the 23 x 15 swatch of the pens panel (outline 20, pen colour inside).
void ExpectPens(Expected& want, const std::array<int, 8>& pens, int current) {
  auto box = [&want](int left, int top, int right, int bottom, int inside) {
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x)
        want(x, y) = (x == left || x == right || y == top || y == bottom) ? 20 : inside;
  };
  for (int pen = 0; pen < 8; ++pen) {
    const int left = 258 + 16 * (pen % 4) + 6, top = 128 + 8 * (pen / 4);
    box(left, top, left + 6, top + 6, pens[static_cast<std::size_t>(pen)]);
  }
  box(296, 144, 318, 158, pens[static_cast<std::size_t>(current)]);
}

// The outline of the cursor at 1:1: the palette's darkest or brightest colour, whichever is
// farther from the colour under it.
void ExpectOutline(Expected& want, const Pixels& texture, int cx, int cy) {
  const auto brightness = [](int index) {
    const auto rgb = ShownColour(index);
    return rgb[0] + rgb[1] + rgb[2];
  };
  int darkest = 0, brightest = 0;
  for (int i = 1; i < 256; ++i) {
    if (brightness(i) < brightness(darkest)) darkest = i;
    if (brightness(i) > brightness(brightest)) brightest = i;
  }
  for (auto [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}}) {
    const int under = brightness(At(texture, cx + dx, cy + dy));
    want(cx + dx, cy + dy) =
        std::abs(under - brightness(darkest)) >= std::abs(under - brightness(brightest)) ? darkest : brightest;
  }
}

// A green texture: the arms (103) with their black or white outline show on it.
TEST_F(SnapE2E, DrawScreenCursorOnGreen) {
  int green = -1;
  for (int i = 0; i < 256 && green < 0; ++i) {
    const auto rgb = ShownColour(i);
    if (rgb[1] > 120 && rgb[1] > 2 * rgb[0] && rgb[1] > 2 * rgb[2]) green = i;
  }
  ASSERT_GE(green, 0);
  const Pixels texture(65536, static_cast<std::uint8_t>(green));
  SnapImage snap = Shoot(texture, "E D {Snap:draw-screen-cursor-on-green} {Alt+X}", "draw-screen-cursor-on-green");
  Expected want;
  ExpectView(want, texture);
  for (auto [x, y] : {std::pair{127, 100}, {129, 100}, {128, 99}, {128, 101}}) want(x, y) = 103;
  ExpectOutline(want, texture, 128, 100);
  Check(snap, want, "draw-screen-cursor-on-green");
}

// F1 covers the screen with the menu's keys in the interface's colours; Esc puts back what was
// there. The draw screen's help names its mouse actions too.
TEST_F(SnapE2E, KeyHelpScreens) {
  const Pixels texture = TestTexture();
  for (auto [keys, name] : {std::pair{"", "key-help"}, {"E D ", "key-help-draw"}}) {
    const std::string script = std::string(keys) + "{Snap:before-help} {F1} {Snap:" + name +
                               "} {Esc} {Snap:after-help} {Alt+X}";
    SnapImage help = Shoot(texture, script, name);
    ASSERT_TRUE(help.Loaded());
    EXPECT_EQ(ReadBytes(SnapDir() / "after-help.png"), ReadBytes(SnapDir() / "before-help.png")) << name;
    Expected frame;
    for (int x = 1; x <= 318; ++x) frame(x, 1) = frame(x, 198) = 15;
    for (int y = 1; y <= 198; ++y) frame(1, y) = frame(318, y) = 15;
    frame(0, 0) = frame(160, 100) = frame(319, 199) = 0;
    Check(help, frame, name);
    std::set<std::array<std::uint8_t, 3>> interfaceColours;
    for (int index : {0, 15, 20, 31, 85}) interfaceColours.insert(ShownColour(index));
    int foreign = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) foreign += interfaceColours.count(help.At(x, y)) == 0 ? 1 : 0;
    EXPECT_EQ(foreign, 0) << name << ": pixels in colours other than the interface's";
  }
}

TEST_F(SnapE2E, DrawScreenWithArmsOverTheCursorRamp) {
  Pixels texture = TestTexture();
  At(texture, 128, 100) = 95;  // a colour of 95-103: the arms show 255 - 95, not 103
  // Pen 1 takes 44, pen 3 takes 77 and stays the current one; the dialogs' boxes are redrawn.
  SnapImage snap =
      Shoot(texture, "E D E 44 {Enter} 3 E 77 {Enter} {Snap:draw-screen} {Alt+X}", "draw-screen");
  Expected want;
  ExpectView(want, texture);
  for (auto [x, y] : {std::pair{127, 100}, {129, 100}, {128, 99}, {128, 101}}) want(x, y) = 160;
  ExpectOutline(want, texture, 128, 100);
  ExpectPens(want, {44, 0, 77, 0, 0, 0, 0, 0}, 2);
  Check(snap, want, "draw-screen");
}

TEST_F(SnapE2E, DrawScreenZoomedWithArmsAtTheViewEdge) {
  const Pixels texture = TestTexture();
  // Zoom on: the cursor starts at (64, 50); Up*50 and Left*64 take it to the view's corner, where
  // only the right and bottom arms are drawn.
  SnapImage corner =
      Shoot(texture, "E D {Up*50} {Left*64} {Snap:draw-screen-zoomed-corner} {Alt+X}",
            "draw-screen-zoomed-corner", "Z:YES\n");
  SnapImage snap =
      Shoot(texture, "E D {Snap:draw-screen-zoomed} {Alt+X}", "draw-screen-zoomed", "Z:YES\n");
  Expected want;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 256; ++x) want(x, y) = At(texture, x / 2, y / 2);
  ASSERT_FALSE(At(texture, 64, 50) >= 95 && At(texture, 64, 50) <= 103);
  Expected cornerWant = want;
  for (auto [x, y] : {std::pair{127, 100},
                      {127, 101},
                      {130, 100},
                      {130, 101},
                      {128, 99},
                      {129, 99},
                      {128, 102},
                      {129, 102}}) {
    want(x, y) = 103;
  }
  ExpectPens(want, {}, 0);
  Check(snap, want, "draw-screen-zoomed");
  for (auto [x, y] : {std::pair{2, 0}, {2, 1}, {0, 2}, {1, 2}}) cornerWant(x, y) = 103;
  Check(corner, cornerWant, "draw-screen-zoomed-corner");
}

TEST_F(SnapE2E, CheckBordersTilesTheTextureAndLeavesABlackSeparator) {
  const Pixels texture = TestTexture();
  SnapImage tiles =
      Shoot(texture, "I B {Down*3} {Snap:check-borders} {Esc} {Alt+X}", "check-borders");
  Expected want;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) want(x, y) = At(texture, x - 32, 3 - 32 + y);
  Check(tiles, want, "check-borders");
  // The row offset stays within 0-88.
  for (auto [keys, offset] : {std::pair{"{Shift+Down*12} {Down}", 88},
                              {"{Down*2} {Up*5}", 0},
                              {"{Shift+Down*2} {Shift+Up}", 8}}) {
    SnapImage moved =
        Shoot(texture, std::string("I B ") + keys + " {Snap:check-borders-moved} {Esc} {Alt+X}",
              "check-borders-moved");
    Expected at;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) at(x, y) = At(texture, x - 32, offset - 32 + y);
    Check(moved, at, keys);
  }
  fs::remove(SnapDir() / "check-borders-moved.png");

  // Back in the Image menu: the view, a black separator and the menu as before.
  SnapImage before = Shoot(texture, "I {Snap:image-menu} {Alt+X}", "image-menu");
  SnapImage after =
      Shoot(texture, "I B {Esc} {Snap:image-after-borders} {Alt+X}", "image-after-borders");
  Expected back;
  ExpectView(back, texture);
  for (int y = 0; y < 200; ++y) back(256, y) = back(257, y) = 0;
  Check(after, back, "image-after-borders");
  ASSERT_TRUE(before.Loaded() && after.Loaded());
  for (int y = 0; y < 200; ++y)
    for (int x = 258; x < 320; ++x) ASSERT_EQ(before.At(x, y), after.At(x, y)) << x << "," << y;
}

// A texture of colour 20 with 535 pixels of 10, 3 of 101 and one of 200.
Pixels HistogramTexture() {
  Pixels p(65536, 20);
  for (int i = 0; i < 535; ++i) p[static_cast<std::size_t>(i * 97)] = 10;
  for (int i = 0; i < 3; ++i) p[static_cast<std::size_t>(60000 + i)] = 101;
  p[65535] = 200;
  return p;
}

// The histogram screen as drawn for these counts: bars H - H ln(n) / ln(max), scale lines at
// 1, 2, ... 9, 10, 20, ..., the mask rows, and the cursor column marked.
Expected HistogramScreen(const Pixels& texture, const std::set<int>& protectedColours, int cursor) {
  std::array<double, 256> counts{};
  for (std::uint8_t v : texture) counts[v] += 1;
  const double logMax = std::log(*std::max_element(counts.begin(), counts.end()));
  auto row = [&](double n) { return static_cast<int>(kH - kH * std::log(n) / logMax); };
  std::vector<bool> marks(kH + 1, false);
  long long d = 1, e = 1;
  for (int r = kH; r >= 0; --r) {
    if (r != row(static_cast<double>(d))) continue;
    marks[static_cast<std::size_t>(r)] = true;
    if (d >= 9 * e) {
      e *= 10;
      d = e;
    } else {
      d += e;
    }
  }
  marks[kH] = false;
  Expected want;
  for (int i = 0; i < 256; ++i) {
    const int top =
        counts[static_cast<std::size_t>(i)] > 0 ? row(counts[static_cast<std::size_t>(i)]) : kH;
    const bool marked = i == cursor;
    for (int r = 0; r <= kH; ++r) {
      const int background =
          marks[static_cast<std::size_t>(r)] ? 18 : (r < top && marked ? 31 : 21);
      const bool barShown = r >= top && !(marked && top < kH);
      want(i, r) = barShown ? i : background;
    }
    want(i, 197) = marked ? 31 : 0;
    want(i, 198) = want(i, 199) = protectedColours.count(i) ? 31 : 18;
  }
  return want;
}

TEST_F(SnapE2E, ColorScreenHistogramWithTheCursorColumn) {
  const Pixels texture = HistogramTexture();
  SnapImage snap = Shoot(texture, "C {Right*10} {Snap:colour-screen} {Alt+X}", "colour-screen");
  Expected want = HistogramScreen(texture, {}, 10);
  Check(snap, want, "colour-screen");
  // The full bar of colour 20 and the invisible bars of 200 (one pixel) and 50 (none).
  EXPECT_EQ(want(20, 0), 20);
  EXPECT_NE(want(200, 195), 200);
  EXPECT_EQ(want(200, kH), 200);
  EXPECT_EQ(want(50, kH), 50);

  // Replace recounts: colour 10 has no pixels left, its bar is gone.
  SnapImage replaced =
      Shoot(texture, "C G 10 {Enter} P 20 {Enter} {Snap:colour-screen-replaced} {Alt+X}",
            "colour-screen-replaced");
  Expected afterReplace = HistogramScreen(Replaced(texture, 10, 20), {}, 10);
  Check(replaced, afterReplace, "colour-screen-replaced");

  // A texture of one colour: 65 536 pixels make a full bar (the counts are 32-bit).
  const Pixels single(65536, 77);
  SnapImage full =
      Shoot(single, "C {Snap:colour-screen-one-colour} {Alt+X}", "colour-screen-one-colour");
  Expected one = HistogramScreen(single, {}, 0);
  for (int row = 0; row <= kH; ++row) ASSERT_EQ(one(77, row), 77);
  Check(full, one, "colour-screen-one-colour");
  fs::remove(SnapDir() / "colour-screen-one-colour.png");
}

TEST_F(SnapE2E, MaskScreenShowsTheProtectedColours) {
  const Pixels texture = HistogramTexture();
  SnapImage snap = Shoot(
      texture, "M G 10 {Enter} {Space} G 40 {Enter} P G 10 {Enter} {Snap:mask-screen} {Alt+X}",
      "mask-screen");
  std::set<int> protectedColours = {10};
  for (int i = 32; i <= 43; ++i) protectedColours.insert(i);
  Expected want = HistogramScreen(texture, protectedColours, 10);
  Check(snap, want, "mask-screen");
}

}  // namespace
}  // namespace texfab::testing

namespace texfab::testing {
namespace {

// After a dialog is cancelled or answered, and after Esc out of a screen, the screen is exactly
// the one shown before it.
TEST_F(SnapE2E, ScreensComeBackWholeAfterDialogsAndEsc) {
  struct Case {
    const char* before;  // keys to the screen
    const char* detour;  // keys that open something and come back
  };
  const Case cases[] = {
      {"", "C {Esc}"},
      {"", "M {Esc}"},
      {"", "E D {Esc} {Esc}"},
      {"", "I B {Esc} {Esc}"},
      {"", "E B {Down} {Esc} {Esc}"},
      {"", "A x"},
      {"E", "D {Esc}"},
      {"I", "C {Esc}"},
      {"I", "O {Esc}"},
      {"I", "O NOFILE.R8 {Enter} x"},
      {"E D", "S {Esc}"},
      {"E D", "E {Esc}"},
      {"E D", "{Right} {Left}"},
      {"C", "G {Esc}"},
      {"C", "P {Esc}"},
      {"C", "{Right} {Left}"},
      {"M", "S {Esc}"},
      {"M", "L {Esc}"},
      {"M", "L NOFILE.MSK {Enter} x"},
      {"M", "{Tab} {Home}"},
  };
  const Pixels texture = TestTexture();
  for (const Case& c : cases) {
    const std::string before = std::string(c.before) + " {Snap:before} {Alt+X}";
    const std::string after = std::string(c.before) + " " + c.detour + " {Snap:after} {Alt+X}";
    SnapImage first = Shoot(texture, before, "before");
    SnapImage second = Shoot(texture, after, "after");
    ASSERT_TRUE(first.Loaded() && second.Loaded()) << c.before << " / " << c.detour;
    int differing = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) differing += first.At(x, y) != second.At(x, y);
    EXPECT_EQ(differing, 0) << c.before << " / " << c.detour;
  }
  fs::remove(SnapDir() / "before.png");
  fs::remove(SnapDir() / "after.png");
}

}  // namespace
}  // namespace texfab::testing
