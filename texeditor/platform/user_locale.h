// The user's locale for the program's character handling at the host boundary (the window
// library converts the UTF-8 title through it); number texts keep their C forms.
#pragma once

namespace texfab::platform {

// setlocale(LC_ALL, "") with LC_NUMERIC kept at "C". Where the user's locale leaves the
// characters at plain ASCII (the C locale), the character type becomes C.UTF-8 when the system
// has it, so that UTF-8 names and titles reach the desktop intact.
void UseUserLocale();

}  // namespace texfab::platform
