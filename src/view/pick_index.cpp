#include "view/pick_index.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace ruven::view {

namespace {

// Levels of cells: level l has cells 2^l drawing units wide. The coordinates
// the replay accepts lie far inside the top level's two cells each way.
constexpr int kLevels = 51;
// A segment is filed in the finest level where its pick box covers at most
// this many cells.
constexpr std::int64_t kMostCellsPerSegment = 16;
// Coordinates are clamped to this before they are turned into cell numbers,
// so no conversion can overflow (the replay keeps them within 1e9).
constexpr double kCellRange = 1e15;

struct Segment {
  Point a;
  Point b;
  double half_width = 0;
};

Segment segment_of(const Object& o, std::size_t k) {
  if (const auto* l = std::get_if<LineShape>(&o.shape)) return {l->a, l->b, 0};
  if (const auto* pl = std::get_if<PolylineShape>(&o.shape)) {
    std::size_t n = pl->vertices.size();
    return {pl->vertices[k], pl->vertices[(k + 1) % n], std::max(pl->start_width[k], pl->end_width[k]) / 2};
  }
  const auto& t = std::get<TextShape>(o.shape);
  return {t.at, t.at, 0};
}

double distance_to_segment(Point p, Point a, Point b) {
  double dx = b.x - a.x;
  double dy = b.y - a.y;
  double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  double ex = a.x + t * dx - p.x;
  double ey = a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

double cell_coordinate(double v) {
  if (std::isnan(v)) return 0;
  return std::clamp(v, -kCellRange, kCellRange);
}

std::int64_t cell_number(double v, double side) {
  return static_cast<std::int64_t>(std::floor(cell_coordinate(v) / side));
}

}  // namespace

std::size_t segment_count(const Object& o) {
  if (const auto* pl = std::get_if<PolylineShape>(&o.shape)) {
    std::size_t n = pl->vertices.size();
    if (n < 2) return 0;
    std::size_t segments = pl->closed ? n : n - 1;
    return std::min({segments, pl->start_width.size(), pl->end_width.size()});
  }
  return 1;
}

double segment_distance(const Object& o, std::size_t k, Point p) {
  if (std::holds_alternative<TextShape>(o.shape)) {
    const auto& t = std::get<TextShape>(o.shape);
    return std::hypot(p.x - t.at.x, p.y - t.at.y);
  }
  Segment s = segment_of(o, k);
  if (std::holds_alternative<LineShape>(o.shape)) return distance_to_segment(p, s.a, s.b);
  double d = distance_to_segment(p, s.a, s.b) - s.half_width;
  return std::max(d, 0.0);
}

std::optional<std::size_t> pick_by_scan(const std::vector<Object>& objects, Point p) {
  std::optional<std::size_t> best;
  double best_distance = INFINITY;
  for (std::size_t i = objects.size(); i-- > 0;) {
    double d = INFINITY;
    for (std::size_t k = 0, n = segment_count(objects[i]); k < n; ++k)
      d = std::min(d, segment_distance(objects[i], k, p));
    if (d <= kPickBox && d < best_distance - kPickTie) {
      best = i;
      best_distance = d;
    }
  }
  return best;
}

std::size_t PickIndex::CellHash::operator()(const Cell& c) const {
  std::uint64_t h = static_cast<std::uint64_t>(c.x) * 0x9E3779B97F4A7C15ULL;
  h ^= static_cast<std::uint64_t>(c.y) + 0x7F4A7C159E3779B9ULL + (h << 6) + (h >> 2);
  h ^= static_cast<std::uint64_t>(c.level) * 0xC2B2AE3D27D4EB4FULL;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

// The box from which the segment can be picked is the segment's box widened
// by half its width, the pick box and a margin for the rounding of the
// distance, so every point the scan would find the segment from lies in it.
template <typename Visit>
void PickIndex::for_each_cell(const Object& o, std::size_t k, Visit visit) {
  Segment s = segment_of(o, k);
  double size = std::max({std::fabs(s.a.x), std::fabs(s.a.y), std::fabs(s.b.x), std::fabs(s.b.y), s.half_width});
  double reach = s.half_width + kPickBox + 1e-9 * (1 + size);
  double low_x = std::min(s.a.x, s.b.x) - reach;
  double high_x = std::max(s.a.x, s.b.x) + reach;
  double low_y = std::min(s.a.y, s.b.y) - reach;
  double high_y = std::max(s.a.y, s.b.y) + reach;
  for (int level = 0; level < kLevels; ++level) {
    double side = std::ldexp(1.0, level);
    std::int64_t x0 = cell_number(low_x, side);
    std::int64_t x1 = cell_number(high_x, side);
    std::int64_t y0 = cell_number(low_y, side);
    std::int64_t y1 = cell_number(high_y, side);
    std::int64_t wide = x1 - x0 + 1;
    std::int64_t high = y1 - y0 + 1;
    bool few = wide <= kMostCellsPerSegment && high <= kMostCellsPerSegment && wide * high <= kMostCellsPerSegment;
    if (!few && level + 1 < kLevels) continue;
    for (std::int64_t x = x0; x <= x1; ++x) {
      for (std::int64_t y = y0; y <= y1; ++y) visit(Cell{level, x, y});
    }
    return;
  }
}

void PickIndex::file(std::size_t id, const Object& o) {
  for (std::size_t k = 0, n = segment_count(o); k < n; ++k) {
    for_each_cell(o, k, [&](const Cell& c) {
      CellEntries& cell = cells_[c];
      if (changed_[id]) {
        if (!cell.changed) cell.changed = std::make_unique<std::set<Entry>>();
        cell.changed->insert(Entry{id, k});
      } else {
        cell.in_order.push_back(Entry{id, k});
      }
      levels_used_ |= std::uint64_t{1} << c.level;
    });
  }
}

// Drops the entries of objects[id] from the cells of o, each cell once: from
// `changed` at once, in `in_order` marked kGone (the object's entries stand
// together there, found by halving) and dropped when they end the cell or
// are as many as the rest.
void PickIndex::unfile(std::size_t id, const Object& o) {
  scratch_cells_.clear();
  for (std::size_t k = 0, n = segment_count(o); k < n; ++k)
    for_each_cell(o, k, [&](const Cell& c) { scratch_cells_.push_back(c); });
  std::sort(scratch_cells_.begin(), scratch_cells_.end());
  scratch_cells_.erase(std::unique(scratch_cells_.begin(), scratch_cells_.end()), scratch_cells_.end());
  for (const Cell& c : scratch_cells_) {
    auto it = cells_.find(c);
    if (it == cells_.end()) continue;
    CellEntries& cell = it->second;
    if (changed_[id]) {
      if (cell.changed)
        cell.changed->erase(cell.changed->lower_bound(Entry{id, 0}), cell.changed->lower_bound(Entry{id + 1, 0}));
    } else {
      const auto by_object = [](const Entry& a, const Entry& b) { return a.object < b.object; };
      auto [from, to] = std::equal_range(cell.in_order.begin(), cell.in_order.end(), Entry{id, 0}, by_object);
      for (; from != to; ++from) {
        if (from->segment == kGone) continue;
        from->segment = kGone;
        ++cell.gone;
      }
      while (!cell.in_order.empty() && cell.in_order.back().segment == kGone) {
        cell.in_order.pop_back();
        --cell.gone;
      }
      if (cell.gone > cell.in_order.size() / 2) {
        std::erase_if(cell.in_order, [](const Entry& e) { return e.segment == kGone; });
        cell.gone = 0;
      }
    }
    if (cell.in_order.empty() && (!cell.changed || cell.changed->empty())) cells_.erase(it);
  }
}

void PickIndex::forget(std::size_t id, const Object& o) {
  if (id < filed_) unfile(id, o);
}

void PickIndex::refile(std::size_t id, const Object& o) {
  if (id >= filed_) return;
  changed_[id] = true;
  file(id, o);
}

void PickIndex::remove_last(std::size_t id, const Object& o) {
  if (id < filed_) {
    unfile(id, o);
    filed_ = id;
    changed_.resize(id);
  }
}

void PickIndex::clear() {
  cells_.clear();
  levels_used_ = 0;
  filed_ = 0;
  changed_.clear();
}

std::optional<std::size_t> PickIndex::pick(const std::vector<Object>& objects, Point p) {
  for (; filed_ < objects.size(); ++filed_) {
    changed_.push_back(false);
    file(filed_, objects[filed_]);
  }
  // The entries of the pick point's cell in each level, each list read from
  // its newest object back.
  struct InOrder {
    const Entry* first;
    const Entry* end;  // the entries not yet read are [first, end)
  };
  struct Changed {
    std::set<Entry>::const_reverse_iterator at;
    std::set<Entry>::const_reverse_iterator end;
  };
  InOrder in_order[kLevels];
  Changed changed[kLevels];
  int in_order_count = 0;
  int changed_count = 0;
  for (int level = 0; level < kLevels; ++level) {
    if ((levels_used_ >> level & 1) == 0) continue;
    double side = std::ldexp(1.0, level);
    auto it = cells_.find(Cell{level, cell_number(p.x, side), cell_number(p.y, side)});
    if (it == cells_.end()) continue;
    const CellEntries& cell = it->second;
    if (!cell.in_order.empty())
      in_order[in_order_count++] = {cell.in_order.data(), cell.in_order.data() + cell.in_order.size()};
    if (cell.changed && !cell.changed->empty())
      changed[changed_count++] = {cell.changed->rbegin(), cell.changed->rend()};
  }

  // The scan's loop over the objects of these cells alone, newest first: an
  // object in none of them is farther than the pick box and would be passed
  // over.
  std::optional<std::size_t> best;
  double best_distance = INFINITY;
  while (true) {
    bool any = false;
    std::size_t object = 0;
    for (int i = 0; i < in_order_count; ++i) {
      InOrder& c = in_order[i];
      while (c.end != c.first && c.end[-1].segment == kGone) --c.end;
      if (c.end != c.first && (!any || c.end[-1].object > object)) {
        object = c.end[-1].object;
        any = true;
      }
    }
    for (int i = 0; i < changed_count; ++i) {
      const Changed& c = changed[i];
      if (c.at != c.end && (!any || c.at->object > object)) {
        object = c.at->object;
        any = true;
      }
    }
    if (!any) break;
    // Its distance: the least over its segments in these cells (each
    // segment is filed in one level, and one cell of a level holds the
    // point); a segment in none of them is farther than the pick box.
    double d = INFINITY;
    for (int i = 0; i < in_order_count; ++i) {
      InOrder& c = in_order[i];
      for (; c.end != c.first && c.end[-1].object == object; --c.end) {
        if (c.end[-1].segment == kGone) continue;
        d = std::min(d, segment_distance(objects[object], c.end[-1].segment, p));
        ++distances_computed_;
      }
    }
    for (int i = 0; i < changed_count; ++i) {
      Changed& c = changed[i];
      for (; c.at != c.end && c.at->object == object; ++c.at) {
        d = std::min(d, segment_distance(objects[object], c.at->segment, p));
        ++distances_computed_;
      }
    }
    if (d <= kPickBox && d < best_distance - kPickTie) {
      best = object;
      best_distance = d;
    }
    // No distance is below 0, so once the chosen object lies within kPickTie
    // of the point no older one can take over.
    if (best && best_distance - kPickTie <= 0) break;
  }
  return best;
}

}  // namespace ruven::view
