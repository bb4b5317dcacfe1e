/*
 * Turns a JSON description of a camera into a checked CameraModel. A caller takes a name or path
 * through locate() to get a file, load() reads that file whole, and parse() builds the model from
 * its text. Property values are read by the data type named beside them, so the type helpers at
 * the top decide how the JSON is interpreted. Bad input ends in a std::runtime_error whose text
 * starts with "model: ", and no half-filled model is returned.
 */
#include "simulator/core/CameraModel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace sim {

namespace datatype {

// Bytes that one value of a fixed-size integer type takes. Text and array types have no single
// width and give 0, so a caller must handle them before it relies on the result.
int width(std::uint16_t type)
{
    switch (type) {
    case kInt8: case kUint8: return 1;
    case kInt16: case kUint16: return 2;
    case kInt32: case kUint32: return 4;
    case kInt64: case kUint64: return 8;
    default: return 0;
    }
}

bool isArray(std::uint16_t type) { return type >= 0x4001 && type <= 0x400A; }

bool isSigned(std::uint16_t type) { return type == kInt8 || type == kInt16 || type == kInt32 || type == kInt64; }

// The lookup is case-sensitive, and an unknown name gives 0 instead of throwing; property() turns
// that 0 into an error that names the property.
std::uint16_t fromName(const std::string& name)
{
    static const std::map<std::string, std::uint16_t> kNames = {
        {"INT8", kInt8}, {"UINT8", kUint8}, {"INT16", kInt16}, {"UINT16", kUint16}, {"INT32", kInt32},
        {"UINT32", kUint32}, {"INT64", kInt64}, {"UINT64", kUint64}, {"AUINT8", kArrayUint8}, {"STR", kString}};
    const auto it = kNames.find(name);
    return it == kNames.end() ? 0 : it->second;
}

} // namespace datatype

namespace {

using nlohmann::json;

// Numbers may be written as JSON numbers or as "0x..." / decimal texts.
std::int64_t number(const json& v, const char* what)
{
    // True for signed and unsigned integers, but not for a number written with a fraction: 2.0
    // falls through to the error below.
    if (v.is_number_integer())
        return v.get<std::int64_t>();
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        char* end = nullptr;
        // Base 0 lets the prefix choose the base: "0x5007" gives 20487 and "100" gives 100, while
        // a leading 0 means octal.
        const long long n = std::strtoll(s.c_str(), &end, 0);
        // The whole text must have been consumed, so "12ab" is refused, and so is an empty text,
        // for which strtoll would just report 0.
        if (!s.empty() && end && *end == '\0')
            return n;
    }
    throw std::runtime_error(std::string("model: not a number in ") + what);
}

template <typename T>
std::vector<T> numbers(const json& list, const char* what)
{
    std::vector<T> out;
    for (const json& v : list)
        out.push_back(static_cast<T>(number(v, what)));
    return out;
}

// The data type, not the form of the JSON value, decides which kind of PropValue results: text, a
// list of numbers or a single number. Numbers are kept as 64-bit integers whatever the width of
// the type, and are not checked against that width here.
PropValue propValue(const json& v, std::uint16_t type, const std::string& prop)
{
    if (type == datatype::kString) {
        if (!v.is_string())
            throw std::runtime_error("model: property " + prop + " needs text values");
        return v.get<std::string>();
    }
    if (datatype::isArray(type)) {
        if (!v.is_array())
            throw std::runtime_error("model: property " + prop + " needs array values");
        return numbers<std::int64_t>(v, prop.c_str());
    }
    return number(v, prop.c_str());
}

// A missing required key makes at() throw a JSON exception, which parse() converts; the checks
// made here throw std::runtime_error themselves. The name is read first so that later messages can
// tell which property is at fault.
PropertyModel property(const json& p)
{
    PropertyModel m;
    m.name = p.value("name", std::string());
    // -1 means that the property has no selector; the accepted selectors are 0 to 319.
    m.selector = p.value("sel", -1);
    if (m.selector < -1 || m.selector >= 320)
        throw std::runtime_error("model: selector out of range for " + m.name);
    m.code = static_cast<std::uint32_t>(number(p.at("code"), "code"));
    m.dataType = datatype::fromName(p.at("type").get<std::string>());
    if (m.dataType == 0)
        throw std::runtime_error("model: unknown data type of " + m.name);
    m.settable = p.value("settable", false);
    const std::string form = p.value("form", std::string("none"));
    // Any text other than "range" or "enum" counts as no form, and then neither limits nor values
    // are read.
    m.form = form == "range" ? PropForm::range : form == "enum" ? PropForm::enumeration : PropForm::none;
    m.factoryDefault = propValue(p.at("default"), m.dataType, m.name);
    m.current = propValue(p.at("current"), m.dataType, m.name);
    // A range needs all three numbers, while an enumeration needs a list whose entries are read
    // with the property's own data type.
    if (m.form == PropForm::range) {
        m.minimum = number(p.at("min"), "min");
        m.maximum = number(p.at("max"), "max");
        m.step = number(p.at("step"), "step");
    } else if (m.form == PropForm::enumeration) {
        for (const json& v : p.at("values"))
            m.values.push_back(propValue(v, m.dataType, m.name));
    }
    // Optional link to another property: its code, and pairs kept in file order. An entry [3, 7]
    // is stored with 3 as the value and 7 as the derived one.
    if (const auto f = p.find("follows"); f != p.end()) {
        m.follows = static_cast<std::uint32_t>(number(f->at("code"), "follows"));
        for (const json& pair : f->at("map")) {
            if (!pair.is_array() || pair.size() != 2)
                throw std::runtime_error("model: follows of " + m.name + " needs [value, derived] pairs");
            m.followMap.emplace_back(number(pair[0], "follows"), number(pair[1], "follows"));
        }
    }
    return m;
}

} // namespace

CameraModel CameraModel::parse(const std::string& text)
{
    CameraModel m;
    try {
        const json doc = json::parse(text);
        const json& di = doc.at("deviceInfo");
        m.identity.standardVersion = static_cast<std::uint16_t>(number(di.at("standardVersion"), "standardVersion"));
        m.identity.vendorExtensionId = static_cast<std::uint32_t>(number(di.at("vendorExtensionId"), "vendorExtensionId"));
        m.identity.vendorExtensionVersion =
            static_cast<std::uint16_t>(number(di.at("vendorExtensionVersion"), "vendorExtensionVersion"));
        m.identity.vendorExtensionDesc = di.at("vendorExtensionDesc").get<std::string>();
        m.identity.functionalMode = static_cast<std::uint16_t>(number(di.at("functionalMode"), "functionalMode"));
        m.identity.manufacturer = di.at("manufacturer").get<std::string>();
        m.identity.model = di.at("model").get<std::string>();
        m.identity.deviceVersion = di.at("deviceVersion").get<std::string>();
        m.identity.serialNumber = di.at("serialNumber").get<std::string>();
        m.identity.captureFormats = numbers<std::uint16_t>(di.at("captureFormats"), "captureFormats");
        m.identity.imageFormats = numbers<std::uint16_t>(di.at("imageFormats"), "imageFormats");
        m.operations = numbers<std::uint16_t>(doc.at("operations"), "operations");
        m.events = numbers<std::uint16_t>(doc.at("events"), "events");
        // JSON object keys are always text, so they are converted here, as decimal; the codes in
        // each list go through number() and may be hex texts.
        for (const auto& [key, list] : doc.at("vendorCodes").items())
            m.vendorCodes[static_cast<std::uint32_t>(std::stoul(key))] = numbers<std::uint32_t>(list, "vendorCodes");
        for (const json& p : doc.at("properties"))
            m.properties.push_back(property(p));
        auto storage = [](const json& st) {
            StorageModel s;
            s.id = static_cast<std::uint32_t>(number(st.at("id"), "storage id"));
            s.type = static_cast<std::uint16_t>(number(st.at("type"), "storage type"));
            s.filesystem = static_cast<std::uint16_t>(number(st.at("filesystem"), "filesystem"));
            s.access = static_cast<std::uint16_t>(number(st.at("access"), "access"));
            s.capacity = static_cast<std::uint64_t>(number(st.at("capacity"), "capacity"));
            s.description = st.at("description").get<std::string>();
            s.volume = st.at("volume").get<std::string>();
            return s;
        };
        m.storage = storage(doc.at("storage"));
        // The main storage is kept twice, in `storage` and as the first entry of `storages`, so
        // the list is never empty. They are separate copies: a change to one does not reach the
        // other.
        m.storages.push_back(m.storage);
        for (const json& st : doc.value("moreStorages", json::array()))
            m.storages.push_back(storage(st));
        for (const json& d : doc.value("dataSets", json::array())) {
            DataSetModel set;
            set.name = d.value("name", std::string());
            set.getOperation = static_cast<std::uint16_t>(number(d.value("get", json("0")), "get"));
            set.setOperation = static_cast<std::uint16_t>(number(d.value("set", json("0")), "set"));
            set.keyParameters = d.value("keyParameters", 0);
            set.size = static_cast<std::size_t>(number(d.at("size"), "size"));
            // The size limit is 1048576 bytes, itself still allowed. A negative size is caught as
            // well, because the cast to an unsigned type makes it huge.
            if (set.keyParameters < 0 || set.keyParameters > 5 || set.size > 1 << 20)
                throw std::runtime_error("model: data set " + set.name + " out of bounds");
            m.dataSets.push_back(set);
        }
        const json& pic = doc.at("pictures");
        m.pictures.imageWidth = pic.at("imageWidth").get<int>();
        m.pictures.imageHeight = pic.at("imageHeight").get<int>();
        m.pictures.rawWidth = pic.at("rawWidth").get<int>();
        m.pictures.rawHeight = pic.at("rawHeight").get<int>();
        m.pictures.movieFrames = pic.at("movieFrames").get<int>();
        const json& lv = doc.at("liveView");
        m.liveView.width = lv.at("width").get<int>();
        m.liveView.height = lv.at("height").get<int>();
        m.liveView.headerSize = lv.at("headerSize").get<std::uint32_t>();
        m.liveView.readyPolls = lv.at("readyPolls").get<int>();
        m.liveView.framesPerSecond = lv.value("framesPerSecond", 60);
        m.busyPollsAfterCapture = doc.value("busyPollsAfterCapture", 2);
        m.busyPollsAfterFocus = doc.value("busyPollsAfterFocus", 1);
        // Clamped rather than refused, unlike the limits checked below: 0 becomes 1 and 500
        // becomes 300.
        m.focusShiftShots = std::clamp<std::uint32_t>(doc.value("focusShiftShots", 3u), 1, 300);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("model: ") + e.what());
    }
    // Both bounds are inclusive.
    if (m.liveView.width < 16 || m.liveView.height < 16 || m.liveView.width > 4096 || m.liveView.height > 4096)
        throw std::runtime_error("model: live-view size out of bounds");
    if (m.liveView.framesPerSecond < 1 || m.liveView.framesPerSecond > 120)
        throw std::runtime_error("model: live-view rate must be 1 to 120 frames per second");
    for (std::size_t i = 1; i < m.storages.size(); ++i)
        if (m.storages[i].id == m.storages[0].id)
            throw std::runtime_error("model: two card slots with one storage id");
    if (m.liveView.headerSize != 384 && m.liveView.headerSize != 512 && m.liveView.headerSize != 1024)
        throw std::runtime_error("model: live-view header size must be 384, 512 or 1024");
    return m;
}

// Errors from parse() do not mention the file, only a failed open does.
CameraModel CameraModel::load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("model: cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

std::filesystem::path CameraModel::locate(const std::string& nameOrPath)
{
    namespace fs = std::filesystem;
    // Returned without checking that the file exists; load() reports a missing one. A bare ".json"
    // is too short to count as a path and fails the name check below because of its dot.
    if (nameOrPath.size() > 5 && nameOrPath.ends_with(".json"))
        return nameOrPath;
    // Model names are plain file names: nothing that could leave the models folder.
    for (char c : nameOrPath)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'))
            throw std::runtime_error("model: invalid model name " + nameOrPath);
    // The order is the priority, since the first folder that holds the model wins: the models
    // variable, then the folder beside the executable, then the source tree.
    std::vector<fs::path> folders;
    if (const char* dir = std::getenv("SOLVANE_SIM_MODELS"))
        folders.emplace_back(dir);
    // The error code keeps the filesystem calls from throwing: an unreadable link merely leaves
    // out the executable's folder, and a folder that cannot be examined counts as having no such
    // file.
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        folders.push_back(exe.parent_path() / "camera-sim-models");
    if (const char* src = std::getenv("SOLVANE_SOURCE_DIR"))
        folders.push_back(fs::path(src) / "simulator" / "models");
    for (const fs::path& folder : folders) {
        const fs::path candidate = folder / (nameOrPath + ".json");
        if (fs::exists(candidate, ec))
            return candidate;
    }
    throw std::runtime_error("model: no model file for " + nameOrPath);
}

} // namespace sim
