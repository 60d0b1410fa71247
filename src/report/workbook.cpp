// The workbook written with libxlsxwriter. What goes into it (texts, sheet
// names, numbers, the summary's rows) comes from workbook_content.h; this file
// lays it out: the Summary sheet, after a sweep of storm durations the sheets
// of critical durations and of every swept peak, then one sheet per point with
// its basin, warnings, rainfall, unit hydrographs and flood hydrographs, each
// rainfall's floods beside a line chart of them, and after a sweep the peaks
// against the storm duration beside a chart per return period.
#include "report/workbook.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <deque>
#include <mutex>

#include "core/paper_palette.h"
#include "report/workbook_content.h"
#include "report/xlsx_library.h"

namespace ruven {

namespace {

using workbook::cell_number;

// The library's functions; write_workbook() has loaded them before anything
// else is called.
const workbook::Library& xlsx() {
  static const workbook::Library* const loaded = [] {
    std::string why;
    return workbook::library(why);
  }();
  return *loaded;
}

using workbook::cell_text;

// A chart beside the floods of one rainfall, in pixels (a row is 20 pixels).
constexpr int kChartWidth = 640;
constexpr int kChartHeight = 380;
constexpr int kChartRows = kChartHeight / 20 + 2;

// The dash of the k-th curve, the workbook's counterpart of the palette's
// SVG dash patterns (continuous, dashed, dotted, dash-dot, long dash, ...).
constexpr std::uint8_t kDashes[8] = {
    LXW_CHART_LINE_DASH_SOLID,      LXW_CHART_LINE_DASH_DASH,          LXW_CHART_LINE_DASH_ROUND_DOT,
    LXW_CHART_LINE_DASH_DASH_DOT,   LXW_CHART_LINE_DASH_LONG_DASH,     LXW_CHART_LINE_DASH_LONG_DASH_DOT_DOT,
    LXW_CHART_LINE_DASH_SQUARE_DOT, LXW_CHART_LINE_DASH_LONG_DASH_DOT,
};

// The marker of the k-th curve of a chart with markers, a shape of its own
// beside its colour and dash, so the curves stay apart in grey print.
constexpr std::uint8_t kMarkers[8] = {
    LXW_CHART_MARKER_CIRCLE, LXW_CHART_MARKER_SQUARE, LXW_CHART_MARKER_DIAMOND, LXW_CHART_MARKER_TRIANGLE,
    LXW_CHART_MARKER_X,      LXW_CHART_MARKER_STAR,   LXW_CHART_MARKER_PLUS,    LXW_CHART_MARKER_CIRCLE,
};

// "#rrggbb" as the library's colour, in which 0 means "not set" and black
// has a value of its own.
lxw_color_t colour(std::string_view hex) {
  lxw_color_t c = 0;
  for (char h : hex.substr(1)) c = c * 16 + static_cast<lxw_color_t>(h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
  return c == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : c;
}

// The run date at midnight UTC as the workbook's creation time, so a workbook
// of the same results is the same file (0 would make the library take the
// clock).
std::time_t creation_time(const RunResults& results) {
  if (results.year < 1970 || results.month < 1 || results.month > 12 || results.day < 1 || results.day > 31) return 1;
  // Days from 1970-01-01 of a date of the Gregorian calendar.
  int y = results.year - (results.month <= 2 ? 1 : 0);
  int era = y / 400;
  int yoe = y - era * 400;
  int mp = (results.month + 9) % 12;
  int doy = (153 * mp + 2) / 5 + results.day - 1;
  int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  long days = static_cast<long>(era) * 146097 + doe - 719468;
  return static_cast<std::time_t>(days * 86400);
}

class Writer {
 public:
  explicit Writer(lxw_workbook* book) : book_(book) {
    heading_ = format({.bold = true, .size = 12});
    header_ = format({.bold = true, .wrap = true, .fill = 0xE8E8E8, .bottom = true});
    group_ = format({.bold = true, .center = true, .fill = 0xE8E8E8});
    number2_ = format({.num = "0.00"});
    number3_ = format({.num = "0.000"});
    integer_ = format({.num = "0"});
    index_ = format({.center = true, .num = "0"});
    stopped_ = format({.bold = true, .ink = 0xC00000});
    mark_ = format({.bold = true, .center = true});
    note_ = format({.italic = true});
  }
  // Formats made once, and only when they are used, so a workbook without
  // them stays the file it was.
  lxw_format* critical_format() {
    if (critical_ == nullptr) critical_ = format({.bold = true, .num = "0.00"});
    return critical_;
  }

  lxw_error error() const { return error_; }

  void summary(const RunResults& results);
  void critical_durations(const RunResults& results);
  void sweep(const RunResults& results);
  void point(const RunResults& results, const PointResults& point, const std::string& sheet_name);

 private:
  struct Style {
    bool bold = false;
    bool italic = false;
    double size = 0;
    bool wrap = false;
    bool center = false;
    lxw_color_t fill = 0;
    bool bottom = false;
    lxw_color_t ink = 0;
    const char* num = nullptr;
  };
  lxw_format* format(const Style& s) {
    lxw_format* f = xlsx().workbook_add_format(book_);
    if (s.bold) xlsx().format_set_bold(f);
    if (s.italic) xlsx().format_set_italic(f);
    if (s.size > 0) xlsx().format_set_font_size(f, s.size);
    if (s.wrap) xlsx().format_set_text_wrap(f);
    if (s.center) xlsx().format_set_align(f, LXW_ALIGN_CENTER);
    if (s.fill != 0) xlsx().format_set_bg_color(f, s.fill);
    if (s.bottom) xlsx().format_set_bottom(f, LXW_BORDER_THIN);
    if (s.ink != 0) xlsx().format_set_font_color(f, s.ink);
    if (s.num != nullptr) xlsx().format_set_num_format(f, s.num);
    xlsx().format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
    return f;
  }

  void check(lxw_error e) {
    if (e != LXW_NO_ERROR && error_ == LXW_NO_ERROR) error_ = e;
  }
  // Texts the library keeps pointers to until the workbook is closed.
  const char* keep(std::string s) { return kept_.emplace_back(std::move(s)).c_str(); }

  void text(lxw_worksheet* ws, int row, int col, const std::string& s, lxw_format* f = nullptr) {
    if (s.empty() && f == nullptr) return;
    check(xlsx().worksheet_write_string(ws, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), s.c_str(), f));
  }
  // A result as a number; a value that is no finite number (which a cell
  // cannot hold) as the text that says what it is.
  void number(lxw_worksheet* ws, int row, int col, float v, lxw_format* f) {
    if (!std::isfinite(v)) {
      text(ws, row, col, std::isnan(v) ? "NaN" : (v > 0 ? "inf" : "-inf"));
      return;
    }
    check(xlsx().worksheet_write_number(ws, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), cell_number(v), f));
  }
  void integer(lxw_worksheet* ws, int row, int col, int v, lxw_format* f = nullptr) {
    check(xlsx().worksheet_write_number(ws, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), v,
                                 f != nullptr ? f : integer_));
  }
  void header_row(lxw_worksheet* ws, int row, int col, const std::vector<std::string>& names) {
    for (std::size_t c = 0; c < names.size(); ++c) text(ws, row, col + static_cast<int>(c), names[c], header_);
    check(xlsx().worksheet_set_row(ws, static_cast<lxw_row_t>(row), 32, nullptr));
  }
  // One column of ordinates from row `top` down: ordinate n (element n-1)
  // n unit times after the start, in the row of that time; with `from_zero`
  // the row of t = 0 holds 0, where every hydrograph starts.
  void ordinates(lxw_worksheet* ws, int top, int col, const std::vector<float>& values, bool from_zero, lxw_format* f) {
    if (from_zero) number(ws, top, col, 0.0f, f);
    for (std::size_t n = 1; n <= values.size(); ++n) number(ws, top + static_cast<int>(n), col, values[n - 1], f);
  }
  // Times 0, dt, 2 dt ... in a column, as the CSV tables compute them.
  void times(lxw_worksheet* ws, int top, int col, int count, float unit_time) {
    for (int n = 0; n <= count; ++n) number(ws, top + n, col, static_cast<float>(n) * unit_time, number2_);
  }

  int basin(lxw_worksheet* ws, int row, const PointResults& point);
  int warnings(lxw_worksheet* ws, int row, const PointResults& point);
  int rainfall(lxw_worksheet* ws, int row, const PointResults& point);
  int unit_hydrographs(lxw_worksheet* ws, int row, const PointResults& point);
  int floods(lxw_worksheet* ws, int row, const PointResults& point, int rainfall, const std::string& sheet_name);
  int peaks_by_duration(lxw_worksheet* ws, int row, const PointResults& point, const workbook::SweepChart& sweep,
                        const std::string& sheet_name);
  void dress(lxw_chart* chart, const std::string& title, const std::string& x_name, const std::string& y_name);
  void place(lxw_worksheet* ws, int row, int col, lxw_chart* chart);
  // A table with its header frozen and a filter over its rows (one per sheet).
  void filtered_table(lxw_worksheet* ws, int rows, int columns, const std::vector<double>& widths);

  lxw_workbook* book_;
  lxw_error error_ = LXW_NO_ERROR;
  std::deque<std::string> kept_;
  lxw_format *heading_, *header_, *group_, *number2_, *number3_, *integer_, *index_, *stopped_, *mark_, *note_;
  lxw_format* critical_ = nullptr;
};

void Writer::summary(const RunResults& results) {
  lxw_worksheet* ws = xlsx().workbook_add_worksheet(book_, keep(std::string(workbook::kSummarySheet)));
  // The columns of BASE-peaks.csv, so one script reads both, and the mark.
  header_row(ws, 0, 0,
             {"point", "method", "rainfall_index", "return_period_yr", "rainfall_label", "peak_m3s", "time_of_peak_h",
              "volume_million_m3", "governing"});
  const char* governing =
      "governing: the largest peak of the point and rainfall over all its methods, the rational and Kajiyama "
      "formulas among them (equal largest peaks are all marked)";
  text(ws, 0, 10, governing, note_);
  check(xlsx().worksheet_write_comment(ws, 0, 8, governing));
  int note_row = 1;
  for (const PointResults& point : results.points) {
    if (!point.complete) {
      text(ws, note_row++, 10,
           "The run stopped within point " + cell_text(point.name) +
               ": its rows hold what the report holds up to the stop.",
           stopped_);
    }
  }
  if (!results.complete && note_row == 1) text(ws, note_row, 10, "The deck did not run to its end.", stopped_);

  std::vector<workbook::SummaryRow> rows = workbook::summary_rows(results);
  int r = 1;
  for (const workbook::SummaryRow& row : rows) {
    text(ws, r, 0, row.point);
    text(ws, r, 1, row.method);
    integer(ws, r, 2, row.rainfall, index_);
    if (row.return_period) integer(ws, r, 3, *row.return_period);
    text(ws, r, 4, row.label);
    if (row.peak) number(ws, r, 5, *row.peak, number2_);
    if (row.time_of_peak) number(ws, r, 6, *row.time_of_peak, number2_);
    if (row.volume) number(ws, r, 7, *row.volume, number3_);
    if (row.governing) text(ws, r, 8, "yes", mark_);
    ++r;
  }
  filtered_table(ws, r, 9, {18, 14, 14, 16, 16, 11, 15, 19, 11});
  check(xlsx().worksheet_set_column(ws, 10, 10, 100, nullptr));
}

void Writer::filtered_table(lxw_worksheet* ws, int rows, int columns, const std::vector<double>& widths) {
  xlsx().worksheet_freeze_panes(ws, 1, 0);
  check(xlsx().worksheet_autofilter(ws, 0, 0, static_cast<lxw_row_t>(std::max(1, rows - 1)),
                             static_cast<lxw_col_t>(columns - 1)));
  for (int c = 0; c < columns; ++c) {
    check(xlsx().worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                               widths[static_cast<std::size_t>(c)], nullptr));
  }
}

// The console's table of the sweep: per point, method and return period the
// critical duration and its peak beside the deck's own.
void Writer::critical_durations(const RunResults& results) {
  lxw_worksheet* ws = xlsx().workbook_add_worksheet(book_, keep(std::string(workbook::kCriticalSheet)));
  header_row(
      ws, 0, 0,
      {"point", "method", "return_period_yr", "critical_duration_h", "peak_m3s", "deck_duration_h", "deck_peak_m3s"});
  text(ws, 0, 8,
       "critical duration: the storm duration of the largest peak as the console prints it (0.01 " +
           workbook::cubic_metres_per_second() +
           "); among equal peaks the deck's own duration, else the shortest. Every swept peak is on the sheet " +
           std::string(workbook::kSweepSheet) + ", and on each point's sheet against the duration.",
       note_);
  int r = 1;
  for (const workbook::CriticalRow& row : workbook::critical_rows(results)) {
    text(ws, r, 0, row.point);
    text(ws, r, 1, row.method);
    integer(ws, r, 2, row.return_period);
    integer(ws, r, 3, row.critical_duration);
    number(ws, r, 4, row.peak, number2_);
    integer(ws, r, 5, row.deck_duration);
    number(ws, r, 6, row.deck_peak, number2_);
    ++r;
  }
  filtered_table(ws, r, 7, {18, 14, 16, 19, 11, 16, 14});
  check(xlsx().worksheet_set_column(ws, 8, 8, 100, nullptr));
}

// Every swept peak: the rows of BASE-critical.csv.
void Writer::sweep(const RunResults& results) {
  lxw_worksheet* ws = xlsx().workbook_add_worksheet(book_, keep(std::string(workbook::kSweepSheet)));
  header_row(ws, 0, 0,
             {"point", "method", "return_period_yr", "duration_h", "peak_m3s", "time_of_peak_h", "volume_million_m3"});
  int r = 1;
  for (const workbook::SweepRow& row : workbook::sweep_rows(results)) {
    text(ws, r, 0, row.point);
    text(ws, r, 1, row.method);
    integer(ws, r, 2, row.return_period);
    integer(ws, r, 3, row.duration);
    number(ws, r, 4, row.peak, number2_);
    if (row.time_of_peak) number(ws, r, 5, *row.time_of_peak, number2_);
    if (row.volume) number(ws, r, 6, *row.volume, number3_);
    ++r;
  }
  filtered_table(ws, r, 7, {18, 14, 16, 12, 11, 15, 19});
}

int Writer::basin(lxw_worksheet* ws, int row, const PointResults& point) {
  text(ws, row++, 0, "Basin", heading_);
  auto line = [&](const char* label, float value, lxw_format* f, const std::string& unit) {
    text(ws, row, 0, label);
    number(ws, row, 1, value, f);
    text(ws, row, 2, unit);
    ++row;
  };
  line("unit time", point.unit_time, number2_, "h");
  line("SCS curve number", point.curve_number, number2_, "");
  text(ws, row, 0, "rainfall distribution");
  text(ws, row++, 1, cell_text(point.distribution));
  if (!point.basin) {
    text(ws, row++, 0, "The run stopped before the basin was computed.", stopped_);
    return row;
  }
  line("area", point.area, number2_, workbook::square_kilometres());
  line("channel length", point.channel_length, number2_, "km");
  line("travel time", point.travel_time, number2_, "h");
  line("velocity", point.velocity, number2_, "m/s");
  if (point.time_area.empty()) return row;
  ++row;
  text(ws, row++, 0, "Time-area diagram", heading_);
  header_row(ws, row++, 0, {"travel time from (h)", "to (h)", "area (" + workbook::square_kilometres() + ")"});
  for (std::size_t m = 0; m < point.time_area.size(); ++m) {
    number(ws, row, 0, static_cast<float>(m) * point.unit_time, number2_);
    number(ws, row, 1, static_cast<float>(m + 1) * point.unit_time, number2_);
    number(ws, row, 2, point.time_area[m], number3_);
    ++row;
  }
  return row;
}

int Writer::warnings(lxw_worksheet* ws, int row, const PointResults& point) {
  text(ws, row++, 0, "Warnings", heading_);
  if (point.warnings.empty()) {
    text(ws, row++, 0, "none");
    return row;
  }
  for (const PointWarning& w : point.warnings) {
    text(ws, row, 0, cell_text(w.name));
    text(ws, row++, 1, cell_text(w.text));
  }
  return row;
}

int Writer::rainfall(lxw_worksheet* ws, int row, const PointResults& point) {
  text(ws, row++, 0, "Rainfall and effective rainfall per step", heading_);
  if (point.rainfalls.empty()) {
    text(ws, row++, 0, "none");
    return row;
  }
  std::vector<std::string> names = {"step", "from (h)", "to (h)"};
  std::size_t steps = 0;
  for (std::size_t i = 0; i < point.rainfalls.size(); ++i) {
    const RainfallSeries& r = point.rainfalls[i];
    int col = 3 + 2 * static_cast<int>(i);
    check(xlsx().worksheet_merge_range(ws, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col + 1),
                                workbook::rainfall_name(r).c_str(), group_));
    names.push_back("rain (mm)");
    names.push_back("effective (mm)");
    steps = std::max({steps, r.rain.size(), r.effective.size()});
  }
  ++row;
  header_row(ws, row++, 0, names);
  for (std::size_t k = 1; k <= steps; ++k) {
    int r = row + static_cast<int>(k) - 1;
    integer(ws, r, 0, static_cast<int>(k));
    number(ws, r, 1, static_cast<float>(k - 1) * point.unit_time, number2_);
    number(ws, r, 2, static_cast<float>(k) * point.unit_time, number2_);
  }
  for (std::size_t i = 0; i < point.rainfalls.size(); ++i) {
    const RainfallSeries& r = point.rainfalls[i];
    int col = 3 + 2 * static_cast<int>(i);
    for (std::size_t k = 0; k < r.rain.size(); ++k) number(ws, row + static_cast<int>(k), col, r.rain[k], number2_);
    for (std::size_t k = 0; k < r.effective.size(); ++k) {
      number(ws, row + static_cast<int>(k), col + 1, r.effective[k], number2_);
    }
  }
  return row + static_cast<int>(steps);
}

int Writer::unit_hydrographs(lxw_worksheet* ws, int row, const PointResults& point) {
  std::string unit = workbook::cubic_metres_per_second() + "/mm";
  text(ws, row++, 0, "Unit hydrographs (" + unit + ": per mm of effective rainfall in one unit time)", heading_);
  if (point.units.empty()) {
    text(ws, row++, 0, "none");
    return row;
  }
  std::vector<std::string> names = {"time (h)"};
  int count = 0;
  for (const UnitCurve& u : point.units) {
    names.push_back(cell_text(u.method) + " (" + unit + ")");
    count = std::max(count, static_cast<int>(u.ordinates.size()));
  }
  header_row(ws, row++, 0, names);
  times(ws, row, 0, count, point.unit_time);
  for (std::size_t m = 0; m < point.units.size(); ++m) {
    ordinates(ws, row, 1 + static_cast<int>(m), point.units[m].ordinates, true, number3_);
  }
  return row + count + 1;
}

// The floods of one rainfall: a block of columns (time, then per method its
// own hydrograph, or own, routed inflow and composed below an upstream
// inflow, and the inflow as given) and a chart of the curves the summary's
// peaks belong to.
int Writer::floods(lxw_worksheet* ws, int row, const PointResults& point, int rainfall, const std::string& sheet_name) {
  std::vector<const FloodSeries*> series;
  for (const FloodSeries& f : point.floods) {
    if (f.rainfall == rainfall) series.push_back(&f);
  }
  if (series.empty()) return row;
  const RainfallSeries* r =
      rainfall >= 1 && rainfall <= static_cast<int>(point.rainfalls.size()) ? &point.rainfalls[rainfall - 1] : nullptr;
  std::string rain_name = r ? workbook::rainfall_name(*r) : "rainfall " + std::to_string(rainfall);
  std::string q = " (" + workbook::cubic_metres_per_second() + ")";
  text(ws, row++, 0, "Flood hydrographs, rainfall " + std::to_string(rainfall) + ": " + rain_name, heading_);
  int head = row++;
  int top = row;  // the row of t = 0

  std::vector<std::string> names = {"time (h)"};
  struct Curve {
    int col;
    int count;
    std::string name;
  };
  std::vector<Curve> curves;  // what the chart shows
  int count = 0;
  const FloodSeries* given = nullptr;
  for (const FloodSeries* f : series) {
    std::string method = cell_text(f->method);
    int col = static_cast<int>(names.size());
    if (f->routed_flood()) {
      names.push_back(method + " own" + q);
      names.push_back(method + " routed inflow" + q);
      names.push_back(method + " composed" + q);
      ordinates(ws, top, col, f->own, true, number2_);
      ordinates(ws, top, col + 1, f->routed, true, number2_);
      ordinates(ws, top, col + 2, f->composed, true, number2_);
      curves.push_back({col + 2, static_cast<int>(f->composed.size()), method});
      if (given == nullptr && !f->upstream.empty()) given = f;
    } else {
      names.push_back(method + q);
      ordinates(ws, top, col, f->own, true, number2_);
      curves.push_back({col, static_cast<int>(f->own.size()), method});
    }
    count = std::max({count, static_cast<int>(f->own.size()), static_cast<int>(f->composed.size()),
                      static_cast<int>(f->routed.size())});
  }
  if (given != nullptr) {
    // The deck gives the inflow from the first unit time on; it has no value at t = 0.
    ordinates(ws, top, static_cast<int>(names.size()), given->upstream, false, number2_);
    names.push_back("upstream inflow as given" + q);
    count = std::max(count, static_cast<int>(given->upstream.size()));
  }
  header_row(ws, head, 0, names);
  times(ws, top, 0, count, point.unit_time);

  lxw_chart* chart = xlsx().workbook_add_chart(book_, LXW_CHART_SCATTER_STRAIGHT);
  for (std::size_t k = 0; k < curves.size(); ++k) {
    const Curve& c = curves[k];
    lxw_chart_series* s = xlsx().chart_add_series(chart, nullptr, nullptr);
    const char* sheet = keep(sheet_name);
    xlsx().chart_series_set_categories(s, sheet, static_cast<lxw_row_t>(top), 0, static_cast<lxw_row_t>(top + c.count), 0);
    xlsx().chart_series_set_values(s, sheet, static_cast<lxw_row_t>(top), static_cast<lxw_col_t>(c.col),
                            static_cast<lxw_row_t>(top + c.count), static_cast<lxw_col_t>(c.col));
    xlsx().chart_series_set_name(s, keep(c.name));
    PaperStyle style = paper_series(static_cast<int>(k));
    lxw_chart_line line = {.color = colour(style.colour), .none = 0, .width = 1.75, .dash_type = kDashes[k % 8]};
    xlsx().chart_series_set_line(s, &line);
    xlsx().chart_series_set_marker_type(s, LXW_CHART_MARKER_NONE);
  }
  dress(chart, cell_text(point.name) + ", " + rain_name + ": flood hydrographs", "time (h)", "discharge" + q);
  place(ws, head, static_cast<int>(names.size()) + 1, chart);
  // The next block starts below this one and below its chart.
  return std::max(top + count + 1, head + kChartRows) + 1;
}

// Title, axes from 0, grid and legend, as every chart of the workbook has them.
void Writer::dress(lxw_chart* chart, const std::string& title, const std::string& x_name, const std::string& y_name) {
  xlsx().chart_title_set_name(chart, keep(title));
  lxw_chart_font title_font = {.size = 12, .bold = LXW_EXPLICIT_FALSE};
  xlsx().chart_title_set_name_font(chart, &title_font);
  xlsx().chart_axis_set_name(chart->x_axis, keep(x_name));
  xlsx().chart_axis_set_name(chart->y_axis, keep(y_name));
  xlsx().chart_axis_set_min(chart->x_axis, 0);
  xlsx().chart_axis_set_min(chart->y_axis, 0);
  lxw_chart_line grid = {.color = colour(kPaperGrid), .none = 0, .width = 0.5};
  xlsx().chart_axis_major_gridlines_set_visible(chart->x_axis, LXW_TRUE);
  xlsx().chart_axis_major_gridlines_set_line(chart->x_axis, &grid);
  xlsx().chart_axis_major_gridlines_set_line(chart->y_axis, &grid);
  xlsx().chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
}

void Writer::place(lxw_worksheet* ws, int row, int col, lxw_chart* chart) {
  lxw_chart_options options = {
      .x_offset = 10, .y_offset = 0, .x_scale = kChartWidth / 480.0, .y_scale = kChartHeight / 288.0};
  check(xlsx().worksheet_insert_chart_opt(ws, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), chart, &options));
}

// The peaks of one design rainfall against the storm duration: a column of
// durations, one column of peaks per method (the critical one in bold), and
// beside them a chart of peak against duration, a curve with markers per
// method.
int Writer::peaks_by_duration(lxw_worksheet* ws, int row, const PointResults& point, const workbook::SweepChart& sweep,
                              const std::string& sheet_name) {
  std::string rain_name = sweep.return_period > 0 ? std::to_string(sweep.return_period) + " yr"
                                                  : "rainfall " + std::to_string(sweep.rainfall);
  std::string q = " (" + workbook::cubic_metres_per_second() + ")";
  text(ws, row++, 0,
       "Peak against storm duration, rainfall " + std::to_string(sweep.rainfall) + ": " + rain_name +
           " (the deck's duration " + std::to_string(sweep.deck_duration) + " h)",
       heading_);
  text(ws, row++, 0,
       "in bold: the critical duration of each method, as on the sheet " + std::string(workbook::kCriticalSheet),
       note_);
  int head = row++;
  int top = row;
  std::vector<std::string> names = {"storm duration (h)"};
  for (const std::string& m : sweep.methods) names.push_back(m + q);
  header_row(ws, head, 0, names);
  const int count = static_cast<int>(sweep.durations.size());
  for (int d = 0; d < count; ++d) integer(ws, top + d, 0, sweep.durations[static_cast<std::size_t>(d)]);

  lxw_chart* chart = xlsx().workbook_add_chart(book_, LXW_CHART_SCATTER_STRAIGHT_WITH_MARKERS);
  const char* sheet = keep(sheet_name);
  for (std::size_t m = 0; m < sweep.methods.size(); ++m) {
    const int col = 1 + static_cast<int>(m);
    for (int d = 0; d < count; ++d) {
      const std::optional<float>& peak = sweep.peaks[m][static_cast<std::size_t>(d)];
      if (!peak) continue;
      bool is_critical = sweep.durations[static_cast<std::size_t>(d)] == sweep.critical[m];
      number(ws, top + d, col, *peak, is_critical ? critical_format() : number2_);
    }
    lxw_chart_series* s = xlsx().chart_add_series(chart, nullptr, nullptr);
    xlsx().chart_series_set_categories(s, sheet, static_cast<lxw_row_t>(top), 0, static_cast<lxw_row_t>(top + count - 1), 0);
    xlsx().chart_series_set_values(s, sheet, static_cast<lxw_row_t>(top), static_cast<lxw_col_t>(col),
                            static_cast<lxw_row_t>(top + count - 1), static_cast<lxw_col_t>(col));
    xlsx().chart_series_set_name(s, keep(sweep.methods[m]));
    PaperStyle style = paper_series(static_cast<int>(m));
    lxw_chart_line line = {.color = colour(style.colour), .none = 0, .width = 1.5, .dash_type = kDashes[m % 8]};
    xlsx().chart_series_set_line(s, &line);
    xlsx().chart_series_set_marker_type(s, kMarkers[m % 8]);
    xlsx().chart_series_set_marker_size(s, 5);
    lxw_chart_line edge = {.color = colour(style.colour), .none = 0, .width = 0.75};
    xlsx().chart_series_set_marker_line(s, &edge);
    lxw_chart_fill fill = {.color = colour(style.colour), .none = 0, .transparency = 0};
    xlsx().chart_series_set_marker_fill(s, &fill);
  }
  dress(chart, cell_text(point.name) + ", " + rain_name + ": peak against storm duration", "storm duration (h)",
        "peak" + q);
  place(ws, head, static_cast<int>(names.size()) + 1, chart);
  return std::max(top + count + 1, head + kChartRows) + 1;
}

void Writer::point(const RunResults& results, const PointResults& point, const std::string& sheet_name) {
  lxw_worksheet* ws = xlsx().workbook_add_worksheet(book_, keep(sheet_name));
  if (ws == nullptr) {
    check(LXW_ERROR_SHEETNAME_ALREADY_USED);
    return;
  }
  int row = 0;
  text(ws, row, 0, "point", heading_);
  text(ws, row++, 1, cell_text(point.name), heading_);
  text(ws, row, 0, "project");
  text(ws, row++, 1, cell_text(results.title));
  if (!point.complete) {
    text(ws, row++, 0, "The run stopped within this point: this sheet holds what the report holds up to the stop.",
         stopped_);
  }
  row = basin(ws, row + 1, point);
  row = warnings(ws, row + 1, point);
  row = rainfall(ws, row + 1, point);
  row = unit_hydrographs(ws, row + 1, point);
  row += 1;
  for (std::size_t i = 1; i <= point.rainfalls.size(); ++i)
    row = floods(ws, row, point, static_cast<int>(i), sheet_name);
  // Floods of rainfalls beyond those recorded (not expected, but shown).
  int last = 0;
  for (const FloodSeries& f : point.floods) last = std::max(last, f.rainfall);
  for (int i = static_cast<int>(point.rainfalls.size()) + 1; i <= last; ++i)
    row = floods(ws, row, point, i, sheet_name);
  for (const workbook::SweepChart& sweep : workbook::sweep_charts(point))
    row = peaks_by_duration(ws, row, point, sweep, sheet_name);
  check(xlsx().worksheet_set_column(ws, 0, 0, 22, nullptr));
  check(xlsx().worksheet_set_column(ws, 1, 60, 13, nullptr));
}

}  // namespace

bool workbook_built() { return true; }
std::string workbook_library_version() { return LXW_VERSION; }

std::string workbook_library_missing() {
  std::string why;
  workbook::library(why);
  return why;
}

std::string write_workbook(const RunResults& results, const std::string& path) {
  if (std::string why = workbook_library_missing(); !why.empty()) return "the workbook library cannot be loaded: " + why;
  lxw_workbook_options options = {};
  lxw_workbook* book = xlsx().workbook_new_opt(path.c_str(), &options);
  if (book == nullptr) return "the workbook could not be started (out of memory)";
  std::string title = cell_text(results.title);
  std::string subject = "Design floods of " + cell_text(results.deck);
  lxw_doc_properties properties = {};
  properties.title = title.data();
  properties.subject = subject.data();
  properties.created = creation_time(results);
  Writer writer(book);
  lxw_error set = xlsx().workbook_set_properties(book, &properties);
  writer.summary(results);
  if (workbook::any_sweep(results)) {
    writer.critical_durations(results);
    writer.sweep(results);
  }
  std::vector<std::string> names = workbook::point_sheet_names(results);
  for (std::size_t p = 0; p < results.points.size(); ++p) writer.point(results, results.points[p], names[p]);
  lxw_error closed = LXW_NO_ERROR;
  {
    // The library formats the creation time with gmtime(), whose result the
    // C library keeps in one buffer for the whole process: one workbook at
    // a time is written out.
    static std::mutex closing;
    const std::lock_guard<std::mutex> lock(closing);
    closed = xlsx().workbook_close(book);  // writes the file and frees the workbook
  }
  for (lxw_error e : {set, writer.error(), closed}) {
    if (e != LXW_NO_ERROR) return std::string("the workbook library: ") + xlsx().lxw_strerror(e);
  }
  return {};
}

}  // namespace ruven
