#include "texeditor/app/mask_screen.h"

#include <algorithm>

#include "texeditor/app/dos_path_text.h"
#include "texeditor/app/histogram_screen.h"
#include "texeditor/platform/dos_files.h"
#include "texeditor/screen/key_codes.h"
#include "texture/palette.h"

namespace texfab {
namespace {

constexpr const char* kMaskExtension = ".MSK";
constexpr unsigned kRedraw = kActionRedrawView;

// The mask file selector; true with the chosen full path.
bool ChooseMaskFile(Program& program, std::string_view title, std::string& chosen) {
  chosen.clear();
  const int result = program.dialogs.SelectFile(title, program.settings.maskDirectory, kMaskExtension,
                                                chosen, program.view.reverse);
  if (result == kDialogOutOfMemory) TEXFAB_MEMORY_FULL(program.dialogs, kModuleName);
  return result == kDialogOk;
}

// The selector's box covered the histogram.
void RedrawHistogram(Program& program) { program.histogram.Draw(program.graphics, program.mask); }

}  // namespace

void SetRampProtection(ColourMask& mask, int index, bool protect) {
  const ColourRamp ramp = RampOf(index);
  for (int i = ramp.first; i <= ramp.last; ++i) mask.SetProtection(i, protect);
}

void SaveMaskFile(Program& program) {
  std::string chosen;
  const bool picked = ChooseMaskFile(program, "Save color mask", chosen);
  RedrawHistogram(program);
  if (!picked) return;
  if (program.settings.createBakFiles && platform::PathExists(chosen)) {
    const std::string backup = BackupPath(chosen);
    platform::DeleteFile(backup);
    platform::RenameFile(chosen, backup);
  }
  switch (program.mask.SaveMask(HostPath(chosen))) {
    case MaskSaveResult::CannotCreate: program.dialogs.MessageBox("Couldn't open", chosen, true); break;
    case MaskSaveResult::ShortWrite: program.dialogs.MessageBox("Couldn't write", chosen, true); break;
    case MaskSaveResult::Done: break;
  }
}

void LoadMaskFile(Program& program) {
  std::string chosen;
  const bool picked = ChooseMaskFile(program, "Load color mask", chosen);
  RedrawHistogram(program);
  if (!picked) return;
  switch (program.mask.LoadMask(HostPath(chosen))) {
    case MaskLoadResult::CannotOpen: program.dialogs.MessageBox("Couldn't open", chosen, true); break;
    case MaskLoadResult::CannotRead: program.dialogs.MessageBox("Couldn't read", chosen, true); break;
    case MaskLoadResult::WrongFile: program.dialogs.MessageBox("Wrong file:", chosen, true); break;
    case MaskLoadResult::Done: break;
  }
}

void ToggleCursorProtection(Program& program) {
  program.mask.ToggleProtection(program.colourCursor);
  program.colourCursor = std::min(program.colourCursor + 1, 255);
}

void ProtectCursorGroup(Program& program) { SetRampProtection(program.mask, program.colourCursor, true); }
void UnprotectCursorGroup(Program& program) { SetRampProtection(program.mask, program.colourCursor, false); }
void InvertColourMask(Program& program) { program.mask.InvertMask(); }
void ClearColourMask(Program& program) { program.mask.ClearMask(); }

namespace {

struct MaskCommand {
  int key;
  void (*run)(Program&);
};

constexpr MaskCommand kMaskCommands[] = {
    {keys::kSpace, ToggleCursorProtection}, {'G', GotoColour},         {'P', ProtectCursorGroup},
    {'U', UnprotectCursorGroup},            {'I', InvertColourMask},   {'C', ClearColourMask},
    {'S', SaveMaskFile},                    {'L', LoadMaskFile},
};

}  // namespace

void MaskScreen(Program& program) {
  auto command = [&program](int key) -> unsigned {
    for (const MaskCommand& entry : kMaskCommands) {
      if (entry.key != key) continue;
      entry.run(program);
      return kRedraw;
    }
    return kActionDone;
  };
  RunHistogramScreen(program, MenuId::Mask, command);
}

}  // namespace texfab
