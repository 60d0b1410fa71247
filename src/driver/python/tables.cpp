/*
 * Turns the results of a run into column-wise tables, one builder function per table. Each builder
 * declares its columns, walks the points in their stored order and hands whole rows to Table::add,
 * which spreads the cells over the columns. Texts first pass through Table::text, which stores
 * each distinct string once and gives back a cell holding its number, so a text cell has meaning
 * only in the table that made it. Cells match columns by position alone: a builder's column list
 * and its rows must be changed together.
 */
#include "driver/python/tables.h"

#include <stdexcept>

namespace ruven::python {

namespace {

using K = Column::Kind;

// The three columns that name a rainfall: its index in the point, its return
// period (missing for a measured storm) and the measured storm's label
// (missing for a design storm).
struct RainfallCells {
  Cell index, period, label;
};

// The index counts from 1. One outside the point's rainfalls keeps its number but gets no period
// or label, so the row is still written.
RainfallCells rainfall_cells(Table& t, const PointResults& p, int index) {
  const std::size_t at = static_cast<std::size_t>(index - 1);
  if (index < 1 || at >= p.rainfalls.size()) return {index, {}, {}};
  const RainfallSeries& r = p.rainfalls[at];
  // A return period of 0 and an empty label become missing cells. The empty label never reaches
  // t.text, so it adds no entry to the table's texts.
  return {r.index, r.return_period != 0 ? Cell(r.return_period) : Cell(), r.label.empty() ? Cell() : t.text(r.label)};
}

// The time of ordinate n of a point's series, n unit times after the start
// of the storm, as the tables compute it.
float time_of(std::size_t n, float dt) { return static_cast<float>(n) * dt; }

// The match is exact apart from missing cells, which fit everywhere. An int cell does not fit a
// Real column, so builders write a zero time or discharge as 0.0f, not 0.
bool fits(Column::Kind column, Cell::Kind cell) {
  switch (cell) {
    case Cell::Kind::Missing:
      return true;
    case Cell::Kind::Text:
      return column == K::Text;
    case Cell::Kind::Integer:
      return column == K::Integer;
    case Cell::Kind::Real:
      return column == K::Real;
  }
  return false;
}

}  // namespace

Table::Table(std::initializer_list<std::pair<const char*, Column::Kind>> columns) {
  for (const auto& [name, kind] : columns) columns_.push_back({name, kind, {}, {}, {}});
}

Cell Table::text(std::string_view utf8) {
  // The candidate number is the size of texts_ before the insertion, that is, the position the new
  // text will take. With two texts stored a new one gets 2, while a known one keeps its old number
  // and texts_ stays as it is.
  const auto [at, added] = numbers_.try_emplace(std::string(utf8), static_cast<std::int32_t>(texts_.size()));
  if (added) texts_.emplace_back(utf8);
  return Cell::text(at->second);
}

// Each column fills only one of its two value arrays, so only that one is reserved. The missing
// marks are left out, as many columns never need them.
void Table::reserve(std::size_t rows) {
  for (Column& c : columns_) {
    if (c.kind == K::Real) {
      c.reals.reserve(rows);
    } else {
      c.integers.reserve(rows);
    }
  }
}

void Table::add(std::initializer_list<Cell> cells) {
  if (cells.size() > columns_.size()) throw std::logic_error("a table row of more cells than columns");
  const Cell* cell = cells.begin();
  for (Column& c : columns_) {
    // Columns beyond the cells given are filled with missing cells, so every column grows by one
    // value per row.
    const Cell v = cell != cells.end() ? *cell++ : Cell();
    if (!fits(c.kind, v.kind())) throw std::logic_error("a table cell of another kind than its column " + c.name);
    const bool missing = v.kind() == Cell::Kind::Missing;
    if (c.kind == K::Real) {
      c.reals.push_back(missing ? 0.0f : v.real());
    } else {
      c.integers.push_back(missing ? 0 : v.integer());
    }
    // The marks start with the first missing cell. If that comes when rows_ is 3, the resize adds
    // three zeros for the earlier rows and the push makes four entries. From then on each row adds
    // a mark, and the resize changes nothing.
    if (missing || !c.missing.empty()) {
      c.missing.resize(rows_, 0);
      c.missing.push_back(missing ? 1 : 0);
    }
  }
  // Counted only after all columns are filled, because the resize above needs the number of rows
  // before this one.
  ++rows_;
}

Table peaks_table(const RunResults& r) {
  Table t{{"point", K::Text},        {"method", K::Text},          {"rainfall_index", K::Integer},
          {"return_period_yr", K::Integer}, {"rainfall_label", K::Text}, {"peak_m3s", K::Real},
          {"time_of_peak_h", K::Real}, {"volume_million_m3", K::Real}};
  for (const PointResults& p : r.points) {
    const Cell point = t.text(p.name);
    for (const PeakRow& row : peak_rows(p)) {
      // A peak row carries only the number of its rainfall; period and label are looked up in the
      // point.
      const RainfallCells c = rainfall_cells(t, p, row.rainfall);
      t.add({point, t.text(row.method), c.index, c.period, c.label, row.peak,
             row.time_of_peak ? Cell(*row.time_of_peak) : Cell(), row.volume ? Cell(*row.volume) : Cell()});
    }
  }
  return t;
}

Table hydrographs_table(const RunResults& r) {
  Table t{{"point", K::Text},       {"method", K::Text}, {"rainfall_index", K::Integer}, {"return_period_yr", K::Integer},
          {"rainfall_label", K::Text}, {"kind", K::Text},   {"time_h", K::Real},            {"discharge_m3s", K::Real}};
  std::size_t rows = 0;
  for (const PointResults& p : r.points) {
    // Must count as the loops below do: one row at time 0 plus one per ordinate, for each series
    // written. Three own and five composed ordinates give 4 + 6 = 10 rows.
    for (const FloodSeries& s : p.floods) rows += 1 + s.own.size() + (s.routed_flood() ? 1 + s.composed.size() : 0);
  }
  t.reserve(rows);
  const Cell own = t.text("own");
  const Cell composed = t.text("composed");
  for (const PointResults& p : r.points) {
    const Cell point = t.text(p.name);
    for (const FloodSeries& s : p.floods) {
      const Cell method = t.text(s.method);
      const RainfallCells c = rainfall_cells(t, p, s.rainfall);
      // Every hydrograph starts from 0 at t = 0.
      auto series = [&](const Cell& kind, const std::vector<float>& q) {
        t.add({point, method, c.index, c.period, c.label, kind, 0.0f, 0.0f});
        // Ordinate n is stored at n - 1, since the row at time 0 is not part of the vector.
        for (std::size_t n = 1; n <= q.size(); ++n) {
          t.add({point, method, c.index, c.period, c.label, kind, time_of(n, p.unit_time), q[n - 1]});
        }
      };
      series(own, s.own);
      if (s.routed_flood()) series(composed, s.composed);
    }
  }
  return t;
}

Table rainfall_table(const RunResults& r) {
  Table t{{"point", K::Text},      {"rainfall_index", K::Integer}, {"return_period_yr", K::Integer},
          {"rainfall_label", K::Text}, {"step", K::Integer},         {"time_start_h", K::Real},
          {"time_end_h", K::Real},     {"rain_mm", K::Real},         {"effective_mm", K::Real}};
  std::size_t rows = 0;
  for (const PointResults& p : r.points) {
    for (const RainfallSeries& s : p.rainfalls) rows += s.rain.size();
  }
  t.reserve(rows);
  for (const PointResults& p : r.points) {
    const Cell point = t.text(p.name);
    for (const RainfallSeries& s : p.rainfalls) {
      const RainfallCells c = rainfall_cells(t, p, s.index);
      for (std::size_t k = 0; k < s.rain.size(); ++k) {
        Cell effective;
        // Steps beyond the end of the effective series keep the missing cell.
        if (k < s.effective.size()) effective = s.effective[k];
        // Steps count from 1 while times count from 0: with a unit time of 0.5, k = 2 is step 3,
        // from 1.0 to 1.5.
        t.add({point, c.index, c.period, c.label, static_cast<int>(k) + 1, time_of(k, p.unit_time),
               time_of(k + 1, p.unit_time), s.rain[k], effective});
      }
    }
  }
  return t;
}

Table unit_hydrographs_table(const RunResults& r) {
  Table t{{"point", K::Text}, {"method", K::Text}, {"time_h", K::Real}, {"ordinate_m3s_per_mm", K::Real}};
  for (const PointResults& p : r.points) {
    const Cell point = t.text(p.name);
    for (const UnitCurve& u : p.units) {
      const Cell method = t.text(u.method);
      // The curve's starting zero is not among the ordinates, so it gets a row of its own.
      t.add({point, method, 0.0f, 0.0f});
      for (std::size_t n = 1; n <= u.ordinates.size(); ++n) {
        t.add({point, method, time_of(n, p.unit_time), u.ordinates[n - 1]});
      }
    }
  }
  return t;
}

Table inflow_table(const RunResults& r) {
  Table t{{"point", K::Text},          {"method", K::Text}, {"rainfall_index", K::Integer},
          {"return_period_yr", K::Integer}, {"rainfall_label", K::Text}, {"time_h", K::Real},
          {"upstream_m3s", K::Real},    {"routed_m3s", K::Real}};
  std::size_t rows = 0;
  for (const PointResults& p : r.points) {
    for (const FloodSeries& s : p.floods) rows += s.routed.size();
  }
  // One row per routed ordinate and none at time 0, unlike the hydrographs; a flood without routed
  // ordinates adds no rows.
  t.reserve(rows);
  for (const PointResults& p : r.points) {
    const Cell point = t.text(p.name);
    for (const FloodSeries& s : p.floods) {
      const Cell method = t.text(s.method);
      const RainfallCells c = rainfall_cells(t, p, s.rainfall);
      // The inflow is missing after its last ordinate.
      for (std::size_t n = 1; n <= s.routed.size(); ++n) {
        Cell upstream;
        if (n <= s.upstream.size()) upstream = s.upstream[n - 1];
        t.add({point, method, c.index, c.period, c.label, time_of(n, p.unit_time), upstream, s.routed[n - 1]});
      }
    }
  }
  return t;
}

Table warnings_table(const RunResults& r) {
  Table t{{"point", K::Text}, {"warning", K::Text}, {"text", K::Text}};
  for (const PointResults& p : r.points) {
    // The name is looked up per warning, so a point without warnings leaves no text in the table.
    for (const PointWarning& w : p.warnings) t.add({t.text(p.name), t.text(w.name), t.text(w.text)});
  }
  return t;
}

Table critical_table(const RunResults& r) {
  Table t{{"point", K::Text},  {"method", K::Text},         {"return_period_yr", K::Integer}, {"duration_h", K::Integer},
          {"peak_m3s", K::Real}, {"time_of_peak_h", K::Real}, {"volume_million_m3", K::Real}};
  for (const PointResults& p : r.points) {
    for (const DurationSweep& s : p.sweeps) {
      // One row per swept duration. The return period goes in as it is, without the
      // zero-to-missing rule of rainfall_cells.
      for (const SweptPeak& peak : s.peaks) {
        // A peak formula has no time of peak and no volume.
        t.add({t.text(p.name), t.text(s.method), s.return_period, peak.duration, peak.peak,
               s.hydrograph ? Cell(peak.time_of_peak) : Cell(), s.hydrograph ? Cell(peak.volume) : Cell()});
      }
    }
  }
  return t;
}

Table critical_durations_table(const RunResults& r) {
  Table t{{"point", K::Text},    {"method", K::Text},          {"return_period_yr", K::Integer},
          {"critical_duration_h", K::Integer}, {"peak_m3s", K::Real}, {"deck_duration_h", K::Integer},
          {"deck_peak_m3s", K::Real}};
  for (const PointResults& p : r.points) {
    for (const DurationSweep& s : p.sweeps) {
      // May be null; the row is then still written, with the critical duration and peak missing
      // and the deck's own values filled in.
      const SweptPeak* c = s.critical();
      t.add({t.text(p.name), t.text(s.method), s.return_period, c ? Cell(c->duration) : Cell(),
             c ? Cell(c->peak) : Cell(), s.deck_duration, s.deck_peak});
    }
  }
  return t;
}

}  // namespace ruven::python
