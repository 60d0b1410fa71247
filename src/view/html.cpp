#include "view/html.h"

#include <cctype>
#include <sstream>

#include "view/encoding.h"

namespace ruven::view {

namespace {

struct Place {
  int point = -1;    // 0-based calculation point, -1 when the name follows no pattern
  int rainfall = 0;  // 1-based rainfall of a flood drawing, 0 for the unit-hydrograph drawing
};

Place place_of(const std::string& name, const std::string& stem) {
  Place p;
  if (name.size() <= stem.size() || name.size() > stem.size() + 2) return p;
  for (std::size_t i = 0; i < stem.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(name[i])) != std::toupper(static_cast<unsigned char>(stem[i])))
      return p;
  }
  std::string letters = name.substr(stem.size());
  for (char c : letters) {
    if (c < 'A' || c > 'Z') return p;
  }
  p.point = letters[0] - 'A';
  if (letters.size() == 2) p.rainfall = letters[1] - 'A' + 1;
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
                        const std::vector<PageDrawing>& drawings, const std::string& summary_note) {
  std::string title = summary && !summary->title.empty() ? summary->title : stem;
  std::ostringstream out;
  out << "<!DOCTYPE html>\n<html lang=\"ko\">\n<head>\n<meta charset=\"utf-8\">\n<title>" << xml_escape(title) << " - "
      << xml_escape(stem) << "</title>\n<style>\n"
      << kStyle << "</style>\n</head>\n<body>\n";
  out << "<h1>" << xml_escape(title) << "</h1>\n<p class=\"meta\">Deck " << xml_escape(stem);
  if (summary && !summary->run_date.empty()) out << ", run date " << xml_escape(summary->run_date);
  out << "</p>\n";
  if (!summary_note.empty()) out << "<p class=\"note\">" << xml_escape(summary_note) << "</p>\n";

  int points = summary ? static_cast<int>(summary->points.size()) : 0;
  for (const PageDrawing& d : drawings) points = std::max(points, place_of(d.name, stem).point + 1);

  for (int i = 0; i < points; ++i) {
    const SummaryPoint* sp = summary && i < static_cast<int>(summary->points.size()) ? &summary->points[i] : nullptr;
    out << "<section class=\"point\" id=\"point-" << static_cast<char>('A' + i) << "\">\n<h2>CAL. POINT : ";
    out << (sp ? xml_escape(sp->name) : std::to_string(i + 1)) << "</h2>\n";
    if (sp) {
      out << "<p class=\"basin\">Area of basin " << xml_escape(sp->area) << " km<sup>2</sup>, channel length "
          << xml_escape(sp->channel_length) << " km</p>\n";
      write_table(out, *sp);
    }
    for (int rainfall = 0; rainfall <= 26; ++rainfall) {
      for (const PageDrawing& d : drawings) {
        Place p = place_of(d.name, stem);
        if (p.point != i || p.rainfall != rainfall) continue;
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
    }
    out << "</section>\n";
  }

  bool others = false;
  for (const PageDrawing& d : drawings) {
    if (place_of(d.name, stem).point >= 0) continue;
    if (!others) out << "<section class=\"other\">\n<h2>Other drawings</h2>\n";
    others = true;
    write_figure(out, d, d.name);
  }
  if (others) out << "</section>\n";
  out << "</body>\n</html>\n";
  return out.str();
}

}  // namespace ruven::view
