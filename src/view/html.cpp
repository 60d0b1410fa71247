#include "view/html.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string_view>
#include <utility>

#include "core/paper_palette.h"
#include "view/encoding.h"

namespace ruven::view {

namespace {

struct Place {
  int point = 0;     // 1-based calculation point, 0 when the name follows no pattern
  int rainfall = 0;  // 1-based rainfall of a flood drawing, 0 for the unit-hydrograph drawing
};

// The first point the run names by its number instead of a letter.
constexpr int kFirstNumberedPoint = 27;

// Where a drawing belongs: its name is the deck's stem, then the point's
// mark (a letter A to Z for points 1 to 26, the number itself from point 27
// on), then for a flood drawing the rainfall's letter. RIVERB is the
// unit-hydrograph drawing of point 2, RIVERBA its first flood drawing,
// RIVER27 and RIVER27A the same for point 27.
Place place_of(std::string_view name, std::string_view stem) {
  if (name.size() <= stem.size()) return {};
  for (std::size_t i = 0; i < stem.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(name[i])) != std::toupper(static_cast<unsigned char>(stem[i])))
      return {};
  }
  std::string_view marks = name.substr(stem.size());
  auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  Place p;
  std::size_t at = 0;
  if (letter(marks[0])) {
    p.point = marks[0] - 'A' + 1;
    at = 1;
  } else {
    // A number without a leading zero, 27 or more, of at most 9 digits.
    while (at < marks.size() && digit(marks[at]) && at < 9) p.point = p.point * 10 + (marks[at++] - '0');
    if (at == 0 || marks[0] == '0' || p.point < kFirstNumberedPoint || (at < marks.size() && digit(marks[at])))
      return {};
  }
  if (at + 1 == marks.size() && letter(marks[at])) {
    p.rainfall = marks[at] - 'A' + 1;
  } else if (at != marks.size()) {
    return {};
  }
  return p;
}

constexpr const char* kStyle =
    R"(body { font-family: NanumGothic, 'Nanum Gothic', 'Malgun Gothic', Gulim, 'Apple SD Gothic Neo', 'Noto Sans CJK KR', sans-serif; margin: 16px; color: #111; background: #fff; }
h1 { font-size: 22px; margin: 0 0 4px 0; }
p.meta { margin: 0 0 16px 0; color: #555; }
section.point { margin-bottom: 24px; }
h2 { font-size: 18px; border-bottom: 1px solid #999; padding-bottom: 2px; }
table.peaks { border-collapse: collapse; margin: 8px 0 12px 0; }
table.peaks th, table.peaks td { border: 1px solid #999; padding: 2px 8px; }
table.peaks td { text-align: right; font-variant-numeric: tabular-nums; }
table.peaks th[scope=row] { text-align: left; white-space: pre; }
figure { margin: 0 0 16px 0; }
svg.drawing { display: block; width: 100%; max-width: 1000px; height: auto; border: 2px solid #1f3a93; box-sizing: border-box; }
figcaption { margin-top: 4px; color: #333; }
)";

// The page for paper: the screen page's style with black texts, light rules
// and borders, and figures kept whole across printed pages.
std::string paper_style() {
  const std::string ink(kPaperInk);
  const std::string grid(kPaperGrid);
  const std::pair<std::string_view, std::string> kChanges[] = {
      {"color: #111", "color: " + ink},
      {"color: #555", "color: " + ink},
      {"color: #333", "color: " + ink},
      {"1px solid #999", "1px solid " + grid},
      {"2px solid #1f3a93", "1px solid " + grid},
      {"figure { margin: 0 0 16px 0;", "figure { margin: 0 0 16px 0; break-inside: avoid;"},
  };
  std::string style = kStyle;
  for (const auto& [from, to] : kChanges) {
    for (std::size_t at = style.find(from); at != std::string::npos; at = style.find(from, at + to.size()))
      style.replace(at, from.size(), to);
  }
  return style;
}

void write_figure(std::ostringstream& out, const PageDrawing& d, const std::string& caption) {
  out << "<figure id=\"drawing-" << xml_escape(d.name) << "\">\n"
      << d.svg << "<figcaption>" << xml_escape(caption) << "</figcaption>\n</figure>\n";
}

void write_table(std::ostringstream& out, const SummaryPoint& p) {
  out << "<table class=\"peaks\">\n<caption>Peak discharges (m<sup>3</sup>/s)</caption>\n<thead><tr><th>Method</th>";
  for (const std::string& c : p.columns) out << "<th>" << xml_escape(c) << "</th>";
  out << "</tr></thead>\n<tbody>\n";
  for (const SummaryRow& r : p.rows) {
    out << "<tr><th scope=\"row\">" << xml_escape(r.label) << "</th>";
    for (const std::string& v : r.values) out << "<td>" << xml_escape(v) << "</td>";
    out << "</tr>\n";
  }
  out << "</tbody>\n</table>\n";
}

}  // namespace

std::string render_html(const std::string& stem, const std::optional<Summary>& summary,
                        const std::vector<PageDrawing>& drawings, const std::string& summary_note, Palette palette) {
  std::string title = summary && !summary->title.empty() ? summary->title : stem;
  std::ostringstream out;
  out << "<!DOCTYPE html>\n<html lang=\"ko\">\n<head>\n<meta charset=\"utf-8\">\n<title>" << xml_escape(title) << " - "
      << xml_escape(stem) << "</title>\n<style>\n"
      << (palette == Palette::Paper ? paper_style() : std::string(kStyle)) << "</style>\n</head>\n<body>\n";
  out << "<h1>" << xml_escape(title) << "</h1>\n<p class=\"meta\">Deck " << xml_escape(stem);
  if (summary && !summary->run_date.empty()) out << ", run date " << xml_escape(summary->run_date);
  out << "</p>\n";
  if (!summary_note.empty()) out << "<p class=\"note\">" << xml_escape(summary_note) << "</p>\n";

  // The drawings of the points, by point and rainfall, each in the order
  // of the script among drawings of the same place.
  struct Placed {
    Place place;
    const PageDrawing* drawing;
  };
  std::vector<Placed> placed;
  std::vector<const PageDrawing*> others;
  for (const PageDrawing& d : drawings) {
    Place p = place_of(d.name, stem);
    if (p.point > 0)
      placed.push_back({p, &d});
    else
      others.push_back(&d);
  }
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return a.place.point != b.place.point ? a.place.point < b.place.point : a.place.rainfall < b.place.rainfall;
  });

  // A section for every point of the summary and every point with drawings.
  const std::size_t summary_points = summary ? summary->points.size() : 0;
  std::size_t next = 0;  // into placed
  for (std::size_t point = 1; point <= summary_points || next < placed.size();) {
    if (point > summary_points) point = static_cast<std::size_t>(placed[next].place.point);
    const SummaryPoint* sp = point <= summary_points ? &summary->points[point - 1] : nullptr;
    out << "<section class=\"point\" id=\"point-" << point << "\">\n<h2>CAL. POINT : ";
    out << (sp ? xml_escape(sp->name) : std::to_string(point)) << "</h2>\n";
    if (sp) {
      out << "<p class=\"basin\">Area of basin " << xml_escape(sp->area) << " km<sup>2</sup>, channel length "
          << xml_escape(sp->channel_length) << " km</p>\n";
      write_table(out, *sp);
    }
    for (; next < placed.size() && static_cast<std::size_t>(placed[next].place.point) == point; ++next) {
      const PageDrawing& d = *placed[next].drawing;
      int rainfall = placed[next].place.rainfall;
      std::string caption;
      if (rainfall == 0) {
        caption = "Unit hydrographs (" + d.name + ")";
      } else {
        caption = "Flood hydrographs, rainfall " + std::to_string(rainfall);
        if (sp && rainfall <= static_cast<int>(sp->columns.size())) caption += ": " + sp->columns[rainfall - 1];
        caption += " (" + d.name + ")";
      }
      write_figure(out, d, caption);
    }
    out << "</section>\n";
    // The next point: the summary's next one, unless drawings of a point
    // between come first.
    ++point;
    if (point > summary_points && next < placed.size()) point = static_cast<std::size_t>(placed[next].place.point);
  }

  if (!others.empty()) {
    out << "<section class=\"other\">\n<h2>Other drawings</h2>\n";
    for (const PageDrawing* d : others) write_figure(out, *d, d->name);
    out << "</section>\n";
  }
  out << "</body>\n</html>\n";
  return out.str();
}

}  // namespace ruven::view
