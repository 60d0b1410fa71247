// The golden tier: every deck of tests/data/golden run through the executable
// as an engineer runs it (the dialogue answered "NAME", "Y" and an empty line
// on standard input, the run date fixed to 2026-12-17), in a fresh folder,
// and its report, summary, drawing script and console compared byte for byte
// with NAME.OUT, NAME.SUM, NAME.SCR and NAME.console beside NAME.DAT.
// tests/data/golden/GUARDS says in one line per deck what it guards.
//
// The expected files record the program's output; they are not derived here.
// They were written once by the program and then read line by line against
// the documented layouts (headers, columns, number formats, peaks of the
// report against the summary, drawings from "1 NAME" to "SAVE NAME").
//
// After a deliberate change of the output, RUVEN_GOLDEN_UPDATE=1 makes the
// tier write the actual files over the expected ones instead of comparing:
//   RUVEN_GOLDEN_UPDATE=1 BUILD/tests/test_golden
// (the executable lists the folder when it starts; ctest knows a deck added
// since the last build of test_golden only after the next one). A new deck
// is NAME.DAT (a base name of at most six characters) and its line in GUARDS;
// the same command writes its first expected files.
// An update must be reviewed line by line (git diff tests/data/golden,
// iconv -f EUC-KR -t UTF-8 for the Korean texts) against the layouts before
// it is committed: expected files accepted unread guard nothing. The files
// are CR LF and EUC-KR; the folder's .gitattributes keeps git from
// converting them, and no editor may either.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "test_support.h"

namespace ruven::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStopLine = "Stop - Program terminated.";
// A deck's base name has at most six characters (the drawing names append
// the point's and the rainfall's marks to it).
constexpr std::size_t kMaxBaseName = 6;
// Lines of the unified diff shown for one file, and lines of context.
constexpr std::size_t kDiffLines = 40;
constexpr std::size_t kContext = 3;
// Beyond this many differing lines in a row the diff does not look for
// common lines among them (the table would grow with the square).
constexpr std::size_t kMostLinesMatched = 600;

fs::path golden_folder() { return fs::path(RUVEN_TEST_DATA) / "golden"; }

// Base names of the decks in the folder (NAME of every NAME.DAT), sorted.
std::vector<std::string> deck_names() {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(golden_folder(), ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".DAT") names.push_back(it->path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool updating() {
  const char* v = std::getenv("RUVEN_GOLDEN_UPDATE");
  return v != nullptr && std::string_view(v) == "1";
}

std::string shell_quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// One shell line that repeats the run in a fresh folder and names the
// outputs that differ from the expected files.
std::string reproduce_command(const std::string& name) {
  const std::string folder = shell_quote(golden_folder().string());
  return "d=$(mktemp -d) && cp " + folder + "/" + name + ".DAT \"$d\" && cd \"$d\" && printf '" + name +
         "\\nY\\n\\n' | RUVEN_RUN_DATE=2026-12-17 " + shell_quote(RUVEN_EXE) + " > " + name +
         ".console; for e in OUT SUM SCR console; do cmp " + name + ".$e " + folder + "/" + name + ".$e; done";
}

// A line of the files for a reader of a UTF-8 terminal: EUC-KR decoded,
// a byte that starts no character shown as '?', the CR of CR LF left out
// (so it cannot move the cursor back over the line).
std::string readable(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  iconv_t cd = iconv_open("UTF-8", "CP949");
  if (cd == reinterpret_cast<iconv_t>(-1)) return line;
  std::string out;
  char* in = line.data();
  std::size_t in_left = line.size();
  while (in_left > 0) {
    char buffer[256];
    char* o = buffer;
    std::size_t o_left = sizeof buffer;
    std::size_t r = iconv(cd, &in, &in_left, &o, &o_left);
    out.append(buffer, static_cast<std::size_t>(o - buffer));
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out += '?';
      ++in;
      --in_left;
    }
  }
  iconv_close(cd);
  return out;
}

std::string line_end(const std::string& line) { return !line.empty() && line.back() == '\r' ? "CR LF" : "LF"; }

// The first line where the texts part, with its number.
std::string first_difference(const std::vector<std::string>& e, const std::vector<std::string>& a) {
  std::size_t n = 0;
  while (n < e.size() && n < a.size() && e[n] == a[n]) ++n;
  std::ostringstream out;
  out << "first difference at line " << n + 1 << ":\n";
  out << "  expected: " << (n < e.size() ? "[" + readable(e[n]) + "]" : "<end of file>") << "\n";
  out << "  actual:   " << (n < a.size() ? "[" + readable(a[n]) + "]" : "<end of file>") << "\n";
  if (n < e.size() && n < a.size() && readable(e[n]) == readable(a[n])) {
    out << "  (the same text; the line ends differ: " << line_end(e[n]) << " expected, " << line_end(a[n])
        << " found)\n";
  }
  return out.str();
}

// A unified diff of the stretch between the common first and last lines:
// lines common to both inside it are found (longest common subsequence)
// when the stretch is short enough; at most kDiffLines lines are shown.
std::string unified_diff(const std::vector<std::string>& e, const std::vector<std::string>& a) {
  std::size_t head = 0;
  while (head < e.size() && head < a.size() && e[head] == a[head]) ++head;
  std::size_t tail = 0;
  while (tail < e.size() - head && tail < a.size() - head && e[e.size() - 1 - tail] == a[a.size() - 1 - tail]) {
    ++tail;
  }
  const std::size_t ne = e.size() - head - tail;
  const std::size_t na = a.size() - head - tail;

  // The edit script of the stretch: ' ' common, '-' expected only, '+' actual only.
  std::vector<std::pair<char, std::string>> edits;
  if (ne <= kMostLinesMatched && na <= kMostLinesMatched) {
    std::vector<std::vector<std::size_t>> lcs(ne + 1, std::vector<std::size_t>(na + 1, 0));
    for (std::size_t i = ne; i-- > 0;) {
      for (std::size_t j = na; j-- > 0;) {
        lcs[i][j] =
            e[head + i] == a[head + j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
      }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < ne || j < na) {
      if (i < ne && j < na && e[head + i] == a[head + j]) {
        edits.emplace_back(' ', e[head + i++]);
        ++j;
      } else if (i < ne && (j == na || lcs[i + 1][j] >= lcs[i][j + 1])) {
        edits.emplace_back('-', e[head + i++]);
      } else {
        edits.emplace_back('+', a[head + j++]);
      }
    }
  } else {
    for (std::size_t i = 0; i < ne; ++i) edits.emplace_back('-', e[head + i]);
    for (std::size_t j = 0; j < na; ++j) edits.emplace_back('+', a[head + j]);
  }

  const std::size_t before = std::min(head, kContext);
  const std::size_t after = std::min(tail, kContext);
  std::ostringstream out;
  out << "@@ -" << head - before + 1 << "," << ne + before + after << " +" << head - before + 1 << ","
      << na + before + after << " @@\n";
  std::vector<std::string> shown;
  for (std::size_t k = head - before; k < head; ++k) shown.push_back(" " + readable(e[k]));
  for (const auto& [mark, line] : edits) shown.push_back(mark + readable(line));
  for (std::size_t k = e.size() - tail; k < e.size() - tail + after; ++k) shown.push_back(" " + readable(e[k]));
  for (std::size_t k = 0; k < shown.size() && k < kDiffLines; ++k) out << shown[k] << "\n";
  if (shown.size() > kDiffLines) out << "... (" << shown.size() - kDiffLines << " more lines)\n";
  return out.str();
}

struct Output {
  const char* extension;  // of the expected file beside the deck
  const char* what;
};

constexpr Output kOutputs[] = {
    {".OUT", "report"},
    {".SUM", "summary"},
    {".SCR", "drawing script"},
    {".console", "console (standard output of the dialogue)"},
};

class GoldenDeck : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenDeck, WritesItsExpectedFiles) {
  const std::string name = GetParam();
  const fs::path deck = golden_folder() / (name + ".DAT");
  TempDir dir;
  fs::copy_file(deck, dir / (name + ".DAT"));
  const ProcessResult run = run_ruven(dir.path(), name + "\nY\n\n");
  const std::string again = "\nreproduce: " + reproduce_command(name);
  EXPECT_EQ(run.err, "") << name << ": the run wrote to standard error" << again;

  std::map<std::string, std::string> actual;
  for (const Output& o : kOutputs) {
    const fs::path file = dir / (name + o.extension);
    actual[o.extension] = std::string(o.extension) == ".console" ? run.out : read_file(file);
  }

  if (updating()) {
    for (const Output& o : kOutputs) write_file(golden_folder() / (name + o.extension), actual[o.extension]);
    std::cout << "[ golden  ] " << name << ": expected files written over; review every changed line "
              << "(git diff " << golden_folder().string() << ") before committing\n";
    return;
  }

  for (const Output& o : kOutputs) {
    const fs::path expected_file = golden_folder() / (name + o.extension);
    if (!fs::exists(expected_file)) {
      ADD_FAILURE() << name << ": no expected " << o.what << " " << expected_file.string()
                    << "; write it with RUVEN_GOLDEN_UPDATE=1 and review it";
      continue;
    }
    if (std::string(o.extension) != ".console" && !fs::exists(dir / (name + o.extension))) {
      ADD_FAILURE() << name << ": the run wrote no " << o.what << " " << name << o.extension << again;
      continue;
    }
    const std::string expected = read_file(expected_file);
    const std::string& got = actual[o.extension];
    if (got == expected) continue;
    const std::vector<std::string> e = lines_of(expected);
    const std::vector<std::string> a = lines_of(got);
    ADD_FAILURE() << name << ": the " << o.what << " " << name << o.extension << " differs from "
                  << expected_file.string() << " (" << expected.size() << " bytes expected, " << got.size()
                  << " written; lines shown in UTF-8)\n"
                  << first_difference(e, a) << unified_diff(e, a) << "reproduce: " << reproduce_command(name);
  }

  // A deck that stops ends its console with the stop line and exits with 1.
  const std::vector<std::string> console = lines_of(read_file(golden_folder() / (name + ".console")));
  const int status = !console.empty() && console.back() == kStopLine ? 1 : 0;
  EXPECT_EQ(run.exit_status, status) << name << again;
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenDeck, ::testing::ValuesIn(deck_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string id = info.param;
                           for (char& c : id) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return id;
                         });

// The folder holds decks, each with its four expected files and its line in
// GUARDS, and GUARDS names no deck that is not there.
TEST(GoldenFolder, EveryDeckHasItsFilesAndSaysWhatItGuards) {
  const std::vector<std::string> decks = deck_names();
  ASSERT_FALSE(decks.empty()) << "no decks in " << golden_folder().string();

  std::set<std::string> guarded;
  std::ifstream guards(golden_folder() / "GUARDS");
  ASSERT_TRUE(guards) << "no " << (golden_folder() / "GUARDS").string();
  std::string line;
  while (std::getline(guards, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::string name = line.substr(0, line.find(' '));
    EXPECT_TRUE(guarded.insert(name).second) << "GUARDS names " << name << " twice";
    EXPECT_NE(line.find("; reviewed: "), std::string::npos) << "GUARDS line of " << name << " says what was reviewed";
  }

  for (const std::string& name : decks) {
    EXPECT_LE(name.size(), kMaxBaseName) << name << ": a deck's base name has at most 6 characters";
    EXPECT_EQ(guarded.erase(name), 1u) << name << ".DAT has no line in GUARDS";
    if (updating()) continue;
    for (const Output& o : kOutputs) {
      EXPECT_TRUE(fs::exists(golden_folder() / (name + o.extension))) << name << ": no " << name << o.extension;
    }
  }
  for (const std::string& name : guarded) ADD_FAILURE() << "GUARDS names " << name << ", which has no deck";
}

}  // namespace
}  // namespace ruven::testing
