/*
 * Turns the program's arguments into one CommandLine record and holds the help text. The arguments
 * are scanned once from left to right, each one being the number awaited by --jobs, an option or a
 * deck name. A refused argument ends the scan at once with the Error action and its message, while
 * the help and version requests let it go on. Conditions that depend on several arguments are
 * tested after the scan, so options may come in any order.
 */
#include "driver/command_line.h"

#include "core/messages.h"
#include "report/workbook.h"
#include "sweep/duration_list.h"

namespace ruven {

// This text is written by hand, apart from the comparisons in parse_command_line, so an option
// added or changed there has to be changed here too.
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
         "  --durations=LIST       also sweep the storm duration of every point with a\n"
         "                         synthetic storm over LIST (whole hours: 1-48, 1-72:3\n"
         "                         or 1,2,3,6,12,24): the critical duration of each method\n"
         "                         and return period on the console after the point, all\n"
         "                         peaks in BASE-critical.csv\n"
         "  --depths=FILE.csv      the site's probability rainfall for the sweep, columns\n"
         "                         duration_h,return_period_yr,depth_mm (HUFF storms need\n"
         "                         it; MONO storms take its depths where it has them)\n"
         "  --strict               stop the run at the first warning (exit status 3)\n"
         "  --jobs N, --jobs=N     compute on N threads (default: one per core available,\n"
         "                         fewer for a deck of few points);\n"
         "                         the files are the same for any N. With DECK names and\n"
         "                         --jobs, several decks run at once, each as if it were\n"
         "                         the first deck of its own run\n"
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

namespace {

// The number of --jobs: 1 to 256 threads; 0 for anything else.
int jobs_number(std::string_view text) {
  // At most three digits keep n at 999 or less, so the sum below cannot overflow. A sign, a blank
  // or a decimal point is refused, but leading zeros pass: "008" gives 8.
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string_view::npos) return 0;
  int n = 0;
  for (char c : text) n = n * 10 + (c - '0');
  // "256" is accepted and "257" gives 0. A typed "0" also gives 0, so the caller needs only one
  // test for a refusal.
  return n <= 256 ? n : 0;
}

}  // namespace

// A repeated option overwrites its earlier value, whereas deck names add up in the order given. A
// wrong option after --help still ends in Error, because the scan continues past --help.
CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine cl;
  bool only_decks = false;
  bool jobs_next = false;
  for (const std::string& a : args) {
    // The awaited number is tested before anything else, so in "--jobs --csv" the word "--csv" is
    // taken as the number and refused. After "--", "--jobs=4" is a deck name.
    if (jobs_next || (!only_decks && a.rfind("--jobs=", 0) == 0)) {
      const std::string_view value = jobs_next ? std::string_view(a) : std::string_view(a).substr(7);
      jobs_next = false;
      cl.options.jobs = jobs_number(value);
      cl.options.jobs_given = true;
      if (cl.options.jobs == 0) {
        cl.action = CommandLine::Action::Error;
        cl.error = message_line(Msg::JobsRefused, {value});
        return cl;
      }
      continue;
    }
    // A lone "-" is too short for an option and is taken as a deck name. The size test also keeps
    // an empty argument away from a[0].
    if (!only_decks && a.size() > 1 && a[0] == '-') {
      if (a == "--jobs") {
        jobs_next = true;
      } else if (a == "--") {
        only_decks = true;
      } else if (a == "--help" || a == "-h") {
        cl.action = CommandLine::Action::Help;
      } else if (a == "--version") {
        // Help wins over version in either order: --help overwrites an earlier --version, and this
        // test keeps a later --version from replacing it.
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
        // Both workbook conditions are tested during the scan, so a run that cannot write the
        // workbook is refused before a deck is started.
        if (!workbook_built()) {
          cl.action = CommandLine::Action::Error;
          cl.error = message_line(Msg::WorkbookNotBuilt, {});
          return cl;
        }
        if (const std::string why = workbook_library_missing(); !why.empty()) {
          cl.action = CommandLine::Action::Error;
          cl.error = message_line(Msg::WorkbookLibraryMissing, {why});
          return cl;
        }
        cl.options.side.workbook = true;
      } else if (a == "--durations" || a.rfind("--durations=", 0) == 0) {
        // "--durations=" has 12 characters, so "--durations=1-48" passes on "1-48". Without a
        // value, with or without the equals sign, the parser gets an empty text.
        const DurationList list = parse_duration_list(a.size() > 12 ? std::string_view(a).substr(12) : "");
        if (list.hours.empty()) {
          cl.action = CommandLine::Action::Error;
          cl.error = message_line(Msg::DurationListRefused, {list.fault});
          return cl;
        }
        cl.options.durations = list.hours;
        cl.options.side.critical = true;
      } else if (a.rfind("--depths=", 0) == 0) {
        cl.options.depths_file = a.substr(9);
      } else if (a == "--strict") {
        cl.options.strict = true;
      } else if (a == "--cad-version=new") {
        cl.options.cad_answer = 'Y';
      } else if (a == "--cad-version=old") {
        cl.options.cad_answer = 'N';
      } else {
        cl.action = CommandLine::Action::Error;
        // A --cad-version with any word other than new or old gets its own message instead of the
        // one for an unknown option.
        cl.error = message_line(a.rfind("--cad-version", 0) == 0 ? Msg::CadVersionWord : Msg::UnknownOption, {a});
        return cl;
      }
      continue;
    }
    // Catches an empty argument as well as one of blanks only, also after "--". In the dialogue an
    // empty answer ends the run, but here it is an error.
    if (a.find_first_not_of(' ') == std::string::npos) {
      cl.action = CommandLine::Action::Error;
      cl.error = message_line(Msg::EmptyDeckName, {});
      return cl;
    }
    cl.options.decks.push_back(a);
  }
  // Still set when --jobs was the last argument and no number followed. With --help or --version
  // the missing number is passed over and the request is answered.
  if (jobs_next && cl.action == CommandLine::Action::Run) {
    cl.action = CommandLine::Action::Error;
    cl.error = message_line(Msg::JobsRefused, {"(nothing)"});
    return cl;
  }
  // Tested only now because --depths may stand before --durations.
  if (cl.options.depths_file && cl.options.durations.empty() && cl.action == CommandLine::Action::Run) {
    cl.action = CommandLine::Action::Error;
    cl.error = message_line(Msg::DepthsNeedDurations, {});
    return cl;
  }
  cl.options.batch = !cl.options.decks.empty();
  return cl;
}

}  // namespace ruven
