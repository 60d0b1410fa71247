// The layout parser: a record layout in field notation, such as
// (1X,F7.2,2(I3,2X,A5)), parsed once into a flat list of nodes that the record
// writer (writer.h) and the fixed-layout reader (reader.h) then walk for any
// number of statements.
//
// Descriptors: "literal", r(...) groups, rIw, rFw.d, rAw, rA, nX, Tn, / and $.
// A literal may name a catalogue text by its key in braces ("{DIAMOND} TITLE"),
// which stands for the EUC-KR bytes of that text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ruven {

class Layout {
 public:
  enum class Op : std::uint8_t { Literal, Int, Real, Text, Skip, Tab, Slash, Dollar, GroupBegin, GroupEnd };

  struct Node {
    Op op;
    std::int32_t repeat = 1;  // data descriptors and groups
    std::int32_t width = 0;   // Iw, Fw.d, Aw (0 for A without width), nX, Tn
    std::int32_t decimals = 0;
    std::int32_t match = 0;  // GroupBegin: index of its GroupEnd and back
    bool group = false;      // Literal: stands for a group of literals
    std::string literal;
  };

  // Parses a layout such as (2X,"TEXT",I4). Throws std::invalid_argument on a
  // layout that is not well formed (a programming error, never deck input).
  explicit Layout(std::string_view text);

  const std::vector<Node>& nodes() const { return nodes_; }
  // Where processing resumes when items remain at the end of the layout: the
  // start of the last top-level group, or the first descriptor.
  std::size_t reversion_index() const { return reversion_; }
  bool has_data() const { return has_data_; }

 private:
  std::vector<Node> nodes_;
  std::size_t reversion_ = 0;
  bool has_data_ = false;
};

}  // namespace ruven
