// Key scripts for the headless backend: a readable list of keys such as
//   F O {Enter} {Shift+Down} {Alt+X} {Down*4} {Snap:main-menu}
// Whitespace separates tokens; a bare token types each of its characters; {NAME} is a named key,
// optionally with Shift+, Ctrl+, Alt+ prefixes and a *N repeat; {Snap:NAME} writes a screenshot.
// The mouse, in screen pixels: {Click:X,Y} and {RClick:X,Y} press and release the left / right
// button (a click right after a click at the same place is a double click), {Drag:X1,Y1,X2,Y2}
// presses at the first point, moves to the second and releases there, {Wheel:N} turns the wheel
// N notches (negative: towards the user); the prefixes give the shift flags held. {Close} is a
// close request from the desktop.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "texeditor/platform/machine.h"

namespace texfab::platform {

struct ScriptStep {
  enum Kind : uint8_t { kKey, kSnap, kMouse, kClose } kind = kKey;
  BiosKey key;       // kKey
  std::string name;  // kSnap: file name without folder (".png" added when missing)
  MouseEvent mouse;  // kMouse
  bool operator==(const ScriptStep&) const = default;
};

struct ParsedScript {
  std::vector<ScriptStep> steps;
  std::string error;  // empty when the whole script parsed; else says which token is bad
};

ParsedScript ParseKeyScript(std::string_view script);

// The BIOS key of a single typed character (US layout); nullopt for bytes no key types.
std::optional<BiosKey> KeyForCharacter(char c);

// The BIOS key of a named key with modifier flags (shift::k...), e.g. ("Down", kLeftShift);
// names are case-insensitive. nullopt for unknown names.
std::optional<BiosKey> KeyForName(std::string_view name, uint8_t modifiers);

// Snapshot names are kept to [A-Za-z0-9._-] so a script cannot write outside the snapshot folder.
bool IsSafeSnapName(std::string_view name);

}  // namespace texfab::platform
