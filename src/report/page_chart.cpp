#include "report/page_chart.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ruven::page {

namespace {

// A text's box around its baseline: the ascent and descent of the page's
// faces (a browser's box of a text spans about 1.2 em), with a little room.
constexpr double kAscent = 1.05;
constexpr double kDescent = 0.3;

Box text_box(double x, double baseline, double width, double size, char anchor) {
  double left = anchor == 'm' ? x - width / 2 : (anchor == 'e' ? x - width : x);
  return {left, baseline - kAscent * size, left + width, baseline + kDescent * size};
}

// A number given in hundredths, trailing zeros dropped (12.5, 12), written
// without the general formatter: a page holds millions of them.
void put_hundredths(std::string& out, long long hundredths) {
  if (hundredths < 0) {
    out += '-';
    hundredths = -hundredths;
  }
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, hundredths / 100);
  out.append(buf, ec == std::errc() ? end : buf);
  int fraction = static_cast<int>(hundredths % 100);
  if (fraction != 0) {
    out += '.';
    out += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
  }
}

// A coordinate to 0.01.
void put_number(std::string& out, double v) {
  if (!std::isfinite(v) || std::fabs(v) > 1e12) v = 0;
  put_hundredths(out, std::llround(v * 100));
}

std::string num(double v) {
  std::string s;
  put_number(s, v);
  return s;
}

// The shortest text that reads back as the same double: the scales a reader
// of the page needs to turn drawn points back into values.
std::string exact(double v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string text_element(double x, double baseline, std::string_view anchor, double size, std::string_view body,
                         std::string_view extra = {}) {
  std::string s = "<text x=\"" + num(x) + "\" y=\"" + num(baseline) + "\"";
  if (!anchor.empty()) s += " text-anchor=\"" + std::string(anchor) + "\"";
  if (size != Chart::kFont) s += " font-size=\"" + num(size) + "\"";
  s.append(extra);
  s += ">";
  s.append(body);
  s += "</text>\n";
  return s;
}

// The next character of a text at i (an HTML reference counts as one), and i
// moved past it.
std::string_view plain_piece(std::string_view s, std::size_t& i) {
  if (s[i] == '&') {
    std::size_t semi = s.find(';', i);
    if (semi != std::string_view::npos && semi - i <= 8) {
      std::string_view piece = s.substr(i, semi - i + 1);
      i = semi + 1;
      return piece;
    }
  }
  std::size_t n = 1;
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c >= 0xF0) n = 4;
  else if (c >= 0xE0) n = 3;
  else if (c >= 0xC0) n = 2;
  std::string_view piece = s.substr(i, n);
  i += n;
  return piece;
}

}  // namespace

std::optional<Box> LabelPlacer::place(std::span<const Box> candidates) {
  for (const Box& c : candidates) {
    if (!c.inside(bounds_)) continue;
    bool clear = true;
    for (const Box& t : taken_) {
      if (c.overlaps(t)) {
        clear = false;
        break;
      }
    }
    if (clear) {
      taken_.push_back(c);
      return c;
    }
  }
  return std::nullopt;
}

double text_width(std::string_view s, double size) {
  double em = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    std::string_view piece = plain_piece(s, i);
    unsigned char c = static_cast<unsigned char>(piece[0]);
    if (piece.size() > 1 && c == '&') em += 0.62;  // a reference: a superscript, a dash
    else if (c >= 0xE0) em += 1.0;                  // Hangul, CJK and wide signs
    else if (c >= 0x80) em += 0.7;
    else if (c == ' ') em += 0.32;
    else if (c >= '0' && c <= '9') em += 0.64;
    else if (c >= 'A' && c <= 'Z') em += 0.74;
    else if (c >= 'a' && c <= 'z') em += 0.6;
    else em += 0.45;
  }
  return em * size;
}

Ticks nice_ticks(double largest, int most) {
  if (!(largest > 0) || !std::isfinite(largest)) largest = 1;
  double raw = largest / most;
  double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  Ticks t;
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    t.step = m * magnitude;
    if (std::ceil(largest / t.step - 1e-9) <= most) break;
  }
  double count = std::ceil(largest / t.step - 1e-9);
  if (count < 1) count = 1;
  t.top = count * t.step;
  t.decimals = t.step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(t.step) - 1e-9));
  return t;
}

std::string fixed(double value, int decimals) {
  if (!std::isfinite(value)) return "-";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return "-";
  std::string s(buf, end);
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

std::string significant(double value, int digits) {
  if (value == 0 || !std::isfinite(value)) return fixed(value, 0);
  int decimals = digits - 1 - static_cast<int>(std::floor(std::log10(std::fabs(value))));
  return fixed(value, decimals < 0 ? 0 : decimals);
}

std::string escape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string stroke(const LineStyle& style) {
  std::string s = " stroke=\"" + std::string(style.colour) + "\" stroke-width=\"" + num(style.width) + "\"";
  if (!style.dash.empty()) {
    s += " stroke-dasharray=\"";
    std::string_view d = style.dash;
    bool first = true;
    while (!d.empty()) {
      std::size_t sp = d.find(' ');
      std::string_view part = d.substr(0, sp);
      double v = 0;
      std::from_chars(part.data(), part.data() + part.size(), v);
      if (!first) s += ' ';
      s += num(v * style.width);
      first = false;
      d = sp == std::string_view::npos ? std::string_view() : d.substr(sp + 1);
    }
    s += "\"";
  }
  if (style.opacity < 1) s += " stroke-opacity=\"" + num(style.opacity) + "\"";
  return s;
}

namespace {

// The start of a curve's polyline up to its points: the kind and the curve it
// draws (for the checks of the page) and its stroke.
void open_polyline(std::string& s, std::string_view kind, std::string_view id, const LineStyle& style) {
  s += "<polyline class=\"";
  s.append(kind);
  s += "\" data-curve=\"";
  s.append(id);
  s += "\" fill=\"none\" stroke-linejoin=\"round\"" + stroke(style) + " points=\"";
}

// The end of an element whose attributes are written: closed at once, or
// with its hover text (an SVG title) inside.
void end_element(std::string& s, std::string_view element, std::string_view hover) {
  if (hover.empty()) {
    s += "/>\n";
    return;
  }
  s += "><title>";
  s.append(hover);
  s += "</title></";
  s.append(element);
  s += ">\n";
}

}  // namespace

Chart::Chart(double plot_height, double x_max, std::string x_title, double y_max, std::string y_title)
    : plot_height_(plot_height),
      xt_(nice_ticks(x_max, 12)),
      yt_(nice_ticks(y_max, 6)),
      sx_((kRight - kLeft) / xt_.top),
      sy_(plot_height / yt_.top),
      x_title_(std::move(x_title)),
      y_title_(std::move(y_title)) {}

void Chart::bar(double x0, double x1, double bottom, double top, std::string_view fill) {
  if (!(top > bottom)) return;
  auto it = std::find_if(bars_.begin(), bars_.end(), [&](const auto& b) { return b.first == fill; });
  if (it == bars_.end()) it = bars_.insert(bars_.end(), {std::string(fill), std::string()});
  std::string& d = it->second;
  d += 'M';
  put_number(d, px(x0));
  d += ' ';
  put_number(d, py(top));
  d += 'H';
  put_number(d, px(x1));
  d += 'V';
  put_number(d, py(bottom));
  d += 'H';
  put_number(d, px(x0));
  d += 'Z';
}

void Chart::curve(std::span<const float> ordinates, double dt, const LineStyle& style, std::string_view kind,
                  std::string_view id, std::string_view hover) {
  std::string& s = curves_;
  open_polyline(s, kind, id, style);
  // The points in hundredths of a unit, as they are written; a point on the
  // straight line between its neighbours (a stretch of zeros, a constant
  // recession) is left out, which changes nothing drawn and keeps every
  // extreme. A curve stops at the end of the time axis (a tail the axis
  // leaves out).
  auto at = [](double v) { return std::isfinite(v) && std::fabs(v) < 1e12 ? std::llround(v * 100) : 0LL; };
  std::vector<std::pair<long long, long long>> pts;
  pts.reserve(ordinates.size() + 1);
  pts.push_back({at(px(0)), at(py(0))});
  for (std::size_t n = 1; n <= ordinates.size() && static_cast<double>(n) * dt <= xt_.top * (1 + 1e-9); ++n) {
    pts.push_back({at(px(static_cast<double>(n) * dt)), at(py(ordinates[n - 1]))});
  }
  for (std::size_t i = 0; i < pts.size(); ++i) {
    if (i > 0 && i + 1 < pts.size()) {
      auto [x0, y0] = pts[i - 1];
      auto [x1, y1] = pts[i];
      auto [x2, y2] = pts[i + 1];
      if ((x1 - x0) * (y2 - y0) == (y1 - y0) * (x2 - x0) && x0 <= x1 && x1 <= x2) continue;
    }
    if (i > 0) s += ' ';
    put_hundredths(s, pts[i].first);
    s += ',';
    put_hundredths(s, pts[i].second);
  }
  s += "\"";
  end_element(s, "polyline", hover);
}

void Chart::points(std::span<const std::pair<double, double>> points, const LineStyle& style, double dot,
                   std::string_view kind, std::string_view id, std::string_view hover) {
  std::string& s = curves_;
  open_polyline(s, kind, id, style);
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) s += ' ';
    put_number(s, px(points[i].first));
    s += ',';
    put_number(s, py(points[i].second));
  }
  s += "\"";
  end_element(s, "polyline", hover);
  s += "<g class=\"dots\" data-curve=\"";
  s.append(id);
  s += "\" fill=\"" + std::string(style.colour) + "\">\n";
  for (const auto& [x, y] : points) {
    s += "<circle cx=\"" + num(px(x)) + "\" cy=\"" + num(py(y)) + "\" r=\"" + num(dot) + "\"/>\n";
  }
  s += "</g>\n";
}

void Chart::vertical(double x, const LineStyle& style, std::string_view hover) {
  std::string& s = references_;
  s += "<line class=\"reference\" x1=\"" + num(px(x)) + "\" y1=\"" + num(top_) + "\" x2=\"" + num(px(x)) + "\" y2=\"" +
       num(top_ + plot_height_) + "\"" + stroke(style);
  end_element(s, "line", hover);
}

void Chart::peak(double x, double value, std::string_view colour, std::string label, std::string_view hover, int legend,
                 std::string_view id) {
  peaks_.push_back(
      {px(x), py(value), std::string(colour), std::move(label), std::string(hover), legend, std::string(id)});
}

int Chart::legend_line(const LineStyle& style, std::string text) {
  legend_.push_back({true, style, {}, std::move(text)});
  return static_cast<int>(legend_.size()) - 1;
}

int Chart::legend_box(std::string_view fill, std::string text) {
  legend_.push_back({false, {}, std::string(fill), std::move(text)});
  return static_cast<int>(legend_.size()) - 1;
}

void Chart::svg(std::string& s) const {
  const double bottom = top_ + plot_height_;
  const Box plot{kLeft, top_, kRight, bottom};
  LabelPlacer placer({0, 0, kWidth, 1e9});
  std::string grid, texts, marks, backdrops;

  // Ticks and grid: the value axis first, so at the corner the time axis
  // gives way (their zeros stand apart anyway: one left of the corner, one
  // below it).
  int ny = static_cast<int>(std::lround(yt_.top / yt_.step));
  for (int i = 0; i <= ny; ++i) {
    double v = i * yt_.step;
    double y = py(v);
    if (i > 0) grid += "<line x1=\"" + num(kLeft) + "\" y1=\"" + num(y) + "\" x2=\"" + num(kRight) + "\" y2=\"" + num(y) + "\"/>\n";
    std::string label = fixed(v, yt_.decimals);
    Box b = text_box(kLeft - 6, y + 4, text_width(label, kFont), kFont, 'e');
    if (placer.place({&b, 1})) texts += text_element(kLeft - 6, y + 4, "end", kFont, label);
  }
  int nx = static_cast<int>(std::lround(xt_.top / xt_.step));
  for (int i = 0; i <= nx; ++i) {
    double v = i * xt_.step;
    double x = px(v);
    if (i > 0) grid += "<line x1=\"" + num(x) + "\" y1=\"" + num(top_) + "\" x2=\"" + num(x) + "\" y2=\"" + num(bottom) + "\"/>\n";
    std::string label = fixed(v, xt_.decimals);
    Box b = text_box(x, bottom + 21, text_width(label, kFont), kFont, 'm');
    if (placer.place({&b, 1})) texts += text_element(x, bottom + 21, "middle", kFont, label);
  }
  // Axis titles: the time axis's under its ticks, the value axis's turned
  // up along the left edge.
  constexpr double kTitle = 13;
  double xw = text_width(x_title_, kTitle);
  Box xb = text_box((kLeft + kRight) / 2, bottom + 40, xw, kTitle, 'm');
  if (placer.place({&xb, 1})) texts += text_element((kLeft + kRight) / 2, bottom + 40, "middle", kTitle, x_title_);
  double yw = text_width(y_title_, kTitle);
  double ymid = top_ + plot_height_ / 2;
  Box yb{18 - kAscent * kTitle, ymid - yw / 2, 18 + kDescent * kTitle, ymid + yw / 2};
  if (placer.place({&yb, 1})) {
    texts += text_element(18, ymid, "middle", kTitle, y_title_,
                          " transform=\"rotate(-90 18 " + num(ymid) + ")\"");
  }

  // Peaks: the markers first (no value may cover one), then each value at
  // the first free place around its marker within the plot area.
  std::vector<std::string> legend_texts;
  for (const Entry& e : legend_) legend_texts.push_back(e.text);
  placer.set_bounds(plot);
  for (const Peak& p : peaks_) placer.block({p.x - 4, p.y - 4, p.x + 4, p.y + 4});
  for (const Peak& p : peaks_) {
    marks += "<circle";
    if (!p.id.empty()) marks += " class=\"peak\" data-curve=\"" + p.id + "\"";
    marks += " cx=\"" + num(p.x) + "\" cy=\"" + num(p.y) + "\" r=\"3.5\" fill=\"" + p.colour +
             "\" stroke=\"#ffffff\" stroke-width=\"1\"";
    end_element(marks, "circle", p.hover);
  }
  for (const Peak& p : peaks_) {
    // The white halo around a value widens its box by the halo's width.
    constexpr double kHalo = 1.5;
    double w = text_width(p.label, kFont);
    std::vector<Box> candidates;
    for (double dy : {-7.0, 19.0, -25.0, -43.0, 37.0, -61.0, -79.0}) {
      for (double x : {p.x + 6, p.x - 6 - w, p.x - w / 2}) {
        Box b = text_box(x, p.y + dy, w, kFont, 's');
        candidates.push_back({b.x0 - kHalo, b.y0 - kHalo, b.x1 + kHalo, b.y1 + kHalo});
      }
    }
    std::optional<Box> b = placer.place(candidates);
    if (!b) {
      if (p.legend >= 0 && p.legend < static_cast<int>(legend_texts.size())) {
        legend_texts[static_cast<std::size_t>(p.legend)] += ", peak " + p.label;
      }
      continue;
    }
    double baseline = b->y1 - kHalo - kDescent * kFont;
    if (b->y1 < p.y - 14 || b->y0 > p.y + 14) {
      // Away from its marker: a leader to the near edge of the value.
      double lx = p.x < b->x0 ? b->x0 : (p.x > b->x1 ? b->x1 : p.x);
      double ly = b->y1 < p.y ? b->y1 : b->y0;
      marks += "<line x1=\"" + num(p.x) + "\" y1=\"" + num(p.y) + "\" x2=\"" + num(lx) + "\" y2=\"" + num(ly) +
               "\" stroke=\"" + p.colour + "\" stroke-width=\"0.8\"/>\n";
    }
    if (opaque_values_) {
      backdrops += "<rect x=\"" + num(b->x0) + "\" y=\"" + num(b->y0) + "\" width=\"" + num(b->x1 - b->x0) +
                   "\" height=\"" + num(b->y1 - b->y0) + "\" fill=\"#ffffff\" fill-opacity=\"0.8\"/>\n";
    }
    texts += text_element(b->x0 + kHalo, baseline, {}, kFont, p.label,
                          " class=\"peak\" paint-order=\"stroke\" stroke=\"#ffffff\" stroke-width=\"3\"");
  }

  // The legend below the axis title: entries in columns as wide as the
  // widest, row by row, so entries that belong together (a method's
  // composed and own hydrographs) stay side by side.
  placer.set_bounds({0, 0, kWidth, 1e9});
  std::string legend;
  double widest = 0;
  for (const std::string& t : legend_texts) widest = std::max(widest, 46 + text_width(t, kFont));
  double column = widest + 18;
  int columns = std::max(1, static_cast<int>((kRight - kLeft + 18) / column));
  if (legend_group_ > 1 && columns >= legend_group_) columns -= columns % legend_group_;
  double ly = bottom + 62;
  bool any = false;
  for (std::size_t i = 0; i < legend_.size(); ++i) {
    const Entry& e = legend_[i];
    double lx = kLeft + column * static_cast<double>(static_cast<int>(i) % columns);
    ly = bottom + 62 + 20 * static_cast<double>(static_cast<int>(i) / columns);
    // A sample 40 units long shows at least one period of the longest dash.
    if (e.line) {
      legend += "<line x1=\"" + num(lx) + "\" y1=\"" + num(ly - 4) + "\" x2=\"" + num(lx + 40) + "\" y2=\"" + num(ly - 4) +
                "\"" + stroke(e.style) + "/>\n";
    } else {
      legend += "<rect x=\"" + num(lx + 8) + "\" y=\"" + num(ly - 10) + "\" width=\"24\" height=\"11\" fill=\"" + e.fill +
                "\" stroke=\"#000000\" stroke-width=\"0.5\"/>\n";
    }
    Box b = text_box(lx + 46, ly, text_width(legend_texts[i], kFont), kFont, 's');
    placer.block(b);
    legend += text_element(lx + 46, ly, {}, kFont, legend_texts[i]);
    any = true;
  }
  double height = any ? ly + 10 : bottom + 48;

  std::string bars;
  for (const auto& [fill, d] : bars_) bars += "<path fill=\"" + fill + "\" d=\"" + d + "\"/>\n";
  s.reserve(s.size() + bars.size() + references_.size() + curves_.size() + backdrops.size() + grid.size() +
            texts.size() + marks.size() + legend.size() + 600);
  s += "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + num(kWidth) + " " + num(height) +
       "\" data-map=\"" + exact(kLeft) + " " + exact(sx_) + " " + exact(bottom) + " " + exact(sy_) + "\">\n";
  s += "<g stroke=\"#c8c8c8\" stroke-width=\"0.6\">\n" + grid + "</g>\n";
  s += bars;
  s += "<path d=\"M" + num(kLeft) + " " + num(top_) + "V" + num(bottom) + "H" + num(kRight) +
       "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\"/>\n";
  s += references_;
  s += curves_;
  s += backdrops;
  s += marks;
  s += "<g fill=\"#000000\">\n" + texts + legend + "</g>\n";
  s += "</svg>\n";
}

}  // namespace ruven::page
