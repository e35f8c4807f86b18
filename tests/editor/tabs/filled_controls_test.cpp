// Every control the fillers touch, for every version and engine type, with every model field
// holding its own marker value: the texts, values and visibility are compared with a recorded
// list. A box bound to the wrong field shows another field's marker, a changed display pattern
// shows the marker differently, and both fail here. Two marker sets are used: large distinct
// ones (thousands separators, field identity) and small ones (leading zeros, decimals).
//
// To record the list again after an intended change:
//   TAVO32_UPDATE_GOLDEN=1 build/bin/editor_filled_controls_test

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "aircraft/model_fields.h"
#include "tests/editor/editor_fixture.h"

namespace tavo32::testing {
namespace {

enum class Markers { kLarge, kSmall };

// Element k of the whole model (counted over every field) gets its own value.
class MarkerWriter {
 public:
  explicit MarkerWriter(Markers markers) : markers_(markers) {}

  template <class T>
  void operator()(const char* /*name*/, T& field) {
    Put(field);
  }

 private:
  std::int64_t Next() {
    const std::int64_t k = count_++;
    return markers_ == Markers::kLarge ? 1000 + 7 * k : 1 + k % 9;
  }
  template <class T>
  void Put(T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      // flags keep their values
    } else if constexpr (std::is_integral_v<T>) {
      value = static_cast<T>(Next());
    } else if constexpr (std::is_same_v<T, std::string>) {
      value = "T" + std::to_string(Next());
    } else if constexpr (std::is_same_v<T, SectionDirectoryEntry>) {
      value.Id = static_cast<std::int16_t>(Next());
    } else if constexpr (requires { value.size(); value[0]; } && !std::is_same_v<T, std::vector<std::uint8_t>> &&
                         !std::is_same_v<T, std::vector<std::int16_t>>) {
      for (auto& element : value) Put(element);
    }
  }

  Markers markers_;
  std::int64_t count_ = 0;
};

// The fields that steer the fillers get sound values after the markers.
void Steer(AircraftModel& m, int version, int engineType) {
  m.FileVersion = version;
  m.EngineType = static_cast<std::uint8_t>(engineType);
  m.NumEngines = 4;
  m.FsfsFlag1 = 0;
  m.RetractGear = 256;
  m.NavRadio = {1, 1};
  m.FlightModel = 5;
  m.PanelCode = version == kVersionFs6 ? 66 : engineType == 1 ? 50 : 48;
  for (std::size_t i = 0; i < m.Colours.size(); ++i) m.Colours[i] = static_cast<std::int16_t>(-4096 + 3 * i);
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += c;
    }
  }
  return out;
}

std::string State(const toolkit::Control& c) {
  std::string out = Escaped(c.Text());
  out += c.Visible() ? " |v" : " |h";
  out += c.Enabled() ? "e" : "d";
  switch (c.Kind()) {
    case toolkit::ControlKind::kCheckBox:
    case toolkit::ControlKind::kOptionButton: out += " value=" + std::to_string(c.Value()); break;
    case toolkit::ControlKind::kComboBox: out += " index=" + std::to_string(c.ListIndex()); break;
    default: break;
  }
  return out;
}

// "VERSION ENGINE MARKERS KEY STATE" for every control whose state differs from the start screen.
std::string FilledControls() {
  std::ostringstream out;
  for (int version : {kVersionFs50, kVersionFs50a, kVersionFs51, kVersionFsfs, kVersionFs6}) {
    for (int engineType : {0, 1}) {
      for (Markers markers : {Markers::kLarge, Markers::kSmall}) {
        EditorFixture fresh;
        EditorFixture editor;
        MarkerWriter writer(markers);
        VisitModelFields(editor.Model(), writer);
        Steer(editor.Model(), version, engineType);
        editor.Fill(version, "/data/MARK.AIR", 4321);
        const std::string combo = std::to_string(version) + (engineType == 1 ? " jet " : " piston ") +
                                  (markers == Markers::kLarge ? "large " : "small ");
        for (const auto& control : editor.Form().Controls()) {
          const std::string state = State(*control);
          if (state == State(fresh.At(control->Key()))) continue;
          out << combo << control->Key() << " " << state << "\n";
        }
      }
    }
  }
  return out.str();
}

TEST(FilledControls, EveryControlShowsItsOwnFieldInItsOwnPattern) {
  const std::string path = std::string(PROJECT_SOURCE_DIR) + "/tests/editor/tabs/fixtures/filled_controls.txt";
  const std::string actual = FilledControls();
  if (std::getenv("TAVO32_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << actual;
    GTEST_SKIP() << "recorded " << path;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing " << path;
  std::ostringstream expectedText;
  expectedText << in.rdbuf();
  // Line by line, so a failure names the control.
  std::istringstream want(expectedText.str());
  std::istringstream got(actual);
  std::string wantLine, gotLine;
  int n = 0;
  while (true) {
    const bool moreWant = static_cast<bool>(std::getline(want, wantLine));
    const bool moreGot = static_cast<bool>(std::getline(got, gotLine));
    if (!moreWant && !moreGot) break;
    ++n;
    ASSERT_EQ(gotLine, wantLine) << "line " << n << " of " << path;
  }
}

}  // namespace
}  // namespace tavo32::testing
