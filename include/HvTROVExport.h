#pragma once

// Visibility of the module's exported entry points. The module's own sources
// (the Tavmod target itself, or any static library linked whole into it through
// the solvane_sdk_module target) see default visibility; the application only
// binds the names with dlsym and sees plain declarations.
#if defined(Tavmod_EXPORTS) || defined(HVTROV_BUILDING_MODULE)
#define HVTROV_API __attribute__((visibility("default")))
#else
#define HVTROV_API
#endif
