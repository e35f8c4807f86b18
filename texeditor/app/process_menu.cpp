/*
 * Runs the filters on the current texture and steps the two levels they use. Each filter command
 * wraps its filter in a lambda and passes it to RunFilter, which supplies the textures and the
 * progress callback between opening and committing an undo point. The level commands go through
 * StepLevel instead and change just a number in the drawing state, which the next run of that
 * filter reads.
 */
#include "texeditor/app/process_menu.h"

#include <algorithm>

#include "texeditor/app/progress_marks.h"
#include "texeditor/app/undo_point.h"
#include "texeditor/filters/filters.h"

namespace texfab {
namespace {

filters::RowStarted Progress(Program& program) {
  // The callback holds a reference to the program, so it must not be kept beyond the program's
  // life.
  return [&program](int row) { MarkRowProgress(program.screen().graphics, row); };
}

void StepLevel(std::int32_t& level, int step) {
  // Clamping makes a step at either end harmless: level 0 with step -1 gives -1 and is set back to
  // 0.
  level = std::clamp(level + step, 0, filters::kMaxLevel);
}

// Opens the undo point, then runs `filter` over the current and the scratch texture.
template <typename Filter>
void RunFilter(Program& program, Filter filter) {
  UndoPoint undo(program);
  TextureSet& textures = program.textures();
  filter(*textures.current, *textures.scratch, Progress(program));
  undo.Commit();
}

}  // namespace

void Despeckle(Program& program) {
  const int level = program.drawing().despeckleLevel;
  RunFilter(program, [level](R8Bitmap& current, R8Bitmap& scratch, const filters::RowStarted& rows) {
    filters::Despeckle(current, scratch, level, rows);
  });
}
void DespeckleLess(Program& program) { StepLevel(program.drawing().despeckleLevel, -1); }
void DespeckleMore(Program& program) { StepLevel(program.drawing().despeckleLevel, +1); }

void AddNoise(Program& program) {
  const int level = program.drawing().noiseLevel;
  // Taken by reference, so a run advances the program's own generator and the next run carries on
  // from there.
  filters::RandomSource& random = *program.drawing().random;
  RunFilter(program, [level, &random](R8Bitmap& current, R8Bitmap&, const filters::RowStarted& rows) {
    filters::AddNoise(current, level, random, rows);
  });
}
void NoiseLess(Program& program) { StepLevel(program.drawing().noiseLevel, -1); }
void NoiseMore(Program& program) { StepLevel(program.drawing().noiseLevel, +1); }

void DarkenBitmap(Program& program) {
  RunFilter(program, [](R8Bitmap& current, R8Bitmap&, const filters::RowStarted& rows) {
    filters::DarkenBitmap(current, rows);
  });
}
void LightenBitmap(Program& program) {
  RunFilter(program, [](R8Bitmap& current, R8Bitmap&, const filters::RowStarted& rows) {
    filters::LightenBitmap(current, rows);
  });
}

template <int kType>
void Enhance3DOfType(Program& program) {
  // kType is a template argument, a constant the lambda can use without capturing it.
  RunFilter(program, [](R8Bitmap& current, R8Bitmap& scratch, const filters::RowStarted& rows) {
    filters::Enhance3D(current, scratch, kType, rows);
  });
}
template <int kType>
void EffectOfType(Program& program) {
  RunFilter(program, [](R8Bitmap& current, R8Bitmap& scratch, const filters::RowStarted& rows) {
    filters::Effect(current, scratch, kType, rows);
  });
}

void ShadeEdgesDarkUpperKeepingSidesApart(Program& program) { Enhance3DOfType<0>(program); }
void ShadeEdgesLightUpperKeepingSidesApart(Program& program) { Enhance3DOfType<1>(program); }
void ShadeEdgesDarkUpper(Program& program) { Enhance3DOfType<2>(program); }
void ShadeEdgesLightUpper(Program& program) { Enhance3DOfType<3>(program); }
void DarkenUniformAreas(Program& program) { EffectOfType<0>(program); }
void LightenUniformAreas(Program& program) { EffectOfType<1>(program); }

}  // namespace texfab
