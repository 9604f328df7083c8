#pragma once
// The publisher's settings shipped with the game ("StreamingAssets/Config/PublisherSettings.json"):
// the attribution service's app tokens and the remote values' local defaults. Missing or
// damaged settings are reported once; the fresh defaults then apply.
#include "game/services/RemoteConfig.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

struct PublisherSettings {
    std::string attributionAppTokenAndroid;
    std::string attributionAppTokenIos;
    RemoteConfigSettings remoteConfig;

    static constexpr const char* kFile = "Config/PublisherSettings.json";  // under StreamingAssets
    // Read once per content folder.
    static const PublisherSettings& Get();
    // Empty (and `why` set) when the text is not a settings object.
    static std::optional<PublisherSettings> Parse(std::string_view json, std::string* why);
    // The publisher's start at application launch: hands the remote values their record.
    static void ApplyAtLaunch();
};

}  // namespace game
