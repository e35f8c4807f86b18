// Typing key by key into the real Qt window leaves the same model as `tavo32 script`'s
// `type` does: the same Change per key, the same rules.
#include <gtest/gtest.h>

#include "tests/editor/gui/test_application.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <sstream>

#include "editor/json/model_json.h"
#include "editor/script/script_runner.h"
#include "toolkit/qt/form_view.h"

namespace tavo32 {
namespace {

// Types the same key tables into one editor through real Qt widgets and into another through a
// generated script, then compares both models as JSON. The widget side needs more set-up: field
// groups are shown and a tab is selected before typing, and the calc form is filled from a timer
// while its modal loop holds up the test. Literal checks at the end catch an error that both paths
// share.
QApplication& App() { return testing::TestApplication(); }

const std::string kSample = std::string(PROJECT_SOURCE_DIR) + "/samples/aircraft/sparrow-fs6.air";

struct Keys {
  int tab;
  const char* key;
  const char* text;
};

// One box of every tab, a refused value, an unsigned tank and the FS6 texts.
const Keys kTyped[] = {
    {0, "txtCraftName", "Changed Name"}, {1, "txtTankCap(0)", "1200"},  {1, "txtFuelDen", "6.6"},
    {2, "txtMGTOW", "2600"},             {2, "txtFlapNotches", "25"},    {2, "txtDihedral", "3.5"},
    {3, "txtShaftHP", "190"},            {4, "txtCtrlEffect(1)", "80"},  {5, "txtRegNum", "N77"},
};
// The tab is -1 because these boxes are typed into without selecting a page; the loops over this
// table never read it.
const Keys kTypedInCalc[] = {{-1, "txtWingLift", "65535"}, {-1, "txt1100(3)", "-12"}};

TEST(QtTyping, KeysInTheWindowStoreWhatScriptTypingStores) {
  App();
  commands::HeadlessEditor editor(toolkit::Locale::English(), "");
  toolkit::qt::FormView view(editor.MainForm());
  toolkit::qt::FormView calcView(editor.CalcForm());
  editor.MainForm().Show();
  editor.Dialogs().QueueFile(kSample);
  editor.MainForm()("cmdAgree").Click();
  ASSERT_TRUE(editor.Files().State().FileLoaded);
  for (auto group : {editor::Group::kLocations, editor::Group::kSurfaces, editor::Group::kEngineUnknowns,
                     editor::Group::kScalars}) {
    editor.Window().ShowGroup(group);
  }

  // selectAll makes the first key replace the loaded value instead of adding to it. A failed
  // ASSERT_NE returns from this lambda only, so the test goes on with the next entry.
  const auto typeInto = [](toolkit::qt::FormView& on, const Keys& keys) {
    auto* edit = qobject_cast<QLineEdit*>(on.Widget(keys.key));
    ASSERT_NE(edit, nullptr) << keys.key;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, keys.text);
  };
  for (const Keys& keys : kTyped) {
    editor.MainForm()("SSTab1").SetTab(keys.tab);
    typeInto(view, keys);
  }
  // frmCalc runs modally: type while its loop runs, then Back.
  QTimer::singleShot(0, [&] {
    for (const Keys& keys : kTypedInCalc) typeInto(calcView, keys);
    // Back hides the form and so ends the modal loop; the click on cmdSecondary below returns only
    // after that.
    static_cast<QPushButton*>(calcView.Widget("cmdBack"))->click();
  });
  editor.MainForm()("SSTab1").SetTab(4);
  static_cast<QPushButton*>(view.Widget("cmdSecondary"))->click();
  EXPECT_FALSE(editor.CalcForm().Shown());
  EXPECT_TRUE(view.Window()->isWindowModified());

  std::ostringstream script;
  script << "open " << kSample << "\n";
  for (const Keys& keys : kTyped) script << "type " << keys.key << " " << keys.text << "\n";
  script << "calc\n";
  for (const Keys& keys : kTypedInCalc) script << "type frmCalc." << keys.key << " " << keys.text << "\n";
  script << "back\n";
  script::ScriptRunner runner(toolkit::Locale::English(), "");
  std::istringstream in(script.str());
  std::ostringstream out;
  EXPECT_EQ(runner.Run(in, out), 0) << out.str();

  EXPECT_EQ(json::ModelToJson(editor.Model()), json::ModelToJson(runner.Editor().Model()));
  EXPECT_EQ(editor.Model().MGTOW, 2600);
  // Typing 25 stores 2 on the first key; the second key makes 25, which is refused, so 2 stays.
  EXPECT_EQ(editor.Model().FlapNotches, 2);
  // 65535 is kept as the signed 16-bit value with the same bits: 65535 - 65536 = -1.
  EXPECT_EQ(editor.Model().WingLift, -1);
}

}  // namespace
}  // namespace tavo32
