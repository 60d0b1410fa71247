/*
 * Gives tests a scratch folder, a way to run the executable there, and text helpers for building
 * and comparing expected output. A run passes its input and both output streams through hidden
 * files in the given folder, so the same byte-exact file helpers serve the runner and the tests.
 * Expected text can be split, joined or converted to EUC-KR, then compared with the captured
 * bytes.
 */
#include "test_support.h"

#include <iconv.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ruven::testing {

TempDir::TempDir() {
  // mkdtemp replaces the six X characters in place, so the template must be a writable string, and
  // it holds the real folder name afterwards.
  std::string tmpl = (std::filesystem::temp_directory_path() / "ruven-test-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  // The error_code overload reports a failed removal here instead of throwing out of the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

namespace {

std::string shell_quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    // A quote cannot be escaped inside single quotes, so the string is closed, an escaped quote
    // added and the string reopened: it's becomes 'it'\''s'.
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

}  // namespace

ProcessResult run_ruven(const std::filesystem::path& dir, const std::string& input, const std::vector<std::string>& args,
                        const std::vector<std::string>& env) {
  write_file(dir / ".stdin", input);
  // The "C" locale, whatever the machine's: the console in EUC-KR, as the
  // expected consoles are; a test that wants another locale sets LC_ALL.
  std::string cmd = "cd " + shell_quote(dir.string()) + " && env RUVEN_RUN_DATE=2026-12-17 LC_ALL=C";
  // These follow the defaults because env lets the later assignment of a name win.
  for (const std::string& e : env) cmd += " " + shell_quote(e);
  cmd += " " + shell_quote(RUVEN_EXE);
  for (const std::string& a : args) cmd += " " + shell_quote(a);
  // The redirections are relative and resolve in dir, since the cd comes first.
  cmd += " < .stdin > .stdout 2> .stderr";
  int status = std::system(cmd.c_str());
  ProcessResult r;
  r.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = read_file(dir / ".stdout");
  r.err = read_file(dir / ".stderr");
  std::filesystem::remove(dir / ".stdin");
  std::filesystem::remove(dir / ".stdout");
  std::filesystem::remove(dir / ".stderr");
  return r;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // Without a final LF, start ends one past the size, which also stops the loop.
    start = end + 1;
  }
  return lines;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::filesystem::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

std::string euc(const std::string& utf8) {
  iconv_t cd = iconv_open("EUC-KR", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  std::string in = utf8;
  std::string out(in.size() * 2 + 4, '\0');
  char* ip = in.data();
  std::size_t il = in.size();
  char* op = out.data();
  std::size_t ol = out.size();
  if (iconv(cd, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1)) {
    iconv_close(cd);
    throw std::runtime_error("not convertible to EUC-KR: " + utf8);
  }
  iconv_close(cd);
  // iconv lowers ol by the bytes it writes, so the remainder is unused padding to cut off.
  out.resize(out.size() - ol);
  return out;
}

std::string crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

std::string diff(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected);
  std::istringstream a(actual);
  std::string le;
  std::string la;
  int n = 0;
  while (true) {
    bool he = static_cast<bool>(std::getline(e, le));
    bool ha = static_cast<bool>(std::getline(a, la));
    ++n;
    if (!he && !ha) return "(no difference)";
    if (he != ha || le != la) {
      std::ostringstream out;
      out << "first difference at line " << n << ":\n  expected: " << (he ? "[" + le + "]" : "<end>")
          << "\n  actual:   " << (ha ? "[" + la + "]" : "<end>");
      return out.str();
    }
  }
}

}  // namespace ruven::testing
