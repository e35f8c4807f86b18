/*
 * Builds the texts of the program's messages and sends each one through a single dialog call. The
 * public box methods differ only in title, buttons and icon; they all end in Show, which keeps the
 * text and the answer in MessageText and MessageAnswer, so a later box replaces what an earlier
 * one left there. The error box first adds the support instruction, using the address held by the
 * object at that moment.
 */
#include "messages/message_boxes.h"

#include <cstdlib>

#include "toolkit/config_file.h"

namespace tavo32::messages {

namespace {

std::string Trimmed(std::string text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string SupportAddressFromSettings() {
  // A variable that is set but blank still wins: getenv returns a non-null pointer for it, Trimmed
  // gives an empty string, and the settings file is not read.
  if (const char* address = std::getenv("TAVO32_SUPPORT_ADDRESS")) return Trimmed(address);
  const auto values = toolkit::ReadConfigValues(toolkit::ConfigFilePath(), "SupportAddress");
  return values.empty() ? std::string() : values.front();
}

std::string WithSupportInstruction(const std::string& text, const std::string& supportAddress) {
  // Without an address to write to, the instruction would end in a blank line: leave it out.
  if (supportAddress.empty()) return text;
  const std::string twoCr = {kCr, kCr};
  return text + twoCr + "You may eMail this Error Number AND a copy of the .AIR file to:" + twoCr + "         " +
         supportAddress + twoCr + "for a resolution of the problem." + kCr;
}

std::string OverwriteQuestion(const std::string& path) {
  const std::string twoCr = {kCr, kCr};
  return path + twoCr + "This file already exists!" + twoCr + "Are you REALLY sure you want to overwrite it ?";
}

std::int16_t MessageBoxes::Show(const std::string& text, const char* title, int flags) {
  // Stored before the dialog opens, so MessageText already matches the box while it is up;
  // MessageAnswer still holds the previous answer until the dialog returns.
  MessageText = text;
  MessageAnswer = dialogs_->MessageBox(MessageText, title, flags);
  return MessageAnswer;
}

std::int16_t MessageBoxes::ShowHelpBox(const std::string& text) { return Show(text, kHelpTitle, toolkit::kOkOnly); }

std::int16_t MessageBoxes::ShowStatusBox(const std::string& text) {
  return Show(text, kStatusTitle, toolkit::kOkOnly + toolkit::kIconInformation);
}

std::int16_t MessageBoxes::ShowWarningBox(const std::string& text) {
  return Show(text, kWarningTitle, toolkit::kOkOnly + toolkit::kIconExclamation);
}

std::int16_t MessageBoxes::ShowDataErrorBox(const std::string& text) {
  return Show(text, kDataErrorTitle, toolkit::kOkOnly + toolkit::kIconStop);
}

std::int16_t MessageBoxes::ShowErrorBox(const std::string& text) {
  return Show(WithSupportInstruction(text, supportAddress_), kErrorTitle, toolkit::kOkOnly + toolkit::kIconStop);
}

bool MessageBoxes::ConfirmOverwrite(const std::string& path) {
  return Show(OverwriteQuestion(path), kConfirmTitle, toolkit::kYesNo + toolkit::kIconExclamation) ==
         toolkit::kAnswerYes;
}

}  // namespace tavo32::messages
