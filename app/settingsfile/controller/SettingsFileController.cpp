/*
 * Takes a camera-settings file from the panel to the camera and back. A panel reports through its
 * finished signal, which first undoes the modal state and then hands the path to openChosen or
 * saveChosen. Opening sorts the bytes by kind and ends in runApply, either directly or after the
 * older format's importer has posted its notification. The apply runs on applyQueue_ and reports
 * its end through blockControls; until then applying_ makes openChosen turn further files away.
 * Notification callbacks ask life_ before they touch the controller, and stopped_ is shared with
 * the running apply.
 */
#include "app/settingsfile/controller/SettingsFileController.h"
#include "app/model/DeviceDetails.h"

#include "app/panes/settingpane/DialogContext.h"

#include "app/settingsfile/apply/HsfApply.h"
#include "app/settingsfile/apply/HsfBuild.h"
#include "app/settingsfile/apply/OlderApply.h"
#include "app/settingsfile/apply/RoadApplyPort.h"
#include "app/settingsfile/codec/HsfCodec.h"
#include "app/settingsfile/files/SettingsFileIo.h"

#include "app/bridge/CHvCameraControl.h"
#include "app/bridge/TrovNotifications.h"
#include "app/shared/AppLog.h"
#include "app/shared/Constants.h"

#include "platform/ui/Alert.h"
#include "platform/ui/Controls.h"

#include <QFileDialog>

#include <filesystem>

namespace solvane::settingsfile {
namespace {

constexpr std::int32_t kOpenUsage = 12501;
constexpr std::int32_t kSaveUsage = 12502;
constexpr const char* kFilter = "Camera settings (*.hsf)";
// The save panel stands at the modal-panel level, above a main window kept in front.
constexpr int kModalPanelWindowLevel = 8;

} // namespace

SettingsFileController::SettingsFileController(
    SettingsFileHost& host, camera::CameraLink& camera, SettingsFileContext context)
    : host_(host), camera_(camera), c_(std::move(context))
{
}

// Observers and panel handlers hold a bare this, so they are all taken down here; an observer id
// of 0 means none is registered. The flag is raised first, since a pass may still be running on
// the queue.
SettingsFileController::~SettingsFileController()
{
    stopped_->store(true);
    auto& centre = platform::NotificationCenter::defaultCenter();
    if (closeObserver_)
        centre.removeObserver(closeObserver_);
    if (olderObserver_)
        centre.removeObserver(olderObserver_);
    delete dialog_.data();
    delete savePanel_.data();
}

// Common last step of both panels. The close observer is registered with the first panel and then
// kept until the destructor, so opening panels again adds no second one.
void SettingsFileController::startPanel(QFileDialog* panel)
{
    // Both panels yield when the camera goes or a shooting needs the screen.
    if (!closeObserver_)
        closeObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
            std::string(Constants::close_NSOpenSavePanel_DisplayNotif), nullptr,
            [this, alive = life_.watch()](const platform::Notification&) {
                if (alive())
                    closeReadConfigFilePanel();
            });
    panel->setOption(QFileDialog::DontUseNativeDialog, true);
    const settings::RestoreModal* r = host_.restore();
    panel->setDirectory(QString::fromStdString(nearestExistingFolder(
        panelStartFolder(r ? r->save_readHSFFolderPath : std::nullopt, c_.documentsFolder))));
    panel->setWindowModality(Qt::WindowModal);
    host_.setModal(true);
    host_.setMainWindowLevel(true);
    panel->open();
    platform::ui::keepCompletionsWithPanel(*panel);
    // If open() did not leave the panel visible, no finished signal may follow, so the modal flag
    // and the window level are put back here.
    if (!panel->isVisible())
        panelClosed();
}

void SettingsFileController::panelClosed()
{
    host_.setMainWindowLevel(false);
    host_.setModal(false);
}

void SettingsFileController::readtheConfigurationFile()
{
    delete dialog_.data();
    dialog_ = new QFileDialog(host_.mainWindow(), "Choose File");
    dialog_->setAcceptMode(QFileDialog::AcceptOpen);
    dialog_->setFileMode(QFileDialog::ExistingFile);
    // Only the open panel lists camera-settings files alone; the save panel
    // takes any name and the extension is put right afterwards.
    dialog_->setNameFilter(kFilter);
    QObject::connect(dialog_, &QFileDialog::finished, [this, panel = dialog_](int result) {
        // This must come before openChosen: an apply started there sets the modal flag again, and
        // clearing it afterwards would unblock the controls during the apply.
        panelClosed();
        if (result == QDialog::Accepted && panel && !panel->selectedFiles().isEmpty())
            openChosen(panel->selectedFiles().front().toStdString());
    });
    startPanel(dialog_);
}

void SettingsFileController::savetheConfigurationFile()
{
    delete savePanel_.data();
    savePanel_ = new QFileDialog(host_.mainWindow());
    savePanel_->setAcceptMode(QFileDialog::AcceptSave);
    savePanel_->setFileMode(QFileDialog::AnyFile);
    savePanel_->selectFile("Solvane.hsf");
    platform::ui::setWindowLevel(*savePanel_, kModalPanelWindowLevel);
    // Qt's save panel asks before it accepts an existing name, hence the true; saveChosen counts
    // that answer only if the path stays unchanged.
    QObject::connect(savePanel_, &QFileDialog::finished, [this, panel = savePanel_](int result) {
        panelClosed();
        if (result == QDialog::Accepted && panel && !panel->selectedFiles().isEmpty())
            saveChosen(panel->selectedFiles().front().toStdString(), true);
    });
    startPanel(savePanel_);
}

// Rejecting emits finished, whose handler runs panelClosed, so nothing is restored here. The
// result is not Accepted, so no path is handled.
void SettingsFileController::closeReadConfigFilePanel()
{
    for (QFileDialog* panel : {dialog_.data(), savePanel_.data()})
        if (panel && panel->isVisible())
            panel->reject();
}

void SettingsFileController::rememberFolder(const std::string& path)
{
    if (settings::RestoreModal* r = host_.restore()) {
        r->save_readHSFFolderPath = folderOf(path);
        host_.saveRestore();
    }
}

void SettingsFileController::saveChosen(const std::string& path, bool panelConfirmed)
{
    const auto camera = host_.connected();
    if (!camera)
        return;
    host_.countUsage(kSaveUsage);
    // The extension as typed, then the name the file gets.
    const std::string typed = std::filesystem::path(path).extension().string();
    *c_.console << (typed.empty() ? typed : typed.substr(1)) << std::endl;
    // For "/d/set.old" the console shows "old" and then "/d/set.hsf"; a name without an extension
    // gives an empty first line. The corrected name is used from here on.
    const std::string target = correctedHsfPath(path);
    rememberFolder(target);
    *c_.console << target << std::endl;
    BuildInputs in;
    in.movieMode = c_.controller ? std::optional<bool>(c_.controller->movieMode()) : std::nullopt;
    in.isBulbShoot = host_.isBulbShoot();
    in.restore = host_.restore();
    in.saveFolder = c_.controller ? c_.controller->transferLocation().value_or("") : c_.picturesFolder;
    const HsfWrite bytes = getDeviceDataTOWrite(*camera, in);
    if (!bytes.error.empty()) {
        applog::warning("the settings file was not saved: " + bytes.error);
        host_.warnNotSaved(bytes.error);
        return;
    }
    // The panel asked about the typed name only. If "Evening" becomes "Evening.hsf" and that file
    // exists, the first write answers exists, and the user is asked before the second write
    // replaces it. Declining leaves the result at exists, which ends the save without a warning.
    FileWrite w = writeFileReplacing(target, bytes.bytes, panelConfirmed && target == path);
    if (w.result == WriteResult::exists && host_.confirmReplace(target))
        w = writeFileReplacing(target, bytes.bytes, true);
    if (w.result == WriteResult::failed) {
        *c_.console << "Couldn't write file" << std::endl;
        applog::warning("the settings file " + target + " was not written: " + w.error);
        host_.warnNotSaved(w.error);
    }
}

void SettingsFileController::openChosen(const std::string& path)
{
    // Without a camera, or during a running apply, the path is dropped silently and its folder is
    // not remembered.
    const auto camera = host_.connected();
    if (!camera || applying_)
        return;
    rememberFolder(path);
    // The warning is the invalid-setting message alone; why the file was
    // refused goes to the log.
    auto refuse = [&](const std::string& why) {
        applog::warning("settings file " + path + " refused: " + why);
        host_.warn({});
    };
    const FileBytes file = readWholeFile(path);
    if (!file.bytes)
        return refuse(file.error);
    applog::info("File is isReadableFile");
    const FileKind kind = classifySettingsFile(*file.bytes);
    // A file too short to hold a signature is not counted as a use.
    if (kind != FileKind::empty && kind != FileKind::tooShort)
        host_.countUsage(kOpenUsage);
    switch (kind) {
    case FileKind::hsf: {
        HsfRead read = readHsf(*file.bytes);
        if (!read.file)
            return refuse(read.error);
        return updateDeviceDetailsWithHSFFile(std::move(*read.file));
    }
    case FileKind::olderState: {
        bridge::CHvCameraControl check;
        // A throwaway reader measures the state before anything is imported; 0 means it was not
        // recognised. If it reports 100, the file must hold at least 102 bytes.
        const std::uint64_t whole = check.SetState(file.bytes->data(), file.bytes->size());
        if (whole == 0)
            return refuse("not a settings file of this application or of the older one");
        // The reader's size leaves out the version's two bytes.
        if (file.bytes->size() < whole + 2)
            return refuse("the older application's settings end early");
        if (!c_.controller)
            return;
        // The importer keeps what it read and posts; the observer takes one file only.
        auto& centre = platform::NotificationCenter::defaultCenter();
        // An observer still waiting for an earlier import is replaced, so that one post cannot
        // start two applies.
        if (olderObserver_)
            centre.removeObserver(olderObserver_);
        // Registered before loadSHD2File, so a post made during that call is caught too.
        olderObserver_ = centre.addObserver(std::string(Constants::loadSHD2FileNotif), nullptr,
            [this, alive = life_.watch()](const platform::Notification&) {
                if (!alive())
                    return;
                // The observer unregisters itself before applying, and the id goes back to 0 so
                // the destructor does not remove it a second time.
                platform::NotificationCenter::defaultCenter().removeObserver(olderObserver_);
                olderObserver_ = 0;
                setSHD2CameraData(c_.controller->importedSettings());
            });
        c_.controller->loadSHD2File(file.bytes->data(), file.bytes->size());
        return;
    }
    // An empty file, and text that is not our signature, are passed over
    // without a word; too few bytes for a signature are refused aloud.
    case FileKind::empty:
        return applog::info("settings file " + path + " passed over: the file is empty");
    case FileKind::tooShort:
        return refuse("the file is too short to be a settings file");
    case FileKind::foreign:
        return applog::info("settings file " + path + " passed over: the file is not a camera-settings file");
    }
}

void SettingsFileController::updateDeviceDetailsWithHSFFile(HsfFile file)
{
    hideAllControlWhileReadingHsf();
    // The file moves into the closure because the pass runs on the queue, after this method may
    // have returned.
    runApply([f = std::move(file)](ApplyPort& port) { applyHsf(f, port); });
}

void SettingsFileController::setSHD2CameraData(const bridge::ImportedSettings& settings)
{
    hideAllControlWhileReadingHsf();
    runApply([s = settings](ApplyPort& port) { applyOlderState(s, port); });
}

void SettingsFileController::hideAllControlWhileReadingHsf()
{
    // The same notification is posted for blocking and for releasing, so the flag has to be set
    // before it for an observer to tell them apart.
    host_.setModal(true);
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::about_option_DisplayNotif));
}

void SettingsFileController::showAllControlAfterReadingHsf()
{
    host_.setModal(false);
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::about_option_DisplayNotif));
}

void SettingsFileController::runApply(std::function<void(ApplyPort&)> pass)
{
    applying_ = true;
    RoadApplySetup setup;
    setup.controller = c_.controller;
    setup.stopped = stopped_;
    // ApplyOwner is a private base, so the conversion has to be made here, inside the class;
    // make_shared could not make it.
    auto port = std::make_shared<RoadApplyPort>(host_, camera_, static_cast<ApplyOwner&>(*this), std::move(setup));
    applyQueue_.async([port, pass = std::move(pass)] { pass(*port); });
}

void SettingsFileController::blockControls(bool blocked)
{
    if (blocked)
        return hideAllControlWhileReadingHsf();
    // The count goes up last: a caller that sees it change finds applying() already false and the
    // controls released.
    showAllControlAfterReadingHsf();
    applying_ = false;
    ++appliesEnded_;
}

void SettingsFileController::warnInvalidSetting() { host_.warn({}); }

} // namespace solvane::settingsfile
