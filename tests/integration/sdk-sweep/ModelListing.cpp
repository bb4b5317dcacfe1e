#include "ModelListing.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>
#include <map>

#include "HvTROVCapabilities.h"

namespace {

constexpr const char* kConstantPrefix = "kHvTROVCapability_";

std::map<std::string, uint32_t> idsByName()
{
    std::map<std::string, uint32_t> ids;
    for (const HvTROVCapabilityEntry& e : hvTROVCapabilityTable()) {
        ids[e.name + std::strlen(kConstantPrefix)] = e.id;
    }
    return ids;
}

} // namespace

std::set<uint32_t> listedCapabilityIds(const std::string& file, std::string& unknown, std::string& error)
{
    static const std::map<std::string, uint32_t> ids = idsByName();
    std::set<uint32_t> listed;
    std::ifstream in(std::string(SOLVANE_SIM_MODELS) + "/" + file);
    if (!in.good()) {
        error += " " + file + " cannot be read";
        return listed;
    }
    const nlohmann::json model = nlohmann::json::parse(in);
    for (const auto& cap : model.at("trovLayer").at("capabilities")) {
        const std::string name = cap.at("name").get<std::string>();
        // An identifier the module names no constant for is given as "id".
        if (cap.contains("id")) {
            listed.insert(static_cast<uint32_t>(std::stoul(cap.at("id").get<std::string>(), nullptr, 0)));
            continue;
        }
        const auto it = ids.find(name);
        if (it == ids.end()) {
            unknown += " " + file + ":" + name;
        } else {
            listed.insert(it->second);
        }
    }
    return listed;
}
