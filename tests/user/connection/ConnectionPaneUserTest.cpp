// The connection pane used as a photographer does: what the application
// menu's mute choice does to its disconnect button, and its buttons' titles
// at both display sizes.
#include "UserTest.h"

#include "app/controls/NSButton_Hover.h"
#include "app/panes/connection/ConnectionSettingsPaneViewController.h"
#include "app/shared/Palette.h"

#include <QFontMetricsF>

using namespace usertest;
using solvane::connection::ConnectionSettingsPaneViewController;
using solvane::connection::PaneButton;

namespace {

class ConnectionPaneUser : public UserTest {
protected:
    // The class has no meta-object of its own: found by its C++ type.
    ConnectionSettingsPaneViewController* pane()
    {
        for (QWidget* w : mainWindow().findChildren<QWidget*>())
            if (auto* p = dynamic_cast<ConnectionSettingsPaneViewController*>(w))
                return p;
        return nullptr;
    }
};

} // namespace

// The disconnect button has no click of its own until the mute choice is
// made in the menu; muting silences it, choosing it again brings it back.
TEST_F(ConnectionPaneUser, TheMenusMuteSilencesTheDisconnectClick)
{
    ASSERT_TRUE(waitUntil([&] { return pane() != nullptr; }));
    EXPECT_TRUE(pane()->disconnectClickSound().empty());
    QAction* item = menuItem({"Environment", "Mute Sounds"});
    ASSERT_TRUE(item);
    for (int i = 0; i < 2; ++i) {
        const bool mutedBefore = item->isChecked();
        chooseMenu({"Environment", "Mute Sounds"});
        EXPECT_TRUE(waitUntil([&] {
            return item->isChecked() != mutedBefore && pane()
                && pane()->disconnectClickSound().empty() == item->isChecked();
        })) << i;
    }
}

namespace {

class ConnectionPaneUserAtSize : public ConnectionPaneUser, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startAtDisplaySize(GetParam()));
        ConnectionPaneUser::SetUp();
    }
};

} // namespace

// With the camera connected, the camera's name is drawn in the resting
// colour, and the disconnect, destination and folder buttons are wide enough
// for their whole titles.
TEST_P(ConnectionPaneUserAtSize, TheButtonsShowTheirWholeTitles)
{
    ASSERT_TRUE(waitUntil([&] { return pane() && pane()->deviceText() != "--"; })) << "no camera on the pane";
    ConnectionSettingsPaneViewController& p = *pane();
    EXPECT_EQ(p.button(PaneButton::device).titleTextColor(), Palette::buttonTextNormalColor());
    for (PaneButton b : {PaneButton::disconnect, PaneButton::pc, PaneButton::browse}) {
        const NSButton_Hover& w = p.button(b);
        const double title = QFontMetricsF(w.titleFont()).horizontalAdvance(QString::fromStdString(w.title()));
        EXPECT_LE(title, w.titleRect().width()) << w.title();
    }
    settle(1s);
    saveDesktopPicture(std::string("user-connection-pane") + (GetParam() ? "-150" : "-100") + ".png");
}

INSTANTIATE_TEST_SUITE_P(DisplaySizes, ConnectionPaneUserAtSize, ::testing::Values(false, true),
    [](const auto& size) { return size.param ? std::string("At150") : std::string("At100"); });
