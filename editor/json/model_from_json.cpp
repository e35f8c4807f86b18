/*
 * Turns parsed JSON back into an aircraft model, stopping at the first value that does not fit.
 * ModelFromDump checks the document around the model, ModelFromJson matches the object's names
 * against the model's fields, and the held type of a field picks the Reader overload that checks
 * and stores it. Lists call back into Reader for their elements with a longer path. One error
 * string, owned by the caller, is shared all the way down.
 */
#include "editor/json/model_from_json.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <type_traits>
#include <vector>

#include "aircraft/model_fields.h"
#include "aircraft/windows1252.h"
#include "editor/json/json_reader.h"

namespace tavo32::json {
namespace {

constexpr std::size_t kQuotedBytes = 40;

template <class T>
constexpr const char* TypeName() {
  if constexpr (std::is_same_v<T, std::uint8_t>) return "uint8";
  if constexpr (std::is_same_v<T, std::int16_t>) return "int16";
  return "int32";
}

// Reads one value into `into`; false with `error` set when the value does not fit.
class Reader {
 public:
  explicit Reader(std::string& error) : error_(error) {}

  bool Read(const Json& v, const std::string& path, bool& into) {
    if (!v.is_boolean()) return Fail(path, Quoted(v) + " is not true or false");
    into = v.get<bool>();
    return true;
  }

  // A bool field matches this template too, but the plain overload above wins, so the number 1 is
  // refused for a bool. Four bytes at most keeps the bounds of T inside int64, where the range
  // check is made.
  template <class T>
    requires std::is_integral_v<T>
  bool Read(const Json& v, const std::string& path, T& into) {
    static_assert(sizeof(T) <= 4);
    std::int64_t number = 0;
    // is_number_integer() is also true for unsigned numbers, so they are kept out here: read as
    // int64, 18446744073709551615 would turn into -1 and pass for an int16.
    if (v.is_number_integer() && !v.is_number_unsigned()) {
      number = v.get<std::int64_t>();
    } else if (v.is_number_unsigned()) {
      const auto u = v.get<std::uint64_t>();
      // Clamping is enough: the int64 maximum is beyond T, so the range check below refuses it.
      number = u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::numeric_limits<std::int64_t>::max()
                   : static_cast<std::int64_t>(u);
    } else if (v.is_number_float()) {
      const double d = v.get<double>();
      if (d != std::floor(d)) return Fail(path, Quoted(v) + " is not a whole number");
      // Infinity equals its own floor and gets this far. The bound has to come before the cast,
      // which is undefined for a double outside int64; 1e18 is below 2^63. A whole float such as
      // 3.0 is taken as 3.
      if (std::fabs(d) > 1e18) return Fail(path, Quoted(v) + " does not fit " + TypeName<T>());
      number = static_cast<std::int64_t>(d);
    } else {
      return Fail(path, Quoted(v) + " is not a whole number");
    }
    if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) {
      return Fail(path, Quoted(v) + " does not fit " + TypeName<T>());
    }
    into = static_cast<T>(number);
    return true;
  }

  bool Read(const Json& v, const std::string& path, std::string& into) {
    if (!v.is_string()) return Fail(path, Quoted(v) + " is not a text");
    // The parser has checked the UTF-8.
    const std::string& utf8 = v.get_ref<const std::string&>();
    into.clear();
    for (std::size_t i = 0; i < utf8.size();) {
      const auto lead = static_cast<unsigned char>(utf8[i]);
      const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      // The mask strips the length bits of the lead byte. For C3 A9 the length is 2, C3 & 1F gives
      // 3, and 3 << 6 | 29 gives E9, stored below as the single byte E9.
      std::uint32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
      for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
      if (cp <= 0xFF) {
        into += static_cast<char>(cp);
      } else {
        const std::string byte = ToWindows1252(utf8.substr(i, length));
        // A real question mark is U+003F and took the branch above, so "?" is free to stand for no
        // byte found.
        if (byte == "?") return Fail(path, "the character U+" + Hex(cp) + " has no 8-bit form");
        into += byte;
      }
      i += length;
    }
    return true;
  }

  bool Read(const Json& v, const std::string& path, SectionDirectoryEntry& into) {
    if (!v.is_object()) return Fail(path, Quoted(v) + " is not an object");
    static const char* const kNames[] = {"Id", "OffsetLow", "OffsetHigh"};
    // Parallel to kNames by index, and the loop below counts on three of each.
    std::int16_t* const fields[] = {&into.Id, &into.OffsetLow, &into.OffsetHigh};
    // Unknown names are looked for first, so a misspelt "id" is reported itself and not as a
    // missing Id.
    for (const auto& [name, member] : v.items()) {
      if (std::find(std::begin(kNames), std::end(kNames), name) == std::end(kNames)) {
        return Fail(MemberPath(path, name), "no such member (Id, OffsetLow, OffsetHigh)");
      }
    }
    for (std::size_t i = 0; i < 3; ++i) {
      const auto found = v.find(kNames[i]);
      if (found == v.end()) return Fail(MemberPath(path, kNames[i]), "missing");
      if (!Read(*found, MemberPath(path, kNames[i]), *fields[i])) return false;
    }
    return true;
  }

  template <class T, std::size_t N>
  bool Read(const Json& v, const std::string& path, std::array<T, N>& into) {
    if (!v.is_array()) return Fail(path, Quoted(v) + " is not a list of " + std::to_string(N));
    // The count must match before v[i] is used, as indexing a const Json past its end is
    // undefined.
    if (v.size() != N) {
      return Fail(path, "holds " + std::to_string(v.size()) + " entries, not " + std::to_string(N));
    }
    for (std::size_t i = 0; i < N; ++i) {
      if (!Read(v[i], ElementPath(path, i), into[i])) return false;
    }
    return true;
  }

  template <class T>
  bool Read(const Json& v, const std::string& path, std::vector<T>& into) {
    if (!v.is_array()) return Fail(path, Quoted(v) + " is not a list");
    into.assign(v.size(), T{});
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!Read(v[i], ElementPath(path, i), into[i])) return false;
    }
    return true;
  }

 private:
  static std::string Hex(std::uint32_t cp) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (int shift = cp > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) out += kHex[(cp >> shift) & 0xF];
    return out;
  }

  bool Fail(const std::string& path, const std::string& why) {
    error_ = path + ": " + why;
    return false;
  }

  std::string& error_;
};

std::string KnownVersions() {
  std::string text;
  for (std::size_t i = 0; i < std::size(kVersionCodes); ++i) {
    text += (i == 0 ? "" : i + 1 == std::size(kVersionCodes) ? " or " : ", ") + std::to_string(kVersionCodes[i]);
  }
  return text;
}

// The members of the document besides Model describe the file the dump was made from.
bool CheckDocument(const Json& doc, std::string& error) {
  if (!doc.is_object()) {
    error = "$: " + Quoted(doc) + " is not an object (as tavo32 dump prints)";
    return false;
  }
  for (const auto& [name, value] : doc.items()) {
    const bool text = name == "File" || name == "VersionName" || name == "Message";
    if (text && !value.is_string()) {
      error = MemberPath("$", name) + ": " + Quoted(value) + " is not a text";
      return false;
    }
    if (!text && name != "Error" && name != "Model") {
      error = MemberPath("$", name) + ": no such member (File, VersionName, Error, Message, Model)";
      return false;
    }
  }
  // Error may be absent. A value unequal to the number 0 is refused, and so are null and the text
  // "0".
  if (const auto found = doc.find("Error"); found != doc.end() && *found != 0) {
    error = "$.Error: " + Quoted(*found) + ": the dump is of a file that did not open";
    return false;
  }
  if (!doc.contains("Model")) {
    error = "$.Model: missing";
    return false;
  }
  return true;
}

}  // namespace

std::string Quoted(const Json& value) {
  std::string text = Line(value);
  if (text.size() > kQuotedBytes) text = text.substr(0, kQuotedBytes) + "...";
  return text;
}

bool ModelFromJson(const Json& object, const std::string& path, AircraftModel& model, std::string& error) {
  if (!object.is_object()) {
    error = path + ": " + Quoted(object) + " is not an object";
    return false;
  }
  // First pass, for the names alone: unknown members are refused before any field is written.
  std::set<std::string> fields;
  VisitModelFields(model, [&fields](const char* name, const auto&) { fields.insert(name); });
  for (const auto& [name, value] : object.items()) {
    if (!fields.contains(name)) {
      error = MemberPath(path, name) + ": no such field of the aircraft model";
      return false;
    }
  }
  Reader reader(error);
  bool ok = true;
  VisitModelFields(model, [&](const char* name, auto& field) {
    // The visit cannot be cut short from here, so after a failure the remaining fields are
    // skipped, which keeps the first error from being overwritten.
    if (!ok) return;
    const auto found = object.find(name);
    if (found == object.end()) {
      error = MemberPath(path, name) + ": missing";
      ok = false;
      return;
    }
    ok = reader.Read(*found, MemberPath(path, name), field);
  });
  return ok;
}

bool ModelFromDump(const Json& document, AircraftModel& model, std::string& error) {
  // document["Model"] on a const Json needs the member to exist. CheckDocument has made sure of
  // that, and || keeps the order.
  if (!CheckDocument(document, error) || !ModelFromJson(document["Model"], "$.Model", model, error)) return false;
  // The version is read from the filled model, so a refusal here leaves the new values in it.
  if (!IsKnownVersion(model.FileVersion)) {
    error = "$.Model.FileVersion: " + std::to_string(model.FileVersion) + " is no version Tavo32 writes (" +
            KnownVersions() + ")";
    return false;
  }
  return true;
}

}  // namespace tavo32::json
