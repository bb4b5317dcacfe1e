/*
 * Shows the three destinations as a column of buttons and writes the one chosen. viewSetUp creates
 * the buttons, and setupOperations then paints, titles and measures them. Looks come from
 * saveButtonLook, fed with the model's current value, movie mode and the camera's support level. A
 * click goes through writeValue; the value read back reaches the application through the shared
 * links, and the dialog repaints and closes itself afterwards.
 */
#include "app/panes/savedestination/view/PCSelectionVC.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ImageDetails.h"

#include "app/shared/Palette.h"

#include <QFontMetricsF>
#include <QVBoxLayout>

namespace solvane::settingpane {

namespace {

// These sizes are unscaled; px() converts them where they are used.
constexpr double kStackWidth = 200;
constexpr double kButtonHeight = 34;
constexpr double kGap = 8;
// Titles are set 1 point smaller at 150 %, which the button's 5 extra points make 20.
constexpr long long kTitleSize = 16;
constexpr long long kTitleSize150 = 15;

std::string_view imageOf(SaveFace f)
{
    switch (f) {
    case SaveFace::current:
        return "buttonbtn_bgsetting_btn-current";
    case SaveFace::disabled:
        return "buttonbtn_bgsetting_btn-disabled";
    case SaveFace::normal:
        break;
    }
    return "buttonbtn_bgsetting_btn-normal";
}

platform::ui::Color titleColourOf(SaveFace f)
{
    switch (f) {
    case SaveFace::current:
        return Palette::Colorsblack_19();
    case SaveFace::disabled:
        return Palette::buttondisabledColor();
    case SaveFace::normal:
        break;
    }
    return Palette::buttonTextNormalColor();
}

} // namespace

PCSelectionVC::PCSelectionVC(
    const std::string& nibName, DialogContext context, std::shared_ptr<SaveDestinationLinks> links, QWidget* parent)
    : SettingDialogVC(saveDestinationDialog(), nibName, std::move(context), parent)
    , links_(std::move(links))
{
}

// The buttons belong to stack_ as their Qt parent, and buttons_ merely points at them. The array
// has to be filled here because deviceButton dereferences it unchecked.
void PCSelectionVC::viewSetUp()
{
    stack_ = new QWidget(&box());
    stack_->setObjectName("stackView");
    auto* column = new QVBoxLayout(stack_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(px(kGap));
    for (SaveButton b : kSaveButtons) {
        auto* button = new NSButton_Hover(stack_);
        button->setTag(saveButtonTag(b));
        button->setImagePosition(platform::ui::Button::ImagePosition::imageOverlaps);
        button->setImageScaling(platform::ui::Button::ImageScaling::axesIndependently);
        button->setFixedHeight(px(kButtonHeight));
        // The button is captured by its enum value, so a click needs no search by tag.
        button->setAction([this, b](platform::ui::Button&) { saveMediaSelectionButoon(b); });
        column->addWidget(button);
        buttons_[static_cast<std::size_t>(b)] = button;
    }
    stack_->setFixedWidth(px(kStackWidth));
    contentLayout().addWidget(stack_, 0, Qt::AlignHCenter);
}

// The painting sets the titles and their font size, which the width step measures, so the width
// comes last.
void PCSelectionVC::setupOperations()
{
    setButtonDefaultColor();
    setLocatization();
    setUIWidthLayoutConstraint();
}

// Works in two passes: the first puts all three buttons back to the normal look, so no earlier
// mark survives, and the second adds what the camera's value calls for. The enabled state is not
// reset in the first pass.
void PCSelectionVC::setButtonDefaultColor()
{
    const long long size = isView150() ? kTitleSize150 : kTitleSize;
    for (SaveButton b : kSaveButtons) {
        NSButton_Hover& button = deviceButton(b);
        button.setText(context().text(saveButtonTitleKey(b)), Palette::buttonTextNormalColor(), size);
        button.setOn(false);
        button.behaviour().ishoverImageChange = true;
        button.behaviour().isDeafultbuttonPressRequired = true;
        button.setImage(std::string(imageOf(SaveFace::normal)));
    }
    const auto m = model();
    // None stands for no camera and is kept apart from a value that no button carries: the first
    // leaves the enabled states alone, the second still updates them.
    const std::optional<std::int32_t> current = m ? std::optional(m->image().saveMediaCurrentIndex) : std::nullopt;
    // A fully supported camera has the both-places button in movie mode.
    const bool fullSupport = m && m->isDeviceFullSupported;
    for (SaveButton b : kSaveButtons) {
        const SaveButtonLook look = saveButtonLook(b, current, context().movieMode(), fullSupport);
        NSButton_Hover& button = deviceButton(b);
        if (!current)
            continue;
        button.setOn(look.on);
        if (look.enabled)
            button.setEnabled(*look.enabled);
        // The normal face needs nothing more, since the first pass has already drawn it.
        if (look.face != SaveFace::normal) {
            button.setImage(std::string(imageOf(look.face)));
            button.setText(context().text(saveButtonTitleKey(b)), titleColourOf(look.face), size);
        }
    }
}

// Titles are compared with the scaled default width rather than the stack's present one, so an
// earlier widening does not affect the result.
void PCSelectionVC::setUIWidthLayoutConstraint()
{
    std::array<double, 3> titles {};
    std::array<double, 3> widths {};
    for (SaveButton b : kSaveButtons) {
        const NSButton_Hover& button = deviceButton(b);
        // The title's size is held apart from the widget's font, so it is put into a copy before
        // measuring.
        QFont f = button.font();
        f.setPointSizeF(button.titleFontSize());
        titles[static_cast<std::size_t>(b)] = QFontMetricsF(f).horizontalAdvance(QString::fromStdString(button.title()));
        widths[static_cast<std::size_t>(b)] = px(kStackWidth);
    }
    // Adding 0.5 before the cut rounds to the nearest pixel: 275.4 becomes 275 and 275.6 becomes
    // 276. With no overflow the width set in viewSetUp stays.
    if (const auto w = saveStackWidth(titles, widths))
        stack_->setFixedWidth(int(*w + 0.5));
}

// Until the stack is visible its width may not be laid out yet; setFixedWidth also sets the
// minimum width, so that gives the intended value.
int PCSelectionVC::stackViewWidth() const
{
    return stack_->width() > 0 && stack_->isVisible() ? stack_->width() : stack_->minimumWidth();
}

void PCSelectionVC::saveMediaSelectionButoon(SaveButton b)
{
    WriteChoice how;
    // The restore record and the movie path follow what the camera read
    // back even when the dialog has gone (closed or replaced) meanwhile.
    how.readAfter = [links = links_](camera::CameraWriter&, const std::vector<camera::ReadValue>& values)
        -> std::function<void(bridge::DeviceDetails&)> {
        // With nothing read back there is no value to store, so the empty function leaves the
        // restore record and movie path alone.
        if (values.empty())
            return {};
        // Holds the links through its own shared pointer and not through the dialog, which is why
        // it can run after the dialog has gone.
        return [links, readBack = values.front().value](bridge::DeviceDetails&) { links->stored(readBack); };
    };
    // Its last step tells the others first, then repaints and closes.
    how.postsUpdateFirst = true;
    // Unlike the step above, this one works on the dialog itself, repainting before it closes the
    // window.
    how.afterRead = [this] {
        setButtonDefaultColor();
        closeWindow();
    };
    // A tag that gives no value writes nothing, and the dialog stays open.
    if (const auto value = valueForTag(frame(), saveButtonTag(b)))
        writeValue(*value, std::move(how));
}

void PCSelectionVC::undoHandler(const platform::Notification&)
{
    setButtonDefaultColor();
}

std::unique_ptr<SettingDialogVC> makeSaveDestinationDialog(
    const std::string& nibName, DialogContext context, std::shared_ptr<SaveDestinationLinks> links)
{
    return makeSettingDialog<PCSelectionVC>(nibName, std::move(context), std::move(links));
}

} // namespace solvane::settingpane
