// The record writer: one output statement pairs a layout (layout.h) with a
// list of items and writes its records to a sink. The writer runs the
// layout's compiled steps, converts each item in the field of its descriptor
// (fields.h), starts a new record at every slash and, when items remain at
// the end of the layout, at the reversion point; a statement that runs out of
// items ends its record at the first data descriptor left without one.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/layout.h"

namespace ruven {

// One value of an item list: a 32-bit integer, a single-precision real or a
// fixed-length byte text. An ItemList may also hold a run of values as one
// item that refers to them: an array of reals, or a text whose bytes are
// items of one byte each (a script line passed character by character).
struct Item {
  enum class Kind : std::uint8_t { Int, Real, Text, Reals, Characters };

  Kind kind;
  std::int32_t i = 0;  // Int; Reals: the number of reals
  float f = 0.0f;
  std::string_view s;            // Text; Characters: the bytes
  const float* reals = nullptr;  // Reals

  Item(std::int32_t v) : kind(Kind::Int), i(v) {}
  Item(float v) : kind(Kind::Real), f(v) {}
  Item(std::string_view v) : kind(Kind::Text), s(v) {}
  Item(const char* v) : kind(Kind::Text), s(v) {}
  Item(const std::string& v) : kind(Kind::Text), s(v) {}
  Item(double) = delete;  // every real of the system is a float
  Item(bool) = delete;

  static Item real_run(std::span<const float> values) {
    Item run(static_cast<std::int32_t>(values.size()));
    run.kind = Kind::Reals;
    run.reals = values.data();
    return run;
  }
  static Item character_run(std::string_view bytes) {
    Item run(bytes);
    run.kind = Kind::Characters;
    return run;
  }

  bool is_run() const { return kind == Kind::Reals || kind == Kind::Characters; }
  // The number of values the item stands for.
  std::size_t length() const {
    if (kind == Kind::Reals) return static_cast<std::size_t>(i);
    if (kind == Kind::Characters) return s.size();
    return 1;
  }
};

// A growable item list for statements whose items include arrays. Arrays of
// reals and texts passed character by character are not copied: the list
// refers to them, so it is written while they live (in practice, in the
// statement that builds it). Short lists live in the list itself.
class ItemList {
 public:
  ItemList() = default;
  ItemList(const ItemList& other) { append(other.view()); }
  ItemList& operator=(const ItemList& other) {
    if (this != &other) {
      clear();
      append(other.view());
    }
    return *this;
  }

  ItemList& add(Item item) {
    if (size_ == capacity_) grow(size_ + 1);
    new (data_ + size_++) Item(item);
    return *this;
  }
  // The reals, one item each.
  ItemList& add_reals(std::span<const float> values) {
    if (!values.empty()) add(Item::real_run(values));
    return *this;
  }
  // The bytes of a text, each one a text item of one byte.
  ItemList& add_characters(std::string_view text) {
    if (!text.empty()) add(Item::character_run(text));
    return *this;
  }
  ItemList& add_ints(std::span<const std::int32_t> values);
  std::span<const Item> view() const { return {data_, size_}; }
  void clear() { size_ = 0; }

 private:
  static constexpr std::size_t kInline = 24;

  void append(std::span<const Item> items);
  void grow(std::size_t needed);

  // Item has no default constructor: the rooms are raw storage that receives
  // copies of trivially copyable items.
  alignas(Item) unsigned char inline_[kInline * sizeof(Item)];
  std::unique_ptr<unsigned char[]> heap_;
  Item* data_ = reinterpret_cast<Item*>(inline_);
  std::size_t size_ = 0;
  std::size_t capacity_ = kInline;
};

// A destination of records: a file (records end with CR LF) or the console
// (the first byte of a record is a carriage-control byte).
class Sink {
 public:
  virtual ~Sink() = default;
  // One complete record. `hold_open` is set for the last record of a statement
  // whose layout ends with $ (only the console cares).
  virtual void put_record(std::string_view bytes, bool hold_open) = 0;

  // Building records in place: a statement appends the bytes of a record to
  // record_room() and then calls end_record() with the size the room had
  // before. By default the room is a scratch buffer whose record is passed
  // to put_record(); a sink with an output buffer of its own hands out that
  // buffer, so records are formatted where they are written from.
  virtual std::string& record_room() { return scratch_; }
  virtual void end_record(std::size_t start, bool hold_open) {
    put_record(std::string_view(scratch_).substr(start), hold_open);
    scratch_.resize(start);
  }
  // Records formatted before, each with its CR LF (a table written again).
  virtual void put_bytes(std::string_view records) {
    while (!records.empty()) {
      const std::size_t end = records.find("\r\n");
      put_record(records.substr(0, end), false);
      records.remove_prefix(end == std::string_view::npos ? records.size() : end + 2);
    }
  }

 private:
  std::string scratch_;
};

// One output statement.
void write_record(Sink& sink, const Layout& layout, std::span<const Item> items);
inline void write_record(Sink& sink, const Layout& layout, std::initializer_list<Item> items) {
  write_record(sink, layout, std::span<const Item>(items.begin(), items.size()));
}
inline void write_record(Sink& sink, const Layout& layout, const ItemList& items) {
  write_record(sink, layout, items.view());
}

// The records a statement produces, without the terminators (for tests and
// for building texts).
std::vector<std::string> format_records(const Layout& layout, std::span<const Item> items);
inline std::vector<std::string> format_records(const Layout& layout, std::initializer_list<Item> items) {
  return format_records(layout, std::span<const Item>(items.begin(), items.size()));
}

}  // namespace ruven
