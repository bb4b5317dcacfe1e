#pragma once

#include "app/controls/NSButton_Hover.h"

#include "platform/ui/Controls.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"


#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Layouts are built in code: a layout name stands for a function that makes
// the layout's top-level views. The panes register theirs by name.
class LayoutRegistry {
public:
    using Factory = std::function<std::vector<std::unique_ptr<QWidget>>()>;
    static LayoutRegistry& shared();
    void add(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }
    // The top-level views of the layout; none for an unknown name.
    std::vector<std::unique_ptr<QWidget>> load(const std::string& name) const;

private:
    std::map<std::string, Factory> factories_;
};

// Views that load themselves from the layout of their own name: the last
// top-level view of the type, or nothing.
template <class T>
struct NibLoadable {
    static std::unique_ptr<T> createFromNib(const LayoutRegistry& registry = LayoutRegistry::shared())
    {
        const std::string name = T::nibName();
        if (name.empty())
            return nullptr;
        auto objects = registry.load(name);
        std::unique_ptr<T> found;
        for (auto& object : objects) {
            if (auto* typed = dynamic_cast<T*>(object.get())) {
                object.release();
                found.reset(typed);
            }
        }
        return found;
    }
};

// The grid's scroll bar: the grey pattern as its whole background, a light
// knob and no track, whatever background was set before a drawing.
class OpaqGridScroller : public platform::ui::OpaqueScrollBar {
public:
    explicit OpaqGridScroller(Qt::Orientation o, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};

// A collection item's view with a thin white frame.
class GridCollectionItem : public platform::ui::View {
public:
    explicit GridCollectionItem(QWidget* parent = nullptr);
    platform::ui::View* gridView = nullptr;
};

// The row of the settings' choice tables: one radio button on #333333.
class RadioButtontableCell : public platform::ui::View {
public:
    static constexpr const char* kIdentifier = "RadioButtontableCell";
    explicit RadioButtontableCell(QWidget* parent = nullptr);
    NSButton_Hover* radioButton = nullptr;

protected:
    void drawRect(platform::ui::Painter& painter) override;
};

// The result of a spot white-balance measurement: a label over a centre view.
class SpotWBResultView : public platform::ui::View, public NibLoadable<SpotWBResultView> {
public:
    static std::string nibName() { return "SpotWBResultView"; }
    // Made in code: no outlets, so setup() has nothing to do.
    explicit SpotWBResultView(QWidget* parent = nullptr);
    void setup() {}
    platform::ui::View* contentView = nullptr;
    platform::ui::Label* resultLable = nullptr;
    platform::ui::View* centerView = nullptr;
};
