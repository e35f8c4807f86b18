/*
 * Turns a key script into a flat list of steps for the headless machine. Plain characters become
 * keys, white space only separates, and text in braces is a named key, mouse action, snapshot or
 * close request. ParseKeyScript cuts out each braced part and ParseBraced peels off the repeat
 * count and modifiers before it looks up what remains. The first thing that cannot be understood
 * stops the parse with an error text.
 */
#include "texeditor/platform/key_script.h"

#include <array>
#include <cctype>
#include <charconv>

#include "texeditor/platform/bios_keyboard.h"

namespace texfab::platform {
namespace {

struct NamedKey {
  std::string_view name;
  PcKey key;
};

// Several names may lead to one key. The array size must equal the number of entries, because
// spare slots would have empty names and match an empty name given to KeyForName. "Minus", "Plus"
// and "Star" are the keypad keys; the typed characters are written as themselves.
constexpr std::array<NamedKey, 43> kNames{{
    {"Esc", PcKey::kEsc}, {"Escape", PcKey::kEsc}, {"Enter", PcKey::kEnter},
    {"Return", PcKey::kEnter}, {"Backspace", PcKey::kBackspace}, {"BS", PcKey::kBackspace},
    {"Tab", PcKey::kTab}, {"Space", PcKey::kSpace}, {"F1", PcKey::kF1}, {"F2", PcKey::kF2},
    {"F3", PcKey::kF3}, {"F4", PcKey::kF4}, {"F5", PcKey::kF5}, {"F6", PcKey::kF6},
    {"F7", PcKey::kF7}, {"F8", PcKey::kF8}, {"F9", PcKey::kF9}, {"F10", PcKey::kF10},
    {"F11", PcKey::kF11}, {"F12", PcKey::kF12}, {"Home", PcKey::kHome}, {"Up", PcKey::kUp},
    {"PgUp", PcKey::kPgUp}, {"PageUp", PcKey::kPgUp}, {"Left", PcKey::kLeft},
    {"Pad5", PcKey::kCentre}, {"Right", PcKey::kRight}, {"End", PcKey::kEnd},
    {"Down", PcKey::kDown}, {"PgDn", PcKey::kPgDn}, {"PageDown", PcKey::kPgDn},
    {"Ins", PcKey::kIns}, {"Insert", PcKey::kIns}, {"Del", PcKey::kDel},
    {"Delete", PcKey::kDel}, {"PadMinus", PcKey::kPadMinus}, {"PadPlus", PcKey::kPadPlus},
    {"PadStar", PcKey::kPadStar}, {"PadSlash", PcKey::kPadSlash},
    {"PadEnter", PcKey::kPadEnter}, {"Minus", PcKey::kPadMinus}, {"Plus", PcKey::kPadPlus},
    {"Star", PcKey::kPadStar},
}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// "X,Y,..." as exactly `count` whole numbers.
bool ParseNumbers(std::string_view text, size_t count, std::vector<int>& numbers) {
  numbers.clear();
  while (numbers.size() < count) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes a leading minus but neither a plus sign nor spaces, so "10, 20" fails at
    // the second number.
    if (ec != std::errc() || value < -100000 || value > 100000) return false;
    numbers.push_back(value);
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    if (numbers.size() < count) {
      if (text.empty() || text[0] != ',') return false;
      text.remove_prefix(1);
    }
  }
  // Anything left over is an error: for two numbers "10,20" passes and "10,20,30" does not.
  return text.empty();
}

void PushMouse(std::vector<ScriptStep>& out, MouseEvent event) {
  // The step also carries a key with the mouse scan code, so ReadKey can return a mouse step
  // through the same path as a key.
  out.push_back(ScriptStep{ScriptStep::kMouse, BiosKey{kMouseScan, 0, event.flags}, {}, event});
}

// A press and release at one place; the second of two such clicks in a row is a double click.
void PushClick(std::vector<ScriptStep>& out, int x, int y, uint8_t button, uint8_t modifiers) {
  MouseEvent press{MouseEvent::kPress, x, y, button, 1, 0, modifiers};
  const size_t n = out.size();
  // Looks at the last two steps already written. For "{Click:10,20*2}" the first press has a count
  // of 1, and the second finds a matching press and release before it and gets 2. Any step in
  // between, such as a key, breaks the pair.
  if (n >= 2 && out[n - 1].kind == ScriptStep::kMouse && out[n - 2].kind == ScriptStep::kMouse) {
    const MouseEvent& before = out[n - 2].mouse;
    const MouseEvent& released = out[n - 1].mouse;
    if (before.kind == MouseEvent::kPress && released.kind == MouseEvent::kRelease && before.x == x &&
        before.y == y && released.x == x && released.y == y && before.button == button) {
      press.clicks = 2;
    }
  }
  PushMouse(out, press);
  PushMouse(out, MouseEvent{MouseEvent::kRelease, x, y, button, 1, 0, modifiers});
}

bool ParseMouse(std::string_view action, std::string_view arguments, uint8_t modifiers,
                std::vector<ScriptStep>& out) {
  std::vector<int> n;
  if (EqualsIgnoreCase(action, "Click") || EqualsIgnoreCase(action, "RClick")) {
    if (!ParseNumbers(arguments, 2, n)) return false;
    // The name is already known to be one of the two, so its length tells them apart whatever its
    // case: 5 for Click, 6 for RClick.
    PushClick(out, n[0], n[1], action.size() == 5 ? MouseEvent::kLeft : MouseEvent::kRight, modifiers);
    return true;
  }
  if (EqualsIgnoreCase(action, "Drag")) {
    if (!ParseNumbers(arguments, 4, n)) return false;
    PushMouse(out, MouseEvent{MouseEvent::kPress, n[0], n[1], MouseEvent::kLeft, 1, 0, modifiers});
    // The pointer goes to the end point in a single move with the button still held, and is
    // released there.
    PushMouse(out, MouseEvent{MouseEvent::kMove, n[2], n[3], MouseEvent::kLeft, 1, 0, modifiers});
    PushMouse(out, MouseEvent{MouseEvent::kRelease, n[2], n[3], MouseEvent::kLeft, 1, 0, modifiers});
    return true;
  }
  if (EqualsIgnoreCase(action, "Wheel")) {
    if (!ParseNumbers(arguments, 1, n) || n[0] == 0) return false;
    PushMouse(out, MouseEvent{MouseEvent::kWheel, 0, 0, MouseEvent::kNone, 1, n[0], modifiers});
    return true;
  }
  return false;
}

// Parses the inside of {...} into steps; false when it names nothing.
bool ParseBraced(std::string_view inside, std::vector<ScriptStep>& out) {
  // Handled before counts and modifiers, so neither applies to a snapshot: "{Snap:a*2}" fails
  // because '*' is not allowed in the name.
  if (StartsWithIgnoreCase(inside, "Snap:")) {
    std::string_view name = inside.substr(5);
    if (!IsSafeSnapName(name)) return false;
    out.push_back(ScriptStep{ScriptStep::kSnap, {}, std::string(name), {}});
    return true;
  }
  int repeat = 1;
  // A count needs text on both sides of the last star. "{Down*3}" is Down three times, "{**3}" the
  // star character three times, and "{*}" the star itself.
  if (const size_t star = inside.rfind('*'); star != std::string_view::npos && star > 0 &&
                                            star + 1 < inside.size()) {
    const std::string_view count = inside.substr(star + 1);
    const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), repeat);
    // The count must be digits to its end and within 1 to 10000, which bounds the steps one brace
    // can add. "{A*B}" is therefore an error and not a name.
    if (ec != std::errc() || end != count.data() + count.size() || repeat < 1 || repeat > 10000) {
      return false;
    }
    inside = inside.substr(0, star);
  }
  if (EqualsIgnoreCase(inside, "Close")) {
    out.push_back(ScriptStep{ScriptStep::kClose, {}, {}, {}});
    return true;
  }
  uint8_t modifiers = 0;
  for (;;) {
    // The length must exceed the prefix so that something is left to name: "{Shift++}" is Shift
    // with the plus character. The loop takes modifiers in any order, as in "{Ctrl+Shift+F1}".
    if (inside.size() > 6 && StartsWithIgnoreCase(inside, "Shift+")) {
      modifiers |= shift::kLeftShift;
      inside.remove_prefix(6);
    } else if (inside.size() > 5 && StartsWithIgnoreCase(inside, "Ctrl+")) {
      modifiers |= shift::kCtrl;
      inside.remove_prefix(5);
    } else if (inside.size() > 4 && StartsWithIgnoreCase(inside, "Alt+")) {
      modifiers |= shift::kAlt;
      inside.remove_prefix(4);
    } else {
      break;
    }
  }
  // A colon at the start is the character itself, so "{:}" and "{Ctrl+:}" go on to the key lookup,
  // while "{Ctrl+Click:5,5}" becomes a mouse action.
  if (const size_t colon = inside.find(':'); colon != std::string_view::npos && colon > 0) {
    for (int i = 0; i < repeat; ++i) {
      if (!ParseMouse(inside.substr(0, colon), inside.substr(colon + 1), modifiers, out)) return false;
    }
    return true;
  }
  const auto key = KeyForName(inside, modifiers);
  if (!key) return false;
  for (int i = 0; i < repeat; ++i) out.push_back(ScriptStep{ScriptStep::kKey, *key, {}, {}});
  return true;
}

}  // namespace

std::optional<BiosKey> KeyForCharacter(char c) { return BiosKeyTyping(c); }

// Names from the table are tried first, then a single character is taken as the key that types it.
// Longer unknown names give nullopt, which the parser reports as an unknown key.
std::optional<BiosKey> KeyForName(std::string_view name, uint8_t modifiers) {
  for (const auto& named : kNames) {
    if (EqualsIgnoreCase(named.name, name)) return BiosKeyFor(named.key, modifiers);
  }
  if (name.size() != 1) return std::nullopt;
  return BiosKeyTyping(name[0], modifiers);
}

// The name is later joined to the snapshot folder. Without slashes or a leading dot it stays a
// single file name in that folder, and ".." cannot be formed.
bool IsSafeSnapName(std::string_view name) {
  if (name.empty() || name.size() > 100 || name[0] == '.') return false;
  for (char c : name) {
    const bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// On failure `steps` still holds what was parsed before the error, so callers must check `error`
// first.
ParsedScript ParseKeyScript(std::string_view script) {
  ParsedScript result;
  size_t i = 0;
  while (i < script.size()) {
    const char c = script[i];
    // A blank never types anything here; the space key is written "{Space}".
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '{') {
      // The name runs to the first '}' after at least one character, so "{}}" names '}'.
      const size_t close = script.find('}', i + 2);
      if (close == std::string_view::npos) {
        result.error = "unclosed \"{\" at offset " + std::to_string(i);
        return result;
      }
      const std::string_view inside = script.substr(i + 1, close - i - 1);
      if (!ParseBraced(inside, result.steps)) {
        result.error = "unknown key \"{" + std::string(inside) + "}\"";
        return result;
      }
      i = close + 1;
      continue;
    }
    const auto key = BiosKeyTyping(c);
    if (!key) {
      // The byte is given as a number, since it may be unprintable or part of a UTF-8 character.
      result.error = "no key types the byte " + std::to_string(static_cast<unsigned char>(c));
      return result;
    }
    result.steps.push_back(ScriptStep{ScriptStep::kKey, *key, {}, {}});
    ++i;
  }
  return result;
}

}  // namespace texfab::platform
