// The transfer application a user chose from the desktop's list is still the
// choice, and still listed, after the program has been quit and started
// again; removed from the list, it goes only once the user says so.
#include "UserTest.h"

#include "app/options/TransferEntries.h"
#include "app/settings/OptionsModal.h"
#include "app/settings/SettingsStore.h"
#include "platform/folders/Folders.h"
#include "platform/ui/Alert.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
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

// A right click on the viewer in the open list asks with the program's
// alert, a sheet on the options window; the viewer stays while it is up and
// after NO, and leaves the list with YES.
TEST_F(TransferChoiceUser, RemovingTheViewerAsksWithASheetOnTheOptionsWindow)
{
    ASSERT_TRUE(solvane::options::desktopApps().displayName(kViewerId)) << "the desktop does not know the entry";
    restartProgram();
    withModal([&] { chooseMenu({"Environment", "Options..."}); },
        [&](QWidget& options) {
            auto* tabs = options.findChild<QTabBar*>();
            ASSERT_TRUE(tabs);
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
            QComboBox* list = nullptr;
            for (auto* box : options.findChildren<QComboBox*>())
                if (box->findText("Test Viewer") >= 0)
                    list = box;
            ASSERT_TRUE(list);
            for (const char* answer : {"NO", "YES"}) {
                SCOPED_TRACE(answer);
                // The alert in words, read and answered as it shows, with the list as it is then.
                std::optional<std::string> asked;
                QTimer poll;
                poll.setInterval(50);
                QObject::connect(&poll, &QTimer::timeout, [&] {
                    auto* box = options.findChild<QMessageBox*>("removeApplicationAlert");
                    if (asked || !box || !box->isVisible())
                        return;
                    auto* alert = dynamic_cast<platform::ui::Alert*>(box);
                    asked = std::string(alert ? "the program's alert" : "a box of its own")
                        + (box->parentWidget() == &options ? " on the options" : " elsewhere")
                        + (box->windowModality() == Qt::WindowModal ? ", window-modal" : ", not window-modal")
                        + (list->findText("Test Viewer") >= 0 ? ", viewer listed" : ", viewer gone");
                    saveDesktopPicture("options_remove_application_sheet.png");
                    for (QAbstractButton* b : box->buttons())
                        if (b->text() == answer)
                            click(b);
                });
                poll.start();
                list->showPopup();
                QAbstractItemView* view = list->view();
                ASSERT_TRUE(waitUntil([&] { return view->isVisible(); })) << "the list does not open";
                const QRect entry = view->visualRect(list->model()->index(list->findText("Test Viewer"), 0));
                // Through the list's window, which turns a right click into its menu request.
                QWidget* popup = view->window();
                QTest::mouseClick(popup->windowHandle(), Qt::RightButton, Qt::NoModifier,
                    view->viewport()->mapTo(popup, entry.center()));
                EXPECT_TRUE(waitUntil([&] { return asked.has_value(); })) << windowsNow();
                poll.stop();
                EXPECT_EQ(asked.value_or("nothing"), "the program's alert on the options, window-modal, viewer listed");
                ASSERT_TRUE(waitUntil([&] { return !options.findChild<QMessageBox*>("removeApplicationAlert"); }));
                EXPECT_EQ(list->findText("Test Viewer") >= 0, std::string(answer) == "NO");
            }
            click(shown("cancelButton", &options));
        });
}

