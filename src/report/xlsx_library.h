// The workbook library (libxlsxwriter), loaded when the first workbook is
// written rather than when the program starts: the library and those it
// brings (minizip, zlib, OpenSSL's crypto) take longer to load and relocate
// than a small deck takes to run, and most runs write no workbook. Its
// functions are called through the table below, by their own names.
#pragma once

#include <xlsxwriter.h>

#include <string>

namespace ruven::workbook {

// The functions of the library the workbook uses.
#define RUVEN_XLSX_FUNCTIONS(X) \
  X(chart_add_series) \
  X(chart_axis_major_gridlines_set_line) \
  X(chart_axis_major_gridlines_set_visible) \
  X(chart_axis_set_min) \
  X(chart_axis_set_name) \
  X(chart_legend_set_position) \
  X(chart_series_set_categories) \
  X(chart_series_set_line) \
  X(chart_series_set_marker_fill) \
  X(chart_series_set_marker_line) \
  X(chart_series_set_marker_size) \
  X(chart_series_set_marker_type) \
  X(chart_series_set_name) \
  X(chart_series_set_values) \
  X(chart_title_set_name) \
  X(chart_title_set_name_font) \
  X(format_set_align) \
  X(format_set_bg_color) \
  X(format_set_bold) \
  X(format_set_bottom) \
  X(format_set_font_color) \
  X(format_set_font_size) \
  X(format_set_italic) \
  X(format_set_num_format) \
  X(format_set_text_wrap) \
  X(lxw_strerror) \
  X(workbook_add_chart) \
  X(workbook_add_format) \
  X(workbook_add_worksheet) \
  X(workbook_close) \
  X(workbook_new_opt) \
  X(workbook_set_properties) \
  X(worksheet_autofilter) \
  X(worksheet_freeze_panes) \
  X(worksheet_insert_chart_opt) \
  X(worksheet_merge_range) \
  X(worksheet_set_column) \
  X(worksheet_set_row) \
  X(worksheet_write_comment) \
  X(worksheet_write_number) \
  X(worksheet_write_string)

struct Library {
#define RUVEN_XLSX_POINTER(name) decltype(&::name) name = nullptr;
  RUVEN_XLSX_FUNCTIONS(RUVEN_XLSX_POINTER)
#undef RUVEN_XLSX_POINTER
};

// The library, loaded at the first call (from any thread); null, with the
// reason in `why`, when it cannot be loaded or lacks one of the functions.
const Library* library(std::string& why);

}  // namespace ruven::workbook
