#pragma once

#include "platform/uitypes/Geometry.h"
#include "platform/ui/UiExport.h"

#include <QMessageBox>

#include <functional>
#include <string>
#include <vector>

class QPushButton;

// An alert with a headline, an explanatory text, a style and buttons in the
// order they were added. It ends either as a sheet on a window (the call
// returns at once; the completion runs when a button ends it) or as an
// application-modal run.
namespace platform::ui {

class SLV_UI_API Alert : public QMessageBox {
public:
    enum Style : int { Warning = 0, Informational = 1, Critical = 2 };
    // The response of the first button; the n-th button answers one more per place.
    static constexpr int kFirstButtonReturn = 1000;

    explicit Alert(QWidget* parent = nullptr);

    void setMessageText(const std::string& text);
    void setInformativeText(const std::string& text);
    std::string messageText() const;
    std::string informativeText() const;
    void setAlertStyle(int style);
    int alertStyle() const { return style_; }
    QPushButton* addButtonWithTitle(const std::string& title);
    const std::vector<QPushButton*>& alertButtons() const { return buttons_; }

    // Modal to `window` only. The completion receives the response; after it
    // the alert deletes itself, so the caller must not own it.
    void beginSheetModalForWindow(QWidget& window, std::function<void(int response)> completion);
    // Runs until a button ends the alert, or stopModal does; the response.
    int runModal();

    // The panel's lower-left corner in screen points (bottom-left form).
    void setFrameOrigin(Point origin);
    void makeKeyAndOrderFront();

private:
    int responseOf(const QAbstractButton* clicked) const;

    int style_ = Warning;
    std::vector<QPushButton*> buttons_;
};

// The answer of a modal run that stopModal ends as cancelled.
inline constexpr int kModalResponseCancel = 0;
// The answer of a modal run that its window's own close ends.
inline constexpr int kModalResponseStop = -1000;
// Ends the innermost application-modal run (an alert's runModal, a dialog's
// exec, a window's ModalRun), which answers `response`. Nothing when none
// runs; a window-modal sheet is not such a run, also when it is the newest.
SLV_UI_API void stopModal(int response);

// An application-modal run in progress, for as long as it lives; runs nest.
// stopModal hands the innermost its answer through `stop`.
class SLV_UI_API ModalRun {
public:
    explicit ModalRun(std::function<void(int response)> stop);
    ~ModalRun();
    ModalRun(const ModalRun&) = delete;
    ModalRun& operator=(const ModalRun&) = delete;

private:
    friend void stopModal(int response);
    std::function<void(int)> stop_;
};

// Runs `dialog` application-modally as one of the runs stopModal ends, also
// while a sheet stands on it; the dialog's answer, or stopModal's.
SLV_UI_API int execModal(QDialog& dialog);

// The standard title-bar buttons of a window, by the platform's kind numbers.
enum class WindowButton : int { Close = 0, Miniaturize = 1, Zoom = 2 };
// The window manager draws title-bar buttons from hints: a disabled button is
// not offered (most window managers leave it out rather than grey it).
SLV_UI_API void setWindowButtonEnabled(QWidget& window, WindowButton button, bool enabled);
SLV_UI_API bool isWindowButtonEnabled(const QWidget& window, WindowButton button);

// Window levels: normal 0, floating 3, pop-up menu 101. Any level above normal
// keeps the window in front of the others; the number is kept for readers.
inline constexpr int kNormalWindowLevel = 0;
inline constexpr int kFloatingWindowLevel = 3;
inline constexpr int kPopUpMenuWindowLevel = 101;
SLV_UI_API void setWindowLevel(QWidget& window, int level);
SLV_UI_API int windowLevel(const QWidget& window);

// The size limits of a window's content, in points.
SLV_UI_API Size contentMinSize(const QWidget& window);
SLV_UI_API Size contentMaxSize(const QWidget& window);
SLV_UI_API void setContentMinSize(QWidget& window, Size size);
SLV_UI_API void setContentMaxSize(QWidget& window, Size size);

} // namespace platform::ui
