/*
 * Wraps a map whose values can become empty while their keys remain. Entries stay until Remove or
 * RefineNull erases them, so Count, Values and Contains may include stale ones.
 */
#pragma once
// Keyed lookup whose values may go stale (weak handles); RefineNull drops those.
#include <map>
#include <vector>

namespace game {

namespace detail {
// A value type that cannot convert to bool never counts as empty, so RefineNull removes nothing
// from such a map.
template <class V> bool IsEmptyValue(const V& v) {
    if constexpr (requires { static_cast<bool>(v); }) return !static_cast<bool>(v);
    else return false;
}
}  // namespace detail

template <class TKey, class TValue>
class ObjectPoolDictionary {
public:
    size_t Count() const { return dictObject.size(); }
    std::vector<TValue> Values() const {
        std::vector<TValue> v;
        v.reserve(dictObject.size());
        for (auto& [k, val] : dictObject) v.push_back(val);
        return v;
    }
    // A key already present gets the new value in place of the old.
    void Add(const TKey& key, TValue obj) { dictObject[key] = std::move(obj); }
    void Remove(const TKey& key) { dictObject.erase(key); }
    TValue Find(const TKey& key) const {
        auto it = dictObject.find(key);
        return it == dictObject.end() ? TValue{} : it->second;
    }
    bool Contains(const TKey& key) const { return dictObject.count(key) != 0; }
    bool ContainsObject(const TValue& obj) const {
        for (auto& [k, v] : dictObject)
            if (v == obj) return true;
        return false;
    }
    void RefineNull() {
        // Keys are gathered first because erasing the current entry would invalidate the loop's
        // iterator.
        std::vector<TKey> stale;
        for (auto& [k, v] : dictObject)
            if (detail::IsEmptyValue(v)) stale.push_back(k);
        for (auto& k : stale) dictObject.erase(k);
    }

private:
    std::map<TKey, TValue> dictObject;
};

}  // namespace game
