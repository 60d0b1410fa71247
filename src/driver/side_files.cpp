#include "driver/side_files.h"

#include <tuple>

#include "core/messages.h"
#include "core/platform.h"
#include "report/report_page.h"
#include "report/workbook.h"

namespace ruven {

namespace {

void create(FileSink& file, const std::string& name) {
  if (!file.open_staged(name)) refuse(Msg::TableNotCreated, {name, platform::reason(file.error())});
}

}  // namespace

SideFiles::SideFiles(const std::string& base, const std::string& tail, const SideFileOptions& options)
    : base_(base), tail_(tail), options_(options) {
  if (options.csv) csv_ = std::make_unique<CsvTables>(base, tail, options.csv_bom);
  if (options.page) create(page_, name("html", false));
  if (options.workbook) create(workbook_, name("xlsx", false));
}

std::string SideFiles::name(const char* extension, bool partial) const {
  std::string n = base_;
  if (!tail_.empty()) n += "." + tail_;
  if (partial) n += ".partial";
  return n + "." + extension;
}

void SideFiles::point_done() {
  if (csv_) {
    for (; points_in_tables_ < results_.points.size(); ++points_in_tables_) {
      csv_->add_point(results_.points[points_in_tables_]);
    }
  }
  // Only the tables need the numbers: a whole inventory need not stay in memory.
  if (!options_.page && !options_.workbook) {
    results_.points.clear();
    points_in_tables_ = 0;
  }
}

std::vector<std::string> SideFiles::write_whole_files() {
  std::vector<std::string> failures;
  if (options_.page) {
    page_.put_bytes(report_page(results_));
    if (!page_.close()) failures.push_back(write_failure_message(page_.path(), page_.error()));
  }
  if (options_.workbook) {
    // The workbook library writes the file itself, by name: into the staged file.
    if (!workbook_.close()) {
      failures.push_back(write_failure_message(workbook_.path(), workbook_.error()));
    } else if (std::string reason = write_workbook(results_, workbook_.staged_path()); !reason.empty()) {
      failures.push_back(message_line(Msg::FileNotWritten, {workbook_.path(), reason}));
    }
  }
  return failures;
}

void SideFiles::close() {
  results_.complete = true;
  if (csv_) csv_->close();
  std::vector<std::string> failures = write_whole_files();
  if (!failures.empty()) {
    RunStop stop;
    stop.console_lines = failures;
    stop.placed = true;
    stop.output_failed = true;
    throw stop;
  }
}

void SideFiles::complete() {
  if (csv_) csv_->complete();
  for (auto [file, extension, wanted] :
       {std::tuple{&page_, "html", options_.page}, std::tuple{&workbook_, "xlsx", options_.workbook}}) {
    if (!wanted) continue;
    if (!file->commit()) stop_on_write_failure(file->path(), file->error());
    platform::remove_file(name(extension, true));
  }
}

void SideFiles::stopped(std::vector<std::string>& messages) {
  point_done();
  if (csv_) csv_->stopped(messages);
  std::vector<std::string> failures = write_whole_files();
  messages.insert(messages.end(), failures.begin(), failures.end());
  for (auto [file, extension, wanted] :
       {std::tuple{&page_, "html", options_.page}, std::tuple{&workbook_, "xlsx", options_.workbook}}) {
    if (!wanted) continue;
    const std::string partial = name(extension, true);
    if (!failures.empty()) {
      file->abandon();
    } else if (file->commit(partial)) {
      platform::remove_file(name(extension, false));
    } else {
      messages.push_back(write_failure_message(partial, file->error()));
    }
  }
}

void SideFiles::abandon() {
  if (csv_) csv_->abandon();
  page_.abandon();
  workbook_.abandon();
}

}  // namespace ruven
