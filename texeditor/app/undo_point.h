// The undo point every modifying command opens before it writes the current texture.
#pragma once

#include "texeditor/app/program.h"

namespace texfab {

// Opening one copies the current texture into the undo texture (the state Undo brings back) and
// into the scratch texture (the work buffer, and the "state at entry" of the draw screen's toggle
// paint). Commands open it before their first pixel write and keep it for their whole run; once
// the texture has changed they commit it, which marks the unsaved changes. A command that fails,
// is cancelled or changes nothing leaves the mark as it was:
//
//   UndoPoint undo(program);
//   program.textures().current->FlipVertical();
//   undo.Commit();
class UndoPoint {
 public:
  explicit UndoPoint(Program& program);
  ~UndoPoint() = default;
  UndoPoint(const UndoPoint&) = delete;
  UndoPoint& operator=(const UndoPoint&) = delete;

  // The current texture now holds changes no file has.
  void Commit();

 private:
  Program& program_;
};

}  // namespace texfab
