#pragma once
// Undo and redo of the edits made on the editor's windows. A step is one stored change: the model
// as it was before it, and every control the change touched (the edited box, the derived displays,
// the enabling) as it was. Typing into one box makes one step until an event reaches another
// control or the box loses the focus; a click or a list pick is a step of its own. Undo and redo
// only put states back: no event is raised, so no rule runs and no box is shown.
#include <cstddef>
#include <functional>
#include <unordered_set>
#include <vector>

#include "aircraft/model.h"
#include "toolkit/form.h"

namespace tavo32::commands {

class EditHistory final : public toolkit::FormObserver {
 public:
  // Watches `forms` (it becomes their observer); the steps take `model` back and forth. The
  // history leaves the forms alone when it goes (they may be gone before it): whoever keeps a form
  // longer unsets its observer.
  EditHistory(AircraftModel& model, std::vector<toolkit::Form*> forms);
  EditHistory(const EditHistory&) = delete;
  EditHistory& operator=(const EditHistory&) = delete;

  // A rule stored a change (the edit contexts' onStored).
  void Stored();
  // Forgets every step: the model as it now stands is the saved state (Open, a successful Save).
  void Reset();
  // One step back or forward; false when there is none, or while edits are off (EditingEnabled
  // false), when the model must stay as it is.
  bool Undo();
  bool Redo();
  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }

  // Runs for every control a step put back, after all of them are back.
  void OnRestored(std::function<void(toolkit::Control&)> restored) { restored_ = std::move(restored); }
  // Runs after every change of whether the model differs from the saved state: true after a
  // stored edit, and after an undo or redo that lands elsewhere than on the saved state.
  void OnModified(std::function<void(bool)> modified) { modified_ = std::move(modified); }

  void WillChange(toolkit::Control& control) override;
  void EventStarting(toolkit::Control& control, toolkit::Event event) override;
  void EventFinished(toolkit::Control& control, toolkit::Event event) override;
  void ModalStarting(toolkit::Form& form) override;
  void ModalFinished(toolkit::Form& form) override;

 private:
  struct Touched {
    toolkit::Control* control;
    toolkit::ControlState state;
  };
  struct Step {
    AircraftModel model;  // the other side: before the change while it is done, after it while undone
    std::vector<Touched> controls;
  };

  void BeginOuterEvent(toolkit::Control* control, toolkit::Event event);
  void EndOuterEvent();
  void ForgetPending();
  void Commit();
  void Exchange(Step& step);
  void TakeBaseline();
  bool MergesIntoTyping(const toolkit::Control* control, toolkit::Event event) const;

  AircraftModel* model_;
  std::vector<Step> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) are done, the rest undone

  // The model as the last step (or Reset) left it; stale while a typing run goes on, so that
  // typing a long text does not copy the model at every key.
  AircraftModel baseline_;
  bool baselineStale_ = false;

  int depth_ = 0;                   // events being raised, the outermost first
  std::vector<int> modalDepths_;    // the depth each modal run interrupted
  toolkit::Control* outerControl_ = nullptr;
  toolkit::Event outerEvent_ = toolkit::Event::kClick;
  bool storedInEvent_ = false;
  std::vector<Touched> pending_;  // controls the outermost event changed, as they were before it
  std::unordered_set<const toolkit::Control*> pendingSet_;
  toolkit::Control* typing_ = nullptr;  // the box whose Change events still add to the last step
  bool restoring_ = false;

  std::function<void(toolkit::Control&)> restored_;
  std::function<void(bool)> modified_;
};

}  // namespace tavo32::commands
