// The runoff methods as one table: the method keywords of the deck, each
// with its record, how the record is read, the computation and the report
// section. A word that is no keyword names a unit hydrograph given in the
// deck; "NEXT" and "STOP" end the point.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <variant>

#include "core/fixed_text.h"
#include "core/output.h"
#include "core/reader.h"
#include "methods/clark.h"
#include "methods/given.h"
#include "methods/ihp.h"
#include "methods/kajiyama.h"
#include "methods/kict.h"
#include "methods/method.h"
#include "methods/moc.h"
#include "methods/muskingum.h"
#include "methods/nakayasu.h"
#include "methods/rational.h"
#include "methods/rrl.h"
#include "methods/scs.h"

namespace ruven {

// What a word of the method loop does.
enum class WordRole { Method, Next, Stop };

// "NEXT" and "STOP" (upper or lower case) end the point; any other word is a
// method keyword or the name of a given unit hydrograph.
WordRole word_role(std::string_view word);

// The records of one method as the deck gives them; a "MUSK" block is the
// upstream inflow itself.
using MethodRecord = std::variant<MuskingumBlock, RationalRecord, ScsRecord, RrlRecord, KajiyamaRecord, NakayasuRecord,
                                  ClarkRecord, IhpRecord, MocRecord, KictRecord, GivenRecord>;

// What reading a method's records takes besides the deck.
struct MethodReading {
  std::string_view point_name;           // trimmed, for messages
  int rainfalls = 0;                     // design rainfalls of the point
  const MuskingumBlock& earlier_inflow;  // the block read last (a null value keeps its value)
  // The ordinate count of the unit hydrograph the methods before left: a
  // unit hydrograph given in the deck without its count reads that many
  // ordinates. Asked for only then.
  const std::function<std::int32_t()>& previous_unit_count;
};

// Reads the records after the method word `word` (4 bytes as read).
MethodRecord read_method_record(const FixedText<4>& word, LineSource& deck, const MethodReading& reading);

// A method's result; a "MUSK" block passes through as the point's upstream
// inflow for the methods after it.
using MethodResult = std::variant<MuskingumBlock, RationalResult, ScsResult, RrlResult, KajiyamaResult, NakayasuResult,
                                  ClarkResult, IhpResult, MocResult, KictResult, GivenResult>;

MethodResult compute_method(const MethodRecord& record, const MethodPoint& point);

// The method wrote nothing and handed nothing over (a regional method whose
// unit time does not fit it).
bool produced_nothing(const MethodResult& result);
// A regional method that produced nothing because the point's unit time is
// not the one its formulas were fitted for: its name and that unit time (h).
struct UnitTimeSkip {
  std::string_view method;
  float unit_time = 0.0f;
};
std::optional<UnitTimeSkip> unit_time_skip(const MethodResult& result);
// The unit hydrograph a method hands to the flood synthesis; null for the
// peak formulas and the inflow block.
const UnitStep* unit_step_of(const MethodResult& result);
// The summary line of a peak formula; null for the others.
const PeakLine* peak_line_of(const MethodResult& result);

// The method's own section of the report (before the unit listing).
void write_method_section(Sink& report, const MethodRecord& record, const MethodResult& result,
                          const MethodPoint& point);
}  // namespace ruven
