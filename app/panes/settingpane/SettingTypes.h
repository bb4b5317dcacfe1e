#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <vector>

// A camera index is a position in the camera's own list of a setting; a list
// position is a position in what a control shows, which may leave camera
// entries out ("Bulb", "Time", " Auto"). The two never mix unnoticed.
namespace solvane::settingpane {

struct CameraIndex {
    std::int32_t value = 0;
    friend auto operator<=>(const CameraIndex&, const CameraIndex&) = default;
};

struct ListPosition {
    std::int32_t value = 0;
    friend auto operator<=>(const ListPosition&, const ListPosition&) = default;
};

// The camera indexes of a display list, one per position. Every translation
// between the two goes through it.
class DisplayList {
public:
    DisplayList() = default;
    explicit DisplayList(std::vector<CameraIndex> indexes)
        : indexes_(std::move(indexes))
    {
    }
    // A list that leaves nothing out: position p is camera index p.
    static DisplayList whole(std::int32_t count);

    std::int32_t count() const { return static_cast<std::int32_t>(indexes_.size()); }
    std::optional<CameraIndex> cameraIndexAt(ListPosition p) const;
    // None when the camera's value is one the list leaves out.
    std::optional<ListPosition> positionOf(CameraIndex i) const;

private:
    std::vector<CameraIndex> indexes_;
};

} // namespace solvane::settingpane
