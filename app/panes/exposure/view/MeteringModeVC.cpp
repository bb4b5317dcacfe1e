#include "MeteringModeVC.h"

#include "Palette.h"

#include "platform/ui/ColorQt.h"

namespace solvane::settingpane {

namespace {

constexpr int kColumns = 4;

} // namespace

MeteringModeVC::MeteringModeVC(const std::string& nibName, DialogContext context, QWidget* parent)
    : SettingDialogVC(meteringModeDialog(), nibName, std::move(context), parent)
{
}

void MeteringModeVC::viewSetUp()
{
    modeTitle_ = new platform::ui::Label(&box());
    modeTitle_->setObjectName("meteringModeTitleLabel");
    modeTitle_->setPointSize(isView150() ? 17 : 12, false);
    modeTitle_->setTextColor(platform::ui::toQColor(Palette::textColor194()));
    contentLayout().addWidget(modeTitle_);
    grid_ = new SelectionGridView(kColumns, isView150(), &box());
    grid_->setAction([this](ListPosition p) { meteringModeButtonAction(p); });
    contentLayout().addWidget(grid_, 0, Qt::AlignLeft);
}

void MeteringModeVC::setupOperations()
{
    setLocatization();
    refreshControls();
}

std::int32_t MeteringModeVC::listCount() const
{
    const auto m = model();
    return m && m->meteringModeArray ? static_cast<std::int32_t>(m->meteringModeArray->size()) : 0;
}

void MeteringModeVC::refreshControls()
{
    const auto m = model();
    if (m) {
        // A current index outside the list selects nothing and names nothing.
        if (m->meteringModeCurrentIndex >= 0)
            selected_ = currentPosition(m->meteringModeCurrentIndex, listCount());
        modeTitle_->setText(context().text(meteringModeTitleKey(*m)));
    }
    showGrid();
}

void MeteringModeVC::showGrid()
{
    const auto m = model();
    std::vector<GridCell> cells;
    if (m && m->meteringModeArray) {
        for (std::size_t i = 0; i < m->meteringModeArray->size(); ++i) {
            const MeteringModeLook look = meteringModeLook((*m->meteringModeArray)[i]);
            const bool on = selected_ && selected_->value == static_cast<std::int32_t>(i);
            const std::string_view face = on ? look.selectedImage : look.image;
            cells.push_back({"", face.empty() ? "" : sizedImage(face, isView150())});
        }
    }
    grid_->showCells(cells, selected_);
    if (!m || !m->meteringModeArray)
        return;
    for (std::size_t i = 0; i < grid_->cellCount(); ++i) {
        const MeteringModeLook look = meteringModeLook((*m->meteringModeArray)[i]);
        if (look.image.empty())
            continue;
        auto& b = grid_->cellButton(i).behaviour();
        b.ishoverImageChange = true;
        b.hoverBackgroundImage = sizedImage(look.hoverImage, isView150());
        b.originalBackgroundImage = sizedImage(look.image, isView150());
        b.currentBackgroundImage = sizedImage(look.selectedImage, isView150());
    }
}

void MeteringModeVC::meteringModeButtonAction(ListPosition cell)
{
    // The cell may outlive a list that shrank since it was drawn.
    if (cell.value < 0 || cell.value >= listCount())
        return;
    selected_ = cell;
    writeValue(cell.value);
}

std::unique_ptr<SettingDialogVC> makeMeteringModeDialog(const FrameParameters&, const std::string& nibName, DialogContext context)
{
    return makeSettingDialog<MeteringModeVC>(nibName, std::move(context));
}

} // namespace solvane::settingpane
