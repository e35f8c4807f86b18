/*
 * Redraws the whole form from the model in a fixed order. FillAllTabs notes the visibility of the
 * Navigation controls, derives the editor's values, which the fillers only read, and runs one
 * filler per tab. The visibility and enabling rules come after the fillers.
 */
#include "editor/tabs/lookup_tables.h"
#include "editor/tabs/tab_fillers.h"
#include "editor/window/visibility_rules.h"

#include "aircraft/derived_fields.h"

namespace tavo32::tabs {
namespace {

// Visibility of the Navigation frame and the Nav2 options, which a
// Description filler that ends early leaves as they were.
struct NavigationVisibility {
  bool frame, vorObi, rmiHsi;
};

NavigationVisibility SaveNavigation(toolkit::Form& form) {
  return {form.At("framNavigation").Visible(), form.At("optNav2(0)").Visible(), form.At("optNav2(1)").Visible()};
}

void RestoreNavigation(toolkit::Form& form, const NavigationVisibility& saved) {
  form.At("framNavigation").SetVisible(saved.frame);
  form.At("optNav2(0)").SetVisible(saved.vorObi);
  form.At("optNav2(1)").SetVisible(saved.rmiHsi);
}

}  // namespace

void FillAllTabs(FillContext& ctx, int version) {
  toolkit::Form& form = ctx.Form();
  const NavigationVisibility navigation = SaveNavigation(form);

  DeriveEditorFields(ctx.ModelToDerive());
  FillDescriptionTab(ctx, version);
  FillGeneralTab(ctx, version);
  FillAirframeTab(ctx, version);
  FillEnginesTab(ctx, version);
  FillMiscellaneousTab(ctx, version);
  FillReferenceTab(ctx, version);

  const AircraftModel& m = ctx.Model();
  editor::VisibilityInputs inputs;
  inputs.version = version;
  inputs.engineType = m.EngineType;
  inputs.numEngines = m.NumEngines;
  inputs.fsfsFlag1 = m.FsfsFlag1;
  inputs.nav2 = m.NavRadio[1] != 0;
  inputs.colours = m.Colours;
  editor::ApplyVisibilityRules(form, inputs);
  editor::ApplyEnablingRules(form, m.FlapFit, m.SpoilerFit, m.RetractGear);
  // Must follow ApplyVisibilityRules, which could otherwise override the restored state.
  if (!IsFsfsVersion(version) && m.FlightModel == kFlightModelNone) RestoreNavigation(form, navigation);
}

// The handler keeps a reference to boxes, which must outlive it. The driver list is built anew at
// each double-click.
void RegisterFillerHandlers(toolkit::Form& form, messages::MessageBoxes& boxes) {
  form.On("txtSimName", toolkit::Event::kDblClick,
          [&boxes](int) { boxes.ShowStatusBox(SimulatorDriverList()); });
}

}  // namespace tavo32::tabs
