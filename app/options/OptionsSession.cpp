#include "app/options/OptionsSession.h"

#include "app/options/NameFieldFilter.h"

#include "app/shared/Constants.h"
#include "app/utilities/Utilities.h"

#include "platform/notify/NotificationCenter.h"

#include <algorithm>
#include <sstream>

namespace solvane::options {

bool namePartsShown(std::int64_t rule)
{
    return rule == 0 || rule == 1 || rule == 2 || rule == 4;
}

OptionsWindowOpen::OptionsWindowOpen(OptionsOpenHost& host)
    : host_(host)
{
    host_.setOverlayVisible(true);
    host_.setMenuEnabled(false);
    host_.setModal(true);
    host_.post(Constants::shortcutKeyRemoveNotif);
    host_.post(Constants::about_option_DisplayNotif);
}

void OptionsWindowOpen::holdMainWindow(const WindowLimits& whileOpen)
{
    if (!before_)
        before_ = host_.mainLimits();
    host_.setMainLimits(whileOpen);
}

OptionsWindowOpen::~OptionsWindowOpen()
{
    close();
}

void OptionsWindowOpen::close()
{
    if (closed_)
        return;
    closed_ = true;
    host_.restoreTransferList();
    host_.setOverlayVisible(false);
    host_.setMenuEnabled(true);
    host_.setModal(false);
    host_.post(Constants::about_option_DisplayNotif);
    if (before_)
        host_.setMainLimits(*before_);
    host_.restoreMainLevel();
}

double transferTabWidth(double titleWidth, bool view150)
{
    constexpr double kTitleExtension = 25;
    const double width = view150 ? 249 : 188;
    return titleWidth > width ? titleWidth + kTitleExtension : width;
}

WindowLimits mainWindowLimitsWhileOpen(double width, double height, bool shootingSettingsShown)
{
    constexpr double kMinResizeHeight = 400;
    return {width, shootingSettingsShown ? std::min(kMinResizeHeight, height) : height, width, height};
}


GridValues gridOf(const settings::LVSettingsModal& lv)
{
    GridValues g;
    g.numberofRow = lv.numberofRow.value_or(3);
    g.numberOfCol = lv.numberOfCol.value_or(3);
    g.gridThick = lv.gridThick.value_or(1);
    g.gridColor = lv.gridColor;
    g.lvGridShowDiagonal_check = lv.lvGridShowDiagonal_check.value_or(0);
    return g;
}

void setGrid(settings::LVSettingsModal& lv, const GridValues& g)
{
    lv.numberofRow = g.numberofRow;
    lv.numberOfCol = g.numberOfCol;
    lv.gridThick = g.gridThick;
    lv.gridColor = g.gridColor;
    lv.lvGridShowDiagonal_check = g.lvGridShowDiagonal_check;
}

void filterNameParts(settings::TransferModal& t)
{
    if (t.prefix)
        t.prefix = withoutForbidden(*t.prefix);
    if (t.suffix)
        t.suffix = withoutForbidden(*t.suffix);
}

void widenDigits(settings::TransferModal& t)
{
    if (!t.name_convention)
        return;
    // A count of 2 to 8 digits that the stored number no longer fits in grows to it.
    auto widen = [](std::optional<std::int64_t>& digits, std::int64_t number, std::int64_t fallback) {
        const auto n = static_cast<std::int64_t>(std::to_string(number).size());
        if (n >= 2 && n <= 8 && digits.value_or(fallback) < n)
            digits = n;
    };
    if (auto& serial = t.name_convention->Serial)
        widen(serial->digits, serial->start_number.value_or(0), 0);
    if (auto& date = t.name_convention->Date)
        widen(date->dateDigits, date->startDateNumber.value_or(2), 2);
}

OptionsSession::OptionsSession(utilities::AppState& app)
    : working(app.OptionObj.value_or(settings::OptionsModal::defaults()))
    , app_(app)
{
    widenDigits(working.Transfer);
    opening_ = gridOf(working.LVSetting);
    shownGrid = opening_;
    shownGrid.gridThick = working.LVSetting.gridThick.value_or(3);
    openingDisplaySize_ = working.Enviormental.Display_Size.value_or(0);
}

void OptionsSession::takeShownGrid(bool liveViewShown)
{
    setGrid(working.LVSetting, shownGrid);
    previewGrid(liveViewShown);
}

void OptionsSession::previewGrid(bool liveViewShown)
{
    if (!liveViewShown || working.LVSetting.lvDisplayGrid_check.value_or(0) != 1 || !app_.OptionObj)
        return;
    setGrid(app_.OptionObj->LVSetting, gridOf(working.LVSetting));
}

void OptionsSession::showOpeningGrid(bool liveViewShown)
{
    setGrid(working.LVSetting, opening_);
    if (liveViewShown && working.LVSetting.lvDisplayGrid_check.value_or(0) != 1 && app_.OptionObj)
        setGrid(app_.OptionObj->LVSetting, opening_);
}

void OptionsSession::restoreGrid()
{
    setGrid(working.LVSetting, opening_);
    if (app_.OptionObj)
        setGrid(app_.OptionObj->LVSetting, opening_);
}

std::string OptionsSession::previewFileName() const
{
    // Same as camera: the camera's own name, which no sample can know.
    const auto& nc = working.Transfer.name_convention;
    if (nc && nc->type == 3)
        return {};
    utilities::AppState sample {app_.services()};
    sample.OptionObj = working;
    // The sample is what the controls show: a value the options lack is
    // the fallback its control shows (rule 0, start number 0, no separator).
    auto& shown = sample.OptionObj->Transfer.name_convention;
    if (!shown)
        shown.emplace();
    if (!shown->type)
        shown->type = 0;
    auto& serial = shown->Serial ? *shown->Serial : shown->Serial.emplace();
    serial.start_number = serial.start_number.value_or(0);
    serial.seperator = serial.seperator.value_or(3);
    auto& date = shown->Date ? *shown->Date : shown->Date.emplace();
    date.seperator = date.seperator.value_or(3);
    auto& interval = shown->Interval ? *shown->Interval : shown->Interval.emplace();
    interval.seperator = interval.seperator.value_or(3);
    // No control shows the date counter: it is the stored one.
    const auto& stored = app_.OptionObj ? app_.OptionObj->Transfer.name_convention : std::nullopt;
    date.startDateNumber = stored && stored->Date && stored->Date->startDateNumber ? *stored->Date->startDateNumber : 1;
    sample.clock = app_.clock;
    // The date and time texts are traced where the program's console lines go.
    sample.console = app_.console;
    return utilities::Utilities::createImageFileName(sample);
}

OptionsSession::Outcome OptionsSession::ok(const settings::SettingsStore<settings::OptionsModal>& store)
{
    const std::vector<std::string> listed = working.Transfer.image_TransferApp_Array;
    return ok(store, Constants::transferAPP_Prismet(), listed);
}

OptionsSession::Outcome OptionsSession::ok(const settings::SettingsStore<settings::OptionsModal>& store,
    const std::string& browserTitle, const std::vector<std::string>& listed)
{
    setGrid(working.LVSetting, shownGrid);
    // The environment's two choices are what their pop-ups show.
    auto& env = working.Enviormental;
    env.Notification_Sound = env.Notification_Sound.value_or(1);
    env.Display_Size = env.Display_Size.value_or(0);
    settings::TransferModal& t = working.Transfer;
    if (listed.empty()) {
        t.image_transfer.emplace(1, ' ');
    } else {
        t.prismet_Slected = t.image_transfer == browserTitle;
        t.image_TransferApp_Array = listed;
    }
    filterNameParts(t);
    std::string prefix = t.prefix.value_or("");
    const bool addsNothing = t.name_convention && t.name_convention->type == 4;
    applyEmptyNameRule(addsNothing, prefix, t.suffix.value_or(""));
    t.prefix = prefix;
    if (t.name_convention && t.name_convention->Serial)
        t.name_convention->Serial->current_number = t.name_convention->Serial->start_number;
    t.file_rule = previewFileName();
    if (!utilities::Utilities::isValidShortCutKey(working))
        return Outcome::duplicateShortcuts;
    // The store replaces the file through a temporary one: the old options
    // stay whole until the new ones are written.
    const bool written = store.createWriteFile(working);
    app_.OptionObj = working;
    // The shutter pane takes its keys from the options just applied; the
    // grid of an unwritten file goes back after that.
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::shortcutKeyUpdateNotif));
    if (!written) {
        restoreGrid();
        return Outcome::notSaved;
    }
    return Outcome::saved;
}

bool OptionsSession::displaySizeChanged() const
{
    return !working.Enviormental.Display_Size || working.Enviormental.Display_Size != openingDisplaySize_;
}

void OptionsSession::cancel()
{
    restoreGrid();
}

} // namespace solvane::options
