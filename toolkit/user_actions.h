#pragma once
// What a user does to a control, fed to the form model the same way by every front end: the Qt
// renderer, `tavo32 script` and `tavo32 set`. A user's action raises the event it raises in the
// window even where setting the property from code would raise nothing:
// - an edit raises Change even when the box ends up with the text it had (a key typed over the
//   same selected character, a paste of the text already there);
// - a check box given a value, or a list given an entry, raises Click even when it shows it.
#include <string>
#include <string_view>

#include "toolkit/form.h"

namespace tavo32::toolkit {

// A paste, or any edit that replaces the whole text at once: one Change.
void PasteText(Control& box, std::string text);
// A single-line box without a MaxLength takes this many keys, as a Qt line edit does.
inline constexpr std::size_t kSingleLineTypingLimit = 32767;
// How many keys typing may put into the box: its MaxLength, or the single-line limit; a
// multi-line box has none.
std::size_t TypingLimit(const Control& box);

// TEXT typed key by key over the whole text: the first key replaces it, each further key is added,
// one Change per key (a UTF-8 character is one key). An empty TEXT empties the box in one edit.
// Keys past TypingLimit(box) do nothing. Costs time in proportion to TEXT (besides what the Change
// handlers do).
void TypeText(Control& box, std::string_view text);
// A click: a check box toggles (a grey one becomes checked), an option button is selected (a
// selected one raises Click again), every other control raises Click.
void ClickControl(Control& control);
// A check box set to 0, 1 or 2 (grey); false, and nothing happens, for any other value.
bool SetCheckBoxValue(Control& box, int value);
// The entry at `index` of a drop-down list picked; false, and nothing happens, when there is none.
bool PickListEntry(Control& list, int index);
void DoubleClickControl(Control& control);
// The keyboard focus moved into the control (LostFocus on the one that had it, then GotFocus),
// or out of every control of the form.
void FocusControl(Control& control);
void FocusNothing(Form& form);

// Bytes of the key (UTF-8 character) that starts at `at` of `text`; never splits a character.
std::size_t KeyLength(std::string_view text, std::size_t at);

}  // namespace tavo32::toolkit
