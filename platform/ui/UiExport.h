#pragma once

// Symbols of the user-interface layer that the application and Textpane use.
#define SLV_UI_API __attribute__((visibility("default")))
