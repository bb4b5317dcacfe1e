/*
 * Offers the camera's list as radio rows and writes the index of the row clicked. It keeps no
 * selection of its own: each refresh reads list and index from the model, turns them into rows
 * with radioRows and hands them to the list view, which rebuilds its cells.
 */
#include "app/panes/settingpane/view/RadioListDialogVC.h"

namespace solvane::settingpane {

RadioListDialogVC::RadioListDialogVC(
    const FrameParameters& frame, RadioListLook look, const std::string& nibName, DialogContext context, QWidget* parent)
    : SettingDialogVC(frame, nibName, std::move(context), parent)
    , look_(std::move(look))
{
}

void RadioListDialogVC::viewSetUp()
{
    list_ = new RadioRowListView(scale(), &box());
    list_->setAction([this](CameraIndex i) { buttonAction(i); });
    contentLayout().addWidget(list_);
}

void RadioListDialogVC::setupOperations()
{
    setLocatization();
    refreshControls();
}

std::vector<std::string> RadioListDialogVC::names() const
{
    const auto m = model();
    const auto field = frame().reads.front().list;
    if (!m || !field || !(field(*m)))
        return {};
    return *(field(*m));
}

void RadioListDialogVC::refreshControls()
{
    // The key is chosen again at each refresh, so the heading follows a change of movie mode;
    // without headingKey the title is left alone here.
    if (look_.headingKey)
        titleLabel().setText(context().text(look_.headingKey(context().movieMode())));
    const auto m = model();
    const std::vector<std::string> list = names();
    const std::int32_t current = m ? frame().reads.front().value(*m) : -1;
    const auto text = [this](std::string_view key) { return context().text(key); };
    // Without a model, radioRows gets null instead of an empty list and an index of -1, and
    // showRows is told so, which keeps "no camera" distinct from a camera whose list is empty.
    list_->showRows(radioRows(m ? &list : nullptr, CameraIndex {current},
                        [&](const std::string& name) {
                            return look_.rowTitle ? look_.rowTitle(name, text) : name;
                        }),
        m != nullptr);
}

void RadioListDialogVC::buttonAction(CameraIndex row)
{
    // The row is written as it stands: the camera answers for one past its list.
    writeValue(row.value);
}

void RadioListDialogVC::widenForTitle()
{
    // A title 240 wide needs 340: a minimum width of 300 is raised to 340, one of 400 stays.
    const int needed = titleLabel().sizeHint().width() + 100;
    if (box().minimumWidth() < needed)
        box().setMinimumWidth(needed);
}

} // namespace solvane::settingpane
