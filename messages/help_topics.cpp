/*
 * Turns a request for help on a control into the text of a help box. ShowHelp passes the trigger
 * and the kind of the open file to HelpTopicText, which works out the form, splits the control key
 * into name and index, and searches the rows that HelpTopics supplies. A row must agree in form,
 * name and file version; among those, a row for the exact index beats one for any element of the
 * array. When nothing fits, or the row that fits has no text, the result is empty and no box
 * opens. Nothing is kept between calls.
 */
#include "messages/help_topics.h"

#include "toolkit/form.h"

namespace tavo32::messages {
namespace {

// Decides whether a row applies to the kind of file that is open. It is a filter only: a row that
// fails here is skipped as if it were not in the table, which lets two rows share a control and
// index.
bool VersionMatches(HelpVersions versions, HelpFiles files) {
  switch (versions) {
    case HelpVersions::kAny: return true;
    case HelpVersions::kFs5Files: return files == HelpFiles::kFs5;
    case HelpVersions::kFsfsAndFs6Files: return files == HelpFiles::kFsfsAndFs6;
  }
  // Reached only by a value outside the three cases, and then the row matches no file. A new
  // HelpVersions value needs its own case above, or its rows will never be shown.
  return false;
}

}  // namespace

// The result is empty in three cases: a form without help, a control without a fitting row, and a
// row whose text is null. The caller can't tell them apart and doesn't need to, since each means
// that no box is shown.
std::optional<std::string> HelpTopicText(const HelpTrigger& trigger, HelpFiles files) {
  // The main window is the starting value, so "frmKorvel" passes both tests below without changing
  // it. Only "frmCalc" switches the form, and every other name leaves the function before the
  // table is searched.
  HelpForm form = HelpForm::kMainWindow;
  if (trigger.form == "frmCalc") {
    form = HelpForm::kCalc;
  } else if (trigger.form != "frmKorvel") {
    return std::nullopt;
  }
  // The name and index are copies of what the split returns, so replacing the name below changes
  // the search and not the caller's trigger. The index is left as it is there, which is why the
  // replacement is limited to a label without an index: it then meets the plain row of "Frame10".
  auto [name, index] = toolkit::SplitControlKey(trigger.control);
  // The colour note label runs the Colours frame's handler.
  if (form == HelpForm::kMainWindow && name == "lblColNote" && index == toolkit::kNoIndex) name = "Frame10";

  // An element's own row first, then the row for any element of its array.
  const HelpTopic* found = nullptr;
  // The whole table may be read, because a row for any index can stand before the row for the
  // exact one. For "framTab4" element 3, the kAnyIndex row comes first and is remembered, then the
  // row for 3 replaces it and ends the loop. For element 2 no exact row follows, so the remembered
  // one is still there at the end.
  for (const HelpTopic& topic : HelpTopics()) {
    if (topic.form != form || name != topic.control || !VersionMatches(topic.versions, files)) continue;
    // An exact match overwrites a remembered kAnyIndex row and stops the search, so the order of
    // these two kinds of row in the table doesn't matter. Among several exact matches the first
    // one wins.
    if (topic.index == index) {
      found = &topic;
      break;
    }
    // Only remembers the row and lets the loop go on, since an exact one may still follow. A
    // control key without an index never takes it, and the null test keeps the first such row if
    // there are several.
    if (topic.index == kAnyIndex && index != toolkit::kNoIndex && found == nullptr) found = &topic;
  }
  // A null text is a found topic that deliberately has nothing to show, not a missing row.
  // "framTab4" element 5 matches its own row, which has already displaced the kAnyIndex row, so
  // the general text is not used in its place. The test also has to come before the string is
  // built, because a std::string must not be made from a null pointer.
  if (found == nullptr || found->text == nullptr) return std::nullopt;
  // The caller gets its own copy, with the CR line ends still in it as the table has them.
  return std::string(found->text);
}

// Help is optional for a control: without a topic this returns silently, with no message that help
// is lacking. It can therefore be called for any control without asking first whether the control
// has a topic.
void ShowHelp(MessageBoxes& boxes, const HelpTrigger& trigger, HelpFiles files) {
  // The test is for the presence of a topic and not for its length, so a topic with an empty text
  // would still open a box. The string lives until the end of this statement, which covers the
  // whole call that shows it.
  if (auto text = HelpTopicText(trigger, files)) boxes.ShowHelpBox(*text);
}

}  // namespace tavo32::messages
