/*
 * Builds the consent dialog and passes the user's choice to the callback. The constructor settles
 * the language first, then loads the texts and document that depend on it, and finally connects
 * the controls. A click on a choice runs findSelectedButton, which decides whether Next can be
 * used; Next runs pushNext, which reports the answer and ends the application.
 */
#include "TextpaneWindow.h"

#include <cstdio>

// The body must use resources_, because the parameter has already been moved from.
TextpaneWindow::TextpaneWindow(std::vector<std::string> arguments, std::filesystem::path resources,
                               std::function<void(const std::string&)> writeAnswer)
    : resources_(std::move(resources)),
      writeAnswer_(std::move(writeAnswer)),
      text_(new platform::ui::TextView(this)),
      agree_(new platform::ui::RadioButton(this)),
      disagree_(new platform::ui::RadioButton(this)),
      next_(new platform::ui::PushButton(this)),
      print_(new platform::ui::PushButton(this))
{
    // The diagnostic log of the language choice goes to standard error; the
    // answer alone goes to standard output.
    langName_ = textpane::chooseLanguage(arguments, resources_,
                                         [](const std::string& a) { std::fprintf(stderr, "%s\n", a.c_str()); });
    const auto table = textpane::localizedStringsDictionary(resources_, langName_);
    agree_->setText(QString::fromStdString(textpane::localizedString(table, "IDS_UI_BUTTON_SEND")));
    disagree_->setText(QString::fromStdString(textpane::localizedString(table, "IDS_UI_BUTTON_DO_NOT_SEND")));
    next_->setText(QString::fromStdString(textpane::localizedString(table, "IDS_UI_BUTTON_NEXT")));
    print_->setText(QString::fromStdString(textpane::localizedString(table, "IDS_UI_BUTTON_PRINT")));
    // Without a document the dialog still opens, with nothing loaded into the text view.
    if (const auto doc = textpane::usageInformationDocument(resources_, langName_)) {
        text_->loadDocument(*doc);
        text_->useControlTextColor();
    }
    setTitle(textpane::localizedString(table, "IDS_UI_OPERATIONINFO_TITLE"));
    setFloating();

    // At start no choice is on and Next waits for one.
    agree_->tag = 1;
    disagree_->tag = 0;
    next_->setEnabled(false);
    // Qt emits clicked for user clicks and click(), not for setChecked(), so changing a choice in
    // code leaves Next as it was.
    QObject::connect(agree_, &QRadioButton::clicked, this, [this] { findSelectedButton(*agree_); });
    QObject::connect(disagree_, &QRadioButton::clicked, this, [this] { findSelectedButton(*disagree_); });
    next_->setAction([this] { pushNext(); });
    print_->setAction([this] { pushPrint(); });

    addRow({text_}, true);
    addRow({agree_, disagree_});
    addRow({print_, next_}, false, true);
    resize(560, 460);
}

// The sender only affects Next and is not remembered; pushNext reads both buttons afresh.
void TextpaneWindow::findSelectedButton(platform::ui::RadioButton& sender)
{
    next_->setEnabled(textpane::nextEnabledAfterChoice(sender.isOn(), sender.tag));
}

void TextpaneWindow::pushNext()
{
    // Calling an empty std::function would throw, so a window without a callback just closes.
    if (writeAnswer_)
        writeAnswer_(textpane::answer(agree_->isOn(), disagree_->isOn()));
    close();
    // Closing the window does not end the event loop when quit-on-last-window-closed is off, as
    // main sets it, so the quit is explicit.
    platform::ui::quitApplication();
}

void TextpaneWindow::pushPrint() { text_->printModal(this); }
