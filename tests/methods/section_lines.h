// The lines of a method's report section as the tests lay them out by hand.
#pragma once

#include <string>
#include <vector>

#include "test_support.h"

namespace ruven::testing {

// The 20-byte point name field of the section titles.
inline std::string name20(const std::string& name) { return name + std::string(20 - name.size(), ' '); }
inline std::string blanks(std::size_t n) { return std::string(n, ' '); }

// The title of a method section: three empty lines, the title line, an
// empty line and the calculation point line.
inline std::vector<std::string> section_title(const std::string& title_words, const std::string& point) {
  return {"", "",
          "", "   " + euc("◈") + " COMPUTATION OF FLOOD RUNOFF BY " + title_words + " " + euc("◈"),
          "", "      CAL. POINT : " + name20(point)};
}

inline std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace ruven::testing
