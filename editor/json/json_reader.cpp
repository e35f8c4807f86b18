/*
 * Parses JSON text into a tree through the event interface of nlohmann's library, so that depth
 * and repeated names are checked while reading and these errors name the path concerned. ParseJson
 * gives the text to a Builder, which stores each value into its parent at once and keeps a stack
 * of the open containers. A callback that returns false ends the parse, and the text left in
 * error_ becomes the result's error.
 */
#include "editor/json/json_reader.h"

#include <vector>

namespace tavo32::json {
namespace {

// Accepts ASCII letters, digits and underscores with no digit in front: a1 passes, 1a does not.
bool IsIdentifier(const std::string& name) {
  if (name.empty()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
  }
  return true;
}

// Builds the value from the parser's events. Only the open containers are held (by pointer):
// none of them gains a member while a child of it is open, so the pointers stay valid.
class Builder {
 public:
  explicit Builder(std::size_t maxDepth) : maxDepth_(maxDepth) {}

  bool null() { return Put(nullptr); }
  bool boolean(bool v) { return Put(v); }
  bool number_integer(Json::number_integer_t v) { return Put(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Put(v); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Put(v); }
  bool string(Json::string_t& v) { return Put(std::move(v)); }
  bool binary(Json::binary_t&) { return Fail("$", "binary values are no JSON text"); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(Json::string_t& name) {
    Frame& frame = open_.back();
    const std::string path = MemberPath(frame.path, name);
    // Earlier members are already stored in the object, so a repeated name is caught here, before
    // its value is read, instead of replacing the first value.
    if (frame.value->contains(name)) return Fail(path, "named twice");
    frame.key = std::move(name);
    frame.childPath = path;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    // "[json.exception.parse_error.101] parse error at ...": the part after the tag.
    std::string what = e.what();
    if (const auto end = what.find("] "); what.starts_with("[json.exception") && end != std::string::npos) {
      what.erase(0, end + 2);
    }
    error_ = "not JSON: " + what;
    return false;
  }

  Json& Value() { return root_; }
  const std::string& Error() const { return error_; }

 private:
  struct Frame {
    Json* value;
    std::string path;
    std::string key;        // objects: the name of the member to come
    std::string childPath;  // objects: its path
    std::size_t next = 0;   // arrays: the index of the element to come
  };

  std::string NextPath() const {
    if (open_.empty()) return "$";
    const Frame& frame = open_.back();
    return frame.value->is_array() ? ElementPath(frame.path, frame.next) : frame.childPath;
  }

  // Stores `v` where the next value goes; returns where it went.
  Json* Store(Json v) {
    // With no container open, the value is the whole document.
    if (open_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Frame& frame = open_.back();
    if (frame.value->is_array()) {
      frame.value->push_back(std::move(v));
      ++frame.next;
      return &frame.value->back();
    }
    Json& member = (*frame.value)[frame.key];
    member = std::move(v);
    return &member;
  }

  bool Put(Json v) {
    Store(std::move(v));
    return true;
  }

  bool Open(Json container) {
    // Taken before Store, which advances the array index: afterwards the first element would be
    // reported as [1] instead of [0].
    const std::string path = NextPath();
    // Only containers count. With a limit of 2, [[1]] passes, while the third bracket of [[[ fails
    // at $[0][0].
    if (open_.size() >= maxDepth_) return Fail(path, "nested deeper than " + std::to_string(maxDepth_) + " levels");
    Json* at = Store(std::move(container));
    open_.push_back({at, path, {}, {}, 0});
    return true;
  }

  // The finished container already sits in its parent, so only its frame goes.
  bool Close() {
    open_.pop_back();
    return true;
  }

  bool Fail(const std::string& path, const std::string& why) {
    error_ = path + ": " + why;
    return false;
  }

  std::size_t maxDepth_;
  Json root_;
  std::vector<Frame> open_;
  std::string error_;
};

}  // namespace

std::string MemberPath(const std::string& path, const std::string& name) {
  // An identifier is joined with a dot, as in $.a1; other names go in brackets as the text Line
  // makes of them.
  return IsIdentifier(name) ? path + "." + name : path + "[" + Line(Json(name)) + "]";
}

std::string ElementPath(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

ParsedJson ParseJson(std::string_view text, std::size_t maxDepth) {
  Builder builder(maxDepth);
  ParsedJson parsed;
  // Text left over after the first complete value is a parse error too.
  parsed.ok = Json::sax_parse(text, &builder);
  if (parsed.ok) {
    // The tree is handed over only on success; a partly built one is dropped with the builder.
    parsed.value = std::move(builder.Value());
  } else {
    parsed.error = builder.Error().empty() ? "not JSON" : builder.Error();
  }
  return parsed;
}

}  // namespace tavo32::json
