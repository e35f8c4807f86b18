// The window backend on SDL's dummy video and audio drivers, so no display is needed: key events
// become key codes, the screen is shown through the DAC, and closing the window ends the run.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "texeditor/platform/host_config.h"
#include "texeditor/platform/machine.h"
#include "texeditor/platform/sdl/present_pacer.h"
#include "texeditor/platform/sdl/screen_placement.h"
#include "texeditor/platform/sdl/window_icon.h"
#include "texeditor/platform/spawn.h"
#include "texeditor/screen/key_codes.h"
#include "texeditor/screen/key_queue.h"

namespace texfab::platform {
namespace {

class WindowBackend : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("TEXFAB_BACKEND", "window", 1);
    ::setenv("TEXFAB_SCALE", "2", 1);
    ::unsetenv("TEXFAB_KEYS");
    ::unsetenv("TEXFAB_KEYS_FILE");
    LoadHostConfig();
  }

  // A fresh window machine (each test starts without pending events or close requests).
  static Machine& FreshMachine() {
    InstallMachine(nullptr);
    Machine& machine = GetMachine();
    EXPECT_FALSE(machine.IsHeadless());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return machine;
  }

  static void PushKey(SDL_Scancode scancode, SDL_Keycode symbol, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = symbol;
    event.key.keysym.mod = modifiers;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }

  static void PushClose() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
};

TEST_F(WindowBackend, KeyEventsBecomeKeyCodes) {
  Machine& machine = FreshMachine();
  KeyQueue keys(machine);
  EXPECT_FALSE(keys.KeyWaiting());
  PushKey(SDL_SCANCODE_F, SDLK_f, KMOD_LSHIFT);
  PushKey(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM);  // host Num Lock is not the program's
  PushKey(SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_RSHIFT);
  PushKey(SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_LALT);
  PushKey(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT);  // a modifier alone gives nothing
  PushKey(SDL_SCANCODE_X, SDLK_x, KMOD_LALT);
  EXPECT_TRUE(keys.KeyWaiting());
  for (uint16_t code : {uint16_t{'F'}, keys::kUp, keys::kShiftDown, keys::kAltSpace, keys::kAltX}) {
    EXPECT_EQ(keys.ReadKey(), code);
  }
  EXPECT_FALSE(keys.KeyWaiting());
}

TEST_F(WindowBackend, ShowsTheFrameBufferThroughTheDac) {
  Machine& machine = FreshMachine();
  machine.SetVideoMode(kModeGraphics);
  const uint8_t colours[6] = {63, 0, 0, 0, 32, 63};
  machine.SetDacBlock(7, 2, colours);
  machine.FrameBuffer()[0] = 7;
  machine.FrameBuffer()[199 * kScreenWidth + 319] = 8;
  machine.Present();
  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_NE(window, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 2 * kScreenWidth);
  EXPECT_EQ(h, 2 * kScreenHeight);
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  ASSERT_NE(renderer, nullptr);
  auto pixel = [&](int x, int y) {
    Uint32 argb = 0;
    SDL_Rect one{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &argb, 4), 0);
    return argb & 0xFFFFFFu;
  };
  // Window pixels: each screen pixel is a 2 × 2 block at scale 2.
  EXPECT_EQ(pixel(0, 0), 0xFF0000u);
  EXPECT_EQ(pixel(1, 1), 0xFF0000u);
  EXPECT_EQ(pixel(2, 0), 0x000000u);
  EXPECT_EQ(pixel(638, 398), 0x0082FFu);
  EXPECT_EQ(pixel(639, 399), 0x0082FFu);
}

// Polls between presents are paced, but they still take in key events, and a wait for a key
// always shows the latest frame.
TEST_F(WindowBackend, PacedPollsStillSeeKeysAndAWaitShowsTheLatestFrame) {
  Machine& machine = FreshMachine();
  machine.SetVideoMode(kModeGraphics);
  const uint8_t colours[6] = {63, 0, 0, 0, 63, 0};
  machine.SetDacBlock(1, 2, colours);
  KeyQueue keys(machine);
  machine.FrameBuffer()[0] = 1;
  EXPECT_FALSE(keys.KeyWaiting());  // presents the red pixel
  machine.FrameBuffer()[0] = 2;
  PushKey(SDL_SCANCODE_A, SDLK_a);
  EXPECT_TRUE(keys.KeyWaiting());  // right after a present: no new present, yet the key is seen
  EXPECT_EQ(keys.ReadKey(), uint16_t{'a'});
  SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(1));
  ASSERT_NE(renderer, nullptr);
  Uint32 argb = 0;
  SDL_Rect one{0, 0, 1, 1};
  ASSERT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &argb, 4), 0);
  EXPECT_EQ(argb & 0xFFFFFFu, 0x00FF00u);
}

// While a child program runs the window keeps answering: the text screen TEXFAB drew is shown,
// keys meant for the child are dropped, and a close request is kept for when TEXFAB is back.
TEST_F(WindowBackend, WhileAChildRunsTheTextScreenShowsAndKeysAreDropped) {
  Machine& machine = FreshMachine();
  machine.SetVideoMode(kModeText);
  const uint8_t white[3] = {63, 63, 63};
  machine.SetDacBlock(31, 1, white);
  machine.FrameBuffer()[0] = 31;
  PushKey(SDL_SCANCODE_A, SDLK_a);
  PushClose();
  int calls = 0;
  EXPECT_EQ(Spawn("/bin/sh", {"sh", "-c", "sleep 0.2; exit 5"}, [&] {
              ++calls;
              machine.ServeWhileChildRuns();
            }),
            5);
  EXPECT_GT(calls, 2);
  SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(1));
  ASSERT_NE(renderer, nullptr);
  Uint32 argb = 0;
  SDL_Rect one{0, 0, 1, 1};
  ASSERT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &argb, 4), 0);
  EXPECT_EQ(argb & 0xFFFFFFu, 0xFFFFFFu);
  KeyQueue keys(machine);
  EXPECT_EQ(keys.ReadKey(), keys::kAltX);
  EXPECT_FALSE(keys.KeyWaiting());
}

TEST(PresentPacer, PresentsFirstThenOncePerIntervalAcrossTheTickWrap) {
  sdl::PresentPacer pacer(40);
  EXPECT_TRUE(pacer.Due(0));
  pacer.Presented(1000);
  EXPECT_FALSE(pacer.Due(1000));
  EXPECT_FALSE(pacer.Due(1039));
  EXPECT_TRUE(pacer.Due(1040));
  pacer.Presented(0xFFFFFFF0u);
  EXPECT_FALSE(pacer.Due(0x00000010u));  // 32 ms later, after the wrap
  EXPECT_TRUE(pacer.Due(0x00000018u));
}

TEST_F(WindowBackend, ClosingTheWindowIsAltX) {
  Machine& machine = FreshMachine();
  KeyQueue keys(machine);
  PushClose();
  EXPECT_EQ(keys.ReadKey(), keys::kAltX);
}

TEST_F(WindowBackend, SecondCloseRequestEndsTheRunWhenAltXWasIgnored) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Machine& machine = FreshMachine();
        KeyQueue keys(machine);
        PushClose();
        keys.ReadKey();  // a screen that does not act on Alt+X
        PushClose();
        keys.ReadKey();
        std::exit(42);
      },
      ::testing::ExitedWithCode(0), "");
}

// At scale 2 a window pixel is half a screen pixel; the event says where, which button, and how
// often it was pressed there. Moves count while the left button drags, the wheel by notches.
TEST_F(WindowBackend, MouseEventsArriveInScreenPixels) {
  Machine& machine = FreshMachine();
  KeyQueue keys(machine);
  auto push = [](Uint32 type, int x, int y, Uint8 button, Uint8 clicks = 1) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x, event.motion.y = y, event.motion.state = button != 0 ? SDL_BUTTON_LMASK : 0;
    } else {
      event.button.x = x, event.button.y = y, event.button.button = button, event.button.clicks = clicks;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  };
  push(SDL_MOUSEBUTTONDOWN, 101, 51, SDL_BUTTON_RIGHT, 2);
  push(SDL_MOUSEMOTION, 300, 300, 0);  // no button: nothing
  push(SDL_MOUSEBUTTONDOWN, 20, 40, SDL_BUTTON_LEFT);
  push(SDL_MOUSEMOTION, 30, 40, SDL_BUTTON_LEFT);
  push(SDL_MOUSEMOTION, 639, 399, SDL_BUTTON_LEFT);  // one move: the last of a run
  push(SDL_MOUSEBUTTONUP, 900, 900, SDL_BUTTON_LEFT);  // kept on the picture's edge
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;
  ASSERT_EQ(SDL_PushEvent(&wheel), 1);

  using E = MouseEvent;
  const MouseEvent expected[] = {{E::kPress, 50, 25, E::kRight, 2, 0, 0}, {E::kPress, 10, 20, E::kLeft, 1, 0, 0},
                                 {E::kMove, 319, 199, E::kLeft, 1, 0, 0}, {E::kRelease, 319, 199, E::kLeft, 1, 0, 0},
                                 {E::kWheel, 0, 0, E::kNone, 1, -2, 0}};
  for (const MouseEvent& want : expected) {
    ASSERT_EQ(keys.ReadKey(), keys::kMouse);
    EXPECT_EQ(keys.Mouse(), want) << int(want.kind);
    if (want.kind == E::kPress && want.button == E::kLeft) keys.FollowDrag();
  }
  EXPECT_FALSE(keys.KeyWaiting());
}

// With unsaved work a close request is a key of its own, as often as it comes: the program asks.
TEST_F(WindowBackend, CloseWithUnsavedWorkIsTheCloseRequestKey) {
  Machine& machine = FreshMachine();
  machine.SetUnsavedWorkSource([] { return true; });
  KeyQueue keys(machine);
  for (int i = 0; i < 3; ++i) {
    PushClose();
    EXPECT_EQ(keys.ReadKey(), keys::kCloseRequest);
  }
  machine.SetUnsavedWorkSource({});
}

TEST(ScreenPlacement, WholeFactorCentredAndBackFromThePointer) {
  const struct {
    int w, h;
    sdl::ScreenPlacement place;
  } cases[] = {
      {1280, 800, {0, 0, 4}}, {1920, 1080, {160, 40, 5}}, {1300, 830, {10, 15, 4}}, {100, 50, {-110, -75, 1}},
  };
  for (const auto& c : cases) {
    const sdl::ScreenPlacement p = sdl::PlaceScreen(c.w, c.h);
    EXPECT_EQ(p.left, c.place.left) << c.w;
    EXPECT_EQ(p.top, c.place.top) << c.w;
    EXPECT_EQ(p.scale, c.place.scale) << c.w;
  }
  const sdl::ScreenPlacement full = sdl::PlaceScreen(1920, 1080);
  EXPECT_FALSE(sdl::ScreenPixelAt(full, 159, 500, 1, 1)) << "the left border";
  EXPECT_FALSE(sdl::ScreenPixelAt(full, 1760, 500, 1, 1)) << "the right border";
  const auto corner = sdl::ScreenPixelAt(full, 1759, 1039, 1, 1);
  ASSERT_TRUE(corner);
  EXPECT_EQ(corner->x, 319);
  EXPECT_EQ(corner->y, 199);
  // A high-density output: two drawable pixels per window point.
  const auto dense = sdl::ScreenPixelAt(sdl::PlaceScreen(1280, 800), 320, 200, 2, 2);
  ASSERT_TRUE(dense);
  EXPECT_EQ(dense->x, 160);
  EXPECT_EQ(dense->y, 100);
  const sdl::ScreenPoint clamped = sdl::ClampedScreenPixelAt(full, 0, 2000, 1, 1);
  EXPECT_EQ(clamped.x, 0);
  EXPECT_EQ(clamped.y, 199);
}

TEST_F(WindowBackend, SpeakerPlaysWithoutBlocking) {
  Machine& machine = FreshMachine();
  machine.Tone(200);
  machine.Delay(20);
  machine.Silence();
  SUCCEED();
}

TEST_F(WindowBackend, TheWindowNeverOutgrowsTheScreenAndShowsTheTitle) {
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  HostConfig big = Host();
  big.windowScale = 16;  // 5120 x 3200: far larger than the dummy display
  SetHostConfig(big);
  Machine& machine = FreshMachine();
  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_NE(window, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_LE(w, usable.w);
  EXPECT_LE(h, usable.h);
  EXPECT_EQ(w % kScreenWidth, 0);
  EXPECT_EQ(w / kScreenWidth, h / kScreenHeight) << "a whole scale factor";

  machine.SetTitleSource([] { return std::string("RUNWAY.R8 * \u2013 TEXFAB"); });
  machine.Present();
  EXPECT_STREQ(SDL_GetWindowTitle(window), "RUNWAY.R8 * \u2013 TEXFAB");
  machine.SetTitleSource({});
  big.windowScale = 2;
  SetHostConfig(big);
  InstallMachine(nullptr);
}

// The window's icon is the desktop's 64 px icon: rounded corners see through, the middle does not.
TEST(WindowIcon, IsTheDesktopIconIn64PxRgba) {
  SDL_Surface* icon = NewWindowIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->w, 64);
  EXPECT_EQ(icon->h, 64);
  const auto alpha = [icon](int x, int y) {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    const auto* row = static_cast<const Uint8*>(icon->pixels) + y * icon->pitch;
    SDL_GetRGBA(*reinterpret_cast<const Uint32*>(row + x * 4), icon->format, &r, &g, &b, &a);
    return a;
  };
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(alpha(63, 63), 0);
  EXPECT_EQ(alpha(32, 32), 255);
  SDL_FreeSurface(icon);
}

}  // namespace
}  // namespace texfab::platform
