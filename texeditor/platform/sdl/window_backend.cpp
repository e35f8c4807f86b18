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
#include <string>

#include "texeditor/platform/bios_keyboard.h"
#include "texeditor/platform/host_config.h"
#include "texeditor/platform/machine.h"
#include "texeditor/platform/sdl/key_translation.h"
#include "texeditor/platform/sdl/present_pacer.h"
#include "texeditor/platform/sdl/window_icon.h"

namespace texfab::platform::sdl {
namespace {

constexpr int kAudioRate = 44100;
constexpr int kCloseExitStatus = 0;  // what Alt+X ends the program with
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
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  bool Open() {
    // Ctrl+C and kill end the program as usual; only closing the window means Alt+X.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
    SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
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
    }
    const BiosKey key = pending_.front();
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
      if (event.type == SDL_KEYDOWN) continue;  // meant for the child's window, not for TEXFAB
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
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    pacer_.Presented(SDL_GetTicks());
  }

  bool IsHeadless() const override { return false; }

 private:
  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        // Closing the window asks the program to end as Alt+X does. Some screens (the first-run
        // dialog) ignore Alt+X, so a second close request ends the run with Alt+X's status.
        if (++closeRequests_ > 1) {
          std::fflush(stdout);
          std::exit(kCloseExitStatus);
        }
        if (auto key = BiosKeyForCharacterKey('x', shift::kAlt)) pending_.push_back(*key);
        break;
      case SDL_KEYDOWN: {
        if (IsFullscreenToggle(event.key)) {
          if (event.key.repeat == 0) ToggleFullscreen();
          break;
        }
        const bool numLock = (KeyboardFlags() & shift::kNumLock) != 0;
        if (auto key = TranslateKey(event.key.keysym.scancode, event.key.keysym.sym,
                                    event.key.keysym.mod, numLock)) {
          pending_.push_back(*key);
        }
        break;
      }
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SnapToWholeFactor();
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          Present();
        }
        break;
      default:
        break;
    }
  }

  // Full screen keeps a whole scale factor: the renderer's integer scaling leaves black borders.
  void ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (full) SDL_SetWindowSize(window_, kScreenWidth * scale_, kScreenHeight * scale_);
    Present();
  }

  // Resizing moves between whole multiples of 320 × 200.
  void SnapToWholeFactor() {
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const double fit = std::min(w / static_cast<double>(kScreenWidth), h / static_cast<double>(kScreenHeight));
    const int factor = std::clamp(static_cast<int>(std::lround(fit)), 1, LargestFittingScale());
    if (w != kScreenWidth * factor || h != kScreenHeight * factor) {
      scale_ = factor;
      SDL_SetWindowSize(window_, kScreenWidth * factor, kScreenHeight * factor);
    }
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
  SDL_AudioDeviceID audio_ = 0;
  bool audioFailed_ = false;
  std::atomic<int> frequency_{0};
  double phase_ = 0;
  int scale_ = 4;
  int closeRequests_ = 0;
  std::string shownTitle_;
  std::deque<BiosKey> pending_;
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
