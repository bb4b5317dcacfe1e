// The Shadow Boost dialog's window on the desktop at both display sizes: the
// window manager's title bar shows the dialog's title whole.
#include "../shootingsettings/GridUser.h"

#include <QFont>
#include <QFontMetrics>

#include <string>

using namespace usertest;

namespace {

class DialogTitleUser : public GridUser, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startAtDisplaySize(GetParam()));
        GridUser::SetUp();
    }
};

} // namespace

TEST_P(DialogTitleUser, TheShadowBoostWindowShowsItsTitleWhole)
{
    QWidget* dialog = openDialog(CellId::ShadowBoost, GetParam() ? "ShadowBoostVC150" : "ShadowBoostVC");
    ASSERT_NE(dialog, nullptr);
    QWidget& window = *dialog->window();
    QRect frame;
    // Placed by the window manager beside the cell: the frame stands on the screen.
    ASSERT_TRUE(waitUntil([&] {
        frame = desktop().frameRect(window);
        return frame.top() >= 0 && desktop().screenRect().contains(frame);
    }));
    settle(300ms);
    frame = desktop().frameRect(window);
    saveDesktopPicture(std::string("desktop-shadowboost-") + (GetParam() ? "150" : "100") + ".png");
    // The bar above the window's own area: openbox draws the window's icon,
    // its title and three buttons there, each button about as wide as the
    // bar is high, in a small bold face. 189 px at 100 % showed "Shad...Boost".
    const int bar = window.geometry().top() - frame.top();
    ASSERT_GT(bar, 0);
    const int title = QFontMetrics(QFont("Sans", 8, QFont::Bold)).horizontalAdvance(window.windowTitle());
    EXPECT_EQ(window.windowTitle(), "Shadow Boost");
    EXPECT_GE(frame.width(), title + 5 * bar + 10) << "the title bar has no room for the title";
}

INSTANTIATE_TEST_SUITE_P(BothSizes, DialogTitleUser, ::testing::Values(false, true),
    [](const auto& info) { return info.param ? std::string("At150") : std::string("At100"); });
