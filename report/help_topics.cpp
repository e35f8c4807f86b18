#include "report/help_topics.h"

namespace tavo32::report {

std::optional<std::string> HelpTopicText(const HelpTrigger& /*trigger*/, int /*fileVersion*/) {
  return std::nullopt;  // the topics come with the help data table
}

void ShowHelp(MessageBoxes& boxes, const HelpTrigger& trigger, int fileVersion) {
  if (auto text = HelpTopicText(trigger, fileVersion)) boxes.ShowHelpBox(*text);
}

}  // namespace tavo32::report
