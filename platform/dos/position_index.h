// A hash index over the records of a vector by one of their string fields,
// holding positions only: each key is stored once, in its record, which
// matters for the name tables a process keeps for every directory it saw.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace dos::view {

template <class Record, std::string Record::*field>
class position_index {
 public:
  explicit position_index(const std::vector<Record>& records) : set_(0, hash{&records}, equal{&records}) {}
  position_index(const position_index&) = delete;
  position_index& operator=(const position_index&) = delete;

  // The record at `at` joins the index unless one with its key is in.
  void add(std::size_t at) { set_.insert(static_cast<std::uint32_t>(at)); }
  std::optional<std::size_t> find(std::string_view key) const {
    const auto found = set_.find(key);
    if (found == set_.end()) return std::nullopt;
    return *found;
  }
  void clear() { set_ = set_type(0, set_.hash_function(), set_.key_eq()); }

 private:
  struct hash {
    using is_transparent = void;
    const std::vector<Record>* records;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    std::size_t operator()(std::uint32_t at) const { return (*this)((*records)[at].*field); }
  };
  struct equal {
    using is_transparent = void;
    const std::vector<Record>* records;
    std::string_view key(std::string_view k) const { return k; }
    std::string_view key(std::uint32_t at) const { return (*records)[at].*field; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return key(a) == key(b);
    }
  };
  using set_type = std::unordered_set<std::uint32_t, hash, equal>;
  set_type set_;
};

}  // namespace dos::view
