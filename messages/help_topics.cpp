#include "messages/help_topics.h"

#include "toolkit/form.h"

namespace tavo32::messages {
namespace {

bool VersionMatches(HelpVersions versions, int fileVersion) {
  switch (versions) {
    case HelpVersions::kAny: return true;
    case HelpVersions::kFs5Files: return fileVersion < 59;  // the three FS5 versions (and none loaded)
    case HelpVersions::kFsfsAndFs6Files: return fileVersion >= 59;
  }
  return false;
}

}  // namespace

std::optional<std::string> HelpTopicText(const HelpTrigger& trigger, int fileVersion) {
  HelpForm form = HelpForm::kMainWindow;
  if (trigger.form == "frmCalc") {
    form = HelpForm::kCalc;
  } else if (trigger.form != "frmKorvel") {
    return std::nullopt;
  }
  auto [name, index] = toolkit::SplitControlKey(trigger.control);
  // The colour note label runs the Colours frame's handler.
  if (form == HelpForm::kMainWindow && name == "lblColNote" && index == toolkit::kNoIndex) name = "Frame10";

  // An element's own row first, then the row for any element of its array.
  const HelpTopic* found = nullptr;
  for (const HelpTopic& topic : HelpTopics()) {
    if (topic.form != form || name != topic.control || !VersionMatches(topic.versions, fileVersion)) continue;
    if (topic.index == index) {
      found = &topic;
      break;
    }
    if (topic.index == kAnyIndex && index != toolkit::kNoIndex && found == nullptr) found = &topic;
  }
  if (found == nullptr || found->text == nullptr) return std::nullopt;
  return std::string(found->text);
}

void ShowHelp(MessageBoxes& boxes, const HelpTrigger& trigger, int fileVersion) {
  if (auto text = HelpTopicText(trigger, fileVersion)) boxes.ShowHelpBox(*text);
}

}  // namespace tavo32::messages
