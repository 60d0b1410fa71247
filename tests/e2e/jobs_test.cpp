// Work on several threads (--jobs) changes nothing in what a run writes.
// Points are read in order, computed side by side and written in deck
// order, so every file in the folder, the console and the exit status are
// those of a run on one thread, at every job count; a deck that stops in a
// point writes what one thread writes up to the stop and nothing of the
// points after it, though those were read and computed ahead. Decks given
// together with --jobs run side by side, each as the first deck of a run of
// its own, their console lines deck by deck, the run ending at the first
// deck that stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "deck_generator.h"
#include "report/workbook.h"
#include "test_support.h"

namespace ruven::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kMostJobs = 8;

fs::path data_folder() { return fs::path(RUVEN_TEST_DATA); }

// What a run leaves: its exit status, its console and every file of its
// folder but the decks.
struct RunOutcome {
  int exit_status = -1;
  std::string console;
  std::map<std::string, std::string> files;
};

RunOutcome outcome_in(const fs::path& folder, const ProcessResult& r) {
  RunOutcome o;
  o.exit_status = r.exit_status;
  o.console = r.out + r.err;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.ends_with(".DAT")) continue;
    o.files[name] = read_file(e.path());
  }
  return o;
}

// Runs `decks` (NAME -> deck text) as `ruven OPTIONS NAMES...` in a fresh folder.
RunOutcome run_decks(const std::vector<std::pair<std::string, std::string>>& decks,
                     const std::vector<std::string>& options) {
  TempDir dir;
  std::vector<std::string> args = options;
  for (const auto& [name, text] : decks) {
    write_file(dir / (name + ".DAT"), text);
    args.push_back(name);
  }
  return outcome_in(dir.path(), run_ruven(dir.path(), "", args));
}

void expect_same(const RunOutcome& one, const RunOutcome& many, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(many.exit_status, one.exit_status);
  EXPECT_EQ(many.console, one.console) << diff(one.console, many.console);
  std::vector<std::string> names_one;
  std::vector<std::string> names_many;
  for (const auto& [name, bytes] : one.files) names_one.push_back(name);
  for (const auto& [name, bytes] : many.files) names_many.push_back(name);
  ASSERT_EQ(names_many, names_one);
  for (const auto& [name, bytes] : one.files) {
    // Not EXPECT_EQ on the bytes: a report is a megabyte.
    EXPECT_TRUE(many.files.at(name) == bytes) << name << " differs\n" << diff(bytes, many.files.at(name));
  }
}

// The lines of a deck, each with its line end.
std::vector<std::string> deck_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(from, end - from));
    from = end;
  }
  return lines;
}

bool is_word(const std::string& line, const char* word) { return line.rfind(word, 0) == 0; }

// A deck of many points (`base`) with another deck's points put in before
// its point `at` (1-based): the other deck's title left out and its closing
// STOP turned into NEXT. The points after them are still read, but the run
// ends in them.
std::string deck_with_point(const std::string& base, const std::string& other, int at) {
  const std::vector<std::string> many = deck_lines(base);
  std::vector<std::string> blocks;  // each point up to its NEXT or STOP line
  std::string block;
  for (std::size_t i = 1; i < many.size(); ++i) {
    block += many[i];
    if (is_word(many[i], "NEXT") || is_word(many[i], "STOP")) {
      blocks.push_back(block);
      block.clear();
    }
  }
  std::vector<std::string> lines = deck_lines(other);
  while (!lines.empty() && !is_word(lines.back(), "STOP")) lines.pop_back();
  std::string inserted;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) inserted += lines[i];
  inserted += "NEXT" + lines.back().substr(4);
  std::string deck = many[0];
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    if (static_cast<int>(b) + 1 == at) deck += inserted;
    deck += blocks[b];
  }
  return deck;
}

std::string many_with_point(const std::string& other, int at) {
  return deck_with_point(read_file(data_folder() / "golden" / "MANY.DAT"), other, at);
}

struct DeckCase {
  std::string name;
  std::string text;
  std::vector<std::string> options;
};

std::vector<DeckCase> deck_cases() {
  std::vector<DeckCase> cases;
  for (const char* tier : {"golden", "hostile"}) {
    std::vector<fs::path> decks;
    for (const fs::directory_entry& e : fs::directory_iterator(data_folder() / tier)) {
      if (e.path().extension() == ".DAT") decks.push_back(e.path());
    }
    std::sort(decks.begin(), decks.end());
    for (const fs::path& p : decks) cases.push_back({p.stem().string(), read_file(p), {}});
  }
  // Stops in the middle of many points: one found in the drawings, after the
  // point was computed (the points after it were read and computed ahead);
  // one in a method; one at a warning under --strict.
  const std::string exchange = read_file(data_folder() / "hostile" / "EXCHOV.DAT");
  cases.push_back({"MIDEXC", many_with_point(exchange, 11), {}});
  cases.push_back({"MIDWRN", many_with_point(read_file(data_folder() / "golden" / "RIVER.DAT"), 6), {"--strict"}});
  // The files beside and the sweep go in deck order too.
  cases.push_back({"RIVER", read_file(data_folder() / "golden" / "RIVER.DAT"),
                   {"--csv", "--report", "--durations=1-12"}});
  cases.push_back({"MANY", read_file(data_folder() / "golden" / "MANY.DAT"), {"--csv", "--durations=6,12"}});
  // Points of a megabyte of report each, more than a point holds in memory
  // while it waits for its turn: they wait in scratch files. The second
  // deck stops in its fourth point, after the points around it went ahead.
  const std::string big = bench::maximal_deck(5, 7);
  cases.push_back({"BIG", big, {}});
  cases.push_back({"BIGEXC", deck_with_point(big, exchange, 4), {}});
  return cases;
}

class JobCounts : public ::testing::TestWithParam<DeckCase> {};

TEST_P(JobCounts, EveryJobCountWritesWhatOneThreadWrites) {
  const DeckCase& c = GetParam();
  std::vector<std::string> options = c.options;
  options.insert(options.begin(), {"--jobs", "1"});
  const RunOutcome one = run_decks({{c.name, c.text}}, options);
  for (int jobs = 2; jobs <= kMostJobs; ++jobs) {
    options[1] = std::to_string(jobs);
    expect_same(one, run_decks({{c.name, c.text}}, options), "--jobs " + std::to_string(jobs));
  }
}

INSTANTIATE_TEST_SUITE_P(Decks, JobCounts, ::testing::ValuesIn(deck_cases()),
                         [](const ::testing::TestParamInfo<DeckCase>& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name + (info.param.options.empty() ? "" : "_options");
                         });

// The stops in the middle really are in the middle: the points before them
// are whole in the files, none after.
TEST(JobCounts, AStopInAPointEndsTheFilesThere) {
  const RunOutcome r = run_decks({{"MIDEXC", many_with_point(read_file(data_folder() / "hostile" / "EXCHOV.DAT"), 11)}},
                                 {"--jobs", "8"});
  EXPECT_EQ(r.exit_status, 1);
  // Point 11 (SITE-1) ends its progress line and its unit-hydrograph
  // drawing, then stops at its flood drawings.
  EXPECT_NE(r.console.find("\n 11 SITE  1  NAKAY\nRESULT ERROR : POINT SITE-1 : A FLOOD DISCHARGE"), std::string::npos)
      << r.console;
  EXPECT_EQ(r.console.find("\n 12 SITE"), std::string::npos) << r.console;
  const std::string& summary = r.files.at("MIDEXC.SUM");
  EXPECT_NE(summary.find("P-10"), std::string::npos);
  EXPECT_NE(summary.find("SITE-1"), std::string::npos);
  EXPECT_EQ(summary.find("P-11"), std::string::npos) << "nothing of the point after the stop";
  const std::string& script = r.files.at("MIDEXC.SCR");
  EXPECT_NE(script.find("MIDEXCK"), std::string::npos);
  EXPECT_EQ(script.find("MIDEXCL"), std::string::npos) << "no drawing of the point after the stop";
}

// The console of a run in one folder split into its banner, the part of
// each deck and the closing line.
struct ConsoleParts {
  std::string banner;
  std::string deck;
  std::string closing;  // empty after a stop
};

ConsoleParts console_parts(const std::string& console) {
  ConsoleParts p;
  const std::size_t start = console.find("\n\n1. INPUT");
  p.banner = console.substr(0, start);
  const std::size_t closing = console.rfind("\n\n*** THANK YOU");
  const std::size_t end = closing == std::string::npos ? console.size() : closing;
  p.deck = console.substr(start, end - start);
  if (closing != std::string::npos) p.closing = console.substr(closing);
  return p;
}

// Decks side by side: each deck's files and console lines are those of the
// deck run alone, the console lines deck by deck in the order given, and the
// run ends at the first deck that stops: the decks after it leave no file.
TEST(DecksSideBySide, EachDeckAsAloneAndTheRunEndsAtTheFirstStop) {
  const std::vector<std::string> names = {"RIVER", "ONE", "MANY", "DENS", "HALT", "UH", "SLOPE"};
  std::vector<std::pair<std::string, std::string>> decks;
  for (const std::string& n : names) decks.emplace_back(n, read_file(data_folder() / "golden" / (n + ".DAT")));
  std::map<std::string, RunOutcome> alone;
  for (const auto& deck : decks) alone[deck.first] = run_decks({deck}, {"--jobs", "1"});

  for (const char* jobs : {"2", "4", "8"}) {
    SCOPED_TRACE(std::string("--jobs ") + jobs);
    const RunOutcome together = run_decks(decks, {"--jobs", jobs});
    EXPECT_EQ(together.exit_status, 1);
    std::string expected = console_parts(alone["RIVER"].console).banner;
    std::map<std::string, std::string> files;
    for (const std::string& n : names) {
      expected += console_parts(alone[n].console).deck;
      for (const auto& [name, bytes] : alone[n].files) files[name] = bytes;
      if (n == "HALT") break;
    }
    EXPECT_EQ(together.console, expected) << diff(expected, together.console);
    std::vector<std::string> names_expected;
    std::vector<std::string> names_written;
    for (const auto& [name, bytes] : files) names_expected.push_back(name);
    for (const auto& [name, bytes] : together.files) names_written.push_back(name);
    EXPECT_EQ(names_written, names_expected) << "UH and SLOPE come after the stop: none of their files";
    for (const auto& [name, bytes] : files) {
      if (together.files.count(name) != 0) EXPECT_TRUE(together.files.at(name) == bytes) << name << " differs";
    }
  }
}

TEST(DecksSideBySide, DecksThatAllEndCloseTheRunOnce) {
  const std::vector<std::string> names = {"RIVER", "ONE", "DENS", "UH"};
  std::vector<std::pair<std::string, std::string>> decks;
  std::string expected;
  std::string closing;
  for (const std::string& n : names) {
    decks.emplace_back(n, read_file(data_folder() / "golden" / (n + ".DAT")));
    const ConsoleParts parts = console_parts(run_decks({decks.back()}, {"--jobs", "1"}).console);
    if (expected.empty()) expected = parts.banner;
    expected += parts.deck;
    closing = parts.closing;
  }
  expected += closing;
  const RunOutcome together = run_decks(decks, {"--jobs", "3"});
  EXPECT_EQ(together.exit_status, 0);
  EXPECT_EQ(together.console, expected) << diff(expected, together.console);
}

// The deck of two points in UTF-8 with a Korean title and Korean point names
// numbered `number`, and Korean remarks after the values of eleven records.
std::string korean_deck(int number) {
  const std::string n = " " + std::to_string(number);
  std::vector<std::string> lines = deck_lines(read_file(data_folder() / "golden" / "ONE.DAT"));
  lines[0] = "한강 유역 설계홍수량 산정" + n + "\n";
  lines[1] = "팔당댐 지점" + n + "\n";
  lines[15] = "잠실 수중보" + n + "\n";
  for (int line : {3, 5, 6, 7, 8, 9, 10, 12, 14, 17, 20}) {
    std::string& l = lines[static_cast<std::size_t>(line - 1)];
    l.insert(l.size() - 1, "   강우 자료 비고 강우 자료 비고 강우 자료 비고 강우 자료 비고");
  }
  std::string deck;
  for (const std::string& l : lines) deck += l;
  return deck;
}

// Korean texts are converted between EUC-KR and UTF-8 on the thread of their
// deck: the UTF-8 deck as it is read (its remarks too), the tables, the page
// and the workbook as they are written, the console with --utf8. A converter
// keeps its state between calls, so threads that shared one would mix their
// texts up or crash. Eight such decks side by side, twenty times over (two
// threads meet at a conversion in some rounds only), each time write every
// file and console line each deck writes alone.
TEST(DecksSideBySide, KoreanDecksConvertTheirTextsAsEachAlone) {
  std::vector<std::string> options = {"--utf8", "--csv", "--report"};
  if (workbook_built()) options.push_back("--xlsx");
  std::vector<std::pair<std::string, std::string>> decks;
  RunOutcome expected;
  std::string closing;
  for (int k = 1; k <= kMostJobs; ++k) {
    const std::string deck = "K" + std::to_string(k);
    decks.emplace_back(deck, korean_deck(k));
    std::vector<std::string> alone_options = options;
    alone_options.insert(alone_options.end(), {"--jobs", "1"});
    const RunOutcome alone = run_decks({decks.back()}, alone_options);
    ASSERT_EQ(alone.exit_status, 0) << alone.console;
    ASSERT_NE(alone.console.find("PROJECT : 한강 유역"), std::string::npos) << alone.console;
    ASSERT_TRUE(alone.files.count(deck + "-peaks.csv") == 1 && alone.files.count(deck + ".html") == 1 &&
                alone.files.count(deck + ".xlsx") == (workbook_built() ? 1u : 0u));
    const ConsoleParts parts = console_parts(alone.console);
    if (expected.console.empty()) expected.console = parts.banner;
    expected.console += parts.deck;
    closing = parts.closing;
    for (const auto& [name, bytes] : alone.files) expected.files[name] = bytes;
  }
  expected.console += closing;
  expected.exit_status = 0;

  options.insert(options.end(), {"--jobs", std::to_string(kMostJobs)});
  for (int round = 1; round <= 20 && !HasFailure(); ++round) {
    expect_same(expected, run_decks(decks, options), "round " + std::to_string(round));
  }
}

}  // namespace
}  // namespace ruven::testing
