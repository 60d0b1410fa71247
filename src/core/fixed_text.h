// Fixed-length byte texts padded with blanks: names, labels, keywords. Widths
// count bytes; EUC-KR syllables take two bytes and are never split on purpose
// here, only copied.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace ruven {

template <std::size_t N>
class FixedText {
 public:
  FixedText() { bytes_.fill(' '); }
  FixedText(std::string_view s) { assign(s); }  // NOLINT: texts convert freely

  // Left-justified, cut to N bytes or filled up with blanks.
  void assign(std::string_view s) {
    bytes_.fill(' ');
    std::copy_n(s.begin(), std::min(s.size(), N), bytes_.begin());
  }

  std::string_view view() const { return {bytes_.data(), N}; }
  operator std::string_view() const { return view(); }  // NOLINT
  char& operator[](std::size_t i) { return bytes_[i]; }
  char operator[](std::size_t i) const { return bytes_[i]; }
  static constexpr std::size_t size() { return N; }

  // Without leading and trailing blanks.
  std::string_view trimmed() const {
    std::string_view v = view();
    std::size_t b = v.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    std::size_t e = v.find_last_not_of(' ');
    return v.substr(b, e - b + 1);
  }
  // Without trailing blanks.
  std::string_view rtrimmed() const {
    std::string_view v = view();
    std::size_t e = v.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string_view{} : v.substr(0, e + 1);
  }

  bool operator==(std::string_view s) const { return view() == s; }

 private:
  std::array<char, N> bytes_;
};

}  // namespace ruven
