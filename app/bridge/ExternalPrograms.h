#pragma once

#include "app/bridge/CHvCameraControl.h"
#include "app/model/ImportedSettings.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Programs outside the application: the companion tools. They are started
// by absolute path with an argument list, never through a shell and never by
// a name taken from a file. Also the import of the older application's
// settings state.
namespace solvane::bridge {

// True for an absolute path to a regular file we may execute.
bool HvLSIsPlainFileAtPath(const std::string& path);
// Starts the tool with `arguments`; true when it was started.
bool HvLSLaunchToolAtPathAndArguments(const std::string& toolPath, const std::vector<std::string>& arguments);
// The notification application's starter, with its one argument "-a".
bool launchBLT2Starter(const std::string& toolPath);
// The interface language key, upper-cased; "JP" when none is known.
std::string getLang(const char* languageKey);

// Reads the blob; a state it cannot read gives zeros, flags off and "UNKNOWNCAMERA".
ImportedSettings readSHD2File(const std::uint8_t* data, std::size_t length);
// The name of the camera model that wrote a settings state, from its model
// code and camera type (each taken as a signed 16-bit number); "UNKNOWNCAMERA"
// for a model, or a type within a family told by type, that is not known.
std::string cameraModelName(std::int32_t modelCode, std::int32_t cameraType);
std::string cameraNameFromCameraControl(const CHvCameraControl& control);

} // namespace solvane::bridge
