// The keyboard reader: BIOS keys turned into TEXFAB key codes, with a push-back stack.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "texeditor/platform/machine.h"

namespace texfab {

// The key code of a BIOS key word (scan × 256 + character) read with these shift flags.
uint16_t ComposeKeyCode(uint16_t biosWord, uint8_t shiftFlags);

class KeyQueue {
 public:
  static constexpr int kDepth = 21;

  explicit KeyQueue(platform::Machine& machine);

  int status = 0;

  // The newest pushed key, else a key from the keyboard (waits; clears Num Lock first). Mouse
  // presses and the wheel come as keys::kMouse; moves and releases only after FollowDrag.
  uint16_t ReadKey();
  // The mouse event of the last keys::kMouse that ReadKey gave.
  const platform::MouseEvent& Mouse() const { return machine_.LastMouse(); }
  // The press just read starts a drag: its moves and its release come through ReadKey too.
  void FollowDrag() { followingDrag_ = true; }
  bool KeyWaiting();
  // 1, or 0 when 21 keys are already pushed (the key is dropped).
  int PushKey(uint16_t code);
  int Pushed() const { return top_ + 1; }

  // Runs when ReadKey is about to wait with no key there (the user stopped typing): the menu
  // loop completes an abbreviated view here. Empty: nothing runs.
  void SetIdleHandler(std::function<void()> handler) { idle_ = std::move(handler); }

 private:
  platform::Machine& machine_;
  std::array<uint16_t, kDepth> stack_{};
  int top_ = -1;
  std::function<void()> idle_;
  bool followingDrag_ = false;
};

}  // namespace texfab
