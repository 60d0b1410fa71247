#include "core/layout.h"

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
  void real(int repeat, int w, int d) {
    push({.op = Layout::Op::Real, .repeat = repeat, .width = w, .decimals = d});
  }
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

}  // namespace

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
}

}  // namespace ruven
