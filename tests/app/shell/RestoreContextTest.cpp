/*
 * Builds fresh restore records from one delegate in three stages: without windows, with two shown
 * windows, and with isView150 switched on. Each stage asks for a new restoreContext(), so the
 * record reflects the delegate at that moment.
 */
#include "DelegateHostDouble.h"
#include "app/settings/RestoreModal.h"
#include "app/shell/AppDelegate.h"

#include "../../platform/ui/QtTestApp.h"

#include "platform/ui/GeometryQt.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

using solvane::settings::Rect;

class RestoreContextTest : public QtAppSuite { };

// Expected frames go through the platform's own conversion, so x and y need not equal the numbers
// given to setGeometry. The literal width and height checks below tie the result to the real
// windows.
Rect recordRect(const QWidget& w)
{
    const auto f = platform::ui::frameOf(w);
    return {f.minX(), f.minY(), f.width(), f.height()};
}

// A fresh record built while the windows are up takes their frames, and the
// display size the launch took rather than the options changed since.
TEST_F(RestoreContextTest, FreshRecordTakesTheWindowsFramesAndTheLaunchDisplaySize)
{
    DelegateHostDouble host;
    solvane::shell::AppDelegate delegate {host};
    auto options = solvane::settings::OptionsModal::defaults();
    // Set against isView150 on purpose: a bar height of 80 shows that the flag decides, not this
    // option.
    options.Enviormental.Display_Size = 1;
    delegate.state().OptionObj = options;
    delegate.isView150 = false;

    const auto bare = solvane::settings::RestoreModal::fresh(delegate.restoreContext());
    EXPECT_EQ(bare.frameKey, (Rect {873, 873, 400, 1084}));
    EXPECT_EQ(bare.lvinfoBarHeightConstraint, 80);

    QWidget main;
    main.setGeometry(120, 60, 410, 700);
    main.show();
    QWidget live;
    live.setGeometry(300, 90, 900, 600);
    live.show();
    delegate.windows().mainWindow = &main;
    delegate.windows().liveViewWindow = &live;

    const auto r = solvane::settings::RestoreModal::fresh(delegate.restoreContext());
    EXPECT_EQ(r.frameKey, recordRect(main));
    EXPECT_EQ(r.frameKey.width, 410);
    EXPECT_EQ(r.oldFrmae, r.frameKey);
    EXPECT_EQ(r.lVFrameKey, recordRect(live));
    EXPECT_EQ(r.lVFrameKey.height, 600);
    EXPECT_EQ(r.lvinfoBarHeightConstraint, 80);

    // Only the flag changes here, which alone moves the bar height from 80 to 120.
    delegate.isView150 = true;
    EXPECT_EQ(solvane::settings::RestoreModal::fresh(delegate.restoreContext()).lvinfoBarHeightConstraint, 120);
}

} // namespace
