#pragma once
// What the tests of the reference-to-axis link actions share: the display
// pairs of an action, the assertions raised with a given expression, and
// the base part of a link action written by hand.
#include "VurnTestSupport.h"

#include "krv_assoc_link_action.h"

#include "filer/memorydwgfiler.h"
#include "ge/gemat3d.h"

#include <deque>
#include <string>
#include <utility>

namespace vurntest {

using DisplayPairs = std::deque<std::pair<std::string, std::string>>;

inline DisplayPairs displayOf(const krv::AssocAction& action)
{
  DisplayPairs values;
  action.getDisplayPropertyValues(values);
  return values;
}

inline int raisedWith(const std::wstring& expression)
{
  int n = 0;
  for (const auto& a : AssertionRecorder::raised())
    if (a.expression == expression) ++n;
  return n;
}

// The base record of a link action: format version 2, the priority, an
// empty name, the base marker.
inline void writeLinkBase(plat::MemoryDwgFiler& filer, int priority)
{
  filer.writeUInt32(2);
  filer.writeBoolean(priority);
  filer.writeString(AcString(L""));
  filer.writeUInt32(0x12340001);
}

inline void writeMatrix(plat::MemoryDwgFiler& filer, const AcGeMatrix3d& m)
{
  for (unsigned row = 0; row < 4; ++row)
    for (unsigned col = 0; col < 4; ++col) filer.writeDouble(m.entry[row][col]);
}

}  // namespace vurntest
