#include "app/panes/bracketing/view/AutoBracketingVC.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/PixelShiftDetails.h"

#include "app/shared/Palette.h"

#include "app/model/SettingNumbers.h"

#include "platform/ui/ColorQt.h"
#include "platform/ui/View.h"

#include <QListView>
#include <QVBoxLayout>

namespace solvane::settingpane {

namespace {

constexpr std::int64_t kOnTag = 1;
constexpr std::int64_t kOffTag = 0;

platform::ui::Label* sectionTitle(QWidget& parent, double scale)
{
    auto* l = new platform::ui::Label(&parent);
    l->setTextColor(platform::ui::toQColor(Palette::textColor194()));
    l->setPointSize(12 * scale, false);
    return l;
}

} // namespace

AutoBracketingVC::AutoBracketingVC(
    const std::string& nibName, DialogContext context, std::shared_ptr<BracketingFacts> facts, QWidget* parent)
    : SettingDialogVC(autoBracketingDialog(), nibName, std::move(context), parent)
    , facts_(std::move(facts))
{
}

void AutoBracketingVC::viewSetUp()
{
    const double s = scale();
    onOff_ = new OnOffPairView(kOnTag, kOffTag, s, &box());
    onOff_->setAction([this](std::int64_t tag) {
        writeValue(tag == kOnTag ? 1 : 0, {.row = bracketingRow(bridge::setting::EnableBracketing)});
    });
    contentLayout().addWidget(onOff_, 0, Qt::AlignHCenter);
    kindTitle_ = sectionTitle(box(), s);
    contentLayout().addWidget(kindTitle_);
    kinds_ = new RadioRowListView(s, &box());
    kinds_->setAction([this](CameraIndex i) { write(bracketingRow(bridge::setting::BracketingVary), i); });
    contentLayout().addWidget(kinds_);
    shotsTitle_ = sectionTitle(box(), s);
    contentLayout().addWidget(shotsTitle_);
    const auto framedPopUp = [this, s](QWidget*& frame) {
        FramedPopUpRow* framed = shootingPopUpRow(s, box());
        contentLayout().addWidget(framed);
        frame = framed;
        return &framed->row();
    };
    shots_ = framedPopUp(shotsFrame_);
    shots_->setAction([this](CameraIndex i) { write(bracketingPopUpRow(model().get(), BracketingPopUp::shots), i, true); });
    stepTitle_ = sectionTitle(box(), s);
    stepWidthTitle_ = sectionTitle(box(), s);
    contentLayout().addWidget(stepTitle_);
    contentLayout().addWidget(stepWidthTitle_);
    steps_ = framedPopUp(stepsFrame_);
    steps_->setAction([this](CameraIndex i) { write(bracketingPopUpRow(model().get(), BracketingPopUp::step), i); });
    orderTitle_ = sectionTitle(box(), s);
    contentLayout().addWidget(orderTitle_);
    // The frame graph stands on the step section's framed panel.
    auto* panel = new platform::ui::View(&box());
    panel->setBorderWidth(1);
    panel->setBorderColor(Palette::bKTlineColor());
    panel->setCornerRadius(10);
    auto* inside = new QVBoxLayout(panel);
    inside->setContentsMargins(px(8), px(8), px(8), px(8));
    graph_ = new FrameGraphView(s, panel);
    inside->addWidget(graph_, 0, Qt::AlignHCenter);
    contentLayout().addWidget(panel, 0, Qt::AlignHCenter);
}

void AutoBracketingVC::setupOperations()
{
    onOff_->setButtonDefaultColor();
    setLocatization();
    kindTitle_->setText(context().text("IDS_AUTOBRACKETINGVC_SET_TITLE"));
    shotsTitle_->setText(context().text("IDS_AUTOBRACKETINGVC_SHOTS_TITLE"));
    orderTitle_->setText(context().text("IDS_AUTOBRACKETINGVC_SHOOTINGORDER_TITLE"));
    stepTitle_->setText(context().text(kCorrectionWidthTitleKey));
    refreshControls();
}

void AutoBracketingVC::refreshControls()
{
    const auto m = model();
    // Pixel shift takes the release: bracketing is set up again afterwards.
    if (m && m->pixelShift().pixelShiftShootingModeArray && !m->pixelShift().pixelShiftShootingModeArray->empty()
        && m->pixelShift().pixelShiftShootingModeCurrentIndex != 0)
        closeWindow();
    // The SHB level's label goes by the count the pass starts with; its
    // enabling by the count recomputed here.
    const std::int32_t shotsAtStart = m ? m->bracketing().bracketingNumberofShots : 0;
    if (m)
        applyBracketingShotCount(*m);
    const BracketingLook look
        = bracketingLook(m.get(), *facts_, [this](std::string_view k) { return context().text(k); }, shotsAtStart);
    // Without a camera the switch keeps its side.
    if (look.hasModel)
        onOff_->showSelection(look.onOff.onSelected);
    onOff_->showTitles(look.onOff, context().text("IDS_AUTOBRACKETINGVC_ON"), context().text("IDS_AUTOBRACKETINGVC_OFF"));
    if (look.onEnabled) {
        onOff_->ONButton().setEnabled(*look.onEnabled);
        platform::ui::setOpacity(onOff_->ONButton(), *look.onEnabled ? 1.0 : 0.4);
    }
    kinds_->showRows(look.kinds, look.hasModel);
    kinds_->setEnabled(look.kindsEnabled);
    platform::ui::setOpacity(*kinds_, look.kindsEnabled ? 1.0 : 0.4);
    if (look.shotsSetting != 0) {
        shots_->showContent(look.shots);
        steps_->showContent(look.steps);
    } else {
        // No kind: nothing of the kind before stays to be chosen.
        shots_->showContent({});
        steps_->showContent({});
    }
    // The zero-shot entry stays in place, hidden, so item and camera index stay one.
    if (auto* rows = qobject_cast<QListView*>(shots_->popUp().view()); rows && look.hiddenShot)
        rows->setRowHidden(*look.hiddenShot, true);
    if (look.stepTitleKey)
        stepTitle_->setText(context().text(*look.stepTitleKey));
    stepWidthTitle_->setText(context().text(look.stepWidthTitleKey));
    for (auto [popUp, enabled] : {std::pair {shots_, look.shotsEnabled}, std::pair {steps_, look.stepsEnabled}})
        if (enabled)
            popUp->setEnabled(*enabled);
    // The shots section follows its drop-down; the step section is dimmed
    // only without a camera, and its frame, inside it, by its drop-down.
    const auto alphaOf = [](const QWidget& popUp) { return popUp.isEnabled() ? 1.0 : 0.4; };
    for (QWidget* w : {static_cast<QWidget*>(shotsTitle_), shotsFrame_})
        platform::ui::setOpacity(*w, alphaOf(*shots_));
    const double stepSection = look.hasModel ? 1.0 : 0.4;
    for (QWidget* w : {stepTitle_, stepWidthTitle_})
        platform::ui::setOpacity(*w, stepSection);
    platform::ui::setOpacity(*stepsFrame_, stepSection * alphaOf(*steps_));
    if (look.graph)
        graph_->displayGraphValues(*look.graph);
    // A pop-up the refresh has just disabled leaves no menu open.
    enablePopUpButtonTracking();
}

void AutoBracketingVC::write(const FrameParameters* row, CameraIndex index, bool countsShots)
{
    // The index is written as it stands: the camera answers for one past its list.
    if (!model() || !row)
        return;
    WriteChoice how {.row = row};
    // A number of shots read back brings its count with it, whether or not
    // the dialog is still there to refresh.
    if (countsShots)
        how.readAfter = [](camera::CameraWriter&, const std::vector<camera::ReadValue>&) {
            return std::function<void(bridge::DeviceDetails&)>([](bridge::DeviceDetails& d) { applyBracketingShotCount(d); });
        };
    writeValue(index.value, std::move(how));
}

void AutoBracketingVC::cancelPopUpButtonTracking()
{
    for (PopUpRowView* row : {shots_, steps_})
        row->popUp().hidePopup();
}

void AutoBracketingVC::enablePopUpButtonTracking()
{
    for (PopUpRowView* row : {shots_, steps_})
        if (!row->popUp().isEnabled())
            row->popUp().hidePopup();
}

void AutoBracketingVC::hideEvent(QHideEvent* e)
{
    cancelPopUpButtonTracking();
    SettingDialogVC::hideEvent(e);
}

DialogMaker autoBracketingDialogMaker(std::shared_ptr<BracketingFacts> facts)
{
    return [facts](const FrameParameters&, const std::string& nibName, DialogContext context) -> std::unique_ptr<QWidget> {
        return makeSettingDialog<AutoBracketingVC>(nibName, std::move(context), facts);
    };
}

} // namespace solvane::settingpane
