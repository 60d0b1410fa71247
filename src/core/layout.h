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

  // Groups may be nested this deep (a group inside the layout's own
  // parentheses is at depth 1); the parser refuses a layout nested deeper.
  static constexpr int kMaxGroupDepth = 16;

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

// The groups that a walk through a layout's nodes is inside, for the record
// writer and the fixed-layout reader alike: a GroupBegin enters its group, a
// GroupEnd goes back to the group's first node until its repeat count is
// used up. The parser guarantees that no layout nests deeper than the room.
class GroupStack {
 public:
  void enter(std::size_t begin, std::int32_t repeat) { frames_[depth_++] = {begin, repeat}; }
  // At the GroupEnd at `pc`: the node that comes next.
  std::size_t leave(std::size_t pc) {
    Frame& f = frames_[depth_ - 1];
    if (--f.left > 0) return f.begin + 1;
    --depth_;
    return pc + 1;
  }
  void clear() { depth_ = 0; }

 private:
  struct Frame {
    std::size_t begin;
    std::int32_t left;
  };
  Frame frames_[Layout::kMaxGroupDepth];
  int depth_ = 0;
};

}  // namespace ruven
