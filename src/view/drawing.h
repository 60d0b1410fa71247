// One drawing as the script builds it: the objects in the order they were
// made, with the settings that the CAD package applies to the whole drawing
// when it is saved (linetype scale, fill mode, text styles, limits, view).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ruven::view {

struct Point {
  double x = 0;
  double y = 0;
};

struct Box {
  Point low;
  Point high;
};

// A straight segment, as each segment of the LINE command is its own object.
struct LineShape {
  Point a;
  Point b;
};

// A polyline: vertices, and for every segment its start and end width.
// Segments of width 0 are drawn as lines in the object's linetype; wide
// segments are filled areas (outlines when the fill mode is off).
struct PolylineShape {
  std::vector<Point> vertices;
  std::vector<double> start_width;  // one per segment
  std::vector<double> end_width;    // one per segment
  bool closed = false;
  bool linetype_generation = false;  // PEDIT Ltype gen: one pattern along the whole polyline
};

// How a text stands at its point(s): the CAD package's justifications.
enum class Justify { Left, Center, Right, Middle, Align, Fit, TL, TC, TR, ML, MC, MR, BL, BC, BR };

struct TextShape {
  Point at;             // insertion point (the first point for Align and Fit)
  Point second;         // second point for Align and Fit
  double height = 0;    // drawing units
  double rotation = 0;  // degrees, anticlockwise
  Justify justify = Justify::Left;
  std::string style;  // name of the text style
  std::string text;   // UTF-8
};

using Shape = std::variant<LineShape, PolylineShape, TextShape>;

struct Object {
  Shape shape;
  int colour = 7;           // colour number, 7 = white (black on paper)
  std::string linetype;     // upper case; "CONTINUOUS" for solid
  int line = 0;             // script line that made the object
  bool array_copy = false;  // made by ARRAY (a copy, not the object it copies)
};

struct TextStyle {
  std::string font;   // UTF-8 font name as the STYLE command gave it
  double height = 0;  // 0: the TEXT command asks for the height
  double width_factor = 1;
  double oblique = 0;  // degrees
  bool backwards = false;
  bool upside_down = false;
};

struct Drawing {
  std::string name;  // as given on the line that begins the drawing
  std::vector<Object> objects;
  double linetype_scale = 1;
  bool fill = true;
  Box limits{{0, 0}, {420, 297}};
  std::optional<Box> view;  // set by ZOOM; otherwise limits and extents at save
  std::map<std::string, TextStyle> styles{{"STANDARD", TextStyle{"txt"}}};
};

// The extents of one object: a polyline's vertices widened by half the width
// of the segments that meet there, a text's insertion point (and its second
// point when aligned or fitted).
Box object_extents(const Object& o);

// The extents of the objects, or nothing for an empty drawing.
std::optional<Box> extents(const Drawing& d);

// What an object costs the picture, in elements: a line 1, a polyline one per
// segment, a text 1 and one more per 64 bytes of its text. The replay bounds
// the elements of a drawing (memory, time and the size of its picture grow
// with them).
std::size_t elements_of(const Object& o);

}  // namespace ruven::view
