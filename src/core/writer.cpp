#include "core/writer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

#include "core/fields.h"
#include "core/fmath.h"

namespace ruven {

using fields::kPad;
using fields::put_int_padded;
using fields::RealFields;

static_assert(std::is_trivially_copyable_v<Item> && std::is_trivially_destructible_v<Item>);

void ItemList::grow(std::size_t needed) {
  std::size_t capacity = capacity_ * 2;
  if (capacity < needed) capacity = needed;
  auto room = std::make_unique_for_overwrite<unsigned char[]>(capacity * sizeof(Item));
  if (size_ > 0) std::memcpy(room.get(), static_cast<const void*>(data_), size_ * sizeof(Item));
  heap_ = std::move(room);
  data_ = reinterpret_cast<Item*>(heap_.get());
  capacity_ = capacity;
}

void ItemList::append(std::span<const Item> items) {
  if (size_ + items.size() > capacity_) grow(size_ + items.size());
  if (!items.empty()) std::memcpy(static_cast<void*>(data_ + size_), items.data(), items.size() * sizeof(Item));
  size_ += items.size();
}

ItemList& ItemList::add_ints(std::span<const std::int32_t> values) {
  if (size_ + values.size() > capacity_) grow(size_ + values.size());
  for (std::int32_t v : values) new (data_ + size_++) Item(v);
  return *this;
}

namespace {

// Runs one statement through the layout's steps (Layout::Step), building
// each record at the end of the sink's record room (from `start_` on) and
// handing it over when it is complete.
class Executor {
 public:
  using Step = Layout::Step;

  Executor(Sink& sink, const Layout& layout, std::span<const Item> items)
      : sink_(sink), layout_(layout), items_(items), room_(&sink.record_room()), start_(room_->size()) {
    for (const Item& it : items) total_ += it.length();
  }

  void run() {
    const std::vector<Step>& steps = layout_.steps();
    const std::size_t end = steps.size();
    // The loops open: the rounds each has left. Loops nest no deeper than
    // the layout's groups.
    std::int32_t rounds[Layout::kMaxGroupDepth];
    int depth = 0;
    std::size_t pc = 0;
    std::size_t mark = static_cast<std::size_t>(-1);  // values used at the last reversion
    bool hold_open = false;

    while (true) {
      if (pc == end) {
        if (used_ == total_) break;
        // Items remain: a new record, and the last top-level group again. A
        // layout that takes no item from its reverted part would loop forever,
        // so the statement ends there instead.
        if (!layout_.has_data() || used_ == mark) break;
        mark = used_;
        end_record(false);
        pc = layout_.reversion_step();
        depth = 0;
        continue;
      }
      const Step& step = steps[pc];
      switch (step.op) {
        case Step::Op::Reals:
        case Step::Op::Ints:
        case Step::Op::Texts: {
          // A run of fields takes its items in one go: numeric fields are
          // laid out side by side in one step.
          std::size_t left = total_ - used_;
          std::size_t take = static_cast<std::size_t>(step.count);
          bool runs_out = left < take;
          if (runs_out) take = left;
          if (take > 0) {
            pending_ += step.lead;
            convert_run(step, take);
          }
          if (runs_out) {
            sink_.end_record(start_, hold_open);
            return;
          }
          ++pc;
          break;
        }
        case Step::Op::Literal:
          flush_pending();
          room_->append(layout_.literal_bytes(step));
          ++pc;
          break;
        case Step::Op::Slash:
          end_record(false);
          ++pc;
          break;
        case Step::Op::Skip:
          pending_ += step.count;
          ++pc;
          break;
        case Step::Op::Tab: {
          int target = step.count - 1 - static_cast<int>(room_->size() - start_);
          pending_ = target > 0 ? target : 0;
          ++pc;
          break;
        }
        case Step::Op::Dollar:
          hold_open = true;
          ++pc;
          break;
        case Step::Op::Loop:
          rounds[depth++] = step.count;
          ++pc;
          break;
        case Step::Op::Next:
          if (--rounds[depth - 1] > 0) {
            pc -= static_cast<std::size_t>(step.jump);
          } else {
            --depth;
            ++pc;
          }
          break;
      }
    }
    sink_.end_record(start_, hold_open);
  }

 private:
  void end_record(bool hold_open) {
    sink_.end_record(start_, hold_open);
    room_ = &sink_.record_room();
    start_ = room_->size();
    pending_ = 0;
  }

  void flush_pending() {
    if (pending_ > 0) room_->append(static_cast<std::size_t>(pending_), ' ');
    pending_ = 0;
  }

  // The next `count` values (count <= the values left) in the fields of one
  // descriptor: stretches of single items, and parts of runs.
  void convert_run(const Step& node, std::size_t count) {
    if (count == 0) return;
    flush_pending();
    used_ += count;
    // Numeric fields are converted in place, side by side, with the room's
    // pad after the last one; texts are appended.
    const bool numeric = node.op != Step::Op::Texts;
    const std::size_t field_bytes = numeric ? static_cast<std::size_t>(node.width) : 0;
    const std::size_t end = room_->size() + count * field_bytes;
    if (numeric) room_->resize(end + kPad);
    char* field = room_->data() + (end - count * field_bytes);
    while (count > 0) {
      const Item& it = items_[index_];
      std::size_t n = 0;
      if (it.is_run()) {
        n = std::min(count, it.length() - offset_);
        if (it.kind == Item::Kind::Reals) {
          std::span<const float> values(it.reals + offset_, n);
          convert(node, field, n, [&](std::size_t r) { return values[r]; });
        } else if (node.op == Step::Op::Texts && node.width == 1) {
          room_->append(it.s.substr(offset_, n));  // a script line passed character by character
        } else {
          std::string_view bytes = it.s.substr(offset_, n);
          convert(node, field, n, [&](std::size_t r) { return bytes.substr(r, 1); });
        }
        offset_ += n;
        if (offset_ == it.length()) {
          ++index_;
          offset_ = 0;
        }
      } else {
        const Item* first = &it;
        while (n < count && index_ + n < items_.size() && !items_[index_ + n].is_run()) ++n;
        convert(node, field, n, [first](std::size_t r) -> const Item& { return first[r]; });
        index_ += n;
      }
      field += n * field_bytes;
      count -= n;
    }
    if (numeric) room_->resize(end);
  }

  // n values in the fields of a descriptor from `field` on (the numeric
  // fields are in the room already, the room has its pad after them); the
  // value r is value(r): an item, a real or a one-byte text.
  template <typename Value>
  void convert(const Step& node, char* field, std::size_t n, Value value) {
    const std::size_t width = static_cast<std::size_t>(node.width);
    if (node.op == Step::Op::Texts) {
      for (std::size_t r = 0; r < n; ++r) format_text(*room_, text_of(value(r)), node.width);
    } else if (node.op == Step::Op::Ints) {
      for (std::size_t r = 0; r < n; ++r, field += width) put_int_padded(field, int_of(value(r)), node.width);
    } else {
      const RealFields fields = node.reals;
      for (std::size_t r = 0; r < n; ++r, field += width) fields.put(field, real_of(value(r)));
    }
  }

  // A text item in a numeric field counts as 0, a number in a text field as
  // an empty text. A real in an integer field is cut toward zero; one beyond
  // the 32-bit integers saturates at the end of their range and one that is
  // not a number counts as 0, so no item makes the conversion undefined.
  static std::string_view text_of(const Item& it) { return it.s; }
  static std::string_view text_of(std::string_view bytes) { return bytes; }
  static std::string_view text_of(float) { return {}; }
  static std::int32_t int_of(const Item& it) { return it.kind == Item::Kind::Real ? fm::trunc_int(it.f) : it.i; }
  static std::int32_t int_of(std::string_view) { return 0; }
  static std::int32_t int_of(float v) { return fm::trunc_int(v); }
  static float real_of(const Item& it) { return it.kind == Item::Kind::Int ? static_cast<float>(it.i) : it.f; }
  static float real_of(std::string_view) { return 0.0f; }
  static float real_of(float v) { return v; }

  Sink& sink_;
  const Layout& layout_;
  std::span<const Item> items_;
  std::string* room_;
  std::size_t start_;
  std::size_t total_ = 0;   // values of all items, a run counting its values
  std::size_t used_ = 0;    // values converted
  std::size_t index_ = 0;   // the item of the next value
  std::size_t offset_ = 0;  // the place of the next value in a run
  int pending_ = 0;
};

// Collects the records of a statement (tests, texts).
class CollectingSink : public Sink {
 public:
  void put_record(std::string_view bytes, bool) override { records.emplace_back(bytes); }
  std::vector<std::string> records;
};

}  // namespace

void write_record(Sink& sink, const Layout& layout, std::span<const Item> items) {
  Executor(sink, layout, items).run();
}

std::vector<std::string> format_records(const Layout& layout, std::span<const Item> items) {
  CollectingSink sink;
  write_record(sink, layout, items);
  return std::move(sink.records);
}

}  // namespace ruven
