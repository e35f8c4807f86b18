#pragma once
// Headless form model: named controls and control arrays with their properties
// and events. Renderers (the Qt one, or none in tests and on the command line)
// watch a form through FormHost and feed user actions back through the same
// setters code uses, so a user's edit and a program's edit raise the same event.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavo32::toolkit {

enum class ControlKind {
  kTextBox,
  kCheckBox,
  kOptionButton,
  kComboBox,  // drop-down list
  kFrame,
  kLabel,
  kCommandButton,
  kTabControl,
};

// GotFocus and LostFocus come from a renderer (or a test) moving the keyboard focus.
enum class Event { kChange, kClick, kDblClick, kGotFocus, kLostFocus };

// What a FormHost is told has changed.
enum class Property { kText, kVisible, kEnabled, kLocked, kMaxLength, kValue, kList, kListIndex, kTab, kInvalidNote };

inline constexpr int kNoIndex = -1;

// "txtTankCap(3)" for array elements, "txtWingSpan" otherwise.
std::string ControlKey(std::string_view name, int index);
// Splits "name(3)" into {"name", 3}; a key without parentheses gives kNoIndex.
std::pair<std::string, int> SplitControlKey(std::string_view key);

// Where a control sits: a cell of its container's grid. The container is a frame
// (by key) or a page of a tab control; an empty parent is the form itself.
struct Placement {
  std::string parent;
  int page = -1;  // page of a tab-control parent
  int row = 0;
  int col = 0;
  int rowSpan = 1;
  int colSpan = 1;
};

// Look of a control; renderers may ignore what they cannot show.
enum StyleFlag : unsigned {
  kMultiLine = 1u << 0,   // text box with vertical scroll bar
  kCentred = 1u << 1,     // text centred
  kGreyBack = 1u << 2,    // grey background (read-only title boxes)
  kWordWrap = 1u << 3,    // label text wraps
  kHeading = 1u << 4,     // large heading text
  kShadow = 1u << 5,      // heading drawn as a shadow (behind the heading)
  kEmphasis = 1u << 6,    // bold text
  kAlignRight = 1u << 7,  // text right-aligned (row labels)
  kLink = 1u << 8,        // clickable label drawn as a link
  kDefaultButton = 1u << 9,  // command button that Return clicks while it is shown
  kAlert = 1u << 10,       // text in red (warnings)
};

class Form;

// What a user sees of a control's value, as an edit history keeps it.
struct ControlState {
  std::string text;
  int value = 0;
  int listIndex = -1;
  bool visible = true;
  bool enabled = true;
  std::string invalidNote;
};

class Control {
 public:
  Control(Form& form, ControlKind kind, std::string name, int index, std::string text, Placement placement,
          unsigned style);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  int Index() const { return index_; }
  std::string Key() const { return ControlKey(name_, index_); }
  const Placement& Where() const { return placement_; }
  unsigned Style() const { return style_; }
  Form& Owner() const { return *form_; }

  // Text of a text box, Caption of every other kind ("&" marks an access key).
  const std::string& Text() const { return text_; }
  // A changed text of a text box raises Change; captions raise nothing.
  void SetText(std::string text);
  // Adds to the end of a text box's text in place (a typed key) and raises Change.
  void AppendText(std::string_view piece);
  // The text as the box displays it, raising no Change: a display swap such as a number shown
  // without thousands separators while the box has the focus, not an edit.
  void ShowText(std::string text);
  // How many times the text has changed: shows whether a handler changed it meanwhile.
  std::uint64_t TextEdits() const { return textEdits_; }
  const std::string& Caption() const { return text_; }
  void SetCaption(std::string caption) { SetText(std::move(caption)); }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Locked() const { return locked_; }
  void SetLocked(bool locked);
  int MaxLength() const { return maxLength_; }  // 0 = no limit
  void SetMaxLength(int maxLength);

  // Check box: 0, 1 or 2 (grey); a changed value raises Click.
  // Option button: 0 or 1; setting 1 clears the rest of its group and raises Click.
  int Value() const { return value_; }
  void SetValue(int value);

  // Drop-down list entries and selection (-1 = none); a changed ListIndex raises
  // Click. For a tab control the list holds the tab captions.
  const std::vector<std::string>& List() const { return list_; }
  void AddItem(std::string item);
  void ClearList();
  void SetList(std::vector<std::string> items);
  int ListIndex() const { return listIndex_; }
  void SetListIndex(int listIndex);

  // Tab control: the page shown.
  int Tab() const { return tab_; }
  void SetTab(int tab);

  // Why the box's text was not taken (a text that is no number, and what is kept instead); empty
  // while it was. A renderer draws such a box as invalid input and shows the note.
  const std::string& InvalidNote() const { return invalidNote_; }
  void SetInvalidNote(std::string note);

  // The state a user sees; Restore puts one back, raising no event.
  ControlState State() const;
  void Restore(const ControlState& state);

  // The events of a user's click and double-click (renderers and tests call these).
  void Click();
  void DblClick();

 private:
  friend class Form;
  void Notify(Property property);
  void WillChange();

  Form* form_;
  ControlKind kind_;
  std::string name_;
  int index_;
  std::string text_;
  std::uint64_t textEdits_ = 0;
  Placement placement_;
  unsigned style_;
  bool visible_ = true;
  bool enabled_ = true;
  bool locked_ = false;
  int maxLength_ = 0;
  int value_ = 0;
  std::vector<std::string> list_;
  int listIndex_ = -1;
  int tab_ = 0;
  std::string invalidNote_;
};

// A renderer of a form. Every callback runs synchronously inside the setter.
class FormHost {
 public:
  virtual ~FormHost() = default;
  virtual void PropertyChanged(Control& /*control*/, Property /*property*/) {}
  virtual void CaptionChanged(Form& /*form*/) {}
  virtual void ModifiedChanged(Form& /*form*/) {}
  virtual void Shown(Form& /*form*/) {}
  // Runs the form modally; returns when the form is hidden or unloaded.
  virtual void ShowModal(Form& /*form*/) {}
  virtual void Hidden(Form& /*form*/) {}
  virtual void Unloaded(Form& /*form*/) {}
  virtual void StatusChanged(Form& /*form*/) {}
  virtual void ReadOnlyChanged(Form& /*form*/) {}
};

// Watches what happens on a form besides its renderer: an edit history. Every callback runs
// synchronously.
class FormObserver {
 public:
  virtual ~FormObserver() = default;
  // Before a setter changes what State() gives (not for Restore).
  virtual void WillChange(Control& /*control*/) {}
  // Around every event raised, handled or not; events raised by handlers nest.
  virtual void EventStarting(Control& /*control*/, Event /*event*/) {}
  virtual void EventFinished(Control& /*control*/, Event /*event*/) {}
  // Around a modal run of the form (a renderer's ShowModal returns when it is closed): events
  // raised meanwhile are the user's own, not the opening event's.
  virtual void ModalStarting(Form& /*form*/) {}
  virtual void ModalFinished(Form& /*form*/) {}
};

class Form {
 public:
  // index is the element's index for control arrays, kNoIndex for a plain control.
  using Handler = std::function<void(int index)>;

  Form(std::string name, std::string caption);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  // Whether what the form shows has unsaved changes; a renderer marks the window the
  // desktop's usual way. The caption itself stays as set.
  bool Modified() const { return modified_; }
  void SetModified(bool modified);
  // The line a renderer shows in the window's status bar.
  const std::string& StatusText() const { return statusText_; }
  void SetStatusText(std::string text);
  // While set, a renderer lets the user change no value (typing, checking, picking, choosing);
  // the controls' own properties stay as they are.
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);

  // Adds a control; a key that already exists is a programming error (aborts).
  Control& Add(ControlKind kind, std::string name, int index, std::string caption, Placement placement,
               unsigned style = 0);
  Control* Find(std::string_view name, int index = kNoIndex);
  const Control* Find(std::string_view name, int index = kNoIndex) const;
  Control* FindKey(std::string_view key);
  const Control* FindKey(std::string_view key) const;
  // Looks a control up; a missing one is a programming error (aborts with its key).
  Control& operator()(std::string_view name, int index = kNoIndex);
  Control& At(std::string_view key);
  // Every control in the order added (the reading order of the layout).
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
  // The elements of a control array, by ascending index.
  std::vector<Control*> Array(std::string_view name);
  // The controls placed directly in the container with this key (and page).
  std::vector<Control*> Children(std::string_view parentKey, int page = -1);

  // One handler per control name and event; registering again replaces it.
  void On(std::string_view name, Event event, Handler handler);
  void Raise(Control& control, Event event);
  // Called after Unload (the main form's unload ends the program).
  void OnUnload(std::function<void()> handler) { unloadHandler_ = std::move(handler); }

  bool Loaded() const { return loaded_; }
  bool Shown() const { return shown_; }
  bool Modal() const { return modal_; }
  void Show();
  // Shows the form modally: with a Qt host this returns once the form is hidden
  // or unloaded; headless it returns at once with Modal() true.
  void ShowModal();
  void Hide();
  void Unload();

  void SetHost(FormHost* host) { host_ = host; }
  FormHost* Host() const { return host_; }
  void SetObserver(FormObserver* observer) { observer_ = observer; }

  // The control with the keyboard focus; nullptr when none has it.
  Control* Focused() const { return focused_; }
  // Moves the focus: LostFocus on the control that had it, then GotFocus on `control` (nullptr:
  // the focus leaves the form's controls). Nothing happens when `control` has it already.
  void SetFocus(Control* control);

 private:
  friend class Control;
  void SelectOption(Control& selected);
  // Raise in two halves, for setters that change the control between them: the observer hears of
  // the event before the change that causes it.
  void BeginEvent(Control& control, Event event);
  void FinishEvent(Control& control, Event event);

  std::string name_;
  std::string caption_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::map<std::string, Control*, std::less<>> byKey_;
  std::map<std::pair<std::string, Event>, Handler, std::less<>> handlers_;
  std::function<void()> unloadHandler_;
  FormHost* host_ = nullptr;
  FormObserver* observer_ = nullptr;
  Control* focused_ = nullptr;
  std::string statusText_;
  bool readOnly_ = false;
  bool modified_ = false;
  bool loaded_ = true;
  bool shown_ = false;
  bool modal_ = false;
};

}  // namespace tavo32::toolkit
