// The SDL2 window: the frame buffer shown through the DAC at a whole scale factor, key events
// translated into BIOS keys, the speaker as a square wave.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "texeditor/platform/bios_keyboard.h"
#include "texeditor/platform/host_config.h"
#include "texeditor/platform/machine.h"
#include "texeditor/platform/sdl/key_translation.h"
#include "texeditor/platform/sdl/present_pacer.h"
#include "texeditor/platform/sdl/screen_placement.h"
#include "texeditor/platform/sdl/window_icon.h"

namespace texfab::platform::sdl {
namespace {

constexpr int kAudioRate = 44100;
constexpr Uint32 kPollPresentMs = 40;  // a poll shows the screen at most this often

// The largest whole factor whose window fits the screen's usable area (at least 1).
int LargestFittingScale() {
  SDL_Rect bounds{};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return 16;
  // Leave room for the window's frame and title bar.
  constexpr int kFrameReserve = 48;
  return std::clamp(std::min(bounds.w / kScreenWidth, (bounds.h - kFrameReserve) / kScreenHeight), 1, 16);
}

// TEXFAB_SCALE when set, else three quarters of the screen (4 on a 1080p display); never larger
// than the screen.
int WindowScale() {
  const int fitting = LargestFittingScale();
  if (const int scale = Host().windowScale; scale != 0) return std::min(scale, fitting);
  SDL_Rect bounds{};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0) return std::min(4, fitting);
  return std::clamp(std::min(bounds.w * 3 / 4 / kScreenWidth, bounds.h * 3 / 4 / kScreenHeight), 1, fitting);
}

bool IsFullscreenToggle(const SDL_KeyboardEvent& key) {
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  return key.keysym.sym == SDLK_F11 || (alt && (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER));
}

class WindowMachine final : public Machine {
 public:
  ~WindowMachine() override {
    if (audio_ != 0) SDL_CloseAudioDevice(audio_);
    if (arrow_ != nullptr) SDL_FreeCursor(arrow_);
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  bool Open() {
    // Ctrl+C and kill end the program as usual; only closing the window means Alt+X.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The click that gives the window the focus counts too: a click on a menu item of a window
    // in the background does what it says (SDL would drop one within 10 ms of the focus event).
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    scale_ = WindowScale();
    window_ = SDL_CreateWindow("TEXFAB", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenWidth * scale_, kScreenHeight * scale_,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) return false;
    if (SDL_Surface* icon = NewWindowIcon()) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    }
    SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) return false;
    // No logical size: the placement (whole factor, black borders) is worked out at every present
    // from the size the output really has, and pointer positions are mapped back the same way.
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    if (arrow_ != nullptr) SDL_SetCursor(arrow_);
    SDL_ShowCursor(SDL_ENABLE);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
    return texture_ != nullptr;
  }

  uint16_t ReadKey() override {
    Present();
    while (pending_.empty()) {
      SDL_Event event;
      if (SDL_WaitEvent(&event) == 0) {
        // The event queue is gone (the display went away): end as a closed window would.
        std::fprintf(stderr, "texfab: SDL: %s\n", SDL_GetError());
        std::fflush(stdout);
        std::exit(kCloseExitStatus);
      }
      Handle(event);
      // Whatever else has arrived too, so that a run of drag moves is taken as one.
      while (SDL_PollEvent(&event) != 0) Handle(event);
    }
    const BiosKey key = pending_.front().key;
    if (pending_.front().mouse) lastMouse_ = *pending_.front().mouse;
    pending_.pop_front();
    shiftFlags_ = key.flags;
    return key.Word();
  }

  // Waiting for a key always shows the screen; polling only now and then (see PresentPacer).
  bool KeyWaiting() override {
    if (pacer_.Due(SDL_GetTicks())) Present();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Handle(event);
    return !pending_.empty();
  }

  void Tone(int hertz) override {
    if (!OpenAudio()) return;
    frequency_.store(std::max(hertz, 0));
    SDL_PauseAudioDevice(audio_, 0);
  }
  void Silence() override {
    frequency_.store(0);
    if (audio_ != 0) SDL_PauseAudioDevice(audio_, 1);
  }
  void Delay(int milliseconds) override {
    if (milliseconds > 0) SDL_Delay(static_cast<Uint32>(milliseconds));
  }

  void ServeWhileChildRuns() override {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      // Keys and the mouse are meant for the child's window, not for TEXFAB.
      if (event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
          event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL) {
        continue;
      }
      Handle(event);
    }
    if (pacer_.Due(SDL_GetTicks())) Present();
  }

  // In text mode the frame buffer holds what TEXFAB printed on its text screen, drawn in its own
  // font while a child program runs; it is shown through the DAC like the graphics screen.
  void Present() override {
    if (const std::string title = CurrentTitle(); title != shownTitle_) {
      SDL_SetWindowTitle(window_, title.c_str());
      shownTitle_ = title;
    }
    std::array<Uint32, kFrameBytes> pixels{};
    {
      std::array<Uint32, kDacEntries> colours{};
      const auto& dac = Dac();
      for (int i = 0; i < kDacEntries; ++i) {
        auto eight = [&](int c) {
          const Uint32 v = dac[static_cast<size_t>(i * 3 + c)];
          return (v << 2) | (v >> 4);
        };
        colours[static_cast<size_t>(i)] = 0xFF000000u | eight(0) << 16 | eight(1) << 8 | eight(2);
      }
      const uint8_t* frame = FrameBuffer();
      for (int i = 0; i < kFrameBytes; ++i) pixels[static_cast<size_t>(i)] = colours[frame[i]];
    }
    SDL_UpdateTexture(texture_, nullptr, pixels.data(), kScreenWidth * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const ScreenPlacement place = Placement();
    const SDL_Rect target{place.left, place.top, kScreenWidth * place.scale, kScreenHeight * place.scale};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
    pacer_.Presented(SDL_GetTicks());
  }

  bool IsHeadless() const override { return false; }

 private:
  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        // Closing the window ends the program as Alt+X does, or asks first when work would be
        // lost (Machine::CloseRequestKey).
        if (const std::optional<BiosKey> key = CloseRequestKey()) {
          pending_.push_back({*key, std::nullopt});
        } else {
          std::fflush(stdout);
          std::exit(kCloseExitStatus);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        HandleButton(event.button);
        break;
      case SDL_MOUSEMOTION:
        // Moves matter only while the left button drags; a run of them is one move.
        if ((event.motion.state & SDL_BUTTON_LMASK) != 0) {
          const ScreenPoint at = PointerPixel(event.motion.x, event.motion.y, true).value();
          MouseEvent move{MouseEvent::kMove, at.x, at.y, MouseEvent::kLeft, 1, 0, ModifierFlags()};
          if (!pending_.empty() && pending_.back().mouse && pending_.back().mouse->kind == MouseEvent::kMove) {
            pending_.back().mouse = move;
          } else {
            PushMouse(move);
          }
        }
        break;
      case SDL_MOUSEWHEEL: {
        int notches = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        if (notches != 0) PushMouse(MouseEvent{MouseEvent::kWheel, 0, 0, MouseEvent::kNone, 1, notches, ModifierFlags()});
        break;
      }
      case SDL_KEYDOWN: {
        if (IsFullscreenToggle(event.key)) {
          if (event.key.repeat == 0) ToggleFullscreen();
          break;
        }
        const bool numLock = (KeyboardFlags() & shift::kNumLock) != 0;
        if (auto key = TranslateKey(event.key.keysym.scancode, event.key.keysym.sym,
                                    event.key.keysym.mod, numLock)) {
          pending_.push_back({*key, std::nullopt});
        }
        break;
      }
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          Present();
        }
        break;
      default:
        break;
    }
  }

  // Full screen keeps a whole scale factor with black borders (see Placement). On an X server
  // without a window manager nobody grants the desktop's full-screen state (the window would
  // keep its size while SDL draws for the whole screen), so there the window itself becomes a
  // borderless one covering the display.
  void ToggleFullscreen() {
    if (coverSaved_) {
      SDL_SetWindowBordered(window_, SDL_TRUE);
      SDL_SetWindowSize(window_, coverSaved_->w, coverSaved_->h);
      SDL_SetWindowPosition(window_, coverSaved_->x, coverSaved_->y);
      coverSaved_.reset();
    } else if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      SDL_SetWindowFullscreen(window_, 0);
      SDL_SetWindowSize(window_, kScreenWidth * scale_, kScreenHeight * scale_);
    } else if (SDL_Rect display{}; WithoutWindowManager() &&
               SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) == 0) {
      SDL_Rect saved{};
      SDL_GetWindowPosition(window_, &saved.x, &saved.y);
      SDL_GetWindowSize(window_, &saved.w, &saved.h);
      coverSaved_ = saved;
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
    } else {
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    Present();
  }

  // An X server where no window manager put a frame around the window.
  bool WithoutWindowManager() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::string_view(driver) != "x11") return false;
    int top = 0, left = 0, bottom = 0, right = 0;
    const int framed = SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
    return framed != 0 || (top == 0 && left == 0 && bottom == 0 && right == 0);
  }

  // The largest whole factor that fits the renderer's output as it is now, centred.
  ScreenPlacement Placement() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    return PlaceScreen(w, h);
  }

  // Window coordinates to a screen pixel; nullopt over the borders unless `clamp` keeps it on
  // the picture's edge.
  std::optional<ScreenPoint> PointerPixel(int x, int y, bool clamp) const {
    int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    if (SDL_GetRendererOutputSize(renderer_, &outputW, &outputH) != 0 || windowW <= 0 || windowH <= 0) {
      outputW = windowW, outputH = windowH;
    }
    const double perPointX = windowW > 0 ? static_cast<double>(outputW) / windowW : 1.0;
    const double perPointY = windowH > 0 ? static_cast<double>(outputH) / windowH : 1.0;
    const ScreenPlacement place = PlaceScreen(outputW, outputH);
    if (clamp) return ClampedScreenPixelAt(place, x, y, perPointX, perPointY);
    return ScreenPixelAt(place, x, y, perPointX, perPointY);
  }

  static uint8_t ModifierFlags() { return ShiftFlagsOf(static_cast<Uint16>(SDL_GetModState())); }

  void PushMouse(const MouseEvent& event) {
    pending_.push_back({BiosKey{kMouseScan, 0, event.flags}, event});
  }

  // Presses count on the picture only; a release ends a drag wherever it happens.
  void HandleButton(const SDL_MouseButtonEvent& button) {
    uint8_t which = MouseEvent::kNone;
    if (button.button == SDL_BUTTON_LEFT) which = MouseEvent::kLeft;
    if (button.button == SDL_BUTTON_RIGHT) which = MouseEvent::kRight;
    if (which == MouseEvent::kNone) return;
    const bool press = button.type == SDL_MOUSEBUTTONDOWN;
    const std::optional<ScreenPoint> at = PointerPixel(button.x, button.y, !press);
    if (!at) return;
    PushMouse(MouseEvent{press ? MouseEvent::kPress : MouseEvent::kRelease, at->x, at->y, which,
                         std::max<int>(button.clicks, 1), 0, ModifierFlags()});
  }

  bool OpenAudio() {
    if (audio_ != 0) return true;
    if (audioFailed_) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      audioFailed_ = true;
      return false;
    }
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &WindowMachine::FillAudio;
    want.userdata = this;
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (audio_ == 0) audioFailed_ = true;
    return audio_ != 0;
  }

  static void FillAudio(void* self, Uint8* stream, int length) {
    auto* machine = static_cast<WindowMachine*>(self);
    auto* samples = reinterpret_cast<Sint16*>(stream);
    const int count = length / 2;
    const int hertz = machine->frequency_.load();
    for (int i = 0; i < count; ++i) {
      if (hertz <= 0) {
        samples[i] = 0;
        continue;
      }
      machine->phase_ += static_cast<double>(hertz) / kAudioRate;
      if (machine->phase_ >= 1.0) machine->phase_ -= 1.0;
      samples[i] = machine->phase_ < 0.5 ? 4000 : -4000;
    }
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Cursor* arrow_ = nullptr;
  std::optional<SDL_Rect> coverSaved_;  // the window's place while it covers the display
  SDL_AudioDeviceID audio_ = 0;
  bool audioFailed_ = false;
  std::atomic<int> frequency_{0};
  double phase_ = 0;
  int scale_ = 4;
  std::string shownTitle_;
  // A key, or a mouse event behind its kMouseScan key word.
  struct Pending {
    BiosKey key;
    std::optional<MouseEvent> mouse;
  };
  std::deque<Pending> pending_;
  PresentPacer pacer_{kPollPresentMs};
};

std::unique_ptr<Machine> CreateWindowMachine() {
  auto machine = std::make_unique<WindowMachine>();
  if (!machine->Open()) {
    std::fprintf(stderr, "texfab: SDL: %s\n", SDL_GetError());
    return nullptr;
  }
  return machine;
}

// Linking this object library is what makes the window backend available.
[[maybe_unused]] const bool kRegistered = (RegisterWindowBackend(&CreateWindowMachine), true);

}  // namespace
}  // namespace texfab::platform::sdl
