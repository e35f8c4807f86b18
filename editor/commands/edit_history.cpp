#include "editor/commands/edit_history.h"

#include <utility>

namespace tavo32::commands {

using toolkit::Control;
using toolkit::Event;

EditHistory::EditHistory(AircraftModel& model, std::vector<toolkit::Form*> forms)
    : model_(&model), baseline_(model) {
  for (toolkit::Form* form : forms) form->SetObserver(this);
}

void EditHistory::TakeBaseline() {
  baseline_ = *model_;
  baselineStale_ = false;
}

bool EditHistory::MergesIntoTyping(const Control* control, Event event) const {
  return typing_ != nullptr && control == typing_ && event == Event::kChange && done_ > 0 && done_ == steps_.size();
}

void EditHistory::WillChange(Control& control) {
  if (restoring_ || depth_ == 0) return;
  if (!pendingSet_.insert(&control).second) return;
  pending_.push_back({&control, control.State()});
}

void EditHistory::EventStarting(Control& control, Event event) {
  if (depth_++ == 0) BeginOuterEvent(&control, event);
}

void EditHistory::EventFinished(Control&, Event) {
  if (depth_ > 0 && --depth_ == 0) EndOuterEvent();
}

void EditHistory::BeginOuterEvent(Control* control, Event event) {
  // Typing goes on only with the next Change of the same box.
  if (typing_ != nullptr && (control != typing_ || event == Event::kGotFocus || event == Event::kLostFocus)) {
    typing_ = nullptr;
  }
  if (baselineStale_ && !MergesIntoTyping(control, event)) TakeBaseline();
  outerControl_ = control;
  outerEvent_ = event;
  storedInEvent_ = false;
  ForgetPending();
}

void EditHistory::EndOuterEvent() {
  if (storedInEvent_) Commit();
  storedInEvent_ = false;
  ForgetPending();
}

void EditHistory::ForgetPending() {
  pending_.clear();
  // Clearing costs the table's size: an Open that touched every control leaves a large one, and
  // each key typed afterwards would pay for it.
  if (pendingSet_.bucket_count() > 64) {
    pendingSet_ = {};
  } else {
    pendingSet_.clear();
  }
}

void EditHistory::ModalStarting(toolkit::Form&) {
  // The event that opened the window ends here for the history: what the user does in it are
  // events of their own.
  modalDepths_.push_back(depth_);
  if (depth_ > 0) EndOuterEvent();
  depth_ = 0;
  typing_ = nullptr;
}

void EditHistory::ModalFinished(toolkit::Form&) {
  if (modalDepths_.empty()) return;
  depth_ = modalDepths_.back();
  modalDepths_.pop_back();
  typing_ = nullptr;
  if (depth_ > 0) BeginOuterEvent(nullptr, Event::kClick);
}

void EditHistory::Stored() {
  if (depth_ > 0) {
    storedInEvent_ = true;
    return;
  }
  // A change stored outside any event (code calling a rule): a step of its own.
  outerControl_ = nullptr;
  outerEvent_ = Event::kClick;
  Commit();
  ForgetPending();
}

void EditHistory::Commit() {
  steps_.resize(done_);  // a new change drops what was undone
  if (MergesIntoTyping(outerControl_, outerEvent_) || (baselineStale_ && !steps_.empty())) {
    Step& last = steps_.back();
    for (Touched& touched : pending_) {
      bool known = false;
      for (const Touched& kept : last.controls) known = known || kept.control == touched.control;
      if (!known) last.controls.push_back(std::move(touched));
    }
  } else {
    if (baselineStale_) TakeBaseline();  // nothing to go back to but the model as it is
    steps_.push_back({std::move(baseline_), std::move(pending_)});
    done_ = steps_.size();
  }
  typing_ = outerEvent_ == Event::kChange ? outerControl_ : nullptr;
  baselineStale_ = true;
  if (modified_) modified_(true);
}

void EditHistory::Reset() {
  steps_.clear();
  done_ = 0;
  typing_ = nullptr;
  storedInEvent_ = false;
  ForgetPending();
  TakeBaseline();
}

void EditHistory::Exchange(Step& step) {
  const bool editing = model_->EditingEnabled;
  std::swap(*model_, step.model);
  model_->EditingEnabled = editing;
  restoring_ = true;
  for (Touched& touched : step.controls) {
    toolkit::ControlState now = touched.control->State();
    touched.control->Restore(touched.state);
    touched.state = std::move(now);
  }
  if (restored_) {
    for (Touched& touched : step.controls) restored_(*touched.control);
  }
  restoring_ = false;
  typing_ = nullptr;
  TakeBaseline();
  if (modified_) modified_(done_ != 0);
}

bool EditHistory::Undo() {
  if (!model_->EditingEnabled || done_ == 0) return false;
  --done_;
  Exchange(steps_[done_]);
  return true;
}

bool EditHistory::Redo() {
  if (!model_->EditingEnabled || done_ == steps_.size()) return false;
  ++done_;
  Exchange(steps_[done_ - 1]);
  return true;
}

}  // namespace tavo32::commands
