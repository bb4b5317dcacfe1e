// The frame graph's one display: every label from the graph, "NA" empty,
// the frame marks as they stand; drawn at 100 % and 150 %.
#include "app/panes/bracketing/view/FrameGraphView.h"
#include "app/shared/ValueLabels.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../settingpane/LanguageTexts.h"

#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace solvane::settingpane;

namespace {

// Adds nothing to QtAppSuite but a name for the tests. They build widgets, which Qt allows only
// once an application object exists.
class FrameGraphDisplay : public QtAppSuite { };

// One view is given three graphs in turn, so texts left over from an earlier one would show.
TEST_F(FrameGraphDisplay, ShowsTheGraphAndClearsWhatItNoLongerHas)
{
    FrameGraphView view(1.0);
    view.displayGraphValues(exposureGraph("Both_5", "1.3", false, BracketingOrder::Metered_Under_Over));
    // Position 2 is two steps over the centre; the five-shot table doubles 1.3 as written.
    EXPECT_EQ(view.valueLabel(2).text(), "+2.6");
    EXPECT_EQ(view.valueLabel(4).text(), "0.0");
    // After the centre, the far under shot at position 6 comes before the nearer one at 5.
    EXPECT_EQ(view.orderLabel(6).text(), "2");
    EXPECT_EQ(view.valueLabel(0).text(), "");
    // A white-balance centre keeps its blank.
    view.displayGraphValues(exposureGraph("Both_3", "2", true, BracketingOrder::Under_Metered_Over));
    EXPECT_EQ(view.valueLabel(4).text(), " 0");
    // Held "+2.6" a moment ago. Both_3 reaches only from position 3 to 5, so the old text has to
    // go.
    EXPECT_EQ(view.valueLabel(2).text(), "");
    // Under first numbers positions 5, 4 and 3 as 1, 2 and 3.
    EXPECT_EQ(view.orderLabel(3).text(), "3");
    view.displayGraphValues(FrameGraph());
    for (int p = 0; p < kGraphPositions; ++p) {
        EXPECT_EQ(view.valueLabel(p).text(), "") << p;
        EXPECT_EQ(view.orderLabel(p).text(), "") << p;
    }
}

// The display changes the texts only: a position without a shot keeps its
// frame mark as it was.
TEST_F(FrameGraphDisplay, APositionWithoutAShotKeepsItsFrameMark)
{
    FrameGraphView view(1.0);
    // Leaves positions 0 to 2 and 6 to 8 without a shot.
    view.displayGraphValues(exposureGraph("Both_3", "1.0", false, BracketingOrder::Metered_Under_Over));
    for (int p = 0; p < kGraphPositions; ++p) {
        // Gives null both when the mark has no effect and when it has one of another kind; the
        // check below reads null as full opacity.
        const auto* e = qobject_cast<const QGraphicsOpacityEffect*>(view.frameMark(p).graphicsEffect());
        EXPECT_DOUBLE_EQ(e ? e->opacity() : 1.0, 1.0) << p;
    }
}

TEST_F(FrameGraphDisplay, Screens)
{
    const auto text = settingpanetest::languageFileTexts();
    for (bool big : {false, true}) {
        const double scale = big ? 1.5 : 1.0;
        QWidget box;
        // Makes the box paint its palette's Window colour, so the dark grey set below lies behind
        // both graphs.
        box.setAutoFillBackground(true);
        QPalette look = box.palette();
        look.setColor(QPalette::Window, QColor(0x33, 0x33, 0x33));
        box.setPalette(look);
        auto* column = new QVBoxLayout(&box);
        // The box is the parent and deletes both views at the end of each pass.
        auto* nine = new FrameGraphView(scale, &box);
        // The nine-shot table at step 3.0 has the longest exposure labels, "+12.0" and "-12.0".
        nine->displayGraphValues(exposureGraph("Both_9", "3.0", false, BracketingOrder::Metered_Under_Over));
        auto* shb = new FrameGraphView(scale, &box);
        // With these levels the five-shot SHB graph fills each of its five places.
        const std::vector<std::string> levels {"AUTO", "Low", "Normal", "High", "Extra high +"};
        shb->displayGraphValues(shbGraph("5", "Low", &levels, text));
        column->addWidget(nine);
        column->addWidget(shb);
        box.show();
        box.adjustSize();
        // One name per scale, so the second picture does not replace the first.
        EXPECT_TRUE(screens::save(box, big ? "FrameGraph150" : "FrameGraph"));
    }
}

} // namespace
