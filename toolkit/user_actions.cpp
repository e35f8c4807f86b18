#include "toolkit/user_actions.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tavo32::toolkit {

std::size_t KeyLength(std::string_view text, std::size_t at) {
  std::size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return std::min(end, text.size()) - at;
}

void PasteText(Control& box, std::string text) {
  if (box.Text() == text) {
    box.Owner().Raise(box, Event::kChange);
  } else {
    box.SetText(std::move(text));
  }
}

std::size_t TypingLimit(const Control& box) {
  if (box.Style() & kMultiLine) return std::numeric_limits<std::size_t>::max();
  return box.MaxLength() > 0 ? static_cast<std::size_t>(box.MaxLength()) : kSingleLineTypingLimit;
}

void TypeText(Control& box, std::string_view text) {
  if (text.empty()) {
    PasteText(box, {});
    return;
  }
  // Keys past the box's limit do nothing, as in the window's boxes.
  const std::size_t limit = TypingLimit(box);
  std::size_t keys = 1;
  std::size_t typed = KeyLength(text, 0);
  std::uint64_t edits = box.TextEdits();
  const bool same = box.Text() == text.substr(0, typed);
  PasteText(box, std::string(text.substr(0, typed)));
  // The edit count the box has when the handlers left the text as the last key made it.
  std::uint64_t untouched = edits + (same ? 0 : 1);
  while (typed < text.size() && keys < limit) {
    const std::size_t key = KeyLength(text, typed);
    ++keys;
    edits = box.TextEdits();
    // Adding the key in place keeps each key's cost independent of the length typed so far. A
    // handler that rewrote the text meanwhile gets the whole of what was typed, as a box would.
    if (edits == untouched) {
      box.AppendText(text.substr(typed, key));
    } else {
      PasteText(box, std::string(text.substr(0, typed + key)));
    }
    typed += key;
    untouched = edits + 1;  // a longer text always differs from the one before
  }
}

void ClickControl(Control& control) { control.Click(); }

bool SetCheckBoxValue(Control& box, int value) {
  if (value < 0 || value > 2) return false;
  if (box.Value() == value) {
    box.Owner().Raise(box, Event::kClick);
  } else {
    box.SetValue(value);
  }
  return true;
}

bool PickListEntry(Control& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.List().size())) return false;
  // Picking the entry already shown is still a pick.
  if (list.ListIndex() == index) {
    list.Owner().Raise(list, Event::kClick);
  } else {
    list.SetListIndex(index);
  }
  return true;
}

void DoubleClickControl(Control& control) { control.DblClick(); }

void FocusControl(Control& control) { control.Owner().SetFocus(&control); }

void FocusNothing(Form& form) { form.SetFocus(nullptr); }

}  // namespace tavo32::toolkit
