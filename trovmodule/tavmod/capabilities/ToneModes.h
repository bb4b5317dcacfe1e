#pragma once
// The tone modes of movies by codec (SDR, H-Log, HLG) and the still Shadow
// Boost level: lists from the model layer, values from the camera; the
// codes pass through unchanged.
#include "CHvCodeList.h"

// A movie tone mode: the model layer's list (else SDR, H-Log, HLG) and the
// camera's current and default codes; its set bit follows the model
// layer's read-only rules after every read.
class CHvCapMovieToneMode : public CHvRowCodeList {
public:
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    // Ignores its argument: reads list and camera again and tells what changed.
    bool SetValue(uint32_t ignored) override;

    bool SetupEnumData() override;

protected:
    using CHvRowCodeList::CHvRowCodeList;

private:
    void applyReadOnlyRules();
};

#define HV_MOVIE_TONE_MEMBER(name)               \
    class name : public CHvCapMovieToneMode {    \
    public:                                      \
        name();                                  \
    };
HV_MOVIE_TONE_MEMBER(CHvCapMovieH265ToneMode)
HV_MOVIE_TONE_MEMBER(CHvCapMovieHRaw12bitToneMode)
HV_MOVIE_TONE_MEMBER(CHvCapMovieProResToneMode)
HV_MOVIE_TONE_MEMBER(CHvCapMovieProResRawHq12bitToneMode)
#undef HV_MOVIE_TONE_MEMBER

// Shadow Boost: the model layer's list is required (there is no built-in
// one); a camera value the list lacks selects the configured default.
class CHvCapShadow_Boost : public CHvCodeList {
public:
    CHvCapShadow_Boost();
    bool initialize() override;
    // Ignores its argument: reads list and camera again and tells what changed.
    bool SetValue(uint32_t ignored) override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

    bool SetupEnumData();

protected:
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};
