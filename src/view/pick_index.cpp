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
      cells_[c].push_back(Entry{id, k});
      levels_used_ |= std::uint64_t{1} << c.level;
    });
  }
}

void PickIndex::unfile(std::size_t id, const Object& o) {
  for (std::size_t k = 0, n = segment_count(o); k < n; ++k) {
    for_each_cell(o, k, [&](const Cell& c) {
      auto it = cells_.find(c);
      if (it == cells_.end()) return;
      std::erase_if(it->second, [&](const Entry& e) { return e.object == id; });
      if (it->second.empty()) cells_.erase(it);
    });
  }
}

void PickIndex::forget(std::size_t id, const Object& o) {
  if (id < filed_) unfile(id, o);
}

void PickIndex::refile(std::size_t id, const Object& o) {
  if (id < filed_) file(id, o);
}

void PickIndex::remove_last(std::size_t id, const Object& o) {
  if (id < filed_) {
    unfile(id, o);
    filed_ = id;
  }
}

void PickIndex::clear() {
  cells_.clear();
  levels_used_ = 0;
  filed_ = 0;
}

std::optional<std::size_t> PickIndex::pick(const std::vector<Object>& objects, Point p) {
  for (; filed_ < objects.size(); ++filed_) file(filed_, objects[filed_]);
  candidates_.clear();
  for (int level = 0; level < kLevels; ++level) {
    if ((levels_used_ >> level & 1) == 0) continue;
    double side = std::ldexp(1.0, level);
    auto it = cells_.find(Cell{level, cell_number(p.x, side), cell_number(p.y, side)});
    if (it != cells_.end()) candidates_.insert(candidates_.end(), it->second.begin(), it->second.end());
  }
  // The scan's loop over the candidates alone, newest first: an object not
  // among them is farther than the pick box and would be passed over.
  std::sort(candidates_.begin(), candidates_.end(), [](const Entry& a, const Entry& b) {
    return a.object != b.object ? a.object > b.object : a.segment < b.segment;
  });
  std::optional<std::size_t> best;
  double best_distance = INFINITY;
  for (std::size_t i = 0; i < candidates_.size();) {
    std::size_t object = candidates_[i].object;
    double d = INFINITY;
    for (; i < candidates_.size() && candidates_[i].object == object; ++i)
      d = std::min(d, segment_distance(objects[object], candidates_[i].segment, p));
    if (d <= kPickBox && d < best_distance - kPickTie) {
      best = object;
      best_distance = d;
    }
  }
  return best;
}

}  // namespace ruven::view
