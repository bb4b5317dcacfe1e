#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The value-label classes: scopes of string constants that panes compare,
// exactly and case-sensitively, with the camera bridge's display strings.
#define BEGIN_LABELS(cls) \
    class cls {           \
    public:               \
        cls() = delete;
#define LABEL(member, text) static constexpr std::string_view member = text;
#define END_LABELS() };
#include "app/shared/ValueLabels.def"
#undef BEGIN_LABELS
#undef LABEL
#undef END_LABELS

// The camera's bracketing order, compared with its current index.
class BracketingOrder {
public:
    BracketingOrder() = delete;
    // Metered, under, over.
    static constexpr std::int64_t Metered_Under_Over = 0;
    // Under, metered, over.
    static constexpr std::int64_t Under_Metered_Over = 1;
};

// The user setting an exposure-mode label names: "U1" to "U3" give the
// settings UserMode1 to UserMode3 (103 to 105); none for any other label.
constexpr std::optional<std::int32_t> userModeSettingOf(std::string_view exposureLabel)
{
    if (exposureLabel == ExposureModeType::UserMode1)
        return 103;
    if (exposureLabel == ExposureModeType::UserMode2)
        return 104;
    if (exposureLabel == ExposureModeType::UserMode3)
        return 105;
    return std::nullopt;
}

// Value codes the interface compares with numbers the camera reports.
enum class eHvUserMode : int {
    UserMode_NightLandscape, UserMode_PartyIndoor, UserMode_BeachSnow, UserMode_Sunset, UserMode_Duskdawn,
    UserMode_Petportrait, UserMode_Candlelight, UserMode_Blossom, UserMode_AutumnColors, UserMode_Food,
    UserMode_Silhouette, UserMode_Highkey, UserMode_Lowkey, UserMode_Portrait, UserMode_Landscape,
    UserMode_Child, UserMode_Sports, UserMode_Closeup, UserMode_NightPortrait, UserMode_Program,
    UserMode_SpeedPriority, UserMode_AperturePriority, UserMode_Manual, UserMode_Auto, UserMode_FlashOff,
    UserMode_NightVision, UserMode_ColorSketch, UserMode_Miniature, UserMode_SelectColor, UserMode_ToyCamera,
    UserMode_SuperVivid, UserMode_Pop, UserMode_PhotoIllustration,
};

enum class HvTROVSelectedSlot : int {
    kHVTROVSelectedSlot_NoCard, kHVTROVSelectedSlot_NoSpace, kHVTROVSelectedSlot_CardError,
    kHVTROVSelectedSlot_Slot1, kHVTROVSelectedSlot_Slot2, kHVTROVSelectedSlot_Slot1_Slot2,
    kHVTROVSelectedSlot_Single, kHVTROVSelectedSlot_NoSpace_Slot1, kHVTROVSelectedSlot_NoSpace_Slot2,
};

enum class HvTROVActiveSlot : int {
    kHvTROVActiveSlot_NoCard, kHvTROVActiveSlot_Slot1, kHvTROVActiveSlot_Slot2, kHvTROVActiveSlot_Slot1_Slot2,
};

// Construction from a raw value: no case for a value outside the declared ones.
template <class E>
constexpr std::optional<E> enumFromRaw(long long raw);

template <>
constexpr std::optional<eHvUserMode> enumFromRaw<eHvUserMode>(long long raw)
{
    if (raw < 0 || raw > int(eHvUserMode::UserMode_PhotoIllustration))
        return std::nullopt;
    return eHvUserMode(raw);
}

template <>
constexpr std::optional<HvTROVSelectedSlot> enumFromRaw<HvTROVSelectedSlot>(long long raw)
{
    if (raw < 0 || raw > int(HvTROVSelectedSlot::kHVTROVSelectedSlot_NoSpace_Slot2))
        return std::nullopt;
    return HvTROVSelectedSlot(raw);
}

template <>
constexpr std::optional<HvTROVActiveSlot> enumFromRaw<HvTROVActiveSlot>(long long raw)
{
    if (raw < 0 || raw > int(HvTROVActiveSlot::kHvTROVActiveSlot_Slot1_Slot2))
        return std::nullopt;
    return HvTROVActiveSlot(raw);
}
