// tavo32's batch commands as a user runs them: diff, set, check --json, tables, resave batches.
#include <gtest/gtest.h>

#include "tests/editor/temp_files.h"
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft/open_save.h"
#include "aircraft/samples/sample_aircraft.h"
#include "aircraft/versions.h"

namespace tavo32 {
namespace {

namespace fs = std::filesystem;

// What one run of the program left behind: its exit status and the full text of both output
// streams.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Reads in binary, so the bytes compare exactly. A file that cannot be opened reads as an empty
// string, not as an error.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Single quotes keep the shell from splitting a path at blanks or expanding characters in it.
std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

// Counts line ends, so a last line without one is not counted.
std::size_t Lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

// Runs the real program through the shell. GoogleTest builds a new fixture for each test, so every
// test starts with its own temporary folder and may reuse names such as in.air.
class BatchCli : public ::testing::Test {
 protected:

  // A pipe from popen carries standard output only, so standard error goes to a file that is read
  // afterwards. The env text is put directly before the quoted program name and therefore has to
  // end in a blank.
  Outcome Tavo(const std::string& args, const std::string& env = "") const {
    const fs::path err = tmp_ / ".stderr";
    const std::string command = env + "'" + TAVO32_BIN + "' " + args + " 2>" + Quote(err);
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    // pclose waits for the command to end. The error file is read only after that, when it is
    // complete.
    const int status = ::pclose(pipe);
    // A command that did not exit normally gives -1, which matches none of the statuses 0, 1 and 2
    // the tests expect.
    Outcome r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, ReadFile(err)};
    fs::remove(err);
    return r;
  }

  // A sample aircraft (by file name) changed by `change`, written by its version's writer.
  fs::path Variant(const std::string& sample, const std::string& name,
                   const std::function<void(AircraftModel&)>& change = {}) const {
    for (const auto& s : samples::SampleFiles()) {
      if (s.fileName != sample) continue;
      AircraftModel m = s.build();
      if (change) change(m);
      const fs::path path = tmp_ / name;
      // The writer is looked up after the change, so a changed FileVersion would select another
      // one. It gets the sample's name rather than the new file's, so two variants of one sample
      // do not differ merely because they are saved under different names. It is called directly,
      // which lets the check test store an engine type of 3 and a panel code of 99.
      const Bytes bytes = FindFileVersion(m.FileVersion)->write(m, sample);
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
      return path;
    }
    // ASSERT macros need a function that returns void, so an unknown sample is recorded as a
    // failure here and the caller goes on with an empty path.
    ADD_FAILURE() << "no sample " << sample;
    return {};
  }

  // Points into the source tree, so tests use these files as input only and write to the temporary
  // folder.
  static fs::path Sample(const std::string& name) { return fs::path(PROJECT_SOURCE_DIR) / "samples" / "aircraft" / name; }

  tavo32::testing::ScopedTempFolder folder_{"tavo32-batch"};
  // Must stay below folder_: members are initialised in the order of their declaration, and this
  // reference is taken from folder_.
  const fs::path& tmp_ = folder_.path();
};

// Adds the closing NUL that CraftNameF6 holds as part of the string: "Sparrow 200" becomes 12
// characters. Without it the comparison after a read would fail.
std::string F6(const char* text) { return std::string(text) + '\0'; }

// --- diff --------------------------------------------------------------------------------

TEST_F(BatchCli, DiffOfEverySampleWithItselfIsEmpty) {
  for (const auto& s : samples::SampleFiles()) {
    // The copy keeps its file name, so only the folder differs between the two paths.
    const fs::path copy = tmp_ / s.fileName;
    fs::copy_file(Sample(s.fileName), copy);
    const Outcome r = Tavo("diff " + Quote(Sample(s.fileName)) + " " + Quote(copy));
    EXPECT_EQ(r.status, 0) << s.fileName << r.out << r.err;
    EXPECT_EQ(r.out, "") << s.fileName;
    EXPECT_NE(Tavo("diff --json " + Quote(copy) + " " + Quote(copy)).out.find("\"same\": true"), std::string::npos);
  }
}

// One changed parameter of each kind of control, and a changed table entry: each is named by
// tab, frame and label (or by record id) and shown as the editor shows it.
TEST_F(BatchCli, DiffNamesOneChangedFieldOfEveryKind) {
  struct Case {
    const char* what;
    std::function<void(AircraftModel&)> change;
    std::string line;  // the line the diff must print
    bool only;         // and nothing else
  };
  // The changes set stored values, while the expected lines hold the text shown. A colour, for
  // example, is stored as -4096 plus its list index, so -4089 shows as entry 7, and a drag value
  // of 64 is 64 / 2048 = 0.03125, shown as "0.031".
  const Case cases[] = {
      {"number", [](AircraftModel& m) { m.StallClean = 60; },
       "Airframe / Secondary Controls / Stall Clean [txtStallClean]: \"51\" kIAS -> \"60\" kIAS", true},
      {"scaled, grouped", [](AircraftModel& m) { m.CdZeroLift = 64; },
       "Airframe / Drag Coefficients / ZeroLift [txtCdZeroLift]: \"0.027\" -> \"0.031\"", true},
      {"grid cell", [](AircraftModel& m) { m.PilotLoc[2] = 130; },
       "General / Pilot's ViewPoint / Fore(+)/Aft [txtPilotLoc(2)]: \"6\" (in) -> \"20\" (in)", true},
      {"matrix cell", [](AircraftModel& m) { m.MainGearLoc[0] = 61; },
       "General / Gear Locations (Footprint) / R/L: (Main (Right)) [txtRGear(0)]: \"60\" (in) -> \"61\" (in)", true},
      {"text", [](AircraftModel& m) { m.CraftNameF6 = F6("Sparrow 200"); },
       "Description / Aircraft / Name [txtCraftName]: \"Sparrow 180\" -> \"Sparrow 200\"", false},
      {"check box", [](AircraftModel& m) { m.Winglets = 1; },
       "Airframe / Main Wing Design / Winglets [chkWinglets]: \"unchecked\" -> \"checked\"", true},
      {"option group", [](AircraftModel& m) { m.AutoMixture = 0; },
       "Engines / RECIPROCATING ENGINES / Mixture [optMixType]: \"Auto/Man\" -> \"Manual\"", true},
      {"list", [](AircraftModel& m) { m.Colours[1] = static_cast<std::int16_t>(-4096 + 7); },
       "General / Colours / Main Wing [cboCol(1)]: \"5 Red\" -> \"7 L.Blue\"", true},
      {"calculated-values window", [](AircraftModel& m) { m.Stab1 = 4321; },
       "Secondary Aerodynamics (1100) / Overall Stability (1100) / 1101 [txt1100(1)]: ", true},
      {"table entry", [](AircraftModel& m) { m.Table0401[3] = static_cast<std::int16_t>(m.Table0401[3] + 5); },
       "Table 0401: 1 entry differs: [3] ", true},
  };
  // One base serves all cases, while changed.air is overwritten in each round. Every case
  // therefore differs from the base by its own change alone.
  const fs::path base = Variant("sparrow-fs6.air", "base.air");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path changed = Variant("sparrow-fs6.air", "changed.air", c.change);
    const Outcome r = Tavo("diff " + Quote(base) + " " + Quote(changed));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
    // Where the flag is false, further lines may follow from the same change, so only the presence
    // of the expected line is checked.
    if (c.only) {
      EXPECT_EQ(Lines(r.out), 1u) << r.out;
    }
    // The JSON form must keep the exit status of the plain form: 1 when the files differ.
    const Outcome json = Tavo("diff --json " + Quote(base) + " " + Quote(changed));
    EXPECT_EQ(json.status, 1);
    EXPECT_NE(json.out.find("\"same\": false"), std::string::npos);
  }
}

// A control or table may exist in one of the two versions only. The plain text then says "(not
// shown)" or "only in", while the JSON has null for the missing side of a control and the flags
// inA and inB for a table.
TEST_F(BatchCli, DiffOfOneAircraftInTwoVersionsComparesWhatTheEditorShows) {
  const Outcome r = Tavo("diff " + Quote(Sample("sparrow-fs51.air")) + " " + Quote(Sample("sparrow-fs6.air")));
  EXPECT_EQ(r.status, 1);
  for (const char* line : {"Description / Designed for: / FS Version [txtSimVer]: \"FS5.1 (non-FSFS)\" -> \"FS6.0 (FS95)\"",
                           "Airframe / Secondary Controls / Flap Notches [txtFlapNotches]: (not shown) -> \"4\"",
                           "Reference / File Names / Air File Name [txtAIRfileName]: \"SIM\\SPARROW-FS51.AIR\" -> (not shown)",
                           "Table 0414: only in ", "Table 0463: only in "}) {
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  }
  // Values stored in other units by the two versions show alike.
  // Texts compare as their boxes show them: an FS5 name padded with blanks is the same name.
  for (const char* same : {"[txtOSpeed]", "[txtMGTOW]", "[txtStallClean]", "[txtHighRPM]", "[txtMMO]", "Table 0400",
                           "[txtCraftName]"}) {
    EXPECT_EQ(r.out.find(same), std::string::npos) << same << "\n" << r.out;
  }
  const Outcome json = Tavo("diff --json " + Quote(Sample("sparrow-fs51.air")) + " " + Quote(Sample("sparrow-fs6.air")));
  EXPECT_NE(json.out.find("{\"window\": \"frmKorvel\", \"control\": \"txtFlapNotches\", \"tab\": \"Airframe\", "
                          "\"frame\": \"Secondary Controls\", \"label\": \"Flap Notches\", \"a\": null, "
                          "\"b\": {\"value\": \"4\", \"unit\": \"\"}}"),
            std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find("{\"id\": \"0414\", \"inA\": true, \"inB\": false"), std::string::npos);
}

// A value shown alike with another unit beside it is a change: the piston's total power in HP
// and the jet's total thrust in lbs.
TEST_F(BatchCli, DiffComparesTheUnitBesideTheValue) {
  // FS6 holds the fan thrust in units of 3500 / 256 pounds.
  const fs::path piston = Variant("sparrow-fs6.air", "piston.air", [](AircraftModel& m) { m.ShaftHP = 3500; });
  // The engine type and panel code come before DeriveFlightModel, which takes no arguments and so
  // can only work from what the model holds. The raw thrust is set last: 256 x 3500 / 256 = 3500
  // pounds, the same figure as the piston's 3500 HP, which leaves the unit as the only difference
  // in this box.
  const fs::path jet = Variant("sparrow-fs6.air", "jet.air", [](AircraftModel& m) {
    m.EngineType = 1;
    m.PanelCode = 64;  // a jet's panel: its flight model keeps the turbine records
    m.DeriveFlightModel();
    m.N1ThrustRaw = 256;
  });
  const Outcome r = Tavo("diff " + Quote(piston) + " " + Quote(jet));
  EXPECT_EQ(r.status, 1);
  const auto at = r.out.find("[txtThrustTotal]: ");
  ASSERT_NE(at, std::string::npos) << r.out;
  // Cuts from the control's name to the end of its line, so the tab, frame and label before it
  // play no part in the comparison.
  const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
  EXPECT_EQ(line, "[txtThrustTotal]: \"3,500\" HP -> \"3,500\" lbs");
}

// A table names its first three differing entries, then "...".
TEST_F(BatchCli, DiffNamesTheFirstThreeDifferingEntriesOfATable) {
  const fs::path base = Variant("sparrow-fs6.air", "base.air");
  // Adds 5 to the first entries of the table. Each call overwrites the same changed.air, so a diff
  // has to run before the next call.
  const auto changed = [&](int entries) {
    return Variant("sparrow-fs6.air", "changed.air", [entries](AircraftModel& m) {
      for (int i = 0; i < entries; ++i) m.Table0401[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(m.Table0401[static_cast<std::size_t>(i)] + 5);
    });
  };
  const std::string three = Tavo("diff " + Quote(base) + " " + Quote(changed(3))).out;
  EXPECT_NE(three.find("Table 0401: 3 entries differ: [0] "), std::string::npos) << three;
  EXPECT_NE(three.find(", [2] "), std::string::npos) << three;
  // Exactly three differences fit the limit, so nothing is left out and no dots may appear.
  EXPECT_EQ(three.find("..."), std::string::npos) << three;
  const std::string four = Tavo("diff " + Quote(base) + " " + Quote(changed(4))).out;
  EXPECT_NE(four.find("Table 0401: 4 entries differ: [0] "), std::string::npos) << four;
  EXPECT_NE(four.find(", [2] "), std::string::npos) << four;
  EXPECT_EQ(four.find("[3] "), std::string::npos) << four;
  // The dots take the place of entry [3]. Matching the end of the whole output also shows that no
  // other line follows the table's.
  EXPECT_TRUE(four.ends_with(", ...\n")) << four;
  const std::string json = Tavo("diff --json " + Quote(base) + " " + Quote(changed(4))).out;
  // The JSON still counts all four differences, although it lists only the entries 0 to 2.
  EXPECT_NE(json.find("\"differing\": 4"), std::string::npos) << json;
  EXPECT_EQ(json.find("\"index\": 3"), std::string::npos) << json;
}

// Status 2 keeps a failed comparison apart from status 1, which means the files were compared and
// differ. The cases are a single path, a missing file, a file of no known version and an unknown
// option.
TEST_F(BatchCli, DiffErrorsExitTwo) {
  const fs::path junk = tmp_ / "junk.air";
  std::ofstream(junk) << std::string(1200, 'x');
  EXPECT_EQ(Tavo("diff " + Quote(Sample("sparrow-fs6.air"))).status, 2);
  EXPECT_EQ(Tavo("diff " + Quote(Sample("sparrow-fs6.air")) + " " + Quote(tmp_ / "missing.air")).status, 2);
  const Outcome bad = Tavo("diff " + Quote(junk) + " " + Quote(Sample("sparrow-fs6.air")));
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("Error 999"), std::string::npos) << bad.err;
  EXPECT_EQ(Tavo("diff --frobnicate a b").status, 2);
}

// --- set ---------------------------------------------------------------------------------

TEST_F(BatchCli, SetAppliesEditsThroughTheFieldRulesAndSaves) {
  const fs::path in = Variant("sparrow-fs6.air", "in.air");
  const std::string before = ReadFile(in);
  const fs::path out = tmp_ / "out.air";
  // Arguments with brackets or blanks are quoted because the shell would otherwise interpret them.
  // The edits cover a grouped number, a text, a check box, an option button, an indexed box and a
  // control of another window, named by the prefix frmCalc.
  const Outcome r = Tavo("set " + Quote(in) + " txtMGTOW=2,600 'txtCraftName=Sparrow 200' chkWinglets=1 "
                     "'optMixType(0)=1' 'txtTankCap(0)=30' 'frmCalc.txt1100(1)=77' -o " + Quote(out));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(in), before) << "with -o the input stays as it was";
  AircraftModel m;
  // The result is read back with the library, so the test sees the stored values and not what the
  // command reports.
  ASSERT_TRUE(OpenAircraftFile(out, m).ok());
  EXPECT_EQ(m.MGTOW, 2600);
  EXPECT_EQ(m.CraftNameF6, F6("Sparrow 200"));
  EXPECT_EQ(m.Winglets, 1);
  // Choosing button 0 of the option group stores 0, the value the diff shows as "Manual".
  EXPECT_EQ(m.AutoMixture, 0);
  EXPECT_EQ(m.TankCap[0], 30);
  EXPECT_EQ(m.FuelMainTotal, 30 + m.TankCap[1]) << "the fuel totals follow, as typing does";
  EXPECT_EQ(m.Stab1, 77);

  // Without -o the file itself is replaced.
  ASSERT_EQ(Tavo("set " + Quote(in) + " txtStallClean=55").status, 0);
  AircraftModel again;
  ASSERT_TRUE(OpenAircraftFile(in, again).ok());
  EXPECT_EQ(again.StallClean, 55);
}

// Edits are applied all or none. The valid txtStallClean=50 stands among six bad ones to show that
// a refusal stops the whole save while the remaining edits are still examined, as each refusal
// gets its own message.
TEST_F(BatchCli, SetReportsEveryRefusalAndWritesNothing) {
  const fs::path in = Variant("sparrow-fs6.air", "in.air");
  const std::string before = ReadFile(in);
  const fs::path out = tmp_ / "out.air";
  const Outcome r = Tavo("set " + Quote(in) + " txtDihedral=999 txtMGTOW=heavy txtStallClean=50 nosuch=1 txtWingArea=5 "
                     "'txtEng2Loc(0)=1' chkWinglets=7 -o " + Quote(out));
  EXPECT_EQ(r.status, 1);
  for (const char* message : {"txtDihedral=999: Valid range for this field is -180 to 179",
                              "txtMGTOW=heavy: \"heavy\" is not a number", "nosuch=1: no control named nosuch",
                              "txtWingArea=5: txtWingArea is read-only",
                              "txtEng2Loc(0)=1: txtEng2Loc(0) is not shown for this file",
                              "chkWinglets=7: a check box takes 0, 1 or 2", "nothing written (6 of 7 edits refused)"}) {
    EXPECT_NE(r.err.find(message), std::string::npos) << message << "\n" << r.err;
  }
  EXPECT_EQ(r.err.find("txtStallClean"), std::string::npos) << "an accepted edit is no refusal";
  EXPECT_FALSE(fs::exists(out));
  // Without -o the input itself is the target, so a refused edit must leave its bytes untouched.
  EXPECT_EQ(Tavo("set " + Quote(in) + " txtDihedral=999").status, 1);
  EXPECT_EQ(ReadFile(in), before);
  // Status 2 marks a command line that cannot be carried out as written, here one without edits
  // and one whose edit has no equals sign. A well-formed edit that is refused gives 1.
  EXPECT_EQ(Tavo("set " + Quote(in)).status, 2);
  EXPECT_EQ(Tavo("set " + Quote(in) + " txtMGTOW").status, 2);
}

// A list takes an entry by its text or its index: the last entry is the last index, one past it
// is refused.
TEST_F(BatchCli, SetPicksListEntriesByTextAndIndexUpToTheLast) {
  const fs::path in = Variant("sparrow-fs6.air", "in.air");
  const fs::path out = tmp_ / "out.air";
  // One entry by its text, the last by its index and the first by its index. In the file they are
  // -4096 + 7, -4096 + 53 = -4043 and -4096 itself.
  ASSERT_EQ(Tavo("set " + Quote(in) + " 'cboCol(0)=7 L.Blue' 'cboCol(1)=53' 'cboCol(2)=0' -o " + Quote(out)).status, 0);
  AircraftModel m;
  ASSERT_TRUE(OpenAircraftFile(out, m).ok());
  EXPECT_EQ(m.Colours[0], -4096 + 7);
  EXPECT_EQ(m.Colours[1], -4096 + 53);
  EXPECT_EQ(m.Colours[2], -4096 + 0);
  const Outcome past = Tavo("set " + Quote(in) + " 'cboCol(1)=54' -o " + Quote(tmp_ / "past.air"));
  EXPECT_EQ(past.status, 1);
  EXPECT_NE(past.err.find("cboCol(1)=54: no entry \"54\" in the list"), std::string::npos) << past.err;
}

// Every value a check box takes: 0, 1 and 2 (grey).
TEST_F(BatchCli, SetTakesEveryCheckBoxValue) {
  const fs::path in = Variant("sparrow-fs6.air", "in.air");
  for (int value : {0, 1, 2}) {
    SCOPED_TRACE(value);
    // A file of its own for each value, so a result left from an earlier round cannot be read by
    // mistake.
    const fs::path out = tmp_ / ("out" + std::to_string(value) + ".air");
    const Outcome r = Tavo("set " + Quote(in) + " chkWinglets=" + std::to_string(value) + " -o " + Quote(out));
    ASSERT_EQ(r.status, 0) << r.err;
    AircraftModel m;
    ASSERT_TRUE(OpenAircraftFile(out, m).ok());
    EXPECT_EQ(m.Winglets, value);
  }
}

// Typing the text a box shows still stores it: 64 / 2048 shows as "0.031", which stores 63.
TEST_F(BatchCli, SetOfTheTextShownStillStoresIt) {
  const fs::path in = Variant("sparrow-fs6.air", "in.air", [](AircraftModel& m) { m.CdZeroLift = 64; });
  const fs::path out = tmp_ / "out.air";
  ASSERT_EQ(Tavo("set " + Quote(in) + " txtCdZeroLift=0.031 -o " + Quote(out)).status, 0);
  AircraftModel m;
  ASSERT_TRUE(OpenAircraftFile(out, m).ok());
  // 0.031 x 2048 = 63.488, stored as 63. Had the edit been skipped because the box already showed
  // this text, the value would still be 64.
  EXPECT_EQ(m.CdZeroLift, 63);
}

TEST_F(BatchCli, SetReadsNumbersInTheChosenLocale) {
  const fs::path in = Variant("tern-fs6.air", "in.air");
  const fs::path de = tmp_ / "de.air";
  // In German the comma is the decimal sign and the point separates groups, so "140.000" is 140000
  // and not 140.
  ASSERT_EQ(Tavo("set --locale de " + Quote(in) + " txtMMO=0,85 txtMGTOW=140.000 -o " + Quote(de)).status, 0);
  AircraftModel m;
  ASSERT_TRUE(OpenAircraftFile(de, m).ok());
  EXPECT_EQ(m.Mmo, 1741);  // 0.85 x 2048 = 1740.8
  EXPECT_EQ(m.MGTOW, 140000);
  // The same texts are no numbers in English, where "0,85" has no group of three.
  const Outcome en = Tavo("set " + Quote(in) + " txtMMO=0,85 -o " + Quote(tmp_ / "en.air"));
  EXPECT_EQ(en.status, 1);
  EXPECT_NE(en.err.find("\"0,85\" is not a number"), std::string::npos) << en.err;
  // The same two values in English notation must give the same stored numbers as the German file.
  ASSERT_EQ(Tavo("set " + Quote(in) + " txtMMO=0.85 txtMGTOW=140,000 -o " + Quote(tmp_ / "en.air")).status, 0);
  AircraftModel e;
  ASSERT_TRUE(OpenAircraftFile(tmp_ / "en.air", e).ok());
  EXPECT_EQ(e.Mmo, 1741);
  EXPECT_EQ(e.MGTOW, 140000);
}

// --- check --json ------------------------------------------------------------------------

TEST_F(BatchCli, CheckJsonNamesEveryFailureKind) {
  // Seven inputs follow, five that fail in different ways and two that open. They are checked in
  // one run, and the objects are later looked up by their position in the argument list.
  const fs::path ok = Sample("sparrow-fs6.air");
  const fs::path missing = tmp_ / "missing.air";
  const fs::path unsupported = tmp_ / "unsupported.air";
  std::ofstream(unsupported) << std::string(1200, 'x');
  const fs::path head = tmp_ / "head.air";
  {
    const std::string bytes = ReadFile(Sample("kestrel-fs50.air"));
    // Only the first 900 bytes of an FS5.0 file are kept, which must be reported as a header
    // failure.
    std::ofstream(head, std::ios::binary) << bytes.substr(0, 900);
  }
  const fs::path record = Variant("sparrow-fs6.air", "record.air", [](AircraftModel& m) { m.EngineType = 3; });
  const fs::path panel = Variant("sparrow-fs6.air", "panel.air", [](AircraftModel& m) { m.PanelCode = 99; });
  const fs::path cut = tmp_ / "cut.air";
  {
    const std::string bytes = ReadFile(ok);
    // Without its last 20 bytes the file still opens. The loss is reported through endedEarly and
    // not as an error.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() - 20);
  }
  const Outcome r = Tavo("check --json " + Quote(ok) + " " + Quote(missing) + " " + Quote(unsupported) + " " + Quote(head) +
                     " " + Quote(record) + " " + Quote(panel) + " " + Quote(cut));
  // A single failing file is enough for status 1, even though others in the batch are fine.
  EXPECT_EQ(r.status, 1);
  std::istringstream lines(r.out);
  std::vector<std::string> objects;
  for (std::string line; std::getline(lines, line);) objects.push_back(line);
  // One JSON object per line and per input. This has to be a fatal check, because the lookups
  // below index the list without testing its size.
  ASSERT_EQ(objects.size(), 7u) << r.out;
  const auto has = [&](std::size_t i, const std::string& part) {
    EXPECT_NE(objects[i].find(part), std::string::npos) << part << "\n" << objects[i];
  };
  has(0, "\"version\": \"FS6.0 (FS95)\", \"versionCode\": 60, \"ok\": true, \"error\": 0, \"kind\": \"ok\", "
         "\"message\": \"\", \"endedEarly\": null}");
  // No version could be read from a missing file, so the name is null and the code 0.
  has(1, "\"version\": null, \"versionCode\": 0, \"ok\": false, \"error\": 996, \"kind\": \"file\"");
  has(2, "\"ok\": false, \"error\": 999, \"kind\": \"version\", \"message\": \"Error 999.");
  has(3, "\"ok\": false, \"error\": 99, \"kind\": \"header\"");
  has(4, "\"ok\": false, \"error\": 6310, \"kind\": \"record\", \"message\": \"Record Error #6310.");
  // The error number is 99 for the bad header as well, so the kind is what tells the two failures
  // apart.
  has(5, "\"ok\": false, \"error\": 99, \"kind\": \"panel\", \"message\": \"Data Error: Panel Code  99");
  has(6, "\"ok\": true");
  has(6, "\"endedEarly\": {\"offset\": ");
  for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_TRUE(objects[i].starts_with("{\"path\": \"")) << objects[i];

  // Plain check: OK on standard output, the warning on standard error.
  const Outcome plain = Tavo("check " + Quote(cut));
  // An early end is only a warning and leaves the status at 0.
  EXPECT_EQ(plain.status, 0);
  EXPECT_TRUE(plain.out.ends_with(": OK\n")) << plain.out;
  EXPECT_NE(plain.err.find(cut.string() + ": warning: ended early at offset "), std::string::npos) << plain.err;
  EXPECT_NE(plain.err.find("read as zero"), std::string::npos);
  // An intact file prints nothing on standard error, so the warning above comes from the cut.
  EXPECT_EQ(Tavo("check " + Quote(ok)).err, "");
}

// --- tables ------------------------------------------------------------------------------

std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  // A folder that was not made gives an empty list, so the caller's comparison fails with a
  // readable difference instead of an exception.
  if (!fs::exists(dir)) return names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // The directory iterator promises no order, so the names are sorted before anything is compared
  // with them.
  std::sort(names.begin(), names.end());
  return names;
}

// The dump's values of a table field, e.g. "Table0400": [1, 2, 3].
std::vector<int> DumpedValues(const std::string& dump, const std::string& field) {
  const auto at = dump.find("\"" + field + "\": [");
  // Also taken when the field holds a plain number, as the pattern requires an opening bracket.
  // The table test relies on the empty result to recognise that case.
  if (at == std::string::npos) return {};
  // Takes the text between the brackets, "1, 2, 3" for the example above. Splitting at commas
  // leaves a blank before later items, which stoi skips.
  std::istringstream in(dump.substr(dump.find('[', at) + 1, dump.find(']', at) - dump.find('[', at) - 1));
  std::vector<int> values;
  for (std::string item; std::getline(in, item, ',');) values.push_back(std::stoi(item));
  return values;
}

TEST_F(BatchCli, TablesOfEverySampleGiveOnePngAndOneCsvPerTableWithTheDumpsValues) {
  for (const auto& s : samples::SampleFiles()) {
    SCOPED_TRACE(s.fileName);
    const fs::path file = Sample(s.fileName);
    const Outcome list = Tavo("tables " + Quote(file));
    ASSERT_EQ(list.status, 0) << list.err;
    std::vector<std::string> ids;
    std::istringstream lines(list.out);
    // Drops the first six characters and keeps the text up to the next blank: a line starting with
    // "Table 0400 " gives "0400". The ids collected here decide which files must exist and which
    // fields are compared.
    for (std::string line; std::getline(lines, line);) ids.push_back(line.substr(6, line.find(' ', 6) - 6));
    // One folder for each sample and format, so the list of files must match the tables exactly,
    // with none missing and none extra. The command has to create the folder itself.
    const fs::path csv = tmp_ / (std::string(s.fileName) + "-csv");
    const fs::path png = tmp_ / (std::string(s.fileName) + "-png");
    ASSERT_EQ(Tavo("tables " + Quote(file) + " --csv " + Quote(csv)).status, 0);
    ASSERT_EQ(Tavo("tables " + Quote(file) + " --png " + Quote(png)).status, 0);
    std::vector<std::string> csvNames, pngNames;
    for (const auto& id : ids) {
      csvNames.push_back("table" + id + ".csv");
      pngNames.push_back("table" + id + ".png");
    }
    // Brought into the order in which FilesIn returns its names.
    std::sort(csvNames.begin(), csvNames.end());
    std::sort(pngNames.begin(), pngNames.end());
    EXPECT_EQ(FilesIn(csv), csvNames);
    EXPECT_EQ(FilesIn(png), pngNames);
    // A PNG file starts with the byte 0x89 followed by these three letters, so the comparison
    // begins at offset 1.
    for (const auto& name : pngNames) EXPECT_EQ(ReadFile(png / name).substr(1, 3), "PNG") << name;

    const std::string dump = Tavo("dump " + Quote(file)).out;
    for (const auto& id : ids) {
      std::istringstream rows(ReadFile(csv / ("table" + id + ".csv")));
      std::string header;
      // The first line holds column names and would make stoi throw.
      std::getline(rows, header);
      std::vector<int> values;
      // The value is the last column, so searching for the last comma works however many columns
      // come before it.
      for (std::string row; std::getline(rows, row);) values.push_back(std::stoi(row.substr(row.rfind(',') + 1)));
      std::vector<int> dumped = DumpedValues(dump, "Table" + id);
      if (dumped.empty()) {  // a one-word table is dumped as a number
        const auto at = dump.find("\"Table" + id + "\": ");
        ASSERT_NE(at, std::string::npos) << id;
        // Starts at the colon after the field's name. stoi stops at the first character that is no
        // digit, so what follows the number does no harm.
        dumped.push_back(std::stoi(dump.substr(dump.find(": ", at) + 2)));
      }
      EXPECT_EQ(values, dumped) << id;
    }
  }
  // Both are usage errors: no file at all, and --csv without the folder it needs.
  EXPECT_EQ(Tavo("tables").status, 2);
  EXPECT_EQ(Tavo("tables " + Quote(Sample("tern-fs6.air")) + " --csv").status, 2);
}

// --- resave batches ----------------------------------------------------------------------

TEST_F(BatchCli, ResaveTakesPairsOrAnOutputFolder) {
  const fs::path a = Sample("sparrow-fs6.air"), b = Sample("tern-fs6.air");
  ASSERT_EQ(Tavo("resave " + Quote(a) + " " + Quote(tmp_ / "a.air") + " " + Quote(b) + " " + Quote(tmp_ / "b.air")).status, 0);
  // Saving an unchanged sample must reproduce it byte for byte.
  EXPECT_EQ(ReadFile(tmp_ / "a.air"), ReadFile(a));
  EXPECT_EQ(ReadFile(tmp_ / "b.air"), ReadFile(b));
  // The folder for -d has to exist already; a missing one is tested further down and gives status
  // 1.
  fs::create_directories(tmp_ / "out");
  ASSERT_EQ(Tavo("resave -d " + Quote(tmp_ / "out") + " " + Quote(a) + " " + Quote(b)).status, 0);
  EXPECT_EQ(FilesIn(tmp_ / "out"), (std::vector<std::string>{"sparrow-fs6.air", "tern-fs6.air"}));
  EXPECT_EQ(ReadFile(tmp_ / "out" / "tern-fs6.air"), ReadFile(b));
  // Two inputs of one name into one folder, an odd pair list, a missing folder.
  EXPECT_EQ(Tavo("resave -d " + Quote(tmp_ / "out") + " " + Quote(a) + " " + Quote(tmp_ / "a.air")).status, 0);
  fs::copy_file(a, tmp_ / "sparrow-fs6.air");
  // Both inputs would become out/sparrow-fs6.air, so the command is refused with status 2 rather
  // than letting one overwrite the other.
  EXPECT_EQ(Tavo("resave -d " + Quote(tmp_ / "out") + " " + Quote(a) + " " + Quote(tmp_ / "sparrow-fs6.air")).status, 2);
  EXPECT_EQ(Tavo("resave " + Quote(a) + " " + Quote(tmp_ / "x.air") + " " + Quote(b)).status, 2);
  // The first pair was complete, yet it is not written: the odd count is found before any output
  // is made.
  EXPECT_FALSE(fs::exists(tmp_ / "x.air"));
  EXPECT_EQ(Tavo("resave -d " + Quote(tmp_ / "nofolder") + " " + Quote(a)).status, 1);
  // One input that does not open: the others are still saved, and the status says so.
  const fs::path junk = tmp_ / "junk.air";
  std::ofstream(junk) << "junk";
  // The bad pair comes first, so the existence of c.air shows that the batch went on after the
  // failure.
  EXPECT_EQ(Tavo("resave " + Quote(junk) + " " + Quote(tmp_ / "j.air") + " " + Quote(a) + " " + Quote(tmp_ / "c.air")).status, 1);
  EXPECT_FALSE(fs::exists(tmp_ / "j.air"));
  EXPECT_TRUE(fs::exists(tmp_ / "c.air"));
}

// A name of 255 bytes, the longest a folder takes, is written by every command that writes: the
// temporary name beside it takes its short form. A resave batch leaves no temporary file either.
TEST_F(BatchCli, TheLongestNameIsWrittenByEveryCommand) {
  const fs::path a = Sample("sparrow-fs6.air");
  // 251 letters and the four of ".air" make the 255 bytes.
  const std::string stem(251, 'n');
  const fs::path out = tmp_ / "long";
  fs::create_directories(out);
  const fs::path longIn = out / (stem + ".air");
  fs::copy_file(a, longIn);
  // Each command writes under a different letter, so no check can be met by another command's
  // output. For tables it is the folder that has the long name, while the file inside has a short
  // one.
  const std::pair<std::string, fs::path> rows[] = {
      {"resave " + Quote(a) + " " + Quote(out / (std::string(251, 'r') + ".air")), out / (std::string(251, 'r') + ".air")},
      {"report " + Quote(a) + " " + Quote(out / (std::string(251, 'p') + ".txt")), out / (std::string(251, 'p') + ".txt")},
      {"set " + Quote(a) + " txtMGTOW=2600 -o " + Quote(out / (std::string(251, 's') + ".air")),
       out / (std::string(251, 's') + ".air")},
      {"tables " + Quote(a) + " --csv " + Quote(out / std::string(255, 'c')), out / std::string(255, 'c') / "table0400.csv"},
  };
  for (const auto& [args, written] : rows) {
    SCOPED_TRACE(args.substr(0, 40));
    const Outcome run = Tavo(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(written));
  }
  fs::create_directories(tmp_ / "batch");
  const Outcome batch = Tavo("resave -d " + Quote(tmp_ / "batch") + " " + Quote(longIn) + " " + Quote(a));
  EXPECT_EQ(batch.status, 0) << batch.err;
  EXPECT_EQ(ReadFile(tmp_ / "batch" / (stem + ".air")).size(), ReadFile(a).size());
  // The exact list leaves no room for a leftover temporary file. The long name comes first because
  // "n" sorts before "s".
  EXPECT_EQ(FilesIn(tmp_ / "batch"), (std::vector<std::string>{stem + ".air", "sparrow-fs6.air"}));
}

// A resave batch writes every output it can and names each one it cannot.
TEST_F(BatchCli, AResaveBatchWritesWhatItCanAndNamesTheRest) {
  const fs::path a = Sample("sparrow-fs6.air"), b = Sample("tern-fs6.air");
  // A folder stands where the first output should go, so that save must fail while the second pair
  // can still succeed.
  fs::create_directories(tmp_ / "folder.air");
  const Outcome run = Tavo("resave " + Quote(a) + " " + Quote(tmp_ / "folder.air") + " " + Quote(b) + " " +
                           Quote(tmp_ / "b.air"));
  EXPECT_EQ(run.status, 1);
  // The file is named once.
  EXPECT_EQ(run.err, "The AIR file could not be written: " + (tmp_ / "folder.air").string() + " is a folder.\n");
  EXPECT_EQ(ReadFile(tmp_ / "b.air"), ReadFile(b));
  // The failed save must not have replaced the folder with a file.
  EXPECT_TRUE(fs::is_directory(tmp_ / "folder.air"));
}

}  // namespace
}  // namespace tavo32
