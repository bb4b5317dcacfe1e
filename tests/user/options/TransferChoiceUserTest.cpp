// The transfer application a user chose from the desktop's list is still the
// choice, and still listed, after the program has been quit and started again.
#include "UserTest.h"

#include "app/options/TransferEntries.h"
#include "app/settings/OptionsModal.h"
#include "app/settings/SettingsStore.h"
#include "platform/folders/Folders.h"

#include <QComboBox>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <thread>

using namespace usertest;
namespace fs = std::filesystem;

namespace {

constexpr const char* kViewerId = "solvane-test-viewer.desktop";

// A viewer's desktop entry in the user's applications and options that name
// it as the transfer application, both there before the program starts.
class TransferChoiceUser : public UserTest {
protected:
    TransferChoiceUser()
    {
        const fs::path apps = fs::path(std::getenv("XDG_DATA_HOME")) / "applications";
        fs::create_directories(apps);
        std::ofstream(apps / kViewerId) << "[Desktop Entry]\nType=Application\nName=Test Viewer\nExec=/bin/true %f\n";
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!solvane::options::desktopApps().displayName(kViewerId) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        auto options = solvane::settings::OptionsModal::defaults();
        auto& list = options.Transfer.image_TransferApp_Array;
        list.insert(list.end() - 1, kViewerId);
        options.Transfer.image_transfer = kViewerId;
        fs::create_directories(platform::folders::productPreferencesFolder());
        EXPECT_TRUE(solvane::settings::optionsStore().createWriteFile(options));
    }
    ~TransferChoiceUser() override { fs::remove(fs::path(std::getenv("XDG_DATA_HOME")) / "applications" / kViewerId); }

    // What the options file holds for the transfer application.
    std::optional<solvane::settings::TransferModal> storedTransfer()
    {
        auto store = solvane::settings::optionsStore();
        auto options = store.readJsonFile(store.filePath().filename().string());
        if (!options)
            return std::nullopt;
        return options->Transfer;
    }
};

} // namespace

TEST_F(TransferChoiceUser, TheChosenDesktopEntryStaysChosenAcrossStarts)
{
    ASSERT_TRUE(solvane::options::desktopApps().displayName(kViewerId)) << "the desktop does not know the entry";
    restartProgram();
    restartProgram();
    // The options window offers it, selected.
    QString shownChoice;
    withModal([&] { chooseMenu({"Environment", "Options..."}); },
        [&](QWidget& options) {
            for (auto* box : options.findChildren<QComboBox*>())
                if (box->findText("Test Viewer") >= 0)
                    shownChoice = box->currentText();
            click(shown("cancelButton", &options));
        });
    EXPECT_EQ(shownChoice, "Test Viewer");
    // And the options file, written at each quit, still names it.
    const auto stored = storedTransfer();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->image_transfer.value_or(""), kViewerId);
    const auto& list = stored->image_TransferApp_Array;
    EXPECT_NE(std::find(list.begin(), list.end(), kViewerId), list.end());
}
