#include "texeditor/app/image_menu.h"

#include "texeditor/app/progress_marks.h"
#include "texeditor/app/texture_view.h"
#include "texeditor/app/undo_point.h"
#include "texeditor/platform/dos_files.h"

namespace texfab {
namespace {

constexpr int kLast = R8Bitmap::kSide - 1;

void Tell(Program& program, std::string_view line1, std::string_view line2) {
  program.screen().dialogs.MessageBox(line1, line2, true);
}

void TellOverlayFailure(Program& program, LoadResult result, const std::string& path) {
  switch (result) {
    case LoadResult::Compressed:
    case LoadResult::WrongFormat: Tell(program, "Wrong file.", "(No uncompressed R8 format)"); break;
    case LoadResult::CannotOpen: Tell(program, "Couldn't open", path); break;
    case LoadResult::CannotRead: Tell(program, "Couldn't read", path); break;
    default: break;
  }
}

}  // namespace

void TurnTexture(const R8Bitmap& source, R8Bitmap& target, QuarterTurn turn,
                 const std::function<void(int row)>& onRow) {
  for (int y = 0; y < R8Bitmap::kSide; ++y) {
    if (onRow) onRow(y);
    std::uint8_t* row = target.RowAddress(y);
    if (turn == QuarterTurn::kPlus90) {
      // Row y of the result is source column 255 - y read from the top down.
      for (int x = 0; x < R8Bitmap::kSide; ++x) row[x] = source.GetPixel(kLast - y, x);
    } else {
      for (int x = 0; x < R8Bitmap::kSide; ++x) row[x] = source.GetPixel(y, kLast - x);
    }
  }
}

void FlipTextureVertically(Program& program) {
  UndoPoint undo(program);
  program.textures().current->FlipVertical();
}

void FlipTextureHorizontally(Program& program) {
  UndoPoint undo(program);
  program.textures().current->FlipHorizontal();
}

void TurnQuarter(Program& program, QuarterTurn turn) {
  UndoPoint undo(program);
  TurnTexture(*program.textures().current, *program.textures().scratch, turn,
              [&program](int row) { MarkRowProgress(program.screen().graphics, row); });
  program.textures().current->CopyFrom(*program.textures().scratch);
}

void TurnPlus90(Program& program) { TurnQuarter(program, QuarterTurn::kPlus90); }
void TurnMinus90(Program& program) { TurnQuarter(program, QuarterTurn::kMinus90); }

void OverlayTexture(Program& program) {
  std::string chosen;
  const int picked = program.screen().dialogs.SelectFile("Overlay current texture with...",
                                                program.settings().r8Directory,
                                                program.settings().defaultExtension, chosen,
                                                program.view().reverse);
  if (picked == kDialogOutOfMemory) TEXFAB_MEMORY_FULL(program.screen().dialogs, kModuleName);
  if (picked != kDialogOk) return;
  DrawView(program);
  if (!platform::PathExists(chosen)) {
    Tell(program, "Couldn't open", chosen);
    return;
  }
  UndoPoint undo(program);
  const LoadResult result = program.textures().scratch->LoadR8(HostPath(chosen));
  if (result != LoadResult::Done) {
    TellOverlayFailure(program, result, chosen);
    return;
  }
  if (program.view().reverse) program.textures().scratch->FlipVertical();
  for (int y = 0; y < R8Bitmap::kSide; ++y) {
    MarkRowProgress(program.screen().graphics, y);
    const std::uint8_t* row = program.textures().scratch->RowAddress(y);
    for (int x = 0; x < R8Bitmap::kSide; ++x) program.textures().current->SetPixelMasked(x, y, row[x]);
  }
}

void ClearTexture(Program& program) {
  const int colour = program.screen().dialogs.SelectColour("Clear bitmap with...", 0);
  if (colour < 0) return;
  UndoPoint undo(program);
  const auto index = static_cast<std::uint8_t>(colour);
  for (int y = 0; y < R8Bitmap::kSide; ++y)
    for (int x = 0; x < R8Bitmap::kSide; ++x) program.textures().current->SetPixelMasked(x, y, index);
}

}  // namespace texfab
