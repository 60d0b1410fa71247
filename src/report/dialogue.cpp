/*
 * Writes the console lines of the dialogue from fixed layouts in the style of Fortran formats.
 * Each function pairs one layout with the items it needs and passes both to write_record(), so the
 * wording and columns sit in the constants and the functions only supply values. Nothing is kept
 * between calls; the caller decides the order of the lines and the sink they go to.
 */
#include "report/dialogue.h"

namespace ruven {

namespace {

// Credit texts of the banner and the closing line.
constexpr const char* kCreditLine1 = "        RUVEN development team";
constexpr const char* kCreditLine2 = "        design flood runoff for every calculation point";
constexpr const char* kCreditLine3 = "        of a river basin";
constexpr const char* kCredit = "RUVEN development team";

const Layout& banner_layout() {
  static const Layout l(
      "(/,/,/,/,/,/,/,48X,\"RUN DATE : \",I4,\"/\",I2,\"/\",I2,/,/,"
      "T14,\"      <<<  R U V E N   2001.10 >>>\",/,T14,\" \",/,"
      "T14,\"         PROGRAM FOR DESIGN RUNOFF & GRAPH (VER 3.0)\",/,T14,\"     \",/,"
      "T14,\"                           \",/,T14,\"                                   \",/,"
      "T14,\"                        \",/,T14,\"                               \",/,"
      "T14,\"                   \",/,/,T14,\" \",/,T14,A,/,T14,A,/,T14,A,/,T14,\" \")");
  return l;
}

// The closing $ holds back the line end, so the cursor stays behind the prompt; kCadQuestion does
// the same.
const Layout kPrompt = Layout("(/,\" {PROMPT} INPUT FILE NAME (*.DAT) :  \",$)");
const Layout kInputName = Layout("(/,1X,\"1. INPUT   FILE NAME  :  \",A50)");
const Layout kOutputName = Layout("(1X,\"2. OUTPUT  FILE NAME  :  \",A50)");
const Layout kSummaryName = Layout("(1X,\"3. SUMMARY FILE NAME  :  \",A50)");
const Layout kScriptName = Layout("(1X,\"4. ACAD/SCR FILE NAME :  \",A50)");
const Layout kCadQuestion = Layout("(/,3X,\"ACAD VERSION 14 {CAD_QUESTION} ? (Y/N) : \",$)");
const Layout kProjectLine = Layout("(/,2X,\"PROJECT : \",A60)");
// Holds up to twelve methods, seven on the first line and five on the second. The site number and
// " SITE" fill 4 + 5 = 9 columns, which is why the second line starts with 9X: its entries then
// stand under those above.
const Layout kSiteLine = Layout("(I4,\" SITE\",7(I3,2X,A5),/,9X,5(I3,2X,A5))");
const Layout kText = Layout("(1X,A)");
const Layout kClosing = Layout("(/,\" *** THANK YOU ! >> \",A,\" ***\")");

}  // namespace

void write_banner(Sink& console, std::int16_t year, std::int16_t month, std::int16_t day) {
  write_record(console, banner_layout(), {year, month, day, kCreditLine1, kCreditLine2, kCreditLine3});
}

void write_deck_prompt(Sink& console) { write_record(console, kPrompt, {}); }

void write_file_name(Sink& console, DeckFile file, std::string_view name) {
  // Starts at the input line, so the pointer is valid for whatever value the switch is given.
  const Layout* line = &kInputName;
  switch (file) {
    case DeckFile::Input:
      break;
    case DeckFile::Report:
      line = &kOutputName;
      break;
    case DeckFile::Summary:
      line = &kSummaryName;
      break;
    case DeckFile::Script:
      line = &kScriptName;
      break;
  }
  write_record(console, *line, {name});
}

void write_cad_question(Sink& console) { write_record(console, kCadQuestion, {}); }

void write_project_line(Sink& console, std::string_view project_title) {
  write_record(console, kProjectLine, {project_title});
}

void write_site_line(Sink& console, int site_number, const HydrographSet& units) {
  ItemList items;
  items.add(site_number);
  for (int k = 0; k < units.count; ++k) {
    // Each method adds two items, its number counted from 1 and its name, to match the I3 and A5
    // of one group in kSiteLine.
    items.add(k + 1).add(units.method_name[static_cast<std::size_t>(k)].view());
  }
  write_record(console, kSiteLine, items);
}

void write_console_text(Sink& console, std::string_view text) { write_record(console, kText, {text}); }

void write_closing(Sink& console) { write_record(console, kClosing, {kCredit}); }

}  // namespace ruven
