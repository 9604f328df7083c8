/*
 * Reads the server's variables from a JSON file into a map of texts and answers lookups from it.
 * Text fills the map on first use and again after Reload or a change of data folder. Values are
 * kept as text, and converting them is left to the caller.
 */
#include "game/services/RemoteServerValues.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"

#include <nlohmann/json.hpp>

#include <map>

namespace game::RemoteServerValues {

namespace {

struct Cache {
    bool read = false;
    unsigned generation = 0;
    std::map<std::string, std::string> texts;
};

Cache& State() {
    static Cache c;
    return c;
}

std::map<std::string, std::string> ReadFile() {
    std::map<std::string, std::string> texts;
    const std::filesystem::path file = engine::Platform::DataDir() / kFileName;
    std::error_code ec;
    // With ec the check reports no exception; an error counts as no file and is not logged.
    if (!std::filesystem::exists(file, ec)) return texts;
    auto text = engine::Resources::ReadText(file);
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json(nlohmann::json::value_t::discarded);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Error("RemoteConfig : {} is not a JSON object of names and values; the server defines nothing",
                           file.string());
        return texts;
    }
    // 30 becomes "30" and true becomes "true"; a null, list or object is skipped and the rest
    // kept.
    for (const auto& [name, v] : j.items()) {
        if (v.is_string()) texts[name] = v.get<std::string>();
        else if (v.is_boolean()) texts[name] = v.get<bool>() ? "true" : "false";
        else if (v.is_number()) texts[name] = v.dump();
        else engine::Log::Error("RemoteConfig : {} in {} is neither text, number nor switch; ignored", name, file.string());
    }
    return texts;
}

}  // namespace

std::string Text(const std::string& name) {
    Cache& c = State();
    if (!c.read || c.generation != engine::Platform::DataDirGeneration()) {
        // An empty result is kept as well, so a missing or bad file is not tried again on each
        // call.
        c.texts = ReadFile();
        c.read = true;
        c.generation = engine::Platform::DataDirGeneration();
    }
    auto it = c.texts.find(name);
    return it == c.texts.end() ? std::string() : it->second;
}

void Reload() { State().read = false; }

}  // namespace game::RemoteServerValues
