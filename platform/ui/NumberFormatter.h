#pragma once

#include "platform/ui/UiExport.h"

#include <QValidator>

#include <string>

namespace platform::ui {

// A formatter of a text field: a subclass decides which edits to admit
// (isPartialStringValid) and which texts may stand when editing ends
// (isCompleteStringValid). A partial text that is admitted but not complete
// stays in the field while the user types on.
class SLV_UI_API NumberFormatter : public QValidator {
public:
    using QValidator::QValidator;
    virtual bool isPartialStringValid(const std::string& text) const = 0;
    virtual bool isCompleteStringValid(const std::string& text) const { return isPartialStringValid(text); }
    State validate(QString& input, int& pos) const override;
};

} // namespace platform::ui
