// UserDialogs::SelectFile: listing, highlight, preview thumbnails and the name field.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "texeditor/dialogs/file_names.h"
#include "texeditor/dialogs/user_dialogs.h"
#include "texeditor/platform/dos_files.h"
#include "texeditor/screen/colours.h"
#include "texeditor/screen/display_names.h"
#include "texeditor/screen/graphics_engine.h"
#include "texeditor/screen/key_codes.h"
#include "texeditor/screen/key_queue.h"
#include "texeditor/screen/text_window.h"

namespace texfab {
namespace {

// Module name that TEXFAB_MEMORY_FULL_CONSOLE prints beside the line number when EditName runs out
// of memory.
constexpr const char* kModule = "R8USER";
constexpr int kBoxWidth = 220;
constexpr int kBoxHeight = 172;
constexpr int kVisibleRows = 15;
// The 15 rows start at 21, 30 and so on up to 21 + 9 * 14 = 147, each 8 pixels high, so the last
// one ends at 154, just above the rule at 156.
constexpr int kListTop = 21;      // window row of the first entry
constexpr int kRowPitch = 9;
constexpr int kNameWidth = 70;    // list column: window x 1 up to the highlight frame's right edge
constexpr int kFieldWidth = 188;  // the name field right of "Name:"
// Names are drawn relative to the window, but the highlight, the mouse test and the preview use
// fixed screen coordinates. They fit only one place of the box, so moving or resizing it means
// changing them too.
constexpr int kFrameLeft = 21, kFrameRight = 91, kFrameTop = 37;  // screen coordinates
constexpr int kPreviewLeft = 102, kPreviewTop = 40, kPreviewSize = 128;
constexpr int kListClearRight = 100;  // screen column where the preview area begins, less one
constexpr std::uint8_t kCodeClearRight = 11;
constexpr std::uint8_t kCodeRule = 18;
// The literal is split because a hex escape takes in all hex digits that follow: joined up, the
// "a" of "ame:" would become part of \x0f.
constexpr std::string_view kNameLabel = "\x10\x1fN\x10\x0f" "ame:";

using colours::TextColour;

// One run of the selector. Run repeats listing, drawing and reading one key; the handlers change
// only the state, and the next pass draws it. entries_ belongs to the pattern in listed_, so full
// paths are built from listed_ and not from field_.
class FileSelector {
 public:
  FileSelector(UserDialogs& dialogs, std::string_view extension, bool reverse, std::string directory)
      : graphics_(dialogs.Graphics()), text_(dialogs.Text()), keys_(dialogs.Keys()), dialogs_(dialogs),
        reverse_(reverse) {
    place_.directory = std::move(directory);
    place_.extension = std::string(extension);
    for (char& c : place_.extension) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
  }

  // Returns kDialogOk with both strings set by Choose, or kDialogCancelled or kDialogOutOfMemory
  // with both left alone. An empty name starts with a pattern such as "C:\\TEX\\*.R8".
  int Run(std::string_view title, std::string& name, std::string& directory) {
    field_ = name.empty() ? place_.directory + "*" + place_.extension : name;
    DrawFrame(title);
    keys_.PushKey('N');  // name editing starts at once
    bool relist = true;
    for (;;) {
      if (relist) {
        if (Relist() != kDialogOk) return kDialogOutOfMemory;
        relist = false;
      }
      DrawList();
      DrawFieldAndDirectory();
      // The frame is erased before the key is handled, because Move may change top_ and selected_
      // and the old row would then be lost.
      const int frameRow = static_cast<int>(selected_ - top_);
      if (!entries_.empty()) DrawHighlight(frameRow, colours::kSelection);
      // Comes last because it reads from disk and breaks off when a key waits; by then the list
      // and the highlight already show the current state.
      DrawPreview();
      const int key = keys_.ReadKey();
      if (!entries_.empty()) DrawHighlight(frameRow, colours::kBackground);

      switch (key) {
        case keys::kUp: Move(-1); break;
        case keys::kDown: Move(1); break;
        case keys::kPgUp: Move(-kVisibleRows); break;
        case keys::kPgDn: Move(kVisibleRows); break;
        // A step as long as the whole list overshoots, and Move clamps it to the first or last
        // entry.
        case keys::kHome: Move(-static_cast<long>(entries_.size())); break;
        case keys::kEnd: Move(static_cast<long>(entries_.size())); break;
        case keys::kEsc: return kDialogCancelled;
        case keys::kMouse: ClickOnList(keys_.Mouse()); break;
        case keys::kEnter: {
          if (entries_.empty()) break;
          const FileEntry& entry = entries_[selected_];
          if (entry.directory) {
            // The pattern moves along with the directory: from "C:\\TEX\\*.R8", entering "OLD\\"
            // lists "C:\\TEX\\OLD\\*.R8". entries_ is refilled only on the next pass, so the
            // reference to the entry holds until then.
            place_.directory = EnterDirectory(DirectoryPartOf(listed_), entry);
            field_ = place_.directory + std::string(FilePartOf(listed_));
            relist = true;
            break;
          }
          return Choose(std::string(DirectoryPartOf(listed_)) + entry.name, name, directory);
        }
        case 'N':
        case 'n': {
          const int edit = EditName();
          if (edit == kDialogCancelled) return kDialogCancelled;
          if (edit == kChosen) return Choose(choice_, name, directory);
          // Only kNewPattern asks for a new listing. After kBackToList the list stays as it is,
          // and the press that InputLine pushed back is read on the next pass and reaches
          // ClickOnList.
          relist = edit != kBackToList;
          break;
        }
        default: break;
      }
    }
  }

 private:
  // EditName returns these alongside kDialogCancelled, so they keep clear of the DialogResult
  // values 0 to 4.
  static constexpr int kChosen = 100;
  static constexpr int kNewPattern = 101;
  static constexpr int kBackToList = 102;

  // A left press on a listed name selects it; the second press of a double click on the
  // selected name opens it as Enter does.
  void ClickOnList(const platform::MouseEvent& mouse) {
    if (mouse.kind != platform::MouseEvent::kPress || mouse.button != platform::MouseEvent::kLeft) return;
    // Rows above the list must be refused before the division, which rounds towards zero: y = 30
    // would give -7 / 9 = 0 and hit the first row.
    if (mouse.x < text_.Left() || mouse.x > kFrameRight || mouse.y < kFrameTop) return;
    // For example y = 56 gives 19 / 9 = row 2, which with top_ = 10 is entry 12.
    const int row = (mouse.y - kFrameTop) / kRowPitch;
    const std::size_t entry = top_ + static_cast<std::size_t>(row);
    if (row >= kVisibleRows || entry >= entries_.size()) return;
    const bool again = entry == selected_;
    selected_ = entry;
    // The pushed Enter is read on the next pass of Run, so a double click takes the same path as
    // the key.
    if (again && mouse.clicks >= 2) keys_.PushKey(keys::kEnter);
  }

  void DrawFrame(std::string_view title) {
    text_.OpenBox(kBoxWidth, kBoxHeight);
    text_.SetAlignment(Align::kCentre);
    text_.DrawText(0, 0, title, TextColour(colours::kHighlight));
    // The drawing methods that follow count on left alignment, as only the title is centred.
    text_.SetAlignment(Align::kLeft);
    text_.DrawGlyph(0, 8, kCodeRule, TextColour(colours::kText));
    text_.DrawText(1, 10, kNameLabel, TextColour(colours::kText));
    text_.DrawGlyph(0, 18, kCodeRule, TextColour(colours::kText));
    text_.DrawGlyph(0, 156, kCodeRule, TextColour(colours::kText));
  }

  // Starts again at the first entry. A directory that does not exist gives an empty list and no
  // error, so the user can still edit the name; only a listing that could not be built ends the
  // selector.
  int Relist() {
    listed_ = NormaliseSelectorName(field_, place_);
    entries_.clear();
    top_ = selected_ = 0;
    if (!SelectorDirectoryExists(listed_)) return kDialogOk;
    return ListSelectorEntries(listed_, entries_) == 0 ? kDialogOk : kDialogOutOfMemory;
  }

  // Keeps top_ <= selected_ < top_ + 15 and scrolls no further than needed: from entry 14 with
  // top_ = 0, one step down gives entry 15 and top_ = 1. The sum is signed so that a step up from
  // 0 is clamped instead of wrapping round.
  void Move(long delta) {
    if (entries_.empty()) return;
    const long last = static_cast<long>(entries_.size()) - 1;
    selected_ = static_cast<std::size_t>(std::clamp(static_cast<long>(selected_) + delta, 0L, last));
    if (selected_ < top_) top_ = selected_;
    if (selected_ >= top_ + kVisibleRows) top_ = selected_ - kVisibleRows + 1;
  }

  // A host name as shown in a place kWidth pixels wide (the file itself keeps the host name).
  std::string Shown(std::string_view hostName, int width) const {
    return FitKeepingEnd(HostTextToGlyphs(hostName), width, text_);
  }

  void DrawList() {
    for (int k = 0; k < kVisibleRows; ++k) {
      const int y = kListTop + kRowPitch * k;
      // Cleared even for rows past the end of the list, so that a shorter listing leaves no old
      // names behind.
      graphics_.FillRectangle(text_.Left(), text_.Top() + y, kListClearRight, text_.Top() + y + 7,
                              colours::kBackground);
      const std::size_t i = top_ + static_cast<std::size_t>(k);
      if (i >= entries_.size()) continue;
      const FileEntry& entry = entries_[i];
      const std::uint8_t colour = entry.directory     ? colours::kHighlight
                                  : entry.r8Candidate ? colours::kValue
                                                      : colours::kText;
      text_.DrawText(1, y, Shown(entry.name, kNameWidth), TextColour(colour));
    }
  }

  void DrawFieldAndDirectory() {
    // Covers the same columns as the InputLine call in EditName (24 to 212), and the text starts
    // at 25 in both, so it does not shift when editing begins.
    graphics_.FillRectangle(text_.Left() + 24, text_.Top() + 10, text_.Left() + 24 + 188, text_.Top() + 17,
                            colours::kBackground);
    text_.DrawText(25, 10, Shown(field_, kFieldWidth), TextColour(colours::kValue));
    std::string line = Shown(place_.directory, text_.Width() - 1);
    line += static_cast<char>(kCodeClearRight);
    text_.DrawText(1, 158, line, TextColour(colours::kText));
  }

  void DrawHighlight(int row, std::uint8_t colour) {
    // Each frame is 9 pixels high, equal to the row pitch: row 0 takes 37 to 45 and row 1 starts
    // at 46, so erasing one leaves its neighbours whole.
    graphics_.Rectangle(kFrameLeft, kFrameTop + kRowPitch * row, kFrameRight, kFrameTop + 8 + kRowPitch * row,
                        colour);
  }

  // Every second pixel of every second row of the highlighted texture; stops when a key waits.
  void DrawPreview() {
    const int right = kPreviewLeft + kPreviewSize - 1, bottom = kPreviewTop + kPreviewSize - 1;
    if (entries_.empty() || !entries_[selected_].r8Candidate) {
      graphics_.FillRectangle(kPreviewLeft, kPreviewTop, right, bottom, colours::kBackground);
      return;
    }
    platform::DosFile file;
    const std::string path = std::string(DirectoryPartOf(listed_)) + entries_[selected_].name;
    if (file.Open(path, platform::OpenMode::kRead) != 0) {
      graphics_.FillRectangle(kPreviewLeft, kPreviewTop, right, bottom, colours::kBackground);
      return;
    }
    std::array<std::uint8_t, 256> row{};
    std::array<std::uint8_t, kPreviewSize> thumb{};
    for (int k = 0; k < kPreviewSize; ++k) {
      // Breaking off leaves a partly drawn thumbnail, which Run draws afresh on its next pass.
      if (keys_.KeyWaiting()) return;
      // Thumbnail row 5 comes from texture row 10, at offset 2 * 5 * 256 = 2560.
      if (file.Seek(2L * k * 256, platform::SeekFrom::kStart) < 0) return;
      if (file.Read(row.data(), row.size()) != static_cast<long>(row.size())) return;
      for (int i = 0; i < kPreviewSize; ++i) thumb[i] = row[2 * i];
      const int y = reverse_ ? bottom - k : kPreviewTop + k;
      graphics_.DrawImage(kPreviewLeft, y, kPreviewSize, 1, thumb.data());
    }
  }

  // kDialogCancelled, kChosen (choice_ set) or kNewPattern (field_ and place_ set).
  int EditName() {
    std::string edit = field_;
    for (;;) {
      const int result = dialogs_.InputLine(24, 10, 189, TextColour(colours::kValue), colours::kSelection, 79,
                                            edit, kFileNameChars, true);
      if (result == kDialogOutOfMemory) {
        // The message goes to the console, so graphics mode has to end first.
        graphics_.LeaveGraphics();
        TEXFAB_MEMORY_FULL_CONSOLE(kModule);
      }
      if (result == kDialogCancelled) return kDialogCancelled;
      if (result == kDialogMouse) return kBackToList;
      const std::string normalised = NormaliseSelectorName(edit, place_);
      // InputLine wrote the typed text back into edit, so the user goes on from it and need not
      // start again from field_.
      if (!SelectorDirectoryExists(normalised)) continue;  // edited again
      if (HasWildcards(FilePartOf(normalised))) {
        field_ = normalised;
        place_.directory = std::string(DirectoryPartOf(normalised));
        return kNewPattern;
      }
      // Only the directory has been checked; the file itself may not exist, and the caller gets
      // its name all the same.
      choice_ = normalised;
      return kChosen;
    }
  }

  static int Choose(const std::string& path, std::string& name, std::string& directory) {
    name = path;
    directory = std::string(DirectoryPartOf(path));
    return kDialogOk;
  }

  GraphicsEngine& graphics_;
  TextWindow& text_;
  KeyQueue& keys_;
  UserDialogs& dialogs_;
  bool reverse_;
  SelectorPlace place_;
  std::string field_;   // the name field: a pattern or a typed name
  std::string listed_;  // the normalised pattern of the listing
  std::string choice_;
  std::vector<FileEntry> entries_;
  // First visible entry. Like selected_, it is an index into entries_ and means nothing while the
  // list is empty.
  std::size_t top_ = 0;
  std::size_t selected_ = 0;
};

}  // namespace

int UserDialogs::SelectFile(std::string_view title, std::string& directory, std::string_view extension,
                            std::string& name, bool reverse) {
  try {
    FileSelector selector(*this, extension, reverse, SelectorDirectory(directory));
    return selector.Run(title, name, directory);
  } catch (const std::bad_alloc&) {
    // Strings and the entry list grow throughout the run, so an allocation failure anywhere in it
    // becomes a result code here.
    return kDialogOutOfMemory;
  }
}

}  // namespace texfab
