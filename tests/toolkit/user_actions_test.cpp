/*
 * Checks that simulated user actions on a form raise the events, in the order and number, that a
 * user would cause. The fixture builds a form with recording handlers that write each event and
 * the control's state at that moment into a shared list. The table test rebuilds the form for each
 * row, prepares it, clears the list, performs the action and compares. The later tests put their
 * own Change handler on the text box to look at typing more closely: text rewritten by a handler,
 * long input and the length limit.
 */
#include "toolkit/user_actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavo32::toolkit {
namespace {

// One control of each kind, each event recorded with the text, value or entry the control held
// when the handler ran.
class UserActions : public ::testing::Test {
 protected:
  void SetUp() override { Build(); }

  // Replaces the form and empties the record, so references to controls or to the form taken
  // before a call are no longer valid afterwards.
  void Build() {
    owned = std::make_unique<Form>("frmTest", "Test");
    Form& form = *owned;
    events.clear();
    form.Add(ControlKind::kTextBox, "txtT", kNoIndex, "", {});
    form.Add(ControlKind::kCheckBox, "chkC", kNoIndex, "c", {});
    // The two option buttons share one name and differ by index; a handler is registered once per
    // name and is told the index.
    for (int i = 0; i < 2; ++i) form.Add(ControlKind::kOptionButton, "optO", i, "o", {});
    form.Add(ControlKind::kComboBox, "cboL", kNoIndex, "", {});
    form.Add(ControlKind::kCommandButton, "cmdB", kNoIndex, "&B", {});
    // Three entries make 0 to 2 the valid picks, which is why the table expects 3 and -1 to be
    // refused.
    form("cboL").SetList({"zero", "one", "two"});
    for (const char* name : {"txtT", "chkC", "optO", "cboL", "cmdB"}) {
      for (Event event : {Event::kChange, Event::kClick, Event::kDblClick}) {
        // The handler captures the fixture, not a control, and looks the control up when it runs,
        // so it records the state at the time of the event.
        form.On(name, event, [this, name, event](int index) {
          const Control& c = *owned->Find(name, index);
          const std::string state = c.Kind() == ControlKind::kTextBox    ? c.Text()
                                    : c.Kind() == ControlKind::kComboBox ? std::to_string(c.ListIndex())
                                                                         : std::to_string(c.Value());
          // The letter is picked by the enum's number, so kChange, kClick and kDblClick must be 0,
          // 1 and 2. A click that selects the second option button is recorded as "K optO(1) 1".
          events.push_back(std::string(1, "CKD"[static_cast<int>(event)]) + " " + c.Key() + " " + state);
        });
      }
    }
  }

  std::unique_ptr<Form> owned;
  std::vector<std::string> events;
};

// Pasting raises one Change for the whole text, even when the text is the same as before. Typing
// replaces the old content with the first key and raises one Change per key: "a1b" over "old"
// gives "a", "a1", "a1b". Clicks and list picks raise Click even when the state stays as it was,
// while a refused value raises nothing.
TEST_F(UserActions, EachActionRaisesTheEventsOfTheUsersActionInTheWindow) {
  struct Case {
    const char* what;
    std::function<void(Form&)> before;  // the state set up by code (its events are not counted)
    std::function<bool(Form&)> act;     // false when the action was refused
    bool taken;
    std::vector<std::string> events;
  };
  const auto none = [](Form&) {};
  const Case cases[] = {
      {"paste", none, [](Form& f) { PasteText(f("txtT"), "12.5"); return true; }, true, {"C txtT 12.5"}},
      {"paste of the text there", [](Form& f) { f("txtT").SetText("7"); },
       [](Form& f) { PasteText(f("txtT"), "7"); return true; }, true, {"C txtT 7"}},
      {"paste of nothing into an empty box", none, [](Form& f) { PasteText(f("txtT"), ""); return true; }, true,
       {"C txtT "}},
      {"typing", [](Form& f) { f("txtT").SetText("old"); },
       [](Form& f) { TypeText(f("txtT"), "a1b"); return true; }, true, {"C txtT a", "C txtT a1", "C txtT a1b"}},
      {"typing over the same text", [](Form& f) { f("txtT").SetText("a"); },
       [](Form& f) { TypeText(f("txtT"), "ab"); return true; }, true, {"C txtT a", "C txtT ab"}},
      {"typing UTF-8: one key per character", none,
       [](Form& f) { TypeText(f("txtT"), "\xC3\xA9" "x\xE2\x82\xAC"); return true; }, true,
       {"C txtT \xC3\xA9", "C txtT \xC3\xA9x", "C txtT \xC3\xA9x\xE2\x82\xAC"}},
      {"typing nothing", [](Form& f) { f("txtT").SetText("old"); },
       [](Form& f) { TypeText(f("txtT"), ""); return true; }, true, {"C txtT "}},
      {"click toggles a check box on", none, [](Form& f) { ClickControl(f("chkC")); return true; }, true, {"K chkC 1"}},
      {"click toggles a check box off", [](Form& f) { f("chkC").SetValue(1); },
       [](Form& f) { ClickControl(f("chkC")); return true; }, true, {"K chkC 0"}},
      {"click checks a grey check box", [](Form& f) { f("chkC").SetValue(2); },
       [](Form& f) { ClickControl(f("chkC")); return true; }, true, {"K chkC 1"}},
      {"check-box value 2", none, [](Form& f) { return SetCheckBoxValue(f("chkC"), 2); }, true, {"K chkC 2"}},
      {"check-box value 0", [](Form& f) { f("chkC").SetValue(1); },
       [](Form& f) { return SetCheckBoxValue(f("chkC"), 0); }, true, {"K chkC 0"}},
      {"check-box value it has", [](Form& f) { f("chkC").SetValue(1); },
       [](Form& f) { return SetCheckBoxValue(f("chkC"), 1); }, true, {"K chkC 1"}},
      {"check-box value 3", none, [](Form& f) { return SetCheckBoxValue(f("chkC"), 3); }, false, {}},
      {"check-box value -1", none, [](Form& f) { return SetCheckBoxValue(f("chkC"), -1); }, false, {}},
      {"option selected", none, [](Form& f) { ClickControl(f("optO", 1)); return true; }, true, {"K optO(1) 1"}},
      {"option selected again", [](Form& f) { f("optO", 1).SetValue(1); },
       [](Form& f) { ClickControl(f("optO", 1)); return true; }, true, {"K optO(1) 1"}},
      {"list pick", none, [](Form& f) { return PickListEntry(f("cboL"), 1); }, true, {"K cboL 1"}},
      {"list pick of the last entry", none, [](Form& f) { return PickListEntry(f("cboL"), 2); }, true, {"K cboL 2"}},
      {"list pick of the entry shown", [](Form& f) { f("cboL").SetListIndex(0); },
       [](Form& f) { return PickListEntry(f("cboL"), 0); }, true, {"K cboL 0"}},
      {"list pick past the end", none, [](Form& f) { return PickListEntry(f("cboL"), 3); }, false, {}},
      {"list pick before the start", none, [](Form& f) { return PickListEntry(f("cboL"), -1); }, false, {}},
      {"button click", none, [](Form& f) { ClickControl(f("cmdB")); return true; }, true, {"K cmdB 0"}},
      {"double-click", none, [](Form& f) { DoubleClickControl(f("txtT")); return true; }, true, {"D txtT "}},
  };
  for (const Case& c : cases) {
    // Names the table row in any failure reported below.
    SCOPED_TRACE(c.what);
    Build();  // a fresh form for each case
    // Taken after Build, which has just destroyed the previous form.
    Form& form = *owned;
    c.before(form);
    // Setting up the state may have raised events of its own, so the record is emptied between
    // preparation and action.
    events.clear();
    EXPECT_EQ(c.act(form), c.taken);
    EXPECT_EQ(events, c.events);
  }
}

// A handler that rewrites the box while keys come in: the next key gets the whole of what was
// typed, as the box shows the keys typed so far.
TEST_F(UserActions, TypingAfterAHandlerRewroteTheTextGoesOnFromTheTyping) {
  Form& form = *owned;
  // This takes the place of the recorder set in Build, as the expected list below has bare texts
  // and no "C txtT" entries.
  form.On("txtT", Event::kChange, [this, &form](int) {
    events.push_back(form("txtT").Text());
    // Setting the text raises Change again from inside the handler, which records "X". As "X" is
    // not "ab", the nesting stops there.
    if (form("txtT").Text() == "ab") form("txtT").SetText("X");
  });
  TypeText(form("txtT"), "abcd");
  // The third key yields "abc" and not "Xc": typing continues from the keys sent so far, not from
  // what the handler left in the box.
  EXPECT_EQ(events, (std::vector<std::string>{"a", "ab", "X", "abc", "abcd"}));
  EXPECT_EQ(form("txtT").Text(), "abcd");
}

// A long text: one Change per key, each seeing one more key.
TEST_F(UserActions, TypingALongTextRaisesOneChangePerKey) {
  Form& form = *owned;
  std::size_t changes = 0;
  bool grows = true;
  // The count is raised inside the comparison, so the first Change must see length 1, the second
  // length 2 and so on. After a mismatch the short circuit stops the counting as well.
  form.On("txtT", Event::kChange, [&](int) { grows = grows && form("txtT").Text().size() == ++changes; });
  // Long, yet below the single-line limit, so every key is expected to be taken.
  const std::string text(20000, 'k');
  TypeText(form("txtT"), text);
  EXPECT_EQ(changes, text.size());
  EXPECT_TRUE(grows);
  EXPECT_EQ(form("txtT").Text(), text);
}

// A single-line box takes no more keys than its MaxLength, or a line edit's 32767 without one;
// the keys after that raise nothing, as in the window.
TEST_F(UserActions, TypingStopsAtTheBoxsLimit) {
  Form& form = *owned;
  std::size_t changes = 0;
  form.On("txtT", Event::kChange, [&](int) { ++changes; });
  // The 500 keys beyond the limit must neither lengthen the text nor raise Change.
  TypeText(form("txtT"), std::string(kSingleLineTypingLimit + 500, 'k'));
  EXPECT_EQ(changes, kSingleLineTypingLimit);
  EXPECT_EQ(form("txtT").Text().size(), kSingleLineTypingLimit);

  // The same handler goes on counting, so the counter starts again for the second part.
  changes = 0;
  form("txtT").SetMaxLength(5);
  // The limit counts characters, not bytes: the accented letter and "abcd" are five characters in
  // six bytes, and "efg" is dropped. The literal is split because a hex escape would otherwise
  // swallow the hex digits that follow it.
  TypeText(form("txtT"), "\xC3\xA9" "abcdefg");  // the first key is one character of two bytes
  EXPECT_EQ(form("txtT").Text(), "\xC3\xA9" "abcd");
  EXPECT_EQ(changes, 5u);  // one per key taken
}

}  // namespace
}  // namespace tavo32::toolkit

