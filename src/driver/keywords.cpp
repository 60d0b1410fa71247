/*
 * Turns one method word of a point block into the step that carries it out. The step reads its own
 * records, so the deck must stand right after the word at the call. Steps pass data on through the
 * run context, and the result says whether another word follows.
 */
#include "driver/keywords.h"

#include "driver/method_steps.h"

namespace ruven {

namespace {

enum class Action { Muskingum, Rational, Scs, Rrl, Kajiyama, Nakayasu, Clark, Ihp, Moc, Kict, Next, Stop };

struct Keyword {
  // Exactly four bytes, padded with blanks: the comparison includes the length, so "RRL" without
  // its blank would not match "RRL ".
  std::string_view upper;
  std::string_view lower;
  Action action;
};

// Tested in this order, each word in upper case and then in lower case. Words
// in mixed case or with leading blanks are not keywords: they name a unit
// hydrograph given in the deck.
constexpr Keyword kKeywords[] = {
    {"MUSK", "musk", Action::Muskingum}, {"RATI", "rati", Action::Rational}, {"SCSU", "scsu", Action::Scs},
    {"RRL ", "rrl ", Action::Rrl},       {"KAJI", "kaji", Action::Kajiyama}, {"NAKA", "naka", Action::Nakayasu},
    {"CLAR", "clar", Action::Clark},     {"IHP ", "ihp ", Action::Ihp},      {"MOC ", "moc ", Action::Moc},
    {"KICT", "kict", Action::Kict},      {"NEXT", "next", Action::Next},     {"STOP", "stop", Action::Stop},
};

}  // namespace

bool dispatch_keyword(RunContext& ctx, std::string_view word) {
  std::int32_t& formula = ctx.point.travel_formula;
  for (const Keyword& k : kKeywords) {
    if (word != k.upper && word != k.lower) continue;
    switch (k.action) {
      case Action::Muskingum:
        muskingum_read(ctx);
        // Set only after the read has succeeded; from here on the point's later methods receive
        // the Muskingum block, while those before it ran without.
        ctx.state.upstream_inflow_flag = 1;
        return true;
      case Action::Rational:
        rational_formula(ctx, formula);
        return true;
      case Action::Scs:
        scs_unit_hydrograph(ctx, formula);
        return true;
      case Action::Rrl:
        rrl_method(ctx, formula);
        return true;
      case Action::Kajiyama:
        kajiyama_formula(ctx);
        return true;
      case Action::Nakayasu:
        nakayasu_unit_hydrograph(ctx);
        return true;
      case Action::Clark:
        clark_unit_hydrograph(ctx, formula);
        return true;
      case Action::Ihp:
        ihp_unit_hydrograph(ctx);
        return true;
      case Action::Moc:
        moc_unit_hydrograph(ctx);
        return true;
      case Action::Kict:
        kict_unit_hydrograph(ctx);
        return true;
      case Action::Next:
        // Stored in upper case even when the deck has "next", so one spelling stands for both.
        ctx.state.method_word.assign("NEXT");
        return false;
      case Action::Stop:
        ctx.state.method_word.assign("STOP");
        return false;
    }
  }
  // Reached only when no entry matched, since every case returns; "Next" in mixed case therefore
  // lands here and does not end the point.
  given_unit_hydrograph(ctx);
  return true;
}

}  // namespace ruven
