// The program's alerts and file panels as a user meets them: every warning
// has the one alert look ("Warning" as the headline over its message, the
// critical icon, "OK") over its window; the file panels' columns are as wide
// as their texts, and their name field takes what the user types as soon as
// a panel opens.
#include "UserTest.h"

#include "app/options/ValuePopUp.h"
#include "app/shared/AppLog.h"
#include "app/shared/lang/HvLocalizedString.h"

#include "platform/ui/Alert.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

using namespace usertest;
namespace fs = std::filesystem;

namespace {

class AlertsPanelsUser : public UserTest {
protected:
    static QMessageBox* shownMessageBox()
    {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                return box;
        return nullptr;
    }
    static QFileDialog* panel()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }
    // A folder with files whose sizes and kinds make long column texts.
    static fs::path filledFolder()
    {
        const fs::path f = fs::path(std::getenv("HOME")) / "camera settings";
        fs::create_directories(f);
        std::ofstream(f / "Studio session with a long name.hsf") << std::string(13 * 1024 + 300, 'x');
        std::ofstream(f / "helper") << "#!/bin/sh\n";
        fs::permissions(f / "helper", fs::perms::owner_all);
        return f;
    }
    // Every column at least as wide as its widest text, and the panel wide
    // enough to show them all.
    void expectColumnsFit(QFileDialog& p, const fs::path& folder, int rows)
    {
        p.setDirectory(QString::fromStdString(folder.string()));
        auto* tree = p.findChild<QTreeView*>("treeView");
        ASSERT_TRUE(tree);
        ASSERT_TRUE(waitUntil([&] { return tree->model() && tree->model()->rowCount(tree->rootIndex()) >= rows; }))
            << "the folder's files do not show";
        QHeaderView* h = tree->header();
        // The sizes and kinds arrive after the names and the columns and the
        // panel follow them as they come, on a loaded machine only slowly.
        const auto needed = [&](int c) {
            return std::max(static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(c), h->sectionSizeHint(c));
        };
        const auto fits = [&] {
            for (int c = 0; c < h->count(); ++c)
                if (!h->isSectionHidden(c) && h->sectionSize(c) < needed(c))
                    return false;
            return h->length() <= tree->viewport()->width();
        };
        waitUntil(fits);
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c))
                continue;
            EXPECT_GE(h->sectionSize(c), needed(c)) << "column " << c << " ("
                << tree->model()->headerData(c, Qt::Horizontal).toString().toStdString() << ") cuts its texts";
        }
        EXPECT_LE(h->length(), tree->viewport()->width()) << "the panel cuts its last columns";
    }
};

} // namespace

// The duplicate-shortcut warning of the options window: before, the toolkit's
// own box titled "Warning" with the text alone; now the program's alert over
// the options window.
TEST_F(AlertsPanelsUser, TheOptionsWarningHasTheOneAlertLook)
{
    // The warning runs a loop of its own inside the click: it is looked at and answered from here.
    struct Seen {
        bool ours = false;
        std::string title, message, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        QWidget* parent = nullptr;
    };
    std::optional<Seen> seen;
    withModal([&] { chooseMenu({"Environment", "Options..."}); },
        [&](QWidget& options) {
            for (const char* name : {"photographyKey", "videoKey"}) {
                auto* popUp = shown<solvane::options::ValuePopUp>(name, &options);
                ASSERT_NE(popUp, nullptr) << name;
                popUp->popUp().setCurrentIndex(popUp->popUp().findText("3"));
            }
            QTimer answer;
            QObject::connect(&answer, &QTimer::timeout, [&] {
                QMessageBox* box = shownMessageBox();
                if (!box || seen)
                    return;
                Seen s;
                auto* alert = dynamic_cast<platform::ui::Alert*>(box);
                s.ours = alert != nullptr;
                s.title = box->windowTitle().toStdString();
                s.message = box->text().toStdString();
                s.text = box->informativeText().toStdString();
                s.icon = box->icon();
                for (QAbstractButton* b : box->buttons())
                    s.buttons << b->text();
                s.parent = box->parentWidget();
                seen = s;
                saveDesktopPicture("alert-options-warning.png");
                box->buttons().front()->click();
            });
            answer.start(300);
            click(shown("okButton", &options));
            ASSERT_TRUE(waitUntil([&] { return seen.has_value() && !shownMessageBox(); }));
            answer.stop();
            click(shown("cancelButton", &options));
        });
    ASSERT_TRUE(seen) << "no warning";
    EXPECT_TRUE(seen->ours) << "a box of another look: " << seen->title << ": " << seen->message;
    EXPECT_EQ(seen->message, "Warning");
    EXPECT_EQ(seen->text, HvLocalizedString("IDS_ERROR_DUPLICATE_SHORTCUTKEY"));
    EXPECT_EQ(seen->icon, QMessageBox::Critical);
    EXPECT_EQ(seen->buttons, QStringList {"OK"});
    EXPECT_NE(seen->parent, nullptr) << "not over the options window";
}

// The panels of "Load Camera Settings..." and "Save Camera Settings...":
// the name field has the keys the user types at once, and the columns show
// their whole texts (the open panel lists camera-settings files alone).
TEST_F(AlertsPanelsUser, TheSettingsPanelsTakeTypedNamesAndTheirColumnsFit)
{
    const fs::path folder = filledFolder();
    const struct {
        const char* item;
        int rows;
        const char* picture;
    } panels[] {{"Load Camera Settings...", 1, "panel-open.png"}, {"Save Camera Settings...", 2, "panel-save.png"}};
    for (const auto& each : panels) {
        SCOPED_TRACE(each.item);
        chooseMenu({"File", each.item});
        ASSERT_TRUE(waitUntil([] { return panel() != nullptr; }));
        QFileDialog* p = panel();
        ASSERT_TRUE(waitUntil([&] { return p->isActiveWindow(); })) << windowsNow();
        settle(500ms);
        auto* name = p->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(name);
        EXPECT_TRUE(name->hasFocus()) << "the name field has not the focus";
        name->clear();
        for (const char* k : {"a", "b", "c"})
            pressGlobalKey(k);
        EXPECT_TRUE(waitUntil([&] { return name->text() == "abc"; }, 3s))
            << "typed, the name field holds \"" << name->text().toStdString() << "\"";
        ASSERT_NO_FATAL_FAILURE(expectColumnsFit(*p, folder, each.rows));
        saveDesktopPicture(each.picture);
        p->reject();
        ASSERT_TRUE(waitUntil([] { return panel() == nullptr; }));
    }
}

// The panel the options window's transfer application opens for another
// program: its columns show the programs' sizes and kinds whole.
TEST_F(AlertsPanelsUser, TheChooseApplicationPanelsColumnsFit)
{
    const QString other = QString::fromStdString(HvLocalizedString("IDS_OPTIONWINDOW_TRANSFER_OPTION_SELECTAPP"));
    bool listed = false, fitted = false;
    withModal([&] { chooseMenu({"Environment", "Options..."}); },
        [&](QWidget& options) {
            solvane::options::ValuePopUp* apps = nullptr;
            for (QWidget* w : options.findChildren<QWidget*>())
                if (auto* v = dynamic_cast<solvane::options::ValuePopUp*>(w); v && v->popUp().findText(other) >= 0)
                    apps = v;
            if (apps) {
                listed = true;
                // The two dialogs run loops of their own inside the choice: they are answered from here.
                QTimer answer;
                QObject::connect(&answer, &QTimer::timeout, [&] {
                    for (QWidget* w : QApplication::topLevelWidgets()) {
                        if (auto* list = qobject_cast<QInputDialog*>(w); list && list->isVisible()) {
                            list->setTextValue(other);
                            list->accept();
                            return;
                        }
                    }
                    QFileDialog* p = panel();
                    if (!p || !p->isActiveWindow())
                        return;
                    answer.stop();
                    expectColumnsFit(*p, "/usr/bin", 3);
                    fitted = !HasFailure();
                    saveDesktopPicture("panel-choose-application.png");
                    p->reject();
                });
                answer.start(300);
                apps->popUp().setCurrentIndex(apps->popUp().findText(other));
                ASSERT_TRUE(waitUntil([] { return panel() == nullptr; }));
                answer.stop();
            }
            click(shown("cancelButton", &options));
        });
    if (!listed)
        GTEST_SKIP() << "no application to transfer to on this desktop: the list offers no other";
    EXPECT_TRUE(fitted);
}

// The application's warnings (here those of a release whose save folder is
// gone: no room can be found there, as after a failed move) are the one alert
// as a sheet on the main window; each writes its style, "2", to standard output.
TEST_F(AlertsPanelsUser, TheApplicationsWarningsAreSheetsOnTheMainWindow)
{
    std::mutex lock;
    std::vector<std::string> printed;
    solvane::applog::setSink([&](solvane::applog::Level level, std::string_view line) {
        const std::lock_guard<std::mutex> hold(lock);
        if (level == solvane::applog::Level::output)
            printed.emplace_back(line);
    });
    const auto alerts = [] {
        std::vector<platform::ui::Alert*> shown;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* alert = dynamic_cast<platform::ui::Alert*>(w); alert && alert->isVisible())
                shown.push_back(alert);
        return shown;
    };
    const fs::path folder = saveFolder();
    fs::remove_all(folder);
    // As a user does, the release waits until its button takes presses.
    ASSERT_TRUE(waitUntil([&] { return shown("shootButton", &mainWindow())->isEnabled(); }, 15s));
    click(shown("shootButton", &mainWindow()));
    const std::string lowSpace = HvLocalizedString("IDS_WARNING_TRANSFER_FILE_INSUFFICIENT_PC");
    waitUntil([&] {
        const auto now = alerts();
        return std::any_of(now.begin(), now.end(), [&](auto* a) { return a->informativeText() == lowSpace; });
    }, 20s);
    settle(500ms);
    const auto seen = alerts();
    solvane::applog::setSink(nullptr);
    fs::create_directories(folder);
    ASSERT_FALSE(seen.empty()) << "no warning; " << windowsNow();
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](auto* a) { return a->informativeText() == lowSpace; }));
    for (platform::ui::Alert* alert : seen) {
        SCOPED_TRACE(alert->informativeText());
        EXPECT_EQ(alert->text(), "Warning");
        EXPECT_EQ(alert->parentWidget(), &mainWindow()) << "not a sheet on the main window";
        EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
    }
    EXPECT_EQ(std::count(printed.begin(), printed.end(), "2"), std::ptrdiff_t(seen.size())) << "a style line missing";
    for (platform::ui::Alert* alert : seen)
        click(alert->alertButtons().front());
    EXPECT_TRUE(waitUntil([&] { return alerts().empty(); }));
}
