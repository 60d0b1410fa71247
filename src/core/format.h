// Record layouts: every line the system writes is one output statement that
// pairs a layout in field notation, such as (/,6X,"AREA = ",F7.2," (Km2)"),
// with a list of items. This header brings the three parts of the formatting
// core together:
//   layout.h  the layout parser: layout text into a flat list of nodes;
//   fields.h  the field conversions: one value into Iw, Fw.d or Aw;
//   writer.h  the record writer: a layout walked over an item list, records
//             handed to a sink.
#pragma once

#include "core/fields.h"
#include "core/layout.h"
#include "core/writer.h"
