#include "app/panes/bracketing/view/FrameGraphView.h"

#include "app/shared/Palette.h"

#include "platform/ui/ColorQt.h"

#include <QGridLayout>

namespace solvane::settingpane {

namespace {

constexpr double kColumnWidth = 48;
constexpr double kFrameHeight = 22;
constexpr double kPoints = 10;

} // namespace

FrameGraphView::FrameGraphView(double scale, QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(int(2 * scale + 0.5));
    grid->setVerticalSpacing(int(3 * scale + 0.5));
    for (int p = 0; p < kGraphPositions; ++p) {
        const auto i = static_cast<std::size_t>(p);
        for (auto* row : {&values_, &orders_}) {
            auto* l = new platform::ui::Label(this);
            l->setPointSize(kPoints * scale, false);
            l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            // SHB level names are words: they wrap within their column.
            l->setWordWrap(true);
            l->setFixedWidth(int(kColumnWidth * scale + 0.5));
            (*row)[i] = l;
        }
        // The frame mark: the metered shot's is the wider one.
        auto* frame = new QWidget(this);
        frame->setFixedSize(int((p == kGraphCentre ? 10 : 6) * scale + 0.5), int(kFrameHeight * scale + 0.5));
        frame->setAutoFillBackground(true);
        QPalette look = frame->palette();
        look.setColor(QPalette::Window, platform::ui::toQColor(Palette::textColor194()));
        frame->setPalette(look);
        frames_[i] = frame;
        grid->addWidget(values_[i], 0, p);
        grid->addWidget(frame, 1, p, Qt::AlignHCenter);
        grid->addWidget(orders_[i], 2, p);
    }
    displayGraphValues(FrameGraph());
}

void FrameGraphView::displayGraphValues(const FrameGraph& graph)
{
    const QColor colour = platform::ui::toQColor(Palette::textColor194());
    for (int p = 0; p < kGraphPositions; ++p) {
        const auto i = static_cast<std::size_t>(p);
        values_[i]->setTextColor(colour);
        orders_[i]->setTextColor(colour);
        values_[i]->setText(std::string(shownText(graph.values[i])));
        // The frame marks stay as they are: only the texts follow the graph.
        orders_[i]->setText(std::string(shownText(graph.orders[i])));
    }
}

} // namespace solvane::settingpane
