#pragma once

// Which main-menu items can be chosen, decided from the application's state;
// the menu bar only shows these answers.
namespace solvane::shell {

struct MenuInputs {
    bool cameraConnected = false;
    bool movieRecording = false;      // isMovieRecordingStart is 1
    bool liveViewDisplayed = false;
    bool shootingGoing = false;       // checkisShootingGoing()
    bool fullySupported = true;       // checkFullSupported()
    bool monitorOffSettable = false;  // ChangeMonitorOffStatus may be set
    bool hdmiRecordingSettable = false; // ExternalRecordingControl may be set
};

struct MenuStates {
    bool appMenuItemList = true, fileMenuItemList = true, enviMemuItemList = true, helpMenuItemList = true;
    bool cameraMenuItemList = true, alignMenuItemList = false;
    bool appItems = true;   // About, Services, Hide, Hide Others, Show All, Quit
    bool fileItems = true;  // fileOpenMenuItem, fileSaveMenuItem
    bool toolItems = true;  // frontScreenMenuItem, muteMenuItem, optionMenuItem
    bool helpItem = true;
    bool cameraMenuItem = false, liveItem = false;
    bool turnOFFCameraImageMonitorMenuItem = false, ControlHDMIExternalRecordingMenuItem = false;
    bool commandItems = true; // setting and live-view commands, undo and redo

    bool operator==(const MenuStates&) const = default;
};

// The blanket switch while something modal has the user's attention.
void setMenuMainItemListEnable(MenuStates& m, bool value, const MenuInputs& in);
// The camera items by the camera's state. Items that a shooting turned off
// come back when the camera is idle again.
void setMenuItemListBasedOnDeviceConnection(MenuStates& m, const MenuInputs& in);

} // namespace solvane::shell
