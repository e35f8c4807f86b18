#include "texeditor/app/process_menu.h"

#include <algorithm>
#include <array>

#include "texeditor/app/progress_marks.h"
#include "texeditor/app/texture_view.h"
#include "texeditor/app/undo_point.h"
#include "texeditor/filters/filters.h"

namespace texfab {
namespace {

filters::RowStarted Progress(Program& program) {
  return [&program](int row) { MarkProgressRow(program, row); };
}

void StepLevel(std::int32_t& level, int step) {
  level = std::clamp(level + step, 0, filters::kMaxLevel);
}

void Enhance3DOfType(Program& program, int type) {
  UndoPoint undo(program);
  filters::Enhance3D(*program.current, *program.scratch, type, Progress(program));
}

void EffectOfType(Program& program, int type) {
  UndoPoint undo(program);
  filters::Effect(*program.current, *program.scratch, type, Progress(program));
}

struct ProcessKey {
  int key;
  void (*run)(Program&);
  unsigned after;
};

constexpr unsigned kTextureChanged = kActionRedrawView;
constexpr unsigned kLevelChanged = kActionDone;  // the menu redraws its changing items anyway

constexpr std::array<ProcessKey, 16> kProcessKeys = {{
    {'D', Despeckle, kTextureChanged},
    {'-', DespeckleLess, kLevelChanged},
    {'+', DespeckleMore, kLevelChanged},
    {'N', AddNoise, kTextureChanged},
    {'<', NoiseLess, kLevelChanged},
    {'>', NoiseMore, kLevelChanged},
    {'K', DarkenBitmap, kTextureChanged},
    {'L', LightenBitmap, kTextureChanged},
    {'1', Enhance3D1, kTextureChanged},
    {'2', Enhance3D2, kTextureChanged},
    {'3', Enhance3D3, kTextureChanged},
    {'4', Enhance3D4, kTextureChanged},
    {'5', Effect5, kTextureChanged},
    {'6', Effect6, kTextureChanged},
    {'U', UndoRedo, kTextureChanged},
    // Check Borders (B) comes with the editing screens.
    {'B', nullptr, kActionNotMine},
}};

}  // namespace

void Despeckle(Program& program) {
  UndoPoint undo(program);
  filters::Despeckle(*program.current, *program.scratch, program.despeckleLevel, Progress(program));
}
void DespeckleLess(Program& program) { StepLevel(program.despeckleLevel, -1); }
void DespeckleMore(Program& program) { StepLevel(program.despeckleLevel, +1); }

void AddNoise(Program& program) {
  UndoPoint undo(program);
  filters::AddNoise(*program.current, program.noiseLevel, *program.random, Progress(program));
}
void NoiseLess(Program& program) { StepLevel(program.noiseLevel, -1); }
void NoiseMore(Program& program) { StepLevel(program.noiseLevel, +1); }

void DarkenBitmap(Program& program) {
  UndoPoint undo(program);
  filters::DarkenBitmap(*program.current, Progress(program));
}
void LightenBitmap(Program& program) {
  UndoPoint undo(program);
  filters::LightenBitmap(*program.current, Progress(program));
}

void Enhance3D1(Program& program) { Enhance3DOfType(program, 0); }
void Enhance3D2(Program& program) { Enhance3DOfType(program, 1); }
void Enhance3D3(Program& program) { Enhance3DOfType(program, 2); }
void Enhance3D4(Program& program) { Enhance3DOfType(program, 3); }
void Effect5(Program& program) { EffectOfType(program, 0); }
void Effect6(Program& program) { EffectOfType(program, 1); }

unsigned ProcessCommand(Program& program, int key) {
  for (const ProcessKey& entry : kProcessKeys) {
    if (entry.key != key) continue;
    if (entry.run != nullptr) entry.run(program);
    return entry.after;
  }
  return kActionNotMine;
}

void ProcessMenu(Program& program) {
  RunMenuLoop(program.menu(MenuId::Process), program.LoopContext(),
              [&program](int key) { return ProcessCommand(program, key); });
}

}  // namespace texfab
