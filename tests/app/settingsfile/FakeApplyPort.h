#pragma once

// A port that records what an apply pass asks of the application, over a
// model the test fills; a write read back lands in the model as the camera
// would take it, so later steps see it.
#include "app/model/areas/AllDetails.h"
#include "app/settingsfile/apply/ApplyPort.h"

#include "app/model/AppSettings.h"

#include <optional>
#include <sstream>
#include <type_traits>

namespace settingsfiletest {

using namespace solvane;
using settingsfile::CameraWrite;

class FakeApplyPort : public settingsfile::ApplyPort {
public:
    std::shared_ptr<bridge::DeviceDetails> camera = std::make_shared<bridge::DeviceDetails>();
    bool movie = false;
    bool facade = true; // the camera facade, whose mode decides photo or movie
    settings::RestoreModal restore;
    std::vector<CameraWrite> writes;
    std::vector<std::string> events; // writes, pauses, reloads and the rest, in order
    std::vector<std::string> logs;
    std::string saveFolder;
    std::optional<bridge::HVSkinToneBalanceDataSet> dataSet;
    std::chrono::microseconds paused {0};

    std::shared_ptr<const bridge::DeviceDetails> model() override
    {
        return camera ? std::make_shared<bridge::DeviceDetails>(*camera) : nullptr;
    }
    bool isMovieMode() override { return facade && movie; }
    bool isPhotoMode() override { return facade && !movie; }
    void write(const CameraWrite& w) override
    {
        writes.push_back(w);
        events.push_back("write " + std::to_string(w.setting) + "=" + std::to_string(static_cast<long long>(w.value)));
        // Only a write read back changes the model before the pass's end.
        const bridge::SettingRow* row = bridge::findSetting(w.setting);
        if (w.readBack && camera && row && row->value)
            row->value(*camera) = static_cast<std::int32_t>(w.value);
    }
    void writeSkinToneDataSet(const bridge::HVSkinToneBalanceDataSet& set) override
    {
        dataSet = set;
        events.push_back("skin tone data set");
    }
    void reload(const std::vector<std::int32_t>& settings) override
    {
        std::ostringstream s;
        s << "reload";
        for (auto n : settings)
            s << ' ' << n;
        events.push_back(s.str());
    }
    void reloadAll() override { events.push_back("reload all"); }
    void readOperations() override { events.push_back("read operations"); }
    void editModel(const std::function<void(bridge::DeviceDetails&)>& change) override
    {
        if (camera)
            change(*camera);
    }
    void editRestore(const std::function<void(settings::RestoreModal&)>& change) override { change(restore); }
    void saveRestore() override { events.push_back("save restore"); }
    void setSaveFolder(const std::string& folder) override
    {
        saveFolder = folder;
        events.push_back("save folder");
    }
    void resendSavePaths() override { events.push_back("save paths"); }
    void saveMediaChanged() override { events.push_back("save media changed"); }
    void pause(std::chrono::microseconds d) override
    {
        paused += d;
        events.push_back("pause " + std::to_string(d.count()));
    }
    void blockControls(bool blocked) override { events.push_back(blocked ? "block" : "unblock"); }
    void warnInvalidSetting() override { events.push_back("warning"); }
    void postUpdateUI() override { events.push_back("UpdateUINotif"); }
    void log(const std::string& line) override { logs.push_back(line); }

    // The camera's present index (or value) of a list or number setting.
    void setCurrent(std::int32_t setting, std::int32_t value)
    {
        const bridge::SettingRow* row = bridge::findSetting(setting);
        if (camera && row && row->value)
            row->value(*camera) = value;
    }
    bool wrote(std::int32_t setting) const
    {
        for (const auto& w : writes)
            if (w.setting == setting)
                return true;
        return false;
    }
    std::optional<double> lastWrite(std::int32_t setting) const
    {
        for (auto it = writes.rbegin(); it != writes.rend(); ++it)
            if (it->setting == setting)
                return it->value;
        return std::nullopt;
    }
    bool logged(const std::string& part) const
    {
        for (const auto& l : logs)
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }
};

// A camera whose list for `follower` the write of `leader` changes, as an
// exposure mode changes the shutter speeds offered; the model is not told,
// since nothing in a pass reads it again. The camera module itself takes a
// position only below the length of its current list.
template <class Base> struct ListFollowsWrite : Base {
    std::int32_t leader = -1;
    std::int32_t follower = -1;
    std::size_t before = 0; // entries of the camera's list before and after `leader` is written
    std::size_t after = 0;
    std::optional<std::int32_t> taken; // the position of `follower` the camera took

    // The shutter speeds: `before` of them, `after` once the exposure mode is written.
    void shutterFollowsExposureMode(std::size_t entriesBefore, std::size_t entriesAfter)
    {
        leader = bridge::setting::ExposureMode;
        follower = bridge::setting::ShutterSpeed;
        before = entriesBefore;
        after = entriesAfter;
    }

    void write(const CameraWrite& w) override
    {
        Base::write(w);
        if (w.setting == leader)
            led_ = true;
        if (w.setting == follower && w.value >= 0 && w.value < static_cast<double>(led_ ? after : before))
            taken = static_cast<std::int32_t>(w.value);
    }

private:
    bool led_ = false;
};

// A camera offering `n` titles for the list of every setting the tests use.
inline void offerLists(bridge::DeviceDetails& d, std::size_t n)
{
    auto list = [n] {
        auto l = std::make_shared<bridge::TitleList>();
        for (std::size_t i = 0; i < n; ++i)
            l->push_back("t" + std::to_string(i));
        return l;
    };
    auto keyed = [n] { return std::make_shared<bridge::KeyedList>(n); };
    bridge::forEachField(d, [&](const char*, auto& field) {
        using Field = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, bridge::OwnedField<std::shared_ptr<bridge::TitleList>>>)
            field = list();
        else if constexpr (std::is_same_v<Field, bridge::OwnedField<std::shared_ptr<bridge::KeyedList>>>)
            field = keyed();
    });
    for (bridge::HvTROVRange* r :
        {&d.exposure().exposureComp, &d.exposure().internalFlashComp, &d.movie().movieRecMicrophoneValue})
        *r = {0, -3, 3, 19, 9, 9};
    d.colour().wBColorTemp = {5200, 2500, 10000, 0, 0, 0};
    d.colour().wBColorAdjust = {0, -12, 12, 0, 0, 0};
    d.pixelShift().pixelShiftShootingInterval = {0, 0, 30, 0, 0, 0};
}

} // namespace settingsfiletest
