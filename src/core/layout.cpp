#include "core/layout.h"

#include <algorithm>
#include <stdexcept>

namespace ruven {

namespace layout_detail {

void refuse(std::string_view text, const char* what) {
  throw std::invalid_argument(std::string("layout ") + std::string(text) + ": " + what);
}

}  // namespace layout_detail

namespace {

// The nodes of a layout, built from what the scanner reports.
class NodeBuilder {
 public:
  std::vector<Layout::Node> take() { return std::move(nodes_); }

  void begin_literal() { literal_.clear(); }
  void literal_bytes(std::string_view bytes) { literal_ += bytes; }
  void end_literal() { push_literal(std::move(literal_)); }
  void slash() { push({.op = Layout::Op::Slash}); }
  void dollar() { push({.op = Layout::Op::Dollar}); }
  void tab(int column) { push({.op = Layout::Op::Tab, .width = column}); }
  void skip(int count) { push({.op = Layout::Op::Skip, .width = count}); }
  void integer(int repeat, int w) { push({.op = Layout::Op::Int, .repeat = repeat, .width = w}); }
  void real(int repeat, int w, int d) { push({.op = Layout::Op::Real, .repeat = repeat, .width = w, .decimals = d}); }
  void characters(int repeat, int w) { push({.op = Layout::Op::Text, .repeat = repeat, .width = w}); }
  std::size_t group_begin(int repeat) {
    push({.op = Layout::Op::GroupBegin, .repeat = repeat});
    return nodes_.size() - 1;
  }
  void group_end(std::size_t begin) { close_group(begin); }

 private:
  void push(Layout::Node node) { nodes_.push_back(std::move(node)); }

  // Literals are joined as they are parsed, so that executing a layout visits
  // few nodes: a literal after a literal is appended to it; nX before a
  // literal becomes n leading blanks of it (the blanks are written in any
  // case, as something follows them in the record); a group of literals only,
  // such as 54("-"), becomes one literal that keeps the mark of a group, so
  // that the reversion point stays where it was. The bytes written are the
  // same in every case.
  void push_literal(std::string text) {
    if (!nodes_.empty()) {
      Layout::Node& last = nodes_.back();
      if (last.op == Layout::Op::Literal) {
        last.literal += text;
        return;
      }
      if (last.op == Layout::Op::Skip) {
        std::string blanks(static_cast<std::size_t>(last.width), ' ');
        nodes_.pop_back();
        push({.op = Layout::Op::Literal, .literal = blanks + text});
        return;
      }
    }
    push({.op = Layout::Op::Literal, .literal = std::move(text)});
  }

  // The group that ends at the last node: when it holds nothing but one
  // literal, it becomes that literal repeated (a count of 0 runs it once).
  void close_group(std::size_t begin) {
    std::size_t end = nodes_.size();
    if (end == begin + 2 && nodes_[begin + 1].op == Layout::Op::Literal) {
      int times = nodes_[begin].repeat < 1 ? 1 : nodes_[begin].repeat;
      std::string once = nodes_[begin + 1].literal;
      std::string text;
      for (int i = 0; i < times; ++i) text += once;
      nodes_.resize(begin);
      push({.op = Layout::Op::Literal, .group = true, .literal = std::move(text)});
      return;
    }
    push({.op = Layout::Op::GroupEnd, .match = static_cast<std::int32_t>(begin)});
    nodes_[begin].match = static_cast<std::int32_t>(end);
  }

  std::vector<Layout::Node> nodes_;
  std::string literal_;
};

std::vector<Layout::Node> parse_nodes(std::string_view text) {
  NodeBuilder builder;
  layout_detail::LayoutScanner<NodeBuilder>(text, builder).scan();
  return builder.take();
}

// A layout's nodes with every group either unrolled or enclosed in Loop ...
// Next, and the reversion point marked: what StepBuilder then joins into
// steps.
struct Piece {
  enum class Kind : std::uint8_t { Node, Loop, Next, Reversion };
  Kind kind;
  const Layout::Node* node = nullptr;  // Node
  std::int32_t times = 0;              // Loop
};

bool is_field(Layout::Op op) { return op == Layout::Op::Int || op == Layout::Op::Real || op == Layout::Op::Text; }

// The nodes [begin, end) as pieces; `reversion` is marked where it falls at
// the outermost level (it always does: it is the start of a top-level group
// or the first node).
void expand(const std::vector<Layout::Node>& nodes, std::size_t begin, std::size_t end, std::size_t reversion, bool top,
            std::vector<Piece>& out) {
  std::size_t i = begin;
  while (i < end) {
    if (top && i == reversion) out.push_back({.kind = Piece::Kind::Reversion});
    const Layout::Node& n = nodes[i];
    if (n.op == Layout::Op::GroupBegin) {
      std::size_t close = static_cast<std::size_t>(n.match);
      std::vector<Piece> body;
      expand(nodes, i + 1, close, reversion, false, body);
      std::size_t times = n.repeat < 1 ? 1 : static_cast<std::size_t>(n.repeat);  // a count of 0 runs once
      if (body.size() * times <= Layout::kUnrollLimit) {
        for (std::size_t t = 0; t < times; ++t) out.insert(out.end(), body.begin(), body.end());
      } else {
        out.push_back({.kind = Piece::Kind::Loop, .times = static_cast<std::int32_t>(times)});
        out.insert(out.end(), body.begin(), body.end());
        out.push_back({.kind = Piece::Kind::Next});
      }
      i = close + 1;
      continue;
    }
    // A descriptor repeated 0 times takes no item and writes nothing (not
    // even the blanks before it).
    if (!(is_field(n.op) && n.repeat < 1)) out.push_back({.kind = Piece::Kind::Node, .node = &n});
    ++i;
  }
}

// Joins the pieces into steps. It follows, while they are known when the
// layout is compiled, what the writer will have written of the record
// (`column_`) and the blanks of nX and Tn that wait for something to follow
// them: those it will attach to the next step (`pending_`) and those that
// wait in the writer (`waiting_`, left by a Skip or Tab step).
class StepBuilder {
 public:
  using Step = Layout::Step;

  void add(const Piece& p) {
    switch (p.kind) {
      case Piece::Kind::Reversion:
        // Reached in a straight line from what comes before and, when items
        // remain, from the end of the layout at the start of a new record
        // with nothing waiting.
        settle_pending();
        reversion_ = steps_.size();
        if (column_ != 0 || waiting_ != 0) column_ = waiting_ = kUnknown;
        return;
      case Piece::Kind::Loop:
        // The body is reached from before the loop and from its own end.
        settle_pending();
        loops_.push_back(steps_.size());
        push({.op = Step::Op::Loop, .count = p.times});
        column_ = waiting_ = kUnknown;
        return;
      case Piece::Kind::Next: {
        // After the loop: where its last round ended.
        settle_pending();
        std::size_t loop = loops_.back();
        loops_.pop_back();
        push({.op = Step::Op::Next, .jump = static_cast<std::int32_t>(steps_.size() - loop - 1)});
        return;
      }
      case Piece::Kind::Node:
        add_node(*p.node);
        return;
    }
  }

  // The steps, their literals' bytes and the reversion point.
  void finish(std::vector<Step>& steps, std::string& bytes, std::size_t& reversion) {
    for (std::size_t i = 0; i < steps_.size(); ++i) {
      if (steps_[i].op != Step::Op::Literal) continue;
      steps_[i].literal_begin = static_cast<std::uint32_t>(bytes.size());
      steps_[i].literal_size = static_cast<std::uint32_t>(literals_[i].size());
      bytes += literals_[i];
    }
    steps = std::move(steps_);
    reversion = reversion_;
  }

 private:
  static constexpr std::int32_t kUnknown = -1;

  static std::int32_t sum(std::int32_t a, std::int32_t b) { return a == kUnknown || b == kUnknown ? kUnknown : a + b; }

  void add_node(const Layout::Node& n) {
    switch (n.op) {
      case Layout::Op::Literal:
        add_literal(n.literal);
        return;
      case Layout::Op::Skip:
        pending_ += n.width;
        return;
      case Layout::Op::Tab:
        add_tab(n.width);
        return;
      case Layout::Op::Slash:
        pending_ = 0;
        push({.op = Step::Op::Slash});
        column_ = waiting_ = 0;
        return;
      case Layout::Op::Dollar:
        push({.op = Step::Op::Dollar});  // the blanks waiting keep waiting
        return;
      case Layout::Op::Int:
      case Layout::Op::Real:
      case Layout::Op::Text:
        add_fields(n);
        return;
      case Layout::Op::GroupBegin:
      case Layout::Op::GroupEnd:
        return;  // expanded before
    }
  }

  // Tn: the blanks up to column n, in place of any blanks waiting; none when
  // the record is already there or beyond.
  void add_tab(std::int32_t column) {
    pending_ = 0;
    std::int32_t blanks = column_ == kUnknown ? kUnknown : std::max(column - 1 - column_, 0);
    if (blanks != kUnknown && waiting_ == 0) {
      pending_ = blanks;
      return;
    }
    push({.op = Step::Op::Tab, .count = column});
    waiting_ = blanks;
  }

  void add_literal(const std::string& text) {
    std::string bytes(static_cast<std::size_t>(pending_), ' ');
    bytes += text;
    if (joinable_ && steps_.back().op == Step::Op::Literal) {
      literals_.back() += bytes;
    } else {
      push({.op = Step::Op::Literal});
      literals_.back() = std::move(bytes);
    }
    wrote(static_cast<std::int32_t>(pending_ + text.size()));
    joinable_ = true;
  }

  void add_fields(const Layout::Node& n) {
    Step::Op op = n.op == Layout::Op::Int    ? Step::Op::Ints
                  : n.op == Layout::Op::Real ? Step::Op::Reals
                                             : Step::Op::Texts;
    if (joinable_ && pending_ == 0 && steps_.back().op == op && steps_.back().width == n.width &&
        steps_.back().decimals == n.decimals) {
      steps_.back().count += n.repeat;
    } else {
      push({.op = op,
            .count = n.repeat,
            .lead = pending_,
            .width = n.width,
            .decimals = n.decimals,
            .reals = fields::RealFields(n.width, n.decimals)});
    }
    bool own_length = op == Step::Op::Texts && n.width == 0;  // A: the text's own length
    wrote(own_length ? kUnknown : pending_ + n.repeat * n.width);
    joinable_ = true;
  }

  // A step that writes `bytes` after the blanks waiting and pending.
  void wrote(std::int32_t bytes) {
    column_ = sum(sum(column_, waiting_), bytes);
    waiting_ = 0;
    pending_ = 0;
  }

  // Blanks pending where the steps stop being a straight line (the edge of a
  // loop, the reversion point) wait in the writer instead.
  void settle_pending() {
    if (pending_ > 0) {
      push({.op = Step::Op::Skip, .count = pending_});
      waiting_ = sum(waiting_, pending_);
    }
    pending_ = 0;
    joinable_ = false;
  }

  void push(Step s) {
    steps_.push_back(s);
    literals_.emplace_back();
    joinable_ = false;
  }

  std::vector<Step> steps_;
  std::vector<std::string> literals_;  // of each step
  std::vector<std::size_t> loops_;     // the Loop steps open
  std::size_t reversion_ = 0;
  std::int32_t column_ = 0;   // bytes of the record written, or kUnknown
  std::int32_t waiting_ = 0;  // blanks waiting in the writer, or kUnknown
  std::int32_t pending_ = 0;  // blanks for the next step
  bool joinable_ = false;     // the last step may take in the next piece
};

}  // namespace

void Layout::compile() {
  std::vector<Piece> pieces;
  expand(nodes_, 0, nodes_.size(), reversion_, true, pieces);
  StepBuilder builder;
  for (const Piece& p : pieces) builder.add(p);
  builder.finish(steps_, literal_bytes_, reversion_step_);
}

Layout::Layout(std::string_view text, Parse) : nodes_(parse_nodes(text)) {
  // Reversion point: the last group at the outermost level (a group of
  // literals is one literal node that keeps the mark of its group).
  int depth = 0;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    if (n.op == Op::Literal && n.group && depth == 0) {
      reversion_ = i;
    } else if (n.op == Op::GroupBegin) {
      if (depth == 0) reversion_ = i;
      ++depth;
    } else if (n.op == Op::GroupEnd) {
      --depth;
    } else if (n.op == Op::Int || n.op == Op::Real || n.op == Op::Text) {
      has_data_ = true;
    }
  }
  compile();
}

}  // namespace ruven
