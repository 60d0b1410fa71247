// Files written record by record: records built in place in the output
// buffer, CR LF after each, the buffer written out in pieces, and the
// read-back of everything written so far (the exchange files).
#include "core/output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/memo.h"
#include "test_support.h"

namespace ruven {
namespace {

using testing::read_file;
using testing::TempDir;

// The records of a statement, each followed by CR LF, as a file holds them.
std::string as_file(const std::vector<std::string>& records) {
  std::string s;
  for (const std::string& r : records) s += r + "\r\n";
  return s;
}

TEST(FileSink, StatementsBuiltInPlaceEndWithCrLf) {
  TempDir dir;
  FileSink file;
  ASSERT_TRUE(file.open((dir / "A.OUT").string()));
  static const Layout kHead("(/,6X,\"AREA = \",F7.2,\" (Km2)\",3X,I3)");
  static const Layout kList("(12F8.2)");
  write_record(file, kHead, {968.85f, 7});
  ItemList values;
  for (int i = 0; i < 30; ++i) values.add(static_cast<float>(i) * 1.25f);
  write_record(file, kList, values);
  file.put_record("PLAIN", false);
  file.close();
  std::string expected =
      as_file(format_records(kHead, {968.85f, 7})) + as_file(format_records(kList, values.view())) + "PLAIN\r\n";
  EXPECT_EQ(read_file(dir / "A.OUT"), expected);
  EXPECT_EQ(expected.substr(0, 30), "\r\n      AREA =  968.85 (Km2)  ");
}

TEST(FileSink, FlushPutsEverythingInTheFile) {
  // A stop flushes the files before its message: the records written so far
  // must then be in the file, also while the sink stays open.
  TempDir dir;
  FileSink file;
  ASSERT_TRUE(file.open((dir / "B.SUM").string()));
  file.put_record("ONE", false);
  write_record(file, Layout("(I5)"), {42});
  file.flush();
  EXPECT_EQ(read_file(dir / "B.SUM"), "ONE\r\n   42\r\n");
  file.put_record("TWO", false);
  file.close();
  EXPECT_EQ(read_file(dir / "B.SUM"), "ONE\r\n   42\r\nTWO\r\n");
}

TEST(FileSink, ReopeningReplacesTheFile) {
  TempDir dir;
  FileSink file;
  ASSERT_TRUE(file.open((dir / "C.OUT").string()));
  file.put_record("OLD", false);
  ASSERT_TRUE(file.open((dir / "C.OUT").string()));
  file.put_record("NEW", false);
  file.close();
  EXPECT_EQ(read_file(dir / "C.OUT"), "NEW\r\n");
}

TEST(StatementMemo, RepeatedTablesGiveTheSameFileAsFormattingEachTime) {
  // Three tables in turn through a memo of two entries (so each one is
  // pushed out before it comes again), the same values under another layout,
  // a value changed in its last bit, and texts passed character by
  // character: the file is the one that writing every statement gives.
  static const Layout kRain("(/,7X,\"[ RAINFALL ] SUM =\",F8.2,/,(12F8.2))");
  static const Layout kInflow("(12F8.2)");
  static const Layout kLine("(\"LINE \",80A1)");
  std::vector<std::vector<float>> tables(3);
  for (std::size_t t = 0; t < tables.size(); ++t)
    for (int n = 0; n < 30; ++n) tables[t].push_back(static_cast<float>(n * (t + 1)) * 0.37f);
  std::vector<float> nudged = tables[0];
  nudged[29] = std::nextafter(nudged[29], 100.0f);

  TempDir dir;
  FileSink by_memo;
  FileSink direct;
  ASSERT_TRUE(by_memo.open((dir / "MEMO.OUT").string()));
  ASSERT_TRUE(direct.open((dir / "DIRECT.OUT").string()));
  StatementMemo memo(2);
  auto both = [&](const Layout& layout, const ItemList& items) {
    memo.write(by_memo, layout, items);
    write_record(direct, layout, items);
  };
  for (int round = 0; round < 3; ++round) {
    for (const std::vector<float>& t : tables) both(kRain, ItemList().add(t[3]).add_reals(t));
    both(kRain, ItemList().add(tables[0][3]).add_reals(tables[0]));
    both(kInflow, ItemList().add_reals(tables[0]));
    both(kInflow, ItemList().add_reals(tables[0]));
    both(kInflow, ItemList().add_reals(nudged));
    both(kLine, ItemList().add_characters("25.000,20.000"));
    both(kLine, ItemList().add_characters("25.000,20.001"));
  }
  by_memo.close();
  direct.close();
  std::string expected = read_file(dir / "DIRECT.OUT");
  EXPECT_EQ(read_file(dir / "MEMO.OUT"), expected);
  EXPECT_NE(expected.find("LINE 25.000,20.001\r\n"), std::string::npos);
}

TEST(Console, StatementsGoThroughTheCarriageControl) {
  // The console keeps the default record room: every record reaches
  // put_record whole.
  std::string shown;
  Console console(nullptr, nullptr);
  console.capture(&shown);
  write_record(console, Layout("(/,1X,\"1. INPUT   FILE NAME  :  \",A8)"), {"RIVER.DAT"});
  write_record(console, Layout("(I4,\" SITE\",2(I3,2X,A5))"), {1, 1, "R.R.L  f70 ", 2, "NAKAYASU   "});
  console.finish();
  EXPECT_EQ(shown, "\n1. INPUT   FILE NAME  :  RIVER.DA\n  1 SITE  1  R.R.L  2  NAKAY\n");
}

}  // namespace
}  // namespace ruven
