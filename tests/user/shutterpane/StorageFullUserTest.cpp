// A release while the save folder's disk is full, with the module's default
// minimum of free space: the photographer is told, and the shooting ends as
// a failed one, whether the pictures were to go to the computer alone or to
// the computer and the card.
#include "UserTest.h"

#include "platform/ui/Alert.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <cstdlib>
#include <vector>

using namespace usertest;

namespace {

constexpr std::uint16_t kSetDevicePropValue = 0x1016;
constexpr std::uint16_t kSaveMedia = 0xD10B;

class StorageFullUser : public UserTest {
protected:
    StorageFullUser()
    {
        // Any real volume has less free than this: the save folder counts as full.
        ::setenv("SOLVANE_CSL_MIN_FREE_BYTES", "18000000000000000000", 1);
    }
    ~StorageFullUser() override { ::unsetenv("SOLVANE_CSL_MIN_FREE_BYTES"); }
    // The destination the connection pane shows, "" while it shows none.
    QString destinationShown()
    {
        auto* label = shown<QLabel>("jpgImageDestinationLabel", &mainWindow());
        return label ? label->text() : QString();
    }
    std::vector<platform::ui::Alert*> shownAlerts() const
    {
        std::vector<platform::ui::Alert*> alerts;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* alert = dynamic_cast<platform::ui::Alert*>(w); alert && alert->isVisible())
                alerts.push_back(alert);
        return alerts;
    }
};

} // namespace

TEST_F(StorageFullUser, ReleaseShowsTheAlertAndEndsAsFailed)
{
    const struct {
        std::uint8_t media;
        const char* shown;
    } destinations[] = {{1, "Computer"}, {2, "Computer + Card"}};
    // The connection ends with the program putting back the destination it
    // keeps (the computer and the card on a first start); a change on the
    // body made before then is overwritten, as it would be for a user.
    ASSERT_TRUE(waitUntil([&] { return destinationShown() == "Computer + Card"; }))
        << "the pane shows \"" << destinationShown().toStdString() << "\", the camera holds "
        << cameraValue(kSaveMedia).value_or(0xFF);
    for (const auto& to : destinations) {
        SCOPED_TRACE(to.shown);
        // Chosen on the camera body; the connection pane follows.
        std::vector<std::uint8_t> value {to.media};
        ASSERT_EQ(camera().handle({kSetDevicePropValue, 0, {kSaveMedia}}, &value).code, 0x2001);
        ASSERT_TRUE(waitUntil([&] { return destinationShown() == to.shown; }))
            << "the pane shows \"" << destinationShown().toStdString() << "\", the camera holds "
            << cameraValue(kSaveMedia).value_or(0xFF);

        click(shown("shootButton", &mainWindow()));
        ASSERT_TRUE(waitUntil([&] { return !shownAlerts().empty(); }, 20s)) << "no alert";
        // The shooting is over, and not as a done one: the release is
        // offered again while the alert is still up, no file was kept.
        EXPECT_TRUE(waitUntil([&] { return shown("shootButton", &mainWindow())->isEnabled(); }, 10s))
            << "the shooting is still going";
        settle(500ms);
        const auto alerts = shownAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts.front()->informativeText(), "There is not enough free space on the computer to save the file.");
        EXPECT_TRUE(savedFiles().empty());
        click(alerts.front()->alertButtons().front());
        ASSERT_TRUE(waitUntil([&] { return shownAlerts().empty(); }));
    }
}
