#pragma once

#include "app/panes/settingpane/SettingWriter.h"

#include "app/bridge/CameraWriter.h"

// The camera calls of the menu's commands and of Undo and Redo beyond the
// write road's three kinds: AppController implements them as they stand.
// Called on a camera's write queue, never on the main thread.
namespace solvane::menu {

using MenuCamera = bridge::CameraWriter;

} // namespace solvane::menu
