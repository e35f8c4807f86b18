#pragma once
// What the tab fillers work on, and the few writing helpers they share: a text,
// a number in a display pattern, a check-box value, a caption.

#include <cstdint>
#include <string>
#include <string_view>

#include "aircraft/model.h"
#include "toolkit/form.h"
#include "toolkit/locale.h"
#include "messages/message_boxes.h"

namespace tavo32::tabs {

// Display patterns of the fillers ("" is the plain shortest decimal text).
inline constexpr std::string_view kPlain = "";
inline constexpr std::string_view kGrouped = "#,##0";
inline constexpr std::string_view kGrouped1 = "#,##0.0";
inline constexpr std::string_view kGrouped1or2 = "#,##0.0#";
inline constexpr std::string_view kGrouped2 = "#,##0.00";
inline constexpr std::string_view kFixed1 = "0.0";
inline constexpr std::string_view kFixed2 = "0.00";
inline constexpr std::string_view kFixed1or2 = "0.0#";
inline constexpr std::string_view kFixed1to3 = "0.0##";
inline constexpr std::string_view kThreeDigits = "#,000";

// The open file as the Open command recorded it.
struct OpenFileInfo {
  std::string path;
  std::int64_t length = 0;
};

class FillContext {
 public:
  FillContext(toolkit::Form& form, AircraftModel& model, messages::MessageBoxes& boxes,
              const toolkit::Locale& locale, OpenFileInfo file)
      : form_(&form), model_(&model), boxes_(&boxes), locale_(&locale), file_(std::move(file)) {}

  toolkit::Form& Form() { return *form_; }
  // The fillers only read the model; FillAllTabs derives the editor's values into it first.
  const AircraftModel& Model() const { return *model_; }
  AircraftModel& ModelToDerive() { return *model_; }
  messages::MessageBoxes& Boxes() { return *boxes_; }
  const toolkit::Locale& Locale() const { return *locale_; }
  const OpenFileInfo& File() const { return file_; }

  toolkit::Control& At(std::string_view key) { return form_->At(key); }
  void Text(std::string_view key, std::string text);
  // A number in a display pattern (kPlain: shortest decimal text).
  void Number(std::string_view key, double value, std::string_view pattern);
  std::string Format(double value, std::string_view pattern) const;
  // A check box's value; values without an on-screen form (outside 0..2) show grey.
  void Check(std::string_view key, std::int64_t value);
  void Caption(std::string_view key, std::string caption);

 private:
  toolkit::Form* form_;
  AircraftModel* model_;
  messages::MessageBoxes* boxes_;
  const toolkit::Locale* locale_;
  OpenFileInfo file_;
};

// The key of element `index` of a control array ("txtTankCap(3)").
std::string Element(std::string_view name, int index);

// A stored text up to its first NUL.
std::string UpToNul(const std::string& text);
// A stored 8-bit text as its box shows it: up to the first NUL, in UTF-8.
std::string ShownText(const std::string& stored);
// What a box holds (UTF-8, as typed) as the 8-bit text a file stores.
std::string FileText(const std::string& typed);

// A quotient computed in single precision, as some displays are.
inline double SingleQuotient(double numerator, double denominator) {
  return static_cast<double>(static_cast<float>(numerator) / static_cast<float>(denominator));
}

}  // namespace tavo32::tabs
