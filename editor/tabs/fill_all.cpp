#include "editor/tabs/lookup_tables.h"
#include "editor/tabs/tab_fillers.h"

namespace tavo32::tabs {

void FillAllTabs(FillContext& ctx, int version) {
  FillDescriptionTab(ctx, version);
  FillGeneralTab(ctx, version);
  FillAirframeTab(ctx, version);
  FillEnginesTab(ctx, version);
  FillMiscellaneousTab(ctx, version);
  FillReferenceTab(ctx, version);
}

void RegisterFillerHandlers(toolkit::Form& form, report::MessageBoxes& boxes) {
  form.On("txtSimName", toolkit::Event::kDblClick,
          [&boxes](int) { boxes.ShowStatusBox(SimulatorDriverList()); });
}

}  // namespace tavo32::tabs
