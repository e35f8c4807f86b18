#pragma once
// The TEXFAB window's icon: the application icon the desktop shows, compiled into the program.
#include <SDL.h>

namespace texfab::platform {

// A new 64 x 64 RGBA surface of the icon (the caller frees it), or nullptr when it cannot be made.
SDL_Surface* NewWindowIcon();

}  // namespace texfab::platform
