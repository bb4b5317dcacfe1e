// The connection pane used as a photographer does: what the application
// menu's mute choice does to its disconnect button.
#include "UserTest.h"

#include "app/panes/connection/ConnectionSettingsPaneViewController.h"

using namespace usertest;
using solvane::connection::ConnectionSettingsPaneViewController;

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

// Muting the sounds in the menu silences the disconnect button's own click;
// choosing it again brings the click back.
TEST_F(ConnectionPaneUser, TheMenusMuteSilencesTheDisconnectClick)
{
    ASSERT_TRUE(waitUntil([&] { return pane() != nullptr; }));
    const bool mutedAtStart = pane()->disconnectClickSound().empty();
    for (int i = 0; i < 2; ++i) {
        chooseMenu({"Environment", "Mute Sounds"});
        const bool muted = i == 0 ? !mutedAtStart : mutedAtStart;
        EXPECT_TRUE(waitUntil([&] { return pane() && pane()->disconnectClickSound().empty() == muted; })) << i;
    }
}
