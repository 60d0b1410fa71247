// Picking through the index by position gives exactly the choice of the
// rule that looks at every object: on drawings of lines, wide and closed
// polylines and texts, packed close (ties, overlaps), spread over large
// coordinates, all through one spot, with objects changed and removed between
// the picks as PEDIT and LINE U do. And the work of picking where many
// objects pass grows with the picks, not with the picks times the objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "view/pick_index.h"

namespace ruven::view {
namespace {

struct Spread {
  const char* why;
  double origin;  // drawing units
  double size;    // side of the square the objects and picks fall in
  // Every object passes through the spot (origin, origin), and the picks
  // fall within a pick box and a little more of it.
  bool through_spot = false;
};

class RandomDrawing {
 public:
  RandomDrawing(unsigned seed, Spread s) : random_(seed), spread_(s) {}

  double coordinate() {
    // A third of the values on a grid of 0.5, so ends meet and ties occur.
    std::uniform_real_distribution<double> any(0, spread_.size);
    double v = any(random_);
    if (random_() % 3 == 0) v = std::round(v * 2) / 2;
    return spread_.origin + v;
  }
  Point point() { return {coordinate(), coordinate()}; }

  // A pick point near the spot: on a grid of 0.0005 a third of the time, so
  // distances tie within the pick's tolerance of 0.001.
  Point near_spot() {
    std::uniform_real_distribution<double> off(-0.7, 0.7);
    Point p{spread_.origin + off(random_), spread_.origin + off(random_)};
    if (random_() % 3 == 0) p = {std::round(p.x * 2000) / 2000, std::round(p.y * 2000) / 2000};
    if (random_() % 5 == 0) p = {spread_.origin, spread_.origin};
    return p;
  }

  Object object() {
    if (spread_.through_spot) return object_through_spot();
    Object o;
    switch (random_() % 4) {
      case 0:
        o.shape = LineShape{point(), point()};
        break;
      case 1:
      case 2: {
        PolylineShape pl;
        std::size_t n = 2 + random_() % 5;
        for (std::size_t i = 0; i < n; ++i)
          pl.vertices.push_back(near(pl.vertices.empty() ? point() : pl.vertices.back()));
        pl.closed = random_() % 3 == 0;
        std::size_t segments = pl.closed ? n : n - 1;
        for (std::size_t i = 0; i < segments; ++i) {
          pl.start_width.push_back(width());
          pl.end_width.push_back(width());
        }
        o.shape = pl;
        break;
      }
      default: {
        TextShape t;
        t.at = point();
        o.shape = t;
      }
    }
    return o;
  }

  // Changes a polyline the way PEDIT does (close, open, one width for all).
  void edit(Object& o) {
    auto* pl = std::get_if<PolylineShape>(&o.shape);
    if (pl == nullptr) return;
    switch (random_() % 3) {
      case 0:
        if (!pl->closed) {
          pl->closed = true;
          pl->start_width.push_back(0);
          pl->end_width.push_back(0);
        }
        break;
      case 1:
        if (pl->closed) {
          pl->closed = false;
          pl->start_width.pop_back();
          pl->end_width.pop_back();
        }
        break;
      default: {
        double w = width();
        std::fill(pl->start_width.begin(), pl->start_width.end(), w);
        std::fill(pl->end_width.begin(), pl->end_width.end(), w);
      }
    }
  }

  unsigned next() { return static_cast<unsigned>(random_()); }

 private:
  // A line with the spot as its midpoint, or a polyline with the spot among
  // its vertices.
  Object object_through_spot() {
    const Point spot{spread_.origin, spread_.origin};
    Object o;
    Point a = point();
    if (random_() % 2 == 0) {
      o.shape = LineShape{a, {2 * spot.x - a.x, 2 * spot.y - a.y}};
      return o;
    }
    PolylineShape pl;
    pl.vertices = {a, spot, point()};
    pl.closed = random_() % 3 == 0;
    for (std::size_t i = 0; i < (pl.closed ? 3u : 2u); ++i) {
      pl.start_width.push_back(width());
      pl.end_width.push_back(width());
    }
    o.shape = pl;
    return o;
  }

  Point near(Point p) {
    std::uniform_real_distribution<double> step(-spread_.size / 4, spread_.size / 4);
    return {p.x + step(random_), p.y + step(random_)};
  }
  double width() {
    static const double kWidths[] = {0, 0, 0.3, 1, 2.5};
    return kWidths[random_() % 5];
  }

  std::mt19937 random_;
  Spread spread_;
};

TEST(ViewPick, IndexChoosesWhatTheScanOfEveryObjectChooses) {
  const Spread spreads[] = {
      {"packed: ties and overlaps everywhere", 0, 3},
      {"a sheet", 0, 250},
      {"negative coordinates", -40, 30},
      {"far from the origin", 5e8, 200},
      {"long objects across levels of cells", -3000, 6000},
      {"all through one spot", 10, 8, true},
      {"all through one spot, long", -500, 1000, true},
  };
  for (const Spread& spread : spreads) {
    SCOPED_TRACE(spread.why);
    for (unsigned seed = 1; seed <= 4; ++seed) {
      RandomDrawing random(seed, spread);
      std::vector<Object> objects;
      PickIndex index;
      int picked = 0;
      for (int step = 0; step < 1500; ++step) {
        unsigned what = random.next() % 10;
        if (what < 4) {
          objects.push_back(random.object());
        } else if (what == 4 && !objects.empty()) {
          std::size_t id = objects.size() - 1;
          index.remove_last(id, objects[id]);
          objects.pop_back();
        } else if (what == 5 && !objects.empty()) {
          std::size_t id = random.next() % objects.size();
          index.forget(id, objects[id]);
          random.edit(objects[id]);
          index.refile(id, objects[id]);
        } else {
          Point p = spread.through_spot ? random.near_spot() : random.point();
          std::optional<std::size_t> expected = pick_by_scan(objects, p);
          ASSERT_EQ(index.pick(objects, p), expected) << "seed " << seed << ", step " << step;
          picked += expected.has_value();
        }
      }
      EXPECT_GT(picked, 0);
    }
  }
}

// n lines through one spot, each picked at the spot as it is drawn, changed
// in place and picked again (PEDIT), the last of them undone now and then
// (LINE U): every pick finds the newest line there, as the scan does, and
// computes a few distances, where looking at every line through the spot
// would compute about n * n / 2.
TEST(ViewPick, PicksWhereManyObjectsPassComputeFewDistances) {
  constexpr int kLines = 20000;
  const Point spot{3, 4};
  std::vector<Object> objects;
  PickIndex index;
  std::uint64_t picks = 0;
  for (int i = 0; i < kLines; ++i) {
    const double angle = std::numbers::pi * i / kLines;
    const Point a{spot.x - 10 * std::cos(angle), spot.y - 10 * std::sin(angle)};
    objects.push_back(Object{LineShape{a, {2 * spot.x - a.x, 2 * spot.y - a.y}}});
    const std::size_t id = objects.size() - 1;
    ASSERT_EQ(index.pick(objects, spot), std::optional<std::size_t>(id)) << "line " << i;
    ++picks;
    if (i % 3 == 0) {
      // PEDIT turns the line into a polyline 0.2 wide along the same path.
      index.forget(id, objects[id]);
      const LineShape line = std::get<LineShape>(objects[id].shape);
      objects[id].shape = PolylineShape{{line.a, line.b}, {0.2}, {0.2}};
      index.refile(id, objects[id]);
      ASSERT_EQ(index.pick(objects, spot), std::optional<std::size_t>(id)) << "line " << i << " changed";
      ++picks;
    }
    if (i % 7 == 6) {
      index.remove_last(id, objects[id]);
      objects.pop_back();
    }
  }
  EXPECT_EQ(pick_by_scan(objects, spot), objects.size() - 1);
  EXPECT_LE(index.distances_computed(), 2 * picks);
}

}  // namespace
}  // namespace ruven::view
