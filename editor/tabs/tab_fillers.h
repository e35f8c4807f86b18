#pragma once
// The six fillers that copy the model into frmKorvel's tabs after an open,
// converting each stored value into the unit shown. The Open command runs them
// through FillAllTabs with EditingEnabled false, so the change events they raise
// leave the model alone.

#include "editor/tabs/fill_context.h"

namespace tavo32::tabs {

// Also derives FlightModel (versions other than FSFS) and ends early when the
// panel code gives none.
void FillDescriptionTab(FillContext& ctx, int version);
// Builds the colour lists on the first run; reports invalid colour words.
void FillGeneralTab(FillContext& ctx, int version);
// Sets FlapFit and SpoilerFit to 1 for versions other than FS6.
void FillAirframeTab(FillContext& ctx, int version);
// Derives N1ThrustMax.
void FillEnginesTab(FillContext& ctx, int version);
void FillMiscellaneousTab(FillContext& ctx, int version);
void FillReferenceTab(FillContext& ctx, int version);

// All six in order, then the window's version / engine-type visibility and the
// flag-driven enabling for the model just filled.
void FillAllTabs(FillContext& ctx, int version);

// Registers the double-click on txtSimName (the driver list); it works whether
// or not editing is enabled.
void RegisterFillerHandlers(toolkit::Form& form, report::MessageBoxes& boxes);

}  // namespace tavo32::tabs
