#include "SettingsFileController.h"
#include "DeviceDetails.h"

#include "DialogContext.h"

#include "HsfApply.h"
#include "HsfBuild.h"
#include "HsfCodec.h"
#include "OlderApply.h"
#include "RoadApplyPort.h"
#include "SettingsFileIo.h"

#include "AppLog.h"
#include "CHvCameraControl.h"
#include "Constants.h"
#include "TrovNotifications.h"

#include "platform/ui/Controls.h"

#include <QFileDialog>

namespace solvane::settingsfile {
namespace {

constexpr std::int32_t kOpenUsage = 12501;
constexpr std::int32_t kSaveUsage = 12502;
constexpr const char* kFilter = "Camera settings (*.hsf)";

} // namespace

SettingsFileController::SettingsFileController(SettingsFileContext context)
    : c_(std::move(context))
{
}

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
    panel->setNameFilter(kFilter);
    const settings::RestoreModal* r = c_.restore ? c_.restore() : nullptr;
    panel->setDirectory(QString::fromStdString(nearestExistingFolder(
        panelStartFolder(r ? r->save_readHSFFolderPath : std::nullopt, c_.documentsFolder))));
    panel->setWindowModality(Qt::WindowModal);
    if (c_.setModal)
        c_.setModal(true);
    panel->open();
    platform::ui::keepCompletionsWithPanel(*panel);
    if (!panel->isVisible() && c_.setModal)
        c_.setModal(false);
}

void SettingsFileController::readtheConfigurationFile()
{
    delete dialog_.data();
    dialog_ = new QFileDialog(c_.mainWindow ? c_.mainWindow() : nullptr, "Choose File");
    dialog_->setAcceptMode(QFileDialog::AcceptOpen);
    dialog_->setFileMode(QFileDialog::ExistingFile);
    QObject::connect(dialog_, &QFileDialog::finished, [this, panel = dialog_](int result) {
        if (c_.setModal)
            c_.setModal(false);
        if (result == QDialog::Accepted && panel && !panel->selectedFiles().isEmpty())
            openChosen(panel->selectedFiles().front().toStdString());
    });
    startPanel(dialog_);
}

void SettingsFileController::savetheConfigurationFile()
{
    delete savePanel_.data();
    savePanel_ = new QFileDialog(c_.mainWindow ? c_.mainWindow() : nullptr);
    savePanel_->setAcceptMode(QFileDialog::AcceptSave);
    savePanel_->setFileMode(QFileDialog::AnyFile);
    savePanel_->selectFile("Solvane.hsf");
    QObject::connect(savePanel_, &QFileDialog::finished, [this, panel = savePanel_](int result) {
        if (c_.setModal)
            c_.setModal(false);
        if (result == QDialog::Accepted && panel && !panel->selectedFiles().isEmpty())
            saveChosen(panel->selectedFiles().front().toStdString(), true);
    });
    startPanel(savePanel_);
}

void SettingsFileController::closeReadConfigFilePanel()
{
    for (QFileDialog* panel : {dialog_.data(), savePanel_.data()})
        if (panel && panel->isVisible())
            panel->reject();
}

void SettingsFileController::rememberFolder(const std::string& path)
{
    if (settings::RestoreModal* r = c_.restore ? c_.restore() : nullptr) {
        r->save_readHSFFolderPath = folderOf(path);
        if (c_.saveRestore)
            c_.saveRestore();
    }
}

void SettingsFileController::saveChosen(const std::string& path, bool panelConfirmed)
{
    const auto camera = c_.connected ? c_.connected() : nullptr;
    if (!camera)
        return;
    if (c_.countUsage)
        c_.countUsage(kSaveUsage);
    const std::string target = correctedHsfPath(path);
    rememberFolder(target);
    BuildInputs in;
    in.movieMode = c_.controller ? std::optional<bool>(c_.controller->isMovieMode) : std::nullopt;
    in.isBulbShoot = c_.isBulbShoot && c_.isBulbShoot();
    in.restore = c_.restore ? c_.restore() : nullptr;
    in.saveFolder = c_.controller ? c_.controller->transferLocation().value_or("") : c_.picturesFolder;
    const HsfWrite bytes = getDeviceDataTOWrite(*camera, in);
    if (!bytes.error.empty()) {
        applog::warning("the settings file was not saved: " + bytes.error);
        if (c_.warn)
            c_.warn(bytes.error);
        return;
    }
    FileWrite w = writeFileReplacing(target, bytes.bytes, panelConfirmed && target == path);
    if (w.result == WriteResult::exists && c_.confirmReplace && c_.confirmReplace(target))
        w = writeFileReplacing(target, bytes.bytes, true);
    if (w.result == WriteResult::failed) {
        applog::warning("Couldn't write file " + target + ": " + w.error);
        if (c_.warn)
            c_.warn(w.error);
    }
}

void SettingsFileController::openChosen(const std::string& path)
{
    const auto camera = c_.connected ? c_.connected() : nullptr;
    if (!camera || applying_)
        return;
    rememberFolder(path);
    const FileBytes file = readWholeFile(path);
    if (!file.bytes) {
        if (c_.warn)
            c_.warn(file.error);
        return;
    }
    applog::info("File is isReadableFile");
    const FileKind kind = classifySettingsFile(*file.bytes);
    // A file too short to hold a signature is not counted as a use.
    if (c_.countUsage && kind != FileKind::empty && kind != FileKind::tooShort)
        c_.countUsage(kOpenUsage);
    auto refuse = [&](const std::string& why) {
        applog::warning("settings file " + path + " refused: " + why);
        if (c_.warn)
            c_.warn(why);
    };
    switch (kind) {
    case FileKind::hsf: {
        HsfRead read = readHsf(*file.bytes);
        if (!read.file)
            return refuse(read.error);
        return updateDeviceDetailsWithHSFFile(std::move(*read.file));
    }
    case FileKind::olderState: {
        bridge::CHvCameraControl check;
        const std::uint64_t whole = check.SetState(file.bytes->data(), file.bytes->size());
        if (whole == 0)
            return refuse("not a settings file of this application or of the older one");
        // The reader's size leaves out the version's two bytes.
        if (file.bytes->size() < whole + 2)
            return refuse("the older application's settings end early");
        if (!c_.controller)
            return;
        // The importer posts what it read; the observer takes one file only.
        auto& centre = platform::NotificationCenter::defaultCenter();
        if (olderObserver_)
            centre.removeObserver(olderObserver_);
        olderObserver_ = centre.addObserver(bridge::kLoadSHD2FileNotif, nullptr,
            [this, alive = life_.watch()](const platform::Notification& n) {
                if (!alive())
                    return;
                platform::NotificationCenter::defaultCenter().removeObserver(olderObserver_);
                olderObserver_ = 0;
                if (const auto* s = n.find<std::shared_ptr<const bridge::ImportedSettings>>(bridge::kDataKey); s && *s)
                    setSHD2CameraData(**s);
            });
        bridge::loadSHD2File(file.bytes->data(), file.bytes->size());
        return;
    }
    case FileKind::empty:
        return refuse("the file is empty");
    case FileKind::tooShort:
        return refuse("the file is too short to be a settings file");
    case FileKind::foreign:
        return refuse("the file is not a camera-settings file");
    }
}

void SettingsFileController::updateDeviceDetailsWithHSFFile(HsfFile file)
{
    hideAllControlWhileReadingHsf();
    runApply([f = std::move(file)](ApplyPort& port) { applyHsf(f, port); });
}

void SettingsFileController::setSHD2CameraData(const bridge::ImportedSettings& settings)
{
    hideAllControlWhileReadingHsf();
    runApply([s = settings](ApplyPort& port) { applyOlderState(s, port); });
}

void SettingsFileController::hideAllControlWhileReadingHsf()
{
    if (c_.setModal)
        c_.setModal(true);
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::about_option_DisplayNotif));
}

void SettingsFileController::showAllControlAfterReadingHsf()
{
    if (c_.setModal)
        c_.setModal(false);
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::about_option_DisplayNotif));
}

settingpane::WriteRoad* SettingsFileController::roadFor(const std::shared_ptr<bridge::DeviceDetails>& camera)
{
    if (!c_.controller || !camera)
        return nullptr;
    if (!road_ || roadCamera_.lock() != camera) {
        settingpane::WriteRoadHost host;
        host.writer = c_.controller;
        host.model = c_.connected;
        road_ = std::make_unique<settingpane::WriteRoad>(host, bridge::DeviceDetails::text(camera->originalName));
        roadCamera_ = camera;
    }
    return road_.get();
}

void SettingsFileController::runApply(std::function<void(ApplyPort&)> pass)
{
    applying_ = true;
    RoadApplyHooks hooks;
    hooks.controller = c_.controller;
    hooks.submitWrite = c_.submitWrite;
    hooks.submitStep = c_.submitStep;
    if (!hooks.submitWrite)
        hooks.submitWrite = [this, alive = life_.watch()](settingpane::SettingWrite w) {
            auto* road = alive() ? roadFor(c_.connected ? c_.connected() : nullptr) : nullptr;
            if (road)
                road->submit(std::move(w));
            return road != nullptr;
        };
    hooks.connected = c_.connected;
    hooks.restore = c_.restore;
    hooks.saveRestore = c_.saveRestore;
    hooks.refreshOne = c_.refreshOne;
    hooks.refreshAll = c_.refreshAll;
    hooks.saveMediaChanged = c_.saveMediaChanged;
    hooks.warnInvalidSetting = [warn = c_.warn] {
        if (warn)
            warn({});
    };
    hooks.blockControls = [this, alive = life_.watch()](bool blocked) {
        if (!alive())
            return;
        if (blocked)
            return hideAllControlWhileReadingHsf();
        showAllControlAfterReadingHsf();
        applying_ = false;
        if (applied)
            applied();
    };
    hooks.stopped = stopped_;
    auto port = std::make_shared<RoadApplyPort>(std::move(hooks));
    applyQueue_.async([port, pass = std::move(pass)] { pass(*port); });
}

} // namespace solvane::settingsfile
