// The movie record destination, the audio input and the fine-resolution
// zoom: camera-first lists (PixelShift.h) with their own built-in lists and
// fallback codes.
#include "PixelShift.h"

namespace {

using Dc = IHvQK2DeviceControl;

constexpr uint32_t kSlots[] = {1, 2};
constexpr uint32_t kOffOn[] = {0, 1};

const HvPixelShiftTexts kRecordDestinationTexts {" Error in Reading MovieRecDestination.", nullptr,
    " Error getting values from config file.kHvTROVCapability_MovieRecDestination  ", nullptr,
    "%d %d %s %s %d CHvCapMovieRecordDestination WriteValue m_ulValue = %d",
    "Error in CHvCapMovieRecordDestination WriteValue",
    "%d %d %s %s %d CHvCapMovieRecordDestination SetValue ulOldValue = %d",
    "%d %d %s %s %d CHvCapMovieRecordDestination ulOperations = %d, bEventCall = %d,m_ulOperations = %d",
    "%d %d %s %s %d GetMovieRecDestination m_ulValue = %d, lEnumCount = %d"};
const HvPixelShiftTexts kAudioInputTexts{" Error in Reading AudioInputSelection.",
                                         "%d %d %s %s %d AudioInputSelection lEnumCount = %d",
                                         " Error getting values from config file.kHvTROVCapability_AudioInputSelection  ",
                                         "%d %d %s %s %d GetAudioInputSelection m_ulValue = %d",
                                         "%d %d %s %s %d CHvCapAudioInputSelection writevalue m_ulValue = %d",
                                         "Error in AudioInputSelection"};
const HvPixelShiftTexts kFineResZoomTexts{" Error in Reading FineResZoom.",
                                          "%d %d %s %s %d FineResZoom lEnumCount = %d",
                                          " Error getting values from config file.kHvTROVCapability_FineResZoom  ",
                                          "%d %d %s %s %d GetFineResZoom m_ulValue = %d",
                                          "%d %d %s %s %d CHvCapFineResZoom writevalue m_ulValue = %d",
                                          "Error in FineResZoom"};

// Its watchers learn its value on their own start; a new list is a new value.
const HvPixelShiftRow kRecordDestination{kHvClassCHvCapMovieRecordDestination,
                                         &Dc::GetMovieRecDestination,
                                         &Dc::SetMovieRecDestination,
                                         kSlots,
                                         1,
                                         false,
                                         false,
                                         false,
                                         true,
                                         &kRecordDestinationTexts};
const HvPixelShiftRow kAudioInput{kHvClassCHvCapAudioInputSelection,
                                  &Dc::GetAudioInputSelection,
                                  &Dc::SetAudioInputSelection,
                                  kOffOn,
                                  0,
                                  false,
                                  false,
                                  true,
                                  false,
                                  &kAudioInputTexts,
                                  true};
const HvPixelShiftRow kFineResZoom{kHvClassCHvCapFineResZoom,
                                   &Dc::GetFineResZoom,
                                   &Dc::SetFineResZoom,
                                   kOffOn,
                                   0,
                                   false,
                                   false,
                                   true,
                                   false,
                                   &kFineResZoomTexts,
                                   true};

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
