#include "deck_generator.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace ruven::bench {

namespace {

// Small linear congruential generator: the same seed gives the same deck on
// every machine.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  // Uniform in [lo, hi) (the deck prints it with the decimals it needs).
  double uniform(double lo, double hi) {
    state_ = state_ * 1664525u + 1013904223u;
    double u = static_cast<double>(state_ >> 8) / 16777216.0;
    return lo + (hi - lo) * u;
  }

 private:
  std::uint32_t state_;
};

void line(std::string& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void line(std::string& out, const char* fmt, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  out += buf;
  out += "\r\n";
}

// n values, ten to a line.
void values(std::string& out, int n, Random& rnd, double lo, double hi) {
  std::string row;
  for (int k = 1; k <= n; ++k) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%.3f", row.empty() ? "" : " ", rnd.uniform(lo, hi));
    row += buf;
    if (k % 10 == 0 || k == n) {
      out += row + "\r\n";
      row.clear();
    }
  }
}

// 100 ordinates (m3/s for 1 mm in one hour) of the shape k exp(-k / tau),
// ten to a line, scaled to the basin area (km2).
void given_unit_hydrograph(std::string& out, double basin_area, double tau) {
  double shape[100];
  double sum = 0.0;
  for (int k = 1; k <= 100; ++k) {
    shape[k - 1] = k * std::exp(-k / tau);
    sum += shape[k - 1];
  }
  double scale = basin_area / 3.6 / sum;
  std::string row;
  for (int k = 1; k <= 100; ++k) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%.3f", row.empty() ? "" : " ", shape[k - 1] * scale);
    row += buf;
    if (k % 10 == 0) {
      out += row + "\r\n";
      row.clear();
    }
  }
}

}  // namespace

std::string maximal_deck(int points, std::uint32_t seed) {
  Random rnd(seed);
  std::string d;
  line(d, "MAXIMAL DECK FOR TIMING, SEED %u", seed);
  for (int p = 1; p <= points; ++p) {
    line(d, "BENCH-%03d", p);
    line(d, "10 1.0 %.1f 0 0.0 0 0.0 2 1 10", rnd.uniform(65.0, 85.0));
    line(d, "MONO");
    line(d, "240 0.6667 0 %.1f", rnd.uniform(60.0, 180.0));
    line(d, "2 5 10 20 30 50 80 100 200 500");
    std::string depths;
    double depth = rnd.uniform(180.0, 220.0);
    for (int i = 0; i < 10; ++i) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%s%.1f", i ? " " : "", depth);
      depths += buf;
      depth += rnd.uniform(20.0, 40.0);
    }
    line(d, "%s", depths.c_str());

    // Ten rivers: the main river with 19 records, eight tributaries with 19
    // and the last with 20, so the record numbers run up to 200.
    line(d, "10 0 1");
    double basin_area = 0.0;
    for (int r = 1; r <= 10; ++r) {
      int n = r == 10 ? 20 : 19;
      double junction = r == 1 ? 0.0 : 3.0 * (r - 1);
      line(d, "%d %d %d %.1f", r, n, r == 1 ? 0 : 1, junction);
      double elevation = r == 1 ? 40.0 : 40.0 + 3.0 * (r - 1) * 1.2;
      for (int k = 1; k <= n; ++k) {
        double length = k == 1 ? 0.0 : rnd.uniform(1.5, 3.5);
        double area = k == 1 ? 0.0 : rnd.uniform(2.0, 9.0);
        elevation += k == 1 ? 0.0 : rnd.uniform(2.0, 12.0);
        basin_area += area;
        line(d, "%.3f %.2f %.3f", length, elevation, area);
      }
    }
    line(d, "RATI");
    line(d, "0.7 15.0");
    line(d, "KAJI");
    line(d, "3");
    line(d, "MUSK");
    line(d, "200 0.2 1.5");
    for (int i = 0; i < 10; ++i) values(d, 200, rnd, 5.0, 120.0);
    line(d, "RRL ");
    line(d, "11 1 0.7");
    line(d, "NAKA");
    line(d, "21 2 1.0");
    line(d, "CLAR");
    line(d, "31 3 0.4 1.0");
    line(d, "KICT");
    line(d, "41 4 1 1.0 1.0");
    line(d, "SCSU");
    line(d, "51 5 1.0");
    // Three unit hydrographs given in the deck, each with the full 100
    // ordinates, shaped as q(k) = k exp(-k / tau) and scaled so that they
    // carry 1 mm over the basin (sum of q * 3.6 * dt = basin area). Their
    // line types are the "X2" variants of three more families.
    for (int g = 1; g <= 3; ++g) {
      line(d, "GIV%d", g);
      line(d, "%d %d 100", 52 + 10 * g, 5 + g);
      given_unit_hydrograph(d, basin_area, rnd.uniform(6.0, 12.0));
    }
    line(d, p == points ? "STOP" : "NEXT");
  }
  return d;
}

}  // namespace ruven::bench
