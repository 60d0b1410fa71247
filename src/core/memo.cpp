#include "core/memo.h"

#include <cstring>

namespace ruven {

namespace {

template <typename T>
void append_bytes(std::string& out, const T& value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

// The items as bytes: kind, then the value's bits, or a length and the
// bytes; a run of reals is its count and the bits of every real.
void serialise(std::string& out, std::span<const Item> items) {
  out.clear();
  for (const Item& it : items) {
    out.push_back(static_cast<char>(it.kind));
    switch (it.kind) {
      case Item::Kind::Int:
        append_bytes(out, it.i);
        break;
      case Item::Kind::Real:
        append_bytes(out, it.f);
        break;
      case Item::Kind::Text:
      case Item::Kind::Characters:
        append_bytes(out, it.s.size());
        out.append(it.s);
        break;
      case Item::Kind::Reals:
        append_bytes(out, it.i);
        out.append(reinterpret_cast<const char*>(it.reals), static_cast<std::size_t>(it.i) * sizeof(float));
        break;
    }
  }
}

}  // namespace

void StatementMemo::write(Sink& file, const Layout& layout, const ItemList& items) {
  serialise(values_, items.view());
  for (const Entry& e : entries_) {
    if (e.layout == &layout && e.values == values_) {
      file.put_bytes(e.records);
      return;
    }
  }
  if (entries_.empty()) {
    write_record(file, layout, items);
    return;
  }
  Entry& e = entries_[next_];
  next_ = (next_ + 1) % entries_.size();
  e.layout = &layout;
  e.values.swap(values_);
  e.records.clear();
  RecordText text;
  text.swap(e.records);
  write_record(text, layout, items);
  text.swap(e.records);
  file.put_bytes(e.records);
}

}  // namespace ruven
