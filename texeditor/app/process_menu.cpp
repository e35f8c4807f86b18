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

// Every filter opens an undo point first, so Undo brings the texture back as it was.
void Despeckle(Program& p) {
  UndoPoint undo(p);
  filters::Despeckle(*p.current, *p.scratch, p.despeckleLevel, Progress(p));
}
void AddNoise(Program& p) {
  UndoPoint undo(p);
  filters::AddNoise(*p.current, p.noiseLevel, *p.random, Progress(p));
}
void Darken(Program& p) {
  UndoPoint undo(p);
  filters::DarkenBitmap(*p.current, Progress(p));
}
void Lighten(Program& p) {
  UndoPoint undo(p);
  filters::LightenBitmap(*p.current, Progress(p));
}
template <int kType>
void Enhance3D(Program& p) {
  UndoPoint undo(p);
  filters::Enhance3D(*p.current, *p.scratch, kType, Progress(p));
}
template <int kType>
void Effect(Program& p) {
  UndoPoint undo(p);
  filters::Effect(*p.current, *p.scratch, kType, Progress(p));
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
    {'-', [](Program& p) { StepLevel(p.despeckleLevel, -1); }, kLevelChanged},
    {'+', [](Program& p) { StepLevel(p.despeckleLevel, +1); }, kLevelChanged},
    {'N', AddNoise, kTextureChanged},
    {'<', [](Program& p) { StepLevel(p.noiseLevel, -1); }, kLevelChanged},
    {'>', [](Program& p) { StepLevel(p.noiseLevel, +1); }, kLevelChanged},
    {'K', Darken, kTextureChanged},
    {'L', Lighten, kTextureChanged},
    {'1', Enhance3D<0>, kTextureChanged},
    {'2', Enhance3D<1>, kTextureChanged},
    {'3', Enhance3D<2>, kTextureChanged},
    {'4', Enhance3D<3>, kTextureChanged},
    {'5', Effect<0>, kTextureChanged},
    {'6', Effect<1>, kTextureChanged},
    {'U', UndoRedo, kTextureChanged},
    // Check Borders (B) comes with the editing screens.
    {'B', nullptr, kActionNotMine},
}};

}  // namespace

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
