/*
 * Turns the shipped JSON into a PublisherSettings record and hands its remote part to
 * RemoteConfig. Get locates and reads the file, Parse checks it field by field, and the result is
 * cached by path. Parsing is all or nothing: one bad field discards the values already read, and
 * Get then stores a record of defaults instead. RemoteConfig learns of the file's values only
 * through ApplyAtLaunch.
 */
#include "game/services/PublisherSettings.h"

#include "engine/scene/EnumNames.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"

#include <nlohmann/json.hpp>

TANK_ENUM_NAMES(game::RemoteVarType, {"Int_", 0}, {"Float_", 1}, {"Bool_", 2}, {"Long_", 3}, {"Double_", 4},
                {"String_", 5});

namespace game {

namespace {

// A present field of the wrong type is an error; an absent one keeps its default.
template <class T>
bool Read(const nlohmann::json& obj, const char* key, T& out, std::string* why) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    // Strict about kind, loose about numbers: true is refused for a timer, while 2.7 for an int
    // field is accepted and cut to 2. A null counts as present and is refused.
    const bool ok = std::is_same_v<T, bool>          ? it->is_boolean()
                    : std::is_same_v<T, std::string> ? it->is_string()
                                                     : it->is_number();
    if (!ok) {
        *why = std::string(key) + " has the wrong type";
        return false;
    }
    out = it->template get<T>();
    return true;
}

bool ReadVarType(const nlohmann::json& e, RemoteVarType& out, std::string* why) {
    auto it = e.find("varType");
    if (it == e.end()) return true;
    std::optional<RemoteVarType> t;
    if (it->is_number_integer()) t = engine::ParseEnum<RemoteVarType>(std::to_string(it->get<int>()));
    else if (it->is_string()) t = engine::ParseEnum<RemoteVarType>(it->get<std::string>());
    // A boolean or a fraction such as 1.5 has left t empty. The range check keeps a number such as
    // 7 from being stored, whatever ParseEnum makes of it.
    if (!t || static_cast<int>(*t) < 0 || static_cast<int>(*t) > 5) {
        *why = "remoteValArray: varType must be one of Int_, Float_, Bool_, Long_, Double_, String_";
        return false;
    }
    out = *t;
    return true;
}

}  // namespace

std::optional<PublisherSettings> PublisherSettings::Parse(std::string_view json, std::string* why) {
    std::string dummy;
    if (!why) why = &dummy;
    // The false turns exceptions off, so malformed text comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        *why = "not a JSON object";
        return std::nullopt;
    }
    PublisherSettings s;
    if (auto a = j.find("attribution"); a != j.end() && a->is_object()) {
        if (!Read(*a, "appTokenAndroid", s.attributionAppTokenAndroid, why)) return std::nullopt;
        if (!Read(*a, "appTokenIos", s.attributionAppTokenIos, why)) return std::nullopt;
    }
    auto r = j.find("remoteConfig");
    if (r == j.end()) return s;
    if (!r->is_object()) {
        *why = "remoteConfig is not an object";
        return std::nullopt;
    }
    RemoteConfigSettings& rc = s.remoteConfig;
    if (!Read(*r, "rewardedAdsDisabled", rc.rewardedAdsDisabled, why) ||
        !Read(*r, "interstitialsDisabled", rc.interstitialsDisabled, why) ||
        !Read(*r, "bannersDisabled", rc.bannersDisabled, why) ||
        !Read(*r, "crossPromoDisabled", rc.crossPromoDisabled, why) ||
        !Read(*r, "interstitialTimer", rc.interstitialTimer, why) ||
        !Read(*r, "rvInterstitialTimer", rc.rvInterstitialTimer, why) ||
        !Read(*r, "interstitialStartTimer", rc.interstitialStartTimer, why) ||
        !Read(*r, "interstitialStartLevel", rc.interstitialStartLevel, why))
        return std::nullopt;
    if (auto arr = r->find("remoteValArray"); arr != r->end()) {
        // Checked before the loop, which indexes the fixed array of 10 without a check of its own.
        // Eleven entries refuse the whole file; with three, the other seven keep their empty
        // names.
        if (!arr->is_array() || arr->size() > rc.remoteValArray.size()) {
            *why = "remoteValArray must be a list of at most 10 variables";
            return std::nullopt;
        }
        for (size_t i = 0; i < arr->size(); ++i) {
            const nlohmann::json& e = (*arr)[i];
            RemoteConfigValuesClass& v = rc.remoteValArray[i];
            if (!e.is_object() || !Read(e, "name", v.name, why) || !ReadVarType(e, v.varType, why) ||
                !Read(e, "defaultValue", v.defaultValue, why)) {
                // Read and ReadVarType set why themselves. It is still empty only for an entry
                // that is not an object, provided the caller passed it in empty.
                if (why->empty()) *why = "remoteValArray holds an entry that is not an object";
                return std::nullopt;
            }
        }
    }
    return s;
}

const PublisherSettings& PublisherSettings::Get() {
    static std::optional<PublisherSettings> cached;
    static std::filesystem::path cachedFor;
    const std::filesystem::path file = engine::Resources::StreamingAssetsDir() / kFile;
    // A failed read is cached too, so the file is not retried and the error not repeated until the
    // path changes. A changed path overwrites the record behind references returned earlier.
    if (cached && cachedFor == file) return *cached;
    cachedFor = file;
    std::string why;
    auto text = engine::Resources::ReadText(file);
    cached = text ? Parse(*text, &why) : std::nullopt;
    if (!cached) {
        engine::Log::Error("PublisherSettings : {}: {}; the fresh defaults apply", file.string(),
                           text ? why : "cannot be read");
        cached.emplace();
    }
    return *cached;
}

void PublisherSettings::ApplyAtLaunch() { RemoteConfig::ApplySettings(Get().remoteConfig); }

}  // namespace game
