/*
 * Shows a two-valued camera setting as an ON and an OFF button and writes the value of the one
 * pressed. The pair view holds the selection on screen; this class feeds it from the model and
 * asks onOffLook for the look. Titles are coloured from the selection shown, so setValueDisplay
 * runs before setTitles throughout.
 */
#include "app/panes/settingpane/view/OnOffDialogVC.h"

#include "app/shared/Constants.h"

namespace solvane::settingpane {

OnOffDialogVC::OnOffDialogVC(
    const FrameParameters& frame, const std::string& nibName, DialogContext context, QWidget* parent)
    : SettingDialogVC(frame, nibName, std::move(context), parent)
{
}

void OnOffDialogVC::viewSetUp()
{
    pair_ = new OnOffPairView(kOnTag, kOffTag, scale(), &box());
    pair_->setAction([this](std::int64_t tag) { ONOFFButtonAction(tag); });
    contentLayout().addWidget(pair_, 0, Qt::AlignHCenter);
}

void OnOffDialogVC::setupOperations()
{
    // Comes first because it switches both buttons off; after setValueDisplay it would wipe the
    // selection just shown.
    pair_->setButtonDefaultColor();
    setValueDisplay();
    setLocatization();
    setTitles();
}

void OnOffDialogVC::refreshControls()
{
    setValueDisplay();
    setTitles();
}

std::optional<std::int32_t> OnOffDialogVC::modelValue() const
{
    const auto m = model();
    if (!m)
        return std::nullopt;
    return onOffModelValue(frame(), *m);
}

void OnOffDialogVC::setValueDisplay()
{
    // Without a camera model the buttons keep what they show.
    const auto value = modelValue();
    // An empty value leaves the selection untouched, whereas setTitles still runs its look with
    // the empty value and the selection on screen.
    if (value)
        pair_->showSelection(onOffLook(value, pair_->onSelected()).onSelected);
}

void OnOffDialogVC::setTitles()
{
    const OnOffKeys keys = onOffKeys(frame());
    pair_->showTitles(onOffLook(modelValue(), pair_->onSelected()), context().text(keys.on), context().text(keys.off));
}

void OnOffDialogVC::ONOFFButtonAction(std::int64_t tag)
{
    const auto value = valueForTag(frame(), tag);
    if (!value) {
        // Nothing is written; the titles and the others refresh all the same.
        life().onMain([this] {
            setTitles();
            platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
        });
        return;
    }
    // The side is captured by value because the callback runs after this call's locals may be
    // gone. modelValue() is called inside it, so the selection comes from the model as it stands
    // then, not as it stood at the click.
    const OnOffSide side = tag == kOnTag ? OnOffSide::on : OnOffSide::off;
    writeValue(*value, {.afterRead = [this, side] {
        pair_->showSelection(selectsOnAfterWrite(side, modelValue()));
        setTitles();
    }});
}

std::unique_ptr<SettingDialogVC> makeOnOffDialog(
    const FrameParameters& frame, const std::string& nibName, DialogContext context)
{
    return makeSettingDialog<OnOffDialogVC>(frame, nibName, std::move(context));
}

} // namespace solvane::settingpane
