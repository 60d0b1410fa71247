/*
 * Routes one deck's results to the extra files that were asked for. The tables receive rows as
 * each point ends, while the page and the workbook are produced in one go from the accumulated
 * results_. The caller fills results() and calls point_done() per point, then close() and
 * complete(); a deck that fails goes through stopped() or abandon() instead.
 */
#include "driver/side_files.h"

#include "core/messages.h"
#include "report/report_page.h"
#include "report/workbook.h"

namespace ruven {

SideFiles::SideFiles(const std::string& base, const std::string& tail, const SideFileOptions& options)
    : base_(base), tail_(tail), options_(options) {
  // A null csv_ or critical_ means "not asked for"; page_ and workbook_ exist regardless, so later
  // steps consult options_ for them.
  if (options.csv) csv_ = std::make_unique<CsvTables>(base, tail, options.csv_bom);
  if (options.critical) critical_ = std::make_unique<CriticalTable>(base, tail, options.csv_bom);
  if (options.page) page_.create(name("html", false), name("html", true));
  if (options.workbook) workbook_.create(name("xlsx", false), name("xlsx", true));
}

std::string deck_sharing_side_names(const std::string& base, const std::string& tail, std::string& shared_name) {
  constexpr std::string_view kPartial = "partial";
  const std::string_view t(tail);
  if (t.size() < kPartial.size() || t.substr(t.size() - kPartial.size()) != kPartial) return {};
  // For base R and tail "x.partial" this leaves "x.", the dot is dropped below, and the result is
  // R.DATx; tail "partial" leaves nothing and gives R.DAT.
  std::string_view other_tail = t.substr(0, t.size() - kPartial.size());
  if (!other_tail.empty() && other_tail.back() != '.') return {};  // R.DATxpartial: R-peaks.xpartial.csv is its own
  if (!other_tail.empty()) other_tail.remove_suffix(1);
  shared_name = table_name(base, "peaks", tail, false);
  return base + ".DAT" + std::string(other_tail);
}

std::string SideFiles::name(const char* extension, bool partial) const {
  std::string n = base_;
  if (!tail_.empty()) n += "." + tail_;
  if (partial) n += ".partial";
  return n + "." + extension;
}

void SideFiles::point_done() {
  // Resumes at the first point not yet in the tables, so a repeated call without new points adds
  // no rows.
  for (; points_in_tables_ < results_.points.size(); ++points_in_tables_) {
    const PointResults& point = results_.points[points_in_tables_];
    if (csv_) csv_->add_point(point);
    if (critical_) critical_->add_point(point);
  }
  // Only the tables need the numbers: a whole inventory need not stay in memory.
  if (!options_.page && !options_.workbook && !options_.keep) {
    // The index must go back to 0 with the clearing: left at 1, it would make the next single
    // point look already written.
    results_.points.clear();
    points_in_tables_ = 0;
  }
}

std::vector<std::string> SideFiles::write_whole_files() {
  std::vector<std::string> failures;
  if (options_.page) {
    FileSink& page = page_.sink();
    page.put_bytes(report_page(results_));
    if (!page.close()) failures.push_back(write_failure_message(page.path(), page.error()));
  }
  if (options_.workbook) {
    // The workbook library writes the file itself, by name: into the staged file.
    FileSink& workbook = workbook_.sink();
    // The sink is closed first, so it no longer holds the staged file when the library writes it
    // by name.
    if (!workbook.close()) {
      failures.push_back(write_failure_message(workbook.path(), workbook.error()));
    } else if (std::string reason = write_workbook(results_, workbook.staged_path()); !reason.empty()) {
      failures.push_back(message_line(Msg::FileNotWritten, {workbook.path(), reason}));
    }
  }
  return failures;
}

void SideFiles::close() {
  // Set before the page and workbook are rendered, since both are made from results_.
  results_.complete = true;
  if (csv_) csv_->close();
  if (critical_) critical_->close();
  std::vector<std::string> failures = write_whole_files();
  // Thrown after both files were tried, so one stop can report two failures.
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
  if (critical_) critical_->complete();
  for (auto [file, wanted] : {std::pair{&page_, options_.page}, std::pair{&workbook_, options_.workbook}}) {
    if (!wanted) continue;
    file->commit();
    file->forget_partial();
  }
}

void SideFiles::stopped(std::vector<std::string>& messages) {
  // Rows of the point in progress must reach the tables before these are finished below.
  point_done();
  if (csv_) csv_->stopped(messages);
  if (critical_) critical_->stopped(messages);
  std::vector<std::string> failures = write_whole_files();
  messages.insert(messages.end(), failures.begin(), failures.end());
  for (auto [file, wanted] : {std::pair{&page_, options_.page}, std::pair{&workbook_, options_.workbook}}) {
    if (!wanted) continue;
    // One failure, of the page or the workbook, abandons both.
    if (failures.empty()) {
      file->commit_partial(messages);
    } else {
      file->abandon();
    }
  }
}

void SideFiles::abandon() {
  if (csv_) csv_->abandon();
  if (critical_) critical_->abandon();
  page_.abandon();
  workbook_.abandon();
}

}  // namespace ruven
