#pragma once
// The help topics: which trigger shows which text in the help box.
#include <optional>
#include <string>
#include <string_view>

#include "report/message_boxes.h"

namespace tavo32::report {

// What the user acted on to ask for help: the key of the control on its form ("cmdHelp0",
// "framDescription", "txtWingSpan", "lblColNote", "txtTankCap(2)") and the form's name
// ("frmKorvel" or "frmCalc").
struct HelpTrigger {
  std::string_view form = "frmKorvel";
  std::string_view control;
};

// The topic's text exactly as the help box shows it (lines end with single CRs), or nothing for
// a trigger without a topic. Some topics depend on the open file's version.
std::optional<std::string> HelpTopicText(const HelpTrigger& trigger, int fileVersion);

// Shows the trigger's topic in the help box; a trigger without a topic shows nothing.
void ShowHelp(MessageBoxes& boxes, const HelpTrigger& trigger, int fileVersion);

}  // namespace tavo32::report
