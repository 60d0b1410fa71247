// The man page (docs/ruven.1) against the program: it documents exactly the
// options of `ruven --help`, and the version it names is the program's and
// the project's (the package is named by the project's version).
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "driver/command_line.h"
#include "test_support.h"

namespace ruven::testing {
namespace {

// The words of a macro line after the macro's name; a double-quoted argument
// is one word.
std::vector<std::string> macro_arguments(const std::string& line) {
  std::vector<std::string> args;
  std::size_t i = line.find(' ');
  while (i != std::string::npos && i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    if (line[i] == '"') {
      const std::size_t end = line.find('"', i + 1);
      args.push_back(line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
      i = end == std::string::npos ? end : end + 1;
    } else {
      const std::size_t end = line.find(' ', i);
      args.push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
      i = end;
    }
  }
  return args;
}

// A roff line as the reader sees its text: font changes and zero-width
// escapes dropped, \- as the hyphen; the font macros' arguments set as they
// print (the alternating ones, .BR .BI .IR ..., without the blanks between).
std::string roff_text(const std::string& line) {
  std::string text = line;
  if (!line.empty() && line[0] == '.') {
    const std::string macro = line.substr(1, line.find(' ') - 1);
    const std::vector<std::string> args = macro_arguments(line);
    const bool alternating = macro.size() == 2 && std::string("BIR").find(macro[0]) != std::string::npos &&
                             std::string("BIR").find(macro[1]) != std::string::npos;
    text.clear();
    for (const std::string& a : args) {
      if (!text.empty() && !alternating) text += ' ';
      text += a;
    }
  }
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char e = text[++i];
    if (e == 'f') {
      i += text[i + 1] == '(' ? 3 : 1;  // \fB or \f(CW
    } else if (e == '-' || e == 'e') {
      out += e == '-' ? '-' : '\\';
    } else if (e != '&' && e != '%') {
      out += '\\';
      out += e;
    }
  }
  return out;
}

std::vector<std::string> split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size()) {
    parts.push_back(text.substr(start, at - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

// The options of the usage text as its option column writes them
// (`--cad-version=new|old`, `--utf8`, `--euc-kr`, ...).
std::set<std::string> usage_options() {
  std::set<std::string> options;
  for (const std::string& line : lines_of(usage_text())) {
    if (line.rfind("  --", 0) != 0) continue;
    const std::string column = line.substr(2, line.find("  ", 2) - 2);
    for (const std::string& option : split(column, ", ")) options.insert(option);
  }
  return options;
}

std::vector<std::string> man_page_lines() {
  return lines_of(read_file(std::filesystem::path(RUVEN_TEST_SOURCE) / ".." / "docs" / "ruven.1"));
}

// The long options the man page's OPTIONS section documents: the tags of its
// .TP paragraphs, each tag split at ", ".
std::set<std::string> man_page_options() {
  std::set<std::string> options;
  bool in_options = false;
  bool tag_next = false;
  for (const std::string& line : man_page_lines()) {
    if (line.rfind(".SH", 0) == 0) in_options = line == ".SH OPTIONS";
    if (!in_options) continue;
    if (tag_next) {
      for (const std::string& option : split(roff_text(line), ", ")) {
        if (option.rfind("--", 0) == 0 && option.size() > 2) options.insert(option);
      }
    }
    tag_next = line == ".TP";
  }
  return options;
}

TEST(ManPage, RoffTextAsTheReaderSeesIt) {
  const struct {
    const char* roff;
    const char* text;
  } cases[] = {
      {"\\fB\\-\\-cad\\-version=new\\fR|\\fBold\\fR", "--cad-version=new|old"},
      {".BI \\-\\-durations= LIST", "--durations=LIST"},
      {".B \\-\\-csv", "--csv"},
      {".BR LC_ALL \", \" LC_CTYPE", "LC_ALL, LC_CTYPE"},
      {".B \"Stop \\- Program\" end", "Stop - Program end"},
      {"a\\&.b \\e \\f(CWx\\fP", "a.b \\ x"},
  };
  for (const auto& c : cases) EXPECT_EQ(roff_text(c.roff), c.text) << c.roff;
}

TEST(ManPage, DocumentsEveryOptionOfTheUsageText) {
  const std::set<std::string> usage = usage_options();
  ASSERT_GE(usage.size(), 12u) << "the option column of the usage text was not found:\n" << usage_text();
  const std::set<std::string> man = man_page_options();
  for (const std::string& option : usage) {
    EXPECT_TRUE(man.count(option)) << option << " is in `ruven --help` but not in the man page's OPTIONS";
  }
  for (const std::string& option : man) {
    EXPECT_TRUE(usage.count(option)) << option << " is in the man page's OPTIONS but not in `ruven --help`";
  }
}

TEST(ManPage, VersionIsTheProgramsAndTheProjects) {
  // "ruven 3.0 (design runoff and graphs)": the name and the number.
  const std::string program = std::string(kVersionText).substr(0, std::string(kVersionText).find(" ("));
  EXPECT_EQ(program, std::string("ruven ") + RUVEN_PROJECT_VERSION)
      << "project(VERSION) in CMakeLists.txt and kVersionText differ";
  std::string title;
  for (const std::string& line : man_page_lines()) {
    if (line.rfind(".TH ", 0) == 0) title = line;
  }
  const std::vector<std::string> args = macro_arguments(title);
  ASSERT_GE(args.size(), 4u) << title;
  EXPECT_EQ(args[0], "RUVEN");
  EXPECT_EQ(args[1], "1");
  EXPECT_EQ(args[3], program) << "the man page's title line names another version";
}

}  // namespace
}  // namespace ruven::testing
