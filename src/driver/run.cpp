#include "driver/run.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "core/encoding.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/platform.h"
#include "core/stop.h"
#include "deck/point_block.h"
#include "driver/deck_turns.h"
#include "driver/exchange.h"
#include "driver/point_pipeline.h"
#include "driver/side_files.h"
#include "report/dialogue.h"
#include "report/summary.h"

namespace ruven {

namespace {


// Lines of a UTF-8 deck named in warnings about characters without an EUC-KR
// form; the rest are counted in one line.
constexpr std::size_t kUnmappedLinesShown = 10;

RunDate today() {
  const std::tm local = platform::local_time(std::time(nullptr));
  return {static_cast<std::int16_t>(local.tm_year + 1900), static_cast<std::int16_t>(local.tm_mon + 1),
          static_cast<std::int16_t>(local.tm_mday)};
}

// Where the base name of a typed deck name ends and where its last folder
// separator stands (1-based positions, 0 for none).
struct BaseName {
  int end = 0;
  int separator = 0;
};

BaseName find_base_name(std::string_view path) {
  BaseName b;
  std::size_t slash = path.rfind('/');
  std::size_t search_from = slash == std::string_view::npos ? 0 : slash + 1;
  std::size_t period = path.find('.', search_from);
  if (period != std::string_view::npos) {
    b.end = static_cast<int>(period);
  } else {
    std::size_t last = path.find_last_not_of(' ');
    b.end = last == std::string_view::npos ? 0 : static_cast<int>(last) + 1;
  }
  std::size_t sep = path.find_last_of(":\\/");
  b.separator = sep == std::string_view::npos ? 0 : static_cast<int>(sep) + 1;
  return b;
}

// A console that keeps its records: that of a deck run beside others, shown
// once the decks before it are done.
class RecordingConsole : public Console {
 public:
  RecordingConsole() : Console(nullptr, nullptr) {}
  void put_record(std::string_view bytes, bool hold_open) override { records_.put_record(bytes, hold_open); }
  std::vector<Record> take() { return records_.take(); }

 private:
  RecordBuffer records_;
};

// A deck run beside others gives up: a deck before it has stopped the run.
struct DeckGivenUp {};

class Run {
 public:
  Run(Console& console, const RunOptions& options) : ctx_(console), options_(options) {
    ctx_.state.date = options.date ? *options.date : run_date_from_environment();
    ctx_.strict = options.strict;
    ctx_.interrupt = options.interrupt;
  }

  // Deck `index` of a batch run side by side: no banner and no closing line,
  // the sweep's settings of the whole run, and its files put in place in its
  // turn.
  Run(Console& console, const RunOptions& options, const RunDate& date, const SweepSettings* sweep, DeckTurns& turns,
      std::size_t index)
      : Run(console, options) {
    ctx_.state.date = date;
    ctx_.sweep = sweep;
    turns_ = &turns;
    turn_index_ = index;
  }

  int execute() {
    try {
      if (turns_ == nullptr) prepare_sweep();
      if (side_by_side()) return decks_side_by_side();
      while (deck_pass()) {
      }
      if (turns_ == nullptr) {
        write_closing(ctx_.console);
        ctx_.console.finish();
      }
      return 0;
    } catch (const RunStop& stop) {
      return stopped(stop);
    } catch (const std::bad_alloc&) {
      // A deck file larger than the memory: a message instead of an abort.
      return stopped(message_stop(Msg::NotEnoughMemory, {}));
    } catch (const DeckGivenUp&) {
      return given_up();
    } catch (const RunInterrupted&) {
      // As a deck given up: the files staged go, those in place stay.
      given_up();
      return kInterruptedStatus;
    }
  }

 private:
  // The threads that compute the points of the deck being read: as many as
  // --jobs asks for; without it one per core, but a thread costs memory
  // touched for the first time before it pays off (some ten milliseconds
  // on a virtual machine), so a deck gets one for every kPointsPerThread
  // points it holds, and a short deck is done on one thread.
  static constexpr int kPointsPerThread = 8;
  int point_jobs() const {
    if (turns_ != nullptr) return 1;
    if (options_.jobs_given) return options_.jobs;
    const int points = 1 + ctx_.deck->lines_starting_with("NEXT");
    return std::min(platform::available_cores(), std::max(1, points / kPointsPerThread));
  }

  // A batch of several decks with --jobs runs its decks side by side.
  bool side_by_side() const {
    return turns_ == nullptr && options_.batch && options_.jobs_given && options_.jobs > 1 &&
           options_.decks.size() > 1;
  }

  // The decks of the batch on `jobs` threads, each deck as the first of a run
  // of its own; their console lines deck by deck in the order given, the
  // run ending at the first deck that stops, as one after the other.
  int decks_side_by_side() {
    write_banner(ctx_.console, ctx_.state.date.year, ctx_.state.date.month, ctx_.state.date.day);
    const std::size_t count = options_.decks.size();
    struct DeckOutcome {
      RecordingConsole console;
      int status = 0;
      bool done = false;
    };
    std::vector<DeckOutcome> outcomes(count);
    // Each deck's options: the run's, with that deck alone.
    RunOptions one_deck = options_;
    one_deck.decks.clear();
    DeckTurns turns;
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t next = 0;
    const auto work = [&] {
      while (true) {
        std::size_t i = 0;
        {
          const std::lock_guard<std::mutex> lock(mutex);
          if (next == count) return;
          i = next++;
        }
        DeckOutcome& outcome = outcomes[i];
        if (turns.start()) {
          RunOptions deck_options = one_deck;
          deck_options.decks = {options_.decks[i]};
          Run deck(outcome.console, deck_options, ctx_.state.date, ctx_.sweep, turns, i);
          outcome.status = deck.execute();
          turns.finish(i);
        } else {
          outcome.status = kGivenUpStatus;
        }
        {
          const std::lock_guard<std::mutex> lock(mutex);
          outcome.done = true;
        }
        changed.notify_all();
      }
    };
    const int jobs = std::min<int>(options_.jobs, static_cast<int>(count));
    std::vector<std::thread> threads;
    for (int t = 0; t < jobs; ++t) threads.emplace_back(work);
    int status = 0;
    for (std::size_t i = 0; i < count && status == 0; ++i) {
      {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return outcomes[i].done; });
      }
      replay(ctx_.console, outcomes[i].console.take());
      status = outcomes[i].status;
    }
    for (std::thread& t : threads) t.join();
    if (status == 0) write_closing(ctx_.console);
    ctx_.console.finish();
    return status;
  }

  // The status of a deck given up (never shown: the run ends at the deck
  // before it that stopped).
  static constexpr int kGivenUpStatus = -1;

  int given_up() {
    for (FileSink* file : documented_outputs()) file->abandon();
    if (side_) side_->abandon();
    forget_outputs();
    ctx_.exchange = PointExchange{};
    return kGivenUpStatus;
  }

  int stopped(const RunStop& stop) {
    // Beside other decks: in its turn, once the decks after it have given up.
    if (turns_ != nullptr && !turns_->wait_turn(turn_index_, true)) return given_up();
    // The messages of a refusal: the report first, then the console.
    if (ctx_.report.is_open()) replay(ctx_.report, stop.report_records);
    replay(ctx_.console, stop.console_records);
    // The exchange files of the point's rainfalls not yet drawn are left in
    // the folder for inspection.
    std::vector<std::string> after =
        leave_exchange_files(ctx_.exchange, ctx_.folder_lock, ctx_.console, options_.interrupt);
    std::vector<std::string> outputs = stop_outputs(stop.output_failed);
    after.insert(after.end(), outputs.begin(), outputs.end());
    // A check of the deck's values names the point, the item and the value;
    // the deck line that held the value comes first where the reader kept
    // it, else where the deck stood when the check was made.
    const auto value_line_of = [&stop](std::size_t i) { return i < stop.value_lines.size() ? stop.value_lines[i] : 0; };
    for (std::size_t i = 0; i < stop.console_lines.size(); ++i) {
      const int value_line = value_line_of(i);
      if (!stop.placed && ctx_.deck && (i == 0 || value_line != value_line_of(i - 1))) {
        if (value_line > 0) {
          show(ctx_.console, Msg::DeckValueLine, {ctx_.deck->name(), integer_string(value_line)});
        } else {
          show(ctx_.console, Msg::DeckReadUpTo,
               {ctx_.deck->name(), integer_string(stop.deck_line >= 0 ? stop.deck_line : ctx_.deck->line_number())});
        }
      }
      write_console_text(ctx_.console, stop.console_lines[i]);
    }
    for (const std::string& line : after) write_console_text(ctx_.console, line);
    show(ctx_.console, Msg::ProgramTerminated, {});
    ctx_.console.finish();
    return stop.exit_status;
  }

  // The deck's files on a stop. What the deck had written moves over the
  // documented names, as it stands; the tables get names that say they are
  // partial. When an output could not be written, or the stop came before
  // every output was created, nothing is replaced: the files of an earlier
  // run stay as they were. Returns console lines about files that could not
  // be put in place.
  std::vector<std::string> stop_outputs(bool output_failed) {
    std::vector<std::string> lines;
    if (side_ && options_.deck_results) options_.deck_results(side_->results());
    if (output_failed || !outputs_open_) {
      for (FileSink* file : documented_outputs()) file->abandon();
      if (side_) side_->abandon();
      if (output_failed && outputs_open_) lines.push_back(message_line(Msg::OutputsNotReplaced, {}));
    } else {
      for (FileSink* file : documented_outputs()) {
        if (!file->commit()) lines.push_back(write_failure_message(file->path(), file->error()));
      }
      if (side_) side_->stopped(lines);
    }
    forget_outputs();
    return lines;
  }

  // The deck's files at its end: every output is written out and closed
  // first, then each moves over its name.
  void complete_outputs() {
    end_if_interrupted(options_.interrupt);
    for (FileSink* file : documented_outputs()) {
      if (!file->close()) stop_on_write_failure(file->path(), file->error());
    }
    if (side_) side_->close();
    end_if_interrupted(options_.interrupt);
    if (turns_ != nullptr && !turns_->wait_turn(turn_index_, false)) throw DeckGivenUp{};
    if (side_ && options_.deck_results) options_.deck_results(side_->results());
    for (FileSink* file : documented_outputs()) {
      if (!file->commit()) stop_on_write_failure(file->path(), file->error());
    }
    if (side_) side_->complete();
    forget_outputs();
  }

  std::array<FileSink*, 3> documented_outputs() { return {&ctx_.report, &ctx_.summary, &ctx_.script}; }

  // The deck's outputs are in place or given up; the tables go with them.
  void forget_outputs() {
    outputs_open_ = false;
    ctx_.results = nullptr;
    side_.reset();
  }

  // One deck; false when the user ends the run.
  bool deck_pass() {
    RunState& st = ctx_.state;
    st.deck_count += 1;
    if (st.deck_count == 1 && turns_ == nullptr) {
      write_banner(ctx_.console, st.date.year, st.date.month, st.date.day);
    }
    std::string typed;
    do {
      if (options_.batch) {
        std::size_t index = static_cast<std::size_t>(st.deck_count - 1);
        if (index >= options_.decks.size()) return false;
        typed = options_.decks[index];
      } else {
        write_deck_prompt(ctx_.console);
        typed = ctx_.console.read_line().value_or("");
      }
      if (!take_deck_name(typed)) return false;
    } while (!read_deck());

    if (options_.side.files()) refuse_side_names_of_another_deck();
    open_outputs();
    if (st.deck_count == 1) ask_cad_version();
    if (options_.side.any() || options_.deck_results) {
      SideFileOptions side = options_.side;
      side.keep = side.keep || static_cast<bool>(options_.deck_results);
      side_ = std::make_unique<SideFiles>(side_base(), side_tail(), side);
      ctx_.results = &side_->results();
    }
    outputs_open_ = true;

    st.project_title.assign(read_title(*ctx_.deck));
    write_project_line(ctx_.console, st.project_title.view());
    write_summary_header(ctx_.summary, st.date.year, st.date.month, st.date.day, st.project_title.view());
    st.site_number = 0;
    st.warning_count = 0;
    if (ctx_.results != nullptr) {
      ctx_.results->deck = deck_text_utf8(ctx_.deck->name());
      ctx_.results->title = deck_text_utf8(st.project_title.trimmed());
      ctx_.results->year = st.date.year;
      ctx_.results->month = st.date.month;
      ctx_.results->day = st.date.day;
    }
    run_points(
        ctx_, point_jobs(),
        [this] {
          if (turns_ != nullptr && turns_->given_up(turn_index_)) throw DeckGivenUp{};
          end_if_interrupted(options_.interrupt);
        },
        [this] {
          if (side_) side_->point_done();
        });

    const std::string deck_name = ctx_.deck->name();
    ctx_.deck.reset();
    complete_outputs();
    // The count of the deck's warnings; a deck without any keeps its console
    // as it was.
    if (st.warning_count > 0) show(ctx_.console, Msg::DeckWarningCount, {deck_name, integer_string(st.warning_count)});
    return true;
  }

  // The typed deck name as the run's deck path; false when it ends the run.
  // A name the files cannot be derived from stops the run.
  bool take_deck_name(const std::string& typed) {
    RunState& st = ctx_.state;
    st.deck_path.assign(typed);
    if (st.deck_path.view().substr(0, 3) == "   ") return false;
    // The name reaches the drawing script as a file name for the CAD
    // package, which a quote or a control character would cut.
    for (char c : typed) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '"') refuse(Msg::DeckNameCharacters, {typed});
    }

    std::size_t typed_end = typed.find_last_not_of(' ');
    std::size_t typed_length = typed_end == std::string::npos ? 0 : typed_end + 1;
    BaseName base = find_base_name(st.deck_path.view());
    st.base_end = base.end;
    if (base.end - base.separator > 6) {
      refuse(Msg::DeckBaseTooLong, {});
    }
    if (typed_length > 50 || st.base_end + 4 > 50) refuse(Msg::DeckNameTooLong, {typed});
    if (base.end <= base.separator) refuse(Msg::DeckNoBaseName, {typed});

    return true;
  }

  // Writes `ext` into positions base_end + from ... of the deck path and
  // returns the name as a file name (without trailing blanks).
  std::string derived_name(int from, std::string_view ext) {
    for (std::size_t i = 0; i < ext.size(); ++i)
      ctx_.state.deck_path[static_cast<std::size_t>(ctx_.state.base_end + from - 1) + i] = ext[i];
    return std::string(ctx_.state.deck_path.rtrimmed());
  }

  void open_output(FileSink& file, const std::string& name, DeckFile role) {
    if (!file.open_staged(name)) {
      refuse(Msg::OutputNotCreated, {name, platform::reason(file.error())});
    }
    write_file_name(ctx_.console, role, ctx_.state.deck_path.view());
  }

  // Reads the deck BASE.DAT whole. When no file has that name but exactly
  // one in its folder has it in other letter case (`mybas.dat` for
  // `MYBAS.DAT`, as a file copied from another system may be named), that
  // one is read and the console says so; the outputs keep the names derived
  // from the typed name. A deck that is not found stops the run, except in
  // the dialogue at a keyboard, where the message is shown and the name is
  // asked for again (false).
  bool read_deck() {
    std::string deck_name = derived_name(1, ".DAT");
    platform::FileBytes content;
    int error = platform::read_regular_file(deck_name, content);
    std::string read_name = deck_name;
    if (error == ENOENT) {
      std::vector<std::string> others = platform::names_differing_in_case(deck_name);
      if (others.size() == 1) {
        read_name = others.front();
        error = platform::read_regular_file(read_name, content);
        if (error == 0) show(ctx_.console, Msg::DeckNameCaseVariant, {deck_name, read_name});
      } else if (others.size() > 1) {
        std::string listed;
        for (const std::string& name : others) listed += (listed.empty() ? "" : ", ") + name;
        return deck_not_found(message_stop(Msg::DeckNameCaseVariants, {deck_name, platform::reason(error), listed}));
      }
    }
    if (error == platform::kNotRegular) refuse(Msg::DeckNotRegular, {read_name});
    if (error != 0) return deck_not_found(message_stop(Msg::DeckNotFound, {read_name, platform::reason(error)}));
    // A deck taken as written is read from the bytes of its file as they are.
    KoreanDeck deck = deck_code(content.view());
    if (deck.source == KoreanDeck::Source::AsWritten) {
      ctx_.deck = std::make_unique<LineSource>(read_name, std::move(content));
    } else {
      ctx_.deck = std::make_unique<LineSource>(read_name, std::move(deck.bytes));
    }
    deck_code_ = std::move(deck);
    return true;
  }

  bool deck_not_found(RunStop stop) {
    if (options_.batch || !options_.keyboard) throw stop;
    replay(ctx_.console, stop.console_records);
    return false;
  }

  // The files beside are named after the base and the extension's tail, so
  // ABC and ABC.DATA keep files of their own, as their reports are.
  std::string side_base() const {
    return std::string(ctx_.state.deck_path.rtrimmed().substr(0, static_cast<std::size_t>(ctx_.state.base_end)));
  }
  std::string side_tail() const {
    const std::string_view path = ctx_.state.deck_path.rtrimmed();
    const std::size_t tail_from = static_cast<std::size_t>(ctx_.state.base_end) + 4;
    return std::string(tail_from < path.size() ? path.substr(tail_from) : "");
  }

  void refuse_side_names_of_another_deck() {
    std::string shared_name;
    const std::string other = deck_sharing_side_names(side_base(), side_tail(), shared_name);
    if (!other.empty()) {
      refuse(Msg::SideFilesNamedAsPartial, {std::string(ctx_.state.deck_path.rtrimmed()), shared_name, other});
    }
  }

  void open_outputs() {
    write_file_name(ctx_.console, DeckFile::Input, ctx_.state.deck_path.view());
    open_output(ctx_.report, derived_name(2, "OU"), DeckFile::Report);
    open_output(ctx_.summary, derived_name(2, "SUM"), DeckFile::Summary);
    open_output(ctx_.script, derived_name(3, "CR"), DeckFile::Script);
    tell_deck_code(ctx_.deck->name(), deck_code_);
  }

  // A deck read as UTF-8 is named once after the file names, with a warning
  // for each line that held characters written as '?'.
  void tell_deck_code(const std::string& deck_name, const KoreanDeck& deck) {
    if (deck.source == KoreanDeck::Source::AsWritten) return;
    show(ctx_.console, deck.source == KoreanDeck::Source::Utf8 ? Msg::DeckReadAsUtf8 : Msg::DeckReadAsUtf8WithMark,
         {deck_name});
    const std::vector<UnmappedLine> lines = unmapped_lines(deck.unmapped);
    for (std::size_t i = 0; i < lines.size() && i < kUnmappedLinesShown; ++i) {
      show(ctx_.console, Msg::DeckCharactersUnmapped, {deck_name, integer_string(lines[i].line), lines[i].characters});
    }
    if (lines.size() > kUnmappedLinesShown) {
      show(ctx_.console, Msg::DeckMoreLinesUnmapped,
           {deck_name, integer_string(static_cast<int>(lines.size() - kUnmappedLinesShown))});
    }
  }

  void ask_cad_version() {
    ctx_.state.cad_new_version = 'Y';
    if (options_.batch) {
      ctx_.state.cad_new_version = options_.cad_answer;
      return;
    }
    write_cad_question(ctx_.console);
    std::string answer = ctx_.console.read_line().value_or("");
    char c = answer.empty() ? ' ' : answer[0];
    ctx_.state.cad_new_version = c == 'y' ? 'Y' : c;
  }

  // The settings of a sweep of storm durations, with the depths file read
  // once for every deck (a file that cannot be read or holds a line that is
  // no row of its table stops the run before the first deck).
  void prepare_sweep() {
    if (options_.durations.empty()) return;
    sweep_.durations = options_.durations;
    if (options_.depths_file) {
      std::string content;
      if (const int error = platform::read_regular_file(*options_.depths_file, content); error != 0) {
        refuse(Msg::DepthsFileNotRead, {*options_.depths_file, platform::reason(error)});
      }
      depths_ = parse_depth_table(*options_.depths_file, content);
      sweep_.depths = &depths_;
    }
    ctx_.sweep = &sweep_;
  }

  RunContext ctx_;
  const RunOptions& options_;
  // Beside other decks: the run's turns and this deck's place among them.
  DeckTurns* turns_ = nullptr;
  std::size_t turn_index_ = 0;
  SweepSettings sweep_;
  DepthTable depths_;
  std::unique_ptr<SideFiles> side_;
  // How the deck was read: as written, or converted from UTF-8.
  KoreanDeck deck_code_;
  // Every output of the deck has been created (under its temporary name).
  bool outputs_open_ = false;
};

}  // namespace

RunDate run_date_from_environment() {
  const char* env = std::getenv("RUVEN_RUN_DATE");
  if (env != nullptr) {
    int y = 0;
    int m = 0;
    int d = 0;
    char tail = 0;
    if (std::sscanf(env, "%4d-%2d-%2d%c", &y, &m, &d, &tail) == 3 && y >= 1 && m >= 1 && m <= 12 && d >= 1 && d <= 31) {
      return {static_cast<std::int16_t>(y), static_cast<std::int16_t>(m), static_cast<std::int16_t>(d)};
    }
  }
  return today();
}

int run(Console& console, const RunOptions& options) {
  Run r(console, options);
  return r.execute();
}

}  // namespace ruven
