/*
 * Decides what the auto-bracketing dialog shows and which setting a choice writes, without
 * touching widgets. Static rows tie each setting to its model read, and the current kind picks the
 * pair of rows, shots and step, that the pop-ups, the writes and the shot count go through. A
 * refresh of the view first calls applyBracketingShotCount, which edits the model, and then
 * bracketingLook, which reads it and returns plain values to display. An optional field left unset
 * in that result makes the view skip the update concerned.
 */
#include "app/panes/bracketing/Bracketing.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/model/SettingNumbers.h"
#include "app/panes/settingpane/LabelTable.h"
#include "app/shared/Constants.h"
#include "app/shared/ValueLabels.h"

#include <array>

namespace solvane::settingpane {

namespace {

namespace s = bridge::setting;
using bridge::DeviceDetails;

// Each array holds the one read behind a row. listOf and indexOf use a row's first read, so the
// read with the list and current index must stay in front. Being constexpr, the arrays are ready
// before the rows below are built.
constexpr std::array kKindReads {modelRead(s::BracketingVary)};
constexpr std::array kOnReads {modelRead(s::EnableBracketing)};
constexpr std::array kShotsReads {modelRead(s::BracketingType)};
constexpr std::array kShbShotsReads {modelRead(s::SHBBracketingType)};
constexpr std::array kAeStepReads {modelRead(s::AEBracketingStep)};
constexpr std::array kWbStepReads {modelRead(s::WBBracketingStep)};
constexpr std::array kShbStepReads {modelRead(s::SHBBracketingStep)};

FrameParameters kindRow()
{
    FrameParameters p = listDialogRow(
        "AutoBracketingVC", kKindReads, "IDS_AUTOBRACKETINGVC_TITLE", Constants::undoAutoBracketingNotif);
    // The dialog does not stay in movie mode; pixel shift is checked by its
    // view. A kind that cannot be set leaves it open: its controls say so.
    p.closesInMovieMode = true;
    p.closesWhenNotSettable = false;
    // Its loading queues a refresh whose first pass may close it.
    p.loadQueuesUpdate = true;
    // Observed from its first appearance until it ends.
    p.removesObserversOnDisappear = false;
    return p;
}
const FrameParameters kKind = kindRow();
// The switch is a plain setting row, so its undo notification is assigned by hand; the other rows
// get theirs through listDialogRow.
const FrameParameters kOn = [] {
    FrameParameters p = settingRow("AutoBracketingVC", kOnReads, "IDS_AUTOBRACKETINGVC_TITLE");
    p.undoNotification = Constants::undoAutoBracketingNotif;
    p.reRead = camera::ReReadWhen::always; // the switch shows what the camera holds after any write
    return p;
}();
const FrameParameters kShots = listDialogRow("AutoBracketingVC", kShotsReads, "", Constants::undoAutoBracketingNotif);
const FrameParameters kShbShots
    = listDialogRow("AutoBracketingVC", kShbShotsReads, "", Constants::undoAutoBracketingNotif);
const FrameParameters kAeStep = listDialogRow("AutoBracketingVC", kAeStepReads, "", Constants::undoAutoBracketingNotif);
const FrameParameters kWbStep = listDialogRow("AutoBracketingVC", kWbStepReads, "", Constants::undoAutoBracketingNotif);
const FrameParameters kShbStep
    = listDialogRow("AutoBracketingVC", kShbStepReads, "", Constants::undoAutoBracketingNotif);

constexpr LabelText kKindKeys[] = {
    {BracketingVaryType::ae_Flash, "IDS_AUTOBRACKETINGVC_SET_AEFLASH"},
    {BracketingVaryType::aE_Only, "IDS_AUTOBRACKETINGVC_SET_AEONLY"},
    {BracketingVaryType::flash_Only, "IDS_AUTOBRACKETINGVC_SET_FLASHONLY"},
    {BracketingVaryType::wB_bracketing, "IDS_AUTOBRACKETINGVC_SET_WB"},
    {BracketingVaryType::sHB_bracketing, "IDS_AUTOBRACKETINGVC_SET_SHBBRACKETING"},
};
// Holds one-sided values only; for a two-sided one the lookup finds nothing here and falls through
// to kShotKeys.
constexpr LabelText kWbShotKeys[] = {
    {BracketingNumberOfShotsType::minus_2, "IDS_AUTOBRACKETINGVC_SHOTS_MINUS2_WB"},
    {BracketingNumberOfShotsType::puls_2, "IDS_AUTOBRACKETINGVC_SHOTS_PLUS2_WB"},
    {BracketingNumberOfShotsType::minus_3, "IDS_AUTOBRACKETINGVC_SHOTS_MINUS3_WB"},
    {BracketingNumberOfShotsType::puls_3, "IDS_AUTOBRACKETINGVC_SHOTS_PLUS3_WB"},
};
constexpr LabelText kShotKeys[] = {
    {BracketingNumberOfShotsType::minus_2, "IDS_AUTOBRACKETINGVC_SHOTS_MINUS2"},
    {BracketingNumberOfShotsType::puls_2, "IDS_AUTOBRACKETINGVC_SHOTS_PLUS2"},
    {BracketingNumberOfShotsType::minus_3, "IDS_AUTOBRACKETINGVC_SHOTS_MINUS3"},
    {BracketingNumberOfShotsType::puls_3, "IDS_AUTOBRACKETINGVC_SHOTS_PLUS3"},
    {BracketingNumberOfShotsType::both_3, "IDS_AUTOBRACKETINGVC_SHOTS_BOTH3"},
    {BracketingNumberOfShotsType::both_5, "IDS_AUTOBRACKETINGVC_SHOTS_BOTH5"},
    {BracketingNumberOfShotsType::both_7, "IDS_AUTOBRACKETINGVC_SHOTS_BOTH7"},
    {BracketingNumberOfShotsType::both_9, "IDS_AUTOBRACKETINGVC_SHOTS_BOTH9"},
    {BracketingNumberOfShotsType::none_0, "IDS_AUTOBRACKETINGVC_SHOTS_NONE0"},
};
constexpr LabelText kShbShotKeys[] = {
    {BracketingNumberOfShotsType::total_2Shots, "IDS_SHBBRACKETINGVC_SHOTS_2"},
    {BracketingNumberOfShotsType::total_3Shots, "IDS_SHBBRACKETINGVC_SHOTS_3"},
    {BracketingNumberOfShotsType::total_4Shots, "IDS_SHBBRACKETINGVC_FRAMES_4"},
    {BracketingNumberOfShotsType::total_5Shots, "IDS_SHBBRACKETINGVC_SHOTS_5"},
    {BracketingNumberOfShotsType::total_0Shots, "IDS_SHBBRACKETINGVC_SHOTS_0"},
    {BracketingNumberOfShotsType::total_5MaxShots, "IDS_SHBBRACKETINGVC_SHOTS_EXTRAHIGH_5"},
};

std::string keyText(std::string_view key, const std::function<std::string(std::string_view)>& text)
{
    return key.empty() ? std::string() : text(key);
}

// The entry at the current index; empty when the index is outside the list.
std::string currentOf(const std::shared_ptr<bridge::TitleList>& list, std::int32_t index)
{
    // The null test comes first because the size test dereferences the list. With three entries,
    // indexes 0 to 2 give an entry, while -1 and 3 give the empty string.
    if (!list || index < 0 || index >= static_cast<std::int32_t>(list->size()))
        return {};
    return (*list)[static_cast<std::size_t>(index)];
}

struct KindLists {
    const FrameParameters* shots;
    const FrameParameters* step;
};
KindLists listsOf(BracketingKind kind)
{
    switch (kind) {
    case BracketingKind::shb: return {&kShbShots, &kShbStep};
    case BracketingKind::whiteBalance: return {&kShots, &kWbStep};
    case BracketingKind::exposure: break;
    }
    return {&kShots, &kAeStep};
}

// Needs a row with at least one read, as front() on an empty range is undefined. The list it
// returns may be null, which currentOf accepts.
const std::shared_ptr<bridge::TitleList>& listOf(const DeviceDetails& d, const FrameParameters& row)
{
    return row.reads.front().list(d);
}
std::int32_t indexOf(const DeviceDetails& d, const FrameParameters& row)
{
    return row.reads.front().value(d);
}

} // namespace

const FrameParameters& autoBracketingDialog()
{
    return kKind;
}

// Searches by setting number. The result points at a static row, so it stays valid after the call.
const FrameParameters* bracketingRow(std::int32_t setting)
{
    for (const FrameParameters* p : {&kKind, &kOn, &kShots, &kShbShots, &kAeStep, &kWbStep, &kShbStep})
        if (p->setting == setting)
            return p;
    return nullptr;
}

BracketingKind bracketingKind(const DeviceDetails& d)
{
    // A missing list or an index outside it gives the empty string, which matches neither named
    // label and so ends as exposure. A caller that must tell "no kind" from exposure has to check
    // the list itself, as bracketingPopUpRow does.
    const std::string kind = currentOf(d.bracketing().bracketingVaryArray, d.bracketing().bracketingVaryCurrentIndex);
    if (kind == BracketingVaryType::sHB_bracketing)
        return BracketingKind::shb;
    return kind == BracketingVaryType::wB_bracketing ? BracketingKind::whiteBalance : BracketingKind::exposure;
}

std::string bracketingKindTitle(std::string_view label, const std::function<std::string(std::string_view)>& text)
{
    return indentedTitle(textOfLabel(kKindKeys, label), text);
}

std::string bracketingShotsTitle(
    std::string_view label, BracketingKind kind, const std::function<std::string(std::string_view)>& text)
{
    if (kind == BracketingKind::shb) {
        const std::string_view key = textOfLabel(kShbShotKeys, label);
        return key.empty() ? std::string(label) : text(key);
    }
    // Under white balance, minus_2 is found in the first table, while both_5 is not and takes its
    // title from the shared one.
    const std::string_view wb = kind == BracketingKind::whiteBalance ? textOfLabel(kWbShotKeys, label) : "";
    return keyText(wb.empty() ? textOfLabel(kShotKeys, label) : wb, text);
}

std::string shbLevelTitle(std::string_view label, const std::function<std::string(std::string_view)>& text)
{
    const std::string_view key = shbLevelKey(label);
    return key.empty() ? std::string(label) : text(key);
}

std::int32_t bracketingShotCount(std::string_view label)
{
    // Labels of different form share a count: minus_2, puls_2 and total_2Shots all give 2, and
    // total_5MaxShots gives 5 like total_5Shots. The zero-shot labels have no entry and reach the
    // closing 0.
    static constexpr std::pair<std::string_view, std::int32_t> kCounts[] = {
        {BracketingNumberOfShotsType::minus_2, 2}, {BracketingNumberOfShotsType::puls_2, 2},
        {BracketingNumberOfShotsType::total_2Shots, 2}, {BracketingNumberOfShotsType::minus_3, 3},
        {BracketingNumberOfShotsType::puls_3, 3}, {BracketingNumberOfShotsType::both_3, 3},
        {BracketingNumberOfShotsType::total_3Shots, 3}, {BracketingNumberOfShotsType::total_4Shots, 4},
        {BracketingNumberOfShotsType::both_5, 5}, {BracketingNumberOfShotsType::total_5Shots, 5},
        {BracketingNumberOfShotsType::total_5MaxShots, 5}, {BracketingNumberOfShotsType::both_7, 7},
        {BracketingNumberOfShotsType::both_9, 9}};
    for (const auto& [l, n] : kCounts)
        if (l == label)
            return n;
    return 0;
}

const FrameParameters* bracketingPopUpRow(const DeviceDetails* d, BracketingPopUp popUp)
{
    if (!d || !d->bracketing().bracketingVaryArray || d->bracketing().bracketingVaryArray->empty())
        return nullptr;
    // The kind is read again at each call, so one drop-down writes different settings over time:
    // the step pop-up moves from kAeStep to kWbStep when the camera changes from exposure to white
    // balance.
    const KindLists lists = listsOf(bracketingKind(*d));
    return popUp == BracketingPopUp::shots ? lists.shots : lists.step;
}

void applyBracketingShotCount(DeviceDetails& d)
{
    auto& m = d.edit();
    // Without a kind, or a current entry, the count stays as it was; the
    // release still takes it while bracketing is on.
    if (d.bracketing().bracketingVaryArray && !d.bracketing().bracketingVaryArray->empty()) {
        const FrameParameters& shots = *listsOf(bracketingKind(d)).shots;
        // An empty current value has to be skipped, because bracketingShotCount would turn it into
        // 0 and overwrite the model's count.
        if (const std::string current = currentOf(listOf(d, shots), indexOf(d, shots)); !current.empty())
            m.bracketing().bracketingNumberofShots = bracketingShotCount(current);
    }
    // Comes after the recount so that a change to both_5, with the switch at 1, gives the release
    // 5 in the same call. With none_0 the count becomes 0 and the release keeps its former number.
    if (d.bracketing().enableBracketing == 1 && d.bracketing().bracketingNumberofShots > 0)
        m.release().numberOfReleaseShoots = d.bracketing().bracketingNumberofShots;
}

// Fills the look in stages: without a camera nearly everything keeps its default, without a kind
// list only the kinds and the switch are set, and otherwise the pop-ups, titles and graph follow
// the current kind. The model is not edited here, so its shot count must be brought up to date
// before the call.
BracketingLook bracketingLook(const DeviceDetails* d, BracketingFacts& facts,
    const std::function<std::string(std::string_view)>& text, std::optional<std::int32_t> labelShots)
{
    BracketingLook look;
    if (!d) {
        look.shotsEnabled = look.stepsEnabled = false;
        look.onOff = {false, PaletteColour::Colorsgrey_c8, PaletteColour::Colorsgrey_c8};
        return look;
    }
    look.hasModel = true;
    look.kinds = radioRows(d->bracketing().bracketingVaryArray.get(), CameraIndex {d->bracketing().bracketingVaryCurrentIndex},
        [&](const std::string& l) { return bracketingKindTitle(l, text); });
    look.kindsEnabled = facts.canSet(s::BracketingVary);
    // As every on/off pair: only 0 selects OFF, an unreadable -1 shows ON with both titles grey.
    look.onOff = onOffLook(d->bracketing().enableBracketing, false);
    look.onEnabled = !facts.shootingGoing() && facts.canSet(s::EnableBracketing);
    // Returning here leaves shotsSetting at 0, which the view takes as the sign to empty both
    // pop-ups.
    if (!d->bracketing().bracketingVaryArray || d->bracketing().bracketingVaryArray->empty())
        return look;

    const BracketingKind kind = bracketingKind(*d);
    const KindLists lists = listsOf(kind);
    look.shotsSetting = lists.shots->setting;
    look.stepSetting = lists.step->setting;
    const auto& shots = listOf(*d, *lists.shots);
    const auto& steps = listOf(*d, *lists.step);
    look.shots = popUpRow(shots.get(), CameraIndex {indexOf(*d, *lists.shots)},
        [&](const std::string& l) { return bracketingShotsTitle(l, kind, text); });
    look.steps = popUpRow(steps.get(), CameraIndex {indexOf(*d, *lists.step)},
        [&](const std::string& l) { return kind == BracketingKind::shb ? shbLevelTitle(l, text) : l; });
    const std::string shot = currentOf(shots, indexOf(*d, *lists.shots));
    const std::string step = currentOf(steps, indexOf(*d, *lists.step));
    // Has to follow popUpRow, since it blanks the label that call has set.
    if (shot == BracketingNumberOfShotsType::none_0 || shot == BracketingNumberOfShotsType::total_0Shots)
        look.shots.label = "";
    const auto atMostTwo = [](std::int32_t n) { return n != 0 && n <= 2; };
    const bool twoOrFewer = atMostTwo(d->bracketing().bracketingNumberofShots);
    // Label and enabling can differ for one pass. If the pass began with 3 shots and the recount
    // gives 2, labelShots is 3 and the label is blank, while twoOrFewer is true and the pop-up may
    // be enabled; a pass starting from 2 then shows the label.
    if (kind == BracketingKind::shb && !atMostTwo(labelShots.value_or(d->bracketing().bracketingNumberofShots)))
        look.steps.label = "";
    // Records the position in the camera's list, because the view hides that row by index. If
    // several entries matched, the last would win.
    if (shots)
        for (std::size_t i = 0; i < shots->size(); ++i)
            if ((*shots)[i] == BracketingNumberOfShotsType::none_0
                || (*shots)[i] == BracketingNumberOfShotsType::total_0Shots)
                look.hiddenShot = static_cast<std::int32_t>(i);
    // Both current values are needed for a graph. SHB also passes the whole level list, from which
    // the total_5Shots graph is drawn instead of from the current level.
    if (!shot.empty() && !step.empty())
        look.graph = kind == BracketingKind::shb
            ? shbGraph(shot, step, d->bracketing().sHBBracketingStepArray.get(), text)
            : exposureGraph(shot, step, kind == BracketingKind::whiteBalance, d->bracketing().bracketingOrderCurrentIndex);

    look.shotsEnabled = facts.canSet(lists.shots->setting);
    // The SHB level can be chosen only while the count is two or fewer; shbGraph uses the current
    // level for total_2Shots alone.
    look.stepsEnabled = facts.canSet(lists.step->setting) && (kind != BracketingKind::shb || twoOrFewer);
    look.stepTitleKey = kCorrectionWidthTitleKey;
    if (kind == BracketingKind::whiteBalance)
        look.stepTitleKey = "IDS_AUTOBRACKETINGVC_WB_CORRECTIONWIDTH_TITLE";
    if (kind == BracketingKind::shb) {
        look.stepTitleKey = "IDS_SHADOW_BOOSTVC_TITLE";
        look.stepWidthTitleKey = "IDS_AUTOBRACKETINGVC_AMOUNT_TITLE";
    }
    return look;
}

} // namespace solvane::settingpane
