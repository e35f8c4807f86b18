// The binding tables themselves: every row names controls of the window, and no control is
// bound twice for one version (one home per displayed value).

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "editor/window/main_window.h"
#include "editor/tabs/tab_fillers.h"
#include "tests/editor/editor_fixture.h"

namespace tavo32::tabs {
namespace {

std::vector<std::span<const Binding>> AllTables() {
  return {DescriptionBindings(), GeneralBindings(),       AirframeBindings(),
          EnginesBindings(),     MiscellaneousBindings(), ReferenceBindings()};
}

TEST(BindingTables, EveryRowNamesControlsOfTheWindow) {
  const auto form = editor::BuildMainWindowForm();
  for (const auto& table : AllTables()) {
    for (const Binding& row : table) {
      ASSERT_GE(row.count, 1) << row.control;
      for (int i = 0; i < row.count; ++i) {
        const toolkit::Control* control = form->FindKey(row.Key(i));
        ASSERT_NE(control, nullptr) << row.Key(i);
        const auto kind = row.shown == Shown::kCheck ? toolkit::ControlKind::kCheckBox : toolkit::ControlKind::kTextBox;
        EXPECT_EQ(control->Kind(), kind) << row.Key(i);
      }
      EXPECT_LE(row.element + row.count, row.field.count) << row.Key() << " shows past the end of " << row.field.name;
    }
  }
}

TEST(BindingTables, NoControlIsBoundTwiceForOneVersion) {
  for (int version : {kVersionFs50, kVersionFs50a, kVersionFs51, kVersionFsfs, kVersionFs6}) {
    for (int engineType : {0, 1, 2}) {
      AircraftModel m;
      m.FileVersion = version;
      m.EngineType = static_cast<std::uint8_t>(engineType);
      std::map<std::string, std::string> boundTo;
      for (const auto& table : AllTables()) {
        for (const Binding& row : table) {
          if (!row.Applies(m, version)) continue;
          for (int i = 0; i < row.count; ++i) {
            const auto [at, added] = boundTo.emplace(row.Key(i), row.field.name);
            EXPECT_TRUE(added) << row.Key(i) << " is bound to " << at->second << " and " << row.field.name
                               << " for version " << version;
          }
        }
      }
    }
  }
}

// The control and every frame it lies in are visible (the tab pages do not count).
bool Seen(toolkit::Form& form, const std::string& key) {
  for (const toolkit::Control* at = form.FindKey(key); at != nullptr; at = form.FindKey(at->Where().parent)) {
    if (at->Kind() == toolkit::ControlKind::kTabControl) return true;
    if (!at->Visible()) return false;
  }
  return true;
}

// A box no row fills for a version would show the previous file's value: the window's
// visibility rules must hide it.
TEST(BindingTables, BoxesNotFilledForAVersionAreHiddenForIt) {
  for (int version : {kVersionFs50, kVersionFs50a, kVersionFs51, kVersionFsfs, kVersionFs6}) {
    testing::EditorFixture editor;
    AircraftModel& m = editor.Model();
    m.PanelCode = version == kVersionFs6 ? 66 : 48;
    m.NumEngines = 4;
    editor.Fill(version);
    for (auto group : {editor::Group::kLocations, editor::Group::kSurfaces, editor::Group::kEngineUnknowns}) {
      editor.editor.Window().ShowGroup(group);
    }
    std::set<std::string> filled, unfilled;
    for (const auto& table : AllTables()) {
      for (const Binding& row : table) {
        for (int i = 0; i < row.count; ++i) (InVersions(row.versions, version) ? filled : unfilled).insert(row.Key(i));
      }
    }
    for (const auto& key : unfilled) {
      if (filled.count(key) != 0) continue;
      EXPECT_FALSE(Seen(editor.Form(), key)) << key << " is shown but not filled for version " << version;
    }
  }
}

}  // namespace
}  // namespace tavo32::tabs
