/*
 * Edits the colour mask through the colour cursor and moves it to and from files.
 * RunHistogramScreen owns the loop and the cursor keys; what it does not use comes to MaskScreen's
 * handler, which takes Space itself and looks other keys up in the Mask command table. The
 * commands change the shared mask and leave showing it to the redraw that follows.
 */
#include "texeditor/app/mask_screen.h"

#include "texeditor/app/texture_io.h"

#include <algorithm>

#include "texeditor/app/dos_path_text.h"
#include "texeditor/app/histogram_screen.h"
#include "texeditor/app/menu_commands.h"
#include "texeditor/app/save_target.h"
#include "texeditor/platform/dos_files.h"
#include "texeditor/screen/key_codes.h"
#include "texture/palette.h"

namespace texfab {
namespace {

constexpr const char* kMaskExtension = ".MSK";

// The mask file selector; true with the chosen full path.
bool ChooseMaskFile(Program& program, std::string_view title, std::string& chosen) {
  return ChooseFile(program, title, program.settings().maskDirectory, kMaskExtension, chosen);
}

// The selector's box covered the histogram.
void RedrawHistogram(Program& program) {
  // Draws without counting again: choosing a file leaves the pixels, and so the counts, unchanged.
  program.textures().histogram.Draw(program.screen().graphics, program.textures().mask);
}

// The first line of the message for a failed load (the path is the second); nullptr when it
// worked.
const char* LoadFailure(MaskLoadResult result) {
  switch (result) {
    case MaskLoadResult::CannotOpen: return "Couldn't open";
    case MaskLoadResult::CannotRead: return "Couldn't read";
    case MaskLoadResult::WrongFile: return "Wrong file:";
    case MaskLoadResult::Done: break;
  }
  return nullptr;
}

}  // namespace

void SetRampProtection(ColourMask& mask, int index, bool protect) {
  // Both ends of the ramp are included, so a ramp whose first and last are equal sets one index.
  const ColourRamp ramp = RampOf(index);
  for (int i = ramp.first; i <= ramp.last; ++i) mask.SetProtection(i, protect);
}

void SaveMaskFile(Program& program) {
  std::string chosen;
  const bool picked = ChooseMaskFile(program, "Save color mask", chosen);
  // Comes before the test of picked, because a cancelled selector has covered the histogram too.
  RedrawHistogram(program);
  if (!picked) return;
  // With BAK files on the old file is kept as NAME.MSK.BAK, made before the new one is renamed in.
  const std::string host = HostPath(chosen);
  WriteOutcome outcome;
  program.textures().mask.SaveMask(host, BackupOptions(program, host), &outcome);
  TellWriteFailure(program, ResultOfWrite(outcome, kLoadResultOfWrite), outcome, chosen);
}

void LoadMaskFile(Program& program) {
  std::string chosen;
  const bool picked = ChooseMaskFile(program, "Load color mask", chosen);
  RedrawHistogram(program);
  if (!picked) return;
  // The histogram was redrawn with the old mask above; the loaded one shows when the menu redraws
  // after the command.
  const char* failure = LoadFailure(program.textures().mask.LoadMask(HostPath(chosen)));
  if (failure != nullptr) program.screen().dialogs.MessageBox(failure, chosen, true);
}

void ToggleCursorProtection(Program& program) {
  std::int32_t& cursor = program.drawing().colourCursor;
  program.textures().mask.ToggleProtection(cursor);
  // Stops at the last column: from 254 the cursor steps to 255 and then stays, so a second Space
  // at 255 toggles the same colour back.
  cursor = std::min(cursor + 1, 255);
}

void ProtectCursorGroup(Program& program) {
  SetRampProtection(program.textures().mask, program.drawing().colourCursor, true);
}
void UnprotectCursorGroup(Program& program) {
  SetRampProtection(program.textures().mask, program.drawing().colourCursor, false);
}
void InvertColourMask(Program& program) { program.textures().mask.InvertMask(); }
void ClearColourMask(Program& program) { program.textures().mask.ClearMask(); }

void MaskScreen(Program& program) {
  auto command = [&program](int key) -> unsigned {
    // Space has no row in the Mask command table, so it is handled before the lookup.
    if (key == keys::kSpace) {
      ToggleCursorProtection(program);
      return kActionRedrawView;
    }
    return RunMenuCommand(program, MenuId::Mask, key);
  };
  RunHistogramScreen(program, MenuId::Mask, command);
}

}  // namespace texfab
