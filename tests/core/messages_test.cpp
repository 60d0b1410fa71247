// The message catalogue: every entry is a well-formed layout that takes its
// items, every id has its own entry, and each route puts a message where the
// driver writes it from.
#include "core/messages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace ruven {
namespace {

// Runs messages of the catalogue through formatting, stops and direct console output, and compares
// the resulting text. Two tests walk message_catalogue(), so a new entry is checked there without
// an edit; the others expect exact text for chosen ids. Items go into an ItemList in the order of
// the layout's descriptors, then through message_records, StopMessages or show, and the records
// come back as bytes compared by texts. is_line_route names the two routes that write console
// records, so a route added later counts as a line route until it is listed here.
bool is_line_route(Route route) { return route != Route::Console && route != Route::ReportThenConsole; }

// Reduces records to their bytes, so that a whole list can be compared with plain strings in one
// check.
std::vector<std::string> texts(const std::vector<Record>& records) {
  std::vector<std::string> out;
  for (const Record& r : records) out.push_back(r.bytes);
  return out;
}

TEST(MessageCatalogue, HoldsEveryIdOnceInItsOrder) {
  const auto catalogue = message_catalogue();
  // With the position check below this fixes the ids as 0 to kCount - 1 without gaps, so kCount
  // has to stay the enumerator after the last message.
  ASSERT_EQ(catalogue.size(), static_cast<std::size_t>(Msg::kCount));
  std::set<Msg> seen;
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(catalogue[i].id), i) << "entry " << i;
    EXPECT_TRUE(seen.insert(catalogue[i].id).second) << "id of entry " << i << " is taken twice";
    // Compares addresses, not contents: message_entry must return a reference into the same
    // storage the catalogue views, and a lookup returning an equal copy would fail.
    EXPECT_EQ(&message_entry(catalogue[i].id), &catalogue[i]);
  }
}

// Each layout is written with the items it has descriptors for: an integer
// 7 for Iw, 2.5 for Fw.d, a marked text for A. All of it is written (one
// record per slash, and one more), with every text item in its place.
TEST(MessageCatalogue, EveryLayoutParsesAndRendersItsItems) {
  for (const MessageEntry& e : message_catalogue()) {
    const std::string where = "message " + std::to_string(static_cast<int>(e.id)) + " " + std::string(e.layout.text());
    Layout layout = Layout::parse(e.layout.text());
    // The layout kept for the id must have as many nodes as a fresh parse of its text. A mismatch
    // ends the test, as the items below are built from the fresh parse.
    ASSERT_EQ(message_layout(e.id).nodes().size(), layout.nodes().size()) << where;

    // The text items are made first: the item list refers to them.
    std::vector<std::string> marks;
    std::size_t slashes = 0;
    for (const Layout::Node& n : layout.nodes()) {
      // The loops below walk the nodes flat and multiply by each node's own repeat. A group would
      // repeat several nodes together, and the number of items made here would then be wrong.
      ASSERT_NE(n.op, Layout::Op::GroupBegin) << "a message layout has no groups: " << where;
      if (n.op == Layout::Op::Slash) ++slashes;
      // The test of the op sits in the loop condition, so other nodes run zero times. A text node
      // with repeat 3 makes three marks.
      for (int r = 0; n.op == Layout::Op::Text && r < n.repeat; ++r) {
        // Marks count from 1, and the closing bracket keeps them distinct: "<item 1>" is not found
        // inside "<item 10>".
        marks.push_back("<item " + std::to_string(marks.size() + 1) + ">");
      }
    }
    // From here on marks must not grow, since reallocation would move the strings the items refer
    // to.
    std::size_t next_mark = 0;
    ItemList items;
    // A second pass in node order, so integers, reals and texts enter the list in the order the
    // descriptors ask for them.
    for (const Layout::Node& n : layout.nodes()) {
      for (int r = 0; n.op == Layout::Op::Int && r < n.repeat; ++r) items.add(std::int32_t{7});
      for (int r = 0; n.op == Layout::Op::Real && r < n.repeat; ++r) items.add(2.5f);
      for (int r = 0; n.op == Layout::Op::Text && r < n.repeat; ++r) items.add(marks[next_mark++]);
    }

    const std::vector<Record> records = message_records(e.id, items.view());
    // Two slashes must give three records. Being fatal, the check also guarantees that records[0]
    // exists further down.
    ASSERT_EQ(records.size(), slashes + 1) << where;
    std::string all;
    // The line break between records keeps a mark from matching across the seam of two of them.
    for (const Record& r : records) all += r.bytes + "\n";
    std::size_t from = 0;
    for (const std::string& m : marks) {
      std::size_t at = all.find(m, from);
      EXPECT_NE(at, std::string::npos) << m << " in " << where;
      // The next search starts behind this mark, so the order is checked as well as the presence.
      // After a miss the position stays, and the remaining marks can still be found.
      if (at != std::string::npos) from = at + m.size();
    }

    if (is_line_route(e.route)) {
      // The driver writes a line as (1X,A): the line has no carriage control.
      EXPECT_EQ(slashes, 0u) << where;
      // The empty test comes first and guards the access to the first character.
      EXPECT_FALSE(records[0].bytes.empty() || records[0].bytes[0] == ' ') << where;
      EXPECT_EQ(message_line(e.id, items.view()), records[0].bytes) << where;
    } else {
      // A console record starts with its carriage control, a blank.
      for (const Record& r : records) EXPECT_TRUE(r.bytes.empty() || r.bytes[0] == ' ') << where;
    }
  }
}

// One message of each route, as a stop: where its records and lines go.
TEST(MessageRoutes, EachRouteSendsTheMessageWhereItSays) {
  // One row per route. placed is expected true for PlacedLine and CommandLine and false for the
  // other five.
  struct Case {
    Route route;
    Msg id;
    std::vector<std::string> items;
    std::vector<std::string> report;   // records for the report
    std::vector<std::string> console;  // records for the console
    std::vector<std::string> lines;    // console lines, written as (1X,A)
    bool placed;
  };
  // Shared by two expectations: the report gets this text after an empty record and three blanks,
  // the console line gets it bare.
  const std::string kKajiyama =
      "INPUT ERROR : POINT P1 : COEFFICIENT COLUMN OF THE KAJIYAMA FORMULA IS 9, EXPECTED 1 TO 5";
  // Numbers such as "101" are passed as texts here, so the layouts of these messages must take
  // them with text descriptors.
  const std::vector<Case> cases = {
      {Route::Console,
       Msg::RiverNumberingIrregular,
       {},
       {},
       {"", "   RIVER NUMBERING ORDER IS IRREGULAR !"},
       {},
       false},
      {Route::ReportThenConsole,
       Msg::UnitOrdinateCountOutOfRange,
       {"P1", "UH01", "101", "100"},
       {"", "   INPUT ERROR : POINT P1 : UNIT HYDROGRAPH UH01 HAS 101 ORDINATES, EXPECTED 0 TO 100 !"},
       {"", "   INPUT ERROR : POINT P1 : UNIT HYDROGRAPH UH01 HAS 101 ORDINATES, EXPECTED 0 TO 100 !"},
       {},
       false},
      {Route::LineAfterDeckPlace,
       Msg::RiverCountOutOfRange,
       {"P1", "0", "10"},
       {},
       {},
       {"INPUT ERROR : POINT P1 : NUMBER OF RIVERS IS 0, EXPECTED 1 TO 10"},
       false},
      {Route::ReportThenLineAfterDeckPlace,
       Msg::KajiyamaColumnUnknown,
       {"P1", "9", "5"},
       {"", "   " + kKajiyama},
       {},
       {kKajiyama},
       false},
      {Route::PlacedLine,
       Msg::DeckEndOfFile,
       {"D.DAT", "4", "the unit time"},
       {},
       {},
       {"INPUT ERROR : D.DAT, line 4: expected the unit time, found the end of the file"},
       true},
      {Route::CommandLine, Msg::UnknownOption, {"--x"}, {}, {}, {"unknown option: --x"}, true},
      {Route::Warning,
       Msg::StormTotalZero,
       {"P1", "2", "100 YR"},
       {},
       {},
       {"WARNING : POINT P1 : RAINFALL 2 (100 YR) HAS A STORM TOTAL OF 0 MM : ITS FLOODS ARE 0"},
       false},
  };
  // Collects the routes the rows exercise, for the check after the loop.
  std::set<Route> covered;
  for (const Case& c : cases) {
    const std::string why = std::string(message_entry(c.id).layout.text());
    // Keeps a row honest: if the message moves to another route in the catalogue, the row no
    // longer stands for the route it names.
    ASSERT_EQ(message_entry(c.id).route, c.route) << why;
    covered.insert(c.route);
    StopMessages messages;
    ItemList items;
    // The strings belong to the row and so outlive the item list, which may refer to them.
    for (const std::string& s : c.items) items.add(s);
    messages.add(c.id, items.view());
    EXPECT_FALSE(messages.empty());
    const RunStop stop = messages.take();
    EXPECT_EQ(texts(stop.report_records), c.report) << why;
    EXPECT_EQ(texts(stop.console_records), c.console) << why;
    EXPECT_EQ(stop.console_lines, c.lines) << why;
    EXPECT_EQ(stop.placed, c.placed) << why;
    EXPECT_FALSE(stop.output_failed) << why;
  }
  // A route used by some catalogue entry but by no row above fails here, so a new route needs a
  // new row once a message uses it.
  for (const MessageEntry& e : message_catalogue()) EXPECT_TRUE(covered.count(e.route)) << e.layout.text();
}

TEST(MessageRoutes, OneStopCarriesItsMessagesInTheOrderFound) {
  StopMessages messages;
  EXPECT_TRUE(messages.empty());
  messages.add(Msg::StormDurationNotPositive, {"P1", "0"});
  messages.add(Msg::HuffSumZero, {"P1"});
  try {
    // raise must throw. The catch block returns, so reaching the failure at the end means that no
    // RunStop came.
    messages.raise();
  } catch (const RunStop& stop) {
    EXPECT_EQ(stop.console_lines,
              (std::vector<std::string>{"INPUT ERROR : POINT P1 : STORM DURATION IS 0 HOURS, EXPECTED MORE THAN 0",
                                        "INPUT ERROR : POINT P1 : THE HUFF DISTRIBUTION SUMS TO 0 AND CANNOT BE "
                                        "SCALED TO THE RAINFALL DEPTHS"}));
    EXPECT_FALSE(stop.placed);
    // Both messages go out as lines, so neither list of records may receive anything.
    EXPECT_TRUE(stop.report_records.empty() && stop.console_records.empty());
    return;
  }
  ADD_FAILURE() << "no stop";
}

TEST(MessageRoutes, RefuseThrowsTheMessagesStop) {
  try {
    // Unlike the rows above, the items are integers here: 10 is the limit and 11 the number given,
    // in that order.
    refuse(Msg::TooManyHydrographs, {10, 11});
  } catch (const RunStop& stop) {
    // Three records, the first empty, expected alike in the report and on the console, with no
    // console line besides.
    const std::vector<std::string> expected = {"", "   INPUT ERROR : MAX. NO. OF EACH HYDROGRAPH :10",
                                               "   BUT INPUTED NO. IS 11 !"};
    EXPECT_EQ(texts(stop.report_records), expected);
    EXPECT_EQ(texts(stop.console_records), expected);
    EXPECT_TRUE(stop.console_lines.empty());
    return;
  }
  ADD_FAILURE() << "no stop";
}

// A message that does not stop the run goes straight to the console.
TEST(MessageRoutes, ShowWritesToTheConsole) {
  RecordBuffer busy;
  show(busy, Msg::FolderBusyByProcess, {"/data/basin", "4242"});
  EXPECT_EQ(texts(busy.records()),
            (std::vector<std::string>{
                "", " WAITING FOR THE FOLDER /data/basin : ANOTHER RUN (PROCESS 4242) IS USING ITS EXCHANGE FILES"}));
  // A fresh buffer, so that the comparison sees the second message alone. This id has no process
  // number and takes the folder as its one item.
  RecordBuffer unknown;
  show(unknown, Msg::FolderBusy, {"/data/basin"});
  EXPECT_EQ(
      texts(unknown.records()),
      (std::vector<std::string>{"", " WAITING FOR THE FOLDER /data/basin : ANOTHER RUN IS USING ITS EXCHANGE FILES"}));
}

// The messages of the run of the decks keep the records the run writes
// today, so the driver can take them from the catalogue as they are.
TEST(MessageCatalogue, RunMessagesKeepTheirRecords) {
  struct Case {
    Msg id;
    std::vector<std::string> items;
    std::vector<std::string> records;
  };
  // message_records formats without regard to the route, so console messages and lines stand side
  // by side. Those that start without a blank, such as NotEnoughMemory, are lines whose blank is
  // added when they are written. The text given as byte escapes is compared byte for byte,
  // whatever the encoding of this source.
  const std::vector<Case> cases = {
      {Msg::DeckNameCharacters,
       {"A\"B"},
       {"", " THE FILE NAME MAY NOT HOLD A DOUBLE QUOTE OR A CONTROL CHARACTER : A\"B"}},
      {Msg::DeckBaseTooLong,
       {},
       {"",
        " \xC0\xD4\xB7\xC2\xC6\xC4\xC0\xCF\xC0\xCC\xB8\xA7\xC0\xBB 6\xC0\xDA \xC0\xCC\xB3\xBB\xB7\xCE "
        "\xC0\xE7\xB8\xED\xB8\xED\xC7\xCF\xBD\xCA\xBD\xC3\xBF\xE4 !"}},
      {Msg::DeckNameTooLong,
       {"X"},
       {"", " THE FILE NAME MAY HAVE AT MOST 50 CHARACTERS, WITH ROOM FOR ITS EXTENSION : X"}},
      {Msg::DeckNoBaseName, {".DAT"}, {"", " THE FILE NAME HAS NO BASE NAME BEFORE ITS EXTENSION : .DAT"}},
      {Msg::DeckNotRegular, {"D.DAT"}, {"", " THE INPUT FILE IS NOT A REGULAR FILE : D.DAT"}},
      {Msg::DeckNotFound,
       {"D.DAT", "No such file or directory"},
       {"", " INPUT FILE NOT FOUND OR NOT READABLE : D.DAT (No such file or directory)"}},
      {Msg::OutputNotCreated,
       {"D.OUT", "Permission denied"},
       {"", " CANNOT CREATE THE FILE : D.OUT (Permission denied)"}},
      {Msg::NotEnoughMemory, {}, {"NOT ENOUGH MEMORY TO READ AND RUN THE INPUT FILE"}},
      {Msg::DeckReadUpTo, {"D.DAT", "12"}, {" INPUT FILE D.DAT, READ UP TO LINE 12 :"}},
      {Msg::OutputsNotReplaced, {}, {"THE FILES OF THIS DECK ARE NOT REPLACED; EARLIER ONES STAY AS THEY WERE"}},
      {Msg::ProgramTerminated, {}, {" Stop - Program terminated."}},
  };
  for (const Case& c : cases) {
    ItemList items;
    for (const std::string& s : c.items) items.add(s);
    EXPECT_EQ(texts(message_records(c.id, items.view())), c.records) << message_entry(c.id).layout.text();
  }
}

}  // namespace
}  // namespace ruven
