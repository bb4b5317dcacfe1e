#pragma once

// Conversion of property values between the camera's PTP data phases and the
// controller's DcPropData, per property and per model. Every read stays
// inside the bytes received; lists, texts and arrays are cut to the room of
// the record.

#include <cstddef>
#include <cstdint>
#include <string>

#include "DcTypes.h"

struct DcPropConfigRecord;

enum PtpDataType : uint16_t {
    DATA_TYPE_UNDEF = 0,
    DATA_TYPE_INT8 = 1,
    DATA_TYPE_UINT8 = 2,
    DATA_TYPE_INT16 = 3,
    DATA_TYPE_UINT16 = 4,
    DATA_TYPE_INT32 = 5,
    DATA_TYPE_UINT32 = 6,
    DATA_TYPE_INT64 = 7,
    DATA_TYPE_UINT64 = 8,
    DATA_TYPE_AUINT8 = 0x4002,
    DATA_TYPE_STR = 0xFFFF,
};

// Bytes of one value of a numeric PTP data type; 0 for the others.
size_t PtpTypeWidth(uint16_t type);

bool MakeDCPropData(const uint8_t* data, size_t size, DcPropData& prop, uint32_t modelBit);
bool MakeDCPropData4ByteCode(const uint8_t* data, size_t size, DcPropData& prop, uint32_t modelBit);
// Writes the data phase of a set into out (at most outSize bytes); 0 when the
// value cannot be converted.
uint32_t MakePTPPropData(DcPropData& prop, uint8_t* out, size_t outSize, uint32_t modelBit);

bool ConvertFlashMode(uint32_t& value, bool toDc, const DcPropConfigRecord* record);
bool ConvertFocusAreaMode(uint32_t& value, bool toDc, const DcPropConfigRecord* record);
bool ConvertMovieAfAreaMode(uint32_t& value, bool toDc, const DcPropConfigRecord* record);
bool ConvertImageSizeLongToString(const DcPropConfigRecord* record, uint32_t value, std::string& text);
uint32_t ConvertImageSizeStringToLongByModel(const DcPropConfigRecord* record, const std::string& text);
