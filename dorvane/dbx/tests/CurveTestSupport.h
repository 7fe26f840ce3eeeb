#pragma once
// Shared pieces of the structural curve tests: the module started once, a
// working drawing, line segments and the records written by hand.
#include "BaseTestSupport.h"
#include "CompanionLines.h"
#include "beCurve.h"
#include "beSegmentedCurve.h"
#include "frame/dorvane_resources.h"

#include "ap/messagesink.h"
#include "db/dbline.h"
#include "filer/memorydwgfiler.h"
#include "win/modules.h"

#include <gtest/gtest.h>

#include <string>

namespace curvetest {

// The module's start-up: prerequisites loaded, classes registered.
inline void startModule()
{
  using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);
  const auto entry =
      reinterpret_cast<EntryPoint>(GetProcAddress(GetModuleHandleW(krv::be::kModuleFileName), "acrxEntryPoint"));
  ASSERT_TRUE(entry);
  ASSERT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
}

inline krv::geom::KRV_SegmentedCurve::Segment lineSegment(const AcGePoint3d& a, const AcGePoint3d& b)
{
  return krv::geom::KRV_SegmentedCurve::createSegment(boost::shared_ptr<AcDbCurve>(new AcDbLine(a, b)));
}

// (0,0,0)-(10,0,0)-(10,5,0).
inline void twoLines(krv::geom::KRV_SegmentedCurve& c)
{
  ASSERT_TRUE(c.appendSegment(lineSegment(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), 0));
  ASSERT_TRUE(c.appendSegment(lineSegment(AcGePoint3d(10, 0, 0), AcGePoint3d(10, 5, 0)), 0));
}

// The structural segmented curve's part of a record as a reader meets it:
// the segmented curve's record, then version, reserved chunk and marker.
inline void writeStructuralCurvePart(plat::MemoryDwgFiler& filer, const krv::geom::KRV_SegmentedCurve& chain,
                                     Adesk::Int32 version, Adesk::Int32 marker)
{
  ASSERT_EQ(chain.KRV_SegmentedCurve::dwgOutFields(&filer), Acad::eOk);
  filer.writeInt32(version);
  const char reserved = 0;
  filer.writeBChunk(ads_binary{1, const_cast<char*>(&reserved)});
  filer.writeInt32(marker);
}

inline size_t messagesShown()
{
  return plat::messageSink().messages().size();
}

inline size_t assertionsNamed(const wchar_t* expression)
{
  size_t n = 0;
  for (const RecordedAssertion& a : AssertionRecorder::raised())
    if (a.expression == expression) ++n;
  return n;
}

}  // namespace curvetest
