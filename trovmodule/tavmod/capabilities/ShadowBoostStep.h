#pragma once
// The step of Shadow Boost bracketing: a short list of camera step codes
// that only the model layer gives.
#include "MovieRecordingOptions.h"

class CHvCapSHBBracketingStep : public CHvCapMovieChoice {
public:
    CHvCapSHBBracketingStep();
};
