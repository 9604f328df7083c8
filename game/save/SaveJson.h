#pragma once
// The text form of every save record: a JSON object with the record's fields as members,
// in declaration order, under the field names. Reading starts from a fresh record, keeps
// the defaults for missing members and ignores unknown ones. A member of the wrong kind
// (a text where a number belongs, a number too large for its field) makes the whole text
// unreadable, unless the caller asks for the members one by one: then the good members
// are kept, each bad one keeps its default (a bad list item is left out) and is named in
// `problems`.
#include "game/save/ProgressSaveData.h"
#include "game/save/ShopRvSaveData.h"
#include "game/save/SoldierSaveData.h"
#include "game/save/StageObjectSaveData.h"
#include "game/save/UserSaveData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::savejson {

template <class T>
std::string ToJson(const T& record);

// The record read from `text`, or nullopt with the reason in `error`. With `problems`,
// only text that is not a JSON object is unreadable.
template <class T>
std::optional<T> FromJson(std::string_view text, std::string* error = nullptr,
                          std::vector<std::string>* problems = nullptr);

}  // namespace game::savejson
