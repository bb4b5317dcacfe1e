#pragma once
// Automatic ISO: the fine adjustment of the automatic slowest shutter time
// (a small whole-number range from the model layer) and automatic ISO while
// recording movies, which waits for recordings outside M, spot
// measurements, a raised mirror and exposure modes above M.
#include "CHvCapBoolean.h"
#include "CHvCapWholeRange.h"
#include "CHvHeldSetting.h"

class CHvCapISOAutoShutterTimeAutoValue : public CHvCapWholeRange {
public:
    CHvCapISOAutoShutterTimeAutoValue();
};

class CHvCapMovieISOControl : public CHvHeldSetting<CHvCapBoolean> {
public:
    CHvCapMovieISOControl();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

protected:
    bool isHeld() override;
};
