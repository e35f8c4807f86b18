/*
 * Writes model values into form controls and converts text between the 8-bit form in files and the
 * UTF-8 shown in boxes.
 */
#include "editor/tabs/fill_context.h"

#include "aircraft/windows1252.h"

namespace tavo32::tabs {

void FillContext::Text(std::string_view key, std::string text) { form_->At(key).SetText(std::move(text)); }

std::string FillContext::Format(double value, std::string_view pattern) const {
  return pattern.empty() ? locale_->Plain(value) : locale_->Format(value, pattern);
}

void FillContext::Number(std::string_view key, double value, std::string_view pattern) {
  Text(key, Format(value, pattern));
}

void FillContext::Check(std::string_view key, std::int64_t value) {
  // The range is tested before the cast to int, so a large 64-bit value cannot wrap into 0 to 2; 7
  // and -1 both become 2.
  form_->At(key).SetValue(value >= 0 && value <= 2 ? static_cast<int>(value) : 2);
}

void FillContext::Caption(std::string_view key, std::string caption) {
  form_->At(key).SetCaption(std::move(caption));
}

std::string Element(std::string_view name, int index) { return toolkit::ControlKey(name, index); }

std::string UpToNul(const std::string& text) {
  const auto nul = text.find('\0');
  return nul == std::string::npos ? text : text.substr(0, nul);
}

// The cut comes first, so bytes after the NUL are never converted or shown.
std::string ShownText(const std::string& stored) { return FromWindows1252(UpToNul(stored)); }

std::string FileText(const std::string& typed) { return ToWindows1252(typed); }

}  // namespace tavo32::tabs
