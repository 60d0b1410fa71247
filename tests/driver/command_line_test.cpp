// The command line for batch work: options, exit statuses, the UTF-8 console
// and the CSV tables' field rules.
#include "driver/command_line.h"

#include <gtest/gtest.h>

#include "core/encoding.h"
#include "report/csv_tables.h"
#include "report/workbook.h"
#include "test_support.h"

namespace ruven::testing {
namespace {

TEST(CommandLine, OptionsAndDecks) {
  CommandLine cl = parse_command_line({"--cad-version=old", "--csv", "A", "--utf8", "data/B.DAT"});
  EXPECT_EQ(cl.action, CommandLine::Action::Run);
  EXPECT_TRUE(cl.options.batch);
  EXPECT_EQ(cl.options.decks, (std::vector<std::string>{"A", "data/B.DAT"}));
  EXPECT_EQ(cl.options.cad_answer, 'N');
  EXPECT_TRUE(cl.options.side.csv);
  EXPECT_EQ(cl.console, CommandLine::ConsoleCode::Utf8);

  EXPECT_FALSE(parse_command_line({}).options.batch) << "no deck: the dialogue";
  EXPECT_EQ(parse_command_line({}).console, CommandLine::ConsoleCode::Locale);
  EXPECT_EQ(parse_command_line({"--utf8", "--euc-kr"}).console, CommandLine::ConsoleCode::EucKr) << "the last wins";
  EXPECT_EQ(parse_command_line({"--cad-version=new"}).options.cad_answer, 'Y');
  EXPECT_EQ(parse_command_line({"--", "--odd-name"}).options.decks, (std::vector<std::string>{"--odd-name"}));

  const SideFileOptions side = parse_command_line({"--csv-bom", "--report", "A"}).options.side;
  EXPECT_TRUE(side.csv && side.csv_bom && side.page) << "--csv-bom writes the tables, with the mark";
  EXPECT_FALSE(side.workbook);
}

// --xlsx works where the workbook library was built in; elsewhere the
// command line is refused with the reason, not a run without the workbook.
TEST(CommandLine, WorkbookOnlyWhereBuilt) {
  CommandLine cl = parse_command_line({"--xlsx", "A"});
  if (workbook_built()) {
    EXPECT_EQ(cl.action, CommandLine::Action::Run);
    EXPECT_TRUE(cl.options.side.workbook);
  } else {
    EXPECT_EQ(cl.action, CommandLine::Action::Error);
    EXPECT_NE(cl.error.find("built without the workbook library"), std::string::npos) << cl.error;
  }
}

TEST(CommandLine, WrongCommandLines) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--bogus"}, {"--cad-version=maybe"}, {"--cad-version"}, {"A", ""}, {"  "}}) {
    EXPECT_EQ(parse_command_line(args).action, CommandLine::Action::Error) << args.front();
  }
}

TEST(CommandLineExecutable, HelpVersionAndExitStatuses) {
  TempDir dir;
  ProcessResult help = run_ruven(dir.path(), "", {"--help"});
  EXPECT_EQ(help.exit_status, 0);
  for (const char* option :
       {"--cad-version=new|old", "--utf8", "--euc-kr", "--csv", "--help", "--version", "Exit status"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  ProcessResult version = run_ruven(dir.path(), "", {"--version"});
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.out.rfind("ruven ", 0), 0u);

  ProcessResult wrong = run_ruven(dir.path(), "", {"--frobnicate"});
  EXPECT_EQ(wrong.exit_status, 2);
  EXPECT_TRUE(wrong.out.empty());
  EXPECT_NE(wrong.err.find("unknown option: --frobnicate"), std::string::npos);

  ProcessResult missing = run_ruven(dir.path(), "", {"NODECK"});
  EXPECT_EQ(missing.exit_status, 1);
  EXPECT_NE(missing.out.find("NODECK.DAT"), std::string::npos);
  EXPECT_EQ(missing.out.find("INPUT FILE NAME (*.DAT)"), std::string::npos) << "no prompt in batch work";
}

// What a command line quotes from its arguments reaches the terminal with
// its control bytes blanked: an escape sequence pasted into an option acts
// on nothing.
TEST(CommandLineExecutable, QuotedArgumentsShowNoControlBytes) {
  struct Case {
    std::string arg;
    std::string shown;
  };
  const Case cases[] = {
      {"--durations=6\x1b[2J", "not \"6 [2J\""},
      {"--jobs=\x1b]0;x\x07", "not  ]0;x "},
      {"--frob\x1b[31m", "unknown option: --frob [31m"},
      {"--frob\xc2\x9b" "31m\x9b", "unknown option: --frob 31m "},
      {"--cad-version=\x1bx", "--cad-version= x"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    const ProcessResult r = run_ruven(dir.path(), "", {c.arg, "X"});
    EXPECT_EQ(r.exit_status, 2) << c.shown;
    EXPECT_EQ(r.err.find_first_of("\x1b\x07\x9b"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.shown), std::string::npos) << r.err;
  }
}

TEST(CommandLineExecutable, Utf8ConvertsOnlyTheKoreanTexts) {
  TempDir dir;
  ProcessResult plain = run_ruven(dir.path(), "", {"ABCDEFG"});
  ProcessResult utf8 = run_ruven(dir.path(), "", {"--utf8", "ABCDEFG"});
  EXPECT_EQ(plain.exit_status, 1);
  EXPECT_EQ(utf8.exit_status, 1);
  std::string korean = "입력파일이름을 6자 이내로 재명명하십시요 !";
  std::string expected = plain.out;
  expected.replace(expected.find(euc(korean)), euc(korean).size(), korean);
  EXPECT_EQ(utf8.out, expected);
}

// The console, the tables and the pictures read Korean texts as CP949: the
// syllables of EUC-KR, those only CP949 has (똠 is 8C 63), and U+FFFD for any
// byte that starts no character, so the result is always valid UTF-8.
TEST(Encoding, Cp949AndReplacement) {
  EXPECT_EQ(euc_kr_to_utf8(euc("하천") + "AB"), "하천AB");
  EXPECT_EQ(euc_kr_to_utf8("\x8C\x63"), "똠");
  EXPECT_EQ(euc_kr_to_utf8("A\xFF"
                           "B"),
            "A\uFFFD"
            "B");
  EXPECT_EQ(euc_kr_to_utf8("plain"), "plain");
  EXPECT_EQ(euc_kr_to_utf8("AB\xC7"), "AB\uFFFD") << "a syllable cut by a fixed column";
  EXPECT_EQ(euc_kr_to_utf8("\xC7\xCF\xC3"), "하\uFFFD");
}

TEST(CsvTables, FieldsAndNumbers) {
  EXPECT_EQ(CsvTables::field("SITE-1"), "SITE-1");
  EXPECT_EQ(CsvTables::field("A,B"), "\"A,B\"");
  EXPECT_EQ(CsvTables::field("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(CsvTables::number(523.4f), "523.4");
  EXPECT_EQ(CsvTables::number(0.1f), "0.1");
  EXPECT_EQ(CsvTables::number(1.0f / 3.0f), "0.33333334");
  EXPECT_EQ(CsvTables::number(100.0f), "100");
}

}  // namespace
}  // namespace ruven::testing
