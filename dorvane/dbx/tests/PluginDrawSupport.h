#pragma once
// For the tests of the plugins that draw: a structural system of a given
// kind read from a project database in memory, and the primitives an
// element's plugins draw into a recorder.
#include "MemZtb.h"

#include "base.h"
#include "doc.h"
#include "krv_draw.h"

#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <variant>
#include <vector>

namespace plugindraw {

// iprob 0: spatial, 10: system type 1, 30: system type 3; gravity along -Z.
// One drawing unit is `scale` database units.
inline void setSystemKind(krv::System& system, int iprob, int iachs = -3, float scale = 1.0f)
{
  krv::tagZTB_SYST syst;
  std::memset(&syst, 0, sizeof syst);
  syst.iprob = iprob;
  syst.iachs = iachs;
  const float tg[12] = {0, 0, 0, scale, 0, 0, 0, scale, 0, 0, 0, scale};
  std::memcpy(syst.m_tg, tg, sizeof tg);
  const auto* p = reinterpret_cast<const unsigned char*>(&syst);
  MemZtb db;
  db.put(10, 0, {MemZtb::Bytes(p, p + sizeof syst)});
  ASSERT_TRUE(system.updateFrom(db));
}

// What the element's plugins draw, in order.
inline plat::gi::DisplayList drawPlugins(krv::elem::ElementBase& element, krv::System& system)
{
  plat::gi::Recorder recorder;
  {
    krv::AcadWorldDraw draw(recorder.worldDraw());
    element.triggerOnWorldDraw(draw, system);
  }
  return recorder.displayList();
}

template <class T>
std::vector<T> primitives(const plat::gi::DisplayList& list)
{
  std::vector<T> out;
  for (const plat::gi::DisplayEntry& e : list)
    if (const T* t = std::get_if<T>(&e.primitive)) out.push_back(*t);
  return out;
}

}  // namespace plugindraw
