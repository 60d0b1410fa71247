/*
 * Turns a message id and its values into text, and gathers what is to be shown when a run stops. A
 * compile-time table gives each id its route and its layout, and the id is the index into that
 * table. message_layout() parses a layout on first use and keeps it; the formatting functions all
 * go through it. StopMessages::add() follows the route to sort a message into the report records,
 * the console records or the console lines of one stop, and add_at() also notes a deck line.
 * refuse() and refuse_at() make a stop of a single message, while show() writes straight to a sink
 * and ignores the route.
 */
#include "core/messages.h"

#include <array>
#include <cmath>
#include <iterator>
#include <mutex>
#include <optional>

#include "core/number_text.h"

namespace ruven {

namespace {

using R = Route;

// The catalogue. A line message (the line routes and the command line) has no
// carriage control: the console line is written as (1X,A).
constexpr MessageEntry kCatalogue[] = {
    // The deck reader and the output files.
    {Msg::DeckItemExpected, R::PlacedLine, "(\"INPUT ERROR : \",A,\", line \",A,\": expected \",A,\", found \",A)"},
    {Msg::DeckEndOfFile, R::PlacedLine,
     "(\"INPUT ERROR : \",A,\", line \",A,\": expected \",A,\", found the end of the file\")"},
    {Msg::FileNotWritten, R::PlacedLine, "(\"CANNOT WRITE THE FILE : \",A,\" (\",A,\")\")"},
    {Msg::FileNotReadBack, R::PlacedLine, "(\"CANNOT READ BACK THE FILE : \",A,\" (\",A,\")\")"},
    {Msg::SideFilesNamedAsPartial, R::PlacedLine,
     "(\"CANNOT NAME THE FILES BESIDE THE REPORT OF \",A,\" : \",A,\" IS THE NAME OF A PARTIAL FILE OF \",A,"
     "\"; RENAME THE DECK\")"},

    // Counts beyond their tables.
    {Msg::TooManyRainfalls, R::Console,
     "(/,3X,\"INPUT ERROR : MAX. NO. OF RAINFALL IS\",I3,\" ,\",/,3X,\"BUT INPUT RAINFALL NO. IS\",I3,\" !\")"},
    {Msg::TooManySteps, R::Console,
     "(/,3X,\"INPUT ERROR : MAX. NO. OF UNIT TIME IS\",I4,\" ,\",/,3X,\"BUT INPUT UNIT TIME NO. IS\",I4,\" !\",/,"
     "3X,\"SO, RE-INPUT UNIT-TIME MORE GREATER THAN FORMER DATA\",/,3X,\"OR DURING TIME SMALLER THAN FORMER DATA !\")"},
    {Msg::TooManyRivers, R::Console,
     "(/,3X,\"INPUT ERROR : MAX. NO. OF RIVER\",I4,\" ,\",/,3X,\"BUT INPUT RIVER NO. IS\",I4,\" !\",/,"
     "3X,\"SO, RE-INPUT RIVER NUMBER !\")"},
    {Msg::TooManyZones, R::Console,
     "(/,3X,\"INPUT ERROR : MAX. NO. OF ZONING\",I4,\" ,\",/,3X,\"BUT INPUT ZONING NO. IS\",I4,\" !\",/,"
     "3X,\"SO, RE-INPUT ZONING NO. AFTER RE-ZOING !\")"},

    // The ranks of a synthetic storm.
    {Msg::RankCountDiffers, R::ReportThenConsole,
     "(/,3X,\"{RANK_COUNT_1}\",I3,\"{RANK_COUNT_2}\",I4,\"{RANK_COUNT_3}\")"},
    {Msg::RankRepeated, R::ReportThenConsole, "(/,3X,I3,\"{RANK_SAME_1}\",I3,\"{RANK_SAME_2}\",I3,\"{RANK_SAME_3}\")"},
    {Msg::RankBeyondCount, R::ReportThenConsole, "(/,3X,I3,\"{RANK_BIG_1}\",I3,\"{RANK_BIG_2}\",I3,\"{RANK_BIG_3}\")"},
    {Msg::RankFaultTotal, R::ReportThenConsole, "(/,3X,\"{RANK_TOTAL}\",I3)"},

    // The point record and the rainfall records.
    {Msg::FloodDrawingsBeyondTable, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : NUMBER OF FLOOD HYDROGRAPH DRAWINGS IS \",A,\", AT MOST \",A,\" ARE ALLOWED\")"},
    {Msg::MeasuredStepsBeyondTable, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : NUMBER OF STEPS OF MEASURED RAINFALL \",A,\" IS \",A,\", AT MOST \",A,"
     "\" ARE ALLOWED\")"},
    {Msg::RanksBeyondTable, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : NUMBER OF RAINFALL RANKS IS \",A,\", AT MOST \",A,\" ARE ALLOWED\")"},
    {Msg::UnitTimeNotPositive, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : UNIT TIME IS \",A,\" HOURS, EXPECTED MORE THAN 0\")"},
    {Msg::RainfallCountNegative, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : NUMBER OF DESIGN RAINFALLS IS \",A,\", EXPECTED 0 TO \",A)"},
    {Msg::CurveNumberOutOfRange, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : CURVE NUMBER IS \",A,\", EXPECTED 0 TO 100\")"},
    {Msg::UnitDrawingStepsOutOfRange, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : NUMBER OF STEPS OF THE UNIT HYDROGRAPH DRAWING IS \",A,\", EXPECTED 0 TO \",A)"},
    {Msg::FloodDrawingStepsOutOfRange, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : NUMBER OF STEPS OF THE FLOOD HYDROGRAPH DRAWINGS IS \",A,"
     "\", EXPECTED 0 TO \",A)"},
    {Msg::FloodDrawingCountNegative, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : NUMBER OF FLOOD HYDROGRAPH DRAWINGS IS \",A,\", EXPECTED 0 TO \",A)"},
    {Msg::FloodDrawingRainfallUnknown, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : FLOOD HYDROGRAPH DRAWING \",A,\" IS OF RAINFALL \",A,\", EXPECTED 1 TO \",A)"},
    {Msg::MeasuredStepsNegative, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : NUMBER OF STEPS OF MEASURED RAINFALL \",A,\" IS \",A,\", EXPECTED 0 TO \",A)"},
    {Msg::StormDurationNotPositive, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : STORM DURATION IS \",A,\" HOURS, EXPECTED MORE THAN 0\")"},
    {Msg::StormWithoutStep, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : STORM DURATION OF \",A,\" HOURS HOLDS NO STEP OF \",A,"
     "\" HOURS, EXPECTED AT LEAST 1 STEP\")"},
    {Msg::RankCountNegative, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : NUMBER OF RAINFALL RANKS IS \",A,\", EXPECTED 0 TO \",A)"},
    {Msg::RankNotPositive, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : RANK OF STEP \",A,\" IS \",A,\", EXPECTED 1 TO \",A)"},
    {Msg::FormulaTypeUnknown, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : FORMULA TYPE OF RAINFALL \",A,\" IS \",A,\", EXPECTED 1 TO \",A)"},
    {Msg::HuffSumZero, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : THE HUFF DISTRIBUTION SUMS TO 0 AND CANNOT BE SCALED TO THE RAINFALL DEPTHS\")"},

    // The river network.
    {Msg::RiverCountOutOfRange, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : NUMBER OF RIVERS IS \",A,\", EXPECTED 1 TO \",A)"},
    {Msg::RiverWithoutRecords, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : RIVER \",A,\" HAS \",A,\" RECORDS, EXPECTED 1 OR MORE\")"},
    {Msg::RiverNumberingIrregular, R::Console, "(/,3X,\"RIVER NUMBERING ORDER IS IRREGULAR !\")"},
    {Msg::TravelFormulaUnknown, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : TRAVEL-TIME FORMULA IS \",A,\", EXPECTED 1 TO 5 WHEN ELEVATIONS ARE GIVEN\")"},
    {Msg::VelocityNotPositive, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : RIVER \",A,\" RECORD \",A,\" : VELOCITY IS \",A,\", EXPECTED MORE THAN 0\")"},
    {Msg::ReceivingRiverUnknown, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : RIVER \",A,\" FLOWS INTO RIVER \",A,"
     "\", WHICH IS NOT ONE OF THE RIVERS BEFORE IT\")"},
    {Msg::JunctionBeyondRiver, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : RIVER \",A,\" JOINS RIVER \",A,\" AT \",A,\" KM, BEYOND ITS LENGTH OF \",A,"
     "\" KM\")"},
    {Msg::TravelTimeBeyondDiagram, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : TRAVEL TIME OF \",A,\" HR IS LONGER THAN \",A,\" UNIT TIMES OF \",A,\" HR\")"},
    {Msg::TravelTimeNotFinite, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : TRAVEL TIME BEYOND ANY NUMBER IS LONGER THAN \",A,\" UNIT TIMES OF \",A,"
     "\" HR\")"},
    {Msg::RecordBeyondDiagram, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : RIVER \",A,\" RECORD \",A,\" STARTS AT A TRAVEL TIME OF \",A,"
     "\" HR, BEYOND THE \",A,\" UNIT TIMES OF \",A,\" HR OF THE TIME-AREA DIAGRAM AND THE POINT'S TRAVEL TIME OF \",A,"
     "\" HR\")"},

    // The methods.
    {Msg::RationalCoefficientTooLarge, R::ReportThenLineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : RUNOFF COEFFICIENT OF THE RATIONAL FORMULA IS \",A,"
     "\", TOO LARGE FOR A WHOLE NUMBER OF PERCENT IN THE SUMMARY\")"},
    {Msg::KajiyamaColumnUnknown, R::ReportThenLineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : COEFFICIENT COLUMN OF THE KAJIYAMA FORMULA IS \",A,\", EXPECTED 1 TO \",A)"},
    {Msg::UnitOrdinateCountOutOfRange, R::ReportThenConsole,
     "(/,3X,\"INPUT ERROR : POINT \",A,\" : UNIT HYDROGRAPH \",A,\" HAS \",A,\" ORDINATES, EXPECTED 0 TO \",A,"
     "\" !\")"},
    {Msg::MocRiverUnknown, R::ReportThenConsole,
     "(/,3X,\"INPUT ERROR : RIVER NO. IS 1 TO 3 !\",/,3X,\"BUT INPUT DATA IS \",I3)"},
    {Msg::LengthAndAreaNotPositive, R::ReportThenConsole,
     "(/,3X,\"INPUT ERROR : POINT \",A,\" : \",A,\" METHOD NEEDS A POSITIVE BASIN LENGTH X AND AREA, BUT X = \",A,"
     "\" KM AND AREA = \",A,\" KM2 !\")"},
    {Msg::RrlTooManyBands, R::ReportThenConsole,
     "(/,3X,\"INPUT ERROR : POINT \",A,\" : R.R.L METHOD TAKES AT MOST \",A,\" TIME-AREA BANDS, BUT THE POINT HAS \",A,"
     "\" !\")"},
    {Msg::RrlCoefficientBeyondName, R::ReportThenConsole,
     "(/,3X,\"INPUT ERROR : POINT \",A,\" : R.R.L RUNOFF COEFFICIENT OF \",A,"
     "\" PERCENT DOES NOT FIT THE METHOD NAME, EXPECTED AT MOST 999 !\")"},
    {Msg::RrlCurveNumberBeyondName, R::ReportThenConsole,
     "(/,3X,\"INPUT ERROR : POINT \",A,\" : R.R.L CURVE NUMBER \",A,"
     "\" DOES NOT FIT THE METHOD NAME, EXPECTED -99 TO 999 !\")"},
    {Msg::NakayasuNoPeakTime, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : NAKAYASU TIME TO PEAK IS \",A,\" (THE MAIN CHANNEL LENGTH IS \",A,"
     "\"), EXPECTED A FINITE TIME\")"},
    {Msg::InflowOrdinatesOutOfRange, R::ReportThenConsole,
     "(/,3X,\"INPUT ERROR : POINT \",A,\" : NO. OF UPPERSITE INFLOW ORDINATES IS\",I6,\", EXPECTED 0 TO\",I4,\" !\")"},
    {Msg::RoutingImpossible, R::ReportThenConsole,
     "(/,3X,\"INPUT ERROR : POINT \",A,\" : MUSKINGUM STORAGE CONSTANT\",F9.3,\" (hr) AND RATIO CONSTANT\",F7.3,/,"
     "3X,\"GIVE K*(1-X)+DT/2 = 0 : NO ROUTING IS POSSIBLE !\")"},
    {Msg::TooManyHydrographs, R::ReportThenConsole,
     "(/,3X,\"INPUT ERROR : MAX. NO. OF EACH HYDROGRAPH :\",I2,/,3X,\"BUT INPUTED NO. IS\",I3,\" !\")"},

    // The drawing script.
    {Msg::LinetypeUnknown, R::ReportThenConsole,
     "(/,\" ERROR 6 : Number of NOTL(\",I2,\") is strange value !\",/,"
     "11X,\"0      : non-line , 1 : continuous line\",/,"
     "11X,\"10,11,12 : border , 20,21,22 : center\",/,"
     "11X,\"30,31,32 : dashdot, 40,41,42 : dashed\",/,"
     "11X,\"50,51,52 : divide , 60,61,62 : dot\",/,"
     "11X,\"70,71,72 : hidden , 80,81,82 : phantom\")"},
    {Msg::UnitDischargeBeyondAxis, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : A DISCHARGE OF \",A,"
     "\" M3/S IS TOO LARGE FOR THE DISCHARGE AXIS OF THE UNIT HYDROGRAPH DRAWING\")"},
    {Msg::FloodDischargeBeyondAxis, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : A DISCHARGE OF \",A,"
     "\" M3/S IS TOO LARGE FOR THE DISCHARGE AXIS OF THE FLOOD HYDROGRAPH DRAWING OF RAINFALL \",A)"},
    {Msg::RainDepthBeyondAxis, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : A STEP DEPTH OF \",A,\" MM OF RAINFALL \",A,"
     "\" IS TOO LARGE FOR THE RAINFALL AXIS OF ITS FLOOD HYDROGRAPH DRAWING\")"},

    // The exchange files and the tables.
    {Msg::FolderBusy, R::Console,
     "(/,1X,\"WAITING FOR THE FOLDER \",A,\" : ANOTHER RUN IS USING ITS EXCHANGE FILES\")"},
    {Msg::FolderBusyByProcess, R::Console,
     "(/,1X,\"WAITING FOR THE FOLDER \",A,\" : ANOTHER RUN (PROCESS \",A,\") IS USING ITS EXCHANGE FILES\")"},
    {Msg::InterruptedWaiting, R::PlacedLine, "(\"INTERRUPTED WHILE WAITING FOR THE FOLDER \",A)"},
    {Msg::ExchangeDischargeOutOfRange, R::PlacedLine,
     "(\"RESULT ERROR : POINT \",A,\" : A FLOOD DISCHARGE OF RAINFALL \",A,"
     "\" IS OUTSIDE -99999.999 TO 999999.999 M3/S AND DOES NOT FIT THE EXCHANGE FILE \",A,"
     "\", NO DRAWING CAN BE MADE\")"},
    {Msg::ExchangeFileNotCreated, R::PlacedLine, "(\"CANNOT CREATE THE EXCHANGE FILE : \",A,\" (\",A,\")\")"},
    {Msg::TableNotCreated, R::LineAfterDeckPlace, "(\"CANNOT CREATE THE FILE : \",A,\" (\",A,\")\")"},

    // The command line.
    {Msg::UnknownOption, R::CommandLine, "(\"unknown option: \",A)"},
    {Msg::CadVersionWord, R::CommandLine, "(\"--cad-version takes new or old: \",A)"},
    {Msg::EmptyDeckName, R::CommandLine, "(\"an empty deck name\")"},
    {Msg::WorkbookNotBuilt, R::CommandLine,
     "(\"--xlsx is not available: this ruven was built without the workbook library (libxlsxwriter)\")"},
    {Msg::WorkbookLibraryMissing, R::CommandLine,
     "(\"--xlsx is not available: the workbook library cannot be loaded (\",A,\")\")"},

    // The run of the decks.
    {Msg::DeckNameCharacters, R::Console,
     "(/,1X,\"THE FILE NAME MAY NOT HOLD A DOUBLE QUOTE OR A CONTROL CHARACTER : \",A)"},
    {Msg::DeckBaseTooLong, R::Console, "(/,1X,\"{RENAME_INPUT}\")"},
    {Msg::DeckNameTooLong, R::Console,
     "(/,1X,\"THE FILE NAME MAY HAVE AT MOST 50 CHARACTERS, WITH ROOM FOR ITS EXTENSION : \",A)"},
    {Msg::DeckNoBaseName, R::Console, "(/,1X,\"THE FILE NAME HAS NO BASE NAME BEFORE ITS EXTENSION : \",A)"},
    {Msg::DeckNotRegular, R::Console, "(/,1X,\"THE INPUT FILE IS NOT A REGULAR FILE : \",A)"},
    {Msg::DeckNotFound, R::Console, "(/,1X,\"INPUT FILE NOT FOUND OR NOT READABLE : \",A,\" (\",A,\")\")"},
    {Msg::OutputNotCreated, R::Console, "(/,1X,\"CANNOT CREATE THE FILE : \",A,\" (\",A,\")\")"},
    {Msg::NotEnoughMemory, R::PlacedLine, "(\"NOT ENOUGH MEMORY TO READ AND RUN THE INPUT FILE\")"},
    {Msg::DeckReadUpTo, R::Console, "(1X,\"INPUT FILE \",A,\", READ UP TO LINE \",A,\" :\")"},
    {Msg::OutputsNotReplaced, R::PlacedLine,
     "(\"THE FILES OF THIS DECK ARE NOT REPLACED; EARLIER ONES STAY AS THEY WERE\")"},
    {Msg::ProgramTerminated, R::Console, "(1X,\"Stop - Program terminated.\")"},

    // Warnings.
    {Msg::MouthRecordNotCounted, R::Warning,
     "(\"WARNING : POINT \",A,\" : RIVER \",A,\" RECORD 1 IS ITS MOUTH OR JUNCTION POINT BUT HAS A LENGTH OF \",A,"
     "\" KM AND AN AREA OF \",A,\" KM2, WHICH THE TRAVEL TIMES AND THE TIME-AREA DIAGRAM DO NOT COUNT\")"},
    {Msg::TimeAreaSumDiffers, R::Warning,
     "(\"WARNING : POINT \",A,\" : THE TIME-AREA BANDS ADD UP TO \",A,\" KM2, NOT TO THE BASIN AREA OF \",A,"
     "\" KM2 (WITHIN \",A,\" KM2)\")"},
    {Msg::UnitVolumeOutOfRange, R::Warning,
     "(\"WARNING : POINT \",A,\" : THE UNIT HYDROGRAPH OF \",A,\" HOLDS \",A,\" MM OVER THE BASIN (S = \",A,"
     "\" OVER \",A,\" KM2), EXPECTED 0.9 TO 1.1 MM\")"},
    {Msg::MethodSkippedUnitTime, R::Warning,
     "(\"WARNING : POINT \",A,\" : THE \",A,\" METHOD NEEDS A UNIT TIME OF \",A,\" HR, THE POINT'S IS \",A,"
     "\" HR : THE METHOD IS SKIPPED\")"},
    {Msg::StormTotalZero, R::Warning,
     "(\"WARNING : POINT \",A,\" : RAINFALL \",A,\" (\",A,\") HAS A STORM TOTAL OF 0 MM : ITS FLOODS ARE 0\")"},
    {Msg::DistributionWordUnknown, R::Warning,
     "(\"WARNING : POINT \",A,\" : THE DISTRIBUTION WORD IS \",A,\", NOT REAL, MONO, HUFF OR DENS : NO STORM \","
     "\"IS READ, THE STEP DEPTHS OF THE POINT BEFORE ARE KEPT\")"},
    {Msg::MuskingumUnstable, R::Warning,
     "(\"WARNING : POINT \",A,\" : THE MUSKINGUM ROUTING UNDER \",A,\" WITH K = \",A,\" HR AND X = \",A,"
     "\" NEEDS 2KX = \",A,\" HR <= DT <= 2K(1-X) = \",A,\" HR, BUT THE UNIT TIME IS \",A,\" HR\")"},
    {Msg::InflowShorter, R::Warning,
     "(\"WARNING : POINT \",A,\" : THE UPSTREAM INFLOW OF RAINFALL \",A,\" HAS \",A,\" ORDINATES, THE \",A,"
     "\" HYDROGRAPH HAS \",A,\" : THE INFLOW IS TAKEN AS 0 AFTER ITS LAST ORDINATE\")"},
    {Msg::DeckWarningCount, R::Console, "(1X,\"INPUT FILE \",A,\" : \",A,\" WARNING(S)\")"},
    {Msg::StrictStop, R::PlacedLine, "(\"--strict : THE WARNING ABOVE STOPS THE RUN\")"},
    {Msg::RainfallNotFinite, R::LineAfterDeckPlace,
     "(\"INPUT ERROR : POINT \",A,\" : THE DEPTH OF RAINFALL \",A,\" (\",A,\") BY THE \",A,\" IS \",A,"
     "\", EXPECTED A FINITE NUMBER OF MM\")"},
    // Deck names.
    {Msg::DeckNameCaseVariant, R::Console,
     "(/,1X,\"INPUT FILE \",A,\" NOT FOUND, READING \",A,\" : ITS NAME DIFFERS ONLY IN LETTER CASE\")"},
    {Msg::DeckNameCaseVariants, R::Console,
     "(/,1X,\"INPUT FILE NOT FOUND OR NOT READABLE : \",A,\" (\",A,\")\",/,"
     "1X,\"SEVERAL NAMES DIFFER FROM IT ONLY IN LETTER CASE, NONE IS CHOSEN : \",A)"},
    {Msg::DeckValueLine, R::Console, "(1X,\"INPUT FILE \",A,\", LINE \",A,\" :\")"},
    {Msg::GivenWordNotKeyword, R::PlacedLine,
     "(A,\" IS NOT A METHOD KEYWORD (RATI KAJI MUSK NAKA CLAR SCSU RRL IHP MOC KICT, IN UPPER OR LOWER CASE); \","
     "\"IT WAS READ AS THE NAME OF A UNIT HYDROGRAPH GIVEN IN THE DECK\")"},
    // Encodings.
    {Msg::DeckReadAsUtf8, R::Console,
     "(/,1X,\"NOTE : \",A,\" is read as UTF-8; its texts go into the files in EUC-KR\")"},
    {Msg::DeckReadAsUtf8WithMark, R::Console,
     "(/,1X,\"NOTE : \",A,\" is read as UTF-8 without its byte-order mark; "
     "its texts go into the files in EUC-KR\")"},
    {Msg::DeckCharactersUnmapped, R::Console,
     "(1X,\"WARNING : \",A,\", line \",A,\": no EUC-KR form for \",A,\", written as ?\")"},
    {Msg::DeckMoreLinesUnmapped, R::Console,
     "(1X,\"WARNING : \",A,\": \",A,\" more lines hold characters without an EUC-KR form, written as ?\")"},
    // The sweep of storm durations.
    {Msg::DurationListRefused, R::CommandLine,
     "(\"--durations takes whole hours from 1 to 9999, as 1-48, 1-72:3 or 1,2,3,6,12,24; not \",A)"},
    {Msg::DepthsNeedDurations, R::CommandLine,
     "(\"--depths needs --durations: it gives the depths of the durations swept\")"},
    {Msg::DepthsFileNotRead, R::PlacedLine, "(\"CANNOT READ THE DEPTHS FILE : \",A,\" (\",A,\")\")"},
    {Msg::SweepMeasuredStorms, R::Console,
     "(1X,\"SWEEP : POINT \",A,\" IS NOT SWEPT : ITS STORMS ARE MEASURED (REAL), NOT BUILT FOR A DURATION\")"},
    {Msg::SweepNoStorm, R::Console,
     "(1X,\"SWEEP : POINT \",A,\" IS NOT SWEPT : ITS DISTRIBUTION WORD \",A,\" BUILDS NO STORM\")"},
    {Msg::SweepRanks, R::Console,
     "(1X,\"SWEEP : POINT \",A,\" IS NOT SWEPT : ITS STORM IS ARRANGED BY \",A,"
     "\" RANKS, WHICH FIT ITS OWN STEP COUNT ONLY\")"},
    {Msg::SweepHuffNeedsDepths, R::Console,
     "(1X,\"SWEEP : POINT \",A,\" IS NOT SWEPT : A HUFF STORM TAKES THE DEPTH OF EACH DURATION \","
     "\"FROM --depths=FILE.csv\")"},
    {Msg::SweepDepthMissing, R::Console,
     "(1X,\"SWEEP : POINT \",A,\" IS NOT SWEPT : \",A,\" HAS NO DEPTH FOR \",A,\" YR AT \",A,\" HR\")"},
    {Msg::SweepNoStep, R::Console,
     "(1X,\"SWEEP : POINT \",A,\" : LEFT OUT AT \",A,\" HR : THE STORM WOULD HAVE NO STEP OF \",A,\" HR\")"},
    {Msg::SweepTooManySteps, R::Console,
     "(1X,\"SWEEP : POINT \",A,\" : LEFT OUT AT \",A,\" HR : THE STORM WOULD HAVE MORE THAN \",A,"
     "\" STEPS OF \",A,\" HR\")"},
    {Msg::SweepStopped, R::Console,
     "(1X,\"SWEEP : POINT \",A,\" : LEFT OUT AT \",A,\" HR : THE COMPUTATION OF THE POINT STOPS THERE\")"},
    {Msg::SweepDepthDiffers, R::Warning,
     "(\"WARNING : POINT \",A,\" : \",A,\" GIVES \",A,\" MM FOR \",A,\" YR AT \",A,\" HR, THE DECK \",A,"
     "\" MM : THE SWEEP TAKES THE FILE'S DEPTHS\")"},
    {Msg::SweepFileFloodOutOfRange, R::PlacedLine,
     "(\"INPUT ERROR : \",A,\", LINE \",A,\" : A DEPTH OF \",A,\" MM FOR \",A,\" YR AT \",A,\" HR GIVES POINT \",A,"
     "\" A FLOOD BY \",A,\" OF \",A,\", OUTSIDE -99999.999 TO 999999.999 M3/S\")"},
    {Msg::SweepFloodOutOfRange, R::PlacedLine,
     "(\"RESULT ERROR : POINT \",A,\" : THE \",A,\" YR STORM OF \",A,\" HR (\",A,\" MM) GIVES A FLOOD BY \",A,"
     "\" OF \",A,\", OUTSIDE -99999.999 TO 999999.999 M3/S\")"},
    // Work on several cores.
    {Msg::JobsRefused, R::CommandLine, "(\"--jobs takes a whole number of threads from 1 to 256; not \",A)"},

    // The Python module.
    {Msg::LibraryScratchFolder, R::CommandLine,
     "(\"CANNOT CREATE A SCRATCH FOLDER FOR A RUN THAT WRITES NO FILES IN \",A,\" (\",A,\")\")"},
    {Msg::LibraryDeckFolder, R::CommandLine, "(\"CANNOT WORK IN THE FOLDER OF THE DECK : \",A,\" (\",A,\")\")"},
    {Msg::LibraryOwnFolder, R::CommandLine,
     "(\"A DECK PATH OF MORE THAN 50 BYTES, AND A RUN THAT WRITES NO FILES, NEED A CURRENT FOLDER \","
     "\"OF THE RUN'S OWN, WHICH THIS SYSTEM REFUSED (\",A,\")\")"},
    {Msg::LibraryCadVersion, R::CommandLine, "(\"THE CAD VERSION IS new OR old, NOT \",A)"},
    {Msg::LibraryUnknownMethod, R::CommandLine,
     "(\"NO UNIT HYDROGRAPH METHOD \",A,\" : ONE OF NAKA, SCSU, CLAR AND RRL\")"},
    {Msg::LibraryValueNeeded, R::CommandLine, "(\"THE METHOD \",A,\" NEEDS THE VALUE \",A)"},
    {Msg::LibraryValueRange, R::CommandLine, "(A,\" = \",A,\" : IT MUST BE \",A)"},
    {Msg::LibraryTooManyValues, R::CommandLine, "(A,\" HOLDS AT MOST \",A,\" VALUES, NOT \",A)"},
    {Msg::LibraryUnknownStorm, R::CommandLine, "(\"NO DESIGN STORM \",A,\" : MONO OR HUFF\")"},
    {Msg::LibraryStormSteps, R::CommandLine,
     "(\"A STORM OF \",A,\" HR IN STEPS OF \",A,\" HR HAS \",A,\" STEPS : 1 TO \",A,\" ARE HELD\")"},
    {Msg::LibraryArgumentType, R::CommandLine, "(A,\" MUST BE \",A,\", NOT \",A)"},
    {Msg::LibraryTextNul, R::CommandLine,
     "(A,\" HOLDS A NUL CHARACTER AT INDEX \",A,\" : A FILE NAME OR A WORD WOULD END THERE\")"},
    {Msg::LibraryTextBlank, R::CommandLine, "(A,\" IS EMPTY OR BLANK : IT MUST NAME A FILE\")"},
    {Msg::LibraryResultNotFinite, R::CommandLine,
     "(A,\"[\",A,\"] = \",A,\" : THE VALUES GIVEN ARE TOO LARGE FOR A FINITE RESULT IN SINGLE PRECISION\")"},

    // The picture viewer.
    {Msg::ViewScriptNotRead, R::CommandLine, "(\"cannot read the script \",A,\": \",A)"},
    {Msg::ViewSummaryNotRead, R::CommandLine,
     "(\"No summary file \",A,\" beside the script (\",A,\"): the peaks are not shown.\")"},
    {Msg::ViewInputNotRegular, R::CommandLine, "(A,\", not a regular file\")"},
    {Msg::ViewInputTooLarge, R::CommandLine, "(\"larger than \",A)"},
};

// The entry of a message is found by its id: the table holds every message
// once, in the order of Msg.
constexpr bool in_order_of_ids() {
  // Counts the entries passed so far, so it is also the index of the entry being looked at. The
  // function runs while the program is compiled and costs nothing at run time.
  std::size_t n = 0;
  for (const MessageEntry& e : kCatalogue) {
    // The comparison uses the index before it is raised, so entry 0 must have id 0, entry 1 id 1
    // and so on. If the entry at index 2 were left out, the one with id 3 would be met with n at 2
    // and the check would fail there. A repeated id fails in the same way.
    if (static_cast<std::size_t>(e.id) != n++) return false;
  }
  // The loop alone would accept a table that ends too early, since its entries would still match
  // their indexes. Comparing the total with kCount catches ids missing at the end, such as one
  // just added to Msg without an entry here.
  return n == static_cast<std::size_t>(Msg::kCount);
}
// message_entry() and message_layout() index the table by id without a bounds check or a search,
// and this assertion is what lets them do so. A new message therefore needs its id in Msg and its
// entry here at the same position, or the build stops.
static_assert(in_order_of_ids(), "the catalogue holds every message once, in the order of Msg");

// The report's form of a line message: an empty line, then the line
// indented by three.
const Layout kReportLine = Layout("(/,3X,A)");

// Tells the routes whose message is one line of text from those whose message is a set of records
// with its own blank lines and indents. It is written as an exclusion, so a route added to Route
// counts as a line until it is named here. A line route needs a layout that makes one record,
// because message_line() keeps the first and drops the rest.
bool is_line(Route route) { return route != Route::Console && route != Route::ReportThenConsole; }

// Copies rather than moves, because add() may append the same records to the report and then to
// the console. What is already in the target stays in front, so messages keep the order in which
// they were added.
void append(std::vector<Record>& to, const std::vector<Record>& records) {
  to.insert(to.end(), records.begin(), records.end());
}

}  // namespace

// The span refers to a table with static storage, so it stays valid for the whole run and the
// caller owns nothing.
std::span<const MessageEntry> message_catalogue() { return kCatalogue; }

// A direct index, with the id as the position in the table. The id must be one of the real
// messages: kCount is the size of the table and would index one past its end.
const MessageEntry& message_entry(Msg id) { return kCatalogue[static_cast<std::size_t>(id)]; }

// Gives the parsed layout of a message, with the same address at every call for the same id. The
// reference may be kept, since the array holding the layouts has a fixed size and a layout is not
// replaced once it has been made.
const Layout& message_layout(Msg id) {
  // Each message's layout is parsed the first time the message is given
  // (from any thread): a run gives few of the messages, and the first of
  // them comes in the middle of a point.
  struct Parsed {
    // One flag for each message, so threads that give different messages do not wait for each
    // other's parsing. A once_flag can be neither copied nor moved, which is why these sit in a
    // fixed array and not in a vector that might have to move them.
    std::once_flag once;
    // Layout has no default constructor, so the optional provides the empty state a slot is in
    // until its message is first given.
    std::optional<Layout> layout;
  };
  // Sized from the catalogue, so the two cannot drift apart and an id valid for one is valid for
  // the other. The language makes the first initialisation of a local static safe between threads;
  // filling the slots afterwards is guarded by their flags.
  static std::array<Parsed, std::size(kCatalogue)> layouts;
  Parsed& p = layouts[static_cast<std::size_t>(id)];
  // If several threads give the same message at once, one parses and the others wait here until
  // the layout is in place. Should the parse throw, for want of memory for instance, the flag
  // stays unset and the next call tries again.
  std::call_once(p.once, [&] { p.layout.emplace(kCatalogue[static_cast<std::size_t>(id)].layout); });
  // The optional is read without a check because call_once returns normally only after some call
  // has filled the slot.
  return *p.layout;
}

// Formats a message as records, keeping all of them, so a layout with slashes gives several, blank
// ones included. The inner call is not a recursion: its first argument is a Layout, which selects
// the overload that takes one.
std::vector<Record> message_records(Msg id, std::span<const Item> items) {
  return message_records(message_layout(id), items);
}

// Formats a message as a single line without carriage control, for the line routes. Records after
// the first are dropped, so a layout that starts with a slash would give an empty line here:
// (/,3X,A) has its text in the second record.
std::string message_line(Msg id, std::span<const Item> items) {
  std::vector<std::string> records = format_records(message_layout(id), items);
  // front() must not be called on an empty vector, hence the test, and no records give an empty
  // string. The text can be moved out because the vector is local and ends with this call.
  return records.empty() ? std::string() : std::move(records.front());
}

// Writes a message at once and lets the run go on, unlike refuse(), which throws. The route in the
// catalogue is not consulted: the records go to the sink given, as the layout makes them, so the
// layout has to bring its own leading blank or blank line.
void show(Sink& console, Msg id, std::initializer_list<Item> items) {
  // The span only points at the array behind the initializer list. That array lives until the end
  // of the caller's full expression, which is long enough as the records are written before this
  // returns.
  write_record(console, message_layout(id), std::span<const Item>(items.begin(), items.size()));
}

// Adds one message to the stop, formatted now with the values as they are at this moment. A record
// route fills report_records or console_records, a line route fills console_lines, and
// ReportThenLineAfterDeckPlace fills the report as well. Calls may be repeated to gather several
// messages; within each list they stay in the order of the calls.
void StopMessages::add(Msg id, std::span<const Item> items) {
  empty_ = false;
  const Route route = message_entry(id).route;
  // Record routes end here: they leave console_lines and the placed flag as they were. add_at()
  // relies on this to tell whether the message became a line.
  if (!is_line(route)) {
    const std::vector<Record> records = message_records(id, items);
    // The records are formatted once and copied to both places, so the report and the console show
    // the same text. For the Console route the report gets nothing.
    if (route == Route::ReportThenConsole) append(stop_.report_records, records);
    append(stop_.console_records, records);
    return;
  }
  std::string line = message_line(id, items);
  if (route == Route::ReportThenLineAfterDeckPlace) {
    // The finished line becomes the single item of the report's layout, so the message's own
    // layout is not run twice. A line "ABC" gives two report records: an empty one, then "ABC"
    // after three blanks. This has to come before the line is moved away below.
    const Item report_items[] = {Item(line)};
    append(stop_.report_records, message_records(kReportLine, report_items));
  }
  // The flag belongs to the whole stop and not to this line: once one message of these two routes
  // is added, later messages of other routes do not clear it here.
  if (route == Route::PlacedLine || route == Route::CommandLine) stop_.placed = true;
  // Moving the text is the last use of the line; anything that needs it, such as the report item
  // above, must come earlier.
  stop_.console_lines.push_back(std::move(line));
}

// Adds a message like add() and ties its console line to a line of the deck. value_lines runs
// parallel to console_lines by index, with 0 for a line that has no deck line. It may be the
// shorter of the two, because add() does not extend it, so a reader must allow for lines past its
// end.
void StopMessages::add_at(int deck_line, Msg id, std::initializer_list<Item> items) {
  // Taken before the message is added, this is the index its line will have if it becomes one, and
  // the measure of whether it did.
  const std::size_t before = stop_.console_lines.size();
  add(id, items);
  // The message itself has been added by now and stays. A deck line of 0 or less means none is
  // known, and a message of a record route has made no console line to which a number could
  // belong.
  if (deck_line <= 0 || stop_.console_lines.size() == before) return;
  stop_.value_lines.resize(before, 0);
  stop_.value_lines.resize(stop_.console_lines.size(), deck_line);
}

// Makes the stop without throwing it, for a caller that wants to hold it or throw it itself. It
// has no deck line to give, so value_lines gets no entry.
RunStop message_stop(Msg id, std::initializer_list<Item> items) {
  StopMessages messages;
  messages.add(id, items);
  return messages.take();
}

// Throws a RunStop by value that already holds the formatted text, so the values in the list need
// not outlive the throw.
void refuse(Msg id, std::initializer_list<Item> items) { throw message_stop(id, items); }

// Like refuse(), but for a value whose line in the deck is known. It goes through add_at() because
// message_stop() has no way to pass the line on. With a deck line of 0 or less the stop holds the
// same content as one made by message_stop().
void refuse_at(int deck_line, Msg id, std::initializer_list<Item> items) {
  StopMessages messages;
  messages.add_at(deck_line, id, items);
  messages.raise();
}

// Gives a number with its unit as text for an A descriptor, with d passed on to number_string().
// The unit is part of the result, so a layout that takes this text should not print the unit again
// after it. Values that are not finite become words and drop the unit, as no quantity is left for
// it to measure.
std::string message_value(float value, int d, std::string_view unit) {
  if (std::isnan(value)) return "NOT A NUMBER";
  // The sign is kept in the word, since an infinity of either sign passes the test.
  if (std::isinf(value)) return value > 0.0f ? "INFINITE" : "-INFINITE";
  // The blank is added whatever the unit is, so an empty unit leaves the text ending in a blank.
  return number_string(value, d) + " " + std::string(unit);
}

}  // namespace ruven
