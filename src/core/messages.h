// The catalogue of the program's messages: every text that tells the user of
// a fault in the input, a result that cannot be written on, a file that
// cannot be made, or a wait, whether or not the run stops there. Each message
// has one entry: its id, where it goes (its route) and its layout in field
// notation, checked when the program is compiled (core/layout.h), so the
// entry reads like the printed message. The variable parts (a point name, a
// file name, a value as the message prints it) are the layout's items, in
// the order they stand in the text.
//
// The report's and the summary's sections, the script's commands, the banner
// and the prompts of the dialogue are not messages; their layouts stay next
// to the code that writes them. The Korean texts of the layouts come from
// core/texts.h.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "core/layout.h"
#include "core/stop.h"
#include "core/writer.h"

namespace ruven {

// Where a message goes.
enum class Route : std::uint8_t {
  // Records on the console; the layout starts each record with its
  // carriage-control byte.
  Console,
  // The records to the report, then the same records to the console.
  ReportThenConsole,
  // One console line, written after the line in which the run says how far
  // the deck has been read: a check of the values of a point.
  LineAfterDeckPlace,
  // The same line to the report, after an empty line and indented by three,
  // then to the console as LineAfterDeckPlace.
  ReportThenLineAfterDeckPlace,
  // One console line that says itself where the fault stands (the file, and
  // its line where there is one); no line about the deck comes before it.
  PlacedLine,
  // The error output of the command line, after "ruven: " (the viewer's
  // after "ruven-view: ").
  CommandLine,
  // One console line of a warning: a value the run can go on with, but one
  // an engineer should look at. Written when the part of the point it
  // belongs to is written; the documented files do not show it.
  Warning,
};

// The messages. The entries of the catalogue stand in this order.
enum class Msg : std::uint16_t {
  // The deck reader and the output files.
  DeckItemExpected,  // file, line, what was expected, the text found (quoted)
  DeckEndOfFile,     // file, line, what was expected
  FileNotWritten,    // file, the system's reason
  FileNotReadBack,   // file, the system's reason
  SideFilesNamedAsPartial,  // deck, a file name both decks would use, the other deck

  // Counts beyond their tables (the limit, then the count given).
  TooManyRainfalls,
  TooManySteps,
  TooManyRivers,
  TooManyZones,

  // The ranks of a synthetic storm.
  RankCountDiffers,  // ranks given, steps of the storm
  RankRepeated,      // first step, second step, their rank
  RankBeyondCount,   // step, its rank, the number of ranks
  RankFaultTotal,    // number of faults

  // The point record and the rainfall records (point name first).
  FloodDrawingsBeyondTable,     // count, limit
  MeasuredStepsBeyondTable,     // rainfall, count, limit
  RanksBeyondTable,             // count, limit
  UnitTimeNotPositive,          // unit time (h)
  RainfallCountNegative,        // count, limit
  CurveNumberOutOfRange,        // curve number
  UnitDrawingStepsOutOfRange,   // steps, limit
  FloodDrawingStepsOutOfRange,  // steps, limit
  FloodDrawingCountNegative,    // count, limit
  FloodDrawingRainfallUnknown,  // drawing, rainfall, number of rainfalls
  MeasuredStepsNegative,        // rainfall, steps, limit
  StormDurationNotPositive,     // duration (h)
  StormWithoutStep,             // duration (h), unit time (h)
  RankCountNegative,            // count, limit
  RankNotPositive,              // step, rank, number of ranks
  FormulaTypeUnknown,           // rainfall, type, number of types
  HuffSumZero,

  // The river network (point name first).
  RiverCountOutOfRange,     // count, limit
  RiverWithoutRecords,      // river, records
  RiverNumberingIrregular,  // (no point name)
  TravelFormulaUnknown,     // formula
  VelocityNotPositive,      // river, record, velocity (km/h)
  ReceivingRiverUnknown,    // river, receiving river
  JunctionBeyondRiver,      // tributary, receiving river, junction (km), its length (km)
  TravelTimeBeyondDiagram,  // travel time (h), bands, unit time (h)
  TravelTimeNotFinite,      // bands, unit time (h)
  RecordBeyondDiagram,      // river, record, start (h), bands, unit time (h), travel time (h)

  // The methods (point name first, where they name it).
  RationalCoefficientTooLarge,  // coefficient
  KajiyamaColumnUnknown,        // column, number of columns
  UnitOrdinateCountOutOfRange,  // method word, count, limit
  MocRiverUnknown,              // river
  LengthAndAreaNotPositive,     // method, length (km), area (km2)
  RrlTooManyBands,              // limit, bands
  RrlCoefficientBeyondName,     // coefficient (percent)
  RrlCurveNumberBeyondName,     // curve number
  NakayasuNoPeakTime,           // time to peak, channel length (values with their units)
  InflowOrdinatesOutOfRange,    // count, limit
  RoutingImpossible,            // storage constant (h), ratio constant
  TooManyHydrographs,           // limit, count (no point name)

  // The drawing script.
  LinetypeUnknown,           // line type code
  UnitDischargeBeyondAxis,   // point, discharge (m3/s)
  FloodDischargeBeyondAxis,  // point, discharge (m3/s), rainfall
  RainDepthBeyondAxis,       // point, depth (mm), rainfall

  // The exchange files and the tables.
  FolderBusy,                   // folder
  FolderBusyByProcess,          // folder, process id
  InterruptedWaiting,           // folder
  ExchangeDischargeOutOfRange,  // point, rainfall, exchange file
  ExchangeFileNotCreated,       // file, the system's reason
  TableNotCreated,              // file, the system's reason

  // The command line.
  UnknownOption,   // the option
  CadVersionWord,  // the option
  EmptyDeckName,
  WorkbookNotBuilt,
  WorkbookLibraryMissing,

  // The run of the decks: the deck name, the files, the stop.
  DeckNameCharacters,  // typed name
  DeckBaseTooLong,
  DeckNameTooLong,   // typed name
  DeckNoBaseName,    // typed name
  DeckNotRegular,    // deck file
  DeckNotFound,      // deck file, the system's reason
  OutputNotCreated,  // file, the system's reason
  NotEnoughMemory,
  DeckReadUpTo,  // deck file, line
  OutputsNotReplaced,
  ProgramTerminated,

  // Warnings: values the run goes on with (point name first), the count
  // of a deck's warnings, the stop of --strict, and the rainfall that is no
  // number.
  MouthRecordNotCounted,    // river, length (km), area (km2)
  TimeAreaSumDiffers,       // sum of the bands (km2), basin area (km2), tolerance (km2)
  UnitVolumeOutOfRange,     // method, check value S, basin area (km2), S / area (mm)
  MethodSkippedUnitTime,    // method, unit time it needs (h), the point's unit time (h)
  StormTotalZero,           // rainfall number, its name
  DistributionWordUnknown,  // the word as read
  MuskingumUnstable,        // method, K (h), X, 2KX (h), unit time (h), 2K(1-X) (h)
  InflowShorter,            // method, rainfall, inflow ordinates, hydrograph ordinates
  DeckWarningCount,         // deck file, count
  StrictStop,
  RainfallNotFinite,  // rainfall number, its name, the depth, the formula
  // Deck names: the deck found under another letter case, the place of
  // a checked value, a word read as a unit hydrograph's name.
  DeckNameCaseVariant,   // deck file as derived, the file read instead
  DeckNameCaseVariants,  // deck file, the system's reason, the names found
  DeckValueLine,         // deck file, line
  GivenWordNotKeyword,   // the word (quoted)
  // Encodings: a deck written in UTF-8.
  DeckReadAsUtf8,          // deck file
  DeckReadAsUtf8WithMark,  // deck file
  DeckCharactersUnmapped,  // deck file, line, the characters (U+XXXX)
  DeckMoreLinesUnmapped,   // deck file, number of further lines
  // The sweep of storm durations (--durations, --depths): the command line,
  // the depths file, and the console lines of a point's sweep (its point
  // name first).
  DurationListRefused,   // the item refused
  DepthsNeedDurations,
  DepthsFileNotRead,     // file, the system's reason
  SweepMeasuredStorms,   // point
  SweepNoStorm,          // point, the distribution word
  SweepRanks,            // point, number of ranks
  SweepHuffNeedsDepths,  // point
  SweepDepthMissing,     // point, depths file, return period, durations
  SweepNoStep,           // point, durations, unit time (h)
  SweepTooManySteps,     // point, durations, step limit, unit time (h)
  SweepStopped,          // point, durations
  SweepDepthDiffers,     // point, depths file, its depth (mm), return period, duration (h), the deck's depth (mm)
  SweepFileFloodOutOfRange,  // depths file, line, depth (mm), return period, duration (h), point, method, flood (m3/s)
  SweepFloodOutOfRange,      // point, return period, duration (h), depth (mm), method, flood (m3/s)
  // Work on several cores (--jobs).
  JobsRefused,  // the value refused

  // The Python module: a deck run for a notebook, and the values given to
  // the single-method entries.
  LibraryScratchFolder,   // the folder of temporary files, the system's reason
  LibraryDeckFolder,      // the deck's folder, the system's reason
  LibraryOwnFolder,       // the system's reason
  LibraryCadVersion,      // the word given
  LibraryUnknownMethod,   // the word given
  LibraryValueNeeded,     // method, the value's keyword
  LibraryValueRange,      // keyword, the value, the range it must lie in
  LibraryTooManyValues,   // keyword, the limit, the count given
  LibraryUnknownStorm,    // the word given
  LibraryStormSteps,      // duration (h), unit time (h), steps, the step limit
  LibraryArgumentType,    // keyword, what it must be, the type given
  LibraryTextNul,         // keyword, the index of the NUL character
  LibraryTextBlank,       // keyword
  LibraryResultNotFinite,  // the result's name, the index of the value, the value

  // The picture viewer (ruven-view): the script or the summary it cannot
  // read, on its error output after "ruven-view: ".
  ViewScriptNotRead,    // script file, why (the system's reason or one below)
  ViewSummaryNotRead,   // summary file, why
  ViewInputNotRegular,  // what stands at the name (a folder, a FIFO, a character device, ...)
  ViewInputTooLarge,    // the largest file read

  kCount  // the number of messages, not a message
};

struct MessageEntry {
  Msg id;
  Route route;
  LayoutText layout;
};

// Every entry, in the order of Msg.
std::span<const MessageEntry> message_catalogue();
const MessageEntry& message_entry(Msg id);
// The message's layout, parsed once.
const Layout& message_layout(Msg id);

// The records of a message, as a sink receives them.
std::vector<Record> message_records(Msg id, std::span<const Item> items);
// The text of a one-line message (a console line, an error of the command
// line): its one record.
std::string message_line(Msg id, std::span<const Item> items);
inline std::string message_line(Msg id, std::initializer_list<Item> items) {
  return message_line(id, std::span<const Item>(items.begin(), items.size()));
}

// Writes a message that does not stop the run to the console (or to any sink
// that stands for it).
void show(Sink& console, Msg id, std::initializer_list<Item> items);

// The messages of one stop, gathered as a check finds its faults, each put
// where its route says. The lines of one stop either all name their place or
// none does.
class StopMessages {
 public:
  void add(Msg id, std::span<const Item> items);
  void add(Msg id, std::initializer_list<Item> items) { add(id, std::span<const Item>(items.begin(), items.size())); }
  // A check of a value the deck held on `deck_line` (0: not known): the line
  // is named before the message.
  void add_at(int deck_line, Msg id, std::initializer_list<Item> items);
  bool empty() const { return empty_; }
  // The stop, for a stage that raises it later.
  RunStop take() { return std::move(stop_); }
  [[noreturn]] void raise() { throw take(); }

 private:
  RunStop stop_;
  bool empty_ = true;
};

// A value as a message names it: its digits with d decimals and its unit, or,
// when it is not finite, what it is instead (the number texts would write 0
// for it).
std::string message_value(float value, int d, std::string_view unit);

// The stop that carries one message.
RunStop message_stop(Msg id, std::initializer_list<Item> items);
// Stops the run with one message.
[[noreturn]] void refuse(Msg id, std::initializer_list<Item> items);
// The same for a check of a value the deck held on `deck_line` (0: not known).
[[noreturn]] void refuse_at(int deck_line, Msg id, std::initializer_list<Item> items);

}  // namespace ruven
