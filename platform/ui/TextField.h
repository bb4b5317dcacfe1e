#pragma once

#include "platform/ui/NumberFormatter.h"
#include "platform/ui/UiExport.h"

#include <QLineEdit>

#include <functional>
#include <optional>
#include <string>

// AppKit's editable text field over QLineEdit: plain text, an optional
// formatter that decides which edits stand, and an action sent when editing
// ends (Return or leaving the field).
namespace platform::ui {

class SLV_UI_API TextField : public QLineEdit {
public:
    explicit TextField(QWidget* parent = nullptr);

    std::string stringValue() const { return text().toStdString(); }
    void setStringValue(const std::string& s) { setText(QString::fromStdString(s)); }
    bool isEditable() const { return !isReadOnly(); }
    void setEditable(bool e) { setReadOnly(!e); }
    // The field does not own it; null removes it.
    void setFormatter(const NumberFormatter* formatter) { setValidator(formatter); }
    void setTextColor(const QColor& c);
    void setPointSize(double points);
    // The text cursor in its own colour instead of the text's.
    void setInsertionPointColor(const QColor& c);
    std::optional<QColor> insertionPointColor() const { return insertionPointColor_; }

    void setAction(std::function<void(TextField&)> action) { action_ = std::move(action); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::function<void(TextField&)> action_;
    std::optional<QColor> insertionPointColor_;
};

} // namespace platform::ui
