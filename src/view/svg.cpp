/*
 * Turns a replayed drawing into SVG text. The element is built in two halves: svg_start writes the
 * opening tag, which differs between a file and a page, and svg_content writes the rest down to
 * the closing tag, so neither half is complete alone. Both take their box from view_of, which
 * keeps the viewBox and the white page in step. The content goes through one Context, whose stream
 * the write functions append to in the order of the objects, inside a group that turns the y axis
 * upwards; text has to undo that flip for itself.
 */
#include "view/svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/paper_palette.h"
#include "view/encoding.h"
#include "view/linetypes.h"

namespace ruven::view {

// Prints six decimals and strips what is not needed: 2.500000 becomes 2.5 and 3.000000 becomes 3.
// The stripping stops at the decimal point, so 100 keeps its zeros.
std::string svg_number(double v) {
  // The replay keeps every number within 1e9, and what the picture derives
  // from them (view sizes, dash lengths) stays far inside this; the bound
  // only guarantees a short plain number whatever comes.
  constexpr double kLargest = 1e15;
  // This has to come before the clamp, which would let a NaN through.
  if (!std::isfinite(v)) v = 0;
  v = std::clamp(v, -kLargest, kLargest);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  // A tiny negative value such as -0.0000001 rounds to -0.000000 and is stripped to -0.
  if (s == "-0") s = "0";
  return s;
}

namespace {

// Holds references only, so the drawing and the options must outlive it.
struct Context {
  const Drawing& drawing;
  const SvgOptions& options;
  std::ostringstream out;
};

std::string points_attribute(const std::vector<Point>& pts) {
  std::string s;
  for (const Point& p : pts) {
    if (!s.empty()) s += ' ';
    s += svg_number(p.x) + ',' + svg_number(p.y);
  }
  return s;
}

// The colour of an object's lines and areas.
std::string colour_of(const Context& c, const Object& o) {
  return c.options.palette == Palette::Paper ? paper_colour_hex(o.colour) : colour_hex(o.colour);
}

// stroke and dash attributes of a zero-width line of the object, in
// `colour`.
std::string stroke_attributes(Context& c, const Object& o, const std::string& colour) {
  std::string s = " stroke=\"" + colour + "\"";
  if (const auto* pattern = linetype_pattern(o.linetype)) {
    // Pattern lengths are multiplied by the millimetres in an inch unless inch_patterns says that
    // the scale or the option already accounts for it.
    double unit = inch_patterns(c.drawing.linetype_scale, c.options.inch_linetypes) ? 1.0 : kMillimetresPerInch;
    std::string dashes;
    for (double element : *pattern) {
      if (!dashes.empty()) dashes += ' ';
      // The sign is dropped because stroke-dasharray tells dash from gap by position and does not
      // accept negative lengths. A dash of length 0 still shows as a dot, thanks to the round line
      // caps set on the enclosing group.
      dashes += svg_number(std::fabs(element) * unit * c.drawing.linetype_scale);
    }
    s += " stroke-dasharray=\"" + dashes + "\"";
  }
  return s;
}

std::string stroke_attributes(Context& c, const Object& o) { return stroke_attributes(c, o, colour_of(c, o)); }

std::string origin(const Object& o) { return " data-line=\"" + std::to_string(o.line) + "\""; }

void write_line(Context& c, const Object& o, const LineShape& l) {
  std::string colour = colour_of(c, o);
  // On paper, long ink lines that came from an array copy are drawn in the grid colour. Shorter
  // copies, and lines in another colour, keep the colour they have.
  if (c.options.palette == Palette::Paper && o.array_copy && colour == kPaperInk &&
      std::hypot(l.b.x - l.a.x, l.b.y - l.a.y) >= kShortestGridLine)
    colour = kPaperGrid;
  c.out << "<line x1=\"" << svg_number(l.a.x) << "\" y1=\"" << svg_number(l.a.y) << "\" x2=\"" << svg_number(l.b.x)
        << "\" y2=\"" << svg_number(l.b.y) << "\"" << stroke_attributes(c, o, colour) << origin(o) << "/>\n";
}

// The four corners of a wide segment from a to b, starting width w0 at a and
// ending width w1 at b.
std::vector<Point> wide_segment(Point a, Point b, double w0, double w1) {
  // The corners lie half a width to either side along the unit normal (nx, ny). From (0,0) to
  // (10,0) with widths 2 and 4 they are (0,1), (10,2), (10,-2) and (0,-1), in order round the
  // outline. The points a and b must differ, since the normal is divided by their distance.
  double dx = b.x - a.x;
  double dy = b.y - a.y;
  double len = std::hypot(dx, dy);
  double nx = -dy / len;
  double ny = dx / len;
  return {{a.x + nx * w0 / 2, a.y + ny * w0 / 2},
          {b.x + nx * w1 / 2, b.y + ny * w1 / 2},
          {b.x - nx * w1 / 2, b.y - ny * w1 / 2},
          {a.x - nx * w0 / 2, a.y - ny * w0 / 2}};
}

void write_polyline(Context& c, const Object& o, const PolylineShape& pl) {
  const std::size_t n = pl.vertices.size();
  // The widths, not the vertices, set the number of segments; end_width must be as long as
  // start_width. When there are as many segments as vertices, the modulo below joins the last
  // vertex to the first.
  const std::size_t segments = pl.start_width.size();
  bool wide = false;
  // One segment with a width above 0 is enough to send the whole polyline down the segment by
  // segment path.
  for (std::size_t i = 0; i < segments; ++i) wide = wide || pl.start_width[i] > 0 || pl.end_width[i] > 0;
  if (!wide) {
    bool patterned = linetype_pattern(o.linetype) != nullptr;
    if (patterned && !pl.linetype_generation) {
      // The pattern starts anew at every vertex: one subpath per segment.
      std::string d;
      for (std::size_t i = 0; i < segments; ++i) {
        const Point& a = pl.vertices[i];
        const Point& b = pl.vertices[(i + 1) % n];
        if (!d.empty()) d += ' ';
        d += "M" + svg_number(a.x) + "," + svg_number(a.y) + " L" + svg_number(b.x) + "," + svg_number(b.y);
      }
      c.out << "<path d=\"" << d << "\"" << stroke_attributes(c, o) << origin(o) << "/>\n";
      return;
    }
    c.out << (pl.closed ? "<polygon" : "<polyline") << " points=\"" << points_attribute(pl.vertices) << "\""
          << stroke_attributes(c, o) << origin(o) << "/>\n";
    return;
  }
  // Wide segments are areas: filled in the object's colour when FILL is on,
  // outlined otherwise; a segment of width 0 among them is a plain line.
  c.out << "<g" << origin(o) << ">\n";
  for (std::size_t i = 0; i < segments; ++i) {
    const Point& a = pl.vertices[i];
    const Point& b = pl.vertices[(i + 1) % n];
    // A segment without length has no direction, and wide_segment would divide by zero.
    if (a.x == b.x && a.y == b.y) continue;
    if (pl.start_width[i] == 0 && pl.end_width[i] == 0) {
      write_line(c, o, LineShape{a, b});
      continue;
    }
    std::string colour = colour_of(c, o);
    c.out << "<polygon points=\"" << points_attribute(wide_segment(a, b, pl.start_width[i], pl.end_width[i])) << "\"";
    if (c.drawing.fill)
      c.out << " fill=\"" << colour << "\" stroke=\"none\"";
    else
      c.out << " stroke=\"" << colour << "\"";
    c.out << origin(o) << "/>\n";
  }
  c.out << "</g>\n";
}

struct Anchor {
  const char* horizontal;  // text-anchor
  const char* vertical;    // dominant-baseline
};

// Justifications without a case of their own, Align and Fit among them, start at their point on
// the baseline.
Anchor anchor_of(Justify j) {
  switch (j) {
    case Justify::Center:
      return {"middle", "alphabetic"};
    case Justify::Right:
      return {"end", "alphabetic"};
    case Justify::Middle:
      return {"middle", "central"};
    case Justify::TL:
      return {"start", "hanging"};
    case Justify::TC:
      return {"middle", "hanging"};
    case Justify::TR:
      return {"end", "hanging"};
    case Justify::ML:
      return {"start", "central"};
    case Justify::MC:
      return {"middle", "central"};
    case Justify::MR:
      return {"end", "central"};
    case Justify::BL:
      return {"start", "text-after-edge"};
    case Justify::BC:
      return {"middle", "text-after-edge"};
    case Justify::BR:
      return {"end", "text-after-edge"};
    default:
      return {"start", "alphabetic"};
  }
}

std::string font_family(const TextStyle& style) {
  std::string family;
  if (!style.font.empty() && style.font != "txt") {
    std::string font = style.font;
    // The name is put between single quotes, so a quote inside it would end it early.
    std::replace(font.begin(), font.end(), '\'', ' ');
    family = "'" + font + "', ";
  }
  return family + kFontFallbacks;
}

// SVG applies the rightmost transform first: the text is stretched or mirrored, slanted, rotated,
// flipped and at last moved to its point. The flip, scale(1 -1), cancels that of the enclosing
// group, so the glyphs stand upright. Inside it y runs downwards, which is why the rotation and
// the oblique angle are negated: a rotation of 90 becomes rotate(-90) and the text still reads
// upwards.
void write_text(Context& c, const Object& o, const TextShape& t) {
  auto it = c.drawing.styles.find(t.style);
  // A text whose style the drawing does not hold is still written, with a default style.
  TextStyle style = it == c.drawing.styles.end() ? TextStyle{"txt"} : it->second;
  std::string transform = "translate(" + svg_number(t.at.x) + " " + svg_number(t.at.y) + ") scale(1 -1)";
  if (t.rotation != 0) transform += " rotate(" + svg_number(-t.rotation) + ")";
  if (style.oblique != 0) transform += " skewX(" + svg_number(-style.oblique) + ")";
  double sx = style.width_factor * (style.backwards ? -1 : 1);
  double sy = style.upside_down ? -1 : 1;
  if (sx != 1 || sy != 1) transform += " scale(" + svg_number(sx) + " " + svg_number(sy) + ")";
  Anchor anchor = anchor_of(t.justify);
  // Dividing by kCapHeight turns the drawing's text height into a font size. On paper the fill is
  // the ink colour whatever the object's own colour.
  c.out << "<text transform=\"" << transform << "\" font-size=\"" << svg_number(t.height / kCapHeight)
        << "\" font-family=\"" << xml_escape(font_family(style)) << "\" fill=\""
        << (c.options.palette == Palette::Paper ? std::string(kPaperInk) : colour_hex(o.colour)) << "\"";
  if (std::string_view(anchor.horizontal) != "start") c.out << " text-anchor=\"" << anchor.horizontal << "\"";
  if (std::string_view(anchor.vertical) != "alphabetic") c.out << " dominant-baseline=\"" << anchor.vertical << "\"";
  if (t.justify == Justify::Align || t.justify == Justify::Fit) {
    // Aligned and fitted texts run exactly from their first to second point.
    double length = std::hypot(t.second.x - t.at.x, t.second.y - t.at.y);
    c.out << " textLength=\"" << svg_number(length) << "\" lengthAdjust=\"spacingAndGlyphs\"";
  }
  c.out << " xml:space=\"preserve\"" << origin(o) << ">" << xml_escape(t.text) << "</text>\n";
}

// A view set in the drawing is taken as it is; otherwise the limits are widened, never narrowed,
// to take in the extents. Limits from 0 to 250 with extents from -5 to 200 give -5 to 250.
Box view_of(const Drawing& d) {
  Box v = d.limits;
  if (d.view) {
    v = *d.view;
  } else if (auto e = extents(d)) {
    v.low = {std::min(v.low.x, e->low.x), std::min(v.low.y, e->low.y)};
    v.high = {std::max(v.high.x, e->high.x), std::max(v.high.y, e->high.y)};
  }
  // A viewBox without width or height would keep the picture from being drawn, so an empty side
  // becomes 1 unit.
  if (v.high.x - v.low.x <= 0) v.high.x = v.low.x + 1;
  if (v.high.y - v.low.y <= 0) v.high.y = v.low.y + 1;
  return v;
}

// The SVG element from its <title> on: the same in a file and in a page.
std::string svg_content(const Drawing& drawing, const std::string& name, const SvgOptions& options) {
  Context c{drawing, options, {}};
  Box v = view_of(drawing);
  std::string x0 = svg_number(v.low.x);
  std::string y0 = svg_number(v.low.y);
  std::string w = svg_number(v.high.x - v.low.x);
  std::string h = svg_number(v.high.y - v.low.y);
  c.out << "<title>" << xml_escape(name) << "</title>\n";
  // The white page, then the drawing with its y axis upwards.
  c.out << "<rect class=\"page\" x=\"" << x0 << "\" y=\"" << y0 << "\" width=\"" << w << "\" height=\"" << h
        << "\" fill=\"#ffffff\"/>\n";
  // The matrix maps y to low + high - y, which mirrors the drawing within its own box: with y from
  // 0 to 160, a point at 10 lands at 150.
  c.out << "<g transform=\"matrix(1 0 0 -1 0 " << svg_number(v.low.y + v.high.y) << ")\" fill=\"none\" stroke-width=\""
        << svg_number(kPenWidth) << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
  // SVG paints in document order, so later objects cover earlier ones.
  for (const Object& o : drawing.objects) {
    if (const auto* l = std::get_if<LineShape>(&o.shape))
      write_line(c, o, *l);
    else if (const auto* pl = std::get_if<PolylineShape>(&o.shape))
      write_polyline(c, o, *pl);
    else
      write_text(c, o, std::get<TextShape>(o.shape));
  }
  // Closes the svg element that svg_start opened.
  c.out << "</g>\n</svg>\n";
  return c.out.str();
}

// The start of the SVG element: a file has the XML declaration and its size
// in millimetres; a page sizes the picture itself.
std::string svg_start(const Drawing& drawing, const std::string& name, bool for_html) {
  Box v = view_of(drawing);
  std::string w = svg_number(v.high.x - v.low.x);
  std::string h = svg_number(v.high.y - v.low.y);
  std::ostringstream out;
  if (!for_html) out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
  if (for_html)
    out << " class=\"drawing\"";
  else
    out << " width=\"" << w << "mm\" height=\"" << h << "mm\"";
  out << " viewBox=\"" << svg_number(v.low.x) << " " << svg_number(v.low.y) << " " << w << " " << h
      << "\" data-drawing=\"" << xml_escape(name) << "\">\n";
  return out.str();
}

}  // namespace

std::string render_svg(const Drawing& drawing, const std::string& name, const SvgOptions& options) {
  return svg_start(drawing, name, options.for_html) + svg_content(drawing, name, options);
}

// The content does not depend on for_html, so it is rendered once and put behind both openings;
// the value of for_html in the options plays no part here.
SvgPictures render_svg_pictures(const Drawing& drawing, const std::string& name, const SvgOptions& options) {
  std::string content = svg_content(drawing, name, options);
  return {svg_start(drawing, name, false) + content, svg_start(drawing, name, true) + content};
}

}  // namespace ruven::view
