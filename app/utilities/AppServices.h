#pragma once

#include "AppState.h"

#include <string_view>
#include <vector>

// The application state's services are slots the program fills as it is
// wired (the delegate the shell's, the camera facade its own once it
// exists); a unit test sets only those it uses. The program checks at start
// that none is left unset, so a slot it forgets fails there by name instead
// of doing nothing.
namespace solvane::utilities {

// Which of the services are unset, by name: the application's own ones,
// and the camera facade's when `withFacade`.
std::vector<std::string_view> missingServices(const AppState& app, bool withFacade);

} // namespace solvane::utilities
