/*
 * Builds JSON values from the aircraft model and prints them in the project's layout. ModelJson
 * visits the model's fields and the Value overloads convert them by held type, texts passing
 * through Text. Line and Expanded run the same recursive Append with different limits on how deep
 * it breaks lines. Strings are escaped on the way out, so a newline in the output is layout and
 * not data, which ModelToJson's indenting relies on.
 */
#include "editor/json/model_json.h"

#include <array>
#include <cstdio>
#include <type_traits>
#include <vector>

#include "aircraft/model_fields.h"

namespace tavo32::json {
namespace {

// A plain overload beats the integral template below, so a bool stays true or false and does not
// become 1 or 0.
Json Value(bool v) { return v; }
Json Value(const std::string& s) { return Text(s); }
Json Value(const SectionDirectoryEntry& e) {
  return Json{{"Id", e.Id}, {"OffsetLow", e.OffsetLow}, {"OffsetHigh", e.OffsetHigh}};
}
template <class T>
  requires std::is_integral_v<T>
Json Value(T v) {
  return static_cast<long long>(v);
}
// Declared ahead of List so that it finds them for nested lists: argument-dependent lookup for a
// std::array of std::arrays would search std, not this namespace.
template <class T, std::size_t N>
Json Value(const std::array<T, N>& a);
template <class T>
Json Value(const std::vector<T>& v);

template <class C>
Json List(const C& items) {
  Json list = Json::array();
  for (const auto& item : items) list.push_back(Value(item));
  return list;
}
template <class T, std::size_t N>
Json Value(const std::array<T, N>& a) {
  return List(a);
}
template <class T>
Json Value(const std::vector<T>& v) {
  return List(v);
}

void AppendEscaped(std::uint32_t cp, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(cp >> shift) & 0xF];
}

// The string's UTF-8 as code points; a byte that starts no valid sequence is its own code point.
void AppendString(const std::string& utf8, std::string& out) {
  out += '"';
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    std::uint32_t cp = b;
    std::size_t length = 1;
    if (b >= 0xC0) {
      length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
      cp = b & (0x3F >> (length - 1));
      bool valid = i + length <= utf8.size();
      for (std::size_t k = 1; valid && k < length; ++k) {
        const auto next = static_cast<unsigned char>(utf8[i + k]);
        valid = (next & 0xC0) == 0x80;
        cp = (cp << 6) | (next & 0x3F);
      }
      if (!valid) {
        cp = b;
        length = 1;
      }
    }
    i += length;
    if (cp == '"') {
      out += "\\\"";
    } else if (cp == '\\') {
      out += "\\\\";
    } else if (cp >= 0x20 && cp < 0x7F) {
      out += static_cast<char>(cp);
    } else if (cp > 0xFFFF) {
      // Split into a surrogate pair: 1F600 less 10000 is F600, whose upper ten bits 3D give d83d
      // and lower ten bits 200 give de00.
      cp -= 0x10000;
      AppendEscaped(0xD800 + (cp >> 10), out);
      AppendEscaped(0xDC00 + (cp & 0x3FF), out);
    } else {
      AppendEscaped(cp, out);
    }
  }
  out += '"';
}

void Append(const Json& value, int level, int depth, int listDepth, std::string& out) {
  if (value.is_string()) {
    AppendString(value.get_ref<const std::string&>(), out);
  } else if (value.is_array()) {
    // A list of objects above `listDepth` gets one object per line; other lists stay on one line.
    const bool expand = level < listDepth && !value.empty() && value.front().is_object();
    const std::string inner = "\n" + std::string(2 * (level + 1), ' ');
    out += '[';
    bool first = true;
    for (const Json& item : value) {
      out += first ? "" : ",";
      out += expand ? inner : std::string(first ? "" : " ");
      first = false;
      // Zero limits keep an item on a single line, whatever lists or objects it holds.
      Append(item, level + 1, 0, 0, out);
    }
    if (expand) out += "\n" + std::string(2 * level, ' ');
    out += ']';
  } else if (value.is_object()) {
    // With depth 1 the outermost object is broken up and an object inside it, at level 1, is not;
    // an empty one prints as {}.
    const bool expand = level < depth && !value.empty();
    const std::string inner = "\n" + std::string(2 * (level + 1), ' ');
    out += '{';
    bool first = true;
    for (const auto& [name, member] : value.items()) {
      out += first ? "" : ",";
      out += expand ? inner : std::string(first ? "" : " ");
      first = false;
      AppendString(name, out);
      out += ": ";
      Append(member, level + 1, depth, listDepth, out);
    }
    if (expand) out += "\n" + std::string(2 * level, ' ');
    out += '}';
  } else {
    out += value.dump();  // numbers, true, false, null
  }
}

}  // namespace

Json Text(const std::string& bytes) {
  std::string utf8;
  utf8.reserve(bytes.size());
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      utf8 += c;
    } else {
      // Two-byte UTF-8 of the code point: E9 becomes C3 A9.
      utf8 += static_cast<char>(0xC0 | (b >> 6));
      utf8 += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return utf8;
}

Json ModelJson(const AircraftModel& model) {
  Json object = Json::object();
  VisitModelFields(model, [&object](const char* name, const auto& value) { object[name] = Value(value); });
  return object;
}

std::string Line(const Json& value) {
  std::string out;
  Append(value, 0, 0, 0, out);
  return out;
}

std::string Expanded(const Json& value, int depth, int listDepth) {
  std::string out;
  Append(value, 0, depth, listDepth, out);
  return out;
}

std::string JsonString(const std::string& bytes) { return Line(Text(bytes)); }

std::string ModelToJson(const AircraftModel& model, const std::string& indent) {
  std::string out = Expanded(ModelJson(model), 1);
  // Indent every line after the first.
  for (std::size_t at = out.find('\n'); at != std::string::npos; at = out.find('\n', at + 1)) {
    // The search goes on right behind this newline, so indent must hold none itself or the loop
    // would not end.
    out.insert(at + 1, indent);
  }
  return out;
}

}  // namespace tavo32::json
