/*
 * Gathers the tabs' binding tables into one list and registers the window's editing rules from it,
 * followed by the handlers that no table row can express. It also chooses the help texts by file
 * version.
 */
#include "editor/tabs/tab_fillers.h"
#include "editor/tabs/tab_rules.h"
#include "messages/help_topics.h"

namespace tavo32::tabs {

messages::HelpFiles HelpFilesOf(int version) {
  return IsFsfsVersion(version) || HasFs6Records(version) ? messages::HelpFiles::kFsfsAndFs6 : messages::HelpFiles::kFs5;
}

void ShowHelpFor(EditContext& ctx, std::string_view controlKey) {
  messages::ShowHelp(ctx.boxes, {ctx.form.Name(), controlKey}, HelpFilesOf(ctx.model.FileVersion));
}

std::span<const std::span<const Binding>> MainWindowBindings() {
  // The array is static because the returned span only points to it.
  static const std::span<const Binding> tables[] = {DescriptionBindings(),   GeneralBindings(),
                                                    AirframeBindings(),      EnginesBindings(),
                                                    MiscellaneousBindings(), ReferenceBindings()};
  return tables;
}

// The reference tab has no handler call: its rules all sit in its table.
void RegisterMainWindowRules(EditContext& ctx) {
  RegisterFieldRules(ctx, MainWindowBindings());
  RegisterDescriptionHandlers(ctx);
  RegisterGeneralHandlers(ctx);
  RegisterAirframeHandlers(ctx);
  RegisterEnginesHandlers(ctx);
  RegisterMiscellaneousHandlers(ctx);
}

}  // namespace tavo32::tabs
