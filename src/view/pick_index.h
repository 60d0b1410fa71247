// Picking an object by a point, as the CAD package's "Select objects:"
// prompt does: the object passing nearest the point within the pick box, and
// among objects equally near (within kPickTie) the newest, so picking the end
// of a line just drawn finds that line even where an older line ends at the
// same point.
//
// The rule is defined by pick_by_scan, which looks at every object. A drawing
// picked at every one of its lines would take time growing with the square
// of its size that way, so the replay picks through a PickIndex: the
// segments of the objects filed in square cells by position, in levels of
// cells 1, 2, 4, ... drawing units wide, each segment in the finest level
// where the box it can be picked from covers at most a few cells. A pick then
// looks at one cell per level and computes the distance only to the segments
// filed there, with exactly the arithmetic of the scan, so it chooses the
// same object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "view/drawing.h"

namespace ruven::view {

// Half the side of the pick box, in drawing units: a pick point selects an
// object that passes this close to it.
constexpr double kPickBox = 0.5;
// Among objects this much nearer or farther than the nearest one, a pick
// takes the newest.
constexpr double kPickTie = 0.001;

// Segments of an object as the pick sees them: a line 1, a polyline one per
// segment (the closing one included), a text 1 (its insertion point).
std::size_t segment_count(const Object& o);

// How far the pick point p is from segment k of o: the distance to the
// segment less half its width, 0 inside a wide segment; for a text the
// distance to its insertion point.
double segment_distance(const Object& o, std::size_t k, Point p);

// The pick rule by looking at every object: objects[i] with the least
// distance (the least over its segments) when that is within kPickBox,
// newest first, an older object taking over only when nearer by more than
// kPickTie.
std::optional<std::size_t> pick_by_scan(const std::vector<Object>& objects, Point p);

// The objects of a drawing filed by position. The index follows the
// drawing's list of objects: objects appended since the last pick are filed
// at the next pick; an object already filed is forgotten before it changes
// or is removed, and filed again after a change.
class PickIndex {
 public:
  // The same choice as pick_by_scan(objects, p).
  std::optional<std::size_t> pick(const std::vector<Object>& objects, Point p);

  // Call before objects[id] changes its geometry, with the object as it
  // still is, and refile(id, changed object) after the change.
  void forget(std::size_t id, const Object& o);
  void refile(std::size_t id, const Object& o);
  // Call before the last object, objects[id], is removed.
  void remove_last(std::size_t id, const Object& o);

  void clear();

 private:
  struct Cell {
    int level;
    std::int64_t x;
    std::int64_t y;
    bool operator==(const Cell&) const = default;
  };
  struct CellHash {
    std::size_t operator()(const Cell& c) const;
  };
  struct Entry {
    std::size_t object;
    std::size_t segment;
  };

  // The cells where segment k of o is filed.
  template <typename Visit>
  static void for_each_cell(const Object& o, std::size_t k, Visit visit);
  void file(std::size_t id, const Object& o);
  void unfile(std::size_t id, const Object& o);

  std::unordered_map<Cell, std::vector<Entry>, CellHash> cells_;
  std::uint64_t levels_used_ = 0;  // bit l: some segment is filed in level l
  std::size_t filed_ = 0;          // objects[0 .. filed_) are filed
  std::vector<Entry> candidates_;  // scratch of pick()
};

}  // namespace ruven::view
