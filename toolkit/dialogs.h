#pragma once
// The common file dialog and message boxes, behind one interface so that the
// window logic runs the same with Qt dialogs and with a scripted stand-in.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tavo32::toolkit {

// Settings of the common file dialog.
struct FileDialogRequest {
  bool save = false;          // open or save mode
  std::string title;          // window title; empty for the toolkit's default
  std::string fileName;       // preset name (may carry a folder)
  std::string folder;         // folder to start in when fileName names none; empty: the working folder
  std::string filter;         // "Description|*.air|All files|*.*"
  int filterIndex = 1;        // 1-based pair of filter to start with
  std::string defaultExt;     // appended when the typed name has no extension ("air")
  std::vector<std::string> history;  // recently used files, newest first (the Open dialog's list)
};

// Outcome of the file dialog after OK.
struct FileDialogResult {
  std::string fileName;   // full path
  std::string fileTitle;  // name without folder
  int filterIndex = 1;
};

// Message-box flags: buttons plus icon, combined by addition (52 = Yes/No + exclamation).
enum MessageFlags : int {
  kOkOnly = 0,
  kYesNo = 4,
  kIconStop = 16,
  kIconExclamation = 48,
  kIconInformation = 64,
};
inline constexpr int kButtonMask = 0x0F;
inline constexpr int kIconMask = 0x70;

// The button that closed a message box.
enum MessageAnswer : std::int16_t { kAnswerOk = 1, kAnswerYes = 6, kAnswerNo = 7 };

// "desc|pattern|desc|pattern" as pairs; a trailing unpaired field is dropped.
std::vector<std::pair<std::string, std::string>> SplitFilter(const std::string& filter);
// The name after the last '/': the dialogs return host paths, where a backslash is part of a name.
std::string FileTitleOf(const std::string& path);
// Appends ".ext" to a name whose file title has no extension; a path that
// ends in a folder separator names a folder and is kept as it is.
std::string WithDefaultExtension(const std::string& path, const std::string& defaultExt);

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // nullopt when the user cancels.
  virtual std::optional<FileDialogResult> FileDialog(const FileDialogRequest& request) = 0;
  // Shows a modal box; the text's carriage returns are line breaks. Returns the answer.
  virtual std::int16_t MessageBox(const std::string& text, const std::string& title, int flags) = 0;
};

// A message box the scripted dialogs were asked to show.
struct ShownMessage {
  std::string text;
  std::string title;
  int flags = 0;
  std::int16_t answer = 0;
};

// For tests and the command line: records every dialog and answers from queues.
// With an empty answer queue an OK box answers OK and a Yes/No box answers No
// (the choice that changes nothing). With an empty file queue the dialog is cancelled.
class ScriptedDialogs final : public Dialogs {
 public:
  void QueueFile(std::string path) { files_.push_back(std::move(path)); }
  void QueueCancel() { files_.push_back(std::nullopt); }
  void QueueAnswer(std::int16_t answer) { answers_.push_back(answer); }
  // The answer of the next Yes/No box, should one come before ClearRecords (the overwrite
  // question of a Save); it goes before the queue, and no other box takes it.
  void AnswerNextQuestion(std::int16_t answer) { nextQuestion_ = answer; }

  std::optional<FileDialogResult> FileDialog(const FileDialogRequest& request) override;
  std::int16_t MessageBox(const std::string& text, const std::string& title, int flags) override;

  const std::vector<ShownMessage>& Messages() const { return messages_; }
  const std::vector<FileDialogRequest>& FileRequests() const { return fileRequests_; }
  void ClearRecords() {
    messages_.clear();
    fileRequests_.clear();
    nextQuestion_.reset();
  }

 private:
  std::deque<std::optional<std::string>> files_;
  std::deque<std::int16_t> answers_;
  std::optional<std::int16_t> nextQuestion_;
  std::vector<ShownMessage> messages_;
  std::vector<FileDialogRequest> fileRequests_;
};

}  // namespace tavo32::toolkit
