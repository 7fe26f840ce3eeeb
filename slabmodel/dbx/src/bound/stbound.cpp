// The boundary of structural areas and holes: its edge list, its filing,
// the nearest-edge query, the edges' reference counts and facet points.
#include "KRV_CStructBound.h"

#include "KRV_CStructEdge.h"

#include "area/starea_checks.h"
#include "filing/tasvine_filing.h"
#include "frame/tasvine_resources.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"

#include "db/dbcurve.h"
#include "db/dbentity.h"
#include "db/dblinks.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "win/crt.h"
#include "win/messagebox.h"

#include <limits>

using krv::tasvine::areaCheck;
using krv::tasvine::kSrcArea;

namespace {

// Keeps the ordered list of edge ids that bounds an area or a hole, and beside it a list of
// property records matched to the edges by position. The ids come in through dwgInBound, or one at
// a time through dxfInBoundEdge, and takeEdgeLinks then checks what they name. dwgInEdgeProps
// compares its record count with the id list, so the list has to be read first. m_edgePropState
// says whether records are held: -1 for none, 0 for some. Geometry and reference counts are
// reached by opening the edges through a transaction scope.
constexpr const char* kSrcBound = "stbound";
Acad::ErrorStatus boundCheck(Acad::ErrorStatus status, int line)
{
  return krv::tasvine::checked(status, kSrcBound, line);
}

// The cast goes sideways from the bound to the entity that the same object also is; it gives null
// when the object is no entity, and callers test for that.
const AcDbEntity* entityOf(const KRV_CStructBound* bound)
{
  return dynamic_cast<const AcDbEntity*>(bound);
}

void assertRead(const KRV_CStructBound* bound)
{
  if (const AcDbEntity* entity = entityOf(bound)) entity->assertReadEnabled();
}

// The edge an id names, opened through the scope; null for anything else.
KRV_CStructEdge* openEdge(KRV_VUVTransactionManager& scope, const AcDbObjectId& id, AcDb::OpenMode mode,
                          bool openErased)
{
  if (id.isNull()) return nullptr;
  AcDbObject* object = nullptr;
  if (scope.getObject(object, id, mode, openErased, true) != Acad::eOk) return nullptr;
  return KRV_CStructEdge::cast(object);
}

// The filer items of one edge-property record: the code and five values.
constexpr Adesk::Int64 kItemsPerEdgeProps = 6;

}  // namespace

void KRV_CStructBound::getEdgeIdArray(AcArray<AcDbObjectId>& ids) const
{
  ids = m_edgeIdArr;
}

// A set drops the order of the edges and folds an edge listed twice into one, so its size can be
// less than the length of the array.
void KRV_CStructBound::getEdgeIdArray(std::set<AcDbObjectId>& ids) const
{
  ids.clear();
  for (int i = 0; i < m_edgeIdArr.length(); ++i) ids.insert(m_edgeIdArr[i]);
}

void KRV_CStructBound::setEdgeIdArray(const AcArray<AcDbObjectId>& ids)
{
  m_edgeIdArr = ids;
}

// The records belong to the edges by position, so a list that is not empty must be as long as the
// id list; dwgOutEdgeProps asserts this when it writes.
void KRV_CStructBound::setEdgeProps(const AcArray<tagDWG_GAR_BOUN>& props)
{
  m_edgeProps = props;
  m_edgePropState = props.isEmpty() ? -1 : 0;
}

// Answers 1 and the first matching position, or 0 with index left as the caller had it.
int KRV_CStructBound::HasEdge(AcDbObjectId id, int& index) const
{
  assertRead(this);
  for (int i = 0; i < m_edgeIdArr.length(); ++i) {
    if (m_edgeIdArr[i] == id) {
      index = i;
      return 1;
    }
  }
  return 0;
}

// Edges that do not open as structural edges are passed over. If none opens, the result is the
// largest double and edgeNr keeps the caller's value, so test the distance before using the
// number.
double KRV_CStructBound::Dist2NearestEdge(AcGePoint3d point, int& edgeNr) const
{
  KRV_VUVTransactionManager scope;
  double best = std::numeric_limits<double>::max();
  for (int i = 0; i < m_edgeIdArr.length(); ++i) {
    const KRV_CStructEdge* edge = openEdge(scope, m_edgeIdArr[i], AcDb::kForRead, false);
    if (!edge) continue;
    const double distance = point.distanceTo(edge->ClosestPointTo(point, false));
    // The strict comparison lets the earlier edge in the list win when two are equally near, as at
    // a shared corner.
    if (distance < best) {
      best = distance;
      edgeNr = static_cast<int>(edge->GetNr());
    }
  }
  return best;
}

// Const because the counts live in the edges and the bound itself does not change. Erased edges
// are opened too, so their counts stay in step with EdgeRefsMinus, and an edge listed twice is
// counted twice.
void KRV_CStructBound::EdgeRefsPlus() const
{
  assertRead(this);
  KRV_VUVTransactionManager scope;
  for (int i = 0; i < m_edgeIdArr.length(); ++i)
    if (KRV_CStructEdge* edge = openEdge(scope, m_edgeIdArr[i], AcDb::kForWrite, true)) edge->CountPlus();
}

void KRV_CStructBound::EdgeRefsMinus() const
{
  assertRead(this);
  KRV_VUVTransactionManager scope;
  for (int i = 0; i < m_edgeIdArr.length(); ++i)
    if (KRV_CStructEdge* edge = openEdge(scope, m_edgeIdArr[i], AcDb::kForWrite, true)) edge->CountMinus();
}

// ---- filing

Acad::ErrorStatus KRV_CStructBound::dwgInBound(AcDbDwgFiler* filer)
{
  if (const AcDbEntity* entity = entityOf(this)) const_cast<AcDbEntity*>(entity)->assertWriteEnabled();
  // Emptied first, so that reading into a bound that already has edges replaces them instead of
  // adding to them.
  m_edgeIdArr.setLogicalLength(0);
  Adesk::UInt32 count = 0;
  Acad::ErrorStatus es = boundCheck(filer->readUInt32(&count), __LINE__);
  if (es != Acad::eOk) return es;
  // The count comes from the drawing, so it is held against what the filer can still supply before
  // the loop relies on it.
  if (!krv::tasvine::countFits(filer, count, 1)) return Acad::eMakeMeProxy;
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    AcDbHardPointerId id;
    es = boundCheck(filer->readHardPointerId(&id), __LINE__);
    // Null ids are read but not kept: a count of 5 with two nulls leaves a list of 3.
    if (!id.isNull()) m_edgeIdArr.append(id);
  }
  return es;
}

// Takes one item and appends it without emptying the list, so the edges keep the order of their
// groups.
void KRV_CStructBound::dxfInBoundEdge(const resbuf& rb)
{
  AcDbObjectId id;
  if (krv::tasvine::dxfTake(rb, id) && !id.isNull()) m_edgeIdArr.append(id);
}

// Hands the ids to the link check and, if one of them does not fit a structural edge, arranges for
// the list to be tidied once the drawing has been read.
void KRV_CStructBound::takeEdgeLinks()
{
  auto* holder = const_cast<AcDbEntity*>(entityOf(this));
  plat::takeLinks(holder, m_edgeIdArr, KRV_CStructEdge::desc());
  bool allFit = true;
  for (int i = 0; i < m_edgeIdArr.length() && allFit; ++i)
    allFit = plat::linkFits(m_edgeIdArr[i], KRV_CStructEdge::desc());
  if (holder == nullptr || allFit) return;
  // Once the drawing is read, an entry mended to none is left out as a null
  // edge read is, with the record of its properties.
  const AcDbObjectId self = holder->objectId();
  // The callback keeps the object id and not a pointer, because it runs later and has to open the
  // bound again by itself.
  plat::whenReadingEnds(holder->database(), [self]() {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, self, AcDb::kForRead) != Acad::eOk) return;
    auto* bound = dynamic_cast<KRV_CStructBound*>(object);
    // The bound is opened for read and upgraded to write only if a null entry is really there, so
    // a list without one is left unmodified.
    if (bound != nullptr && bound->m_edgeIdArr.contains(AcDbObjectId()) && object->upgradeOpen() == Acad::eOk)
      bound->leaveOutNullEdges();
    object->close();
  });
}

void KRV_CStructBound::leaveOutNullEdges()
{
  // Decided before anything is removed, since the two lengths are compared only while both lists
  // are whole. Lists that do not match by position leave the records alone.
  const bool matched = m_edgePropState >= 0 && m_edgeProps.length() == m_edgeIdArr.length();
  // Runs from the back, so a removal shifts only entries already looked at. Ids A, null, B with
  // records 0, 1, 2 become A, B with records 0, 2.
  for (int i = m_edgeIdArr.length() - 1; i >= 0; --i) {
    if (!m_edgeIdArr[i].isNull()) continue;
    m_edgeIdArr.removeAt(i);
    if (matched) m_edgeProps.removeAt(i);
  }
  if (matched && m_edgeProps.isEmpty()) m_edgePropState = -1;
}

// Writes the count and then the ids as hard pointers, the order and pointer kind that dwgInBound
// reads.
Acad::ErrorStatus KRV_CStructBound::dwgOutBound(AcDbDwgFiler* filer) const
{
  assertRead(this);
  Acad::ErrorStatus es = boundCheck(filer->writeUInt32(static_cast<Adesk::UInt32>(m_edgeIdArr.length())), __LINE__);
  for (int i = 0; i < m_edgeIdArr.length(); ++i) es = boundCheck(filer->writeHardPointerId(m_edgeIdArr[i]), __LINE__);
  return es;
}

Acad::ErrorStatus KRV_CStructBound::dxfOutBound(AcDbDxfFiler* filer) const
{
  assertRead(this);
  // An empty list raises the assertion but still answers eOk, and no group is written.
  if (m_edgeIdArr.isEmpty()) {
    krv::smartassert::createSmartAssert("m_edgeIdArr.length()").setFileContext(kSrcBound, __LINE__);
    return Acad::eOk;
  }
  Acad::ErrorStatus es = Acad::eOk;
  // Each edge gets its own 340 group and no count is written.
  for (int i = 0; i < m_edgeIdArr.length(); ++i)
    es = boundCheck(filer->writeObjectId(static_cast<AcDb::DxfCode>(340), m_edgeIdArr[i]), __LINE__);
  return es;
}

Acad::ErrorStatus KRV_CStructBound::dwgOutEdgeProps(AcDbDwgFiler* filer) const
{
  // A negative state writes a count of 0, whatever the list holds.
  const int count = m_edgePropState >= 0 ? m_edgeProps.length() : 0;
  if (count != 0 && count != m_edgeIdArr.length())
    krv::base::raiseAssert("len == 0 || len==m_edgeIdArr.length()", kSrcArea, 279);
  areaCheck(filer->writeInt32(count), __LINE__);
  for (int i = 0; i < count; ++i) {
    areaCheck(filer->writeInt32(m_edgeProps[i].code), __LINE__);
    for (const double value : m_edgeProps[i].values) areaCheck(filer->writeDouble(value), __LINE__);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CStructBound::dwgInEdgeProps(AcDbDwgFiler* filer, long areaNumber)
{
  Adesk::Int32 count = 0;
  if (areaCheck(filer->readInt32(&count), __LINE__) != Acad::eOk) return filer->filerStatus();
  if (!krv::tasvine::countFits(filer, count, kItemsPerEdgeProps)) return Acad::eMakeMeProxy;
  if (count > 0) m_edgePropState = 0;
  m_edgeProps.setLogicalLength(0);
  for (Adesk::Int32 i = 0; i < count; ++i) {
    tagDWG_GAR_BOUN record;
    areaCheck(filer->readInt32(&record.code), __LINE__);
    for (double& value : record.values) areaCheck(filer->readDouble(&value), __LINE__);
    m_edgeProps.append(record);
  }
  // The records are read to the end before the lengths are compared, so the filer already stands
  // behind them for whatever follows. With 3 records for 4 edges no record can be given to an edge
  // with certainty: all are dropped, the state goes back to -1 and the user is told the area
  // number.
  if (count > 0 && count != m_edgeIdArr.length()) {
    m_edgeProps.setLogicalLength(0);
    m_edgePropState = -1;
    wchar_t text[1024];
    wsprintfW(text, static_cast<const wchar_t*>(krv::tasvine::loadString(krv::tasvine::IDS_EDGE_PROPS_CORRUPTED)),
              static_cast<int>(areaNumber));
    AfxMessageBox(text, MB_OK);
  }
  return filer->filerStatus();
}

// ---- facet points

void KRV_CStructBound::getFacetPointOnCurve(AcDbCurve* curve, AcGePoint3d& start, AcGePoint3d& end,
                                            double tolerance) const
{
  if (!curve) return;
  // The start does not move, so its parameter is worked out once, while that of the end is asked
  // for again on each round.
  double s = 0.0;
  boundCheck(curve->getParamAtPoint(start, s), __LINE__);
  for (;;) {
    double e = 0.0;
    // An end that reached the start ends the walk whatever the tolerance.
    if (boundCheck(curve->getParamAtPoint(end, e), __LINE__) != Acad::eOk || !(s < e)) return;
    AcGePoint3d middle;
    boundCheck(curve->getPointAtParam(s + 0.5 * (e - s), middle), __LINE__);
    const AcGePoint3d chordMiddle = start + 0.5 * (end - start);
    // The gap between the curve at the middle parameter and the middle of the chord stands for the
    // error of the facet. While it is over the tolerance the end moves back to the middle: with
    // parameters 0 and 8 the end goes to 4, then 2, then 1.
    if (tolerance >= middle.distanceTo(chordMiddle)) return;
    end = middle;
  }
}

// Reports the call as disabled code and leaves the caller's array as it was.
void KRV_CStructBound::getPoints4Worlddraw(AcArray<AcGePoint3d>&, double) const
{
  krv::tasvine::disabledCode(kSrcBound, __LINE__);
}
