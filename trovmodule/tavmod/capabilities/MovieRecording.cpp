// The movie record destination, the audio input and the fine-resolution
// zoom: camera-first lists (PixelShift.h) with their own built-in lists and
// fallback codes.
#include "PixelShift.h"

namespace {

using Dc = IHvQK2DeviceControl;

constexpr uint32_t kSlots[] = {1, 2};
constexpr uint32_t kOffOn[] = {0, 1};

// Its watchers learn its value on their own start; a new list is a new value.
const HvPixelShiftRow kRecordDestination{kHvClassCHvCapMovieRecordDestination,
                                         &Dc::GetMovieRecDestination,
                                         &Dc::SetMovieRecDestination,
                                         kSlots,
                                         1,
                                         false,
                                         false,
                                         false,
                                         true};
const HvPixelShiftRow kAudioInput{kHvClassCHvCapAudioInputSelection,
                                  &Dc::GetAudioInputSelection,
                                  &Dc::SetAudioInputSelection,
                                  kOffOn,
                                  0,
                                  false,
                                  false};
const HvPixelShiftRow kFineResZoom{kHvClassCHvCapFineResZoom, &Dc::GetFineResZoom, &Dc::SetFineResZoom, kOffOn, 0,
                                   false, false};

} // namespace

CHvCapMovieRecordDestination::CHvCapMovieRecordDestination() : CHvCapPixelShiftSetting(kRecordDestination)
{
    m_bEventsOnceStarted = true;
}
CHvCapAudioInputSelection::CHvCapAudioInputSelection() : CHvCapPixelShiftSetting(kAudioInput) {}
CHvCapFineResZoom::CHvCapFineResZoom() : CHvCapPixelShiftSetting(kFineResZoom) {}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/MovieRecording.def"
#undef HV_CLASS
#undef HV_CAPABILITY
