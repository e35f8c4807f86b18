// SDL key events to BIOS keys (scan code, character, shift flags) of a US keyboard.
#pragma once

#include <SDL.h>

#include <optional>

#include "texeditor/platform/machine.h"

namespace texfab::platform::sdl {

// The modifier bits of the BIOS shift flags held in an SDL modifier state.
uint8_t ShiftFlagsOf(Uint16 sdlModifiers);

// numLock is the BIOS Num Lock state (the program keeps it off), not the host's: the numeric pad
// gives cursor keys unless Shift is held. nullopt for keys the BIOS gives nothing for (modifier
// keys alone, keys outside the PC keyboard).
std::optional<BiosKey> TranslateKey(SDL_Scancode scancode, SDL_Keycode symbol, Uint16 modifiers,
                                    bool numLock);

}  // namespace texfab::platform::sdl
