#pragma once
// Value conversions between the module's coding of a setting and the
// camera's, chosen by the model type the facade's source reported at open.
// Conversions that can meet an unknown value convert in place and answer
// whether they knew it; the others return the converted value.
#include <cstdint>

namespace hvfacade {

enum class Direction { ToCamera, ToModule };

// The model type of configuration-driven cameras, which mostly needs no conversion.
inline constexpr int32_t kModelFromConfig = 64;

bool convertSensitivity(int32_t& value, Direction direction, int32_t modelType);
bool convertMovieSensitivity(int32_t& value, Direction direction, int32_t modelType);
int32_t convertShutterSpeed(int32_t value, Direction direction);
int32_t convertSpecialShutterCode(int32_t value, Direction direction);
bool checkShootingMode(int32_t value, int32_t modelType);
int32_t convertFocalLength(int32_t value, Direction direction);
int32_t convertFNumber(int32_t value, Direction direction);
bool convertMovieISOAutoHiLimit(int32_t& value, Direction direction, int32_t modelType);

bool convertWBMode(int32_t& value, Direction direction, int32_t modelType);
bool convertMovieWBMode(int32_t& value, Direction direction, int32_t modelType);
bool checkExposureMode(int32_t& value, Direction direction, int32_t modelType);
bool convertFlashMode(int32_t& value, Direction direction, int32_t modelType);
int32_t checkFocusMode(int32_t value, int32_t modelType);
int32_t clampToEight(int32_t value, int32_t modelType);
int32_t convertNoiseReduction(int32_t value, Direction direction);
bool convertMovieNoiseReduction(int32_t& value, Direction direction, int32_t modelType);
bool convertVignette(int32_t& value, Direction direction);
bool convertWBAutoType(int32_t& value, Direction direction, int32_t modelType);
int32_t convertMovieWBAutoType(int32_t value, Direction direction);
bool convertEffectMode(int32_t& value, Direction direction);
bool convertRotatedFour(int32_t& value, Direction direction);
bool convertOffsetCode(int32_t& value, Direction direction, int32_t modelType);
bool convertModelListCode(int32_t& value, Direction direction, int32_t modelType);

} // namespace hvfacade
