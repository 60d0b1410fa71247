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
//
// Many objects through one spot (a star of lines, a pile of copies) fill the
// cells there. A pick takes the objects of its cells newest first, as the
// scan does, and stops as soon as no older object could take over: once the
// chosen object lies within kPickTie of the point, none can be nearer by more
// than kPickTie. Picking each of n objects at the spot they pass through then
// costs a few distances a pick, not n. (A pick beside the spot, where none
// comes that close, still weighs every object of its cells: which one wins
// depends on all of them.) Each cell keeps its entries in the order of the
// objects, and an object changed in place (PEDIT) is filed again apart from
// them, so that filing, forgetting and picking never sort or search a whole
// cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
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

  // The distances from a pick point to a segment computed by the picks so
  // far: the work of picking, which grows with the number of picks, not with
  // their product with the objects through one spot.
  std::uint64_t distances_computed() const { return distances_computed_; }

 private:
  struct Cell {
    int level;
    std::int64_t x;
    std::int64_t y;
    bool operator==(const Cell&) const = default;
    bool operator<(const Cell& c) const { return level != c.level ? level < c.level : x != c.x ? x < c.x : y < c.y; }
  };
  struct CellHash {
    std::size_t operator()(const Cell& c) const;
  };
  // Segment `segment` of objects[object]; kGone in `segment` marks the entry
  // of an object forgotten since (the entry waits to be dropped).
  struct Entry {
    std::size_t object;
    std::size_t segment;
    bool operator<(const Entry& e) const { return object != e.object ? object < e.object : segment < e.segment; }
  };
  static constexpr std::size_t kGone = static_cast<std::size_t>(-1);
  struct CellEntries {
    // The segments of objects filed as they were appended, in the order of
    // the objects (objects[i] before objects[i + 1]).
    std::vector<Entry> in_order;
    std::size_t gone = 0;  // entries of in_order marked kGone
    // The segments of objects filed again after a change, in the same order
    // (made for the first of them: most cells never hold one).
    std::unique_ptr<std::set<Entry>> changed;
  };

  // The cells where segment k of o is filed.
  template <typename Visit>
  static void for_each_cell(const Object& o, std::size_t k, Visit visit);
  void file(std::size_t id, const Object& o);
  void unfile(std::size_t id, const Object& o);

  std::unordered_map<Cell, CellEntries, CellHash> cells_;
  std::uint64_t levels_used_ = 0;  // bit l: some segment is filed in level l
  std::size_t filed_ = 0;          // objects[0 .. filed_) are filed
  std::vector<bool> changed_;      // changed_[i]: objects[i] is filed in the cells' `changed`
  std::uint64_t distances_computed_ = 0;
  std::vector<Cell> scratch_cells_;  // scratch of unfile()
};

}  // namespace ruven::view
