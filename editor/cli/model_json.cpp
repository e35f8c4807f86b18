/*
 * Turns an AircraftModel into JSON text. ModelToJson passes a callback to VisitModelFields, which
 * hands over field names and values; JsonOut appends them to one string, and its Value overloads
 * choose the JSON form by C++ type. Arrays and vectors go through List, which calls Value again on
 * its items, so nested lists work too. Finish adds the braces and is called last.
 */
#include "editor/cli/model_json.h"

#include <array>
#include <cstdio>
#include <type_traits>
#include <vector>

#include "aircraft/model_fields.h"

namespace tavo32::cli {
namespace {

class JsonOut {
 public:
  void Value(bool v) { out_ += v ? "true" : "false"; }
  void Value(const std::string& s) { out_ += JsonString(s); }
  void Value(const SectionDirectoryEntry& e) {
    out_ += "{\"Id\": " + std::to_string(e.Id) + ", \"OffsetLow\": " + std::to_string(e.OffsetLow) +
            ", \"OffsetHigh\": " + std::to_string(e.OffsetHigh) + "}";
  }
  // A bool is integral too, but the plain bool overload wins over this template, so flags print as
  // true or false and not as 1 or 0.
  template <class T>
    requires std::is_integral_v<T>
  void Value(T v) { out_ += std::to_string(static_cast<long long>(v)); }
  template <class T, std::size_t N>
  void Value(const std::array<T, N>& a) { List(a); }
  template <class T>
  void Value(const std::vector<T>& v) { List(v); }

  void Field(const char* name, const auto& value) {
    // The comma goes before a field, not after it, so the last one leaves no trailing comma.
    out_ += first_ ? "\n" : ",\n";
    out_ += indent_ + "  ";
    first_ = false;
    out_ += JsonString(name);
    out_ += ": ";
    Value(value);
  }

  explicit JsonOut(std::string indent) : indent_(std::move(indent)) {}
  std::string Finish() { return "{" + out_ + "\n" + indent_ + "}"; }

 private:
  template <class C>
  void List(const C& items) {
    out_ += '[';
    bool first = true;
    for (const auto& item : items) {
      if (!first) out_ += ", ";
      first = false;
      Value(item);
    }
    out_ += ']';
  }

  std::string indent_;
  std::string out_;
  bool first_ = true;
};

}  // namespace

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b == '"') out += "\\\"";
    else if (b == '\\') out += "\\\\";
    else if (b >= 0x20 && b < 0x7F) out += c;
    else {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", b);
      out += esc;
    }
  }
  return out + "\"";
}

std::string ModelToJson(const AircraftModel& model, const std::string& indent) {
  JsonOut json(indent);
  VisitModelFields(model, [&json](const char* name, const auto& value) { json.Field(name, value); });
  return json.Finish();
}

}  // namespace tavo32::cli
