#pragma once

#include "TextpaneDecisions.h"

#include "platform/ui/Controls.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The consent dialog: the usage-information document, send and do-not-send,
// Next and Print. Next hands the answer to `writeAnswer` and closes.
class TextpaneWindow : public platform::ui::Window {
public:
    TextpaneWindow(std::vector<std::string> arguments, std::filesystem::path resources,
                   std::function<void(const std::string&)> writeAnswer);

    // The controls, for tests that click them.
    platform::ui::RadioButton& agreeRadioButton() { return *agree_; }
    platform::ui::RadioButton& disAgreeRadioButton() { return *disagree_; }
    platform::ui::PushButton& nextButton() { return *next_; }
    platform::ui::PushButton& printButton() { return *print_; }
    platform::ui::TextView& operationInfoLicenseTextView() { return *text_; }
    const std::string& langName() const { return langName_; }

    void findSelectedButton(platform::ui::RadioButton& sender);
    void pushNext();
    void pushPrint();

private:
    std::filesystem::path resources_;
    std::function<void(const std::string&)> writeAnswer_;
    std::string langName_;
    platform::ui::TextView* text_;
    platform::ui::RadioButton* agree_;
    platform::ui::RadioButton* disagree_;
    platform::ui::PushButton* next_;
    platform::ui::PushButton* print_;
};
