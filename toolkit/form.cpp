/*
 * Holds the state of a form's controls and passes changes on to a renderer, an observer and the
 * registered handlers. A typical event-raising setter drops a value equal to the current one,
 * announces the event and the coming change to the observer, stores the value, tells the host, and
 * then runs the handler. Handlers therefore see the new state and may call setters themselves,
 * which nests the same sequence. Controls reach the host, observer and handlers through their
 * owning form, so the form has to outlive any use of them.
 */
#include "toolkit/form.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace tavo32::toolkit {

std::string ControlKey(std::string_view name, int index) {
  std::string key(name);
  if (index != kNoIndex) key += "(" + std::to_string(index) + ")";
  return key;
}

std::pair<std::string, int> SplitControlKey(std::string_view key) {
  const auto open = key.find('(');
  // The search for '(' comes first, so back() is not reached for an empty key.
  if (open == std::string_view::npos || key.back() != ')') return {std::string(key), kNoIndex};
  int index = kNoIndex;
  // For "txtTankCap(3)" the bracket is at 10 and the size is 13, which leaves one character, "3".
  const auto digits = key.substr(open + 1, key.size() - open - 2);
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // The text between the brackets must be a number to its last character. "a()" and "a(3x)" come
  // back whole as plain names.
  if (ec != std::errc() || end != digits.data() + digits.size()) return {std::string(key), kNoIndex};
  return {std::string(key.substr(0, open)), index};
}

// ---------------------------------------------------------------------------
// Control

Control::Control(Form& form, ControlKind kind, std::string name, int index, std::string text,
                 Placement placement, unsigned style)
    : form_(&form),
      kind_(kind),
      name_(std::move(name)),
      index_(index),
      text_(std::move(text)),
      placement_(std::move(placement)),
      style_(style) {}

void Control::Notify(Property property) {
  if (auto* host = form_->Host()) host->PropertyChanged(*this, property);
}

void Control::WillChange() {
  if (form_->observer_) form_->observer_->WillChange(*this);
}

void Control::SetText(std::string text) {
  // Also ends the recursion when a Change handler sets the text again: once the text it sets is
  // the one already there, nothing more is raised.
  if (text == text_) return;
  const bool changes = kind_ == ControlKind::kTextBox;
  if (changes) form_->BeginEvent(*this, Event::kChange);
  WillChange();
  text_ = std::move(text);
  // Counted before the host and the handler run, so a caller that compares TextEdits() around its
  // own work notices edits made inside them.
  ++textEdits_;
  Notify(Property::kText);
  if (changes) form_->FinishEvent(*this, Event::kChange);
}

void Control::AppendText(std::string_view piece) {
  // A non-empty piece always changes the text, so this test takes the place of the comparison in
  // SetText.
  if (piece.empty()) return;
  const bool changes = kind_ == ControlKind::kTextBox;
  if (changes) form_->BeginEvent(*this, Event::kChange);
  WillChange();
  text_.append(piece);
  ++textEdits_;
  Notify(Property::kText);
  if (changes) form_->FinishEvent(*this, Event::kChange);
}

void Control::ShowText(std::string text) {
  if (text == text_) return;
  // The observer still hears of the change, because the text is part of State(); only the Change
  // event is left out.
  WillChange();
  text_ = std::move(text);
  ++textEdits_;
  Notify(Property::kText);
}

void Control::SetInvalidNote(std::string note) {
  if (note == invalidNote_) return;
  WillChange();
  invalidNote_ = std::move(note);
  Notify(Property::kInvalidNote);
}

ControlState Control::State() const { return {text_, value_, listIndex_, visible_, enabled_, invalidNote_}; }

// Writes the fields directly and notifies the host for each one that differs, without a word to
// the observer. Restoring an option button to 1 does not clear the rest of its group, so the other
// buttons need their own states restored too.
void Control::Restore(const ControlState& state) {
  if (state.text != text_) {
    text_ = state.text;
    ++textEdits_;
    Notify(Property::kText);
  }
  if (state.value != value_) {
    value_ = state.value;
    Notify(Property::kValue);
  }
  // The saved state holds the index but not the list, which may have shrunk since. Index 4 with
  // three entries left becomes -1.
  const int listIndex = state.listIndex < static_cast<int>(list_.size()) ? state.listIndex : -1;
  if (listIndex != listIndex_) {
    listIndex_ = listIndex;
    Notify(Property::kListIndex);
  }
  if (state.enabled != enabled_) {
    enabled_ = state.enabled;
    Notify(Property::kEnabled);
  }
  if (state.visible != visible_) {
    visible_ = state.visible;
    Notify(Property::kVisible);
  }
  if (state.invalidNote != invalidNote_) {
    invalidNote_ = state.invalidNote;
    Notify(Property::kInvalidNote);
  }
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  WillChange();
  visible_ = visible;
  Notify(Property::kVisible);
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  WillChange();
  enabled_ = enabled;
  Notify(Property::kEnabled);
}

void Control::SetLocked(bool locked) {
  if (locked == locked_) return;
  locked_ = locked;
  Notify(Property::kLocked);
}

void Control::SetMaxLength(int maxLength) {
  // A negative limit becomes 0, which stands for no limit.
  maxLength = std::max(maxLength, 0);
  if (maxLength == maxLength_) return;
  maxLength_ = maxLength;
  Notify(Property::kMaxLength);
}

void Control::SetValue(int value) {
  switch (kind_) {
    case ControlKind::kCheckBox:
      // Clamped before the comparison, so setting 7 on a box that is already at 2 raises nothing.
      value = std::clamp(value, 0, 2);
      if (value == value_) return;
      form_->BeginEvent(*this, Event::kClick);
      WillChange();
      value_ = value;
      Notify(Property::kValue);
      form_->FinishEvent(*this, Event::kClick);
      return;
    case ControlKind::kOptionButton:
      value = value != 0 ? 1 : 0;
      if (value == value_) return;
      // Only choosing a button is a Click; clearing one changes the value silently.
      if (value == 1) form_->BeginEvent(*this, Event::kClick);
      WillChange();
      value_ = value;
      Notify(Property::kValue);
      if (value == 1) {
        // The group is cleared before the Click handler runs, so the handler finds no second
        // button of the group still set.
        form_->SelectOption(*this);
        form_->FinishEvent(*this, Event::kClick);
      }
      return;
    default:
      // The remaining kinds store any number as it is and raise no event.
      if (value == value_) return;
      WillChange();
      value_ = value;
      Notify(Property::kValue);
      return;
  }
}

void Control::AddItem(std::string item) {
  // The list is not part of State(), so the observer is not told; the selection stays where it
  // was.
  list_.push_back(std::move(item));
  Notify(Property::kList);
}

void Control::ClearList() {
  if (list_.empty() && listIndex_ == -1) return;
  list_.clear();
  listIndex_ = -1;
  Notify(Property::kList);
}

void Control::SetList(std::vector<std::string> items) {
  list_ = std::move(items);
  // The selection is kept by position, not by text: index 2 survives a new list of five entries,
  // whatever now stands there, but is dropped for a list of two. No Click is raised either way.
  if (listIndex_ >= static_cast<int>(list_.size())) listIndex_ = -1;
  Notify(Property::kList);
}

void Control::SetListIndex(int listIndex) {
  // An index outside the list means no selection, rather than being ignored.
  if (listIndex < -1 || listIndex >= static_cast<int>(list_.size())) listIndex = -1;
  if (listIndex == listIndex_) return;
  form_->BeginEvent(*this, Event::kClick);
  WillChange();
  listIndex_ = listIndex;
  Notify(Property::kListIndex);
  form_->FinishEvent(*this, Event::kClick);
}

void Control::SetTab(int tab) {
  // Unlike a list index, a tab out of range is ignored. The captions must therefore be in the list
  // before a page can be chosen.
  if (tab < 0 || tab >= static_cast<int>(list_.size()) || tab == tab_) return;
  form_->BeginEvent(*this, Event::kClick);
  // The shown page is not in ControlState, so there is no WillChange here and Restore does not
  // bring a page back.
  tab_ = tab;
  Notify(Property::kTab);
  form_->FinishEvent(*this, Event::kClick);
}

// Stands for the user's click by going through SetValue where the click changes a value, so the
// event is raised there once. A grey check box (2) becomes checked, since any value but 1 turns
// into 1.
void Control::Click() {
  switch (kind_) {
    case ControlKind::kCheckBox:
      // A user's click toggles; grey is only ever set by code.
      SetValue(value_ == 1 ? 0 : 1);
      return;
    case ControlKind::kOptionButton:
      // SetValue(1) would return early on a button that is already chosen, so the Click is raised
      // directly.
      if (value_ == 1) {
        form_->Raise(*this, Event::kClick);
      } else {
        SetValue(1);
      }
      return;
    default:
      form_->Raise(*this, Event::kClick);
      return;
  }
}

void Control::DblClick() { form_->Raise(*this, Event::kDblClick); }

// ---------------------------------------------------------------------------
// Form

Form::Form(std::string name, std::string caption) : name_(std::move(name)), caption_(std::move(caption)) {}

void Form::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  if (host_) host_->CaptionChanged(*this);
}

void Form::SetModified(bool modified) {
  if (modified == modified_) return;
  modified_ = modified;
  if (host_) host_->ModifiedChanged(*this);
}

void Form::SetStatusText(std::string text) {
  if (text == statusText_) return;
  statusText_ = std::move(text);
  if (host_) host_->StatusChanged(*this);
}

void Form::SetReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  if (host_) host_->ReadOnlyChanged(*this);
}

void Form::SetFocus(Control* control) {
  if (control == focused_) return;
  if (Control* leaving = focused_) {
    // Cleared before the event, so that a LostFocus handler sees no focused control. If it calls
    // SetFocus, the nested call has nothing to take the focus from and completes the move itself.
    focused_ = nullptr;
    Raise(*leaving, Event::kLostFocus);
  }
  // A LostFocus handler may have moved the focus itself.
  if (control == nullptr || focused_ != nullptr) return;
  // Set before GotFocus, so the handler finds its own control in Focused().
  focused_ = control;
  Raise(*control, Event::kGotFocus);
}

Control& Form::Add(ControlKind kind, std::string name, int index, std::string caption, Placement placement,
                   unsigned style) {
  // The key is built first because the name is moved into the control below.
  auto key = ControlKey(name, index);
  if (byKey_.count(key) != 0) {
    std::fprintf(stderr, "form %s: control %s added twice\n", name_.c_str(), key.c_str());
    std::abort();
  }
  // Each control is allocated on its own, so the pointers in byKey_ and the references handed out
  // stay valid while the vector grows.
  controls_.push_back(
      std::make_unique<Control>(*this, kind, std::move(name), index, std::move(caption), std::move(placement), style));
  Control& control = *controls_.back();
  byKey_.emplace(std::move(key), &control);
  return control;
}

Control* Form::FindKey(std::string_view key) {
  const auto found = byKey_.find(key);
  return found == byKey_.end() ? nullptr : found->second;
}

const Control* Form::FindKey(std::string_view key) const {
  const auto found = byKey_.find(key);
  return found == byKey_.end() ? nullptr : found->second;
}

Control* Form::Find(std::string_view name, int index) { return FindKey(ControlKey(name, index)); }

const Control* Form::Find(std::string_view name, int index) const {
  const auto found = byKey_.find(ControlKey(name, index));
  return found == byKey_.end() ? nullptr : found->second;
}

Control& Form::At(std::string_view key) {
  if (auto* control = FindKey(key)) return *control;
  // A string_view need not end in a null character, hence the explicit length for the printed key.
  std::fprintf(stderr, "form %s: no control %.*s\n", name_.c_str(), static_cast<int>(key.size()), key.data());
  std::abort();
}

Control& Form::operator()(std::string_view name, int index) { return At(ControlKey(name, index)); }

std::vector<Control*> Form::Array(std::string_view name) {
  std::vector<Control*> elements;
  for (auto& control : controls_) {
    // A plain control of the same name has no index and is left out.
    if (control->Name() == name && control->Index() != kNoIndex) elements.push_back(control.get());
  }
  std::sort(elements.begin(), elements.end(), [](auto* a, auto* b) { return a->Index() < b->Index(); });
  return elements;
}

std::vector<Control*> Form::Children(std::string_view parentKey, int page) {
  std::vector<Control*> children;
  for (auto& control : controls_) {
    const auto& where = control->Where();
    // Both parts must match. Controls in a frame carry page -1, the default, while those on a tab
    // control are found only by naming their page.
    if (where.parent == parentKey && where.page == page) children.push_back(control.get());
  }
  return children;
}

// The name carries no index, so one handler serves a whole control array and learns the element
// from its argument.
void Form::On(std::string_view name, Event event, Handler handler) {
  handlers_[{std::string(name), event}] = std::move(handler);
}

void Form::Raise(Control& control, Event event) {
  BeginEvent(control, event);
  FinishEvent(control, event);
}

void Form::BeginEvent(Control& control, Event event) {
  if (observer_) observer_->EventStarting(control, event);
}

void Form::FinishEvent(Control& control, Event event) {
  const auto found = handlers_.find(std::pair<std::string, Event>{control.Name(), event});
  // An empty function registered for an event counts as no handler; the observer still hears the
  // end of the event.
  if (found != handlers_.end() && found->second) {
    // Copy: a handler may replace itself while it runs.
    Handler handler = found->second;
    handler(control.Index());
  }
  if (observer_) observer_->EventFinished(control, event);
}

void Form::SelectOption(Control& selected) {
  // A group is the option buttons of one control array inside one container.
  for (auto& control : controls_) {
    if (control.get() == &selected || control->Kind() != ControlKind::kOptionButton) continue;
    // Buttons with different names do not exclude each other, even inside one frame.
    if (control->Name() != selected.Name() || control->Where().parent != selected.Where().parent) continue;
    // Buttons already at 0 are skipped, so the observer and the host hear only of the one that
    // really changes.
    if (control->Where().page != selected.Where().page || control->value_ == 0) continue;
    control->WillChange();
    control->value_ = 0;
    control->Notify(Property::kValue);
  }
}

void Form::Show() {
  // A form that was unloaded can be shown again; its controls still hold their values.
  loaded_ = true;
  shown_ = true;
  modal_ = false;
  if (host_) host_->Shown(*this);
}

void Form::ShowModal() {
  loaded_ = true;
  shown_ = true;
  // All flags are set before the host runs, because its ShowModal may block until the form is
  // hidden or unloaded. Nothing is set after it, so the flags left by that closing stand.
  modal_ = true;
  if (observer_) observer_->ModalStarting(*this);
  if (host_) host_->ShowModal(*this);
  if (observer_) observer_->ModalFinished(*this);
}

void Form::Hide() {
  if (!shown_) return;
  shown_ = false;
  modal_ = false;
  if (host_) host_->Hidden(*this);
}

void Form::Unload() {
  if (!loaded_) return;
  // The focus is dropped without a LostFocus event.
  focused_ = nullptr;
  // The flags are cleared before the callbacks, so an Unload called from inside one of them
  // returns at once. The host hears Unloaded but not Hidden.
  loaded_ = false;
  shown_ = false;
  modal_ = false;
  if (host_) host_->Unloaded(*this);
  if (unloadHandler_) unloadHandler_();
}

}  // namespace tavo32::toolkit
