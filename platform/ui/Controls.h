#pragma once

#include "platform/ui/UiExport.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Small twins of AppKit controls for dialogs built in code.
namespace platform::ui {

// A read-only rich-text view showing a document file (HTML: Qt has no RTF
// reader, so the documents ship as HTML).
class SLV_UI_API TextView : public QTextBrowser {
public:
    explicit TextView(QWidget* parent = nullptr);
    // Replaces the content with the document; false when it cannot be read.
    bool loadDocument(const std::filesystem::path& file);
    // Every character in the palette's window-text colour, whatever the document says.
    void useControlTextColor();
    // Prints the document through the system's print dialog (a printer or a
    // PDF file), modal over `window`.
    void printModal(QWidget* window);
};

// A radio choice with a tag; radio choices with one parent form one group.
class SLV_UI_API RadioButton : public QRadioButton {
public:
    explicit RadioButton(QWidget* parent = nullptr) : QRadioButton(parent) {}
    bool isOn() const { return isChecked(); }
    void setOn(bool on) { setChecked(on); }
    long long tag = 0;
};

// A line of plain text (never rich text: titles may come from a camera).
class SLV_UI_API Label : public QLabel {
public:
    explicit Label(QWidget* parent = nullptr);
    std::string text() const { return QLabel::text().toStdString(); }
    void setText(const std::string& text) { QLabel::setText(QString::fromStdString(text)); }
    void setTextColor(const QColor& c);
    void setPointSize(double points, bool medium);
};

class SLV_UI_API PushButton : public QPushButton {
public:
    explicit PushButton(QWidget* parent = nullptr) : QPushButton(parent) {}
    void setAction(std::function<void()> action);
};

// A top-level window whose content is rows of controls.
class SLV_UI_API Window : public QWidget {
public:
    Window();
    // Each row is laid out left to right; a row of one widget stretches.
    void addRow(const std::vector<QWidget*>& widgets, bool stretch = false, bool alignRight = false);
    void setTitle(const std::string& title);
    // Keeps the window above ordinary windows.
    void setFloating();

private:
    QVBoxLayout* layout_;
};

// The completers' lists of a file panel go with it: once the panel has
// closed, no list comes back over the windows (a file the panel saved fills
// its folder's list again after it closed).
SLV_UI_API void keepCompletionsWithPanel(QFileDialog& panel);

// The whole widget drawn at `alpha` (0 to 1).
SLV_UI_API void setOpacity(QWidget& widget, double alpha);

// The application object: its event loop and quitting.
SLV_UI_API int runApplication();
SLV_UI_API void quitApplication();

// Quits the application with status 0 when the process gets SIGTERM or SIGINT.
SLV_UI_API void quitOnTerminationSignals();

} // namespace platform::ui
