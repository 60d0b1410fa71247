// Picking through the index by position gives exactly the choice of the
// rule that looks at every object: on drawings of lines, wide and closed
// polylines and texts, packed close (ties, overlaps), spread over large
// coordinates, with objects changed and removed between the picks as PEDIT
// and LINE U do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

  Object object() {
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
          Point p = random.point();
          std::optional<std::size_t> expected = pick_by_scan(objects, p);
          ASSERT_EQ(index.pick(objects, p), expected) << "seed " << seed << ", step " << step;
          picked += expected.has_value();
        }
      }
      EXPECT_GT(picked, 0);
    }
  }
}

}  // namespace
}  // namespace ruven::view
