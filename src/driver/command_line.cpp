#include "driver/command_line.h"

#include "core/messages.h"
#include "report/workbook.h"

namespace ruven {

std::string usage_text() {
  return "Usage: ruven [OPTION]... [DECK]...\n"
         "Design flood runoff of every calculation point of a river basin.\n"
         "\n"
         "Without DECK, ruven asks for the deck names and the CAD version in a dialogue;\n"
         "an empty answer ends the run. With DECK names it runs each deck in turn, as if\n"
         "each name had been typed at the prompt, and ends after the last one.\n"
         "\n"
         "Options:\n"
         "  --cad-version=new|old  drawings for CAD version 14 or later (new, the default:\n"
         "                         LTSCALE 0.2) or for an older one (old: LTSCALE 10)\n"
         "  --utf8, --euc-kr       write the console texts in UTF-8 or in EUC-KR, whatever\n"
         "                         the locale (default: UTF-8 in a UTF-8 locale, else EUC-KR)\n"
         "  --csv                  also write the CSV tables BASE-peaks.csv,\n"
         "                         BASE-hydrographs.csv, BASE-rainfall.csv,\n"
         "                         BASE-unit-hydrographs.csv, BASE-inflow.csv and\n"
         "                         BASE-warnings.csv\n"
         "  --csv-bom              --csv, each table starting with the UTF-8 byte-order\n"
         "                         mark (for Excel)\n"
         "  --report               also write the report page BASE.html (charts and tables\n"
         "                         for a design report, printable on A4)\n"
         "  --xlsx                 also write the workbook BASE.xlsx\n"
         "  --strict               stop the run at the first warning (exit status 3)\n"
         "  --help                 show this text and exit\n"
         "  --version              show the version and exit\n"
         "\n"
         "Files, for a deck named BASE.DAT (BASE: at most six characters):\n"
         "  BASE.DAT   the deck, in EUC-KR (CP949), or in UTF-8, converted when read\n"
         "  BASE.OUT   report (EUC-KR, CR LF)\n"
         "  BASE.SUM   summary of peak discharges\n"
         "  BASE.SCR   CAD drawing script\n"
         "  TMP-RUVE.T1 ... TMP-RUVE.T10  exchange files of a point, deleted at its end\n"
         "\n"
         "Exit status: 0 when every deck ran to its end, 1 when a deck stopped (the run\n"
         "ends there), 2 for a wrong command line, 3 when --strict stopped at a warning.\n";
}

CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine cl;
  bool only_decks = false;
  for (const std::string& a : args) {
    if (!only_decks && a.size() > 1 && a[0] == '-') {
      if (a == "--") {
        only_decks = true;
      } else if (a == "--help" || a == "-h") {
        cl.action = CommandLine::Action::Help;
      } else if (a == "--version") {
        if (cl.action != CommandLine::Action::Help) cl.action = CommandLine::Action::Version;
      } else if (a == "--utf8") {
        cl.console = CommandLine::ConsoleCode::Utf8;
      } else if (a == "--euc-kr") {
        cl.console = CommandLine::ConsoleCode::EucKr;
      } else if (a == "--csv") {
        cl.options.side.csv = true;
      } else if (a == "--csv-bom") {
        cl.options.side.csv = true;
        cl.options.side.csv_bom = true;
      } else if (a == "--report") {
        cl.options.side.page = true;
      } else if (a == "--xlsx") {
        if (!workbook_built()) {
          cl.action = CommandLine::Action::Error;
          cl.error = message_line(Msg::WorkbookNotBuilt, {});
          return cl;
        }
        cl.options.side.workbook = true;
      } else if (a == "--strict") {
        cl.options.strict = true;
      } else if (a == "--cad-version=new") {
        cl.options.cad_answer = 'Y';
      } else if (a == "--cad-version=old") {
        cl.options.cad_answer = 'N';
      } else {
        cl.action = CommandLine::Action::Error;
        cl.error = message_line(a.rfind("--cad-version", 0) == 0 ? Msg::CadVersionWord : Msg::UnknownOption, {a});
        return cl;
      }
      continue;
    }
    if (a.find_first_not_of(' ') == std::string::npos) {
      cl.action = CommandLine::Action::Error;
      cl.error = message_line(Msg::EmptyDeckName, {});
      return cl;
    }
    cl.options.decks.push_back(a);
  }
  cl.options.batch = !cl.options.decks.empty();
  return cl;
}

}  // namespace ruven
