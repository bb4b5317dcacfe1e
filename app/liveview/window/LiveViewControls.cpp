#include "app/liveview/window/LiveViewControls.h"

#include "app/controls/CustomNSButtonCell.h"
#include "app/controls/LVMicLevelView.h"
#include "app/controls/NSButton_Hover.h"
#include "app/liveview/LVImageLayers/ViewExtensions.h"
#include "app/liveview/window/LiveViewViews.h"
#include "app/shared/Palette.h"
#include "app/shared/lang/HvLocalizedString.h"

#include "platform/ui/GeometryQt.h"
#include "platform/ui/ImageStore.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>

namespace solvane::liveview {
namespace {

using platform::ui::Color;
using platform::ui::Rect;

enum class Bar { upper, lower, info };

using ImageScheme = BarButtonImages::Scheme;

// One control of a bar: its outlet, its name and its slot from the bar's
// left edge (negative: from the right edge).
struct ButtonSlot {
    NSButton_Hover* LiveViewControls::*member;
    const char* name;
    Bar bar;
    int slot;
    // The image family after "LV_"; none for the check box and the collapse button.
    const char* image = nullptr;
    ImageScheme scheme = ImageScheme::command;
};

constexpr ButtonSlot kButtons[] {
    // The display toggles in the order they fold into the overflow menu;
    // those left on the bar close up behind the live-view switch.
    {&LiveViewControls::lvSwitchButton, "lvSwitchButton", Bar::upper, 0, "ShowLV", ImageScheme::toggle},
    {&LiveViewControls::lvInfoButton, "lvInfoButton", Bar::upper, 1, "ShowInfo", ImageScheme::toggle},
    {&LiveViewControls::showVirtualHorizonButton, "showVirtualHorizonButton", Bar::upper, 2, "ShowLevel", ImageScheme::toggle},
    {&LiveViewControls::showHighlightButton, "showHighlightButton", Bar::upper, 3, "ShowHightLight", ImageScheme::toggle},
    {&LiveViewControls::GridRowButton, "GridRowButton", Bar::upper, 4, "ShowGrid", ImageScheme::toggle},
    {&LiveViewControls::showFocusAreaButton, "showFocusAreaButton", Bar::upper, 5, "ShowFocusArea", ImageScheme::toggle},
    {&LiveViewControls::searchBarButton, "searchBarButton", Bar::upper, 6, "ShowSearch", ImageScheme::toggle},
    {&LiveViewControls::histogramButton, "histogramButton", Bar::upper, 7, "ShowHistogram", ImageScheme::toggle},
    {&LiveViewControls::forwordArrowMenuButton, "forwordArrowMenuButton", Bar::upper, 8, "Darg", ImageScheme::menu},
    // The rotation group stands against the zoom group, the check box before
    // it: its left edge moves with the window's width.
    {&LiveViewControls::autoRotateCheckBox, "autoRotateCheckBox", Bar::upper, -9},
    {&LiveViewControls::rotateLeft, "rotateLeft", Bar::upper, -8, "rotateLeft", ImageScheme::command},
    {&LiveViewControls::rotateNone, "rotateNone", Bar::upper, -7, "rotateNone", ImageScheme::command},
    {&LiveViewControls::rotateRight, "rotateRight", Bar::upper, -6, "rotateRight", ImageScheme::command},
    // Each zoom button shows the family named after the other.
    {&LiveViewControls::zoomOut, "zoomOut", Bar::upper, -5, "ZoomIn", ImageScheme::command},
    {&LiveViewControls::zoomIn, "zoomIn", Bar::upper, -4, "ZoomOut", ImageScheme::command},
    {&LiveViewControls::zoomToNormalButton, "zoomToNormalButton", Bar::upper, -3, "EnlargeOff", ImageScheme::command},
    {&LiveViewControls::windowStretch, "windowStretch", Bar::upper, -2, "Enlarge", ImageScheme::command},
    {&LiveViewControls::lVExitFullScreenButton, "lVExitFullScreenButton", Bar::upper, -1, "ExitFullScreen", ImageScheme::command},
    {&LiveViewControls::focusAFButton, "focusAFButton", Bar::lower, 0, "Bottom_AF", ImageScheme::command},
    {&LiveViewControls::focusLeftArrow3Button, "focusLeftArrow3Button", Bar::lower, 1, "Bottom_LeftArrow3", ImageScheme::command},
    {&LiveViewControls::focusLeftArrow2Button, "focusLeftArrow2Button", Bar::lower, 2, "Bottom_LeftArrow2", ImageScheme::command},
    {&LiveViewControls::focusLeftArrow1Button, "focusLeftArrow1Button", Bar::lower, 3, "Bottom_LeftArrow1", ImageScheme::command},
    {&LiveViewControls::focusRightArrow1Button, "focusRightArrow1Button", Bar::lower, 4, "Bottom_RightArrow1", ImageScheme::command},
    {&LiveViewControls::focusRightArrow2Button, "focusRightArrow2Button", Bar::lower, 5, "Bottom_RightArrow2", ImageScheme::command},
    {&LiveViewControls::focusRightArrow3Button, "focusRightArrow3Button", Bar::lower, 6, "Bottom_RightArrow3", ImageScheme::command},
    {&LiveViewControls::focusCCButton, "focusCCButton", Bar::lower, 7, "Bottom_CC", ImageScheme::command},
    {&LiveViewControls::spotWBButton, "spotWBButton", Bar::lower, 9, "SpotWB", ImageScheme::toggle},
    {&LiveViewControls::zoomWButton, "zoomWButton", Bar::lower, -2, "Bottom_Zoom_W", ImageScheme::command},
    {&LiveViewControls::zoomTButton, "zoomTButton", Bar::lower, -1, "Bottom_Zoom_T", ImageScheme::command},
    {&LiveViewControls::collapseButton, "collapseButton", Bar::info, -1},
};

// The panels, images and texts of the bars: outlet, name, parent, and frame
// inside the parent at 100 % (bottom-left points; a negative x counts from
// the parent's right edge).
template <typename T>
struct Part {
    T* LiveViewControls::*member;
    const char* name;
    platform::ui::View* LiveViewControls::*parent;
    Rect frame;
};

constexpr Part<platform::ui::View> kPanels[] {
    {&LiveViewControls::resizeView, "resizeView", &LiveViewControls::upperBar, {-366, 10, 142, 44}},
    {&LiveViewControls::lowerBarFocusView, "lowerBarFocusView", &LiveViewControls::lowerBar, {6, 12, 360, 56}},
    {&LiveViewControls::lowerBarWBView, "lowerBarWBView", &LiveViewControls::lowerBar, {390, 12, 60, 56}},
    {&LiveViewControls::lowerBarZoomView, "lowerBarZoomView", &LiveViewControls::lowerBar, {-380, 12, 290, 56}},
    {&LiveViewControls::powerZoomPopUpView, "powerZoomPopUpView", &LiveViewControls::lowerBarZoomView, {8, 12, 80, 32}},
    {&LiveViewControls::powerZoomProgressBarOuterView, "powerZoomProgressBarOuterView", &LiveViewControls::infoBar,
        {-360, 44, 320, 28}},
    {&LiveViewControls::powerZoomProgressBarInnerView, "powerZoomProgressBarInnerView",
        &LiveViewControls::powerZoomProgressBarOuterView, {2, 2, 316, 24}},
    {&LiveViewControls::powerZoomProgressView, "powerZoomProgressView", &LiveViewControls::powerZoomProgressBarInnerView,
        {4, 10, 308, 4}},
    {&LiveViewControls::innerPowerZoomProgressView, "innerPowerZoomProgressView", &LiveViewControls::powerZoomProgressView,
        {0, 0, 0, 4}},
    {&LiveViewControls::powerZoomW_View, "powerZoomW_View", &LiveViewControls::powerZoomProgressBarInnerView, {0, 0, 2, 24}},
    {&LiveViewControls::powerZoomT_View, "powerZoomT_View", &LiveViewControls::powerZoomProgressBarInnerView, {-2, 0, 2, 24}},
};

constexpr Part<FrameImageView> kImages[] {
    {&LiveViewControls::focusSperate1Label, "focusSperate1Label", &LiveViewControls::lowerBarFocusView, {46, 8, 1, 40}},
    {&LiveViewControls::focusSperate2Label, "focusSperate2Label", &LiveViewControls::lowerBarFocusView, {310, 8, 1, 40}},
    {&LiveViewControls::zoomSperate1Label, "zoomSperate1Label", &LiveViewControls::lowerBarZoomView, {96, 8, 1, 40}},
    {&LiveViewControls::batteryIMage, "batteryIMage", &LiveViewControls::infoStillBar, {-150, 44, 30, 24}},
    {&LiveViewControls::lvStandBy_Rec_Image, "lvStandBy_Rec_Image", &LiveViewControls::infoStillBar, {-116, 44, 30, 24}},
    {&LiveViewControls::lv_TempStatus_Image, "lv_TempStatus_Image", &LiveViewControls::infoStillBar, {-82, 44, 30, 24}},
    {&LiveViewControls::lv_WBStatus_Image, "lv_WBStatus_Image", &LiveViewControls::infoStillBar, {-48, 44, 30, 24}},
    {&LiveViewControls::audioMic_Level_L, "audioMic_Level_L", &LiveViewControls::infoBar, {4, 4, 8, 40}},
    {&LiveViewControls::audioMic_Level_R, "audioMic_Level_R", &LiveViewControls::infoBar, {14, 4, 8, 40}},
};

constexpr Part<platform::ui::Label> kTexts[] {
    {&LiveViewControls::stableLineLable_L, "stableLineLable_L", &LiveViewControls::infoBar, {24, 4, 40, 16}},
    {&LiveViewControls::stableLineLable_R, "stableLineLable_R", &LiveViewControls::infoBar, {66, 4, 40, 16}},
    {&LiveViewControls::powerZoomPopUpLabel, "powerZoomPopUpLabel", &LiveViewControls::powerZoomPopUpView, {4, 4, 36, 24}},
    {&LiveViewControls::powerZoom_W_Label, "powerZoom_W_Label", &LiveViewControls::powerZoomProgressBarOuterView,
        {4, 0, 60, 12}},
    {&LiveViewControls::powerZoom_T_Label, "powerZoom_T_Label", &LiveViewControls::powerZoomProgressBarOuterView,
        {-64, 0, 60, 12}},
    {&LiveViewControls::powerZoom_Center_Label, "powerZoom_Center_Label", &LiveViewControls::powerZoomProgressBarOuterView,
        {130, 0, 60, 12}},
};

constexpr double kButtonSide = 36, kButtonGap = 8, kBarInset = 12, kCheckBoxWidth = 130;
// The information line's type, and the smallest it takes to keep its whole
// text in a narrow window.
constexpr double kInfoLinePoints = 13, kInfoLineLeastPoints = 10.5;

// A refresh lays the line several times over with the same text in the same
// room: the sizes found for the last few of them are kept, so only a text,
// room or type not among them is measured. Main thread, as the widgets.
struct TypeFit {
    QString type; // the type's key at its own size
    QString text;
    double room = -1;
    double points = 0;
};
std::array<TypeFit, 4> typeFits;
std::size_t nextTypeFit = 0;
int typeMeasures = 0;

// Half a point at a time from `type`'s own size until `text` fits `room`,
// down to `least`.
double fittedPoints(QFont type, const QString& text, double room, double least, double s)
{
    double points = type.pointSizeF();
    while (points > least) {
        ++typeMeasures;
        if (QFontMetricsF(type).horizontalAdvance(text) <= room)
            break;
        points = std::max(least, points - 0.5 * s);
        type.setPointSizeF(points);
    }
    return points;
}

// A part's frame in its parent, scaled, with negative x from the right edge.
Rect partFrame(const Rect& f, const QWidget& parent, double s)
{
    const double x = f.minX() < 0 ? parent.width() + f.minX() * s : f.minX() * s;
    return {x, f.minY() * s, f.width() * s, f.height() * s};
}

// The power-zoom group's section at `width` pixels from its whole `frame`:
// folded at its left edge, else keeping its right end on whole pixels.
Rect zoomGroupFrame(Rect frame, double width)
{
    const long left = std::lround(frame.minX());
    if (width == 0)
        return {double(left), frame.minY(), 0, frame.height()};
    const long right = std::lround(frame.minX() + frame.width());
    const long wide = std::lround(width);
    return {double(right - wide), frame.minY(), double(wide), frame.height()};
}

platform::ui::View* bar(QWidget* parent, const char* name, const Color& background)
{
    auto* v = new platform::ui::View(parent);
    v->setObjectName(name);
    v->setBackgroundColor(background);
    return v;
}

platform::ui::Label* label(QWidget* parent, const char* name, double points)
{
    auto* l = new platform::ui::Label(parent);
    l->setObjectName(name);
    l->setTextColor(Qt::white);
    l->setPointSize(points, false);
    return l;
}

QWidget* barOf(const LiveViewControls& c, Bar b)
{
    return b == Bar::upper ? c.upperBar : b == Bar::lower ? c.lowerBar : static_cast<QWidget*>(c.infoBar);
}

} // namespace

std::array<NSButton_Hover*, kUpperBarToggleCount> LiveViewControls::toggles() const
{
    return {histogramButton, searchBarButton, showFocusAreaButton, GridRowButton, showHighlightButton,
        showVirtualHorizonButton, lvInfoButton};
}

NSButton_Hover* LiveViewControls::button(ShortcutButton which) const
{
    switch (which) {
    case ShortcutButton::zoomOut: return zoomOut;
    case ShortcutButton::zoomIn: return zoomIn;
    case ShortcutButton::zoomToNormalButton: return zoomToNormalButton;
    case ShortcutButton::focusLeftArrow1Button: return focusLeftArrow1Button;
    case ShortcutButton::focusLeftArrow2Button: return focusLeftArrow2Button;
    case ShortcutButton::focusLeftArrow3Button: return focusLeftArrow3Button;
    case ShortcutButton::focusRightArrow1Button: return focusRightArrow1Button;
    case ShortcutButton::focusRightArrow2Button: return focusRightArrow2Button;
    case ShortcutButton::focusRightArrow3Button: return focusRightArrow3Button;
    }
    return nullptr;
}

std::array<double, kUpperBarToggleCount> LiveViewControls::toggleWidths() const
{
    std::array<double, kUpperBarToggleCount> out {};
    const auto all = toggles();
    for (std::size_t i = 0; i < all.size(); ++i)
        out[i] = all[i]->isHidden() ? 0 : double(all[i]->width());
    return out;
}

BarButtonImages barButtonImages(std::string_view family, BarButtonImages::Scheme scheme, bool view150)
{
    const std::string base = "LV_" + std::string(family);
    const std::string size = view150 ? "_150" : "";
    BarButtonImages out;
    out.scheme = scheme;
    if (scheme == BarButtonImages::Scheme::command) {
        out.normal = out.selected = base + size;
        out.hover = base + "_hover" + size;
        out.disabled = base + "_disable" + size;
        return out;
    }
    out.normal = base + "_Normal" + size;
    out.hover = base + "_Hover" + size;
    // The overflow button has no selected look.
    out.selected = scheme == BarButtonImages::Scheme::menu ? out.normal : base + "_Selected" + size;
    // The highlight toggle's large disabled drawing carries its own name.
    out.disabled = base + (view150 && family == "ShowHightLight" ? "_Disablel_150" : "_Disable" + size);
    return out;
}

std::vector<BarButtonImages> LiveViewControls::buttonImages(bool view150) const
{
    std::vector<BarButtonImages> out;
    for (const auto& b : kButtons)
        if (b.image)
            out.push_back(barButtonImages(b.image, b.scheme, view150));
    return out;
}

// Each set lays out or repaints the button, and every refresh sets the
// looks anew: a look already shown is not set again.
void showImage(NSButton_Hover& button, const std::string& name)
{
    if (button.imageName() != name)
        button.setImageName(name);
}

void showOn(NSButton_Hover& button, bool on)
{
    if (button.isOn() != on)
        button.setOn(on);
}

void showTitleColour(NSButton_Hover& button, const Color& colour)
{
    if (button.titleColor() != colour)
        button.setTitleTextColor(colour);
}

void LiveViewControls::showButtonImages(bool view150) const
{
    for (const auto& b : kButtons) {
        if (!b.image)
            continue;
        auto* button = this->*(b.member);
        const auto images = barButtonImages(b.image, b.scheme, view150);
        // A toggle and the overflow button show their state, under the pointer
        // too; a command button there keeps the look its hover handling gave it.
        if (!button->isEnabled())
            showImage(*button, images.disabled);
        else if (!button->underMouse() || b.scheme != ImageScheme::command)
            showImage(*button, button->isOn() ? images.selected : images.normal);
        // A command button's face darkens with it.
        if (b.scheme == ImageScheme::command && (!button->isEnabled() || !button->underMouse()))
            showGround(*button, button->isEnabled() ? Palette::buttonNormalColor() : Palette::buttondisabledBGColor());
    }
    showImage(*autoRotateCheckBox, autoRotateCheckBox->isOn() ? "check_on_en" : "check_off");
}

void LiveViewControls::colourMenuListTitles() const
{
    for (NSButton_Hover* twin : menuListButtons)
        showTitleColour(*twin, twin->isEnabled() ? Palette::buttonTextNormalColor() : Palette::buttonTextdisabledColor());
}

LiveViewControls buildLiveViewControls(QWidget* parent, double s)
{
    LiveViewControls c;
    // The outer bars in #333333, the information bar and its still part in #242424.
    c.upperBar = bar(parent, "upperBar", Palette::backgrounddarkgrey_333333());
    c.lowerBar = bar(parent, "lowerBar", Palette::backgrounddarkgrey_333333());
    c.infoBar = bar(parent, "infoBar", Palette::backgrounddarkgrey_242424());
    c.infoStillBar = bar(c.infoBar, "infoStillBar", Palette::backgrounddarkgrey_242424());
    const Color face = Color::components(0x56 / 255.0, 0x56 / 255.0, 0x56 / 255.0);
    const Color edge = Color::components(0x6A / 255.0, 0x6A / 255.0, 0x6A / 255.0);
    for (const auto& b : kButtons) {
        // The collapse button stands in the window: a folded bar has no room for it.
        const bool collapse = b.member == &LiveViewControls::collapseButton;
        auto* button = new NSButton_Hover(collapse ? parent : barOf(c, b.bar));
        button->setObjectName(b.name);
        button->setBackgroundColor(face);
        button->setBorder(1, edge);
        button->resize(int(kButtonSide * s), int(kButtonSide * s));
        c.*(b.member) = button;
    }
    for (const auto& b : kButtons) {
        if (!b.image)
            continue;
        const auto images = barButtonImages(b.image, b.scheme, s > 1);
        auto* button = c.*(b.member);
        button->setImagePosition(platform::ui::Button::ImagePosition::imageOnly);
        button->behaviour().ishoverImageChange = true;
        button->setImages(images.normal, images.hover, images.selected);
        button->setImageName(images.normal);
        if (b.scheme != ImageScheme::command)
            continue;
        // Command buttons change colour under the pointer and take presses
        // while an earlier one still acts; rounded, without a visible outline,
        // all but the exit from full screen.
        button->behaviour().ishoverColorChange = true;
        button->behaviour().iscontinuesActionRequired = true;
        if (b.member != &LiveViewControls::lVExitFullScreenButton)
            setButtonBorder(*button);
    }
    // The collapse button: its image only, on the buttons' colour, no visible border.
    c.collapseButton->setImagePosition(platform::ui::Button::ImagePosition::imageOnly);
    c.collapseButton->behaviour().ishoverBackOriginalColor = true;
    c.collapseButton->setBackgroundColor(Palette::buttonNormalColor());
    c.collapseButton->setBorder(1, Color::components(0, 0, 0, 0));
    c.collapseButton->setImageName(collapseButtonImage(80 * s)); // the bar starts unfolded
    // The check box: its mark left of its title, on the bar's own colour; a
    // check box's title keeps its colour under the pointer.
    c.autoRotateCheckBox->behaviour().isCheckBox_RadioButton = true;
    c.autoRotateCheckBox->setBackgroundColor(Color::components(0, 0, 0, 0));
    c.autoRotateCheckBox->setBorder(0, edge);
    c.autoRotateCheckBox->setImageName("check_off");
    c.autoRotateCheckBox->setImagePosition(platform::ui::Button::ImagePosition::imageLeft);
    c.autoRotateCheckBox->setTitle(HvLocalizedString("IDS_LV_WINDOW_AUTO_ROLLING_TITLE"));
    // 13 points, 5 more at 150 % (a title's rule, not the scale).
    c.autoRotateCheckBox->setTitleFont(13 + (s > 1 ? 5 : 0), NSButton_Hover::FontWeight::medium);
    c.autoRotateCheckBox->setTitleColor(Color::components(0xC8 / 255.0, 0xC8 / 255.0, 0xC8 / 255.0));
    CustomNSButtonCell cell(*c.autoRotateCheckBox);
    cell.textPaddingLeft = 5;
    cell.apply();
    c.infoLabel = label(c.infoStillBar, "infoLabel", kInfoLinePoints * s);
    c.exposureModeLabel = label(c.infoStillBar, "exposureModeLabel", 13 * s);
    c.remaningCountinfoLabel = new RemainingCountButton(c.infoStillBar);
    c.remaningCountinfoLabel->setObjectName("remaningCountinfoLabel");
    c.remaningCountinfoLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    c.remaningCountinfoLabel->setFocusPolicy(Qt::NoFocus);
    c.remaningCountinfoLabel->setAlignment(Qt::AlignLeft);
    c.remaningCountinfoLabel->setTitleColor(Color::components(1, 1, 1));
    // Panels first: later parts sit in them.
    for (const auto& p : kPanels) {
        auto* v = new platform::ui::View(c.*(p.parent));
        v->setObjectName(p.name);
        c.*(p.member) = v;
    }
    for (const auto& p : kImages) {
        auto* v = new FrameImageView(c.*(p.parent));
        v->setObjectName(p.name);
        c.*(p.member) = v;
    }
    for (const auto& p : kTexts)
        c.*(p.member) = label(c.*(p.parent), p.name, 10 * s);
    c.powerZoomTouchPopUpButton = new platform::ui::PopUpButton(c.powerZoomPopUpView);
    c.powerZoomTouchPopUpButton->setObjectName("powerZoomTouchPopUpButton");
    c.powerZoomTouchPopUpButton->hide(); // the label shows the speed; the list pops up from the panel
    // The panel under the rotation buttons: clipped, rounded on its left end only,
    // where it opens the group; its right end meets the zoom buttons.
    c.resizeView->setBackgroundColor(Palette::buttonNormalColor());
    setCornerRadius(*c.resizeView, 3);
    setMaskedCorners(*c.resizeView, minXMinYCorner | minXMaxYCorner);
    // The power-zoom speed frame and the drive bar's parts.
    c.powerZoomPopUpView->setBackgroundColor(Palette::dropDownButtonBackgroundNormalColor());
    setCornerRadius(*c.powerZoomPopUpView, 4);
    setBorderWidth(*c.powerZoomPopUpView, 1.5);
    setBorderColor(*c.powerZoomPopUpView, Palette::buttonNormalColor());
    c.powerZoomProgressBarOuterView->setBackgroundColor(Palette::transparency_50Color());
    for (platform::ui::View* white : {c.powerZoomProgressBarInnerView, c.powerZoomW_View, c.powerZoomT_View})
        white->setBackgroundColor(Color::components(1, 1, 1));
    c.zoomSperate1Label->setBackgroundColor(Palette::buttonNormalColor());
    c.powerZoomProgressView->setBackgroundColor(Color::components(0, 0, 0));
    c.innerPowerZoomProgressView->setBackgroundColor(Color::components(1, 1, 1));
    c.powerZoomProgressBarOuterView->hide();
    c.videoRemainingTimerView = bar(c.infoStillBar, "videoRemainingTimerView", Color::components(0, 0, 0, 0));
    setViewBorder(*c.videoRemainingTimerView);
    c.videoRemainingTimer = label(c.videoRemainingTimerView, "videoRemainingTimer", 14 * s);
    c.videoRemainingTimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    c.rec_Info = label(c.infoStillBar, "rec_Info", 16 * s);
    // The meter on a clear ground, its images and geometry for the display size.
    c.zQmicrophoneLevelView = new LVMicLevelView(c.infoStillBar);
    c.zQmicrophoneLevelView->setObjectName("zQmicrophoneLevelView");
    c.zQmicrophoneLevelView->setBackgroundColor(Color::components(0, 0, 0, 0));
    c.zQmicrophoneLevelView->zeroVolumeImage = s > 1 ? "LevelIndicator_0ZQ_150" : "LevelIndicator_0ZQ";
    c.zQmicrophoneLevelView->fullVolumeImage = s > 1 ? "LevelIndicator_FullZQ_150" : "LevelIndicator_FullZQ";
    c.zQmicrophoneLevelView->isMic150 = s > 1;
    c.zQmicrophoneLevelView->hide();
    c.menuView = bar(parent, "menuView", Color::components(0x33 / 255.0, 0x33 / 255.0, 0x33 / 255.0));
    setBorderWidth(*c.menuView, 3);
    setBorderColor(*c.menuView, Color::components(0xC8 / 255.0, 0xC8 / 255.0, 0xC8 / 255.0));
    auto* overlay = new QWidget(parent);
    overlay->setObjectName("lvOverlayButton");
    c.lvOverlayButton = overlay;
    for (std::size_t i = 0; i < overflowMenuItems().size(); ++i) {
        const OverflowMenuItem& item = overflowMenuItems()[i];
        auto* twin = new NSButton_Hover(c.menuView);
        twin->setObjectName(item.panelButton);
        twin->behaviour().ishover = false;
        twin->hide();
        twin->setTitle(HvLocalizedString(item.titleKey) + "   ");
        twin->setTitleFont(12, NSButton_Hover::FontWeight::regular); // 12 points at both sizes
        twin->setTitleColor(Color::components(1, 1, 1));
        c.menuListButtons[i] = twin;
    }
    c.menuView->hide();
    c.lvOverlayButton->hide();
    return c;
}

namespace {

constexpr bool isCheckBox(const ButtonSlot& b) { return b.member == &LiveViewControls::autoRotateCheckBox; }

// The x of a slot counted from the bar's right edge, at 100 %.
double rightSlotX(const ButtonSlot& b, double barWidth)
{
    const double x = barWidth - kBarInset + b.slot * (kButtonSide + kButtonGap) + kButtonGap;
    // The check box ends a gap before the rotation group.
    return isCheckBox(b) ? x + kButtonSide - kCheckBoxWidth : x;
}

const ButtonSlot& checkBoxSlot()
{
    return *std::find_if(std::begin(kButtons), std::end(kButtons), isCheckBox);
}

} // namespace

double upperBarCheckBoxInset()
{
    return -rightSlotX(checkBoxSlot(), 0);
}

double upperBarMinimumWidth(double s)
{
    // Everything folded: the live-view switch and the overflow button stand
    // before the check box, which the rest of the bar follows. The check box
    // stays right of the narrowest band's lower edge at either size (80 and
    // 105 points), so the width pass always has a band to take.
    constexpr double kFoldedRoom = 106;
    static_assert(kFoldedRoom >= kBarInset + 2 * (kButtonSide + kButtonGap));
    return (kFoldedRoom + upperBarCheckBoxInset()) * s;
}

void placeBarButtons(const LiveViewControls& c, double s, std::optional<double> zoomGroupWidth,
    std::optional<double> arrowLeading)
{
    const bool zoomFolded = zoomGroupWidth == 0.0;
    const double side = kButtonSide * s, gap = kButtonGap * s;
    // The display toggles are wider than high, by each display size's own
    // figure; toggles folded into the overflow menu free their slots.
    const double toggleWidth = s > 1 ? 60 : 40;
    const auto toggles = c.toggles();
    double packedX = kBarInset * s;
    for (const auto& b : kButtons) {
        QWidget* owner = barOf(c, b.bar);
        QWidget& button = *(c.*(b.member));
        // A button out of its bar (the exit from full screen) is placed where it stands.
        if (button.parentWidget() != owner)
            continue;
        const bool closesUp = b.bar == Bar::upper && b.slot >= 0;
        if (closesUp && button.isHidden() && b.member != &LiveViewControls::forwordArrowMenuButton)
            continue;
        const bool toggle = std::find(toggles.begin(), toggles.end(), &button) != toggles.end();
        // The check box is as wide as its title needs.
        const double width = isCheckBox(b) ? kCheckBoxWidth * s : toggle ? toggleWidth : side;
        double x = b.slot < 0 ? rightSlotX(b, owner->width() / s) * s
            : closesUp ? packedX : kBarInset * s + b.slot * (side + gap);
        if (closesUp)
            packedX += width + gap;
        // The overflow button at the width pass's place behind the toggles
        // left, never reaching the check box: put there at once rather than
        // at the closed-up end and moved.
        if (arrowLeading && b.member == &LiveViewControls::forwordArrowMenuButton) {
            const double checkBoxX = std::lround(rightSlotX(checkBoxSlot(), owner->width() / s) * s);
            x = double(std::lround(std::max(x, std::min(*arrowLeading, checkBoxX - width - gap))));
        }
        // A folded zoom button keeps the left edge its own width would give it.
        const bool folded = zoomFolded && (b.member == &LiveViewControls::zoomWButton || b.member == &LiveViewControls::zoomTButton);
        if (folded)
            x = double(std::lround(x));
        platform::ui::setFrame(button, {x, (owner->height() - side) / 2, folded ? 0 : width, side});
    }
}

namespace {

void placeCollapseButton(const LiveViewControls& c, double w, double s, const BarHeights& bars, double info)
{
    // Over the information bar's right end; with the bar folded it stays,
    // 2 points above the lower bar, so that it can unfold it.
    const double side = kButtonSide * s;
    for (const auto& b : kButtons)
        if (b.member == &LiveViewControls::collapseButton) {
            const double y = bars.bottom + (info == 0 ? 2 : (info - side) / 2);
            platform::ui::setFrame(*c.collapseButton, {rightSlotX(b, w / s) * s, y, side, side});
        }
    c.collapseButton->raise();
}

// Whether the panels lie at the bottom of their parents as lowering each in
// turn leaves them: the last lowered lowest.
bool lyingLowest(std::initializer_list<QWidget*> panels)
{
    for (const QWidget* panel : panels) {
        const QWidget* parent = panel->parentWidget();
        auto later = std::find(panels.begin(), panels.end(), panel) + 1;
        const auto under = std::count_if(later, panels.end(), [parent](const QWidget* p) { return p->parentWidget() == parent; });
        std::ptrdiff_t seen = 0;
        for (const QObject* child : parent->children()) {
            if (!child->isWidgetType())
                continue;
            if (child == panel)
                break;
            // Only the panels lowered after it lie under it.
            if (std::find(later, panels.end(), child) == panels.end())
                return false;
            ++seen;
        }
        if (seen != under)
            return false;
    }
    return true;
}

} // namespace

Rect layoutLiveViewBars(const LiveViewControls& c, double w, double h, double s, const BarHeights& bars, double info,
    std::optional<double> zoomGroupWidth, std::optional<double> arrowLeading)
{
    platform::ui::setFrame(*c.lowerBar, {0, 0, w, double(bars.bottom)});
    platform::ui::setFrame(*c.infoBar, {0, double(bars.bottom), w, info});
    platform::ui::setFrame(*c.upperBar, {0, h - bars.upper, w, double(bars.upper)});
    platform::ui::setFrame(*c.infoStillBar, {0, 0, w - (kButtonSide + kBarInset) * s, info});
    placeBarButtons(c, s, zoomGroupWidth, arrowLeading);
    placeCollapseButton(c, w, s, bars, info);
    const auto place = [&](QWidget& part, const Rect& f, const QWidget& parent) {
        platform::ui::setFrame(part, partFrame(f, parent, s));
    };
    for (const auto& p : kPanels) {
        Rect f = partFrame(p.frame, *(c.*(p.parent)), s);
        if (p.member == &LiveViewControls::lowerBarZoomView && zoomGroupWidth)
            f = zoomGroupFrame(f, *zoomGroupWidth);
        platform::ui::setFrame(*(c.*(p.member)), f);
    }
    // The focal-length track is as long as the width its bar is reckoned on, at either size.
    c.powerZoomProgressView->resize(
        int(std::lround(liveViewSizes(s > 1).defaultPowerZoomWidth)), c.powerZoomProgressView->height());
    for (const auto& p : kImages)
        place(*(c.*(p.member)), p.frame, *(c.*(p.parent)));
    for (const auto& p : kTexts)
        place(*(c.*(p.member)), p.frame, *(c.*(p.parent)));
    // The bars' panels lie under their buttons. Lowering repaints a panel and
    // all on it, so only when another widget went under them.
    const std::initializer_list<QWidget*> panels {c.resizeView, c.lowerBarFocusView, c.lowerBarWBView, c.lowerBarZoomView};
    if (!lyingLowest(panels))
        for (QWidget* panel : panels)
            panel->lower();
    placeRemainingTimeView(c, w, s, 0);
    placeInfoLine(c, s);
    c.exposureModeLabel->setGeometry(int(kBarInset * s), int(36 * s), int(w / 4), int(24 * s));
    c.rec_Info->setGeometry(int(w / 2 + 170 * s), int(8 * s), int(80 * s), int(28 * s));
    // The microphone meter in the lower row at the right end, clear of the
    // time field wherever the width puts that.
    const QSize meter = platform::ui::ImageStore::shared().pointSize(c.zQmicrophoneLevelView->zeroVolumeImage);
    c.zQmicrophoneLevelView->setGeometry(c.infoStillBar->width() - meter.width() - int(kBarInset * s),
        int(info) - meter.height() - int(4 * s), meter.width(), meter.height());
    const double picture = bars.bottom + info;
    return {0, picture, w, std::max(0.0, h - bars.upper - picture)};
}

void placeInfoLine(const LiveViewControls& c, double s)
{
    // Left of the status images at the bar's right end.
    const double still = c.infoStillBar->width();
    int count = int(still - 320 * s), wide = int(160 * s);
    // A longer text (a movie's hours) widens the count to the left.
    if (const int need = c.remaningCountinfoLabel->sizeHint().width(); need > wide) {
        count -= need - wide;
        wide = need;
    }
    if (c.batteryIMage->isHidden()) {
        // The narrow bar hid the battery: the count, only as wide as it needs,
        // ends where the battery's place did and leaves the rest to the line.
        wide = std::min(wide, c.remaningCountinfoLabel->sizeHint().width());
        count = std::max(count, int(still - 126 * s) - wide);
    }
    c.remaningCountinfoLabel->setGeometry(count, int(6 * s), wide, int(30 * s));
    // The exposure line ends before the count in a narrow window, and where
    // the movie's remaining time begins, in the bar's middle or moved left of it.
    const int line = int(kBarInset * s);
    c.infoLabel->setGeometry(line, int(8 * s),
        std::max(0, std::min(c.videoRemainingTimerView->x() - line, count - int(2 * kBarInset * s))), int(24 * s));
    fitInfoLineType(*c.infoLabel, s);
}

void fitInfoLineType(platform::ui::Label& line, double s)
{
    // The columns are spaces, so a smaller type keeps them; half a point at a
    // time until the text fits, down to the least size.
    QFont type = line.font();
    type.setPointSizeF(kInfoLinePoints * s);
    const QString key = type.key();
    const QString text = line.QLabel::text();
    const double room = line.contentsRect().width();
    const auto known = std::find_if(typeFits.begin(), typeFits.end(),
        [&](const TypeFit& f) { return f.room == room && f.text == text && f.type == key; });
    double points = 0;
    if (known != typeFits.end()) {
        points = known->points;
    } else {
        points = fittedPoints(type, text, room, kInfoLineLeastPoints * s, s);
        typeFits[nextTypeFit] = {key, text, room, points};
        nextTypeFit = (nextTypeFit + 1) % typeFits.size();
    }
    type.setPointSizeF(points);
    if (line.font().pointSizeF() != points)
        line.setFont(type);
}

int infoLineTypeMeasures()
{
    return typeMeasures;
}

void placeRemainingTimeView(const LiveViewControls& c, double w, double s, double offset)
{
    // Tall enough for the recording time over the time code (the larger
    // layout has a figure of its own); the field's top margin places its text.
    const int tall = s > 1 ? 88 : 48;
    c.videoRemainingTimerView->setGeometry(int(w / 2 + offset), int(4 * s), int(160 * s), tall);
    c.videoRemainingTimer->setGeometry(0, 0, int(160 * s), tall);
}

} // namespace solvane::liveview
