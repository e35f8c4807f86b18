#pragma once
// The six kinds of message box every message of Tavo32 goes through, with the
// program-wide message text and answer.
#include <cstdint>
#include <string>

#include "toolkit/dialogs.h"

namespace tavo32::messages {

inline constexpr char kCr = '\r';  // line break inside a message

inline constexpr const char* kHelpTitle = "Flightwright Help";
inline constexpr const char* kStatusTitle = "Flightwright Status";
inline constexpr const char* kWarningTitle = "Tavo: Flightwright Warning";
inline constexpr const char* kDataErrorTitle = "Tavo: Data Error";
inline constexpr const char* kErrorTitle = "Flightwright Error";
inline constexpr const char* kConfirmTitle = "Flightwright";

// The support address shown by the error box: TAVO32_SUPPORT_ADDRESS when set,
// otherwise the SupportAddress= line of $XDG_CONFIG_HOME/tavo32/tavo32.conf
// (~/.config/tavo32/tavo32.conf); empty when neither is there.
std::string SupportAddressFromSettings();

// The error box's text: the caller's text and the support instruction.
std::string WithSupportInstruction(const std::string& text, const std::string& supportAddress);
// The overwrite confirmation's text for this path.
std::string OverwriteQuestion(const std::string& path);

class MessageBoxes {
 public:
  MessageBoxes(toolkit::Dialogs& dialogs, std::string supportAddress)
      : dialogs_(&dialogs), supportAddress_(std::move(supportAddress)) {}

  // Each shows `text` in its kind's box, stores text and answer in MessageText /
  // MessageAnswer and returns the answer (1 for OK).
  std::int16_t ShowHelpBox(const std::string& text);
  std::int16_t ShowStatusBox(const std::string& text);
  std::int16_t ShowWarningBox(const std::string& text);
  std::int16_t ShowDataErrorBox(const std::string& text);
  // Appends the support instruction first; the extended text becomes MessageText.
  std::int16_t ShowErrorBox(const std::string& text);
  // "Flightwright", Yes/No with exclamation; true when the user answers Yes.
  bool ConfirmOverwrite(const std::string& path);

  // The text of the box being (or last) shown and the button that closed it.
  std::string MessageText;
  std::int16_t MessageAnswer = 0;

  const std::string& SupportAddress() const { return supportAddress_; }
  void SetSupportAddress(std::string address) { supportAddress_ = std::move(address); }
  toolkit::Dialogs& Dialogs() { return *dialogs_; }

 private:
  std::int16_t Show(const std::string& text, const char* title, int flags);

  toolkit::Dialogs* dialogs_;
  std::string supportAddress_;
};

}  // namespace tavo32::messages
