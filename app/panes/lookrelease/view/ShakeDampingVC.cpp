#include "ShakeDampingVC.h"

namespace solvane::settingpane {

ShakeDampingVC::ShakeDampingVC(const std::string& nibName, DialogContext context, QWidget* parent)
    : SettingDialogVC(shakeDampingDialog(), nibName, std::move(context), parent)
{
}

void ShakeDampingVC::viewSetUp()
{
    list_ = new RadioRowListView(scale(), &box());
    list_->setAction([this](CameraIndex i) { buttonAction(i); });
    contentLayout().addWidget(list_);
}

void ShakeDampingVC::setupOperations()
{
    setLocatization();
    refreshControls();
}

std::vector<std::string> ShakeDampingVC::names() const
{
    const auto m = model();
    return m && m->shakeDampingArray ? *m->shakeDampingArray : std::vector<std::string> {};
}

void ShakeDampingVC::refreshControls()
{
    titleLabel().setText(context().text(shakeDampingDialogTitleKey(context().movieMode())));
    const auto m = model();
    const std::vector<std::string> list = names();
    const auto text = [this](std::string_view key) { return context().text(key); };
    list_->showRows(radioRows(m ? &list : nullptr, CameraIndex {m ? m->shakeDampingCurrentIndex : -1},
                        [&](const std::string& name) { return shakeDampingRowTitle(name, text); }),
        m != nullptr);
}

void ShakeDampingVC::buttonAction(CameraIndex row)
{
    // A row drawn before the list shrank writes nothing.
    if (row.value < 0 || row.value >= static_cast<std::int32_t>(names().size()))
        return;
    writeValue(row.value);
}

std::unique_ptr<SettingDialogVC> makeShakeDampingDialog(const FrameParameters&, const std::string& nibName, DialogContext context)
{
    return makeSettingDialog<ShakeDampingVC>(nibName, std::move(context));
}

} // namespace solvane::settingpane
