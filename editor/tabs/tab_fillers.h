#pragma once
// The six fillers that copy the model into frmKorvel's tabs after an open,
// converting each stored value into the unit shown. Each walks its tab's binding
// table and adds what no row can hold. The Open command runs them through
// FillAllTabs with EditingEnabled false, so the change events they raise leave
// the model alone.

#include <span>

#include "editor/tabs/binding.h"
#include "editor/tabs/fill_context.h"

namespace tavo32::tabs {

// Each tab's binding table.
std::span<const Binding> DescriptionBindings();
std::span<const Binding> GeneralBindings();
std::span<const Binding> AirframeBindings();
std::span<const Binding> EnginesBindings();
std::span<const Binding> MiscellaneousBindings();
std::span<const Binding> ReferenceBindings();
// The six tables in tab order: the main window's rules and `tavo32 set` both walk this list.
std::span<const std::span<const Binding>> MainWindowBindings();

// Fields after the Navigation frame are left as they were when the panel code
// gives no flight model.
void FillDescriptionTab(FillContext& ctx, int version);
// Builds the colour lists on the first run; reports invalid colour words.
void FillGeneralTab(FillContext& ctx, int version);
void FillAirframeTab(FillContext& ctx, int version);
void FillEnginesTab(FillContext& ctx, int version);
void FillMiscellaneousTab(FillContext& ctx, int version);
void FillReferenceTab(FillContext& ctx, int version);

// txtFileTitle(1) to (5): the aircraft name of the version.
void FillFileTitles(FillContext& ctx, int version);

// Derives the editor's model values (DeriveEditorFields), runs all six fillers
// in order, then the window's version / engine-type visibility and the
// flag-driven enabling for the model just filled.
void FillAllTabs(FillContext& ctx, int version);

// Registers the double-click on txtSimName (the driver list); it works whether
// or not editing is enabled.
void RegisterFillerHandlers(toolkit::Form& form, messages::MessageBoxes& boxes);

}  // namespace tavo32::tabs
