// The ISO, aperture, bracketing, pixel-shift, focus-shift and AF-area dialogs, and the image-quality
// dialog of the connection pane's "Change" button, as a photographer
// meets them on the Y 20 and the Q 700, at both display sizes: each opens from
// its cell in a window of its own titled by its setting, stands whole on the
// desktop, and Escape closes it; the desktop is drawn with each one open into
// build/screens/. The Q 700's reduced grid has only the ISO and aperture cells of these.
#include "ByModelUser.h"

#include "app/panes/settingpane/view/SettingDialogVC.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>

using namespace usertest;
using solvane::settingpane::SettingDialogVC;

namespace {

struct Model {
    const char* file;
    bool fullGrid;
    bool at150;
};

struct Opened {
    const char* what;
    solvane::shootingsettings::CellId cell;
    const char* layout;
    // The reduced grid has its cell too.
    bool reduced = false;
};

class ShootingDialogsByModelUser : public ByModelUser, public ::testing::WithParamInterface<Model> {
protected:
    ShootingDialogsByModelUser()
        : ByModelUser(GetParam().file, GetParam().at150)
    {
    }
    // The dialog's window is titled by it, stands whole on the desktop and
    // closes on Escape; the desktop is drawn with it open.
    void tryWindow(SettingDialogVC& d, const std::string& what)
    {
        QWidget* window = d.window();
        ASSERT_NE(window, &d) << "the dialog is not in a window";
        EXPECT_EQ(window->windowTitle().toStdString(), d.titleLabel().text());
        const QRect desktop = QGuiApplication::primaryScreen()->geometry();
        EXPECT_TRUE(desktop.contains(window->frameGeometry()))
            << window->frameGeometry().width() << "x" << window->frameGeometry().height() << " at "
            << window->frameGeometry().x() << "," << window->frameGeometry().y();
        shot(what);
        typeKey(Qt::Key_Escape, Qt::NoModifier, window);
        EXPECT_TRUE(waitUntil([&] { return !window->isVisible(); })) << "Escape leaves the window open";
    }
};

} // namespace

TEST_P(ShootingDialogsByModelUser, EachOpensWholeInItsOwnWindowAndEscapeClosesIt)
{
    const Opened dialogs[] = {{"iso", CellId::ISO, "ISOVC", true}, {"aperture", CellId::Aperture, "ApertureVC", true},
        {"bracketing", CellId::Bracketing, "AutoBracketingVC"},
        {"pixel-shift", CellId::PixelShift, "PixelShiftShootingVC"},
        {"focus-shift", CellId::FocusShift, "FocusShiftShootingVC"},
        {"af-area", CellId::AFAreaMode, "AFAreaModeDynamicVC"}};
    ASSERT_TRUE(waitUntil([&] { return cell(CellId::ISO) != nullptr; })) << "the grid never shows its ISO cell";
    for (const Opened& o : dialogs) {
        SCOPED_TRACE(o.what);
        if (!GetParam().fullGrid && !o.reduced) {
            EXPECT_EQ(cell(o.cell), nullptr) << "a cell the reduced grid leaves out";
            continue;
        }
        const std::string layout = std::string(o.layout) + (GetParam().at150 ? "150" : "");
        auto* d = dynamic_cast<SettingDialogVC*>(openDialog(o.cell, layout.c_str()));
        ASSERT_NE(d, nullptr) << (cell(o.cell) ? "does not open" : "no cell");
        tryWindow(*d, o.what);
    }
}

TEST_P(ShootingDialogsByModelUser, TheImageQualityDialogOpensWholeFromTheFormatSettings)
{
    if (!GetParam().fullGrid)
        GTEST_SKIP() << "the reduced support shows no format settings";
    const std::string layout = std::string("ImageSettingVC") + (GetParam().at150 ? "150" : "");
    ASSERT_TRUE(waitUntil([&] { return !withText("Change").empty() && withText("Change").front()->isEnabled(); }))
        << "no enabled Change button";
    click(withText("Change").front());
    ASSERT_TRUE(waitUntil([&] { return shown(QString::fromStdString(layout)) != nullptr; })) << "does not open";
    auto* d = shown<SettingDialogVC>(QString::fromStdString(layout));
    ASSERT_NE(d, nullptr);
    // Each list opened holds its items whole, the ones the face does not show too.
    for (QComboBox* up : d->findChildren<QComboBox*>()) {
        if (!up->isVisible() || !up->isEnabled() || up->count() == 0)
            continue;
        SCOPED_TRACE(up->currentText().toStdString());
        up->showPopup();
        ASSERT_TRUE(waitUntil([&] { return up->view()->isVisible(); })) << "the list does not open";
        shot("image-quality-list-" + std::to_string(up->mapTo(d, QPoint()).y()) + "-" + std::to_string(up->mapTo(d, QPoint()).x()));
        for (int i = 0; i < up->count(); ++i)
            EXPECT_LE(QFontMetrics(up->view()->font()).horizontalAdvance(up->itemText(i)) + 8, up->view()->viewport()->width())
                << up->itemText(i).toStdString() << " is cut in its list";
        up->hidePopup();
        ASSERT_TRUE(waitUntil([&] { return !up->view()->isVisible(); }));
    }
    tryWindow(*d, "image-quality");
}

INSTANTIATE_TEST_SUITE_P(Models, ShootingDialogsByModelUser,
    ::testing::Values(Model {"Y20", true, false}, Model {"Y20", true, true}, Model {"Q700", false, false},
        Model {"Q700", false, true}),
    [](const auto& info) { return std::string(info.param.file) + (info.param.at150 ? "At150" : "At100"); });
