#pragma once

#include "app/options/OptionsSession.h"
#include "app/options/TitleBarButtons.h"
#include "app/options/ValuePopUp.h"

#include "platform/notify/NotificationCenter.h"

#include <QDialog>
#include <QPointer>

class QColorDialog;

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;

// The options window: environment, transfer and live-view tabs over an
// OptionsSession, built in code once for both display sizes (150 % scales
// the geometry and takes the larger fonts). Every control writes the
// session's working copy as it changes; OK and Cancel are the session's.
namespace solvane::options {

// What the options window asks of the application around it.
class OptionsApplication {
public:
    virtual ~OptionsApplication() = default;
    // The title the transfer list shows for a stored entry.
    virtual std::string transferTitle(const std::string& entry) = 0;
    virtual bool liveViewShown() = 0;
    // The windows whose title-bar buttons rest while this one is open.
    virtual std::vector<QWidget*> titleBarWindows() = 0;
    // The last entry of the transfer list asks for another application: the
    // entry chosen (a desktop id or a path), or none when the user gave up.
    virtual std::optional<std::string> chooseApplication(QWidget* parent) = 0;
    // The store OK writes (the preferences folder's "options.json" in the application).
    virtual settings::SettingsStore<settings::OptionsModal> store() = 0;
    // A warning run modally (warningAlert in the application).
    virtual void warn(QWidget* parent, const std::string& messageKey) = 0;
    // A warning as a sheet on `window` (warningSheet in the application):
    // a refused OK's and a changed display size's; `answered` gets its response.
    virtual void warnOnSheet(QWidget& window, const std::string& messageKey, std::function<void(int response)> answered)
        = 0;
    // Asks before an added application leaves the list, as a sheet on
    // `window` (confirmRemovalAlert in the application); `answered` gets the
    // alert's response once the user has answered.
    virtual void confirmRemoval(QWidget& window, std::function<void(int response)> answered) = 0;
    // Stores the tool-tip size of a new display size (19 at 150 %, else 13).
    virtual void setToolTipSize(double points) = 0;
    // The window has left its modal run: the application undoes what the
    // opening did to it, before the window gives the title-bar buttons
    // back and closes its colour panel.
    virtual void closed() = 0;
};

// The window's own alerts: a warning with the text of `messageKey` (run
// modally, or as a sheet on the window that answers), and
// "Do you want to Delete the selected App?", answered "NO" (the first
// button's response, also Escape's) or "YES" (the second's).
void warningAlert(QWidget* parent, const std::string& messageKey);
void warningSheet(QWidget& window, const std::string& messageKey, std::function<void(int response)> answered);
void confirmRemovalAlert(QWidget& window, std::function<void(int response)> answered);

// Keep in front reaches an options window that is open: the pop-up-menu
// level while on, the normal level off. Without one it does nothing.
void setOpenOptionsWindowInFront(bool front);

struct OptionsWindowHost {
    utilities::AppState& app;
    OptionsApplication& application;
    bool isView150 = false;
    // The transfer list's entries (stored ids) and the title each shows.
    std::vector<std::string> transferEntries {};
};

class OptionsWindow : public QDialog {
public:
    enum class Tab { environment = 0, transfer = 1, liveView = 2 };
    explicit OptionsWindow(OptionsWindowHost host, QWidget* parent = nullptr);
    ~OptionsWindow() override;

    void showTab(Tab tab);
    OptionsSession& session() { return session_; }
    // The sample file name the transfer tab shows.
    std::string sampleName() const;
    // The buttons' actions, also reached by tests.
    void okPressed();
    void cancelPressed();
    // Asks to remove an added application (not the fixed first and last
    // entries) and returns; once the user confirms it goes and the entry
    // before it becomes the choice.
    void removeTransferEntry(int index);
    // A right click on entry `index` of the open list: an added application
    // offers its removal; any other entry is chosen as a left click chooses it.
    void rightClickEntry(int index);

    void reject() override;
    // Every way of closing ends here: the other windows' buttons come back.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QWidget* environmentPage();
    QWidget* transferPage();
    QWidget* liveViewPage();
    // A pop-up with its value label, which names the loaded choice (`label`
    // when the stored value reads otherwise) and then every choice.
    // `chosenOut`, when given, gets what a choice runs, for choices made another way.
    ValuePopUp* combo(const std::vector<std::string>& titles, std::int64_t index, ValuePopUp::Look look,
        std::function<void(int)> changed, std::optional<std::string> label = std::nullopt,
        std::function<void(int)>* chosenOut = nullptr);
    QCheckBox* check(const std::string& titleKey, bool on, std::function<void(bool)> changed);
    void refreshSample();
    // At OK each control's shown value goes into the working copy, also the
    // fallback of a value the options lack.
    QCheckBox* takenAtOk(QCheckBox* box, std::optional<std::int64_t>& field);
    ValuePopUp* takenAtOk(ValuePopUp* popUp, std::optional<std::int64_t>& field);
    void takeControls();
    // The confirmed removal of an added application.
    void removeConfirmedEntry(int index);
    // A line on the program's console, for a user at a terminal.
    void print(const std::string& line);
    // The naming rule's row of settings, the prefix and suffix rows it keeps, "Img" for the none rule.
    void ruleChosen(std::int64_t rule);
    // The none rule with nothing typed names files "Img".
    void emptyNameRule();
    // The end of an edit in a naming field: both names rid of what a file
    // name cannot hold, the none rule's "Img", the sample.
    void nameEditEnded();
    // What the transfer list shows for a stored entry.
    std::string transferTitleOf(const std::string& entry) const;
    void gridChanged();
    void chooseGridColour();
    void takeGridColour(const QColor& c);
    void paintColourButton(const QColor& c);
    int px(double points) const;

    OptionsWindowHost host_;
    OptionsSession session_;
    double scale_ = 1;
    QTabWidget* tabs_ = nullptr;
    QLineEdit* prefix_ = nullptr;
    QLineEdit* suffix_ = nullptr;
    // The prefix and suffix titles and fields, which some rules take away.
    std::vector<QWidget*> nameParts_;
    QLineEdit* sample_ = nullptr;
    QLineEdit* startNumber_ = nullptr;
    ValuePopUp* serialDigits_ = nullptr;
    QStackedWidget* ruleRows_ = nullptr;
    QPushButton* colourButton_ = nullptr;
    // The colour panel: opened on the edited colour, left open beside the
    // window, closed with it.
    QColorDialog* colourPanel_ = nullptr;
    ValuePopUp* apps_ = nullptr;
    // What a pick in the transfer list runs, also when it changes no index.
    std::function<void(int)> appChosen_;
    std::vector<std::function<void()>> takenAtOk_;
    int acceptedApp_ = 0;
    bool closing_ = false;
    // The window that had the keys when this one opened: they go back to it.
    QPointer<QWidget> keysBefore_;
    platform::NotificationCenter::ObserverId closeObserver_ = 0;
    std::optional<TitleBarButtonsRest> titleBars_;
};

} // namespace solvane::options
