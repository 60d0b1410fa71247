/*
 * Connects the method words of the deck to the code of each method. read_method_record finds the
 * reader for a word and returns a variant holding that method's record; compute_method and
 * write_method_section then choose their overload by the type in that variant. The remaining
 * functions question a result without the caller knowing its type: whether it produced nothing and
 * why, and which unit hydrograph or peak line it holds. Record and result must belong together,
 * since the section overloads fetch the result type that matches the record.
 */
#include "methods/methods.h"

namespace ruven {

namespace {

// The readers share one signature so that kKeywords can hold pointers to them; each takes from the
// word and the MethodReading just what its method needs. The inflow block needs the earlier one,
// whose values it may keep.
MethodRecord read_muskingum(const FixedText<4>&, LineSource& deck, const MethodReading& r) {
  return read_muskingum_block(deck, r.earlier_inflow, r.rainfalls, r.point_name);
}
MethodRecord read_rational(const FixedText<4>&, LineSource& deck, const MethodReading& r) {
  return read_rational_record(deck, r.point_name);
}
MethodRecord read_scs(const FixedText<4>&, LineSource& deck, const MethodReading&) { return read_scs_record(deck); }
MethodRecord read_rrl(const FixedText<4>&, LineSource& deck, const MethodReading&) { return read_rrl_record(deck); }
MethodRecord read_kajiyama(const FixedText<4>&, LineSource& deck, const MethodReading& r) {
  return read_kajiyama_record(deck, r.point_name);
}
MethodRecord read_nakayasu(const FixedText<4>&, LineSource& deck, const MethodReading&) {
  return read_nakayasu_record(deck);
}
MethodRecord read_clark(const FixedText<4>&, LineSource& deck, const MethodReading&) { return read_clark_record(deck); }
MethodRecord read_ihp(const FixedText<4>&, LineSource& deck, const MethodReading&) { return read_ihp_record(deck); }
MethodRecord read_moc(const FixedText<4>&, LineSource& deck, const MethodReading&) { return read_moc_record(deck); }
MethodRecord read_kict(const FixedText<4>&, LineSource& deck, const MethodReading&) { return read_kict_record(deck); }
// Not in kKeywords, because it serves whatever word the table does not contain; it passes the word
// on along with the function that supplies the earlier ordinate count.
MethodRecord read_given(const FixedText<4>& word, LineSource& deck, const MethodReading& r) {
  return read_given_record(deck, word, r.point_name, r.previous_unit_count);
}

// Both spellings are four bytes long, with a trailing blank for three-letter words, because they
// are compared with the whole word as read.
struct Keyword {
  std::string_view upper;
  std::string_view lower;
  MethodRecord (*read)(const FixedText<4>&, LineSource&, const MethodReading&);
};

// Tested in this order, each word in upper case and then in lower case. Words
// in mixed case or with leading blanks are not keywords: they name a unit
// hydrograph given in the deck.
constexpr Keyword kKeywords[] = {
    {"MUSK", "musk", read_muskingum}, {"RATI", "rati", read_rational}, {"SCSU", "scsu", read_scs},
    {"RRL ", "rrl ", read_rrl},       {"KAJI", "kaji", read_kajiyama}, {"NAKA", "naka", read_nakayasu},
    {"CLAR", "clar", read_clark},     {"IHP ", "ihp ", read_ihp},      {"MOC ", "moc ", read_moc},
    {"KICT", "kict", read_kict},
};

// The computation and the section of each record type.
MethodResult compute(const MuskingumBlock& b, const MethodPoint&) { return b; }
// Each overload wraps its method's own result type in the MethodResult variant. A record type
// added to MethodRecord needs an overload here and one of section, or the std::visit calls below
// do not compile.
MethodResult compute(const RationalRecord& r, const MethodPoint& p) { return compute_rational(r, p); }
MethodResult compute(const ScsRecord& r, const MethodPoint& p) { return compute_scs(r, p); }
MethodResult compute(const RrlRecord& r, const MethodPoint& p) { return compute_rrl(r, p); }
MethodResult compute(const KajiyamaRecord& r, const MethodPoint& p) { return compute_kajiyama(r, p); }
MethodResult compute(const NakayasuRecord& r, const MethodPoint& p) { return compute_nakayasu(r, p); }
MethodResult compute(const ClarkRecord& r, const MethodPoint& p) { return compute_clark(r, p); }
MethodResult compute(const IhpRecord& r, const MethodPoint& p) { return compute_ihp(r, p); }
MethodResult compute(const MocRecord& r, const MethodPoint& p) { return compute_moc(r, p); }
MethodResult compute(const KictRecord& r, const MethodPoint& p) { return compute_kict(r, p); }
MethodResult compute(const GivenRecord& r, const MethodPoint& p) { return compute_given(r, p); }

// The inflow block has no section of its own here, but the visit in write_method_section still
// needs an overload for it.
void section(Sink&, const MuskingumBlock&, const MethodResult&, const MethodPoint&) {}
// In this and the following overloads std::get throws std::bad_variant_access if the result came
// from another kind of record.
void section(Sink& s, const RationalRecord& r, const MethodResult& x, const MethodPoint& p) {
  write_rational_section(s, r, std::get<RationalResult>(x), p);
}
void section(Sink& s, const ScsRecord& r, const MethodResult& x, const MethodPoint& p) {
  write_scs_section(s, r, std::get<ScsResult>(x), p);
}
void section(Sink& s, const RrlRecord& r, const MethodResult& x, const MethodPoint& p) {
  write_rrl_section(s, r, std::get<RrlResult>(x), p);
}
void section(Sink& s, const KajiyamaRecord& r, const MethodResult& x, const MethodPoint& p) {
  write_kajiyama_section(s, r, std::get<KajiyamaResult>(x), p);
}
void section(Sink& s, const NakayasuRecord& r, const MethodResult& x, const MethodPoint& p) {
  write_nakayasu_section(s, r, std::get<NakayasuResult>(x), p);
}
void section(Sink& s, const ClarkRecord& r, const MethodResult& x, const MethodPoint& p) {
  write_clark_section(s, r, std::get<ClarkResult>(x), p);
}
void section(Sink& s, const IhpRecord& r, const MethodResult& x, const MethodPoint& p) {
  write_ihp_section(s, r, std::get<IhpResult>(x), p);
}
void section(Sink& s, const MocRecord& r, const MethodResult& x, const MethodPoint& p) {
  write_moc_section(s, r, std::get<MocResult>(x), p);
}
void section(Sink& s, const KictRecord& r, const MethodResult& x, const MethodPoint& p) {
  write_kict_section(s, r, std::get<KictResult>(x), p);
}
void section(Sink& s, const GivenRecord& r, const MethodResult& x, const MethodPoint& p) {
  write_given_section(s, r, std::get<GivenResult>(x), p);
}

// Joins several lambdas into one visitor by inheriting their call operators. A lambda for an exact
// type is preferred to the const auto& one, which therefore catches the types not listed.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Lets the lambda types be deduced from the braces, since they cannot be written out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

// The match is exact, so "Next" counts as a method word, and read_method_record then takes it for
// a given unit hydrograph.
WordRole word_role(std::string_view word) {
  if (word == "NEXT" || word == "next") return WordRole::Next;
  if (word == "STOP" || word == "stop") return WordRole::Stop;
  return WordRole::Method;
}

MethodRecord read_method_record(const FixedText<4>& word, LineSource& deck, const MethodReading& reading) {
  for (const Keyword& k : kKeywords) {
    // "RRL " and "rrl " both reach read_rrl, while "Rrl " matches no entry and falls through to
    // read_given.
    if (word.view() == k.upper || word.view() == k.lower) return k.read(word, deck, reading);
  }
  return read_given(word, deck, reading);
}

MethodResult compute_method(const MethodRecord& record, const MethodPoint& point) {
  // The lambda is instantiated for each record type, so the overload of compute is settled by the
  // alternative the variant holds.
  return std::visit([&](const auto& r) { return compute(r, point); }, record);
}

bool produced_nothing(const MethodResult& result) {
  // The flags have opposite senses: IHP reports that the unit time fits, the other two that they
  // computed. A new method that can skip itself must be listed here and in unit_time_skip, or it
  // falls to the last lambda and counts as having produced something.
  return std::visit(
      Overloaded{[](const IhpResult& r) { return !r.unit_time_fits; }, [](const MocResult& r) { return !r.computed; },
                 [](const KictResult& r) { return !r.computed; }, [](const auto&) { return false; }},
      result);
}

std::optional<UnitTimeSkip> unit_time_skip(const MethodResult& result) {
  // Past this test just the three regional types remain; the last lambda below is there because a
  // visitor must accept every alternative.
  if (!produced_nothing(result)) return std::nullopt;
  // The return types are spelled out because std::visit requires the same type from each lambda.
  // In the returned values the outer braces build the optional and the inner ones the
  // UnitTimeSkip.
  return std::visit(Overloaded{[](const IhpResult&) -> std::optional<UnitTimeSkip> {
                                 return {{"IHP", kIhpUnitTime}};
                               },
                               [](const MocResult&) -> std::optional<UnitTimeSkip> {
                                 return {{"M.O.C", kMocUnitTime}};
                               },
                               [](const KictResult&) -> std::optional<UnitTimeSkip> {
                                 return {{"K.I.C.T", kKictUnitTime}};
                               },
                               [](const auto&) -> std::optional<UnitTimeSkip> { return std::nullopt; }},
                    result);
}

const UnitStep* unit_step_of(const MethodResult& result) {
  // Without this test a skipped method would hand on the default step of its result as if it were
  // a hydrograph.
  if (produced_nothing(result)) return nullptr;
  // The three types named give null; any other result type must have a member called step. The
  // pointer leads into the result itself, so it is valid just as long as that variant lives and is
  // not reassigned.
  return std::visit(Overloaded{[](const MuskingumBlock&) -> const UnitStep* { return nullptr; },
                               [](const RationalResult&) -> const UnitStep* { return nullptr; },
                               [](const KajiyamaResult&) -> const UnitStep* { return nullptr; },
                               [](const auto& r) -> const UnitStep* { return &r.step; }},
                    result);
}

const PeakLine* peak_line_of(const MethodResult& result) {
  // These pointers too lead into the result, and the same lifetime applies.
  return std::visit(Overloaded{[](const RationalResult& r) -> const PeakLine* { return &r.adopted; },
                               [](const KajiyamaResult& r) -> const PeakLine* { return &r.chosen; },
                               [](const auto&) -> const PeakLine* { return nullptr; }},
                    result);
}

void write_method_section(Sink& report, const MethodRecord& record, const MethodResult& result,
                          const MethodPoint& point) {
  // The visit goes over the record, and the result is passed whole for section to unpack. The IHP
  // and K.I.C.T sections do not look at their flags, so produced_nothing has to be asked first;
  // otherwise they would print default parameters.
  std::visit([&](const auto& r) { section(report, r, result, point); }, record);
}

}  // namespace ruven
