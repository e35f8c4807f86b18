#include "texeditor/app/undo_point.h"

namespace texfab {

UndoPoint::UndoPoint(Program& program) : program_(program) {
  program_.undo->CopyFrom(*program_.current);
  program_.scratch->CopyFrom(*program_.current);
}

}  // namespace texfab
