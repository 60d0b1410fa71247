// Helpers of the picture tests: running ruven-view in a folder, and reading
// the elements of an SVG picture back (tag, attributes, text content).
#pragma once

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace ruven::testing {

struct ViewResult {
  int exit_status = -1;
  std::string out;
  std::string err;
};

// Runs ruven-view in `dir` with the given arguments.
inline ViewResult run_view(const std::filesystem::path& dir, const std::vector<std::string>& args) {
  std::string cmd = "cd '" + dir.string() + "' && '" RUVEN_VIEW_EXE "'";
  for (const std::string& a : args) cmd += " '" + a + "'";
  cmd += " > .view-out 2> .view-err";
  int status = std::system(cmd.c_str());
  ViewResult r;
  r.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = read_file(dir / ".view-out");
  r.err = read_file(dir / ".view-err");
  std::filesystem::remove(dir / ".view-out");
  std::filesystem::remove(dir / ".view-err");
  return r;
}

// Runs ruven-view in `dir` with the given arguments and shell redirections
// of its own (e.g. ">&-" to start it with standard output closed); returns
// the exit status.
inline int run_view_redirected(const std::filesystem::path& dir, const std::vector<std::string>& args,
                               const std::string& redirections) {
  std::string cmd = "cd '" + dir.string() + "' && '" RUVEN_VIEW_EXE "'";
  for (const std::string& a : args) cmd += " '" + a + "'";
  cmd += " " + redirections;
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The names in a folder, sorted.
inline std::vector<std::string> folder_listing(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct Element {
  std::string tag;
  std::map<std::string, std::string> attr;
  std::string text;  // content of a <text>, entities resolved

  bool has(const std::string& name) const { return attr.count(name) > 0; }
  const std::string& at(const std::string& name) const {
    static const std::string kNone;
    auto it = attr.find(name);
    return it == attr.end() ? kNone : it->second;
  }
  double num(const std::string& name) const { return std::stod(at(name)); }
};

inline std::string unescape(std::string s) {
  const std::pair<std::string, std::string> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  for (const auto& [from, to] : kEntities) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
      s.replace(at, from.size(), to);
  }
  return s;
}

// Every element of the document in order (closing tags and the XML
// declaration left out).
inline std::vector<Element> all_elements(const std::string& doc) {
  std::vector<Element> out;
  std::size_t i = 0;
  while ((i = doc.find('<', i)) != std::string::npos) {
    if (doc.compare(i, 2, "</") == 0 || doc.compare(i, 2, "<?") == 0 || doc.compare(i, 2, "<!") == 0) {
      ++i;
      continue;
    }
    Element e;
    std::size_t j = i + 1;
    while (j < doc.size() && doc[j] != ' ' && doc[j] != '>' && doc[j] != '/') e.tag += doc[j++];
    while (j < doc.size() && doc[j] != '>') {
      while (j < doc.size() && (doc[j] == ' ' || doc[j] == '\n')) ++j;
      if (doc[j] == '/' || doc[j] == '>') {
        if (doc[j] == '/') ++j;
        continue;
      }
      std::size_t eq = doc.find('=', j);
      std::string name = doc.substr(j, eq - j);
      std::size_t q2 = doc.find('"', eq + 2);
      e.attr[name] = unescape(doc.substr(eq + 2, q2 - eq - 2));
      j = q2 + 1;
    }
    if (e.tag == "text") {
      std::size_t close = doc.find("</text>", j);
      e.text = unescape(doc.substr(j + 1, close - j - 1));
    }
    out.push_back(e);
    i = j;
  }
  return out;
}

// The drawn elements of a picture: lines, polylines, polygons, paths and
// texts, in drawing order.
inline std::vector<Element> drawn(const std::string& svg) {
  std::vector<Element> out;
  for (Element& e : all_elements(svg)) {
    if (e.tag == "line" || e.tag == "polyline" || e.tag == "polygon" || e.tag == "path" || e.tag == "text")
      out.push_back(std::move(e));
  }
  return out;
}

inline std::vector<Element> of_tag(const std::vector<Element>& elements, const std::string& tag) {
  std::vector<Element> out;
  for (const Element& e : elements) {
    if (e.tag == tag) out.push_back(e);
  }
  return out;
}

// The x,y pairs of a points attribute.
inline std::vector<std::pair<double, double>> points_of(const Element& e) {
  std::vector<std::pair<double, double>> out;
  std::istringstream in(e.at("points"));
  std::string pair;
  while (in >> pair) {
    std::size_t comma = pair.find(',');
    out.emplace_back(std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1)));
  }
  return out;
}

struct Placement {
  double x = NAN;
  double y = NAN;
  double rotation = 0;  // degrees anticlockwise, as in the script
};

// Where a <text> stands: translate(x y) scale(1 -1) [rotate(-angle)].
inline Placement placement_of(const Element& text) {
  Placement p;
  const std::string& t = text.at("transform");
  std::size_t tr = t.find("translate(");
  if (tr != std::string::npos) std::sscanf(t.c_str() + tr, "translate(%lf %lf)", &p.x, &p.y);
  std::size_t ro = t.find("rotate(");
  if (ro != std::string::npos) {
    double a = 0;
    std::sscanf(t.c_str() + ro, "rotate(%lf)", &a);
    p.rotation = -a;
  }
  return p;
}

}  // namespace ruven::testing
