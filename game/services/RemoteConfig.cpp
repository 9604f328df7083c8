/*
 * Answers a named value from the server's text if there is one, else from the local settings
 * record. AdValue takes its defaults from fixed fields for the eight ad keys, LoadRemoteValue
 * takes them from remoteValArray, and both pass through ServerText first. An empty name or an ad
 * service that is not ready gives zero before either source is consulted. The settings and the
 * readiness callback live in one shared State, so SetMediationReady must come before any useful
 * read.
 */
#include "game/services/RemoteConfig.h"

#include "engine/scene/Log.h"
#include "game/services/RemoteServerValues.h"

#include <optional>

namespace game {

namespace {

struct State {
    std::optional<RemoteConfigSettings> settings;
    std::function<bool()> mediationReady;
};

State& S() {
    static State s;
    return s;
}

// Steps shared by both readers: the name, the ad service, the server's text. Empty when
// the server has nothing to say; `stop` when the reader must answer zero at once.
std::string ServerText(const std::string& name, bool& stop) {
    stop = false;
    if (name.empty()) {
        engine::Log::Info("Aborting - Attempting to load remote data for a null object.");
        stop = true;
        return {};
    }
    if (!RemoteConfig::IsMediationReady()) {
        engine::Log::Info("RemoteConfig : remote parameters were requested before the ad service was initialised ({})",
                          name);
        stop = true;
        return {};
    }
    // Empty also when the server defines the variable as an empty text; the reader then falls back
    // to the local default.
    std::string text = RemoteServerValues::Text(name);
    if (!text.empty()) engine::Log::Info("Remote Variable found from server! : remoteValStr = {}", text);
    return text;
}

// Server text that cannot be converted gives zero, not the local default. Conversion is lenient
// where it can be: "2.9" asked for as int32_t gives 2, while "fast" gives 0.
template <class T>
T FromServer(const std::string& name, const std::string& text) {
    if (auto v = ConvertRemoteText<T>(text)) return *v;
    engine::Log::Warn("RemoteConfig : the server's {} = \"{}\" is not of the type asked for; answering zero", name, text);
    return T{};
}

template <class T>
T AdValue(const std::string& name) {
    bool stop = false;
    const std::string text = ServerText(name, stop);
    if (stop) return T{};
    if (!text.empty()) return FromServer<T>(name, text);
    const RemoteConfigSettings& s = RemoteConfig::GetSettings();
    // A set switch reads as 1 through AdFloat, and a timer of 30 reads as true through AdBool.
    const auto as = [](auto v) { return static_cast<T>(v); };
    if (name == "rvInterstitialTimer") return as(s.rvInterstitialTimer);
    if (name == "interstitialTimer") return as(s.interstitialTimer);
    if (name == "interstitialStartLevel") return as(s.interstitialStartLevel);
    if (name == "interstitialStartTime") return as(s.interstitialStartTimer);
    if (name == "bannersDisabled") return as(s.bannersDisabled);
    if (name == "crossPromoDisabled") return as(s.crossPromoDisabled);
    if (name == "rewardedAdsDisabled") return as(s.rewardedAdsDisabled);
    if (name == "interstitialsDisabled") return as(s.interstitialsDisabled);
    return T{};
}

template <class T>
constexpr std::optional<RemoteVarType> VarTypeOf() {
    if constexpr (std::is_same_v<T, int32_t>) return RemoteVarType::Int_;
    else if constexpr (std::is_same_v<T, bool>) return RemoteVarType::Bool_;
    else if constexpr (std::is_same_v<T, float>) return RemoteVarType::Float_;
    else if constexpr (std::is_same_v<T, double>) return RemoteVarType::Double_;
    else if constexpr (std::is_same_v<T, int64_t>) return RemoteVarType::Long_;
    else if constexpr (std::is_same_v<T, std::string>) return RemoteVarType::String_;
    else return std::nullopt;
}

}  // namespace

const RemoteConfigSettings& RemoteConfig::GetSettings() {
    if (!S().settings) S().settings.emplace();
    return *S().settings;
}

void RemoteConfig::ApplySettings(const RemoteConfigSettings& newSettings) { S().settings = newSettings; }

float RemoteConfig::AdFloat(const std::string& name) { return AdValue<float>(name); }
bool RemoteConfig::AdBool(const std::string& name) { return AdValue<bool>(name); }

template <class T>
T RemoteConfig::LoadRemoteValue(const std::string& name) {
    bool stop = false;
    const std::string text = ServerText(name, stop);
    if (stop) return T{};
    if (!text.empty()) return FromServer<T>(name, text);
    for (const RemoteConfigValuesClass& entry : GetSettings().remoteValArray) {
        // The type must match exactly: an Int_ entry is not found when a float is asked for.
        // Unused entries have empty names, which ServerText has already turned away.
        if (entry.name != name || entry.varType != *VarTypeOf<T>()) continue;
        // Stricter than for server text: a default of "2.9" does not parse as int32_t. Such an
        // entry is passed over, and a later one with the same name and type may still answer.
        if (auto v = ParseRemoteAs<T>(entry.defaultValue)) return *v;
    }
    return T{};
}

// LoadRemoteData calls this template from the header while its body is here, so a type without a
// line in this list would fail to link. A new type also needs a case in VarTypeOf.
template bool RemoteConfig::LoadRemoteValue<bool>(const std::string&);
template int32_t RemoteConfig::LoadRemoteValue<int32_t>(const std::string&);
template float RemoteConfig::LoadRemoteValue<float>(const std::string&);
template double RemoteConfig::LoadRemoteValue<double>(const std::string&);
template int64_t RemoteConfig::LoadRemoteValue<int64_t>(const std::string&);
template std::string RemoteConfig::LoadRemoteValue<std::string>(const std::string&);

void RemoteConfig::ReportUnknownType() { engine::Log::Info("VARIABLE NOT FOUND IN SETTINGS WINDOW"); }

void RemoteConfig::SetMediationReady(std::function<bool()> isReady) { S().mediationReady = std::move(isReady); }
bool RemoteConfig::IsMediationReady() { return S().mediationReady && S().mediationReady(); }

void RemoteConfig::ResetForTests() {
    S().settings.reset();
    S().mediationReady = nullptr;
    RemoteServerValues::Reload();
}

}  // namespace game
