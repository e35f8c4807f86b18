/*
 * Takes both snapshots on construction; destruction restores nothing, and only Commit sets the
 * modified mark.
 */
#include "texeditor/app/undo_point.h"

namespace texfab {

UndoPoint::UndoPoint(Program& program) : program_(program) {
  program_.textures().undo->CopyFrom(*program_.textures().current);
  program_.textures().scratch->CopyFrom(*program_.textures().current);
}

void UndoPoint::Commit() { program_.textures().modified = true; }

}  // namespace texfab
