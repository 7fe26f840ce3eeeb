// The curve's record, copies of a curve through its segments' records, and
// curves made from segmentizer pieces.
#include "SegmentRegistry.h"
#include "Segments.h"
#include "segment_filing.h"

#include "krv_basecheck.h"

#include "filer/memorydwgfiler.h"
#include "rx/acutmem.h"

#include <memory>

namespace krv {
namespace seg {

void SegmentedCurve::_cloneSegments(const Segments& source, Segments& destination)
{
  for (const SegmentPtr& seg : source) {
    if (!seg) continue;
    const std::wstring strType = seg->isA();
    ISegment* clonedSeg = createSegment(strType);
    KRV_ASSERT(clonedSeg)(strType);
    if (!clonedSeg) continue;
    plat::MemoryDwgFiler filer(AcDb::kDeepCloneFiler);
    krv::base::statusCheck(seg->dwgOut(filer), __FILE__, __LINE__);
    krv::base::statusCheck(filer.seek(0, AcDb::kSeekFromStart), __FILE__, __LINE__);
    krv::base::statusCheck(clonedSeg->dwgIn(filer), __FILE__, __LINE__);
    destination.push_back(SegmentPtr(clonedSeg));
  }
}

Acad::ErrorStatus dwgOutSegmentedCurve(AcDbDwgFiler& filer, const SegmentedCurve& curve)
{
  const SegmentedCurve::Segments& segments = curve.segments();
  const Adesk::Int32 count = static_cast<Adesk::Int32>(segments.size());
  KRV_SEG_FILE(filer.writeInt32(count));
  for (Adesk::Int32 i = 0; i < count; ++i) {
    const SegmentedCurve::ISegment* seg = segments[static_cast<std::size_t>(i)].get();
    KRV_ASSERT(seg)(i)(count);
    if (!seg) return Acad::eNullEntityPointer;
    const std::wstring strType = seg->isA();
    KRV_ASSERT(!strType.empty())(i)(count);
    KRV_SEG_FILE(filer.writeString(strType.c_str()));
    KRV_SEG_FILE(seg->dwgOut(filer));
  }
  return Acad::eOk;
}

Acad::ErrorStatus dwgInSegmentedCurve(AcDbDwgFiler& filer, SegmentedCurve& curve)
{
  curve.clear();
  Adesk::Int32 count = 0;
  if (filer.readInt32(&count) != Acad::eOk) return Acad::eMakeMeProxy;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    ACHAR* strSegType = nullptr;
    if (filer.readString(&strSegType) != Acad::eOk) {
      acutDelBuffer(strSegType);
      return Acad::eMakeMeProxy;
    }
    KRV_ASSERT(strSegType);
    if (!strSegType) continue;
    const std::wstring id(strSegType);
    acutDelBuffer(strSegType);
    SegmentedCurve::ISegment* seg = createSegment(id);
    KRV_ASSERT(seg)(id).debug("failed to create segment instance. is type registered?");
    if (!seg) return Acad::eMakeMeProxy;
    std::unique_ptr<SegmentedCurve::ISegment> owned(seg);
    if (const Acad::ErrorStatus es = seg->dwgIn(filer)) return es;
    curve.append(owned.release());
  }
  return Acad::eOk;
}

bool fromSegments(const std::deque<krv::segmentizer::CurveSegment>& pieces, SegmentedCurve& curve)
{
  curve.clear();
  for (const krv::segmentizer::CurveSegment& theSeg : pieces) {
    switch (theSeg.type) {
    case krv::segmentizer::Line:
      curve.append(new LineSegment(theSeg.startPoint, theSeg.endPoint));
      break;
    case krv::segmentizer::Arc: {
      auto* arc = new ArcSegment();
      arc->fromCenterAndTwoPoints(theSeg.center, theSeg.startPoint, theSeg.endPoint);
      curve.append(arc);
      break;
    }
    default:
      krv::smartassert::createSmartAssert("0")
          .setFileContext(__FILE__, __LINE__)
          .printValue(static_cast<int>(theSeg.type), "theSeg.segType_")
          .debug("unhandled segment type");
      return false;
    }
  }
  return true;
}

}  // namespace seg
}  // namespace krv
