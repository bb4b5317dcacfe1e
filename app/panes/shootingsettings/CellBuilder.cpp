/*
 * Turns a GridContext and a section and item into the CellLook that one grid button is drawn from.
 * buildCell finds the cell and its table row, then passes one Build object through the common
 * set-up, the title and tooltip, the recipe for the row's value rule and, last, the tail. Recipes
 * put the value in Build's text and copy it into the look, so the text has to be settled before a
 * title helper runs. The tail reads the enabled flag and image position that the recipe left, and
 * replaces the image when there is no camera. Build lives for a single call, and the tables are
 * constant.
 */
#include "app/panes/shootingsettings/CellBuilder.h"

#include "app/panes/shootingsettings/EnableRules.h"
#include "app/panes/shootingsettings/MenuSteps.h"

#include "app/model/DeviceDetails.h"
// Every area: a cell's ON_OFF field may stand in any of them.
#include "app/model/areas/AllDetails.h"

#include "app/shared/Constants.h"
#include "app/shared/Palette.h"
#include "app/shared/ValueLabels.h"

#include <charconv>
#include <cstdlib>
#include <span>
#include <system_error>

namespace solvane::shootingsettings {

namespace {

using bridge::DeviceDetails;

// One row per cell, in the order of CellId.
constexpr CellRow kCells[] = {
#define RULE(rule) ValueRule::rule, nullptr
#define ON_OFF(field) ValueRule::onOff, bridge::fields::field
#define GRID_CELL(cell, titleKey, movieTitleKey, value, icon, shortcut, tips, letter, ...)                             \
    {CellId::cell, titleKey, movieTitleKey, value, IconTable::icon, ShortcutButton::shortcut, TooltipLines::tips, letter},
#include "app/panes/settingpane/GridCells.def"
#undef GRID_CELL
#undef ON_OFF
#undef RULE
};

// What a cell shows for a value label (ValueTexts.def).
enum class TextTable { skinSoftening, shadowBoost, shakeDamping, skinToneBalance, bracketing, afAreaTitle };
// One line of the label table: within its table, a label maps to the text shown. With samePhoto
// set, shown is not used and the text is looked up again from the photo side's current label.
struct ValueText {
    TextTable table;
    std::string_view label;
    std::string_view shown;
    bool samePhoto;
};
// Lets a table row leave out the flag. SAME expands to two arguments, an empty shown text and
// true, so a row written with it becomes a follow row.
constexpr ValueText valueText(TextTable t, std::string_view label, std::string_view shown, bool same = false)
{
    return {t, label, shown, same};
}
constexpr ValueText kTexts[] = {
#define SAME "", true
#define VALUE_TEXT(table, label, ...) valueText(TextTable::table, label, __VA_ARGS__),
#include "app/panes/shootingsettings/ValueTexts.def"
#undef VALUE_TEXT
#undef SAME
};

// Scans in table order, so the first row wins if a label is listed twice within one table. The
// pointer leads into the constant table and stays valid; null means the label is not listed.
const ValueText* findText(TextTable table, std::string_view label)
{
    for (const ValueText& t : kTexts)
        if (t.table == table && t.label == label)
            return &t;
    return nullptr;
}

// A movie value that follows the photo side shows the photo side's value:
// "SPT" when that too is the follow value, `otherwise` when it matches nothing.
std::string photoSideText(TextTable table, const std::shared_ptr<bridge::TitleList>& list, std::int32_t index)
{
    // A missing or empty photo list gives an empty text, and so does a photo label that the table
    // does not list.
    if (!list || list->empty())
        return {};
    const ValueText* t = findText(table, DeviceDetails::titleAt(list, index));
    if (!t)
        return {};
    return t->samePhoto ? "SPT" : std::string(t->shown);
}

// Finds the movie or current label first and goes to the photo list only if that row is a follow
// row. The fallback covers a label that the table lacks: skin softening passes two spaces for it,
// shadow boost an empty text.
std::string labelText(TextTable table, std::string_view label, std::string_view otherwise,
    const std::shared_ptr<bridge::TitleList>& photoList, std::int32_t photoIndex)
{
    const ValueText* t = findText(table, label);
    if (!t)
        return std::string(otherwise);
    return t->samePhoto ? photoSideText(table, photoList, photoIndex) : std::string(t->shown);
}

bool hasItems(const std::shared_ptr<bridge::TitleList>& list) { return list && !list->empty(); }

// Counts characters rather than bytes in UTF-8 text, because the size and inset choices depend on
// how long a text looks. Continuation bytes have 10 as their top bits and are skipped: an "é"
// stored as C3 A9 counts as one.
std::size_t characters(std::string_view s)
{
    std::size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// One cell's build: the row, the context and the look as the steps leave it.
struct Build {
    // Context and row are held by reference, so both must outlive the build. The rows are static;
    // the context is the caller's.
    const GridContext& ctx;
    const CellRow& row;
    CellLook look;
    // The cell text: the one text of the build that the titles show.
    std::string text;
    // Null without a camera. Each recipe has to check it before reading a value, even though the
    // tail later covers the cell with the no-connection image.
    const DeviceDetails* d;
    bool at150;
    // Set by position alone. The highlight in the tail also asks that no shooting is going on,
    // while the black icon form depends on this flag only.
    bool selected;
    // Which forms of an icon take their 150 % names at that display size:
    // a table's default icon keeps the 100 % hover and disabled names, and
    // the AF area's without a list keeps every 100 % name.
    struct IconSizes {
        bool normalAndBlack = true;
        bool hoverAndDisabled = true;
    };
    IconSizes iconSizes;

    // The display size's point size of a one-part title.
    double size(double points) const { return at150 ? points + 5 : points; }

    // The common button set-up: what every cell starts from.
    void commonSetup()
    {
        // Recipes run after this and override what they need; a cell that never touches the
        // paddings keeps them at zero.
        look.textPaddingTop = look.textPaddingLeft = look.imagePaddingTop = 0;
        look.hoverImageChange = false;
    }
    void valueTextReset() { text = "--"; }

    std::string keyName(std::string_view key, std::string_view fallback) const
    {
        // A lookup that returns the key itself is taken as having no translation, just like an
        // empty result, so the tooltip shows "option" rather than IDS_TOOLTIP_OPTION.
        std::string t = ctx.text(key);
        return t.empty() || t == key ? std::string(fallback) : t;
    }
    // The keys a setting shortcut of the cell answers, as its menu item has them.
    std::string combination(ShortcutAction action) const
    {
        // Builds the text in a fixed order, Option before Shift. With both modifiers and no
        // translations the result is "option + shift + " followed by the row's letter. Other
        // modifiers would not be written out.
        const panes::KeyEquivalent key = menuShortcutKey(row.cell, action);
        std::string text;
        if (key.modifiers & panes::kOption)
            text += keyName("IDS_TOOLTIP_OPTION", "option") + " + ";
        if (key.modifiers & panes::kShift)
            text += keyName("IDS_TOOLTIP_SHIFT", "shift") + " + ";
        return text + std::string(row.letter);
    }
    // Focus mode, shake damping and ISO take a missing camera bridge for movie mode.
    bool movieOrBridgeless() const { return ctx.movieMode || !ctx.hasController; }
    // The title lookup and the shortcut tooltip.
    void titleAndTooltip()
    {
        // These three cells take the movie title when the controller is missing as well; the other
        // cells go by movie mode alone.
        const bool bridgeless
            = row.cell == CellId::FocusMode || row.cell == CellId::ShakeDamping || row.cell == CellId::ISO;
        std::string tip = ctx.text((bridgeless ? movieOrBridgeless() : ctx.movieMode) ? row.movieTitleKey : row.titleKey);
        switch (row.tips) {
        case TooltipLines::none:
            break;
        case TooltipLines::option:
            tip += "\n " + combination(ShortcutAction::open);
            break;
        case TooltipLines::steps:
            // Each added line starts with a line break, so the title stays on top and the
            // shortcuts for opening, stepping forward and stepping back follow in that order.
            tip += "\n " + combination(ShortcutAction::open);
            tip += "\n [" + keyName("IDS_TOOLTIP_PLUS", "+") + "] : " + combination(ShortcutAction::forward);
            tip += "\n [" + keyName("IDS_TOOLTIP_MINUS", "-") + "] : " + combination(ShortcutAction::back);
            break;
        case TooltipLines::aeLock:
            // The lock has two states, so its forward shortcut is listed as on and its back
            // shortcut as off instead of plus and minus.
            tip += "\n " + combination(ShortcutAction::open);
            tip += "\n " + ctx.text("IDS_AELONVC_ON") + " : " + combination(ShortcutAction::forward);
            tip += "\n " + ctx.text("IDS_AELONVC_OFF") + " : " + combination(ShortcutAction::back);
            break;
        }
        look.toolTip = std::move(tip);
    }
    void iconLayout()
    {
        // The tail checks for this position and leaves the title colour alone in such a cell.
        look.imagePosition = ImagePosition::only;
        look.hoverImageChange = true;
    }
    // The icon image set: the selected cell shows the black form.
    void iconImageSet(const ImageFamily& f)
    {
        // The size flags are read here and again in enableRule, so a recipe that changes iconSizes
        // must do so before calling either.
        const bool big = at150 && iconSizes.normalAndBlack;
        look.originalImage = imageName(f, ImageForm::normal, big);
        look.currentImage = imageName(f, ImageForm::black, big);
        // Both forms are stored whatever the selection is; only the image in use follows it.
        // enableRule may still replace that image, so it has to run after this.
        look.image = selected ? look.currentImage : look.originalImage;
        look.hoverImage = imageName(f, ImageForm::hover, at150 && iconSizes.hoverAndDisabled);
    }
    // The enable rule: a disabled icon cell shows its disabled form.
    void enableRule(const ImageFamily* f)
    {
        // The disabled form wins over the black form of a selected cell because it is written
        // last. A null family means the cell has no icon, and its image is left as it is.
        look.enabled = cellEnabled(row.cell, ctx);
        if (!look.enabled && f)
            look.image = imageName(*f, ImageForm::disabled, at150 && iconSizes.hoverAndDisabled);
    }
    // The title alone, in the cell text; images stay as they are.
    void textOnly(double points = 16)
    {
        // Copies the text as it stands now; a later change to the build's text does not reach the
        // look. The default of 16 points becomes 21 at 150 %.
        look.first = text;
        look.firstSize = size(points);
        look.second.clear();
        look.weight = TitleWeight::medium;
        // One plain text has no spacing of its own between its lines.
        look.lineSpace = 0;
    }
    // The text finish: the cell text, no image.
    void textFinish()
    {
        // Clears only the image in use. The stored normal, black and hover names keep whatever an
        // earlier step gave them.
        textOnly();
        look.imagePosition = ImagePosition::none;
        look.image.clear();
    }
    // Two parts, each in its own size (as given: no 150 % addition).
    void twoParts(std::string heading, double headingSize, double textSize, double lineSpace = 7)
    {
        // The second part is the build's current text, so a recipe must set or clear that first or
        // a stale value is shown under the heading.
        look.first = std::move(heading);
        look.firstSize = headingSize;
        look.second = text;
        look.secondSize = textSize;
        look.weight = TitleWeight::semibold;
        look.lineSpace = lineSpace;
    }
    void twoPartsAtSize(std::string heading, double lineSpace = 7)
    {
        twoParts(std::move(heading), at150 ? 17 : 12, at150 ? 21 : 16, lineSpace);
    }
    void shortcutRegistration() { look.shortcut = row.shortcut; }

    // An icon above a short value, the recipe of most cells.
    void valueOverIcon(const ImageFamily& f, const std::optional<std::string>& value)
    {
        // A missing value and an empty one differ here. An empty text still puts the icon in place
        // with nothing beneath it, while no value at all drops the image position. Recipes
        // therefore pass no value only when there is no camera.
        look.hoverImageChange = true;
        look.textPaddingTop = 5;
        if (d && value) {
            text = *value;
            look.imagePosition = ImagePosition::above;
            iconImageSet(f);
        } else {
            text.clear();
            look.imagePosition = ImagePosition::none;
        }
        enableRule(&f);
        textOnly();
    }

    void tail();
};

std::string entryOf(const std::shared_ptr<bridge::TitleList>& list, std::int32_t index)
{
    return DeviceDetails::titleAt(list, index);
}

// A fixed-point number with a point whatever the process locale says.
std::string fixed(double v, int precision)
{
    // The buffer gets no terminating null, so the string is built from the end that to_chars
    // returns. A number too long for 64 characters gives an empty text instead of a cut one.
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

// A count followed by "s": the self-timer's seconds, a burst's shots.
std::string countWithS(std::int32_t n) { return std::to_string(n) + "s"; }

bool flickerInUse(const GridContext& ctx)
{
    // Only the stored error string turns this off. An unset value counts as in use, and
    // shutterValueText then shows the error string itself.
    return !ctx.flickerValue || *ctx.flickerValue != Constants::Flicker_Shutter_Error_Str;
}

std::string shutterRowText(const DeviceDetails& d)
{
    if (!d.exposure().shutterSettingsArray)
        return {};
    // The rows hold their index as text, so the current index is compared in decimal form: 12
    // matches "12" but not "012". The first matching row ends the search, even if it carries no
    // value.
    const std::string index = std::to_string(d.exposure().shutterSettingCurrentIndex);
    for (const auto& row : *d.exposure().shutterSettingsArray) {
        const auto key = row.find(std::string(Constants::shutterIndexKey));
        if (key != row.end() && key->second == index) {
            const auto value = row.find(std::string(Constants::shuttervalueKey));
            return value == row.end() ? std::string() : value->second;
        }
    }
    return {};
}

// A whole decimal number of at least one second gets the seconds sign.
std::string withSecondsSign(std::string text)
{
    // The number has to use up the whole text. "30" gets the sign; "1/250" stops parsing at the
    // slash and "0.5" is below one second, so both stay as they are.
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (!text.empty() && ec == std::errc() && end == text.data() + text.size() && v >= 1.0)
        text += '"';
    return text;
}

void shutterCell(Build& b)
{
    const GridContext& ctx = b.ctx;
    b.text = shutterValueText(ctx);
    b.look.enabled = cellEnabled(b.row.cell, ctx);
    std::string shown = b.text;
    // Up to five characters fit on one line, so "1/250" stays whole. "1/8000" has six and is split
    // after the slash.
    if (characters(shown) <= 5) {
        b.look.textPaddingLeft = 0;
    } else if (const auto slash = shown.find('/'); slash != std::string::npos) {
        // A second slash ends the lower line, and what follows it is dropped. Without one, the
        // length stays npos and the rest of the text is taken.
        const auto next = shown.find('/', slash + 1);
        shown = shown.substr(0, slash) + "/\n" + shown.substr(slash + 1, next == std::string::npos ? next : next - slash - 1);
        const double inset = flickerInUse(ctx) ? 5.0 : 10.0;
        // Counted after the split, so the line break is included: "1/8000" becomes 7 characters.
        // The three cases with a dot below rely on this count.
        const std::size_t n = characters(shown);
        const bool dot = shown.find('.') != std::string::npos;
        const double width = cellSide(b.at150);
        // The "x" test comes first, so a text with both an "x" and a dot takes this inset. For
        // dotted values the inset shrinks as the text grows: at 100 % the side is 64, so "1/59.9"
        // counts 7 and gets about 16.8, and "1/119.8" counts 8 and gets about 12.3.
        if (shown.find('x') != std::string::npos)
            b.look.textPaddingLeft = b.at150 ? 22.0 : inset;
        else if (n == 7 && dot)
            b.look.textPaddingLeft = width / 3.8;
        else if (n == 8 && dot)
            b.look.textPaddingLeft = width / 5.2;
        else if (n == 9 && dot)
            b.look.textPaddingLeft = width / 7.8;
        else
            b.look.textPaddingLeft = b.at150 ? 18.0 : inset;
        b.look.leftAligned = true;
    }
    // A long text without "/" stays on one line, centred, in the smaller size.
    b.text = shown;
    // The line break counts here too, so "1/\n8000" still gets 16 points. Longer texts drop to 14
    // at 100 %; at 150 % both cases end at 21 once size() has added its 5.
    const double points = characters(shown) <= 7 ? 16 : (b.at150 ? 16 : 14);
    b.textFinish();
    // textFinish has just set the default size, so this must come after it.
    b.look.firstSize = b.size(points);
    b.shortcutRegistration();
}

void isoCell(Build& b)
{
    const DeviceDetails* d = b.d;
    b.text = "--";
    if (d && hasItems(d->exposure().isoSettingsArray)) {
        // The list's current mode is the starting point. A user mode that stands for one of the
        // five basic modes replaces it, so the automatic test below sees the mode underneath; any
        // other or unknown raw value keeps the list's entry.
        std::string mode = entryOf(d->exposure().exposureSettingsArray, d->exposure().exposureSettingCurrentIndex);
        if (hasItems(d->exposure().exposureSettingsArray))
            if (const auto user = enumFromRaw<eHvUserMode>(d->exposure().userModeValue)) {
                switch (*user) {
                case eHvUserMode::UserMode_Program: mode = ExposureModeType::Program; break;
                case eHvUserMode::UserMode_SpeedPriority: mode = ExposureModeType::SpeedPriority; break;
                case eHvUserMode::UserMode_AperturePriority: mode = ExposureModeType::AperturePriority; break;
                case eHvUserMode::UserMode_Manual: mode = ExposureModeType::Manual; break;
                case eHvUserMode::UserMode_Auto: mode = ExposureModeType::Auto; break;
                default: break;
                }
            }
        // In movie mode, or without the controller, every mode but Manual counts as automatic.
        // With aperture priority and iSOAutoValue 0, the movie side shows the automatic title
        // while the photo side shows the list's number.
        const bool automatic = b.movieOrBridgeless() ? (mode != ExposureModeType::Manual || d->exposure().iSOAutoValue == 1)
                                                      : (d->exposure().iSOAutoValue == 1 && mode != ExposureModeType::Auto);
        b.text = automatic ? std::string(Constants::autoSottingSettingTitle)
                           : entryOf(d->exposure().isoSettingsArray, d->exposure().isoSettingCurrentIndex);
        if (b.text.empty())
            b.text = "--";
    }
    b.look.enabled = cellEnabled(b.row.cell, b.ctx);
    b.look.textPaddingTop = -6;
    // Five characters still fit the normal size: "12800" is set in 16 points and "102400" in 14,
    // or 21 and 18 at 150 %.
    const bool longValue = characters(b.text) > 5;
    b.twoParts(d ? b.ctx.text("IDS_SHOOTINGSETTINGSPANEVC_ISO") + " \n" : std::string(), b.at150 ? 17 : 12,
        b.at150 ? (longValue ? 18 : 21) : (longValue ? 14 : 16));
    b.shortcutRegistration();
}

void whiteBalanceCell(Build& b)
{
    const DeviceDetails* d = b.d;
    b.look.enabled = cellEnabled(b.row.cell, b.ctx);
    // Without a camera or a list the cell gets its enabled state and nothing more; no title or
    // icon is set.
    if (!d || !hasItems(d->colour().wBSettingsArray))
        return;
    const std::string entry = entryOf(d->colour().wBSettingsArray, d->colour().wBSettingCurrentIndex);
    const bool same = entry == WhiteBalanceType::samePhotoSetting;
    const std::string photo = same && hasItems(d->movie().sameAsPhoto_wBSettingsArray)
        ? entryOf(d->movie().sameAsPhoto_wBSettingsArray, d->movie().sameAsPhoto_wBSettingCurrentIndex)
        : std::string();
    const std::string wb = b.ctx.text("IDS_SHOOTINGSETTINGSPANEVC_WB");
    // Automatic is shown as a word, not an icon, whether it is set directly or reached through the
    // photo side. The heading then ends in a line break so the word stands below it.
    if (entry == WhiteBalanceType::auto_ || (same && photo == WhiteBalanceType::auto_)) {
        b.text = std::string(Constants::autoSottingSettingTitle);
        b.look.textPaddingTop = -6;
        b.twoPartsAtSize(wb + " \n");
        return;
    }
    // The shown mode: the photo side's for the follow value.
    const std::string shown = same ? photo : entry;
    // The follow value can still be the one to show when the photo side holds it as well; that
    // case has an icon table of its own.
    std::optional<ImageFamily> family = shown == WhiteBalanceType::samePhotoSetting
        ? iconFamily(IconTable::sameAsPhotoWhiteBalance, shown)
        : iconFamily(IconTable::whiteBalance, shown);
    struct Padding {
        std::string_view label;
        double at150, at100;
    };
    // Figures are in the order 150 %, then 100 %. The loop below does not stop at a match, so a
    // label listed twice would take its last row. A mode that is not listed keeps -11.
    static constexpr Padding kPaddings[] = {{WhiteBalanceType::incandescent, -3.0, -5.0},
        {WhiteBalanceType::fluorescent, -4.3, -6.0}, {WhiteBalanceType::sunny, -3.0, -5.0},
        {WhiteBalanceType::flash, -3.5, -5.5}, {WhiteBalanceType::shade, -3.0, -5.0},
        {WhiteBalanceType::cloudy, -6.3, -7.5}, {WhiteBalanceType::color_Temperature, -6.0, -7.0},
        {WhiteBalanceType::natural, -3.0, -5.0}, {WhiteBalanceType::samePhotoSetting, -5.0, -7.5}};
    double padding = -11;
    for (const Padding& p : kPaddings)
        if (p.label == shown && (same || p.label != WhiteBalanceType::samePhotoSetting))
            padding = b.at150 ? p.at150 : p.at100;
    b.look.hoverImageChange = true;
    b.look.imagePosition = ImagePosition::below;
    b.look.textPaddingTop = padding;
    b.look.imagePaddingTop = 0;
    b.text.clear();
    b.twoPartsAtSize(wb);
    // A mode without an icon family keeps the heading alone. The disabled image is written after
    // the icon set because that call picks the normal or black form.
    if (family) {
        b.iconImageSet(*family);
        if (!b.look.enabled)
            b.look.image = imageName(*family, ImageForm::disabled, b.at150);
    }
}

void bracketingCell(Build& b)
{
    const DeviceDetails* d = b.d;
    b.look.enabled = cellEnabled(b.row.cell, b.ctx);
    b.look.imagePosition = ImagePosition::none;
    std::string heading = d ? "BKT \n" : "";
    b.look.textPaddingTop = -6;
    b.text.clear();
    // The off state is tested before the kind, so a kind still selected in the list is not shown
    // while bracketing is off.
    if (d && d->bracketing().enableBracketing == 0) {
        b.text = std::string(Constants::offSottingSettingTitle);
    } else if (d && hasItems(d->bracketing().bracketingVaryArray)) {
        const std::string kind
            = entryOf(d->bracketing().bracketingVaryArray, d->bracketing().bracketingVaryCurrentIndex);
        if (const auto family = iconFamily(IconTable::bracketing, kind)) {
            b.look.imagePosition = ImagePosition::below;
            b.iconImageSet(*family);
            if (!b.look.enabled)
                b.look.image = imageName(*family, ImageForm::disabled, b.at150);
            // The icon stands below the heading, so the heading loses the line break that would
            // otherwise put a text value on the second line.
            heading = "BKT";
        } else {
            // A kind the table does not know reads as the first one, SHB.
            const ValueText* t = findText(TextTable::bracketing, kind);
            b.text = t ? std::string(t->shown) : "SHB";
        }
    }
    b.twoPartsAtSize(std::move(heading));
}

void releaseCell(Build& b)
{
    const DeviceDetails* d = b.d;
    b.look.hoverImageChange = true;
    b.look.textPaddingTop = 5;
    b.text.clear();
    std::optional<ImageFamily> family;
    if (d && hasItems(d->release().releaseModeSettingsArray)) {
        const std::string mode
            = entryOf(d->release().releaseModeSettingsArray, d->release().releaseModeSettingCurrentIndex);
        const bool self = mode == ReleaseModeType::Self_Timer;
        // A self-timer mode that is not switched on gets no icon, but its delay is still written
        // below, for example "10s" for ten seconds.
        if (!self || d->release().isSelfTimeOnOff == 1)
            family = iconFamily(IconTable::release, mode);
        b.look.imagePosition = ImagePosition::above;
        if (family)
            b.iconImageSet(*family);
        // The self-timer's delay and a burst's count of shots, each with its "s".
        if (self)
            b.text = countWithS(d->release().numberOfSelfTimerSec);
        else if (mode == ReleaseModeType::Continous_Low || mode == ReleaseModeType::Continous_High)
            b.text = countWithS(d->release().numberOfReleaseShoots);
        else if (mode != ReleaseModeType::Continous_Single)
            b.look.imagePosition = ImagePosition::none;
    }
    // Without a family a disabled cell has no disabled image to switch to, so the rule then sets
    // the enabled state only.
    b.enableRule(family ? &*family : nullptr);
    b.textOnly();
    b.shortcutRegistration();
}

void afAreaCell(Build& b)
{
    const DeviceDetails* d = b.d;
    b.iconLayout();
    const bool known = d && hasItems(d->focus().focusAreaModeArray);
    const std::string mode
        = known ? entryOf(d->focus().focusAreaModeArray, d->focus().focusAreaModeCurrentIndex) : std::string();
    const ValueText* t = known ? findText(TextTable::afAreaTitle, mode) : nullptr;
    b.text = t ? std::string(t->shown) : std::string();
    // The cell starts as an icon alone; only a mode with a title in the table moves the icon up to
    // make room for the text.
    if (!b.text.empty()) {
        b.look.textPaddingTop = 5;
        b.look.imagePosition = ImagePosition::above;
    }
    const ImageFamily family = iconFamilyOrDefault(IconTable::afArea, mode);
    // A mode outside the table still shows the single point at the display's size.
    b.iconSizes = {known, known};
    b.iconImageSet(family);
    b.enableRule(&family);
    if (!d)
        b.textFinish();
    // Runs on every path. After textFinish it sets the title again but leaves the cleared image
    // and the image position alone.
    b.textOnly();
}

void lookProfileCell(Build& b)
{
    const LookProfileShown shown = lookProfileShown(b.ctx);
    b.valueOverIcon(iconFamilyOrDefault(IconTable::lookProfile, shown.family),
        b.d ? std::optional<std::string>(shown.text) : std::nullopt);
}

void fillCell(Build& b)
{
    const DeviceDetails* d = b.d;
    const GridContext& ctx = b.ctx;
    // For cells whose icon does not follow their value: the lookup uses one fixed label and takes
    // what the table gives for it.
    const auto familyOf = [&](IconTable t) { return iconFamilyOrDefault(t, ""); };
    switch (b.row.value) {
    case ValueRule::iconOnly: {
        b.valueTextReset();
        b.iconLayout();
        const bool exposure = b.row.icon == IconTable::exposure;
        // Mixing the list with nullptr makes a temporary shared pointer; binding it to a const
        // reference keeps it, and so the list, alive to the end of this case. Any icon table other
        // than exposure reads the metering list.
        const auto& list = exposure ? d ? d->exposure().exposureSettingsArray : nullptr
            : d                     ? d->exposure().meteringModeArray
                                    : nullptr;
        const std::int32_t index
            = d ? (exposure ? d->exposure().exposureSettingCurrentIndex : d->exposure().meteringModeCurrentIndex) : 0;
        const std::string label = hasItems(list) ? entryOf(list, index) : std::string();
        const ImageFamily family = iconFamilyOrDefault(b.row.icon, label);
        // Set before the image names are made. A label the table lacks shows the default icon,
        // whose hover and disabled forms keep their 100 % names.
        b.iconSizes.hoverAndDisabled = !label.empty() && iconFamily(b.row.icon, label).has_value();
        b.iconImageSet(family);
        b.enableRule(&family);
        if (!d)
            b.textFinish();
        b.shortcutRegistration();
        return;
    }
    case ValueRule::shutterSpeed:
        return shutterCell(b);
    case ValueRule::aperture: {
        const std::string entry
            = d ? entryOf(d->exposure().apertureSettingsArray, d->exposure().apertureSettingCurrentIndex) : "";
        // Three states: no camera gives "--", a camera without a current aperture gives "F--", and
        // an entry of "2.8" gives "F2.8".
        b.text = !d ? "--" : entry.empty() ? "F--" : "F" + entry;
        b.look.enabled = cellEnabled(b.row.cell, ctx);
        b.textFinish();
        b.shortcutRegistration();
        return;
    }
    case ValueRule::iso:
        return isoCell(b);
    case ValueRule::compensation: {
        // Every cell with this rule other than ExposureCompensation reads the flash range, so a
        // new compensation cell would need its own branch here.
        const bridge::RangeMember range = b.row.cell == CellId::ExposureCompensation
            ? bridge::fields::exposureComp
            : bridge::fields::internalFlashComp;
        b.valueOverIcon(
            familyOf(b.row.icon), d ? std::optional<std::string>(compensationText(range(*d).currValue)) : std::nullopt);
        b.shortcutRegistration();
        return;
    }
    case ValueRule::aeLock:
        b.look.enabled = cellEnabled(b.row.cell, ctx);
        b.text = !d ? "--"
                    : std::string(d->exposure().aE_LValue == 1 ? Constants::onSottingSettingTitle
                                                               : Constants::offSottingSettingTitle);
        b.look.textPaddingTop = -6;
        b.twoPartsAtSize(d ? ctx.text("IDS_SHOOTINGSETTINGSPANEVC_AEL") + " \n" : std::string());
        b.shortcutRegistration();
        return;
    case ValueRule::whiteBalance:
        return whiteBalanceCell(b);
    case ValueRule::lookProfile:
        return lookProfileCell(b);
    case ValueRule::shadowBoost:
        // With a camera but an empty list the text is empty and the icon stays; no value is passed
        // only without a camera.
        return b.valueOverIcon(familyOf(b.row.icon),
            d ? std::optional<std::string>(hasItems(d->colour().shadow_BoostArray)
                    ? labelText(TextTable::shadowBoost,
                        entryOf(d->colour().shadow_BoostArray, d->colour().shadow_BoostCurrentIndex), "",
                        d->movie().shadow_SameAsPhoto_BoostArray, d->movie().shadow_SameAsPhoto_BoostCurrentIndex)
                    : std::string())
              : std::nullopt);
    case ValueRule::bracketing:
        return bracketingCell(b);
    case ValueRule::skinSoftening:
        return b.valueOverIcon(familyOf(b.row.icon),
            d ? std::optional<std::string>(hasItems(d->colour().skinSofteningArray)
                    ? labelText(TextTable::skinSoftening,
                        entryOf(d->colour().skinSofteningArray, d->colour().skinSofteningCurrentIndex), "  ",
                        d->movie().sameAsPhoto_skinSofteningArray, d->movie().sameAsPhoto_skinSofteningCurrentIndex)
                    : std::string("  "))
              : std::nullopt);
    case ValueRule::skinToneBalance:
        // There is no photo list to follow here, so a table row marked as following the photo side
        // would show an empty text.
        return b.valueOverIcon(familyOf(b.row.icon),
            d ? std::optional<std::string>(labelText(TextTable::skinToneBalance,
                entryOf(d->colour().skinToneBalanceArray, d->colour().skinToneBalanceCurrentIndex), "  ", nullptr, 0))
              : std::nullopt);
    case ValueRule::releaseMode:
        return releaseCell(b);
    case ValueRule::intervalTimer:
        b.look.enabled = cellEnabled(b.row.cell, ctx);
        b.text.clear();
        b.twoPartsAtSize(d ? ctx.text("IDS_SHOOTINGSETTINGSPANEVC_INTERVAL") : std::string());
        return;
    case ValueRule::pixelShift:
    case ValueRule::focusShift: {
        const bool pixel = b.row.value == ValueRule::pixelShift;
        b.look.enabled = cellEnabled(b.row.cell, ctx);
        // Any index above zero reads as on. Focus shift has no value, which is why its heading
        // ends without a line break while the pixel shift heading leaves a third line for on or
        // off.
        b.text = d && pixel
            ? std::string(d->pixelShift().pixelShiftShootingModeCurrentIndex > 0 ? Constants::onSottingSettingTitle
                                                                                 : Constants::offSottingSettingTitle)
            : std::string();
        b.look.textPaddingTop = 0;
        b.twoPartsAtSize(!d ? std::string() : pixel ? "Pixel\nshift\n" : "Focus\nshift", 1);
        return;
    }
    case ValueRule::focusMode: {
        b.valueTextReset();
        const std::string mode = d ? entryOf(d->focus().focusModeArray, d->focus().focusModeCurrentIndex) : "";
        if (!mode.empty())
            b.text = mode;
        b.look.enabled = cellEnabled(b.row.cell, ctx);
        b.textFinish();
        return;
    }
    case ValueRule::afArea:
        return afAreaCell(b);
    case ValueRule::shakeDamping: {
        std::optional<std::string> value;
        if (d)
            value = hasItems(d->focus().shakeDampingArray) ? labelText(TextTable::shakeDamping,
                        entryOf(d->focus().shakeDampingArray, d->focus().shakeDampingCurrentIndex), "  ",
                        d->movie().sameAsPhoto_shakeDampingArray, d->movie().sameAsPhoto_shakeDampingCurrentIndex)
                                                           : "  ";
        return b.valueOverIcon(familyOf(b.row.icon), value);
    }
    case ValueRule::onOff:
        // The field pointer comes from the row's ON_OFF entry and is null in rows built with RULE,
        // so this rule must be used with ON_OFF rows only. Exactly 1 reads as on, any other value
        // as off.
        return b.valueOverIcon(familyOf(b.row.icon),
            d ? std::optional<std::string>(
                b.row.onOffField(*d) == 1 ? Constants::onSottingSettingTitle : Constants::offSottingSettingTitle)
              : std::nullopt);
    case ValueRule::recordingSettings: {
        std::optional<std::string> value;
        if (d) {
            // Setting 5 shows the separate level without decimals, so 12.0 reads "12". A setting
            // not listed here shows "--".
            switch (d->movie().movieRecMicrophone_Sensitivity) {
            case 0: value = std::string(Constants::autoSottingSettingTitle); break;
            case 4: value = std::string(Constants::offSottingSettingTitle); break;
            case 5:
                value = fixed(d->movie().movieRecMicrophoneValue.currValue, 0);
                break;
            default: value = "--"; break;
            }
        }
        return b.valueOverIcon(familyOf(b.row.icon), value);
    }
    }
}

void Build::tail()
{
    // Taken before step 3 changes the position, so the title colour follows the recipe's layout
    // even when the no-connection image replaces it.
    const bool iconOnly = look.imagePosition == ImagePosition::only;
    // 1. The selection highlight.
    if (selected && !ctx.shootingGoing) {
        look.background = Palette::Primary_100();
        if (!iconOnly)
            look.titleColor = Palette::Colorsblack_19();
        look.on = true;
    } else {
        // Depends on the enabled flag, so the recipe must have applied the enable rule by now.
        look.background = look.enabled ? Palette::buttonNormalColor() : Palette::buttondisabledBGColor();
        if (!iconOnly)
            look.titleColor = look.enabled ? Palette::buttonTextNormalColor() : Palette::buttonTextdisabledColor();
        look.on = false;
    }
    // 2. The last clicked cell takes the keyboard focus back.
    look.takesFocus = ctx.focusItem == look.item && ctx.selectedSection == look.section && !ctx.shootingGoing
        && ctx.shootingButtonsClicked;
    // 3. Without a camera every cell shows the no-connection image alone.
    if (!d) {
        look.imagePaddingTop = 0;
        look.imagePosition = ImagePosition::only;
        look.image = std::string(kNoConnectionImage);
    }
    // 4. While a modal window is open no button shows a focus ring, and the
    // focus goes to the window rather than to the clicked cell.
    look.focusRing = !ctx.modalWindowOpen;
    if (ctx.modalWindowOpen)
        look.takesFocus = false;
}

} // namespace

// Indexes by the enum's value without a bounds check, so the table has to hold a row for every
// cell passed in. buildCell uses a row of its own for NoCode and does not come here with it.
const CellRow& cellRow(CellId cell) { return kCells[std::size_t(cell)]; }

double cellSide(bool view150) { return view150 ? 96 : 64; }

// Zero and negative values get no added sign: 0.3333 gives "+0.3", 0 gives "0.0" and -1 gives
// "-1.0".
std::string compensationText(double v) { return (v > 0 ? "+" : "") + fixed(v, 1); }

std::string shutterValueText(const GridContext& ctx)
{
    const DeviceDetails* d = ctx.camera;
    if (!d)
        return "--";
    const bool rows = d->exposure().shutterSettingsArray && !d->exposure().shutterSettingsArray->empty();
    if (!rows && !d->exposure().isTimeFound && !d->exposure().isBulbFound)
        return "--";
    // Bulb and Time are recognised by index and come before the flicker value, so a flicker
    // setting does not hide them. They also work with an empty list of speeds, as long as the
    // camera reported their index.
    if (d->exposure().isBulbFound && d->exposure().shutterBulbIndex == d->exposure().shutterSettingCurrentIndex)
        return "Bulb";
    if (d->exposure().isTimeFound && d->exposure().shutterTimeIndex == d->exposure().shutterSettingCurrentIndex)
        return "Time";
    if (flickerInUse(ctx))
        return withSecondsSign(ctx.flickerValue ? *ctx.flickerValue : std::string(Constants::Flicker_Shutter_Error_Str));
    return withSecondsSign(shutterRowText(*d));
}

LookProfileShown lookProfileShown(const GridContext& ctx)
{
    const DeviceDetails* d = ctx.camera;
    LookProfileShown shown {"", "Default"};
    if (!d)
        return shown;
    // The code after the category character: two characters, three for the
    // custom profiles; a short string gives what it has.
    const auto code = [](const std::string& v, std::size_t length) { return v.size() > 1 ? v.substr(1, length) : std::string(); };
    // The first character is the category and the rest the code. "1AB" gives "AB" in Creative,
    // "2ABC" gives "ABC" in Default and "3ABC" gives "ABC" in Creative.
    const auto byCategory = [&](const std::string& v) -> LookProfileShown {
        const char c = v.empty() ? '\0' : v[0];
        const bool custom = c == '2' || c == '3';
        return {code(v, custom ? 3 : 2), c == '1' || c == '3' ? "Creative" : "Default"};
    };
    if (ctx.hlgApplies)
        return {code(entryOf(d->colour().lookProfileHlgArray, d->colour().lookProfileHlgCurrentIndex), 2), "HLG"};
    if (!hasItems(d->colour().lookProfileArray))
        return {"HLG", "HLG"};
    shown = byCategory(entryOf(d->colour().lookProfileArray, d->colour().lookProfileCurrentIndex));
    if (shown.text == "A_")
        shown.text = Constants::autoSottingSettingTitle;
    // The code "00" follows the photo side, taking both its code and its family. This goes one
    // step only: apart from "A_", the photo code is shown as it is. Without a photo list the text
    // stays empty and the movie side's family remains.
    if (shown.text == "00") {
        shown.text.clear();
        if (hasItems(d->movie().sameAsPhoto_lookProfileArray)) {
            const auto photo = byCategory(
                entryOf(d->movie().sameAsPhoto_lookProfileArray, d->movie().sameAsPhoto_lookProfileCurrentIndex));
            shown.text = photo.text == "A_" ? std::string(Constants::autoSottingSettingTitle) : photo.text;
            shown.family = photo.family;
        }
    }
    return shown;
}

CellLook buildCell(const GridContext& ctx, int section, int item)
{
    const CellId cell = cellAt(ctx.codes, section, item);
    // Static because the build keeps a reference to its row.
    static constexpr CellRow kNoCode {CellId::NoCode, "", "", ValueRule::iconOnly, nullptr, IconTable::none,
        ShortcutButton::none, TooltipLines::none, ""};
    const CellRow& row = cell == CellId::NoCode ? kNoCode : cellRow(cell);
    // The values are matched to Build's members by position, so reordering or adding members there
    // has to be followed here.
    Build b {ctx, row, {}, {}, ctx.camera, ctx.view150,
        ctx.selectedItem == item && ctx.selectedSection == section, {}};
    b.look.cell = cell;
    b.look.section = section;
    b.look.item = item;
    b.commonSetup();
    if (cell != CellId::NoCode) {
        b.titleAndTooltip();
        // Cells without a code skip the title and the recipe. In sections other than the first
        // they reach the tail with an empty title.
        fillCell(b);
    } else if (section == 0) {
        // An item no code claims.
        b.text = std::string(Constants::onSottingSettingTitle);
        b.textFinish();
    }
    b.tail();
    return b.look;
}

} // namespace solvane::shootingsettings
