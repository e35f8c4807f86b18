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
constexpr unsigned kRedraw = kActionRedrawView | kActionFullMenu;

// The mask file selector; true with the chosen full path.
bool ChooseMaskFile(Program& program, std::string_view title, std::string& chosen) {
  chosen.clear();
  const int result = program.dialogs.SelectFile(title, program.settings.maskDirectory, kMaskExtension,
                                                chosen, program.view.reverse);
  if (result == kDialogOutOfMemory) TEXFAB_MEMORY_FULL(program.dialogs, kModuleName);
  return result == kDialogOk;
}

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

void MaskScreen(Program& program) {
  auto command = [&program](int key) -> unsigned {
    ColourMask& mask = program.mask;
    switch (key) {
      case keys::kSpace:
        mask.ToggleProtection(program.colourCursor);
        program.colourCursor = std::min(program.colourCursor + 1, 255);
        return kRedraw;
      case 'P': SetRampProtection(mask, program.colourCursor, true); return kRedraw;
      case 'U': SetRampProtection(mask, program.colourCursor, false); return kRedraw;
      case 'I': mask.InvertMask(); return kRedraw;
      case 'C': mask.ClearMask(); return kRedraw;
      case 'S': SaveMaskFile(program); return kRedraw;
      case 'L': LoadMaskFile(program); return kRedraw;
      default: return kActionDone;
    }
  };
  RunHistogramScreen(program, MenuId::Mask, command);
}

}  // namespace texfab
