/*
 * Plays the file dialog and the message box from queues filled in advance, and holds the helpers
 * for filter strings and file names. Both dialog methods log their call and fall back on a fixed
 * outcome when nothing is queued.
 */
#include "toolkit/dialogs.h"

namespace tavo32::toolkit {

std::vector<std::pair<std::string, std::string>> SplitFilter(const std::string& filter) {
  std::vector<std::string> fields;
  std::string::size_type start = 0;
  // After a trailing bar, start equals the size and one more empty field is read, so "All|" still
  // gives the pair {"All", ""}.
  while (start <= filter.size() && !filter.empty()) {
    const auto bar = filter.find('|', start);
    if (bar == std::string::npos) {
      fields.push_back(filter.substr(start));
      break;
    }
    fields.push_back(filter.substr(start, bar - start));
    start = bar + 1;
  }
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::size_t i = 0; i + 1 < fields.size(); i += 2) pairs.emplace_back(fields[i], fields[i + 1]);
  return pairs;
}

std::string FileTitleOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithDefaultExtension(const std::string& path, const std::string& defaultExt) {
  if (defaultExt.empty() || path.empty()) return path;
  const std::string title = FileTitleOf(path);
  // Only the title is searched, so a dot in a folder name does not pass for an extension.
  if (title.empty() || title.find('.') != std::string::npos) return path;
  const bool dotted = defaultExt.front() == '.';
  return path + (dotted ? "" : ".") + defaultExt;
}

std::optional<FileDialogResult> ScriptedDialogs::FileDialog(const FileDialogRequest& request) {
  fileRequests_.push_back(request);
  if (files_.empty()) return std::nullopt;
  auto next = std::move(files_.front());
  files_.pop_front();
  // A queued cancel has already been removed here, so it answers just one dialog.
  if (!next) return std::nullopt;
  FileDialogResult result;
  result.fileName = WithDefaultExtension(*next, request.defaultExt);
  // Taken from the completed name, so that "/a/wing" with "air" gives the title "wing.air".
  result.fileTitle = FileTitleOf(result.fileName);
  result.filterIndex = request.filterIndex;
  return result;
}

std::int16_t ScriptedDialogs::MessageBox(const std::string& text, const std::string& title, int flags) {
  const bool question = (flags & kButtonMask) == kYesNo;
  std::int16_t answer = question ? kAnswerNo : kAnswerOk;
  if (question && nextQuestion_) {
    answer = *nextQuestion_;
    nextQuestion_.reset();
  } else if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  messages_.push_back({text, title, flags, answer});
  return answer;
}

}  // namespace tavo32::toolkit
