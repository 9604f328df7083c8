#pragma once
// Ad pacing values and kill switches, and any other value the server may tune: the
// server's variables ("remote_config.json" in the data folder) when it defines them, else
// the local defaults of the settings record shipped with the game.
#include "game/services/RemoteValue.h"

#include <array>
#include <functional>
#include <string>

namespace game {

enum class RemoteVarType : int { Int_ = 0, Float_ = 1, Bool_ = 2, Long_ = 3, Double_ = 4, String_ = 5 };

// A per-variable default of the second reader.
struct RemoteConfigValuesClass {
    std::string name;
    RemoteVarType varType = RemoteVarType::Int_;
    std::string defaultValue;
};

// The local defaults. A fresh record has every pacing value 0 and every switch off, so
// interstitials are limited only by readiness.
struct RemoteConfigSettings {
    bool rewardedAdsDisabled = false;
    bool interstitialsDisabled = false;
    bool bannersDisabled = false;
    bool crossPromoDisabled = false;
    float interstitialTimer = 0;
    float rvInterstitialTimer = 0;
    float interstitialStartTimer = 0;  // the default of "interstitialStartTime"
    int interstitialStartLevel = 0;
    std::array<RemoteConfigValuesClass, 10> remoteValArray{};
};

class RemoteConfig {
public:
    // The settings record; a fresh one with the defaults above until one is applied.
    static const RemoteConfigSettings& GetSettings();
    static void ApplySettings(const RemoteConfigSettings& newSettings);

    // The ad-variable reader, for the eight ad keys ("interstitialStartLevel", ...).
    static float AdFloat(const std::string& name);
    static bool AdBool(const std::string& name);

    // The remote-data reader: the server's value, else the first matching entry of
    // remoteValArray. T is bool, int32_t, float, double, int64_t or std::string.
    template <class T>
    static T LoadRemoteData(const std::string& name) {
        if constexpr (kIsRemoteType<T>) {
            return LoadRemoteValue<T>(name);
        } else {
            ReportUnknownType();
            return T{};
        }
    }

    // Whether the ad service is up; the ads manager answers this. Until it is set the
    // readers answer zero, as before the ad service starts.
    static void SetMediationReady(std::function<bool()> isReady);
    static bool IsMediationReady();

    // Back to a fresh record, no ad service, the server file read again.
    static void ResetForTests();

private:
    template <class T>
    static T LoadRemoteValue(const std::string& name);
    static void ReportUnknownType();
};

}  // namespace game
