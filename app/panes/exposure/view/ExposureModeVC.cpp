#include "app/panes/exposure/view/ExposureModeVC.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"

#include "app/shared/AppLog.h"
#include "app/shared/Constants.h"

namespace solvane::settingpane {

namespace {

constexpr double kWritingOpacity = 0.4;

ListGridLook exposureModeLook()
{
    ListGridLook look;
    look.columns = 5;
    // A mode without an image row is a blank face: the cells carry no titles.
    look.unknown = ListGridLook::Unknown::blank;
    look.face = [](std::string_view name, bool view150) {
        const ExposureModeFace f = exposureModeFace(name, view150);
        return ListCellFace {f.image, f.selectedImage, f.hoverImage};
    };
    look.undoMarksEntryValue = true;
    return look;
}

} // namespace

ExposureModeVC::ExposureModeVC(const std::string& nibName, DialogContext context, QWidget* parent)
    : ListGridDialogVC(exposureModeDialog(), exposureModeLook(), nibName, std::move(context), parent)
{
}

void ExposureModeVC::viewSetUp()
{
    ListGridDialogVC::viewSetUp();
    // The PC-mode lock closes the dialog, a write under way or not.
    life().observe(std::string(Constants::expourseReleaseCloseNotif), [this](const auto&) { closeWindow(); });
}

void ExposureModeVC::writeCell(ListPosition cell)
{
    // A later click before the main loop's next pass replaces this one's
    // write; each click keeps its own undo entry and count.
    if (clickPending_)
        keepClick(pending_);
    pending_ = clickAt(cell);
    clickPending_ = true;
    const std::uint64_t armed = ++armed_;
    life().onMain([this, armed] { exposureModetimerAction(armed); });
}

ExposureModeVC::Click ExposureModeVC::clickAt(ListPosition cell) const
{
    Click click {cell};
    const auto m = model();
    if (!m)
        return click;
    click.before = m->exposure().exposureSettingCurrentIndex;
    const std::vector<std::string> list = names();
    if (cell.value >= 0 && cell.value < static_cast<std::int32_t>(list.size()))
        click.usage = exposureModeUsageEvent(list[static_cast<std::size_t>(cell.value)]);
    return click;
}

void ExposureModeVC::keepClick(const Click& click)
{
    camera::SettingWrite w = userWrite(frame(), click.cell.value, {});
    w.write = [](camera::CameraWriter&) { return false; };
    w.reRead = camera::ReReadWhen::afterAcceptedWrite;
    w.undoValue = click.before;
    w.usageEvent = click.usage;
    w.postUpdate = false;
    context().submit(std::move(w));
}

void ExposureModeVC::exposureModetimerAction(std::uint64_t armed)
{
    if (armed != armed_)
        return;
    clickPending_ = false;
    applog::print("exposureModetimerAction Timer called");
    // The camera went after the click: nothing is written, the click keeps
    // its entry and its count.
    if (!model()) {
        keepClick(pending_);
        return;
    }
    // A cell past a list that shrank since the click is written all the
    // same: the camera refuses it and the refusal takes its entry back.
    writing_ = true;
    showWriting(true);
    WriteChoice how;
    how.afterRead = [this] {
        writing_ = false;
        // The cells come back enabled, the clicked one marked until the refresh.
        showGrid();
        refreshControls();
    };
    how.usageEvent = pending_.usage;
    how.undoValue = pending_.before;
    how.undoOnlyWhenAccepted = true;
    how.readAfter = userModeReadAfter();
    writeValue(pending_.cell.value, std::move(how));
}

void ExposureModeVC::refreshControls()
{
    const auto m = model();
    ListGridDialogVC::refreshControls();
    // The sub-title names the camera's mode, not the marked one.
    exposerModeSubTitle().setText(m
            ? exposureModeSubTitle((*m).exposure().exposureSettingsArray.get(),
                (*m).exposure().exposureSettingCurrentIndex, [this](std::string_view k) { return context().text(k); })
            : std::string());
    // A refresh while the write is on its way marks the camera's mode again.
    if (writing_)
        showWriting(false);
}

bool ExposureModeVC::reloadsAtRefresh(bool markMoved) const
{
    // Rebuilt under the pointer, a pressed cell would be deleted: only a mark
    // to move, or a list the cells no longer show, rebuilds the grid.
    return markMoved || names() != shownNames();
}

void ExposureModeVC::showWriting(bool markPending)
{
    // Every cell disabled at 40 %; the mark on the mode being written, or
    // where the refresh put it.
    SelectionGridView& g = grid();
    if (markPending)
        g.select(pending_.cell);
    const std::int32_t marked = markPending ? pending_.cell.value : selected() ? selected()->value : -1;
    for (std::size_t i = 0; i < g.cellCount(); ++i) {
        NSButton_Hover& b = g.cellButton(i);
        const auto& look = b.behaviour();
        if (!look.originalBackgroundImage.empty())
            b.setImage(static_cast<std::int32_t>(i) == marked ? look.currentBackgroundImage : look.originalBackgroundImage);
        b.setEnabled(false);
        platform::ui::setOpacity(b, kWritingOpacity);
    }
}

std::unique_ptr<SettingDialogVC> makeExposureModeDialog(const FrameParameters&, const std::string& nibName, DialogContext context)
{
    return makeSettingDialog<ExposureModeVC>(nibName, std::move(context));
}

} // namespace solvane::settingpane
