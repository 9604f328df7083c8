/*
 * Turns save records into JSON text and back by running a record's Fields list with a visitor:
 * Writer copies members into a JSON object, Reader fills them from one. Both pick the conversion
 * from the member's C++ type at compile time and recurse through lists and nested records. A value
 * that does not fit is raised as BadMember with its path; Reader notes it in lenient mode, while
 * in strict mode it reaches FromJson and ends the read. The templates live here, so the records
 * that other code converts are instantiated at the end.
 */
#include "game/save/SaveJson.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace game::savejson {
namespace {

using Json = nlohmann::ordered_json;

// Thrown inside the reader only; FromJson turns it into an error text.
struct BadMember : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------------------
// The members of each record, in stored order. One list serves writing and reading.
// ---------------------------------------------------------------------------
template <class V> void Fields(V& v, UserSaveData& r) {
    // The quoted names are the stored keys. Changing one makes existing saves look as if the
    // member were missing, and it then reads as its default; renaming only the C++ member changes
    // nothing in the text.
    v("playStage", r.playStage); v("stageLoop", r.stageLoop); v("gold", r.gold); v("oil", r.oil); v("gem", r.gem);
}
template <class V> void Fields(V& v, UserEtcInfo& r) {
    v("soundState", r.soundState); v("notificationState", r.notificationState); v("languageType", r.languageType);
    v("reviewState", r.reviewState); v("loginCount", r.loginCount); v("loginDay", r.loginDay); v("vibState", r.vibState);
}
template <class V> void Fields(V& v, GamePlayTime& r) { v("playTime", r.playTime); }
template <class V> void Fields(V& v, TutorialSaveData& r) { v("TutorialDatas", r.TutorialDatas); }
template <class V> void Fields(V& v, UserItemData& r) { v("key", r.key); v("badge", r.badge); }
template <class V> void Fields(V& v, TankSaveData& r) { v("exp", r.exp); }
template <class V> void Fields(V& v, FactorySaveData& r) {
    v("hpLevel", r.hpLevel); v("damageLevel", r.damageLevel); v("fireSpeedLevel", r.fireSpeedLevel);
    v("cargoLevel", r.cargoLevel); v("speedLevel", r.speedLevel);
}
template <class V> void Fields(V& v, RadarSaveData& r) { v("level", r.level); }
// Used for the items of QuestSaveData's list, so these names appear once per entry in the stored
// text.
template <class V> void Fields(V& v, QuestCompleteData& r) {
    v("stage", r.stage); v("id", r.id); v("completeGoalAmount", r.completeGoalAmount);
    v("isStart", r.isStart); v("isComplete", r.isComplete); v("isGetReward", r.isGetReward);
}
template <class V> void Fields(V& v, QuestSaveData& r) { v("QuestCompleteDatas", r.QuestCompleteDatas); }
template <class V> void Fields(V& v, StageBuildingData& r) { v("stage", r.stage); v("buildingName", r.buildingName); }
template <class V> void Fields(V& v, StageBuildingSaveData& r) { v("StageBuildingDatas", r.StageBuildingDatas); }
template <class V> void Fields(V& v, SoldierData& r) {
    v("dataId", r.dataId); v("id", r.id); v("level", r.level); v("soldierGrade", r.soldierGrade);
    v("equip", r.equip); v("slotType", r.slotType);
}
template <class V> void Fields(V& v, SoldierSaveData& r) { v("SoldierDatas", r.SoldierDatas); }
template <class V> void Fields(V& v, SoldierSlotData& r) { v("slotType", r.slotType); v("open", r.open); v("equipId", r.equipId); }
template <class V> void Fields(V& v, SoldierSlotSaveData& r) { v("SoldierSlotDatas", r.SoldierSlotDatas); }
template <class V> void Fields(V& v, DropItemInfo& r) { v("ItemType", r.ItemType); v("DropAmount", r.DropAmount); }
template <class V> void Fields(V& v, DropItemData& r) {
    v("dataId", r.dataId); v("posX", r.posX); v("posY", r.posY); v("posZ", r.posZ); v("time", r.time);
    v("itemInfo", r.itemInfo);
}
template <class V> void Fields(V& v, DropItemSaveData& r) { v("DropItemDatas", r.DropItemDatas); }
template <class V> void Fields(V& v, SupplyBoxInfo& r) {
    v("id", r.id); v("respawnTime", r.respawnTime); v("dropItemInfos", r.dropItemInfos);
}
template <class V> void Fields(V& v, SupplyBoxData& r) {
    v("dataId", r.dataId); v("posX", r.posX); v("posY", r.posY); v("posZ", r.posZ); v("time", r.time);
    v("boxInfo", r.boxInfo);
}
template <class V> void Fields(V& v, SupplyBoxSaveData& r) { v("SupplyBoxDatas", r.SupplyBoxDatas); }
template <class V> void Fields(V& v, DropBoxInfo& r) { v("id", r.id); v("dropBoxId", r.dropBoxId); v("remainTime", r.remainTime); }
template <class V> void Fields(V& v, DropBoxData& r) {
    v("dataId", r.dataId); v("posX", r.posX); v("posY", r.posY); v("posZ", r.posZ); v("time", r.time);
    v("boxInfo", r.boxInfo);
}
template <class V> void Fields(V& v, DropBoxSaveData& r) { v("DropBoxDatas", r.DropBoxDatas); }
template <class V> void Fields(V& v, VehicleData& r) { v("dataId", r.dataId); v("time", r.time); }
template <class V> void Fields(V& v, PrisonData& r) { v("dataId", r.dataId); v("time", r.time); }
template <class V> void Fields(V& v, BossData& r) { v("dataId", r.dataId); v("time", r.time); }
template <class V> void Fields(V& v, VehicleSaveData& r) { v("VehicleDatas", r.VehicleDatas); }
template <class V> void Fields(V& v, PrisonSaveData& r) { v("PrisonDatas", r.PrisonDatas); }
template <class V> void Fields(V& v, BossSaveData& r) { v("BossIds", r.BossIds); v("BossDatas", r.BossDatas); }
template <class V> void Fields(V& v, NotiSaveData& r) { v("NotiOilSell", r.NotiOilSell); v("NotiPrisonAds", r.NotiPrisonAds); }
template <class V> void Fields(V& v, ShopRvData& r) { v("rewardType", r.rewardType); v("time", r.time); }
template <class V> void Fields(V& v, ShopRvSaveData& r) { v("ShopRvDatas", r.ShopRvDatas); }

template <class T> struct IsVector : std::false_type {};
// Matches std::vector only. Another container would fall to the record branch and fail to compile
// for want of a Fields overload.
template <class T> struct IsVector<std::vector<T>> : std::true_type {};

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------
struct Writer {
    // The object being filled belongs to the caller and must outlive the Writer.
    Json& out;

    template <class T>
    static Json Value(const T& value) {
        // Comes before the integer branch because bool is an integral type too and would otherwise
        // be stored as 1 or 0.
        if constexpr (std::is_same_v<T, bool>) {
            return value;
        } else if constexpr (std::is_enum_v<T>) {
            // Stored as a number, so renumbering the enumerators changes what existing saves mean.
            return static_cast<std::underlying_type_t<T>>(value);
        } else if constexpr (std::is_same_v<T, float>) {
            // The shortest text that reads back as this float: 1.234, not 1.2339999675750732.
            if (!std::isfinite(value)) return 0.0;
            // to_chars adds no terminator. The shortest form of a float is far below 32
            // characters, which leaves room for the zero that strtod needs.
            char buf[32];
            auto res = std::to_chars(buf, buf + sizeof buf, value);
            *res.ptr = '\0';
            // Gives the double nearest to the short text, which dumps as 1.234 again; widening the
            // float directly would bring the long digits back.
            return std::strtod(buf, nullptr);
        } else if constexpr (std::is_integral_v<T>) {
            return static_cast<int64_t>(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (IsVector<T>::value) {
            Json arr = Json::array();
            // Items go through Value again, so a list of records becomes an array of objects.
            for (const auto& item : value) arr.push_back(Value(item));
            return arr;
        } else {
            Json obj = Json::object();
            Writer w{obj};
            Fields(w, const_cast<T&>(value));  // Fields only reads through a Writer
            return obj;
        }
    }

    template <class T>
    void operator()(const char* name, const T& value) {
        // ordered_json keeps insertion order, so the text follows the order of the Fields list.
        out[name] = Value(value);
    }
};

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------
template <class I>
I ReadInteger(const Json& j, const std::string& where) {
    using L = std::numeric_limits<I>;
    // The library reports unsigned numbers as integers too, and parses 7 as unsigned but -5 as
    // signed. The second test keeps them apart, so each is compared in its own 64-bit type.
    if (j.is_number_integer() && !j.is_number_unsigned()) {
        int64_t v = j.get<int64_t>();
        if (v >= static_cast<int64_t>(L::min()) && v <= static_cast<int64_t>(L::max())) return static_cast<I>(v);
    } else if (j.is_number_unsigned()) {
        uint64_t v = j.get<uint64_t>();
        if (v <= static_cast<uint64_t>(L::max())) return static_cast<I>(v);
    } else if (j.is_number_float()) {
        // Some writers put whole numbers as 3.0; anything else is not an integer field's value.
        double d = j.get<double>();
        // For a signed type the upper limit is written as -min because that power of two is exact
        // as a double, while the maximum of a 64-bit type is not. For a 32-bit int, 3.0 gives 3
        // and 2147483648.0 is refused.
        if (std::isfinite(d) && d == std::trunc(d) && d >= static_cast<double>(L::min()) &&
            d < -static_cast<double>(L::min())) {
            return static_cast<I>(d);
        }
    } else {
        throw BadMember(where + ": expected a whole number");
    }
    // Reached by numbers outside the type, such as 3000000000 for a 32-bit int, and also by
    // fractions such as 2.5.
    throw BadMember(where + ": number out of range");
}

// Strict (problems == nullptr): the first bad member makes the whole text unreadable.
// Lenient: a bad member keeps the fresh record's default and a bad list item is left out;
// each is noted in `problems`.
struct Reader {
    // Refers into the tree that FromJson holds, so no Reader may outlive that call.
    const Json& in;
    // Where this object sits in the text, for messages: empty at the root, "QuestCompleteDatas[2]"
    // for a list item.
    std::string path;
    std::vector<std::string>* problems;

    // Reports failure by throwing BadMember. In strict mode `into` may then be half filled, for
    // example a list already cleared, and FromJson discards the whole record.
    template <class T>
    static void Value(const Json& j, T& into, const std::string& where, std::vector<std::string>* problems) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) throw BadMember(where + ": expected true or false");
            into = j.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            into = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(j, where));
        } else if constexpr (std::is_same_v<T, float>) {
            // Whole numbers are accepted as well, so 3 reads as 3.0.
            if (!j.is_number()) throw BadMember(where + ": expected a number");
            double d = j.get<double>();
            // Checked before the cast, since converting a double beyond float's range, such as
            // 1e39, is undefined.
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
                throw BadMember(where + ": number out of range");
            }
            into = static_cast<float>(d);
        } else if constexpr (std::is_integral_v<T>) {
            into = ReadInteger<T>(j, where);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) throw BadMember(where + ": expected a text");
            into = j.get<std::string>();
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) throw BadMember(where + ": expected a list");
            // The stored list replaces what the default record held instead of adding to it.
            into.clear();
            size_t i = 0;
            for (const Json& item : j) {
                typename T::value_type v{};
                // The index counts positions in the text, left-out items included. If item 1 of
                // three is bad, the message says [1] and the result holds items 0 and 2.
                std::string at = where + "[" + std::to_string(i++) + "]";
                if (!problems) {
                    Value(item, v, at, problems);
                } else {
                    // Only an item of the wrong kind as a whole is lost. In a list of records, 5
                    // is left out, while {"stage":"x"} stays with the default stage, because the
                    // nested Reader catches that member itself.
                    try {
                        Value(item, v, at, problems);
                    } catch (const BadMember& e) {
                        problems->push_back(std::string(e.what()) + " (left out)");
                        continue;
                    }
                }
                into.push_back(std::move(v));
            }
        } else {
            if (!j.is_object()) throw BadMember(where + ": expected an object");
            // Handing on `where` makes nested names extend it, as in
            // "QuestCompleteDatas[0].stage".
            Reader r{j, where, problems};
            Fields(r, into);
        }
    }

    template <class T>
    void operator()(const char* name, T& into) {
        // Lookup goes from the record to the text, so members the record does not list are ignored
        // and are absent when it is written again.
        auto it = in.find(name);
        // Missing members keep the default; so does null, the form other writers use
        // for an empty list or nested record.
        if (it == in.end() || it->is_null()) return;
        std::string where = path.empty() ? std::string(name) : path + "." + name;
        // Strict mode catches nothing here; the exception travels up to FromJson.
        if (!problems) return Value(*it, into, where, problems);
        // Restoring from a copy means the result does not depend on how far Value got before it
        // threw.
        T fresh = into;  // still the fresh record's default here
        try {
            Value(*it, into, where, problems);
        } catch (const BadMember& e) {
            into = std::move(fresh);
            problems->push_back(std::string(e.what()) + " (default kept)");
        }
    }
};

}  // namespace

template <class T>
std::string ToJson(const T& record) {
    // Without arguments dump() writes compact text on one line; it throws if a string is not valid
    // UTF-8.
    return Writer::Value(record).dump();
}

template <class T>
std::optional<T> FromJson(std::string_view text, std::string* error, std::vector<std::string>* problems) {
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value,
    // tested next.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    // Applies in lenient mode too: with no object at the root there are no members to keep.
    if (!j.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    // Starts from the defaults declared in the record, which is what missing members end up with.
    T record{};
    try {
        Reader r{j, "", problems};
        // Only strict reads arrive here, as a lenient Reader catches BadMember at each member.
        Fields(r, record);
    } catch (const BadMember& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    return record;
}

// Other source files see no template bodies, so a record they convert needs a line below as well
// as a Fields list; without the line the program does not link.
#define TANK_SAVE_RECORD(T)                          \
    template std::string ToJson<T>(const T&);        \
    template std::optional<T> FromJson<T>(std::string_view, std::string*, std::vector<std::string>*);
// Nested records such as QuestCompleteData need no line, because the record that holds them pulls
// in their conversion.
TANK_SAVE_RECORD(UserSaveData)
TANK_SAVE_RECORD(UserEtcInfo)
TANK_SAVE_RECORD(GamePlayTime)
TANK_SAVE_RECORD(TutorialSaveData)
TANK_SAVE_RECORD(UserItemData)
TANK_SAVE_RECORD(TankSaveData)
TANK_SAVE_RECORD(FactorySaveData)
TANK_SAVE_RECORD(RadarSaveData)
TANK_SAVE_RECORD(QuestSaveData)
TANK_SAVE_RECORD(StageBuildingSaveData)
TANK_SAVE_RECORD(SoldierSaveData)
TANK_SAVE_RECORD(SoldierSlotSaveData)
TANK_SAVE_RECORD(DropItemSaveData)
TANK_SAVE_RECORD(SupplyBoxSaveData)
TANK_SAVE_RECORD(DropBoxSaveData)
TANK_SAVE_RECORD(VehicleSaveData)
TANK_SAVE_RECORD(PrisonSaveData)
TANK_SAVE_RECORD(BossSaveData)
TANK_SAVE_RECORD(NotiSaveData)
TANK_SAVE_RECORD(ShopRvSaveData)
#undef TANK_SAVE_RECORD

}  // namespace game::savejson
