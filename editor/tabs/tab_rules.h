#pragma once
// The field rules of frmKorvel: the rules of every bound row (field_rules.h) and, per tab,
// the handlers no row can hold (option groups, colour lists, derived-display double-clicks,
// the read-only boxes' clicks, help triggers).

#include <string>
#include <string_view>

#include "editor/tabs/field_rules.h"
#include "messages/help_topics.h"

namespace tavo32::tabs {

// Registers every rule and handler on ctx.form (frmKorvel); ctx must outlive the form.
void RegisterMainWindowRules(EditContext& ctx);

void RegisterDescriptionHandlers(EditContext& ctx);
void RegisterGeneralHandlers(EditContext& ctx);
void RegisterAirframeHandlers(EditContext& ctx);
void RegisterEnginesHandlers(EditContext& ctx);
void RegisterMiscellaneousHandlers(EditContext& ctx);

// Shared named rules.
// txtTankCap(i): the per-tank maximum of the version, then the capacity; tanks 0 to 3 also
// update the fuel totals.
void TankCapacityRule(EditContext& ctx, const Binding& row, int i);
// Trailing blanks removed.
std::string RTrim(std::string text);
// A text held with its terminating NUL (the FS6 texts): RTrim(text) + NUL.
void TerminatedTextRule(EditContext& ctx, const Binding& row, int i);
// The help topic of a trigger on frmKorvel or frmCalc, for the open file's version.
void ShowHelpFor(EditContext& ctx, std::string_view controlKey);
// The help texts a file of `version` gets: FSFS and FS6 files share theirs; the FS5 ones
// serve the rest, no file open among them.
messages::HelpFiles HelpFilesOf(int version);

}  // namespace tavo32::tabs
