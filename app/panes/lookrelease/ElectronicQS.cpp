#include "app/panes/lookrelease/ElectronicQS.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/panes/settingpane/OnOffDialogs.h"
#include "app/shared/Constants.h"

#include <array>

namespace solvane::settingpane {

namespace {

constexpr std::array kElectronicQSControls {
    ValueControl {kOnTag, 1},
    ValueControl {kOffTag, 0},
};
constexpr std::array kElectronicQSReads {modelRead(bridge::setting::ElectronicQS)};

// Its observers stay until the dialog is released.
FrameParameters electronicQSRow()
{
    FrameParameters p = settingRow("ElectronicIEVVC", kElectronicQSReads, "IDS_ELECTRONICQSVC_TITLE");
    p.controls = kElectronicQSControls;
    p.reRead = camera::ReReadWhen::always;
    p.undoNotification = Constants::undoElectronicQSNotif;
    p.undoObserverAt = ObserverPlace::addNotifications;
    // Only switching it on is counted.
    p.usage = UsageEvent {kElectronicQSUsageEvent, 1};
    // Its cell is shown only in movie mode: the dialog goes when the camera leaves it.
    p.closesInStillMode = true;
    p.removesObserversOnDisappear = false;
    return p;
}

const FrameParameters kElectronicQS = electronicQSRow();

} // namespace

const FrameParameters& electronicQSDialog()
{
    return kElectronicQS;
}

} // namespace solvane::settingpane
