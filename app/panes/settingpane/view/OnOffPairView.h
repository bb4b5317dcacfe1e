#pragma once

#include "app/controls/NSButton_Hover.h"
#include "app/panes/settingpane/OnOffPair.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

// The ON and OFF buttons of an on/off dialog, side by side, over the
// decisions of OnOffPair. A press reports the button's tag on release.
namespace solvane::settingpane {

class OnOffPairView : public QWidget {
public:
    OnOffPairView(std::int64_t onTag, std::int64_t offTag, double scale, QWidget* parent = nullptr);

    NSButton_Hover& ONButton() const { return *on_; }
    NSButton_Hover& OFFButton() const { return *off_; }

    // setButtonDefaultColor: hover images, pressed image while held, action
    // on release, both normal and off.
    void setButtonDefaultColor();
    // The selection: the selected button on with the current image, the other
    // off with the normal one.
    void showSelection(bool onSelected);
    bool onSelected() const { return on_->isOn(); }
    // ONOFFButtonTitleSelectState: the two titles in the look's colours, size 16.
    void showTitles(const OnOffLook& look, const std::string& onText, const std::string& offText);

    void setAction(std::function<void(std::int64_t tag)> action) { action_ = std::move(action); }

private:
    NSButton_Hover* on_ = nullptr;
    NSButton_Hover* off_ = nullptr;
    std::function<void(std::int64_t)> action_;
};

} // namespace solvane::settingpane
