#pragma once
// The help topics: which trigger shows which text in the help box.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "messages/message_boxes.h"

namespace tavo32::messages {

// What the user acted on to ask for help: the key of the control on its form ("cmdHelp0",
// "framDescription", "txtWingSpan", "lblColNote", "txtTankCap(2)") and the form's name
// ("frmKorvel" or "frmCalc").
struct HelpTrigger {
  std::string_view form = "frmKorvel";
  std::string_view control;
};

// Which texts of the topics that differ by version the open file gets: the FS5 ones (also
// when no file is open) or those of FSFS and FS6. The editor tells which from the version.
enum class HelpFiles { kFs5, kFsfsAndFs6 };

// The topic's text exactly as the help box shows it (lines end with single CRs), or nothing for
// a trigger without a topic. Some topics depend on the open file's version.
std::optional<std::string> HelpTopicText(const HelpTrigger& trigger, HelpFiles files);

// Shows the trigger's topic in the help box; a trigger without a topic shows nothing.
void ShowHelp(MessageBoxes& boxes, const HelpTrigger& trigger, HelpFiles files);

// The topic table itself, for code that lists every topic.
enum class HelpForm { kMainWindow, kCalc };
enum class HelpVersions { kAny, kFs5Files, kFsfsAndFs6Files };
inline constexpr int kPlainControl = -1;  // a control that is no array element
inline constexpr int kAnyIndex = -2;      // any element without a row of its own

struct HelpTopic {
  HelpForm form;
  const char* control;  // control name, without index
  int index;            // array index, kPlainControl or kAnyIndex
  HelpVersions versions;
  const char* text;     // nullptr: the trigger shows nothing
};

std::span<const HelpTopic> HelpTopics();

}  // namespace tavo32::messages
