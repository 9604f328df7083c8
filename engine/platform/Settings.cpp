/*
 * Looks up settings by key and converts their text to the type asked for. The typed getters share
 * Find, which checks the environment on every call and then a parsed JSON object cached for the
 * current data folder. Text that does not convert is logged by key only, and the fallback is
 * returned.
 */
#include "engine/platform/Settings.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Log.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
struct FileCache {
    unsigned generation = 0;  // data folder generation the cache was read for
    nlohmann::json values = nlohmann::json::object();
};

FileCache& Cache() {
    static FileCache c;
    return c;
}

const nlohmann::json& FileValues() {
    FileCache& c = Cache();
    if (c.generation == Platform::DataDirGeneration()) return c.values;
    // Recorded before the read, so a missing or malformed file leaves an empty object in place and
    // is not tried, or logged, again on each lookup.
    c.generation = Platform::DataDirGeneration();
    c.values = nlohmann::json::object();
    std::filesystem::path file = Platform::DataDir() / "settings.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) return c.values;  // no settings file is the normal case
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        // Values are never echoed: the file may hold the save key.
        Log::Error("Settings: {} is not a JSON object; using defaults", file.string());
        return c.values;
    }
    c.values = std::move(parsed);
    return c.values;
}
}  // namespace

std::string Settings::EnvName(std::string_view key) {
    std::string name = "TANKYARD_";
    for (char ch : key) {
        unsigned char u = static_cast<unsigned char>(ch);
        name += std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_';
    }
    return name;
}

std::optional<std::string> Settings::Find(std::string_view key) {
    // A variable set to empty text still counts as set: it hides the file's value, and GetInt then
    // warns and falls back.
    if (const char* env = std::getenv(EnvName(key).c_str())) return std::string(env);
    const nlohmann::json& values = FileValues();
    auto it = values.find(std::string(key));
    if (it == values.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
    auto v = Find(key);
    return v ? *v : std::string(fallback);
}

int Settings::GetInt(std::string_view key, int fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    int out = 0;
    auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    // The whole text must be consumed, so "12px" and "3.0" give the fallback, as does a number too
    // large for int.
    if (ec != std::errc() || end != v->data() + v->size()) {
        Log::Warn("Settings: {} is not a whole number; using {}", key, fallback);
        return fallback;
    }
    return out;
}

float Settings::GetFloat(std::string_view key, float fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    char* end = nullptr;
    float out = std::strtof(v->c_str(), &end);
    // On empty text strtof leaves end at the start, which is also the end of the text, so the
    // second test alone would accept it as 0.
    if (v->empty() || end != v->c_str() + v->size()) {
        Log::Warn("Settings: {} is not a number; using {}", key, fallback);
        return fallback;
    }
    return out;
}

bool Settings::GetBool(std::string_view key, bool fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    if (*v == "1" || *v == "true" || *v == "yes" || *v == "on") return true;
    if (*v == "0" || *v == "false" || *v == "no" || *v == "off") return false;
    Log::Warn("Settings: {} is not a yes/no value; using {}", key, fallback);
    return fallback;
}

// Only marks the cache stale: the next lookup that reaches the file does the reading. This needs a
// current generation other than 0.
void Settings::Reload() { Cache().generation = 0; }

}  // namespace engine
