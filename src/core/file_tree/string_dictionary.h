// TStringDictionary<T>: an owning map from exact (case-sensitive) text keys to
// records of type T. Replacing or removing an entry frees its record; the map
// frees all of them. Records live behind unique_ptr so that a record type may
// hold a dictionary of itself (folder snapshots do). Not thread-safe.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace hw {

template <class T>
class TStringDictionary {
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };
  using Map = std::unordered_map<std::string, std::unique_ptr<T>, KeyHash, std::equal_to<>>;

 public:
  using iterator = typename Map::iterator;
  using const_iterator = typename Map::const_iterator;

  TStringDictionary() = default;
  TStringDictionary(TStringDictionary&&) noexcept = default;
  TStringDictionary& operator=(TStringDictionary&&) noexcept = default;
  ~TStringDictionary() = default;

  // Deep copy: each record is copied, so the two maps never share one.
  TStringDictionary(const TStringDictionary& other) {
    entries_.reserve(other.entries_.size());
    for (const auto& [key, record] : other.entries_) {
      entries_.emplace(key, std::make_unique<T>(*record));
    }
  }
  TStringDictionary& operator=(const TStringDictionary& other) {
    if (this != &other) {
      TStringDictionary copy(other);
      *this = std::move(copy);
    }
    return *this;
  }

  // Adds or replaces the record under `key`; returns the stored record.
  T& Put(std::string key, T record) {
    auto owned = std::make_unique<T>(std::move(record));
    T& stored = *owned;
    entries_.insert_or_assign(std::move(key), std::move(owned));
    return stored;
  }

  T* Find(std::string_view key) {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second.get();
  }
  const T* Find(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second.get();
  }
  bool Contains(std::string_view key) const { return entries_.find(key) != entries_.end(); }

  // Removes the entry and hands its record to the caller; null if absent.
  std::unique_ptr<T> Take(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    std::unique_ptr<T> record = std::move(it->second);
    entries_.erase(it);
    return record;
  }

  bool Remove(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
  }

  void Clear() { entries_.clear(); }
  std::size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }

  // Iteration yields (key, unique_ptr<T>) pairs in no particular order.
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  Map entries_;
};

}  // namespace hw
