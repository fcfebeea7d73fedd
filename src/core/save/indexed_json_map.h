// SPDX-License-Identifier: GPL-3.0-or-later
// The object type of the save file's JSON values: keys in the order they were first written (the
// save format depends on it), found through a hash index once an object is large, so reading or
// building an object of n keys costs about n steps, not n² as with a list searched key by key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/ordered_map.hpp>

namespace hedgeloom {

// nlohmann's insertion-ordered map with every look-up, insertion and removal it offers going
// through an index of positions. Small objects (most of a save) are searched in place: that is
// faster than hashing; the index is built on the first look-up in a larger one and kept up to date
// as keys are added, and rebuilt after a removal (rare: the game removes keys one at a time).
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class IndexedJsonMap : public nlohmann::ordered_map<Key, T, IgnoredLess, Allocator> {
  using Base = nlohmann::ordered_map<Key, T, IgnoredLess, Allocator>;
  using Container = typename Base::Container;

 public:
  using typename Base::const_iterator;
  using typename Base::iterator;
  using typename Base::key_type;
  using typename Base::size_type;
  using typename Base::value_type;
  using key_compare = typename Base::key_compare;

  // Objects up to this size are searched in place.
  static constexpr std::size_t kSearchedInPlace = 16;

  IndexedJsonMap() = default;
  // A copy builds its own index when it needs one.
  IndexedJsonMap(const IndexedJsonMap& other) : Base(other) {}
  IndexedJsonMap& operator=(const IndexedJsonMap& other) {
    if (this != &other) {
      Base::operator=(other);
      index_.reset();
    }
    return *this;
  }
  IndexedJsonMap(IndexedJsonMap&&) noexcept = default;
  IndexedJsonMap& operator=(IndexedJsonMap&&) noexcept = default;
  ~IndexedJsonMap() = default;
  template <class It>
  IndexedJsonMap(It first, It last, const Allocator& alloc = Allocator())
      : Base(first, last, alloc) {}
  IndexedJsonMap(std::initializer_list<value_type> init, const Allocator& alloc = Allocator())
      : Base(init, alloc) {}

  iterator find(const key_type& key) { return this->begin() + position(key); }
  const_iterator find(const key_type& key) const { return this->begin() + position(key); }
  template <class K, std::enable_if_t<!std::is_convertible_v<const K&, const key_type&> &&
                                          std::is_constructible_v<key_type, const K&>,
                                      int> = 0>
  iterator find(const K& key) {
    return find(key_type(key));
  }
  template <class K, std::enable_if_t<!std::is_convertible_v<const K&, const key_type&> &&
                                          std::is_constructible_v<key_type, const K&>,
                                      int> = 0>
  const_iterator find(const K& key) const {
    return find(key_type(key));
  }

  size_type count(const key_type& key) const { return position(key) < this->size() ? 1 : 0; }
  template <class K, std::enable_if_t<!std::is_convertible_v<const K&, const key_type&> &&
                                          std::is_constructible_v<key_type, const K&>,
                                      int> = 0>
  size_type count(const K& key) const {
    return count(key_type(key));
  }

  std::pair<iterator, bool> emplace(const key_type& key, T&& value) {
    const std::size_t at = position(key);
    if (at < this->size()) return {this->begin() + at, false};
    Container::emplace_back(key, std::move(value));
    noteAppended();
    return {std::prev(this->end()), true};
  }
  template <class K, std::enable_if_t<!std::is_convertible_v<const K&, const key_type&> &&
                                          std::is_constructible_v<key_type, const K&>,
                                      int> = 0>
  std::pair<iterator, bool> emplace(K&& key, T&& value) {
    return emplace(key_type(std::forward<K>(key)), std::move(value));
  }

  T& operator[](const key_type& key) { return emplace(key, T{}).first->second; }
  template <class K, std::enable_if_t<!std::is_convertible_v<const K&, const key_type&> &&
                                          std::is_constructible_v<key_type, const K&>,
                                      int> = 0>
  T& operator[](K&& key) {
    return (*this)[key_type(std::forward<K>(key))];
  }
  const T& operator[](const key_type& key) const { return at(key); }

  T& at(const key_type& key) {
    const std::size_t found = position(key);
    if (found >= this->size()) throw std::out_of_range("key not found");
    return (this->begin() + found)->second;
  }
  const T& at(const key_type& key) const {
    const std::size_t found = position(key);
    if (found >= this->size()) throw std::out_of_range("key not found");
    return (this->begin() + found)->second;
  }
  template <class K, std::enable_if_t<!std::is_convertible_v<const K&, const key_type&> &&
                                          std::is_constructible_v<key_type, const K&>,
                                      int> = 0>
  T& at(const K& key) {
    return at(key_type(key));
  }
  template <class K, std::enable_if_t<!std::is_convertible_v<const K&, const key_type&> &&
                                          std::is_constructible_v<key_type, const K&>,
                                      int> = 0>
  const T& at(const K& key) const {
    return at(key_type(key));
  }

  size_type erase(const key_type& key) {
    const std::size_t found = position(key);
    if (found >= this->size()) return 0;
    erase(this->begin() + found);
    return 1;
  }
  template <class K, std::enable_if_t<!std::is_convertible_v<const K&, const key_type&> &&
                                          std::is_constructible_v<key_type, const K&>,
                                      int> = 0>
  size_type erase(K&& key) {
    return erase(key_type(std::forward<K>(key)));
  }
  iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
  iterator erase(iterator first, iterator last) {
    index_.reset();
    return Base::erase(first, last);
  }

  std::pair<iterator, bool> insert(value_type&& value) {
    return emplace(value.first, std::move(value.second));
  }
  std::pair<iterator, bool> insert(const value_type& value) {
    T copy = value.second;
    return emplace(value.first, std::move(copy));
  }
  template <class It>
  void insert(It first, It last) {
    for (; first != last; ++first) insert(*first);
  }

  void clear() noexcept {
    index_.reset();
    Container::clear();
  }

 private:
  // One place of the index: where a key is (its position plus one; 0 while the place is free) and
  // the low bits of its hash, so a probe rarely has to look at the key itself.
  struct Place {
    uint32_t hash = 0;
    uint32_t entry = 0;
  };
  // An open-addressed table of positions, at most half full. Unlike a table of nodes keyed by
  // copies of the strings, it holds no key and allocates nothing per key, so a large object is
  // indexed with one array that stays in the cache as far as it can, and growing it reads only
  // that array.
  using Index = std::vector<Place>;

  static uint32_t hashOf(const key_type& key) {
    return static_cast<uint32_t>(std::hash<key_type>{}(key));
  }

  // Where `key` is, or size() when it is missing.
  std::size_t position(const key_type& key) const {
    const std::size_t size = this->size();
    if (size <= kSearchedInPlace) {
      for (std::size_t i = 0; i < size; ++i) {
        if ((this->begin() + i)->first == key) return i;
      }
      return size;
    }
    if (!index_) rebuildIndex(size);
    const Index& index = *index_;
    const std::size_t mask = index.size() - 1;
    const uint32_t hash = hashOf(key);
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      const Place& place = index[at];
      if (place.entry == 0) return size;
      if (place.hash == hash && (this->begin() + (place.entry - 1))->first == key) {
        return place.entry - 1;
      }
    }
  }
  void noteAppended() {
    if (!index_) return;
    if (this->size() * 2 > index_->size()) {
      growIndex();
    } else {
      put(*index_, hashOf(this->back().first), static_cast<uint32_t>(this->size()));
    }
  }
  static void put(Index& index, uint32_t hash, uint32_t entry) {
    const std::size_t mask = index.size() - 1;
    std::size_t at = hash & mask;
    while (index[at].entry != 0) at = (at + 1) & mask;
    index[at] = {hash, entry};
  }
  static std::size_t placesFor(std::size_t keys) {
    std::size_t places = 64;
    while (places < keys * 2) places *= 2;
    return places;
  }
  void rebuildIndex(std::size_t size) const {
    index_ = std::make_unique<Index>(placesFor(size));
    for (std::size_t i = 0; i < size; ++i) {
      put(*index_, hashOf((this->begin() + i)->first), static_cast<uint32_t>(i + 1));
    }
  }
  // Twice the places, filled from the old table's hashes without touching a key; then the key
  // just appended.
  void growIndex() {
    Index grown(index_->size() * 2);
    for (const Place& place : *index_) {
      if (place.entry != 0) put(grown, place.hash, place.entry);
    }
    put(grown, hashOf(this->back().first), static_cast<uint32_t>(this->size()));
    *index_ = std::move(grown);
  }

  // Positions only ever grow at the end; a removal or a copy drops the index.
  mutable std::unique_ptr<Index> index_;
};

}  // namespace hedgeloom
