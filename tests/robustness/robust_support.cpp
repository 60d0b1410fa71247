#include "robust_support.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "driver/run.h"
#include "test_support.h"

extern char** environ;

namespace ruven::robust {

namespace {

constexpr const char* kDeckName = "HOST";
constexpr const char* kCloseLine = "*** THANK YOU ! >> ";
constexpr const char* kStopLine = "Stop - Program terminated.";

// Enters a folder for the lifetime of the object.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& dir) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InFolder() { std::filesystem::current_path(before_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path before_;
};

}  // namespace

Outcome run_in_process(const std::filesystem::path& dir, const std::string& deck) {
  testing::write_file(dir / (std::string(kDeckName) + ".DAT"), deck);
  InFolder in(dir);
  Console console(nullptr, nullptr);
  Outcome o;
  console.capture(&o.console);
  RunOptions options;
  options.date = RunDate{2026, 12, 17};
  options.batch = true;
  options.decks = {kDeckName};
  o.status = run(console, options);
  return o;
}

Child::Child(const std::filesystem::path& dir, const std::string& input, const std::filesystem::path& scratch,
             const std::string& tag)
    : out_(scratch / (tag + ".stdout")), err_(scratch / (tag + ".stderr")) {
  const std::filesystem::path in = scratch / (tag + ".stdin");
  testing::write_file(in, input);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());

  std::vector<std::string> env_text;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string_view(*e).rfind("RUVEN_RUN_DATE=", 0) != 0) env_text.emplace_back(*e);
  }
  env_text.emplace_back("RUVEN_RUN_DATE=2026-12-17");
  std::vector<char*> env;
  for (std::string& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);
  std::string exe = RUVEN_EXE;
  char* argv[] = {exe.data(), nullptr};
  int rc = posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + exe);
}

Child::~Child() {
  if (!reaped_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
  }
}

bool Child::running() {
  if (reaped_) return false;
  pid_t r = waitpid(pid_, &status_, WNOHANG);
  if (r == pid_) reaped_ = true;
  return !reaped_;
}

Outcome Child::wait(double seconds) {
  Outcome o;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (running()) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status_, 0);
      reaped_ = true;
      o.timed_out = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  o.status = !o.timed_out && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  o.console = testing::read_file(out_);
  o.err = testing::read_file(err_);
  return o;
}

Outcome run_process(const std::filesystem::path& dir, const std::string& deck, double seconds,
                    const std::string& name) {
  testing::write_file(dir / (name + ".DAT"), deck);
  testing::TempDir scratch;
  Child child(dir, name + "\nY\n\n", scratch.path(), "run");
  return child.wait(seconds);
}

std::vector<std::string> records_of(const std::string& deck) {
  std::vector<std::string> records;
  std::size_t start = 0;
  while (start < deck.size()) {
    std::size_t end = deck.find('\n', start);
    end = end == std::string::npos ? deck.size() : end + 1;
    records.push_back(deck.substr(start, end - start));
    start = end;
  }
  return records;
}

bool ended_normally(const Outcome& o) {
  std::vector<std::string> lines = lines_of(o.console);
  return o.status == 0 && !lines.empty() && lines.back().rfind(kCloseLine, 0) == 0;
}

std::string judge(const Outcome& o) {
  if (o.timed_out) return "the run did not end within its time";
  if (!o.err.empty()) return "the run wrote to standard error:\n" + o.err.substr(0, 4000);
  std::vector<std::string> lines = lines_of(o.console);
  if (o.status == 0) {
    if (ended_normally(o)) return "";
    return "exit status 0 without the closing line as the last line";
  }
  if (o.status == 1) {
    if (lines.empty() || lines.back() != kStopLine) return "exit status 1 without the stop line as the last line";
    if (lines.size() < 2 || lines[lines.size() - 2].find_first_not_of(' ') == std::string::npos) {
      return "the stop line without a message before it";
    }
    return "";
  }
  return "exit status " + std::to_string(o.status);
}

std::string example_deck() {
  return testing::read_file(std::filesystem::path(RUVEN_TEST_DATA) / "../../examples/RIVER.DAT");
}

}  // namespace ruven::robust
