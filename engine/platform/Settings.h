#pragma once
// Values that may be set without rebuilding: the file "settings.json" in the data folder
// and environment variables, each with a default in the code that asks.
//
// An environment variable wins over the file; its name is TANKYARD_ followed by the key in
// capitals with dots turned into underscores ("save_key" -> TANKYARD_SAVE_KEY).
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    // The text of `key`, or `fallback` when neither the environment nor the file sets it.
    // Numbers and booleans in the file come back as their JSON text.
    static std::string GetString(std::string_view key, std::string_view fallback);
    static int GetInt(std::string_view key, int fallback);
    static float GetFloat(std::string_view key, float fallback);
    static bool GetBool(std::string_view key, bool fallback);
    // Where the value comes from is nobody's business but this lookup's.
    static std::optional<std::string> Find(std::string_view key);

    static std::string EnvName(std::string_view key);
    // The file is read once per data folder; this rereads it (after an edit, in tests).
    static void Reload();
};

}  // namespace engine
