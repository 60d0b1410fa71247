// Charts of the report page: inline SVG drawn from numbers, for a design
// report printed on A4. A chart is 720 units wide; the page scales it to the
// column (about 680 CSS pixels on A4), so a 12-unit text prints at about 8.5 pt.
// Every text of a chart (tick values, axis titles, peak values, the legend)
// is placed with a collision check, so no two texts overlap; a peak value that
// finds no free place goes into the legend instead.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/paper_palette.h"

namespace ruven::page {

// A rectangle in chart units, y downwards.
struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool inside(const Box& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
};

// Places boxes (texts) so that none overlaps another or an obstacle.
class LabelPlacer {
 public:
  explicit LabelPlacer(Box bounds) : bounds_(bounds) {}
  // Something texts must keep clear of (a peak marker, the legend).
  void block(const Box& b) { taken_.push_back(b); }
  // The first candidate that lies within the bounds and clear of everything
  // placed or blocked so far, which is then taken; none when all collide.
  std::optional<Box> place(std::span<const Box> candidates);
  void set_bounds(Box bounds) { bounds_ = bounds; }

 private:
  Box bounds_;
  std::vector<Box> taken_;
};

// The advance of a UTF-8 text in a font of `size` units, estimated generously
// for the sans-serif faces of the page (a Hangul syllable a full em).
double text_width(std::string_view utf8, double size);

// Tick values: `count` multiples of `step` (1, 2 or 5 times a power of ten)
// from 0 up to `top`, the first such multiple at or above the largest value.
struct Ticks {
  double step = 1;
  double top = 1;
  int decimals = 0;  // enough to tell the ticks apart
};
Ticks nice_ticks(double largest, int most);

// Numbers for people: `decimals` after the point, or `digits` significant
// digits (never in exponent form). Locale-independent.
std::string fixed(double value, int decimals);
std::string significant(double value, int digits);

// The text for HTML and SVG: & < > " ' as references.
std::string escape(std::string_view utf8);

// How a curve is drawn.
struct LineStyle {
  std::string_view colour;
  std::string_view dash;  // in units of the stroke width
  double width = 1.6;
  double opacity = 1.0;
};

class Chart {
 public:
  // A chart whose plot area is `plot_height` units high, the time axis from
  // 0 to `x_max` and the value axis from 0 to `y_max` (both rounded up to a
  // tick), with axis titles (UTF-8, HTML references allowed).
  Chart(double plot_height, double x_max, std::string x_title, double y_max, std::string y_title);

  // A bar from x0 to x1, from value `bottom` up to `top`. The bars of one
  // fill make one path (a storm of 240 steps stays small).
  void bar(double x0, double x1, double bottom, double top, std::string_view fill);
  // A curve through (0, 0) and ordinate n (element n-1) at n * dt, up to
  // the end of the time axis. `id` names it for readers of the page
  // (data-curve); `kind` is its class.
  void curve(std::span<const float> ordinates, double dt, const LineStyle& style, std::string_view kind,
             std::string_view id, std::string_view hover);
  // A curve through the points (x, value) in order, each point marked with a
  // dot of `dot` units radius in the curve's colour: values computed at a few
  // places (the durations of a sweep), between which the line only guides
  // the eye. The dots are one group named by `id` as the curve is.
  void points(std::span<const std::pair<double, double>> points, const LineStyle& style, double dot,
              std::string_view kind, std::string_view id, std::string_view hover);
  // A line across the plot area at x (a reference value), under the curves.
  void vertical(double x, const LineStyle& style, std::string_view hover);
  // A marked peak at (x, value) with its value written near it; `legend`
  // is the legend entry that takes the value when it finds no place. A
  // non-empty `id` names the marker for readers of the page (data-curve).
  void peak(double x, double value, std::string_view colour, std::string label, std::string_view hover, int legend,
            std::string_view id = {});

  // Peak values on white boxes rather than a halo alone: for a chart whose
  // curves carry dots, which would show between the letters. The boxes are
  // not quite opaque, so the curves under a value still show faintly.
  void opaque_values() { opaque_values_ = true; }

  // Legend entries, in order; each returns its index.
  int legend_line(const LineStyle& style, std::string text);
  int legend_box(std::string_view fill, std::string text);
  // Entries come in groups of `n` that share a row of the legend.
  void legend_groups(int n) { legend_group_ = n; }

  // The whole <svg> element, appended to `out`.
  void svg(std::string& out) const;

  // Where values land, in chart units.
  double px(double x) const { return kLeft + x * sx_; }
  double py(double y) const { return top_ + plot_height_ - y * sy_; }

  static constexpr double kWidth = 720;
  static constexpr double kLeft = 76;  // room for values of six digits and the turned axis title
  static constexpr double kRight = 706;
  static constexpr double kFont = 12;

 private:
  struct Peak {
    double x, y;
    std::string colour, label, hover;
    int legend;
    std::string id;
  };
  struct Entry {
    bool line;
    LineStyle style;
    std::string fill;
    std::string text;
  };
  double plot_height_;
  double top_ = 12;
  Ticks xt_, yt_;
  double sx_, sy_;
  std::string x_title_, y_title_;
  std::vector<std::pair<std::string, std::string>> bars_;  // fill, path
  std::string references_;
  std::string curves_;
  std::vector<Peak> peaks_;
  std::vector<Entry> legend_;
  int legend_group_ = 1;
  bool opaque_values_ = false;
};

// The SVG stroke of a style: colour, width, dashes scaled by the width.
std::string stroke(const LineStyle& style);

}  // namespace ruven::page
