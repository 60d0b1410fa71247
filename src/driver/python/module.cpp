// The Python module `ruven`: a deck's results as data for notebooks, and the
// stages' single computations. Numbers are the program's single-precision
// values: NumPy float32 arrays where NumPy is installed (plain lists of
// Python floats otherwise, each the shortest decimal that reads back as the
// same float32), data frames where pandas is installed.
//
// The module computes with the GIL released, so threads run decks at once.
// Nothing the run raises reaches the interpreter as a crash: a stop is
// ruven.DeckStopped (or ruven.Error for a single computation), a value out
// of range ValueError, memory exhausted MemoryError.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <new>
#include <string>
#include <vector>

#include "core/encoding.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/stop.h"
#include "driver/run.h"
#include "driver/python/deck_run.h"
#include "driver/python/entries.h"
#include "driver/python/tables.h"
#include "report/run_results.h"
#include "sweep/duration_list.h"

namespace py = pybind11;

namespace ruven::python {

namespace {

std::string utf8(std::string_view euc_kr) { return euc_kr_to_utf8(euc_kr); }

bool importable(const char* name) {
  try {
    py::module_::import(name);
    return true;
  } catch (const py::error_already_set&) {
    return false;
  }
}

// A series as NumPy float32, or a list of floats without NumPy.
py::object floats(const std::vector<float>& values) {
  if (importable("numpy")) {
    py::array_t<float> a(static_cast<py::ssize_t>(values.size()));
    std::copy(values.begin(), values.end(), a.mutable_data());
    return a;
  }
  py::list l;
  for (float v : values) l.append(std::stod(shortest_string(v)));
  return l;
}

py::object column_object(const Column& c, bool frame) {
  const std::size_t n = c.cells.size();
  if (c.kind == Column::Kind::Real && importable("numpy")) {
    py::array_t<float> a(static_cast<py::ssize_t>(n));
    float* out = a.mutable_data();
    for (std::size_t i = 0; i < n; ++i) {
      const float* v = std::get_if<float>(&c.cells[i]);
      out[i] = v ? *v : std::numeric_limits<float>::quiet_NaN();
    }
    return a;
  }
  py::list l;
  bool missing = false;
  for (const Cell& cell : c.cells) {
    if (const auto* s = std::get_if<std::string>(&cell)) {
      l.append(*s);
    } else if (const auto* i = std::get_if<int>(&cell)) {
      l.append(*i);
    } else if (const auto* f = std::get_if<float>(&cell)) {
      l.append(std::stod(shortest_string(*f)));
    } else {
      l.append(py::none());
      missing = true;
    }
  }
  // In a frame an integer column with missing cells keeps its integers.
  if (frame && c.kind == Column::Kind::Integer && missing) {
    return py::module_::import("pandas").attr("array")(l, py::arg("dtype") = "Int64");
  }
  return l;
}

// A table as a pandas data frame, or a dict of columns without pandas.
py::object table_object(const Table& t) {
  const bool frame = importable("pandas");
  py::dict columns;
  for (const Column& c : t.columns()) columns[py::str(c.name)] = column_object(c, frame);
  if (!frame) return columns;
  py::list names;
  for (const Column& c : t.columns()) names.append(c.name);
  return py::module_::import("pandas").attr("DataFrame")(columns, py::arg("columns") = names);
}

// The lines of a stop as the console shows them, UTF-8.
std::vector<std::string> stop_lines(const RunStop& stop) {
  std::vector<std::string> lines;
  for (const Record& r : stop.console_records) {
    if (r.bytes.size() > 1) lines.push_back(utf8(r.bytes.substr(1)));
  }
  for (const std::string& l : stop.console_lines) lines.push_back(utf8(l));
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += (text.empty() ? "" : "\n") + l;
  return text;
}

// Raises ruven.Error with the lines of a stage's stop.
[[noreturn]] void raise_stop(const RunStop& stop) {
  const std::vector<std::string> lines = stop_lines(stop);
  py::object error = py::module_::import("ruven").attr("Error");
  py::object e = error(joined(lines));
  e.attr("lines") = lines;
  PyErr_SetObject(error.ptr(), e.ptr());
  throw py::error_already_set();
}

// Runs a single computation with the GIL released; its faults become Python
// exceptions.
template <class F>
auto computed(F f) -> decltype(f()) {
  try {
    py::gil_scoped_release free;
    return f();
  } catch (const RunStop& stop) {
    raise_stop(stop);
  } catch (const ValueRefused& refused) {
    throw py::value_error(refused.message);
  }
}

// The results of a deck and its console, as Python sees them.
struct Deck {
  RunResults results;
  std::string console;  // UTF-8
};

// The run date: a datetime.date, a text YYYY-MM-DD, or None for the one the
// program takes (RUVEN_RUN_DATE, else today's).
RunDate run_date_of(const py::object& date) {
  if (date.is_none()) return run_date_from_environment();
  const std::string text =
      py::isinstance<py::str>(date) ? date.cast<std::string>() : py::str(date.attr("isoformat")()).cast<std::string>();
  int y = 0, m = 0, d = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3 || m < 1 || m > 12 || d < 1 || d > 31) {
    throw py::value_error("date = " + text + " : IT MUST BE A DATE YYYY-MM-DD");
  }
  return {static_cast<std::int16_t>(y), static_cast<std::int16_t>(m), static_cast<std::int16_t>(d)};
}

// The durations of a sweep: a list as the command line takes it ("1-48"), or
// an iterable of whole hours.
std::vector<int> durations_of(const py::object& durations) {
  if (durations.is_none()) return {};
  std::string text;
  if (py::isinstance<py::str>(durations)) {
    text = durations.cast<std::string>();
  } else {
    for (py::handle h : durations) text += (text.empty() ? "" : ",") + std::to_string(h.cast<long long>());
  }
  const DurationList list = parse_duration_list(text);
  if (list.hours.empty()) throw py::value_error(message_line(Msg::DurationListRefused, {list.fault}));
  return list.hours;
}

py::object run_deck_entry(const py::object& path, const std::string& cad_version, bool write_files,
                          const py::object& durations, const py::object& depths, bool strict, const py::object& date,
                          bool csv, bool report, bool xlsx) {
  DeckRequest request;
  request.path = py::str(py::module_::import("os").attr("fspath")(path));
  if (cad_version != "new" && cad_version != "old") {
    throw py::value_error(message_line(Msg::LibraryCadVersion, {cad_version}));
  }
  request.cad_answer = cad_version == "new" ? 'Y' : 'N';
  request.write_files = write_files;
  request.strict = strict;
  // Read here, under the GIL: the environment is not read while Python may
  // change it.
  request.date = run_date_of(date);
  request.durations = durations_of(durations);
  if (!depths.is_none()) {
    if (request.durations.empty()) throw py::value_error(message_line(Msg::DepthsNeedDurations, {}));
    request.depths_file = py::str(py::module_::import("os").attr("fspath")(depths)).cast<std::string>();
  }
  request.side.csv = csv;
  request.side.page = report;
  request.side.workbook = xlsx;
  request.side.critical = !request.durations.empty();

  // std::bad_alloc and std::exception reach Python as MemoryError and
  // RuntimeError (pybind11 translates them); a stop is the run's own outcome.
  DeckOutcome outcome;
  try {
    py::gil_scoped_release free;
    outcome = run_deck(request);
  } catch (const RunStop& stop) {
    raise_stop(stop);
  }

  py::object results = py::none();
  if (outcome.results) results = py::cast(Deck{std::move(*outcome.results), utf8(outcome.console)});
  if (outcome.exit_status == 0) return results;

  // The stop: its lines without the closing "Stop - Program terminated.".
  std::vector<std::string> lines;
  for (const std::string& l : outcome.stop_lines) lines.push_back(utf8(l));
  const std::string closing = message_line(Msg::ProgramTerminated, {});
  if (!lines.empty() && lines.back() == closing.substr(closing.empty() ? 0 : 1)) lines.pop_back();
  py::object stopped = py::module_::import("ruven").attr("DeckStopped");
  py::object e = stopped(joined(lines));
  e.attr("lines") = lines;
  e.attr("results") = results;
  e.attr("exit_status") = outcome.exit_status;
  e.attr("console") = utf8(outcome.console);
  PyErr_SetObject(stopped.ptr(), e.ptr());
  throw py::error_already_set();
}

std::vector<float> list_of(const py::object& values) {
  std::vector<float> out;
  if (values.is_none()) return out;
  for (py::handle h : values) out.push_back(h.cast<float>());
  return out;
}

std::optional<float> optional_float(const py::object& v) {
  if (v.is_none()) return std::nullopt;
  return v.cast<float>();
}

}  // namespace

}  // namespace ruven::python

using namespace ruven;
using namespace ruven::python;

PYBIND11_MODULE(ruven, m) {
  m.doc() = "RUVEN design floods as data: run a deck and take its results as arrays and data frames.";

  py::object error = py::reinterpret_steal<py::object>(
      PyErr_NewExceptionWithDoc("ruven.Error", "A computation of RUVEN stopped; `lines` holds its messages.", nullptr, nullptr));
  m.attr("Error") = error;
  m.attr("DeckStopped") = py::reinterpret_steal<py::object>(PyErr_NewExceptionWithDoc(
      "ruven.DeckStopped",
      "A deck stopped as the program stops it (exit status 1, or 3 under strict). `lines`: the console's "
      "lines of the stop (UTF-8); `results`: the DeckResults computed before it (None when the deck's files "
      "were not reached); `console`: the whole console; `exit_status`: the program's.",
      error.ptr(), nullptr));

  py::class_<RainfallSeries>(m, "Rainfall", "One design rainfall of a point.")
      .def_readonly("index", &RainfallSeries::index, "1-based, as the point record's drawing indexes count them")
      .def_property_readonly("label", [](const RainfallSeries& r) { return utf8(r.label); },
                             "a measured storm's label; empty for a design storm")
      .def_readonly("return_period", &RainfallSeries::return_period, "years; 0 for a measured storm")
      .def_property_readonly("rain", [](const RainfallSeries& r) { return floats(r.rain); },
                             "mm in step k (element k-1), from (k-1)*dt to k*dt")
      .def_property_readonly("effective", [](const RainfallSeries& r) { return floats(r.effective); },
                             "mm of it that runs off")
      .def("__repr__", [](const RainfallSeries& r) {
        return "<Rainfall " + std::to_string(r.index) + " " + utf8(r.name()) + ">";
      });

  py::class_<UnitCurve>(m, "UnitHydrograph", "A unit hydrograph of a point (m3/s per mm in one unit time).")
      .def_property_readonly("method", [](const UnitCurve& u) { return utf8(u.method); })
      .def_property_readonly("ordinates", [](const UnitCurve& u) { return floats(u.ordinates); },
                             "ordinate n (element n-1) at n unit times")
      .def("__repr__", [](const UnitCurve& u) { return "<UnitHydrograph " + utf8(u.method) + ">"; });

  py::class_<FloodSeries>(m, "Flood", "The flood of one method for one rainfall; ordinate n (element n-1) at n*dt.")
      .def_property_readonly("method", [](const FloodSeries& f) { return utf8(f.method); })
      .def_readonly("rainfall", &FloodSeries::rainfall, "1-based index into Point.rainfalls")
      .def_property_readonly("own", [](const FloodSeries& f) { return floats(f.own); }, "the method's hydrograph, m3/s")
      .def_property_readonly("upstream", [](const FloodSeries& f) { return floats(f.upstream); },
                             "below an upstream inflow: the inflow as the deck gives it (else empty)")
      .def_property_readonly("routed", [](const FloodSeries& f) { return floats(f.routed); },
                             "the inflow routed to the point (Muskingum)")
      .def_property_readonly("composed", [](const FloodSeries& f) { return floats(f.composed); }, "own + routed")
      .def_readonly("storage", &FloodSeries::storage, "Muskingum K of the routing, h")
      .def_readonly("ratio", &FloodSeries::ratio, "Muskingum X of the routing")
      .def_readonly("rain_sum", &FloodSeries::rain_sum, "R, mm")
      .def_readonly("effective_sum", &FloodSeries::effective_sum, "E, mm")
      .def_readonly("peak", &FloodSeries::peak, "the summary's peak, m3/s (None when a stop came in the routing)")
      .def_readonly("time_of_peak", &FloodSeries::time_of_peak, "h")
      .def_readonly("volume", &FloodSeries::volume, "million m3")
      .def("__repr__", [](const FloodSeries& f) {
        return "<Flood " + utf8(f.method) + " rainfall " + std::to_string(f.rainfall) + ">";
      });

  py::class_<FormulaPeaks>(m, "FormulaPeaks", "The peaks of a formula without a hydrograph (rational, Kajiyama).")
      .def_property_readonly("method", [](const FormulaPeaks& f) { return utf8(f.method); })
      .def_property_readonly("peaks", [](const FormulaPeaks& f) { return floats(f.peak); }, "m3/s per rainfall");

  py::class_<SweptPeak>(m, "SweptPeak")
      .def_readonly("duration", &SweptPeak::duration, "h")
      .def_readonly("peak", &SweptPeak::peak, "m3/s")
      .def_readonly("time_of_peak", &SweptPeak::time_of_peak, "h")
      .def_readonly("volume", &SweptPeak::volume, "million m3");

  py::class_<DurationSweep>(m, "DurationSweep", "One method and design rainfall over the durations of a sweep.")
      .def_property_readonly("method", [](const DurationSweep& s) { return utf8(s.method); })
      .def_readonly("rainfall", &DurationSweep::rainfall)
      .def_readonly("return_period", &DurationSweep::return_period)
      .def_readonly("deck_duration", &DurationSweep::deck_duration)
      .def_readonly("deck_peak", &DurationSweep::deck_peak)
      .def_readonly("peaks", &DurationSweep::peaks)
      .def_property_readonly("critical", [](const DurationSweep& s) -> std::optional<SweptPeak> {
        const SweptPeak* c = s.critical();
        return c ? std::optional<SweptPeak>(*c) : std::nullopt;
      });

  py::class_<PointResults>(m, "Point", "One calculation point of a deck.")
      .def_property_readonly("name", [](const PointResults& p) { return utf8(p.name); })
      .def_readonly("unit_time", &PointResults::unit_time, "h")
      .def_readonly("curve_number", &PointResults::curve_number)
      .def_readonly("distribution", &PointResults::distribution, "REAL, MONO, HUFF or DENS")
      .def_readonly("rainfalls", &PointResults::rainfalls)
      .def_readonly("basin", &PointResults::basin, "False when the run stopped before the basin was written")
      .def_readonly("area", &PointResults::area, "km2")
      .def_readonly("channel_length", &PointResults::channel_length, "km")
      .def_readonly("travel_time", &PointResults::travel_time, "h")
      .def_readonly("velocity", &PointResults::velocity, "m/s")
      .def_property_readonly("time_area", [](const PointResults& p) { return floats(p.time_area); },
                             "km2 per band m (0-based): travel times m*dt to (m+1)*dt")
      .def_readonly("formulas", &PointResults::formulas)
      .def_readonly("unit_hydrographs", &PointResults::units)
      .def_readonly("floods", &PointResults::floods)
      .def_property_readonly("warnings",
                             [](const PointResults& p) {
                               std::vector<std::pair<std::string, std::string>> w;
                               for (const PointWarning& x : p.warnings) w.emplace_back(x.name, utf8(x.text));
                               return w;
                             },
                             "(name, console line) per warning")
      .def_readonly("sweeps", &PointResults::sweeps)
      .def_readonly("complete", &PointResults::complete, "False: the run stopped within this point")
      .def("__repr__", [](const PointResults& p) { return "<Point " + utf8(p.name) + ">"; });

  py::class_<Deck>(m, "DeckResults",
                   "A deck's results. The tables have the columns of the CSV tables --csv writes; each is a "
                   "pandas DataFrame where pandas is installed, else a dict of columns.")
      .def_property_readonly("deck", [](const Deck& d) { return utf8(d.results.deck); }, "the deck file as opened")
      .def_property_readonly("title", [](const Deck& d) { return utf8(d.results.title); })
      .def_property_readonly("date",
                             [](const Deck& d) {
                               return py::module_::import("datetime")
                                   .attr("date")(d.results.year, d.results.month, d.results.day);
                             })
      .def_property_readonly("complete", [](const Deck& d) { return d.results.complete; })
      .def_property_readonly("points", [](const Deck& d) { return d.results.points; })
      .def_readonly("console", &Deck::console, "the console of the run, UTF-8")
      .def("peaks", [](const Deck& d) { return table_object(peaks_table(d.results)); },
           "point, method, rainfall_index, return_period_yr, rainfall_label, peak_m3s, time_of_peak_h, "
           "volume_million_m3: one row per point, method and rainfall, in the summary's order")
      .def("hydrographs", [](const Deck& d) { return table_object(hydrographs_table(d.results)); },
           "point, method, rainfall_index, return_period_yr, rainfall_label, kind (own/composed), time_h, "
           "discharge_m3s: one row per ordinate, from t = 0")
      .def("rainfall", [](const Deck& d) { return table_object(rainfall_table(d.results)); },
           "point, rainfall_index, return_period_yr, rainfall_label, step, time_start_h, time_end_h, rain_mm, "
           "effective_mm")
      .def("unit_hydrographs", [](const Deck& d) { return table_object(unit_hydrographs_table(d.results)); },
           "point, method, time_h, ordinate_m3s_per_mm")
      .def("inflow", [](const Deck& d) { return table_object(inflow_table(d.results)); },
           "point, method, rainfall_index, return_period_yr, rainfall_label, time_h, upstream_m3s, routed_m3s")
      .def("warnings", [](const Deck& d) { return table_object(warnings_table(d.results)); }, "point, warning, text")
      .def("critical", [](const Deck& d) { return table_object(critical_table(d.results)); },
           "the sweep: point, method, return_period_yr, duration_h, peak_m3s, time_of_peak_h, volume_million_m3")
      .def("critical_durations", [](const Deck& d) { return table_object(critical_durations_table(d.results)); },
           "the sweep's console table: point, method, return_period_yr, critical_duration_h, peak_m3s, "
           "deck_duration_h, deck_peak_m3s")
      .def("__repr__", [](const Deck& d) {
        return "<DeckResults " + utf8(d.results.deck) + ", " + std::to_string(d.results.points.size()) + " points" +
               (d.results.complete ? "" : ", stopped") + ">";
      });

  m.def("run_deck", &run_deck_entry, py::arg("path"), py::kw_only(), py::arg("cad_version") = "new",
        py::arg("write_files") = true, py::arg("durations") = py::none(), py::arg("depths") = py::none(),
        py::arg("strict") = false, py::arg("date") = py::none(), py::arg("csv") = false, py::arg("report") = false,
        py::arg("xlsx") = false,
        R"(Runs a deck as `ruven [options] PATH` does and returns its DeckResults.

path: the deck as the program takes its name ("examples/RIVER", "RIVER.DAT"); a path of more than the
  dialogue's 50 bytes runs in the deck's folder under its own name.
cad_version: "new" (CAD version 14 or later) or "old", as --cad-version.
write_files: True writes the .OUT, .SUM and .SCR (and the files csv, report, xlsx and the sweep ask for)
  beside the deck, as the program does. False writes nothing anywhere the caller sees: the deck is copied
  into a private scratch folder under TMPDIR, run there and the folder removed with everything in it.
durations: the storm durations of a sweep, h: "1-48", "1-72:3" or an iterable such as range(1, 49).
depths: the site's probability rainfall for the sweep (CSV), as --depths.
strict: stop at the first warning (exit status 3), as --strict.
date: the run date of the headers (datetime.date or "YYYY-MM-DD"); None: RUVEN_RUN_DATE or today.
csv, report, xlsx: also write the CSV tables, the report page, the workbook (with write_files).

A stop raises ruven.DeckStopped with the console's lines of the stop and the results before it.)");

  m.def(
      "unit_hydrograph",
      [](const std::string& method, float dt, const py::object& area, const py::object& length,
         const py::object& travel_time, const py::object& time_area, const py::object& storage_ratio, float factor) {
        UnitHydrographInput in{method,
                               dt,
                               optional_float(area),
                               optional_float(length),
                               optional_float(travel_time),
                               list_of(time_area),
                               optional_float(storage_ratio),
                               factor};
        return floats(computed([&] { return unit_hydrograph(in); }));
      },
      py::arg("method"), py::kw_only(), py::arg("dt"), py::arg("area") = py::none(), py::arg("length") = py::none(),
      py::arg("travel_time") = py::none(), py::arg("time_area") = py::none(), py::arg("storage_ratio") = py::none(),
      py::arg("factor") = 1.0f,
      R"(The unit hydrograph of one method, as a point of a deck with these values gets it.

method: the deck's keyword: "NAKA" (Nakayasu: area, length), "SCSU" (SCS: area, travel_time),
  "CLAR" (Clark: time_area, travel_time, storage_ratio), "RRL" (time_area).
dt: unit time, h. area: basin area, km2. length: main channel length, km. travel_time: h.
time_area: km2 per band of one unit time of travel time (the point's time-area diagram).
storage_ratio: Clark's R = K / travel time. factor: multiplies every ordinate (the deck's factor).
Returns ordinate n (element n-1) in m3/s per mm of effective rainfall in one unit time.)");

  m.def(
      "design_storm",
      [](const std::string& distribution, float depth, int duration, float dt, float curve_number,
         const py::object& exponent, const py::object& peak_time, const py::object& huff) {
        StormInput in{distribution, depth,          duration, dt, curve_number, optional_float(exponent),
                      optional_float(peak_time), list_of(huff)};
        const Storm s = computed([&] { return design_storm(in); });
        return py::make_tuple(floats(s.rain), floats(s.effective));
      },
      py::arg("distribution"), py::kw_only(), py::arg("depth"), py::arg("duration"), py::arg("dt"),
      py::arg("curve_number"), py::arg("exponent") = py::none(), py::arg("peak_time") = py::none(),
      py::arg("huff") = py::none(),
      R"(One design storm and its effective rainfall, as a point's storm record builds it.

distribution: "MONO" (Mononobe: exponent, peak_time) or "HUFF" (huff: one ordinate per step).
depth: mm over the storm. duration: whole hours. dt: unit time, h. curve_number: SCS CN of the point.
exponent: the Mononobe exponent. peak_time: h from the start of the storm to its peak block.
Returns (rain, effective): mm in step k (element k-1), from (k-1)*dt to k*dt.)");

  m.def(
      "route_muskingum",
      [](const py::object& inflow, float k, float x, float dt) {
        const std::vector<float> in = list_of(inflow);
        return floats(computed([&] { return route_muskingum(in, k, x, dt); }));
      },
      py::arg("inflow"), py::arg("k"), py::arg("x"), py::arg("dt"),
      R"(An upstream inflow routed down the channel to the point (Muskingum).

inflow: m3/s, one ordinate per unit time (at most 200). k: storage constant K, h. x: ratio constant X.
dt: unit time, h. Returns the 200 outflow ordinates the program computes (the first is 0; the rest go
on after the inflow ends, so the recession reaches the point).)");

  m.def(
      "flood_hydrograph",
      [](const py::object& unit, const py::object& effective, float dt) {
        const std::vector<float> u = list_of(unit);
        const std::vector<float> e = list_of(effective);
        const Flood f = computed([&] { return flood_hydrograph(u, e, dt); });
        py::dict d;
        d["discharge"] = floats(f.discharge);
        d["peak"] = f.peak;
        d["time_of_peak"] = f.time_of_peak;
        d["volume"] = f.volume;
        return d;
      },
      py::arg("unit"), py::arg("effective"), py::arg("dt"),
      R"(The flood hydrograph of an effective rainfall under a unit hydrograph (their convolution).

unit: m3/s per mm (at most 100 ordinates). effective: mm per step (at most 240). dt: unit time, h.
Returns a dict: discharge (ordinate n at n*dt, m3/s), peak (m3/s), time_of_peak (h), volume (million m3).)");
}
