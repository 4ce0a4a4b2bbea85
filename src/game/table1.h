#pragma once
// A fixed-size table with 1-based indices, as the round state keeps its cards, values and
// counters. Every access is bounds-checked: an index outside 1..N throws std::out_of_range,
// so a wrong index is a loud programming error rather than a silent write next door.
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace meldora {

template <class T, int N>
class Table1 {
 public:
  static constexpr int kSize = N;

  constexpr Table1() = default;
  explicit constexpr Table1(const T& value) { Fill(value); }

  T& operator[](int i) { return data_[Index(i)]; }
  const T& operator[](int i) const { return data_[Index(i)]; }

  constexpr void Fill(const T& value) { data_.fill(value); }
  static constexpr bool InRange(int i) { return i >= 1 && i <= N; }

  auto begin() { return data_.begin(); }
  auto end() { return data_.end(); }
  auto begin() const { return data_.begin(); }
  auto end() const { return data_.end(); }

  bool operator==(const Table1&) const = default;

 private:
  static std::size_t Index(int i) {
    if (!InRange(i)) {
      throw std::out_of_range("index " + std::to_string(i) + " outside 1.." + std::to_string(N));
    }
    return static_cast<std::size_t>(i - 1);
  }
  std::array<T, N> data_{};
};

}  // namespace meldora
