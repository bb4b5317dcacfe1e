/*
 * Translates camera properties between PTP data-phase bytes and DcPropData, in both directions.
 * When reading, the two public entry points share makeDc, which finds the property's config
 * record, asks readRuleOf how that selector is laid out, and then converts a bare value itself or
 * hands a full description to readDescription. When writing, MakePTPPropData tries the record's
 * conversion list, then the tables built in here, then a plain write by data type. Both directions
 * share the same tables, so one edit to a pair changes reading and writing together. The model bit
 * selects tables and rules, and the op code in the record, not the data, decides whether the bytes
 * are taken as a value or a description.
 */
#include "DcPropConvert.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "DcConfig.h"
#include "DcInternal.h"
#include "DcLog.h"
#include "DcPropTable.h"
#include "ptp/ByteReader.h"
#include "ptp/ByteWriter.h"
#include "ptp/PtpText.h"

namespace {

constexpr const char* kUnit = "Dc_Property";

using Pair = std::pair<int64_t, int64_t>; // DC value, PTP value

// Packs a fraction into one 32-bit pattern, numerator in the upper 16 bits and denominator in the
// lower: ratio(1, 60) is 0x0001003C. The denominator must stay below 0x10000 or it would carry
// into the numerator.
constexpr int64_t ratio(int64_t n, int64_t d) { return n * 0x10000 + d; }

const Pair kWhiteBalance[] = {{0, 2},      {1, 6},      {2, 5},      {3, 4},      {4, 7},     {5, 0x8010},
                              {6, 0x8011}, {7, 0x8012}, {8, 0x8013}, {9, 0x8016}, {10, 0x8015}};
const Pair kMetering[] = {{0, 3}, {1, 2}, {2, 4}, {4, 0x8010}};
const Pair kExposureProgram[] = {{0, 2},       {1, 3},       {2, 4},       {3, 1},       {5, 0x8010},
                                 {14, 0x8018}, {15, 0x8050}, {16, 0x8051}, {17, 0x8019}, {18, 0x8052}};
// The DC keys have gaps (4 is followed by 8, 11 by 240), so the key is searched for and must not
// be used as an index into the array.
const Pair kStillCapture[] = {{0, 1},        {1, 0x8010},   {2, 2},        {3, 0x8011},   {4, 0x8012},
                              {8, 0x8016},   {10, 0x8018},  {11, 0x8019},  {240, 0x8100}, {241, 0x811E},
                              {242, 0x8178}, {243, 0x813C}, {244, 0x810F}};
const Pair kFocusMode[] = {{0, 1}, {1, 0x8010}, {2, 0x8011}, {3, 0x8012}, {4, 0x8013}};
const Pair kBracketingStep[] = {{0, 2}, {1, 3}, {2, 4}, {3, 6}, {4, 12}, {5, 18}};
const Pair kMovieMetering[] = {{0, 3}, {1, 2}, {2, 0x8010}};
// Entries 2 to 8 are ratio(1, d) written in hex, for example 0x0001003C for 1/60. Entries 0 and 1
// repeat the patterns of 8 and 2 with the top bit set, so the whole 32-bit word has to be
// compared, and read as unsigned.
const Pair kFlashSync[] = {{0, 0x800100FA}, {1, 0x800100C8}, {2, 0x000100C8}, {3, 0x000100A0}, {4, 0x0001007D},
                           {5, 0x00010064}, {6, 0x00010050}, {7, 0x0001003C}, {8, 0x000100FA}};
const Pair kSlowLimits[] = {{0, ratio(1, 60)}, {1, ratio(1, 30)}, {2, ratio(1, 15)}, {3, ratio(1, 8)},
                            {4, ratio(1, 4)},  {5, ratio(1, 2)},  {6, ratio(1, 1)},  {7, ratio(2, 1)},
                            {8, ratio(4, 1)},  {9, ratio(8, 1)},  {10, ratio(15, 1)}, {11, ratio(30, 1)}};
// Fractions are matched as packed patterns, not by their numeric value. ratio(10, 25) is
// 0x000A0019, and an equal fraction such as 2/5 would not be found, so the unreduced forms must
// stay as they are. The last entry is no ratio and matches only an unsigned reading of 0xFFFFFFFF.
const Pair kShutterTimes[] = {
    {0, ratio(1, 4000)},  {1, ratio(1, 3200)},  {2, ratio(1, 2500)},  {3, ratio(1, 2000)}, {4, ratio(1, 1600)},
    {5, ratio(1, 1250)},  {6, ratio(1, 1000)},  {7, ratio(1, 800)},   {8, ratio(1, 640)},  {9, ratio(1, 500)},
    {10, ratio(1, 400)},  {11, ratio(1, 320)},  {12, ratio(1, 250)},  {13, ratio(1, 200)}, {14, ratio(1, 160)},
    {15, ratio(1, 125)},  {16, ratio(1, 100)},  {17, ratio(1, 80)},   {18, ratio(1, 60)},  {19, ratio(1, 50)},
    {20, ratio(1, 40)},   {21, ratio(1, 30)},   {22, ratio(1, 25)},   {23, ratio(1, 20)},  {24, ratio(1, 15)},
    {25, ratio(1, 13)},   {26, ratio(1, 10)},   {27, ratio(1, 8)},    {28, ratio(1, 6)},   {29, ratio(1, 5)},
    {30, ratio(1, 4)},    {31, ratio(1, 3)},    {32, ratio(10, 25)},  {33, ratio(1, 2)},   {34, ratio(10, 16)},
    {35, ratio(10, 13)},  {36, ratio(1, 1)},    {37, ratio(13, 10)},  {38, ratio(16, 10)}, {39, ratio(2, 1)},
    {40, ratio(25, 10)},  {41, ratio(3, 1)},    {42, ratio(4, 1)},    {43, ratio(5, 1)},   {44, ratio(6, 1)},
    {45, ratio(8, 1)},    {46, ratio(10, 1)},   {47, ratio(13, 1)},   {48, ratio(15, 1)},  {49, ratio(20, 1)},
    {50, ratio(25, 1)},   {51, ratio(30, 1)},   {52, 0xFFFFFFFF}};
const Pair kSel107[] = {{0, 1}, {1, 0}};
const Pair kSel124[] = {{0, 3}, {1, 0}};
const Pair kSel127[] = {{0, 2}, {1, 3}, {2, 6}};
const Pair kSel240[] = {{0, 0}, {1, 3}, {2, 2}};
const Pair kFlashMode[] = {{0, 0x8010}, {1, 0x8011}, {2, 0x8012}, {3, 4}, {4, 0x8013}, {5, 2}};
const Pair kFocusArea[] = {{0, 2},       {1, 0x8010},  {2, 0x8011},  {3, 0x8017},  {4, 0x8018},
                           {5, 0x8019},  {7, 0x8012},  {10, 0x8015}, {11, 0x8013}, {12, 0x8014},
                           {13, 0x8016}, {14, 0x801C}, {15, 0x801D}, {16, 0x801A}, {17, 0x801B},
                           {18, 0x8020}, {19, 0x8021}, {20, 0x801E}, {21, 0x801F}};
const Pair kMovieAfArea[] = {{0, 0x8010}, {1, 0x8011}, {2, 0x8018}, {3, 0x8019}, {4, 0},      {5, 1},
                             {6, 2},      {7, 3},      {8, 0x801A}, {9, 0x801B}, {10, 0x8020}, {11, 0x8021}};

// Packs four 16-bit fields into one 64-bit value: frame(1920, 1080, 60) is 0x07800438003C0000. The
// parameters are 64-bit so that the shifts by 48 and 32 keep their bits.
constexpr int64_t frame(int64_t w, int64_t h, int64_t rate, int64_t mode = 0)
{
    return (w << 48) | (h << 32) | (rate << 16) | mode;
}
// DC numbers depend on the model: 1920x1080 at 60 is 3 in this table but 5 in kFrames1000. A value
// converted with one model's table must not be written back with another's.
const Pair kFrames2000[] = {
    {0, frame(3840, 2160, 30)},  {1, frame(3840, 2160, 25)},  {2, frame(3840, 2160, 24)},
    {3, frame(1920, 1080, 60)},  {4, frame(1920, 1080, 50)},  {5, frame(1920, 1080, 30)},
    {6, frame(1920, 1080, 25)},  {7, frame(1920, 1080, 24)},  {18, frame(1920, 1080, 120)},
    {19, frame(1920, 1080, 100)}, {22, frame(3840, 2160, 60)}, {23, frame(3840, 2160, 50)},
    {30, frame(8256, 4644, 60)}, {31, frame(8256, 4644, 50)}, {32, frame(8256, 4644, 30)},
    {33, frame(8256, 4644, 25)}, {34, frame(8256, 4644, 24)}, {35, frame(4128, 2322, 120)},
    {36, frame(4128, 2322, 100)}, {37, frame(4128, 2322, 60)}, {38, frame(4128, 2322, 50)},
    {39, frame(4128, 2322, 30)}, {40, frame(4128, 2322, 25)}, {41, frame(4128, 2322, 24)},
    {42, frame(5392, 3032, 60)}, {43, frame(5392, 3032, 50)}, {44, frame(5392, 3032, 30)},
    {45, frame(5392, 3032, 25)}, {46, frame(5392, 3032, 24)}, {47, frame(7680, 4320, 30)},
    {48, frame(7680, 4320, 25)}, {49, frame(7680, 4320, 24)}, {50, frame(3840, 2160, 120)},
    {51, frame(3840, 2160, 100)}};
// The order of rows matters here, because frameTable hands out the first 13 of them to two other
// models. A row inserted before the last two would shift what those models accept.
const Pair kFrames1000[] = {
    {0, frame(3840, 2160, 30)},          {1, frame(3840, 2160, 25)},          {2, frame(3840, 2160, 24)},
    {3, frame(1920, 1080, 120)},         {4, frame(1920, 1080, 100)},         {5, frame(1920, 1080, 60)},
    {6, frame(1920, 1080, 50)},          {7, frame(1920, 1080, 30)},          {8, frame(1920, 1080, 25)},
    {9, frame(1920, 1080, 24)},          {10, frame(1920, 1080, 30, 0x0128)}, {11, frame(1920, 1080, 25, 0x0128)},
    {12, frame(1920, 1080, 24, 0x0132)}, {13, frame(3840, 2160, 60)},         {14, frame(3840, 2160, 50)}};
// Rows 5 and 12 share size and rate and differ only in the low 16 bits, so the mode field has to
// take part in the comparison.
const Pair kFrames200[] = {
    {0, frame(3840, 2160, 30)},          {1, frame(3840, 2160, 25)},          {2, frame(3840, 2160, 24)},
    {3, frame(1920, 1080, 60)},          {4, frame(1920, 1080, 50)},          {5, frame(1920, 1080, 30)},
    {6, frame(1920, 1080, 25)},          {7, frame(1920, 1080, 24)},          {10, frame(1920, 1080, 60, 0x0200)},
    {11, frame(1920, 1080, 50, 0x0200)}, {12, frame(1920, 1080, 30, 0x0200)}, {13, frame(1920, 1080, 25, 0x0200)},
    {14, frame(1920, 1080, 24, 0x0200)}, {20, frame(1280, 720, 60)},          {21, frame(1280, 720, 50)}};

// Picks the frame list for a model bit. An empty span means that the model has no table; the
// callers test for it and then pass the number through unconverted instead of failing.
std::span<const Pair> frameTable(uint32_t modelBit)
{
    switch (modelBit) {
    case 0x2000:
        return kFrames2000;
    case 0x1000:
        return kFrames1000;
    case 0x200:
    case 0x400:
        return kFrames200;
    case 0x800:
    case 0x4000:
        // Keeps DC values 0 to 12 and leaves out 13 and 14, the 3840x2160 entries at 60 and 50.
        return std::span<const Pair>(kFrames1000).first(13);
    default:
        return {};
    }
}

// Returns the first pair whose PTP side is equal. The optional is needed because 0 is a real DC
// value in these tables and could not also mean "not found".
std::optional<int64_t> dcOf(std::span<const Pair> table, int64_t ptp)
{
    for (const Pair& p : table)
        if (p.second == ptp)
            return p.first;
    return std::nullopt;
}

std::optional<int64_t> ptpOf(std::span<const Pair> table, int64_t dc)
{
    for (const Pair& p : table)
        if (p.first == dc)
            return p.second;
    return std::nullopt;
}

bool inSet(uint32_t value, std::initializer_list<uint32_t> set)
{
    return std::find(set.begin(), set.end(), value) != set.end();
}

// These lists live at namespace scope, which keeps their backing arrays alive for the whole
// program. An initializer_list returned from a function or stored from a temporary would point to
// an array that is already gone.
const std::initializer_list<uint32_t> kModels6 = {0x100, 0x200, 0x800, 0x1000, 0x2000, 0x4000};
const std::initializer_list<uint32_t> kModels5 = {0x100, 0x200, 0x800, 0x1000, 0x2000};
const std::initializer_list<uint32_t> kModels4 = {0x100, 0x200, 0x800, 0x2000};

// The codec's reader as the rules below use it: numbers of a given width, a
// failed read giving 0 and leaving the reader failed, texts in UTF-8.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : m_in(std::span<const uint8_t>(data, size)) {}
    bool ok() const { return m_in.ok(); }
    void seek(size_t at) { m_in.seek(at); }
    // Goes through the signed 64-bit result and back, which keeps every bit, so an 8-byte value
    // with its top bit set survives the round trip.
    uint64_t unsignedValue(size_t bytes) { return static_cast<uint64_t>(value(bytes, false)); }
    int64_t value(size_t bytes, bool isSigned)
    {
        int64_t v = 0;
        m_in.readInteger(bytes, isSigned, v);
        return v;
    }
    std::string string()
    {
        std::string text;
        m_in.readString(text);
        return text;
    }

private:
    solvane::ptp::ByteReader m_in;
};

} // namespace

// Gives the byte width of a numeric type. Strings, arrays and unknown types give 0, which the
// writing code uses as its test for "not a number".
size_t PtpTypeWidth(uint16_t type)
{
    switch (type) {
    case DATA_TYPE_INT8:
    case DATA_TYPE_UINT8:
        return 1;
    case DATA_TYPE_INT16:
    case DATA_TYPE_UINT16:
        return 2;
    case DATA_TYPE_INT32:
    case DATA_TYPE_UINT32:
        return 4;
    case DATA_TYPE_INT64:
    case DATA_TYPE_UINT64:
        return 8;
    default:
        return 0;
    }
}

namespace {

// Decides whether a value is sign-extended when it is read, which matters for list matching: the
// byte 0xFF becomes -1 or 255. The 64-bit signed type needs no place here, since makeDc refuses it
// before any value is read.
bool typeSigned(uint16_t type) { return type == DATA_TYPE_INT8 || type == DATA_TYPE_INT16 || type == DATA_TYPE_INT32; }

// PTP to DC through the model's conversion list.
std::optional<uint32_t> listToDc(const DcPropConfigRecord* record, int64_t ptp)
{
    // A missing record and a value that is not listed give the same answer, so the caller falls
    // back to the raw number in both cases. If two entries share a PTP value, the first one wins.
    if (record == nullptr)
        return std::nullopt;
    for (const PropConvEntry& e : record->conversions)
        if (e.llPtpValue == ptp)
            return e.ulDcValue;
    return std::nullopt;
}

// Selects the branch in makeDc or readDescription that handles a property. A new rule needs a case
// in one of them: one that neither names reaches readDescription's default and fails.
enum class Rule {
    Bare,
    EnumDesc,
    RangeDesc,
    RangeAsEnum,
    ImageSize,
    Text,
    ByteArrays,
    ValueTable,
    ExposureComp,
    FlashEnum,
    FocusAreaEnum,
    MovieAfEnum,
    Aperture,
    Desc208,
    Desc209,
    Split64,
    Tenth,
    MovieFrame,
    Prop48,
    Prop105,
    ValueArith, // 135 on other models, 287
};

// Says what kind of data a rule can work on. makeDc checks it in extended mode only, and Any
// switches that check off.
enum class Form { Any, Desc, Value };

// One property's reading instructions, filled in by readRuleOf and not changed by the code that
// carries them out. The defaults describe a bare value with no conversion.
struct ReadRule {
    Rule rule = Rule::Bare;
    Form form = Form::Any;
    size_t width = 0; // element width of a description, bytes
    bool isSigned = false;
    // When set, the get/set byte of the description is copied to the property; otherwise ucGetSet
    // keeps what the caller had in it.
    bool getSet = false;
    // When cleared, description values are stored raw even if the config record has a conversion
    // list.
    bool useList = true;
    // Makes the description be read with the longer, 4-byte property code even when the call came
    // through the plain entry point.
    bool extendedAlways = false;
    std::span<const Pair> table{};
};

ReadRule descRule(Rule rule, size_t width, bool getSet, bool isSigned = false)
{
    ReadRule r;
    r.rule = rule;
    r.form = Form::Desc;
    r.width = width;
    r.getSet = getSet;
    r.isSigned = isSigned;
    return r;
}

ReadRule valueTable(std::span<const Pair> table)
{
    ReadRule r;
    r.rule = Rule::ValueTable;
    r.form = Form::Value;
    r.table = table;
    return r;
}

bool among(uint16_t s, std::initializer_list<uint16_t> set) { return std::find(set.begin(), set.end(), s) != set.end(); }

bool inRanges(uint16_t s, std::initializer_list<std::pair<uint16_t, uint16_t>> ranges)
{
    for (const auto& [a, b] : ranges)
        if (s >= a && s <= b)
            return true;
    return false;
}

// The reading rule of a selector; extended tells MakeDCPropData4ByteCode.
std::optional<ReadRule> readRuleOf(uint16_t s, bool extended, uint32_t model, bool valueRead, uint16_t kind)
{
    if (among(s, {0, 1, 296}))
        return descRule(Rule::ImageSize, 0, false);
    if (among(s, {3, 69}))
        return valueTable(kWhiteBalance);
    if (among(s, {4, 41, 47, 64, 168, 169, 188, 290}))
        return descRule(Rule::EnumDesc, 4, among(s, {168, 169, 188, 290}));
    if (inRanges(s, {{26, 31}, {88, 93}}) || among(s, {156, 162, 163})) {
        ReadRule r;
        r.rule = Rule::Text;
        return r;
    }
    if (s == 33) {
        if (!extended)
            return std::nullopt;
        if (valueRead) {
            dclog::format("%d %d %s %s %d DC_PSHT_COLOR_SPACE VUC_GetDevicePropValueEx", dclog::kError,
                          dclog::kCatDriver, kUnit, "MakeDCPropData4ByteCode", __LINE__);
            return std::nullopt;
        }
        return descRule(Rule::EnumDesc, 1, true);
    }
    // Skin softening's set is allowed by the camera's flag whenever the camera lists values.
    if (among(s, {38, 197}) || (extended && among(s, {295, 301, 302, 306, 307})))
        return descRule(Rule::EnumDesc, 2, extended && s == 302);
    if (s == 40) {
        // Only these models use the shutter table. On others there is no rule, and the number goes
        // through as it came.
        if (!inSet(model, kModels6))
            return std::nullopt;
        return valueTable(kShutterTimes);
    }
    if (s == 42) {
        ReadRule r;
        r.rule = Rule::MovieFrame;
        return r;
    }
    if (among(s, {44, 132, 142, 143}) || (extended && s == 310))
        return descRule(Rule::RangeDesc, 1, true);
    if (s == 48) {
        ReadRule r;
        r.rule = Rule::Prop48;
        return r;
    }
    if (s == 105) {
        ReadRule r = descRule(Rule::Prop105, 1, true);
        return r;
    }
    // 102 (movie look profile) and 277 (extended shutter speeds) too: both are
    // read as descriptions, whose first bytes are the property code, not the value.
    if (among(s, {102, 106, 114, 115, 151, 153, 155, 194, 195, 196, 198, 206, 237, 245, 246, 248, 251, 252, 254, 256,
                  266, 277, 312}) ||
        inRanges(s, {{108, 112}, {117, 120}, {164, 167}}) || (!extended && among(s, {288, 311})))
        return descRule(Rule::EnumDesc, 1, true);
    if (s == 107)
        return valueTable(kSel107);
    if (s == 116)
        return descRule(Rule::MovieAfEnum, 2, true);
    if (s == 121)
        return descRule(Rule::ByteArrays, 1, true);
    if (s == 124)
        return inSet(model, kModels4) ? std::optional(valueTable(kSel124)) : std::nullopt;
    if (among(s, {127, 272}))
        return inSet(model, kModels5) ? std::optional(valueTable(kSel127)) : std::nullopt;
    if (s == 135) {
        if (inSet(model, kModels6))
            return valueTable(kFlashSync);
        ReadRule r;
        r.rule = Rule::ValueArith;
        r.form = Form::Value;
        return r;
    }
    if (s == 136)
        return valueTable(kSlowLimits);
    if (s == 139) {
        // For the listed models, and for value reads on any model, the property has no description
        // rule and its bare value is used.
        if (inSet(model, {1, 2, 4, 8, 16, 32, 0x80, 0x400}) || valueRead)
            return std::nullopt;
        ReadRule r = descRule(Rule::EnumDesc, 1, true);
        r.useList = false;
        return r;
    }
    if (s == 149) {
        // Returning a default rule is not the same as returning none. Rule::Bare makes makeDc
        // accept the bare value even for an extended description operation, where a missing rule
        // would make it fail.
        if (kind != 1) {
            ReadRule r;
            return r;
        }
        ReadRule r = descRule(Rule::EnumDesc, 1, true);
        r.form = Form::Any;
        return r;
    }
    if (s == 150)
        return descRule(Rule::EnumDesc, 2, true);
    if (s == 170)
        return descRule(Rule::RangeAsEnum, 1, true, true);
    if (among(s, {171, 189}))
        return descRule(Rule::Aperture, 2, true);
    if (s == 172)
        return valueTable(kMetering);
    if (s == 173)
        return descRule(Rule::FlashEnum, 2, true);
    if (s == 174)
        return valueTable(kExposureProgram);
    if (among(s, {175, 190}))
        return descRule(Rule::ExposureComp, 2, true, true);
    if (among(s, {176, 267, 278}))
        return valueTable(kStillCapture);
    if (s == 177)
        return descRule(Rule::RangeDesc, 2, false);
    if (among(s, {178, 265}))
        return descRule(Rule::FocusAreaEnum, 2, true);
    if (s == 180)
        return valueTable(kBracketingStep);
    if (s == 193)
        return valueTable(kMovieMetering);
    if (s == 208)
        return descRule(Rule::Desc208, 2, true);
    if (s == 209)
        return descRule(Rule::Desc209, 4, false);
    if (s == 215)
        return valueTable(kFocusMode);
    if (s == 240)
        return valueTable(kSel240);
    if (s == 244)
        return descRule(Rule::RangeDesc, 1, true, true);
    if (s == 249)
        return descRule(Rule::RangeDesc, 4, true);
    if (among(s, {259, 260})) {
        ReadRule r;
        r.rule = Rule::Split64;
        r.form = Form::Value;
        return r;
    }
    if (among(s, {263, 264})) {
        ReadRule r;
        r.rule = Rule::Tenth;
        r.form = Form::Value;
        return r;
    }
    if (among(s, {279, 280})) {
        if (!extended)
            return std::nullopt;
        // Width 1 also tells the Desc208 branch to store the current value only; the default is
        // stored for width 2.
        ReadRule r = descRule(Rule::Desc208, 1, false);
        r.extendedAlways = true;
        return r;
    }
    if (among(s, {281, 282, 283, 284, 285, 289, 291, 292}) ||
        (extended && among(s, {288, 303, 304, 305, 308, 309, 311, 313, 314, 315, 316, 317}))) {
        ReadRule r = descRule(Rule::EnumDesc, 1, true);
        r.extendedAlways = true;
        return r;
    }
    if (s == 287) {
        ReadRule r;
        r.rule = Rule::ValueArith;
        r.form = Form::Value;
        return r;
    }
    return std::nullopt;
}

struct Description {
    uint8_t getSet = 0;
    int64_t factory = 0;
    int64_t current = 0;
};

// Reads the head of a description: code, type, get/set, default, current, form.
Description readHead(Reader& in, bool extended, size_t width, bool isSigned)
{
    // The property code takes 2 bytes in a plain description and 4 in an extended one; the type
    // field follows it. With width 2, the plain layout has the type at 2, get/set at 4, the
    // default at 5, the current value at 7, the form flag at 9, and the form's own data from 10.
    // In the extended layout each of these offsets is 2 higher.
    in.seek(extended ? 4 : 2);
    in.unsignedValue(2);
    Description d;
    d.getSet = static_cast<uint8_t>(in.unsignedValue(1));
    // The width must be that of the dataset's values. A wrong one would misread the default and
    // also shift the current value and all that follows it. The reader is left just behind the
    // form flag, where the callers go on reading.
    d.factory = in.value(width, isSigned);
    d.current = in.value(width, isSigned);
    in.unsignedValue(1);
    return d;
}

void logDefault(const char* function, int line)
{
    dclog::format("%d %d %s %s %d %s", dclog::kError, dclog::kCatDriver, kUnit, function, line, "Default value.");
}

// Fills the enumeration values; the count is cut to the record's room.
template <class Convert>
bool readEnumValues(Reader& in, DcPropData& prop, size_t width, bool isSigned, Convert convert)
{
    const size_t count = static_cast<size_t>(in.unsignedValue(2));
    // Values beyond the record's capacity stay unread, which is fine because nothing after the
    // enumeration is needed. The count is stored even if a read failed on the way, so the caller
    // must look at the result before using the list.
    const size_t kept = std::min<size_t>(count, kDcEnumCapacity);
    for (size_t i = 0; i < kept; ++i)
        prop.alEnumValue[i] = convert(in.value(width, isSigned));
    prop.usNumOfValues = static_cast<uint8_t>(std::min<size_t>(kept, 0xFF));
    return in.ok();
}

// Converts thousandths to a scale of six units per 1000. Division truncates toward zero, so the
// remainder keeps the sign: 1333 gives q 1 and r 333, hence 6 + 2 = 8, and -1666 gives q -1 and r
// -666, hence -6 - 4 = -10. A remainder other than 333, 500 or 666 is dropped, so 1250 becomes 6.
bool applyExposureCompIn(int64_t ptp, int32_t& dc)
{
    const int64_t q = ptp / 1000;
    const int64_t r = ptp - 1000 * q;
    int64_t mapped = 0;
    if (ptp > 0)
        mapped = r == 333 ? 2 : r == 500 ? 3 : r == 666 ? 4 : 0;
    else
        mapped = r == -333 ? -2 : r == -500 ? -3 : r == -666 ? -4 : 0;
    dc = static_cast<int32_t>(6 * q + mapped);
    return true;
}

// Reverses applyExposureCompIn: 8 gives 1333 and -10 gives -1666. Remainders of 1 and 5, of either
// sign, have no PTP counterpart; 7, for example, gives no result, and the write then fails instead
// of rounding.
std::optional<int64_t> exposureCompOut(int32_t dc)
{
    const int32_t q = dc / 6;
    const int32_t r = dc - 6 * q;
    int64_t amount = 0;
    if (r == 0)
        amount = 0;
    else if (dc > 0 && (r == 2 || r == 3 || r == 4))
        amount = r == 2 ? 333 : r == 3 ? 500 : 666;
    else if (dc <= 0 && (r == -2 || r == -3 || r == -4))
        amount = r == -2 ? -333 : r == -3 ? -500 : -666;
    else
        return std::nullopt;
    return 1000 * static_cast<int64_t>(q) + amount;
}

// Shared by the flash, focus area and movie AF converters; value is both input and output. The
// model's own list is asked first and the built-in table second, so a listed entry overrides the
// table. If neither knows the value, the fallback for that direction is stored if there is one,
// and fallbackOk becomes the result.
bool converter(std::span<const Pair> table, const char* name, const char* failText, uint32_t& value, bool toDc,
               const DcPropConfigRecord* record, std::optional<uint32_t> dcFallback, std::optional<uint32_t> ptpFallback,
               bool fallbackOk)
{
    if (record != nullptr && !record->conversions.empty()) {
        for (const PropConvEntry& e : record->conversions) {
            // The PTP side is compared with the zero-extended 32-bit value, so a list entry
            // holding a negative number does not match here.
            if (toDc ? e.llPtpValue == static_cast<int64_t>(value) : e.ulDcValue == value) {
                value = toDc ? e.ulDcValue : static_cast<uint32_t>(e.llPtpValue);
                return true;
            }
        }
    }
    const std::optional<int64_t> mapped = toDc ? dcOf(table, value) : ptpOf(table, value);
    if (mapped) {
        value = static_cast<uint32_t>(*mapped);
        return true;
    }
    // Logged before the fallback is stored, so that the line shows the value that could not be
    // converted.
    dclog::format("%d %d %s %s %d %s %d", dclog::kError, dclog::kCatFailure, kUnit, name, __LINE__, failText, value);
    if (toDc && dcFallback)
        value = *dcFallback;
    if (!toDc && ptpFallback)
        value = *ptpFallback;
    return fallbackOk;
}

// Fills prop from a full description by the rule chosen in readRuleOf. A false result can leave
// prop partly filled, since most branches store values as they read and check the reader only at
// the end.
bool readDescription(const ReadRule& rule, Reader& in, bool extended, DcPropData& prop,
                     const DcPropConfigRecord* record, uint16_t type)
{
    const bool isSigned = rule.isSigned || typeSigned(type);
    const size_t width = rule.width;
    if (rule.rule == Rule::Desc209) {
        // The dataset's own type field gives the width, not the model's record.
        in.seek(extended ? 4 : 2);
        // Peeking at the type moves the reader on, but readHead seeks to the same place again, so
        // the head is still read from its start. Only the current value is kept; default and
        // get/set are not stored.
        const uint16_t declared = static_cast<uint16_t>(in.unsignedValue(2));
        const Description head = readHead(in, extended, declared == DATA_TYPE_UINT16 ? 2 : 4, false);
        prop.lValue = static_cast<int32_t>(head.current);
        return in.ok();
    }
    // A 16-bit rule keeps the low half of a listed DC value; 150's list is compared and kept whole.
    const bool lowHalf = width == 2 && prop.usPropSel != 150;
    // Converts one element: the listed DC value if there is one, otherwise the number itself cut
    // to 32 bits. The lookup compares the full value before anything is cut.
    auto conv = [&](int64_t v) {
        const std::optional<uint32_t> dc = rule.useList ? listToDc(record, v) : std::nullopt;
        if (!dc)
            return static_cast<int32_t>(v);
        return static_cast<int32_t>(lowHalf ? *dc & 0xFFFFu : *dc);
    };
    const Description d = readHead(in, extended || rule.extendedAlways, width, isSigned);
    // Checked before prop is touched, so a head that is too short leaves the property as it was.
    if (!in.ok())
        return false;
    if (rule.getSet)
        prop.ucGetSet = d.getSet;
    switch (rule.rule) {
    case Rule::EnumDesc:
        prop.lValue = conv(d.current);
        prop.lDefault = conv(d.factory);
        return readEnumValues(in, prop, width, isSigned, conv);
    case Rule::RangeDesc:
        prop.lValue = conv(d.current);
        prop.lDefault = conv(d.factory);
        // The order of these two reads is the order in the data. The step that follows them is not
        // read.
        prop.lMinimum = conv(in.value(width, isSigned));
        prop.lMaximum = conv(in.value(width, isSigned));
        return in.ok();
    case Rule::RangeAsEnum: {
        prop.lValue = conv(d.current);
        // Expands a range into single values: minimum -3, maximum 3 and step 1 give the seven
        // values from -3 to 3. The counter is 64-bit, so adding the step to an 8-bit maximum
        // cannot wrap and keep the loop going.
        const int64_t minimum = in.value(1, true);
        const int64_t maximum = in.value(1, true);
        const int64_t step = in.value(1, true);
        size_t n = 0;
        // A step of 0 or below, or a maximum below the minimum, gives no values.
        for (int64_t v = minimum; step > 0 && v <= maximum && n < kDcEnumCapacity; v += step)
            prop.alEnumValue[n++] = conv(v);
        prop.usNumOfValues = static_cast<uint8_t>(n);
        return in.ok();
    }
    case Rule::ExposureComp: {
        const size_t count = static_cast<size_t>(in.unsignedValue(2));
        const size_t kept = std::min<size_t>(count, kDcEnumCapacity);
        bool currentListed = false;
        for (size_t i = 0; i < kept; ++i) {
            const int64_t v = in.value(2, true);
            int32_t dc = 0;
            applyExposureCompIn(v, dc);
            prop.alEnumValue[i] = dc;
            currentListed = currentListed || v == d.current;
        }
        prop.usNumOfValues = static_cast<uint8_t>(kept);
        // The current value is stored only if it appeared among the values kept above. Otherwise
        // lValue keeps what it held before the call. The comparison uses the raw PTP number, not
        // the converted one.
        if (currentListed)
            applyExposureCompIn(d.current, prop.lValue);
        return in.ok();
    }
    case Rule::FlashEnum:
    case Rule::FocusAreaEnum:
    case Rule::MovieAfEnum: {
        auto convert = [&](uint32_t& v) {
            if (rule.rule == Rule::FlashEnum)
                return ConvertFlashMode(v, true, record);
            if (rule.rule == Rule::FocusAreaEnum)
                return ConvertFocusAreaMode(v, true, record);
            return ConvertMovieAfAreaMode(v, true, record);
        };
        bool any = false;
        uint32_t current = static_cast<uint32_t>(d.current);
        // The |= operator evaluates its right side each time, so the conversion runs even when an
        // earlier one has already succeeded. Rewriting this with || would skip later conversions
        // and store raw PTP values.
        any |= convert(current);
        prop.lValue = static_cast<int32_t>(current);
        if (rule.rule != Rule::FocusAreaEnum) {
            uint32_t factory = static_cast<uint32_t>(d.factory);
            any |= convert(factory);
            prop.lDefault = static_cast<int32_t>(factory);
        }
        const size_t count = std::min<size_t>(static_cast<size_t>(in.unsignedValue(2)), kDcEnumCapacity);
        for (size_t i = 0; i < count; ++i) {
            uint32_t v = static_cast<uint32_t>(in.value(2, false));
            any |= convert(v);
            prop.alEnumValue[i] = static_cast<int32_t>(v);
        }
        prop.usNumOfValues = static_cast<uint8_t>(count);
        // Flash and movie AF data is refused only if not one of its values could be converted; a
        // single unknown value stays in the list as 0. The focus area converter reports success
        // even for its fallback, so there only the reader's state counts.
        return in.ok() && (rule.rule == Rule::FocusAreaEnum || any);
    }
    case Rule::Aperture:
        // The raw current value is tested before any conversion. In this case the property gets -1
        // as its value, its default and its only list entry, and the enumeration in the data is
        // not read.
        if (d.current == 0xFFFF) {
            prop.usNumOfValues = 1;
            prop.alEnumValue[0] = -1;
            prop.lValue = -1;
            prop.lDefault = -1;
            return true;
        }
        prop.lValue = conv(d.current);
        prop.lDefault = conv(d.factory);
        return readEnumValues(in, prop, 2, false, conv);
    case Rule::Desc208:
        prop.lValue = conv(d.current);
        if (width == 2)
            prop.lDefault = conv(d.factory);
        return true;
    case Rule::ByteArrays: {
        // The head read above took the data for single numbers. Here default and current are
        // arrays, each with its own count, so reading starts again at the type field.
        in.seek(extended ? 4 : 2);
        in.unsignedValue(2);
        prop.ucGetSet = static_cast<uint8_t>(in.unsignedValue(1));
        auto readArray = [&](uint32_t& count, uint32_t* values) {
            const size_t n = static_cast<size_t>(in.unsignedValue(4));
            const size_t kept = std::min<size_t>(n, kDcArrayCapacity);
            // Reads all n elements, even those that no longer fit, because the second array starts
            // right behind the first. Stopping when the reader fails keeps a huge count in short
            // data from looping on.
            for (size_t i = 0; i < n && in.ok(); ++i) {
                const uint32_t v = static_cast<uint32_t>(in.unsignedValue(1));
                if (i < kept)
                    values[i] = v;
            }
            count = static_cast<uint32_t>(kept);
        };
        readArray(prop.ulDefaultArrayCount, prop.aulDefaultArray);
        readArray(prop.ulArrayCount, prop.aulArray);
        return in.ok();
    }
    case Rule::ImageSize: {
        in.seek(extended ? 4 : 2);
        in.unsignedValue(2);
        in.unsignedValue(1);
        // Default and current value are strings of varying length, so readHead cannot step over
        // them and they are read one by one in data order. Each is turned into its DC number
        // through the model's list or the built-in names.
        prop.lDefault = static_cast<int32_t>(ConvertImageSizeStringToLongByModel(record, in.string()));
        prop.lValue = static_cast<int32_t>(ConvertImageSizeStringToLongByModel(record, in.string()));
        in.unsignedValue(1);
        const size_t count = static_cast<size_t>(in.unsignedValue(2));
        size_t kept = 0;
        for (size_t i = 0; i < count && in.ok(); ++i) {
            const std::string text = in.string();
            // The reader is checked again after the string, so that a text whose read failed does
            // not become a list entry. Surplus strings are still read but not stored.
            if (in.ok() && kept < kDcEnumCapacity)
                prop.alEnumValue[kept++] = static_cast<int32_t>(ConvertImageSizeStringToLongByModel(record, text));
        }
        prop.usNumOfValues = static_cast<uint8_t>(kept);
        return in.ok();
    }
    default:
        return false;
    }
}

// Does the work of both public readers. It reads the bare value by the record's type, tries the
// conversion list for extended value reads, and then applies the selector's rule. A selector
// without a config record fails at once.
bool makeDc(const uint8_t* data, size_t size, DcPropData& prop, uint32_t model, bool extended)
{
    const char* function = extended ? "MakeDCPropData4ByteCode" : "MakeDCPropData";
    const uint16_t s = prop.usPropSel;
    // The const is cast away because the Prop48 case writes usPropKind through this pointer.
    DcPropConfigRecord* record = const_cast<DcPropConfigRecord*>(getConfigPropInfoRec(s));
    if (record == nullptr)
        return false;
    const uint16_t type = record->usDataTypeCode;
    const uint16_t op = record->usOpCode;
    const bool descOp = op == PtpOpCode(extended ? PtpOp::VUC_GetDevicePropDescEx : PtpOp::STC_GetDevicePropDesc);
    const bool valueExOp = extended && op == PtpOpCode(PtpOp::VUC_GetDevicePropValueEx);
    Reader in(data, size);

    // The bare value at the start of the data phase.
    int64_t bare = 0;
    // A description begins with the property code, so for description operations the number read
    // here is not the property's value. The description branches seek to their own offsets and
    // ignore it.
    std::string text;
    switch (type) {
    case DATA_TYPE_INT8:
    case DATA_TYPE_UINT8:
    case DATA_TYPE_INT16:
    case DATA_TYPE_UINT16:
    case DATA_TYPE_INT32:
    case DATA_TYPE_UINT32:
        bare = in.value(PtpTypeWidth(type), typeSigned(type));
        break;
    case DATA_TYPE_UINT64:
        bare = in.value(8, false);
        break;
    case DATA_TYPE_STR:
        // These three selectors are read as descriptions. Taking their first bytes as a string
        // would treat the property code as text, and a failed read would leave the reader failed
        // for the rule that follows.
        if (!among(s, {0, 1, 296}))
            text = in.string();
        break;
    case DATA_TYPE_AUINT8:
        break;
    default:
        dclog::format("%d %d %s %s %d %s %d", dclog::kError, dclog::kCatDriver, kUnit, function, __LINE__,
                      "Default usPropType. usPropType = ", type);
        return false;
    }
    // A 64-bit value is not squeezed into the 32-bit field: lValue gets 0 and the full number goes
    // to llValue where the bare value is stored.
    const int32_t value32 = type == DATA_TYPE_UINT64 ? 0 : static_cast<int32_t>(bare);

    // For an extended value read the model's list comes before the selector's rule, and a hit ends
    // the conversion. A miss is only logged, and the rule still gets its turn.
    if (extended && valueExOp && !record->conversions.empty()) {
        prop.lValue = 0;
        prop.llValue = 0;
        // Only numbers are looked up: a text or an array goes on to its rule.
        const bool number = type != DATA_TYPE_STR && type != DATA_TYPE_AUINT8;
        for (const PropConvEntry& e : number ? std::span<const PropConvEntry>(record->conversions)
                                             : std::span<const PropConvEntry>()) {
            // A 32-bit pattern is tried both zero-extended and sign-extended, so 0xFFFFFFFF
            // matches a list entry written as 4294967295 as well as one written as -1. Other types
            // compare the value as it was read.
            const bool match = type == DATA_TYPE_UINT32
                                   ? (e.llPtpValue == static_cast<int64_t>(static_cast<uint32_t>(bare)) ||
                                      e.llPtpValue == static_cast<int64_t>(static_cast<int32_t>(bare)))
                                   : e.llPtpValue == bare;
            if (match) {
                prop.lValue = static_cast<int32_t>(e.ulDcValue);
                if (type == DATA_TYPE_UINT64)
                    prop.llValue = e.ulDcValue;
                return true;
            }
        }
        if (number)
            dclog::format("%d %d %s %s %d %s %d %d", 3, dclog::kCatConversion, kUnit, function, __LINE__,
                          "Data not present in config. DCProp, value", s, value32);
        else
            dclog::format("%d %d %s %s %d %s %d %d", 3, dclog::kCatConversion, kUnit, function, __LINE__,
                          "Other Type usDCProp, usPropType ", s, type);
    }

    const std::optional<ReadRule> rule = readRuleOf(s, extended, model, !descOp, record->usPropKind);
    if (!rule || rule->rule == Rule::Bare) {
        // A rule that asks for the bare value takes it whatever read it.
        if (!rule && extended && descOp) {
            dclog::format("%d %d %s %s %d Inside default not converted usDCProp = %d", dclog::kError,
                          dclog::kCatDriver, kUnit, function, __LINE__, s);
            return false;
        }
        prop.lValue = value32;
        prop.llValue = bare;
        return true;
    }
    // In extended mode the operation has to suit the rule: a description rule would read a bare
    // value at the wrong offsets, and a value rule would take the property code for the value.
    if (extended && rule->form != Form::Any && rule->rule != Rule::MovieFrame && rule->rule != Rule::Prop48) {
        const bool descRuleMet = rule->form == Form::Desc;
        if ((descRuleMet && valueExOp) || (!descRuleMet && descOp)) {
            dclog::format("%d %d %s %s %d Invalid conversion usDCProp = %d", dclog::kError, dclog::kCatDriver, kUnit,
                          function, __LINE__, s);
            return false;
        }
    }
    switch (rule->rule) {
    case Rule::Text: {
        // The text is cut to the record's capacity before copying. No terminator is written, so
        // readers of achText must go by ucTextLength.
        const std::string_view kept = solvane::ptp::cutUtf8(text, kDcTextCapacity);
        std::memcpy(prop.achText, kept.data(), kept.size());
        prop.ucTextLength = static_cast<uint8_t>(kept.size());
        return in.ok();
    }
    case Rule::ValueTable: {
        // The whole bare number is looked up and a value missing from the table is an error; it is
        // not passed on raw. White balance 0x8010, for example, becomes 5.
        const std::optional<int64_t> dc = dcOf(rule->table, bare);
        if (!dc) {
            logDefault(function, __LINE__);
            return false;
        }
        prop.lValue = static_cast<int32_t>(*dc);
        return true;
    }
    case Rule::ValueArith:
        // Selector 287 maps PTP 1 to 4 onto DC 0 to 3. The other user of this rule, 135 on models
        // without the flash sync table, maps PTP 0 to 6 onto DC 1 to 7. MakePTPPropData holds the
        // reverse of both, so the ranges must be changed in pairs.
        if (s == 287) {
            if (bare < 1 || bare > 4) {
                logDefault(function, __LINE__);
                return false;
            }
            prop.lValue = static_cast<int32_t>(bare - 1);
            return true;
        }
        if (bare < 0 || bare > 6) {
            logDefault(function, __LINE__);
            return false;
        }
        prop.lValue = static_cast<int32_t>(bare + 1);
        return true;
    case Rule::Split64:
        // Keeps the low half in lValue and the whole number in llValue: 0x0000000100000002 gives 2
        // in lValue.
        prop.lValue = static_cast<int32_t>(static_cast<uint64_t>(bare) & 0xFFFFFFFFu);
        prop.llValue = bare;
        return true;
    case Rule::Tenth:
        // Integer division drops the last decimal digit: 255 becomes 25.
        prop.lValue = value32 / 10;
        return true;
    case Rule::Prop48:
        if (!descOp) {
            dclog::format(extended ? "%d %d %s %s %d Invalid conversion usDCProp = %d"
                                   : "%d %d %s %s %d STC_GetDevicePropValue usDCProp = %d",
                          dclog::kError, dclog::kCatDriver, kUnit, function, __LINE__, s);
            prop.lValue = value32;
            prop.llValue = bare;
            return true;
        }
        // The kind is set on the record as well as on the property, so that both say enumeration
        // when a description was read.
        record->usPropKind = DcPropEnum;
        prop.usPropKind = DcPropEnum;
        return readDescription(descRule(Rule::EnumDesc, 4, false), in, extended, prop, record, type);
    case Rule::Prop105: {
        // The record's type decides the layout. The 8-bit form follows the caller's mode, while
        // the 32-bit form is read as an extended description from either entry point. For other
        // types the call succeeds and leaves prop as it is.
        if (type == DATA_TYPE_UINT8) {
            const bool ok = readDescription(descRule(Rule::EnumDesc, 1, true), in, extended, prop, record, type);
            if (!extended)
                for (int i = 0; i < prop.usNumOfValues; ++i)
                    dclog::format("%d %d %s %s %d DC_PSHT_MOV_FILETYPE pstProp->alEnumValue[%d] = %d", dclog::kError,
                                  dclog::kCatDriver, kUnit, function, __LINE__, i, prop.alEnumValue[i]);
            dclog::format("%d %d %s %s %d DC_PSHT_MOV_FILETYPE usNumOfValues = %d", dclog::kError, dclog::kCatDriver,
                          kUnit, function, __LINE__, prop.usNumOfValues);
            return ok;
        }
        if (type == DATA_TYPE_UINT32) {
            ReadRule r = descRule(Rule::EnumDesc, 4, false);
            r.extendedAlways = true;
            return readDescription(r, in, true, prop, record, type);
        }
        return true;
    }
    case Rule::MovieFrame: {
        if (!extended)
            dclog::format("%d %d %s %s %d MovieScreenSIze usOpCode = %d,usDataTypeCode = %d", dclog::kError,
                          dclog::kCatFailure, kUnit, function, __LINE__, op, type);
        const std::span<const Pair> table = frameTable(model);
        if (!descOp) {
            if (table.empty()) {
                prop.lValue = value32;
                prop.llValue = bare;
                return true;
            }
            // The packed 64-bit number is looked up whole: 0x07800438003C0000 gives 3 for model
            // 0x2000 and 5 for 0x1000.
            const std::optional<int64_t> dc = dcOf(table, bare);
            if (!dc) {
                dclog::format("%d %d %s %s %d %s %d %s ", dclog::kError, dclog::kCatFailure, kUnit, function,
                              __LINE__, "Default value. usDCProp = ", s, "lValue = ");
                return false;
            }
            prop.lValue = static_cast<int32_t>(*dc);
            return true;
        }
        if (type != DATA_TYPE_UINT64)
            return false;
        // Descriptions are converted through the record's conversion list inside readDescription;
        // the model's frame table serves single values only. Elements are 8 bytes wide, hence the
        // type check above.
        ReadRule r = descRule(Rule::EnumDesc, 8, false);
        return readDescription(r, in, extended, prop, record, type);
    }
    default:
        return readDescription(*rule, in, extended, prop, record, type);
    }
}

// Copies what the codec's writer laid out into the data phase; 0 when it
// does not fit.
uint32_t emit(const solvane::ptp::ByteWriter& writer, uint8_t* out, size_t outSize)
{
    // Nothing is written when the space is too small, so out never holds half a value. Zero is the
    // failure result for all writing functions here.
    if (writer.size() > outSize)
        return 0;
    std::memcpy(out, writer.bytes().data(), writer.size());
    return static_cast<uint32_t>(writer.size());
}

// Writes a number with the width of the data type.
uint32_t writeNumber(int64_t value, uint16_t type, uint8_t* out, size_t outSize)
{
    // 32-bit and 64-bit signed types are refused along with strings and arrays; 8-bit and 16-bit
    // signed ones are written.
    if (PtpTypeWidth(type) == 0 || type == DATA_TYPE_INT32 || type == DATA_TYPE_INT64)
        return 0;
    solvane::ptp::ByteWriter writer;
    writer.writeValue(solvane::ptp::PropValue::fromInt(type, value));
    return emit(writer, out, outSize);
}

// A PTP string from UTF-8 text. An empty text goes as a string of one unit,
// the terminator (the bytes 1, 0, 0), where the codec's writer gives the
// empty PTP string (one byte 0).
uint32_t writeText(std::string_view text, uint8_t* out, size_t outSize)
{
    solvane::ptp::ByteWriter writer;
    if (text.empty())
        writer.write(uint8_t{1}).write(uint16_t{0});
    else
        writer.writeString(text);
    return emit(writer, out, outSize);
}

// The line ends at the value's label: its format names no value (a lone
// length modifier there would leave the writer's formatting undefined).
uint32_t failDefault(uint16_t s, int line)
{
    dclog::format("%d %d %s %s %d %s %d %s ", dclog::kError, dclog::kCatFailure, kUnit, "MakePTPPropData", line,
                  "Default value. usDCProp = ", s, "lValueDC = ");
    return 0;
}

uint32_t failPlain(int line)
{
    logDefault("MakePTPPropData", line);
    return 0;
}

// Joins a lookup with its write: no PTP value means one log line and a length of 0. The plain flag
// only picks which of the two log texts is used.
uint32_t writeTyped(std::optional<int64_t> ptp, uint16_t type, uint8_t* out, size_t outSize, uint16_t s,
                    bool plain, int line)
{
    if (!ptp)
        return plain ? failPlain(line) : failDefault(s, line);
    return writeNumber(*ptp, type, out, outSize);
}

} // namespace

bool MakeDCPropData(const uint8_t* data, size_t size, DcPropData& prop, uint32_t modelBit)
{
    return makeDc(data, size, prop, modelBit, false);
}

bool MakeDCPropData4ByteCode(const uint8_t* data, size_t size, DcPropData& prop, uint32_t modelBit)
{
    return makeDc(data, size, prop, modelBit, true);
}

// Returns the number of bytes written, or 0 on failure. The order of steps is a priority: the
// record's list, then image sizes as text, then the table of the selector, then the raw number in
// the record's type. A selector whose table does not apply to the model leaves the switch and is
// written raw.
uint32_t MakePTPPropData(DcPropData& prop, uint8_t* out, size_t outSize, uint32_t model)
{
    const uint16_t s = prop.usPropSel;
    const DcPropConfigRecord* record = getConfigPropInfoRec(s);
    if (record == nullptr)
        return 0;
    const uint16_t type = record->usDataTypeCode;
    const int32_t dc = prop.lValue;
    // Image sizes are kept out because their list entries carry a text, which the image size
    // branch below looks up itself.
    if (!among(s, {0, 1, 296}) && !record->conversions.empty()) {
        bool matched = false;
        for (const PropConvEntry& e : record->conversions) {
            // Compared as signed 32-bit, so a list entry of 0xFFFFFFFF matches a DC value of -1.
            if (static_cast<int32_t>(e.ulDcValue) != dc)
                continue;
            if (PtpTypeWidth(type) != 0 && type != DATA_TYPE_INT32 && type != DATA_TYPE_INT64)
                return writeNumber(e.llPtpValue, type, out, outSize);
            // The entry was found, but its type cannot be written as a number. The code goes on to
            // the branches below, and the flag keeps the "not found" line out of the log.
            dclog::format("%d %d %s %s %d %s %d %d", 3, dclog::kCatConversion, kUnit, "MakePTPPropData", __LINE__,
                          "Other Data Type usDCProp,usPropType ", s, type);
            matched = true;
            break;
        }
        if (!matched)
            dclog::format("%d %d %s %s %d %s %d %d", 3, dclog::kCatConversion, kUnit, "MakePTPPropData", __LINE__,
                          "Value not found in config for DCProp, lValueDC", s, dc);
    }
    if (among(s, {0, 1, 296})) {
        std::string text;
        if (!ConvertImageSizeLongToString(record, static_cast<uint32_t>(dc), text)) {
            dclog::format("%d %d %s %s %d %s %d", dclog::kError, dclog::kCatFailure, kUnit, "MakePTPPropData",
                          __LINE__, "ConvertImageSizeLongToString failed usDCProp ", s);
            return 0;
        }
        // Stores the length back into the caller's property, which is why prop is not const. The
        // bytes sent come from the local text, and achText is not changed.
        prop.ucTextLength = static_cast<uint8_t>(std::min<size_t>(text.size(), 0xFF));
        return writeText(text, out, outSize);
    }
    switch (s) {
    case 3:
    case 69:
        // The table cases name their data type themselves instead of using the record's, so the
        // width on the wire follows the table.
        return writeTyped(ptpOf(kWhiteBalance, dc), DATA_TYPE_UINT16, out, outSize, s, false, __LINE__);
    case 40:
        if (inSet(model, kModels6))
            return writeTyped(ptpOf(kShutterTimes, dc), DATA_TYPE_UINT32, out, outSize, s, true, __LINE__);
        break;
    case 42: {
        const std::span<const Pair> table = frameTable(model);
        if (!table.empty())
            return writeTyped(ptpOf(table, dc), DATA_TYPE_UINT64, out, outSize, s, false, __LINE__);
        break;
    }
    case 107:
        return writeTyped(ptpOf(kSel107, dc), DATA_TYPE_UINT8, out, outSize, s, false, __LINE__);
    case 116: {
        uint32_t v = static_cast<uint32_t>(dc);
        // Works on an unsigned copy, so lValue keeps the DC number. A value that cannot be
        // converted sends nothing.
        return ConvertMovieAfAreaMode(v, false, record) ? writeNumber(v, DATA_TYPE_UINT16, out, outSize) : 0;
    }
    case 124:
        if (inSet(model, kModels4))
            return writeTyped(ptpOf(kSel124, dc), DATA_TYPE_UINT8, out, outSize, s, false, __LINE__);
        break;
    case 127:
    case 272:
        if (inSet(model, kModels5))
            return writeTyped(ptpOf(kSel127, dc), DATA_TYPE_UINT8, out, outSize, s, true, __LINE__);
        break;
    case 135:
        if (inSet(model, kModels6))
            return writeTyped(ptpOf(kFlashSync, dc), DATA_TYPE_UINT32, out, outSize, s, true, __LINE__);
        // Reverse of the arithmetic in makeDc: DC 1 to 7 become PTP 0 to 6, and any other number
        // fails.
        return writeTyped(dc >= 1 && dc <= 7 ? std::optional<int64_t>(dc - 1) : std::nullopt, DATA_TYPE_UINT8, out,
                          outSize, s, true, __LINE__);
    case 136:
        return writeTyped(ptpOf(kSlowLimits, dc), DATA_TYPE_UINT32, out, outSize, s, false, __LINE__);
    case 150:
        return writeNumber(dc, DATA_TYPE_UINT16, out, outSize);
    case 172:
        return writeTyped(ptpOf(kMetering, dc), DATA_TYPE_UINT16, out, outSize, s, false, __LINE__);
    case 173: {
        uint32_t v = static_cast<uint32_t>(dc);
        return ConvertFlashMode(v, false, record) ? writeNumber(v, DATA_TYPE_UINT16, out, outSize) : 0;
    }
    case 174:
        return writeTyped(ptpOf(kExposureProgram, dc), DATA_TYPE_UINT16, out, outSize, s, false, __LINE__);
    case 175:
    case 190:
        return writeTyped(exposureCompOut(dc), DATA_TYPE_INT16, out, outSize, s, false, __LINE__);
    case 176:
    case 267:
    case 278:
        return writeTyped(ptpOf(kStillCapture, dc), DATA_TYPE_UINT16, out, outSize, s, false, __LINE__);
    case 178:
    case 265: {
        uint32_t v = static_cast<uint32_t>(dc);
        // The result is ignored on purpose of the fallback: an unknown DC value such as 6 becomes
        // 0x8010, and the write goes ahead. The flash case differs, as it gives up.
        ConvertFocusAreaMode(v, false, record);
        return writeNumber(v, DATA_TYPE_UINT16, out, outSize);
    }
    case 180:
        return writeTyped(ptpOf(kBracketingStep, dc), DATA_TYPE_UINT8, out, outSize, s, true, __LINE__);
    case 193:
        return writeTyped(ptpOf(kMovieMetering, dc), DATA_TYPE_UINT16, out, outSize, s, false, __LINE__);
    case 240:
        return writeTyped(ptpOf(kSel240, dc), DATA_TYPE_UINT8, out, outSize, s, false, __LINE__);
    case 287:
        return writeTyped(dc >= 0 && dc <= 3 ? std::optional<int64_t>(dc + 1) : std::nullopt, DATA_TYPE_UINT8, out,
                          outSize, s, true, __LINE__);
    default:
        break;
    }
    switch (type) {
    case DATA_TYPE_STR:
        // The stored length is limited to the capacity of achText, so a length that is too large
        // cannot make the read run past the buffer. The text needs no terminator.
        return writeText(std::string_view(prop.achText, std::min<size_t>(prop.ucTextLength, kDcTextCapacity)), out,
                         outSize);
    case DATA_TYPE_INT8:
    case DATA_TYPE_UINT8:
    case DATA_TYPE_INT16:
    case DATA_TYPE_UINT16:
    case DATA_TYPE_UINT32:
    case DATA_TYPE_UINT64:
        return writeNumber(dc, type, out, outSize);
    case DATA_TYPE_AUINT8: {
        // The count is limited to the array's capacity before it sizes the buffer, and each 32-bit
        // element is sent as its low byte.
        const uint32_t count = std::min<uint32_t>(prop.ulArrayCount, kDcArrayCapacity);
        std::vector<uint8_t> bytes(count);
        for (uint32_t i = 0; i < count; ++i)
            bytes[i] = static_cast<uint8_t>(prop.aulArray[i]);
        solvane::ptp::ByteWriter writer;
        writer.writeArray(bytes);
        return emit(writer, out, outSize);
    }
    default:
        dclog::format("%d %d %s %s %d %s", dclog::kError, dclog::kCatFailure, kUnit, "MakePTPPropData", __LINE__,
                      "ulLength = 0");
        return 0;
    }
}

// Converts in place. On failure a reading caller finds 0 in value and a writing one finds it
// unchanged; the result is false in both cases, so check it before use.
bool ConvertFlashMode(uint32_t& value, bool toDc, const DcPropConfigRecord* record)
{
    return converter(kFlashMode, "ConvertFlashMode", "ConvertFlashMode false *plValue", value, toDc, record, 0u,
                     std::nullopt, false);
}

// Reports success in every case: an unknown value becomes 0 when reading and 0x8010 when writing.
// Callers can therefore not learn from the result whether the value was known.
bool ConvertFocusAreaMode(uint32_t& value, bool toDc, const DcPropConfigRecord* record)
{
    return converter(kFocusArea, "ConvertFocusAreaMode", "ConvertFocusAreaMode false *plValue", value, toDc, record,
                     0u, 0x8010u, true);
}

// Follows the same contract as ConvertFlashMode. Note that DC 4 to 7 stand for PTP 0 to 3 here, so
// a result of 0 when writing is a real value and not a sign of failure.
bool ConvertMovieAfAreaMode(uint32_t& value, bool toDc, const DcPropConfigRecord* record)
{
    return converter(kMovieAfArea, "ConvertMovieAfAreaMode", "ConvertMovieAfAreaMode false *plValue", value, toDc,
                     record, 0u, std::nullopt, false);
}

// The model's own texts come before the built-in names, so one DC number can give different
// strings on different models. If neither has it, text is left as it was.
bool ConvertImageSizeLongToString(const DcPropConfigRecord* record, uint32_t value, std::string& text)
{
    if (record != nullptr && !record->conversions.empty()) {
        for (const PropConvEntry& e : record->conversions) {
            if (e.ulDcValue == value) {
                text = e.ptpText;
                return true;
            }
        }
    }
    if (const char* known = ImageSizeText(value)) {
        text = known;
        return true;
    }
    dclog::format("%d %d %s %s %d %s %d", dclog::kError, dclog::kCatFailure, kUnit, "ConvertImageSizeLongToString",
                  __LINE__, "ConvertImageSizeLongToString false lValueDC = ", value);
    return false;
}

// The text must match a list entry exactly; the first match wins. There is no failure result here:
// without a match the answer is whatever the general conversion returns for the text.
uint32_t ConvertImageSizeStringToLongByModel(const DcPropConfigRecord* record, const std::string& text)
{
    if (record != nullptr && !record->conversions.empty()) {
        for (const PropConvEntry& e : record->conversions)
            if (e.ptpText == text)
                return e.ulDcValue;
    }
    return static_cast<uint32_t>(ConvertImageSizeStringToLong(text.c_str()));
}
