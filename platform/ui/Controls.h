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

// The underline styles of attributed text: single (style 1), thick (style 2).
enum class Underline { none, single, thick };
struct TextRun {
    std::string text;
    Underline underline = Underline::none;
    bool operator==(const TextRun&) const = default;
};

// A line of plain text runs, each with its own underline, drawn one after
// the other (rich text has only one underline weight).
class SLV_UI_API RunLabel : public QWidget {
public:
    explicit RunLabel(QWidget* parent = nullptr);
    const std::vector<TextRun>& runs() const { return runs_; }
    void setRuns(std::vector<TextRun> runs);
    QColor textColor() const { return color_; }
    void setTextColor(const QColor& c);
    void setPointSize(double points);
    // The line width a style is drawn with at the label's font; 0 for none.
    double underlineWidth(Underline u) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<TextRun> runs_;
    QColor color_ = Qt::black;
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

// A file panel's list columns as wide as their texts, the panel widened to
// show them (within its screen) each time it opens or lists a folder. Once
// per panel; later calls change nothing.
SLV_UI_API void fitFilePanelColumns(QFileDialog& panel);

// The whole widget drawn at `alpha` (0 to 1).
SLV_UI_API void setOpacity(QWidget& widget, double alpha);

// The application object: its event loop and quitting.
SLV_UI_API int runApplication();
SLV_UI_API void quitApplication();

// Quits the application with status 0 when the process gets SIGTERM or SIGINT.
SLV_UI_API void quitOnTerminationSignals();

} // namespace platform::ui
