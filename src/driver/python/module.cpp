// The Python module `ruven`: a deck's results as data for notebooks, and the
// stages' single computations. Numbers are the program's single-precision
// values: NumPy float32 arrays where NumPy is installed (plain lists of
// Python floats otherwise, each the shortest decimal that reads back as the
// same float32), data frames where pandas is installed.
//
// The module computes with the GIL released, so threads run decks at once,
// and a run ends at once at Ctrl-C (KeyboardInterrupt). Nothing the run
// raises reaches the interpreter as a crash: a stop is ruven.DeckStopped (or
// ruven.Error for a single computation), a value out of range ValueError, a
// value of the wrong type TypeError, memory exhausted MemoryError.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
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

// A line of the console in UTF-8, control bytes blanked as in the tables
// beside the report (the whole console keeps its line ends). The results
// hold their texts in UTF-8 already.
std::string utf8(std::string_view euc_kr) { return deck_text_utf8(euc_kr); }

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

// A column without pandas: a list of plain values (None where missing), or
// NumPy float32 for numbers where NumPy is installed.
py::object column_list(const Column& c, const py::list& texts, bool arrays) {
  const std::size_t n = c.kind == Column::Kind::Real ? c.reals.size() : c.integers.size();
  if (c.kind == Column::Kind::Real && arrays) {
    py::array_t<float> a(static_cast<py::ssize_t>(n));
    float* out = a.mutable_data();
    for (std::size_t i = 0; i < n; ++i) out[i] = c.is_missing(i) ? std::numeric_limits<float>::quiet_NaN() : c.reals[i];
    return a;
  }
  py::list l(static_cast<py::ssize_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    py::object v = py::none();
    if (!c.is_missing(i)) {
      switch (c.kind) {
        case Column::Kind::Text:
          v = texts[static_cast<std::size_t>(c.integers[i])];
          break;
        case Column::Kind::Integer:
          v = py::int_(c.integers[i]);
          break;
        case Column::Kind::Real:
          v = py::float_(std::stod(shortest_string(c.reals[i])));
          break;
      }
    }
    l[static_cast<py::ssize_t>(i)] = std::move(v);
  }
  return l;
}

// A column of a data frame, made as an array at once: texts as an object
// array whose cells refer to one str per text of the table, integers as
// int64 (pandas' Int64 with a mask where cells are missing), numbers as
// float32 (NaN where missing).
py::object column_array(const Column& c, const py::object& text_objects, std::int32_t none) {
  // A column of no rows is an empty list, which pandas makes float64, as the
  // module has always given it; a real column stays float32.
  if (c.reals.empty() && c.integers.empty()) {
    if (c.kind == Column::Kind::Real) return py::array_t<float>(0);
    return py::list();
  }
  if (c.kind == Column::Kind::Real) {
    py::array_t<float> a(static_cast<py::ssize_t>(c.reals.size()));
    float* out = a.mutable_data();
    for (std::size_t i = 0; i < c.reals.size(); ++i) {
      out[i] = c.is_missing(i) ? std::numeric_limits<float>::quiet_NaN() : c.reals[i];
    }
    return a;
  }
  const std::size_t n = c.integers.size();
  if (c.kind == Column::Kind::Text) {
    py::array_t<std::int32_t> numbers(static_cast<py::ssize_t>(n));
    std::int32_t* out = numbers.mutable_data();
    for (std::size_t i = 0; i < n; ++i) out[i] = c.is_missing(i) ? none : c.integers[i];
    return text_objects.attr("__getitem__")(numbers);
  }
  py::array_t<std::int64_t> values(static_cast<py::ssize_t>(n));
  std::int64_t* out = values.mutable_data();
  for (std::size_t i = 0; i < n; ++i) out[i] = c.integers[i];
  if (!c.has_missing()) return values;
  py::array_t<bool> mask(static_cast<py::ssize_t>(n));
  bool* m = mask.mutable_data();
  for (std::size_t i = 0; i < n; ++i) m[i] = c.missing[i] != 0;
  return py::module_::import("pandas").attr("arrays").attr("IntegerArray")(values, mask);
}

// A table as a pandas data frame, or a dict of columns without pandas. Each
// column of the table is freed once it is made, so the table and the frame
// are not both held whole.
py::object table_object(Table table) {
  const bool frame = importable("pandas");
  const bool arrays = importable("numpy");
  py::list texts;
  for (const std::string& s : table.texts()) texts.append(py::str(s));
  py::list names;
  for (const Column& c : table.columns()) names.append(c.name);
  // In a frame the texts are the cells of an object array, the last None,
  // for the missing cells.
  py::object text_objects;
  const auto none = static_cast<std::int32_t>(table.texts().size());
  if (frame) {
    py::list with_none;
    for (py::handle s : texts) with_none.append(s);
    with_none.append(py::none());
    text_objects = py::module_::import("numpy").attr("array")(with_none, py::arg("dtype") = "object");
  }
  py::dict columns;
  for (Column& c : table.columns()) {
    columns[py::str(c.name)] = frame ? column_array(c, text_objects, none) : column_list(c, texts, arrays);
    c = Column{};
  }
  if (!frame) return columns;
  // copy=False: the frame takes the arrays as they are, without first
  // copying them into blocks of one type.
  return py::module_::import("pandas").attr("DataFrame")(columns, py::arg("columns") = names, py::arg("copy") = false);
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

// The arguments as the computations take them. A value of the wrong type is
// a TypeError, a value out of bounds a ValueError, each naming the argument
// and what was given.

[[noreturn]] void refuse_type(const std::string& keyword, const char* wanted, const py::handle& given) {
  throw py::type_error(message_line(Msg::LibraryArgumentType, {keyword, wanted, Py_TYPE(given.ptr())->tp_name}));
}

// A NUL character would end a file name or a word where the system or the
// program takes it, the rest of it silently lost.
void refuse_nul(const py::str& text, const char* keyword) {
  const auto at = text.attr("find")(py::str("\0", 1)).cast<py::ssize_t>();
  if (at >= 0) throw py::value_error(message_line(Msg::LibraryTextNul, {keyword, std::to_string(at)}));
}

// A word or a text: a str (bytes are refused rather than decoded by a
// guess), UTF-8.
std::string text_argument(const py::handle& value, const char* keyword) {
  if (!py::isinstance<py::str>(value)) refuse_type(keyword, "A str", value);
  const py::str text = py::reinterpret_borrow<py::str>(value);
  refuse_nul(text, keyword);
  return text.cast<std::string>();
}

// A file name: a str, or an os.PathLike that gives one, as the system's
// bytes (os.fsencode: a name read from the system comes back as its bytes),
// neither empty nor blank.
std::string path_argument(const py::handle& value, const char* keyword) {
  const py::module_ os = py::module_::import("os");
  py::object name = py::reinterpret_borrow<py::object>(value);
  if (!py::isinstance<py::str>(value)) {
    if (!py::hasattr(value, "__fspath__")) refuse_type(keyword, "A str OR AN os.PathLike", value);
    name = os.attr("fspath")(value);
    if (!py::isinstance<py::str>(name)) refuse_type(keyword, "A str OR AN os.PathLike GIVING A str", name);
  }
  refuse_nul(py::reinterpret_borrow<py::str>(name), keyword);
  const std::string bytes = os.attr("fsencode")(name).cast<std::string>();
  if (bytes.find_first_not_of(' ') == std::string::npos) {
    throw py::value_error(message_line(Msg::LibraryTextBlank, {keyword}));
  }
  return bytes;
}

// A number in single precision: finite, and within its range.
float single(double value, const std::string& keyword) {
  const float f = static_cast<float>(value);
  if (!std::isfinite(value) || !std::isfinite(f)) {
    const std::string given = py::repr(py::float_(value)).cast<std::string>();
    const char* range = std::isfinite(value) ? "AT MOST 3.4028235E+38 IN SIZE (SINGLE PRECISION)" : "A FINITE NUMBER";
    throw py::value_error(message_line(Msg::LibraryValueRange, {keyword, given, range}));
  }
  return f;
}

float number_argument(const py::handle& value, const std::string& keyword) {
  const double v = PyFloat_AsDouble(value.ptr());
  if (v == -1.0 && PyErr_Occurred() != nullptr) {
    PyErr_Clear();
    refuse_type(keyword, "A NUMBER", value);
  }
  return single(v, keyword);
}

// A whole number of hours: an integer (1.5 and 2.0 are refused).
int hours_argument(const py::handle& value, const char* keyword) {
  if (!PyIndex_Check(value.ptr())) refuse_type(keyword, "A WHOLE NUMBER OF HOURS (int)", value);
  const py::object whole = py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr()));
  if (!whole) throw py::error_already_set();
  int overflow = 0;
  const long long hours = PyLong_AsLongLongAndOverflow(whole.ptr(), &overflow);
  if (overflow != 0 || hours < std::numeric_limits<int>::min() || hours > std::numeric_limits<int>::max()) {
    throw py::value_error(message_line(Msg::LibraryValueRange,
                                       {keyword, py::repr(value).cast<std::string>(), "A WHOLE NUMBER OF HOURS"}));
  }
  return static_cast<int>(hours);
}

std::optional<float> optional_number(const py::object& value, const char* keyword) {
  if (value.is_none()) return std::nullopt;
  return number_argument(value, keyword);
}

// A series: an iterable of numbers (a list, a NumPy array), each element
// named by its index in a message.
std::vector<float> series_argument(const py::object& values, const char* keyword) {
  std::vector<float> out;
  if (values.is_none()) return out;
  if (py::isinstance<py::str>(values) || py::isinstance<py::bytes>(values)) {
    refuse_type(keyword, "AN ITERABLE OF NUMBERS", values);
  }
  for (py::handle h : values) {
    out.push_back(number_argument(h, std::string(keyword) + "[" + std::to_string(out.size()) + "]"));
  }
  return out;
}

// Runs `work` on a thread of its own, the GIL released, while the calling
// thread looks every 50 ms for a signal the interpreter has caught: a run
// that takes its time still ends at once at Ctrl-C. At a signal whose
// handler raises (KeyboardInterrupt), `interrupt` asks the run to end; once
// it has, the handler's exception is raised. Only the main thread sees
// signals; another thread just waits.
template <class Work>
void run_interruptible(std::atomic<bool>& interrupt, Work work) {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  std::exception_ptr thrown;
  std::optional<py::error_already_set> caught;
  {
    py::gil_scoped_release free;
    std::thread worker([&] {
      try {
        work();
      } catch (...) {
        thrown = std::current_exception();
      }
      {
        const std::lock_guard<std::mutex> lock(mutex);
        done = true;
      }
      ended.notify_all();
    });
    constexpr std::chrono::milliseconds kLook(50);
    std::unique_lock<std::mutex> lock(mutex);
    while (!ended.wait_for(lock, kLook, [&] { return done; })) {
      if (caught) continue;
      lock.unlock();
      {
        py::gil_scoped_acquire held;
        if (PyErr_CheckSignals() != 0) {
          caught.emplace();
          interrupt = true;
        }
      }
      lock.lock();
    }
    lock.unlock();
    worker.join();
  }
  if (caught) throw std::move(*caught);
  if (thrown) std::rethrow_exception(thrown);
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
  std::string text;
  if (py::isinstance<py::str>(date)) {
    text = text_argument(date, "date");
  } else if (py::hasattr(date, "isoformat") && !py::isinstance<py::bytes>(date)) {
    text = py::str(date.attr("isoformat")()).cast<std::string>();
  } else {
    refuse_type("date", "A datetime.date OR A str YYYY-MM-DD", date);
  }
  int y = 0, m = 0, d = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3 || m < 1 || m > 12 || d < 1 || d > 31) {
    throw py::value_error(message_line(Msg::LibraryValueRange, {"date", text, "A DATE YYYY-MM-DD"}));
  }
  return {static_cast<std::int16_t>(y), static_cast<std::int16_t>(m), static_cast<std::int16_t>(d)};
}

// The durations of a sweep: a list as the command line takes it ("1-48"), or
// an iterable of whole hours, each an integer of 1 to 9999 as --durations
// takes them (1.5 and 2.0 are refused as "1.5" and "2.0" are there).
std::vector<int> durations_of(const py::object& durations) {
  if (durations.is_none()) return {};
  std::string text;
  if (py::isinstance<py::str>(durations)) {
    text = text_argument(durations, "durations");
  } else {
    if (py::isinstance<py::bytes>(durations) || py::isinstance<py::bytearray>(durations)) {
      refuse_type("durations", "A str OR AN ITERABLE OF WHOLE HOURS", durations);
    }
    for (py::handle h : durations) {
      long long hours = 0;
      int overflow = 0;
      if (PyIndex_Check(h.ptr())) {
        const py::object whole = py::reinterpret_steal<py::object>(PyNumber_Index(h.ptr()));
        if (!whole) throw py::error_already_set();
        hours = PyLong_AsLongLongAndOverflow(whole.ptr(), &overflow);
      }
      if (overflow != 0 || hours < 1 || hours > kMaxSweepDuration) {
        throw py::value_error(message_line(Msg::DurationListRefused, {py::repr(h).cast<std::string>()}));
      }
      text += (text.empty() ? "" : ",") + std::to_string(hours);
    }
  }
  const DurationList list = parse_duration_list(text);
  if (list.hours.empty()) throw py::value_error(message_line(Msg::DurationListRefused, {list.fault}));
  return list.hours;
}

py::object run_deck_entry(const py::object& path, const py::object& cad_version_word, bool write_files,
                          const py::object& durations, const py::object& depths, bool strict, const py::object& date,
                          bool csv, bool report, bool xlsx) {
  DeckRequest request;
  request.path = path_argument(path, "path");
  const std::string cad_version = text_argument(cad_version_word, "cad_version");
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
    request.depths_file = path_argument(depths, "depths");
  }
  request.side.csv = csv;
  request.side.page = report;
  request.side.workbook = xlsx;
  request.side.critical = !request.durations.empty();

  // std::bad_alloc and std::exception reach Python as MemoryError and
  // RuntimeError (pybind11 translates them); a stop is the run's own outcome.
  // An interrupt ends the run as soon as it looks (between points, in a
  // wait for the folder), with its staged files removed.
  DeckOutcome outcome;
  std::atomic<bool> interrupt{false};
  request.interrupt = &interrupt;
  try {
    run_interruptible(interrupt, [&] { outcome = run_deck(request); });
  } catch (const RunStop& stop) {
    raise_stop(stop);
  }

  py::object results = py::none();
  if (outcome.results) results = py::cast(Deck{std::move(*outcome.results), euc_kr_to_utf8(outcome.console)});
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
  e.attr("console") = euc_kr_to_utf8(outcome.console);
  PyErr_SetObject(stopped.ptr(), e.ptr());
  throw py::error_already_set();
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
      .def_readonly("label", &RainfallSeries::label, "a measured storm's label; empty for a design storm")
      .def_readonly("return_period", &RainfallSeries::return_period, "years; 0 for a measured storm")
      .def_property_readonly("rain", [](const RainfallSeries& r) { return floats(r.rain); },
                             "mm in step k (element k-1), from (k-1)*dt to k*dt")
      .def_property_readonly("effective", [](const RainfallSeries& r) { return floats(r.effective); },
                             "mm of it that runs off")
      .def("__repr__", [](const RainfallSeries& r) {
        return "<Rainfall " + std::to_string(r.index) + " " + r.name() + ">";
      });

  py::class_<UnitCurve>(m, "UnitHydrograph", "A unit hydrograph of a point (m3/s per mm in one unit time).")
      .def_readonly("method", &UnitCurve::method)
      .def_property_readonly("ordinates", [](const UnitCurve& u) { return floats(u.ordinates); },
                             "ordinate n (element n-1) at n unit times")
      .def("__repr__", [](const UnitCurve& u) { return "<UnitHydrograph " + u.method + ">"; });

  py::class_<FloodSeries>(m, "Flood", "The flood of one method for one rainfall; ordinate n (element n-1) at n*dt.")
      .def_readonly("method", &FloodSeries::method)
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
        return "<Flood " + f.method + " rainfall " + std::to_string(f.rainfall) + ">";
      });

  py::class_<FormulaPeaks>(m, "FormulaPeaks", "The peaks of a formula without a hydrograph (rational, Kajiyama).")
      .def_readonly("method", &FormulaPeaks::method)
      .def_property_readonly("peaks", [](const FormulaPeaks& f) { return floats(f.peak); }, "m3/s per rainfall");

  py::class_<SweptPeak>(m, "SweptPeak")
      .def_readonly("duration", &SweptPeak::duration, "h")
      .def_readonly("peak", &SweptPeak::peak, "m3/s")
      .def_readonly("time_of_peak", &SweptPeak::time_of_peak, "h")
      .def_readonly("volume", &SweptPeak::volume, "million m3");

  py::class_<DurationSweep>(m, "DurationSweep", "One method and design rainfall over the durations of a sweep.")
      .def_readonly("method", &DurationSweep::method)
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
      .def_readonly("name", &PointResults::name)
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
                               for (const PointWarning& x : p.warnings) w.emplace_back(x.name, x.text);
                               return w;
                             },
                             "(name, console line) per warning")
      .def_readonly("sweeps", &PointResults::sweeps)
      .def_readonly("complete", &PointResults::complete, "False: the run stopped within this point")
      .def("__repr__", [](const PointResults& p) { return "<Point " + p.name + ">"; });

  py::class_<Deck>(m, "DeckResults",
                   "A deck's results. The tables have the columns of the CSV tables --csv writes; each is a "
                   "pandas DataFrame where pandas is installed, else a dict of columns.")
      .def_property_readonly("deck", [](const Deck& d) { return d.results.deck; }, "the deck file as opened")
      .def_property_readonly("title", [](const Deck& d) { return d.results.title; })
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
        return "<DeckResults " + d.results.deck + ", " + std::to_string(d.results.points.size()) + " points" +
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
      [](const py::object& method, const py::object& dt, const py::object& area, const py::object& length,
         const py::object& travel_time, const py::object& time_area, const py::object& storage_ratio,
         const py::object& factor) {
        UnitHydrographInput in{text_argument(method, "method"),
                               number_argument(dt, "dt"),
                               optional_number(area, "area"),
                               optional_number(length, "length"),
                               optional_number(travel_time, "travel_time"),
                               series_argument(time_area, "time_area"),
                               optional_number(storage_ratio, "storage_ratio"),
                               number_argument(factor, "factor")};
        return floats(computed([&] { return unit_hydrograph(in); }));
      },
      py::arg("method"), py::kw_only(), py::arg("dt"), py::arg("area") = py::none(), py::arg("length") = py::none(),
      py::arg("travel_time") = py::none(), py::arg("time_area") = py::none(), py::arg("storage_ratio") = py::none(),
      py::arg("factor") = 1.0,
      R"(The unit hydrograph of one method, as a point of a deck with these values gets it.

method: the deck's keyword: "NAKA" (Nakayasu: area, length), "SCSU" (SCS: area, travel_time),
  "CLAR" (Clark: time_area, travel_time, storage_ratio), "RRL" (time_area).
dt: unit time, h. area: basin area, km2. length: main channel length, km. travel_time: h.
time_area: km2 per band of one unit time of travel time (the point's time-area diagram).
storage_ratio: Clark's R = K / travel time. factor: multiplies every ordinate (the deck's factor).
Returns ordinate n (element n-1) in m3/s per mm of effective rainfall in one unit time.
dt, area, length and travel_time must be positive, storage_ratio and the bands 0 or more, every value
finite (ValueError naming the value otherwise).)");

  m.def(
      "design_storm",
      [](const py::object& distribution, const py::object& depth, const py::object& duration, const py::object& dt,
         const py::object& curve_number, const py::object& exponent, const py::object& peak_time,
         const py::object& huff) {
        StormInput in{text_argument(distribution, "distribution"),
                      number_argument(depth, "depth"),
                      hours_argument(duration, "duration"),
                      number_argument(dt, "dt"),
                      number_argument(curve_number, "curve_number"),
                      optional_number(exponent, "exponent"),
                      optional_number(peak_time, "peak_time"),
                      series_argument(huff, "huff")};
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
Returns (rain, effective): mm in step k (element k-1), from (k-1)*dt to k*dt.
dt must be positive, depth 0 or more, curve_number 0 to 100, every value finite, and the Huff
ordinates must not sum to 0 (ValueError naming the value otherwise).)");

  m.def(
      "route_muskingum",
      [](const py::object& inflow, const py::object& k, const py::object& x, const py::object& dt) {
        const std::vector<float> in = series_argument(inflow, "inflow");
        const float storage = number_argument(k, "k");
        const float ratio = number_argument(x, "x");
        const float step = number_argument(dt, "dt");
        return floats(computed([&] { return route_muskingum(in, storage, ratio, step); }));
      },
      py::arg("inflow"), py::arg("k"), py::arg("x"), py::arg("dt"),
      R"(An upstream inflow routed down the channel to the point (Muskingum).

inflow: m3/s, one ordinate per unit time (at most 200). k: storage constant K, h. x: ratio constant X.
dt: unit time, h. Returns the 200 outflow ordinates the program computes (the first is 0; the rest go
on after the inflow ends, so the recession reaches the point).
k and dt must be positive, x 0 to 0.5, every value finite (ValueError naming the value otherwise);
2KX <= dt <= 2K(1-X) keeps the outflow from oscillating, and is not required, as in a deck.)");

  m.def(
      "flood_hydrograph",
      [](const py::object& unit, const py::object& effective, const py::object& dt) {
        const std::vector<float> u = series_argument(unit, "unit");
        const std::vector<float> e = series_argument(effective, "effective");
        const float step = number_argument(dt, "dt");
        const Flood f = computed([&] { return flood_hydrograph(u, e, step); });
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
