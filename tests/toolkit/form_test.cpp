/*
 * Tests the form model without a display: controls are added to a form by name, array index and
 * parent, and handlers are registered by name and event. Setters and simulated clicks run the
 * handlers before they return, so a test can act and then compare the recorded events at once. The
 * later tests attach an observer, which is told around events and changes, and a host, which is
 * told what to display. Both are plain pointers handed to the form.
 */
#include "toolkit/form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavo32::toolkit {
namespace {

// A small form: two option arrays in one frame, the same array name in a second
// frame, a check box array, a text box, a list and a label.
class FormModel : public ::testing::Test {
 protected:
  // The controls come first, then one recording handler for each name and event. A handler serves
  // a whole control array and learns from its argument which element raised the event. Focus
  // events are not recorded here; the focus test adds them itself.
  void SetUp() override {
    form.Add(ControlKind::kFrame, "framA", kNoIndex, "A", {});
    form.Add(ControlKind::kFrame, "framB", kNoIndex, "B", {});
    for (int i = 0; i < 3; ++i) form.Add(ControlKind::kOptionButton, "optX", i, "x", {"framA"});
    form.Add(ControlKind::kOptionButton, "optX", 3, "x", {"framB"});
    form.Add(ControlKind::kOptionButton, "optY", kNoIndex, "y", {"framA"});
    form.Add(ControlKind::kCheckBox, "chkC", 4, "c", {"framA"});
    form.Add(ControlKind::kTextBox, "txtT", kNoIndex, "", {});
    form.Add(ControlKind::kComboBox, "cboL", kNoIndex, "", {});
    form.Add(ControlKind::kLabel, "lblL", 7, "label", {});
    for (const char* name : {"optX", "optY", "chkC", "txtT", "cboL", "lblL"}) {
      for (Event event : {Event::kChange, Event::kClick, Event::kDblClick}) {
        // Name and event are captured by value because the loop variables are gone when the
        // handler runs; the name points to a string literal, which lives on.
        form.On(name, event, [this, name, event](int index) { events.push_back({name, event, index}); });
      }
    }
  }

  // The defaulted comparison lets a test check the whole sequence at once, including order and
  // missing or extra events.
  struct Raised {
    std::string name;
    Event event;
    int index;
    bool operator==(const Raised&) const = default;
  };

  Form form{"frmTest", "Test"};
  std::vector<Raised> events;
};

TEST_F(FormModel, SettingTextFromCodeRaisesChangeOnlyWhenItChanges) {
  form("txtT").SetText("12");
  form("txtT").SetText("12");
  form("txtT").SetText("");
  // From "" to "12" and from "12" to "" are the two changes; the repeated "12" raises nothing.
  EXPECT_EQ(events, (std::vector<Raised>{{"txtT", Event::kChange, kNoIndex}, {"txtT", Event::kChange, kNoIndex}}));
  // A label's caption is no edit.
  form("lblL", 7).SetCaption("other");
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(FormModel, CheckBoxValueRaisesClickWithTheArrayIndex) {
  auto& box = form("chkC", 4);
  box.SetValue(2);  // grey, from code only
  box.SetValue(2);
  box.Click();      // a user's click leaves grey for checked
  box.Click();
  EXPECT_EQ(box.Value(), 0);
  // The value goes 0, 2, 1, 0, which makes three events; setting 2 again adds none.
  EXPECT_EQ(events, (std::vector<Raised>(3, {"chkC", Event::kClick, 4})));
  // A value above the range is stored as 2 rather than ignored, which would have left 0.
  box.SetValue(9);
  EXPECT_EQ(box.Value(), 2);
}

TEST_F(FormModel, OptionGroupIsOneArrayInOneFrame) {
  form("optX", 3).SetValue(1);  // other frame
  form("optY").SetValue(1);     // other array, same frame
  // Selecting the two options above raised Click as well, and those events would spoil the
  // comparison below.
  events.clear();
  form("optX", 0).SetValue(1);
  form("optX", 2).Click();
  // A group is the same array name within the same frame. Choosing index 2 clears index 0, but
  // index 3 sits in the other frame and optY has another name, so both stay selected.
  EXPECT_EQ(form("optX", 0).Value(), 0);
  EXPECT_EQ(form("optX", 1).Value(), 0);
  EXPECT_EQ(form("optX", 2).Value(), 1);
  EXPECT_EQ(form("optX", 3).Value(), 1);
  EXPECT_EQ(form("optY").Value(), 1);
  // Only the option being selected raises Click; clearing the others raises nothing.
  EXPECT_EQ(events, (std::vector<Raised>{{"optX", Event::kClick, 0}, {"optX", Event::kClick, 2}}));
  // Clearing from code raises nothing either.
  form("optX", 2).SetValue(0);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(FormModel, ListIndexRaisesClickAndStaysInRange) {
  auto& list = form("cboL");
  list.SetList({"a", "b"});
  list.SetListIndex(1);
  list.SetListIndex(5);  // out of range: no selection
  EXPECT_EQ(list.ListIndex(), -1);
  list.SetListIndex(-1);
  // Selecting 1 is the first event and falling back from 1 to -1 the second; setting -1 again
  // changes nothing.
  EXPECT_EQ(events, (std::vector<Raised>(2, {"cboL", Event::kClick, kNoIndex})));
  list.SetListIndex(0);
  // Clearing the list must also drop the selection, or index 0 would point at an entry that is
  // gone.
  list.ClearList();
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_TRUE(list.List().empty());
}

TEST_F(FormModel, ClicksAndDoubleClicksOfLabelsPassTheirIndex) {
  form("lblL", 7).Click();
  form("lblL", 7).DblClick();
  EXPECT_EQ(events, (std::vector<Raised>{{"lblL", Event::kClick, 7}, {"lblL", Event::kDblClick, 7}}));
}

TEST_F(FormModel, RegisteringAgainReplacesTheHandler) {
  int second = 0;
  form.On("txtT", Event::kChange, [&](int) { ++second; });
  form("txtT").SetText("x");
  EXPECT_EQ(second, 1);
  // The recording handler from SetUp is gone, not called in addition.
  EXPECT_TRUE(events.empty());
}

TEST_F(FormModel, HandlersMaySetOtherControlsWhichRaiseTheirOwnEvents) {
  form.On("txtT", Event::kChange, [this](int) { form("chkC", 4).SetValue(1); });
  form("txtT").SetText("x");
  // The text box's own Change is missing because the new handler took the place of the recording
  // one. The check box's Click has been raised by the time SetText returns.
  EXPECT_EQ(events, (std::vector<Raised>{{"chkC", Event::kClick, 4}}));
}

TEST_F(FormModel, DisplaySwapsAndRestoresRaiseNothing) {
  Control& box = form("txtT");
  box.ShowText("1,000");
  box.SetInvalidNote("no number");
  // This is a copy, so the later SetText does not alter it.
  ControlState state = box.State();
  EXPECT_EQ(state.text, "1,000");
  EXPECT_EQ(state.invalidNote, "no number");
  box.SetText("2");
  form("chkC", 4).SetValue(1);
  form("optX", 1).SetValue(1);
  // The setters above raise events of their own; from here on just the Restore calls are measured.
  events.clear();
  box.Restore(state);
  ControlState unchecked = form("chkC", 4).State();
  unchecked.value = 0;
  form("chkC", 4).Restore(unchecked);
  // The state comes from the check box, yet it can be restored to an option button, which takes
  // over the value 0.
  form("optX", 1).Restore(unchecked);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(box.Text(), "1,000");
  EXPECT_EQ(box.InvalidNote(), "no number");
  EXPECT_EQ(form("chkC", 4).Value(), 0);
  EXPECT_EQ(form("optX", 1).Value(), 0);
}

TEST_F(FormModel, FocusMovesWithLostFocusBeforeGotFocus) {
  // SetUp registers no focus events, so they are added here for the two controls that take part.
  for (const char* name : {"txtT", "cboL"}) {
    for (Event event : {Event::kGotFocus, Event::kLostFocus}) {
      form.On(name, event, [this, name, event](int index) { events.push_back({name, event, index}); });
    }
  }
  form.SetFocus(&form("txtT"));
  form.SetFocus(&form("txtT"));  // already there: nothing
  form.SetFocus(&form("cboL"));
  // Passing null takes the focus away: the last control gets LostFocus and no control gets
  // GotFocus.
  form.SetFocus(nullptr);
  EXPECT_EQ(events, (std::vector<Raised>{{"txtT", Event::kGotFocus, kNoIndex},
                                         {"txtT", Event::kLostFocus, kNoIndex},
                                         {"cboL", Event::kGotFocus, kNoIndex},
                                         {"cboL", Event::kLostFocus, kNoIndex}}));
  EXPECT_EQ(form.Focused(), nullptr);
}

// An observer hears of an event before the change that raises it, and of every change of what a
// user sees once per setter.
class Journal : public FormObserver {
 public:
  // Writes down the text as it is at the moment of the call, which shows whether the change has
  // already happened.
  void WillChange(Control& control) override { lines.push_back("will " + control.Key() + " " + control.Text()); }
  void EventStarting(Control& control, Event) override { lines.push_back("start " + control.Key()); }
  void EventFinished(Control& control, Event) override { lines.push_back("end " + control.Key()); }
  std::vector<std::string> lines;
};

TEST_F(FormModel, AnObserverHearsOfTheEventBeforeItsChange) {
  Journal journal;
  form.SetObserver(&journal);
  form.On("txtT", Event::kChange, [this](int) { form("lblL", 7).SetCaption("seen"); });
  form("txtT").SetText("5");
  form("optX", 2).SetValue(1);
  // The journal is a local and the form belongs to the fixture, so the form would otherwise keep a
  // pointer to a destroyed observer.
  form.SetObserver(nullptr);
  // The text box still shows its old empty text in "will txtT ", so the notice comes before the
  // change. The label's line lies between start and end because the handler sets it; a caption
  // raises no event, so it has no start or end of its own.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"start txtT", "will txtT ", "will lblL(7) label", "end txtT",
                                                      "start optX(2)", "will optX(2) x", "end optX(2)"}));
}

TEST(FormLookup, KeysArraysAndChildren) {
  Form form("frmT", "T");
  // Add returns the new control, so the tab titles can be set in the same statement.
  form.Add(ControlKind::kTabControl, "tabs", kNoIndex, "", {}).SetList({"one", "two"});
  // The parent is the tab control and a page number. Index 2 is added before 0 on purpose for the
  // order check below, and index 1 is left out.
  form.Add(ControlKind::kTextBox, "txtA", 2, "", {"tabs", 1});
  form.Add(ControlKind::kTextBox, "txtA", 0, "", {"tabs", 1});
  form.Add(ControlKind::kTextBox, "txtB", kNoIndex, "", {"tabs", 0});
  // Find answers a gap in the array with null, unlike the call operator, which aborts.
  EXPECT_EQ(form.Find("txtA", 1), nullptr);
  EXPECT_NE(form.FindKey("txtA(2)"), nullptr);
  const auto array = form.Array("txtA");
  ASSERT_EQ(array.size(), 2u);
  // The array comes sorted by index, not in the order in which the controls were added.
  EXPECT_EQ(array[0]->Index(), 0);
  EXPECT_EQ(array[1]->Index(), 2);
  EXPECT_EQ(form.Children("tabs", 1).size(), 2u);
  EXPECT_EQ(form.Children("tabs", 0).size(), 1u);

  EXPECT_EQ(SplitControlKey("txtA(12)"), (std::pair<std::string, int>{"txtA", 12}));
  EXPECT_EQ(SplitControlKey("txtA"), (std::pair<std::string, int>{"txtA", kNoIndex}));
  // An index that is not a number counts as no index.
  EXPECT_EQ(SplitControlKey("txtA(x)").second, kNoIndex);
  EXPECT_EQ(ControlKey("lblTab4", 26), "lblTab4(26)");
}

TEST(FormLookupDeath, MissingControlAndDuplicateKeyAbort) {
  Form form("frmT", "T");
  form.Add(ControlKind::kLabel, "lblA", kNoIndex, "", {});
  // Each death statement runs in a child process, so the abort does not end the test and the form
  // here stays as it was.
  EXPECT_DEATH(form("lblB"), "no control lblB");
  EXPECT_DEATH(form.Add(ControlKind::kLabel, "lblA", kNoIndex, "", {}), "added twice");
}

// Records what a renderer would be told.
class RecordingHost : public FormHost {
 public:
  void PropertyChanged(Control& control, Property property) override {
    // The property is written as its enumerator's number, so reordering the Property values would
    // break the strings expected below.
    changes.push_back(control.Key() + ":" + std::to_string(static_cast<int>(property)));
  }
  void CaptionChanged(Form& form) override { changes.push_back("caption:" + form.Caption()); }
  // Returns at once instead of waiting for the form to close, which lets the test look at the form
  // while it is still modal.
  void ShowModal(Form&) override { changes.push_back("modal"); }
  void Hidden(Form&) override { changes.push_back("hidden"); }
  void Unloaded(Form&) override { changes.push_back("unloaded"); }
  std::vector<std::string> changes;
};

TEST(FormLifecycle, HostSeesChangesAndModalDisplay) {
  Form form("frmCalc", "Calc");
  form.Add(ControlKind::kTextBox, "txtA", kNoIndex, "", {});
  RecordingHost host;
  form.SetHost(&host);
  int unloads = 0;
  form.OnUnload([&] { ++unloads; });

  form("txtA").SetVisible(false);
  // Already hidden, so the host is not told again.
  form("txtA").SetVisible(false);
  form("txtA").SetText("1");
  form.SetCaption("Tavo - Calculated Values");
  form.ShowModal();
  EXPECT_TRUE(form.Modal());
  form.Hide();
  EXPECT_FALSE(form.Shown());
  form.Unload();
  // The second Unload does nothing: the handler has run once and the host sees one "unloaded".
  form.Unload();
  EXPECT_FALSE(form.Loaded());
  EXPECT_EQ(unloads, 1);
  EXPECT_EQ(host.changes, (std::vector<std::string>{"txtA:1", "txtA:0", "caption:Tavo - Calculated Values", "modal",
                                                    "hidden", "unloaded"}));
}

}  // namespace
}  // namespace tavo32::toolkit
