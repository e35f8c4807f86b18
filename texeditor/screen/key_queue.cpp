/*
 * Turns BIOS key words into key codes and hands them out, the newest pushed-back code first.
 * ReadKey and KeyWaiting both look at the stack before the machine, and clear Num Lock before
 * asking it. Mouse events share this path as one code, filtered by the drag flag.
 */
#include "texeditor/screen/key_queue.h"

#include "texeditor/screen/key_codes.h"

namespace texfab {

uint16_t ComposeKeyCode(uint16_t biosWord, uint8_t shiftFlags) {
  const uint8_t scan = static_cast<uint8_t>(biosWord >> 8);
  const uint8_t character = static_cast<uint8_t>(biosWord & 0xFF);
  // Keeps Shift+Left on the pad (4B34h) distinct from a typed 4 (0034h).
  if (scan >= 0x47 && scan <= 0x51) return biosWord;  // numeric pad: scan × 256 + character
  if (character == 0) return static_cast<uint16_t>(scan << 8);
  // Space and Tab carry Ctrl and Alt in the high byte (Alt+Space 0820h, Ctrl+Tab 0409h).
  const uint8_t ctrlAlt = shiftFlags & (platform::shift::kCtrl | platform::shift::kAlt);
  if ((character == ' ' || character == '\t') && ctrlAlt != 0) {
    return static_cast<uint16_t>(ctrlAlt << 8 | character);
  }
  return character;
}

KeyQueue::KeyQueue(platform::Machine& machine) : machine_(machine) {}

uint16_t KeyQueue::ReadKey() {
  if (top_ >= 0) return stack_[static_cast<size_t>(top_--)];
  machine_.SetKeyboardFlags(machine_.KeyboardFlags() & ~platform::shift::kNumLock);
  for (;;) {
    if (idle_ && !machine_.KeyWaiting()) idle_();
    const uint16_t word = machine_.ReadKey();
    const uint16_t code = ComposeKeyCode(word, machine_.ShiftFlags());
    // The mouse word FD00h has character 0, so ComposeKeyCode passes it through unchanged.
    if (code != keys::kMouse) return code;
    const platform::MouseEvent& mouse = machine_.LastMouse();
    const bool dragPart = mouse.kind == platform::MouseEvent::kMove || mouse.kind == platform::MouseEvent::kRelease;
    if (!dragPart) {
      // A new press or wheel turn ends the old drag; the caller must call FollowDrag again.
      followingDrag_ = false;
      return code;
    }
    if (!followingDrag_) continue;  // nobody follows this drag: a click's release answers no question
    if (mouse.kind == platform::MouseEvent::kRelease) followingDrag_ = false;
    return code;
  }
}

bool KeyQueue::KeyWaiting() {
  if (top_ >= 0) return true;
  machine_.SetKeyboardFlags(machine_.KeyboardFlags() & ~platform::shift::kNumLock);
  return machine_.KeyWaiting();
}

int KeyQueue::PushKey(uint16_t code) {
  // top_ indexes the newest code, -1 when empty; at 20 the stack is full.
  if (top_ + 1 >= kDepth) return 0;
  stack_[static_cast<size_t>(++top_)] = code;
  return 1;
}

}  // namespace texfab
