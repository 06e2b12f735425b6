// A hash index over the records of a vector by one of their string fields,
// holding positions only: each key is stored once, in its record, and the
// index costs a few bytes a record, which matters for the name tables a
// process keeps for every directory it saw. Open addressing with linear
// probing; the table is never more than half full.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos::view {

template <class Record, std::string Record::*field>
class position_index {
 public:
  explicit position_index(const std::vector<Record>& records) : records_(&records) {}
  position_index(const position_index&) = delete;
  position_index& operator=(const position_index&) = delete;

  // The record at `at` joins the index unless one with its key is in.
  void add(std::size_t at) {
    if (2 * (used_ + 1) > slots_.size()) grow();
    insert(static_cast<std::uint32_t>(at));
  }

  std::optional<std::size_t> find(std::string_view key) const {
    if (slots_.empty()) return std::nullopt;
    for (std::size_t i = start(key);; i = next(i)) {
      if (slots_[i] == free_slot) return std::nullopt;
      if (key_of(slots_[i]) == key) return slots_[i];
    }
  }

  void clear() {
    slots_ = {};
    used_ = 0;
  }

 private:
  static constexpr std::uint32_t free_slot = UINT32_MAX;

  std::string_view key_of(std::uint32_t at) const { return (*records_)[at].*field; }
  std::size_t start(std::string_view key) const { return std::hash<std::string_view>{}(key) & (slots_.size() - 1); }
  std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

  void insert(std::uint32_t at) {
    const std::string_view key = key_of(at);
    for (std::size_t i = start(key);; i = next(i)) {
      if (slots_[i] == free_slot) {
        slots_[i] = at;
        ++used_;
        return;
      }
      if (key_of(slots_[i]) == key) return;
    }
  }

  void grow() {
    const std::vector<std::uint32_t> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(16, 2 * old.size()), free_slot);
    used_ = 0;
    for (const std::uint32_t at : old)
      if (at != free_slot) insert(at);
  }

  const std::vector<Record>* records_;
  std::vector<std::uint32_t> slots_;
  std::size_t used_ = 0;
};

}  // namespace dos::view
