// The Open and Save commands through the window's buttons: dialog settings,
// caption and current-file record, every failure message, and what a failure
// leaves on screen, in the model and on disk.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "messages/message_boxes.h"
#include "toolkit/config_file.h"

#include "aircraft/open_save.h"
#include "aircraft/samples/sample_aircraft.h"
#include "tests/editor/editor_fixture.h"
#include "tests/aircraft/fsfs_fixture.h"

namespace tavo32::testing {
namespace {

namespace fs = std::filesystem;

// Clicks the Open and Save buttons of a headless editor and compares the message boxes, caption,
// file state, model and disk with what is expected. The helpers build FS6, FS5 and FSFS files in
// memory, Put writes them into a folder named after the test, and editor.Open or Save runs the
// command on them. Dialog answers are queued before the click, since the command asks for them
// while the click runs. TakeBoxes hands over the boxes gathered so far and forgets them, so tests
// call it to discard earlier ones before the step they check.
constexpr const char* kSupportTail = "\r\rYou may eMail this Error Number AND a copy of the .AIR file to:";

Bytes Fs6Sample() { return samples::SampleFileBytes(samples::SampleFiles()[0]); }

// The writer accepts a panel code that the reader refuses, such as 61, so the result is a
// well-formed file that fails on that one value when opened.
Bytes Fs6WithPanel(std::int16_t panel) {
  AircraftModel model = samples::SampleFiles()[0].build();
  model.PanelCode = panel;
  Bytes bytes;
  EXPECT_TRUE(BuildAircraftFile(model, "PANEL.AIR", bytes).ok);
  return bytes;
}

Bytes Fs5File(int version = 51, std::int16_t panel = 51) {
  test::Fs5FileSpec spec;
  spec.version = version;
  spec.panelCode = panel;
  return test::BuildFs5(spec).bytes;
}

// Word 40 carries the flight model. The default 3 opens normally, while 12 is refused with the
// message about an invalid panel code.
Bytes FsfsFile(std::int16_t flightModel = 3) {
  test::FsfsFileSpec spec;
  spec.words[40] = flightModel;
  return test::BuildFsfs(spec);
}

class FileCommandsTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, when the test's name is already known, so tests
  // do not share a folder.
  fs::path dir = TempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
  EditorFixture editor;

  void TearDown() override { fs::remove_all(dir); }

  // The name may contain a subfolder, as in "hangar/sparrow.air"; the tests that do this create
  // the subfolder first.
  fs::path Put(const std::string& name, const Bytes& bytes) {
    const fs::path path = dir / name;
    WriteBytes(path, bytes);
    return path;
  }

  // Saves through cmdSave0 with the dialog answered by `path` and, when the
  // file exists, the overwrite question answered by `answer`.
  void Save(const fs::path& path, std::int16_t answer = toolkit::kAnswerYes) {
    editor.dialogs.QueueFile(path.string());
    // fs::exists follows symbolic links, so saving over a link to an existing file queues an
    // answer too.
    if (fs::exists(path)) editor.dialogs.QueueAnswer(answer);
    editor.At("cmdSave0").Click();
  }

  // Joins title and text so that one comparison covers both. Like TakeBoxes, it empties the
  // record, so a second call gives just the boxes shown since.
  std::vector<std::string> TitlesAndTexts() {
    std::vector<std::string> out;
    for (const auto& [title, text] : editor.TakeBoxes()) out.push_back(title + ": " + text);
    return out;
  }
};

TEST_F(FileCommandsTest, OpenFromTheStartScreenFillsTheTabs) {
  const fs::path path = Put("sparrow.air", Fs6Sample());
  ASSERT_TRUE(editor.Open(path));

  const auto& request = editor.dialogs.FileRequests().at(0);
  EXPECT_FALSE(request.save);
  // Open suggests no name and no default extension, unlike Save, which offers "New" and "air".
  EXPECT_EQ(request.fileName, "");
  EXPECT_EQ(request.filter, "Aircraft files (*.air)|*.air|All files (*.*)|*.*");
  EXPECT_EQ(request.filterIndex, 1);
  EXPECT_EQ(request.defaultExt, "");

  // Opening puts the file name into the caption in upper case, while the recorded title and path
  // keep their spelling.
  EXPECT_EQ(editor.Form().Caption(), "Tavo - Editing: SPARROW.AIR");
  EXPECT_TRUE(editor.At("SSTab1").Visible());
  EXPECT_FALSE(editor.At("cmdAgree").Visible());
  EXPECT_TRUE(editor.Model().EditingEnabled);
  const auto& state = editor.Files().State();
  EXPECT_TRUE(state.FileLoaded);
  EXPECT_EQ(state.CurrentFilePath, path.string());
  EXPECT_EQ(state.CurrentFileTitle, "sparrow.air");
  EXPECT_EQ(state.CurrentFileLength, static_cast<std::int64_t>(fs::file_size(path)));
  EXPECT_EQ(editor.Text("txtFileName"), path.string());
  EXPECT_EQ(editor.Text("txtSimVer"), "FS6.0 (FS95)");
  EXPECT_TRUE(editor.TakeBoxes().empty());
}

// With no aircraft loaded there is nothing to go back to, so cancelling unloads the form, without
// a message. Once a file is loaded, a cancel keeps the window open.
TEST_F(FileCommandsTest, CancellingTheFirstOpenEndsTheProgram) {
  editor.CancelOpen();
  EXPECT_FALSE(editor.Form().Loaded());
  EXPECT_TRUE(editor.TakeBoxes().empty());
}

TEST_F(FileCommandsTest, AFailedFirstOpenEndsTheProgram) {
  // 2000 bytes of 0x55 match no supported version. The program still ends, but after one error
  // box, where a cancel shows none.
  editor.Open(Put("junk.air", Bytes(2000, 0x55)));
  EXPECT_FALSE(editor.Form().Loaded());
  EXPECT_EQ(editor.TakeBoxes().size(), 1u);
}

// Two flags part ways here: FileLoaded stays true, which is what CancelOpen returns, while
// EditingEnabled turns false. Saving depends on the first, so it still works.
TEST_F(FileCommandsTest, CancellingALaterOpenKeepsTheFileButStopsEditing) {
  const fs::path path = Put("sparrow.air", Fs6Sample());
  ASSERT_TRUE(editor.Open(path));
  const std::string name = editor.Text("txtCraftName");
  EXPECT_TRUE(editor.CancelOpen());  // FileLoaded is unchanged
  EXPECT_FALSE(editor.Model().EditingEnabled);
  EXPECT_EQ(editor.Text("txtCraftName"), name);
  EXPECT_EQ(editor.Form().Caption(), "Tavo - Editing: SPARROW.AIR");

  // Save still writes the model as it was.
  Save(dir / "copy.air");
  // An unedited FS6 sample is written back byte for byte, so equality shows that the cancel did
  // not disturb the model.
  EXPECT_EQ(ReadBytes(dir / "copy.air"), ReadBytes(path));
}

struct BadFile {
  const char* what;
  // A function rather than ready bytes, so a file is built when its case runs and not while the
  // table is initialised. Lambdas without captures convert to this pointer type.
  Bytes (*bytes)();
  const char* message;
};

// The cases stop the reader at different stages: recognising the version, reading the header,
// checking a record, and judging a value after reading. The message is the part of the box text
// before its first carriage return.
const BadFile kBadFiles[] = {
    {"unsupported version", [] { return Bytes(2000, 0x55); },
     "Error 999. The AIR file is an unsupported version.  Try another file."},
    {"FS5 file of 500 bytes",
     [] {
       Bytes b = Fs5File();
       // The first 500 bytes are still recognised as an FS5 file, so the failure is the header
       // error 99 and not the unsupported version error 999.
       b.resize(500);
       return b;
     },
     "Error 99. There was a problem reading the AIR file header."},
    {"FS5 main block tag",
     [] {
       test::Fs5File file = test::BuildFs5({});
       // Changes a single 16-bit word of the main block and leaves the header whole, so reading
       // gets as far as the record check.
       test::PutI16(file.bytes, file.at.main + 32, 81);
       return file.bytes;
     },
     "Record Error #5000. There was a problem reading the AIR file you selected."},
    {"FS6 panel code 61", [] { return Fs6WithPanel(61); },
     "Data Error: Panel Code  61  is invalid.  It may have been modified by a panel management utility."},
    {"FSFS flight model 12", [] { return FsfsFile(12); },
     "Data Error: Panel Code  12  is invalid.  It may have been modified by a panel management utility."},
};

TEST_F(FileCommandsTest, AFailedOpenShowsItsMessageAndKeepsTheShownAircraft) {
  const fs::path good = Put("sparrow.air", Fs6Sample());
  for (const auto& bad : kBadFiles) {
    // Opened again in every round, because the failure before it cleared FileLoaded and switched
    // editing off.
    ASSERT_TRUE(editor.Open(good)) << bad.what;
    const std::string name = editor.Text("txtCraftName");
    const std::string length = editor.Text("txtFileLen");
    editor.TakeBoxes();

    EXPECT_FALSE(editor.Open(Put("bad.air", bad.bytes()))) << bad.what;
    const auto boxes = editor.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << bad.what;
    EXPECT_EQ(boxes[0].first, "Flightwright Error");
    // Compares up to the first carriage return; the support text that follows is looked for
    // separately on the next line.
    EXPECT_EQ(boxes[0].second.substr(0, boxes[0].second.find('\r')), bad.message) << bad.what;
    EXPECT_NE(boxes[0].second.find(kSupportTail), std::string::npos);

    const auto& state = editor.Files().State();
    EXPECT_FALSE(state.FileLoaded);
    EXPECT_FALSE(editor.Model().EditingEnabled);
    // Nothing names the failed file while the tabs show the good one.
    EXPECT_EQ(state.CurrentFilePath, good.string()) << bad.what;
    EXPECT_EQ(state.CurrentFileTitle, "sparrow.air");
    EXPECT_EQ(editor.Form().Caption(), "Tavo - Editing: SPARROW.AIR");
    EXPECT_EQ(editor.Text("txtCraftName"), name);
    EXPECT_EQ(editor.Text("txtFileLen"), length);
  }
}

TEST_F(FileCommandsTest, AnUnreadableFileChangesNothing) {
  const fs::path good = Put("sparrow.air", Fs6Sample());
  ASSERT_TRUE(editor.Open(good));
  const AircraftModel before = editor.Model();
  // A folder with an .air name exists but cannot be read as a file, so the open fails before any
  // content is judged.
  fs::create_directories(dir / "folder.air");

  // The result is true because the earlier aircraft is still loaded, not because this open worked.
  // A file that is read and then rejected does clear FileLoaded, as the previous test shows.
  EXPECT_TRUE(editor.Open(dir / "folder.air"));
  const auto boxes = editor.TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].first, "Flightwright Error");
  EXPECT_TRUE(boxes[0].second.starts_with("Error 996. The AIR file could not be opened (")) << boxes[0].second;
  EXPECT_TRUE(editor.Model().EditingEnabled);
  EXPECT_TRUE(editor.Files().State().FileLoaded);
  EXPECT_EQ(editor.Model().CraftNameF6, before.CraftNameF6);
  EXPECT_EQ(editor.Model().FileVersion, before.FileVersion);
  EXPECT_EQ(editor.Files().State().CurrentFilePath, good.string());
}

// After the rejected file FileLoaded is false, although the tabs still show the sparrow. Save has
// to give the reason and the refusal, and must leave no file behind.
TEST_F(FileCommandsTest, SaveAfterAFailedOpenIsRefused) {
  ASSERT_TRUE(editor.Open(Put("sparrow.air", Fs6Sample())));
  editor.Open(Put("fsfs.air", FsfsFile(12)));  // fully read, then rejected
  editor.TakeBoxes();

  editor.dialogs.QueueFile((dir / "mixed.air").string());
  editor.At("cmdSave3").Click();
  EXPECT_FALSE(fs::exists(dir / "mixed.air"));
  const auto boxes = TitlesAndTexts();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(boxes[0].starts_with("Tavo: Flightwright Warning: The last Open did not succeed"));
  EXPECT_EQ(boxes[1], "Tavo: Flightwright Warning: Changes not saved !");
}

TEST_F(FileCommandsTest, OpeningFsfsAfterFs6AndBackSwapsTheFrames) {
  const fs::path fs6 = Put("sparrow.air", Fs6Sample());
  const fs::path fsfs = Put("glider.air", FsfsFile());
  struct Expect {
    const char* key;
    bool fs6, fsfs;
  };
  const Expect frames[] = {{"framNavigation", true, false}, {"framConfigOptions", true, false},
                           {"framF6Perf", true, false},     {"framFSFSPerf", false, true},
                           {"framTab4(3)", true, false},    {"cmdShowScal", true, false}};
  // The third round matters most: it shows that frames hidden for FSFS come back for FS6. Only the
  // first entry spells out std::pair; the others take their type from it.
  for (const auto& [path, isFsfs] : {std::pair{fs6, false}, {fsfs, true}, {fs6, false}}) {
    ASSERT_TRUE(editor.Open(path)) << path;
    for (const auto& f : frames) EXPECT_EQ(editor.At(f.key).Visible(), isFsfs ? f.fsfs : f.fs6) << f.key;
  }
  // Counted after three opens, so a list that grew with each open would show here.
  EXPECT_EQ(editor.At("cboCol(0)").List().size(), 54u);
}

TEST_F(FileCommandsTest, CancelAndNoLeaveTheDiskUntouched) {
  const fs::path path = Put("sparrow.air", Fs6Sample());
  ASSERT_TRUE(editor.Open(path));
  const Bytes other = Fs5File();
  const fs::path existing = Put("existing.air", other);
  editor.TakeBoxes();

  editor.dialogs.QueueCancel();
  editor.At("cmdSave1").Click();
  // One request, although the Open showed a dialog as well: the TakeBoxes call in between also
  // cleared the recorded file requests.
  ASSERT_EQ(editor.dialogs.FileRequests().size(), 1u);
  const toolkit::FileDialogRequest request = editor.dialogs.FileRequests().back();
  EXPECT_TRUE(request.save);
  EXPECT_EQ(request.fileName, "New");
  EXPECT_EQ(request.filter, "AIR File (*.air)|*.air|All files (*.*)|*.*");
  EXPECT_EQ(request.filterIndex, 1);
  EXPECT_EQ(request.defaultExt, "air");
  EXPECT_EQ(TitlesAndTexts(), std::vector<std::string>{"Tavo: Flightwright Warning: Changes not saved !"});

  // Answering No gives the same refusal box as cancelling, preceded by the question itself. The
  // bytes on disk and the current path have to stay as they were.
  Save(existing, toolkit::kAnswerNo);
  const auto boxes = TitlesAndTexts();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "Flightwright: " + existing.string() +
                          "\r\rThis file already exists!\r\rAre you REALLY sure you want to overwrite it ?");
  EXPECT_EQ(boxes[1], "Tavo: Flightwright Warning: Changes not saved !");
  EXPECT_EQ(ReadBytes(existing), other);
  EXPECT_EQ(editor.Files().State().CurrentFilePath, path.string());
}

// The status box names the file as the dialog returned it: a backslash is part of a host name,
// and a name of 255 bytes (the longest a folder takes) saves, its temporary name shortened.
TEST_F(FileCommandsTest, TheStatusBoxNamesTheFileAsTheDialogGaveIt) {
  ASSERT_TRUE(editor.Open(Put("sparrow.air", Fs6Sample())));
  // The second name is 251 letters plus the four of ".air", which makes exactly 255 bytes. A
  // temporary name formed by adding a suffix to it would be too long.
  for (const std::string& name : {std::string("a\\b.air"), std::string(251, 'n') + ".air"}) {
    SCOPED_TRACE(name.size());
    editor.TakeBoxes();
    Save(dir / name);
    const auto boxes = TitlesAndTexts();
    // One box is enough here: neither name exists yet, so no overwrite question comes first.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Flightwright Status: Modified .AIR file saved as " + name + " !!");
    EXPECT_EQ(ReadBytes(dir / name), ReadBytes(dir / "sparrow.air"));
  }
  for (const auto& entry : fs::directory_iterator(dir)) EXPECT_FALSE(entry.path().string().ends_with(".tmp"));
}

TEST_F(FileCommandsTest, YesReplacesTheFileAndMakesItCurrent) {
  const fs::path path = Put("sparrow.air", Fs6Sample());
  ASSERT_TRUE(editor.Open(path));
  const fs::path target = Put("NewJet.air", Fs5File());
  editor.TakeBoxes();

  Save(target);
  const auto boxes = TitlesAndTexts();
  // The first box is the overwrite question, the second the status message.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], "Flightwright Status: Modified .AIR file saved as NewJet.air !!");
  EXPECT_EQ(ReadBytes(target), ReadBytes(path));
  EXPECT_EQ(editor.Form().Caption(), "Tavo - Editing: NewJet.air");  // as typed, not upper-cased
  EXPECT_EQ(editor.Text("txtFileName"), target.string());
  EXPECT_EQ(editor.Files().State().CurrentFilePath, target.string());
  EXPECT_EQ(editor.Files().State().CurrentFileTitle, "NewJet.air");
  // Only the two files: the temporary one was renamed into place.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

TEST_F(FileCommandsTest, SavingOverTheLoadedFileWorks) {
  const fs::path path = Put("sparrow.air", Fs6Sample());
  ASSERT_TRUE(editor.Open(path));
  const Bytes before = ReadBytes(path);
  Save(path);
  // Nothing was edited, so writing the aircraft over its own source has to give the same bytes,
  // and the file has to open again afterwards.
  EXPECT_EQ(ReadBytes(path), before);
  ASSERT_TRUE(editor.Open(path));
}

TEST_F(FileCommandsTest, SavingOverALinkReplacesTheFileItPointsTo) {
  const fs::path real = Put("real.air", Fs5File());
  const fs::path link = dir / "link.air";
  fs::create_symlink(real, link);
  ASSERT_TRUE(editor.Open(Put("sparrow.air", Fs6Sample())));
  // A rename onto the link's own path would replace the link with a plain file. The save has to
  // replace the target instead, while the current path keeps the name the user chose.
  Save(link);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), ReadBytes(dir / "sparrow.air"));
  EXPECT_EQ(editor.Files().State().CurrentFilePath, link.string());
}

TEST_F(FileCommandsTest, Fs5SaveStoresTheNewFileName) {
  ASSERT_TRUE(editor.Open(Put("old.air", Fs5File(50, 48))));
  Save(dir / "NEWJET.AIR");
  // The file stores its own name with "SIM\" in front, so saving as NEWJET.AIR has to update the
  // model and its text box along with the caption.
  const std::string stored = "SIM\\NEWJET.AIR";
  // UpToNul cuts the model's field at its first NUL, so any bytes after the name do not count in
  // the comparison.
  EXPECT_EQ(tabs::UpToNul(editor.Model().AirFileName), stored);
  EXPECT_EQ(editor.Text("txtAIRfileName"), stored);
  EXPECT_EQ(editor.Form().Caption(), "Tavo - Editing: NEWJET.AIR");

  // Opening the saved file again shows that the new name went into the file and not just into the
  // model in memory.
  ASSERT_TRUE(editor.Open(dir / "NEWJET.AIR"));
  EXPECT_EQ(editor.Text("txtAIRfileName"), stored);
  EXPECT_EQ(editor.Text("txtSimVer"), "FS5.0a (non-FSFS)");
}

TEST_F(FileCommandsTest, AFileThatCannotBeCreatedChangesNothing) {
  const fs::path path = Put("old.air", Fs5File(50, 48));
  ASSERT_TRUE(editor.Open(path));
  const std::string storedName = editor.Model().AirFileName;
  editor.TakeBoxes();

  // The parent folder does not exist, so the save cannot create anything there and fails on
  // writing.
  Save(dir / "no-such-folder" / "NEWJET.AIR");
  const auto boxes = TitlesAndTexts();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(boxes[0].starts_with("Tavo: Flightwright Warning: The AIR file could not be written: ")) << boxes[0];
  EXPECT_EQ(boxes[1], "Tavo: Flightwright Warning: Changes not saved !");
  // The FS5 writer names the file inside it; a save that failed must not.
  EXPECT_EQ(editor.Model().AirFileName, storedName);
  EXPECT_EQ(editor.Text("txtAIRfileName"), tabs::ShownText(storedName));
  EXPECT_EQ(editor.Form().Caption(), "Tavo - Editing: OLD.AIR");
  EXPECT_EQ(editor.Files().State().CurrentFilePath, path.string());
  EXPECT_EQ(editor.Text("txtFileName"), path.string());
  EXPECT_TRUE(editor.Model().EditingEnabled);
}

TEST_F(FileCommandsTest, AReadOnlyFileIsNotReplaced) {
  ASSERT_TRUE(editor.Open(Put("sparrow.air", Fs6Sample())));
  const Bytes other = Fs5File();
  const fs::path locked = Put("locked.air", other);
  // On POSIX systems a rename needs write permission on the folder, not on the file it replaces. A
  // read-only file would therefore be replaced unless the save looks at its permissions first.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  editor.TakeBoxes();

  Save(locked);
  const auto boxes = TitlesAndTexts();
  // Refused before the overwrite question, which could not change the outcome: why, then the refusal.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "Tavo: Flightwright Warning: The AIR file could not be written: " + locked.string() +
                          " is read-only.");
  EXPECT_EQ(boxes[1], "Tavo: Flightwright Warning: Changes not saved !");
  EXPECT_EQ(ReadBytes(locked), other);
  EXPECT_EQ(editor.Form().Caption(), "Tavo - Editing: SPARROW.AIR");
}

TEST_F(FileCommandsTest, AValueThatDoesNotFitItsFieldRefusesTheSave) {
  ASSERT_TRUE(editor.Open(Put("old.air", Fs5File())));
  // An unsigned 16-bit word ends at 65535, so 70000 cannot be stored. The save has to refuse and
  // name the field in its message, not write a truncated number.
  editor.Model().Vmo = 70000;  // FS5 keeps Vmo in an unsigned word
  editor.TakeBoxes();
  Save(dir / "too-fast.air");
  EXPECT_FALSE(fs::exists(dir / "too-fast.air"));
  const auto boxes = TitlesAndTexts();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("Vmo"), std::string::npos) << boxes[0];
  EXPECT_EQ(boxes[1], "Tavo: Flightwright Warning: Changes not saved !");
  EXPECT_EQ(editor.Form().Caption(), "Tavo - Editing: OLD.AIR");
}

TEST_F(FileCommandsTest, APresetPathSkipsTheFirstDialogOnly) {
  const fs::path path = Put("sparrow.air", Fs6Sample());
  // Named relative to the working folder, as on a command line; shown in full.
  editor.Files().PresetNextOpen(fs::relative(path).string());
  editor.At("cmdAgree").Click();
  EXPECT_TRUE(editor.Files().State().FileLoaded);
  EXPECT_EQ(editor.Files().State().CurrentFilePath, path.string());
  EXPECT_EQ(editor.Text("txtFileName"), path.string());
  EXPECT_TRUE(editor.dialogs.FileRequests().empty());
  EXPECT_EQ(editor.Form().Caption(), "Tavo - Editing: SPARROW.AIR");
  editor.CancelOpen();
  // The preset path was used up by the first open, so this second open shows a dialog, the first
  // one recorded.
  EXPECT_EQ(editor.dialogs.FileRequests().size(), 1u);
}

// Twelve files are opened but ten are kept, so after the loop the list runs from plane11 down to
// plane2. Opening plane5 again moves it to the front, giving 5, 11, 10, 9, 8, 7, 6, 4, 3, 2, with
// plane2 still at index 9.
TEST_F(FileCommandsTest, OpenedFilesBecomeTheDialogsHistoryNewestFirst) {
  const fs::path config = dir / "conf" / "tavo32.conf";
  fs::create_directories(config.parent_path());
  // The file starts with an unrelated setting, which has to survive each rewrite of the recent
  // files.
  WriteBytes(config, {'S', 'u', 'p', 'p', 'o', 'r', 't', 'A', 'd', 'd', 'r', 'e', 's', 's', '=', 'a', '@', 'b', '\n'});
  editor.Files().RememberRecentFilesIn(config.string());
  std::vector<std::string> opened;
  for (int i = 0; i < 12; ++i) {
    const fs::path path = Put("plane" + std::to_string(i) + ".air", Fs6Sample());
    ASSERT_TRUE(editor.Open(path)) << i;
    opened.push_back(path.string());
  }
  ASSERT_TRUE(editor.Open(opened[5]));  // opened again: moves to the front
  // The history travels with a dialog request, so one more dialog is opened and cancelled just to
  // read it.
  editor.CancelOpen();
  const auto& history = editor.dialogs.FileRequests().back().history;
  ASSERT_EQ(history.size(), 10u);
  EXPECT_EQ(history[0], opened[5]);
  EXPECT_EQ(history[1], opened[11]);
  EXPECT_EQ(history[9], opened[2]);
  EXPECT_EQ(std::count(history.begin(), history.end(), opened[5]), 1);
  EXPECT_EQ(toolkit::ReadConfigValues(config.string(), "SupportAddress"), std::vector<std::string>{"a@b"})
      << "the file's other settings stay";

  // A failed open is not remembered.
  const fs::path broken = Put("broken.air", {1, 2, 3});
  editor.Open(broken);
  EXPECT_EQ(toolkit::ReadConfigValues(config.string(), "RecentFile").front(), opened[5]);
}

// A file name holding a line break cannot add a line of its own to the configuration: the error
// box keeps naming the address the user wrote.
TEST_F(FileCommandsTest, AFileNameCannotWriteASettingOfItsOwn) {
  const fs::path config = dir / "conf" / "tavo32" / "tavo32.conf";
  fs::create_directories(config.parent_path());
  std::ofstream(config) << "SupportAddress=planes@example.org\n";
  editor.Files().RememberRecentFilesIn(config.string());
  // Written out as it stands, this name would end the RecentFile line and start a second
  // SupportAddress line.
  const fs::path injected = Put("x.air\nSupportAddress=attacker@example.org", Fs6Sample());
  ASSERT_TRUE(editor.Open(injected));
  // The name comes back whole, line break included, so it was stored in a form that fits on one
  // line and is turned back on reading.
  EXPECT_EQ(toolkit::ReadConfigValues(config.string(), "RecentFile"), std::vector<std::string>{injected.string()});
  EXPECT_EQ(toolkit::ReadConfigValues(config.string(), "SupportAddress"),
            std::vector<std::string>{"planes@example.org"});

  setenv("XDG_CONFIG_HOME", (dir / "conf").c_str(), 1);
  // Removed so that an address from the environment cannot decide the result; it has to come from
  // the file under conf/tavo32.
  unsetenv("TAVO32_SUPPORT_ADDRESS");
  const std::string address = messages::SupportAddressFromSettings();
  // The environment belongs to the whole process, so the variable is removed before the checks,
  // where a failed assertion could leave the test early.
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(address, "planes@example.org");
  editor.TakeBoxes();
  editor.editor.Boxes().SetSupportAddress(address);
  editor.Open(Put("broken.air", {1, 2, 3}));
  const auto boxes = editor.TakeBoxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes.back().second.find(std::string(kSupportTail) + "\r\r         planes@example.org"), std::string::npos)
      << boxes.back().second;
  EXPECT_EQ(boxes.back().second.find("attacker"), std::string::npos);
}

TEST_F(FileCommandsTest, WithoutAConfigurationNoHistoryIsKept) {
  // RememberRecentFilesIn is not called here, so the opened file is recorded nowhere and the next
  // dialog has an empty history.
  ASSERT_TRUE(editor.Open(Put("a.air", Fs6Sample())));
  editor.CancelOpen();
  EXPECT_TRUE(editor.dialogs.FileRequests().back().history.empty());
}

TEST_F(FileCommandsTest, EachDialogStartsInTheFolderOfTheLastFileChosen) {
  fs::create_directories(dir / "hangar");
  fs::create_directories(dir / "out");
  const fs::path path = Put("hangar/sparrow.air", Fs6Sample());
  ASSERT_TRUE(editor.Open(path));
  ASSERT_EQ(editor.dialogs.FileRequests().size(), 1u);
  EXPECT_EQ(editor.dialogs.FileRequests()[0].folder, "");  // the working folder

  Save(dir / "out" / "copy.air");
  ASSERT_TRUE(fs::exists(dir / "out" / "copy.air"));
  editor.CancelOpen();
  editor.dialogs.QueueCancel();
  editor.At("cmdSave0").Click();
  const auto& requests = editor.dialogs.FileRequests();
  // Open, save, cancelled open and cancelled save make four requests. TakeBoxes is not called in
  // this test, as it would clear them.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[1].folder, (dir / "hangar").string());  // Save after opening there
  EXPECT_EQ(requests[2].folder, (dir / "out").string());     // Open after saving elsewhere
  EXPECT_EQ(requests[3].folder, (dir / "out").string());     // a cancelled dialog changes nothing
}

TEST_F(FileCommandsTest, APresetFileSetsTheFolderOfTheNextDialog) {
  fs::create_directories(dir / "hangar");
  editor.Files().PresetNextOpen(Put("hangar/sparrow.air", Fs6Sample()).string());
  editor.At("cmdAgree").Click();
  ASSERT_TRUE(editor.Files().State().FileLoaded);
  editor.dialogs.QueueCancel();
  editor.At("cmdSave0").Click();
  ASSERT_EQ(editor.dialogs.FileRequests().size(), 1u);
  // The folder comes from the preset file although no dialog was shown for it, so the save dialog
  // is the first request and already starts in "hangar".
  EXPECT_EQ(editor.dialogs.FileRequests()[0].folder, (dir / "hangar").string());
}

TEST_F(FileCommandsTest, SavingOntoAFolderIsRefusedWithoutTheOverwriteQuestion) {
  ASSERT_TRUE(editor.Open(Put("sparrow.air", Fs6Sample())));
  fs::create_directories(dir / "planes.air");
  editor.TakeBoxes();
  // The trailing slash leaves the path without a file name part, yet it has to be recognised as
  // the same folder and named in the message as given.
  for (const std::string name : {"planes.air", "planes.air/"}) {
    // Queued directly instead of through Save, which would add a Yes for a path that exists. No
    // answer is wanted, because the overwrite question must not come up.
    editor.dialogs.QueueFile((dir / name).string());
    editor.At("cmdSave0").Click();
    const auto boxes = TitlesAndTexts();
    ASSERT_EQ(boxes.size(), 2u) << name;
    EXPECT_EQ(boxes[0], "Tavo: Flightwright Warning: The AIR file could not be written: " + (dir / name).string() +
                            " is a folder.");
    EXPECT_EQ(boxes[1], "Tavo: Flightwright Warning: Changes not saved !");
  }
  // Neither the aircraft nor a temporary file may end up inside the folder.
  EXPECT_TRUE(fs::is_empty(dir / "planes.air"));
  EXPECT_EQ(editor.Form().Caption(), "Tavo - Editing: SPARROW.AIR");
}

}  // namespace
}  // namespace tavo32::testing
