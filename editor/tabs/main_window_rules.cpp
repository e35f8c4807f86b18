#include "editor/tabs/tab_fillers.h"
#include "editor/tabs/tab_rules.h"
#include "messages/help_topics.h"

namespace tavo32::tabs {

void ShowHelpFor(EditContext& ctx, std::string_view controlKey) {
  messages::ShowHelp(ctx.boxes, {ctx.form.Name(), controlKey}, ctx.model.FileVersion);
}

void RegisterMainWindowRules(EditContext& ctx) {
  static const std::span<const Binding> tables[] = {DescriptionBindings(),   GeneralBindings(),
                                                    AirframeBindings(),      EnginesBindings(),
                                                    MiscellaneousBindings(), ReferenceBindings()};
  RegisterFieldRules(ctx, tables);
  RegisterDescriptionHandlers(ctx);
  RegisterGeneralHandlers(ctx);
  RegisterAirframeHandlers(ctx);
  RegisterEnginesHandlers(ctx);
  RegisterMiscellaneousHandlers(ctx);
}

}  // namespace tavo32::tabs
