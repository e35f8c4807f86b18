// The PC that TEXFAB runs on: the VGA (mode-13h frame buffer, DAC, mode set, text-rows byte, ROM
// font reload), the keyboard BIOS and the speaker. One Machine exists per process; GetMachine()
// creates it on first use from the host configuration (host_config.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <memory>
#include <optional>
#include <vector>

namespace texfab::platform {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr int kFrameBytes = kScreenWidth * kScreenHeight;  // 64 000
inline constexpr int kDacEntries = 256;

inline constexpr int kModeText = 0x03;
inline constexpr int kModeGraphics = 0x13;

// Exit status of a headless run whose key script is used up while the program waits for a key.
inline constexpr int kScriptExhaustedExit = 3;
// Exit status of a run that has neither a display nor a key script.
inline constexpr int kNoDisplayExit = 1;
// What a close request without work to lose ends the run with (Alt+X's status).
inline constexpr int kCloseExitStatus = 0;

// Bits of the BIOS keyboard flags byte (0040:0017) and of the shift flags (int 16h, AH = 2).
namespace shift {
inline constexpr uint8_t kRightShift = 0x01;
inline constexpr uint8_t kLeftShift = 0x02;
inline constexpr uint8_t kCtrl = 0x04;
inline constexpr uint8_t kAlt = 0x08;
inline constexpr uint8_t kScrollLock = 0x10;
inline constexpr uint8_t kNumLock = 0x20;
inline constexpr uint8_t kCapsLock = 0x40;
inline constexpr uint8_t kInsert = 0x80;
}  // namespace shift

// A key as the keyboard BIOS delivers it: scan code, character (0 for keys without one), and the
// shift flags held when it was pressed.
struct BiosKey {
  uint8_t scan = 0;
  uint8_t character = 0;
  uint8_t flags = 0;
  uint16_t Word() const { return static_cast<uint16_t>(scan << 8 | character); }
  bool operator==(const BiosKey&) const = default;
};

// Scan codes no PC key has: a mouse event waiting (Machine::LastMouse) and a close request from
// the desktop while the program has work to lose.
inline constexpr uint8_t kMouseScan = 0xFD;
inline constexpr uint8_t kCloseRequestScan = 0xFE;

// A mouse event in screen pixels (0-319 x 0-199), whatever the window's scale and borders.
struct MouseEvent {
  enum Kind : uint8_t { kPress, kRelease, kMove, kWheel } kind = kPress;
  enum Button : uint8_t { kNone = 0, kLeft = 1, kRight = 3 };
  int x = 0, y = 0;
  uint8_t button = kNone;  // kPress / kRelease: the button; kMove: the left button is held
  int clicks = 1;          // kPress: 2 for the second press of a double click
  int wheel = 0;           // kWheel: notches, positive away from the user
  uint8_t flags = 0;       // shift flags held
  bool operator==(const MouseEvent&) const = default;
};

// What the speaker did; the headless backend records these, tests read them.
struct SpeakerEvent {
  enum Kind : uint8_t { kTone, kSilence, kDelay } kind;
  int value;  // Hz for kTone, milliseconds for kDelay, 0 for kSilence
  bool operator==(const SpeakerEvent&) const = default;
};

class Machine {
 public:
  virtual ~Machine() = default;

  // --- Video ---
  uint8_t* FrameBuffer() { return frame_.data(); }
  const uint8_t* FrameBuffer() const { return frame_.data(); }
  // 256 entries of 6-bit red, green, blue (768 bytes).
  const std::array<uint8_t, kDacEntries * 3>& Dac() const { return dac_; }
  // int 10h, AX = 1012h: program `count` colour registers from `first` with 6-bit triples.
  void SetDacBlock(int first, int count, const uint8_t* rgb6);
  // int 10h, AH = 0: 13h clears the frame buffer; 3 is the text mode and resets the rows byte to 24.
  void SetVideoMode(int mode);
  int VideoMode() const { return mode_; }
  // BIOS data byte 0040:0084, text rows less one.
  uint8_t TextRowsByte() const { return textRows_; }
  void SetTextRowsByte(uint8_t rowsLessOne) { textRows_ = rowsLessOne; }
  // int 10h, AX = 1112h, BL = 0: only meaningful in text mode; sets 50 rows (byte 49).
  void LoadRomFont8x8();
  int RomFontLoads() const { return romFontLoads_; }

  // --- Keyboard BIOS ---
  // Byte 0040:0017. Only Num Lock matters here: with it clear the numeric pad gives cursor keys.
  uint8_t KeyboardFlags() const { return keyboardFlags_; }
  void SetKeyboardFlags(uint8_t flags) { keyboardFlags_ = flags; }
  // int 16h AH = 0: wait for a key; gives scan code × 256 + character. Presents the screen first.
  virtual uint16_t ReadKey() = 0;
  // int 16h AH = 1. Presents the screen first.
  virtual bool KeyWaiting() = 0;
  // int 16h AH = 2: the flags held with the key read last.
  uint8_t ShiftFlags() const { return shiftFlags_; }
  // The mouse event of the last key word with kMouseScan that ReadKey gave.
  const MouseEvent& LastMouse() const { return lastMouse_; }

  // Whether a close request from the desktop would lose work (the program's unsaved mark). With
  // work to lose a close request is the key kCloseRequestScan and the program asks; without, it is
  // Alt+X, and a second one (for screens that ignore Alt+X) ends the run with Alt+X's status.
  void SetUnsavedWorkSource(std::function<bool()> source) { unsavedSource_ = std::move(source); }
  // The key a close request becomes; nullopt when the run should end now.
  std::optional<BiosKey> CloseRequestKey();

  // --- Speaker ---
  virtual void Tone(int hertz) = 0;
  virtual void Silence() = 0;
  virtual void Delay(int milliseconds) = 0;

  // Shows the frame buffer through the DAC (no-op without a window).
  virtual void Present() {}

  // The window's title, asked for whenever the machine waits for or polls a key (a window shows
  // it in its title bar, the headless machine keeps it for tests).
  void SetTitleSource(std::function<std::string()> source) { titleSource_ = std::move(source); }
  std::string CurrentTitle() const { return titleSource_ ? titleSource_() : std::string("TEXFAB"); }

  // Called again and again while a child program runs: a window answers its desktop (redraws,
  // close requests) and shows the screen; keys typed into it meanwhile are dropped. Without a
  // window there is nothing to do.
  virtual void ServeWhileChildRuns() {}
  // Headless backends say so; the program does not need to know, tests do.
  virtual bool IsHeadless() const = 0;

 protected:
  uint8_t shiftFlags_ = 0;
  MouseEvent lastMouse_;

 private:
  std::function<bool()> unsavedSource_;
  int closeRequests_ = 0;
  std::function<std::string()> titleSource_;
  std::array<uint8_t, kFrameBytes> frame_{};
  std::array<uint8_t, kDacEntries * 3> dac_{};
  int mode_ = kModeText;
  uint8_t textRows_ = 24;
  int romFontLoads_ = 0;
  uint8_t keyboardFlags_ = shift::kNumLock;
};

// The process-wide machine. Backend choice (first call), from Host(): headless or window as asked;
// without a choice the window backend is used when one is linked in, a display is there and no key
// script is set, otherwise the headless one. A window that cannot be opened falls back to
// headless with a warning. Only the program's start-up and tests call it.
Machine& GetMachine();

// Replaces the process-wide machine (tests; the program never calls it). Returns the old one.
std::unique_ptr<Machine> InstallMachine(std::unique_ptr<Machine> machine);

// Window backends register a factory (a static object in their library); returns nullptr when no
// window could be opened. The program itself links none: the first window it needs loads the
// module texfab-window.so from the program's folder, which registers the SDL backend.
using WindowFactory = std::function<std::unique_ptr<Machine>()>;
void RegisterWindowBackend(WindowFactory factory);
// A factory is registered, or the window module is there to be loaded.
bool WindowBackendAvailable();

}  // namespace texfab::platform
