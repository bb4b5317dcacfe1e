#pragma once

#include "app/panes/bracketing/BracketingGraph.h"

#include "platform/ui/Controls.h"

#include <QWidget>

#include <array>

// The bracketing dialog's frame graph: nine positions, each a value label
// over a frame mark over a shot-order label, drawn from a FrameGraph.
namespace solvane::settingpane {

class FrameGraphView : public QWidget {
public:
    explicit FrameGraphView(double scale, QWidget* parent = nullptr);

    // displayGraphValues: the eighteen labels from the graph, "NA" as the
    // empty text, all in the dialog's title colour.
    void displayGraphValues(const FrameGraph& graph);

    platform::ui::Label& valueLabel(int position) const { return *values_.at(static_cast<std::size_t>(position)); }
    platform::ui::Label& orderLabel(int position) const { return *orders_.at(static_cast<std::size_t>(position)); }
    QWidget& frameMark(int position) const { return *frames_.at(static_cast<std::size_t>(position)); }

private:
    std::array<platform::ui::Label*, kGraphPositions> values_ {};
    std::array<QWidget*, kGraphPositions> frames_ {};
    std::array<platform::ui::Label*, kGraphPositions> orders_ {};
};

} // namespace solvane::settingpane
