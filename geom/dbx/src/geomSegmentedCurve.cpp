// KRV_SegmentedCurve: the chain of segments and the rules by which segments
// join it, its DWG record, drawing and class registration.
#include "geomSegmentedCurve.h"
#include "geomUtils.h"

#include "geomConvert.h"
#include "geomFiling.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_versionwarn.h"

#include "SmartAssert.h"
#include "filer/dwgfiler.h"
#include "gi/gidraw.h"
#include "gi/gitraits.h"
#include "rx/rxboiler.h"

#include <algorithm>
#include <cstring>

namespace krv {
namespace geom {

namespace {
// The source its reports name.
constexpr const char* kSource = "geom/dbx/src/geomSegmentedCurve";
}  // namespace

ACRX_DXF_DEFINE_MEMBERS(KRV_SegmentedCurve, AcDbCurve, 31, 81, 0, KRV_GEOM_SEGMENTEDCURVE, KRV_OE_LOADER_201)

namespace {

bool touches(const AcGePoint3d& a, const AcGePoint3d& b)
{
  return a.isEqualTo(b, gTol());
}

void checkLength(const KRV_GeomCurve& seg)
{
  KRV_ASSERT_AT(seg.length() > GL_EPS, kSource, __LINE__);
}

void checkNoForceAttach(unsigned int flags)
{
  if ((flags & KRV_SegmentedCurve::AF_FORCE_ATTACH) != 0)
    smartassert::createSmartAssert("(flags&AF_FORCE_ATTACH) == 0")
        .setFileContext(kSource, __LINE__)
        .msg("AF_FORCE_ATTACH is not supported in this method");
}

}  // namespace

KRV_SegmentedCurve::KRV_SegmentedCurve() = default;

KRV_SegmentedCurve& KRV_SegmentedCurve::operator=(const KRV_SegmentedCurve& other)
{
  m_segs = other.m_segs;
  m_showGrips = other.m_showGrips;
  m_firstSegmentGsMarker = other.m_firstSegmentGsMarker;
  return *this;
}

KRV_SegmentedCurve::~KRV_SegmentedCurve() { m_segs.clear(); }

KRV_SegmentedCurve::Segment KRV_SegmentedCurve::createSegment(boost::shared_ptr<AcDbCurve> curve)
{
  return Segment(new KRV_GeomCurve(curve));
}

void createSegmentsFromGeomCurves(std::deque<boost::shared_ptr<AcDbCurve>>& curves,
                                  std::deque<boost::shared_ptr<KRV_GeomCurve>>& segments)
{
  for (const boost::shared_ptr<AcDbCurve>& curve : curves) {
    boost::shared_ptr<KRV_GeomCurve> seg(new KRV_GeomCurve);
    seg->replaceCurve(curve);
    segments.push_back(seg);
  }
}

bool extractSegmentsFromCurve(const AcDbObjectId& id, std::deque<boost::shared_ptr<KRV_GeomCurve>>& segments)
{
  AcDbObjectIdArray ids;
  ids.append(id);
  return extractSegmentsFromCurves(ids, segments);
}

bool extractSegmentsFromCurves(const AcDbObjectIdArray& ids, std::deque<boost::shared_ptr<KRV_GeomCurve>>& segments)
{
  CurveList curves;
  if (!extractCurves(ids, curves))
    return false;
  createSegmentsFromGeomCurves(curves, segments);
  return true;
}

KRV_SegmentedCurve::Segment KRV_SegmentedCurve::makeSegmentClone(size_t i) const
{
  assertReadEnabled();
  const KRV_GeomCurve* seg = getSegmentAt(i);
  return seg ? Segment(seg->makeClone()) : Segment();
}

Acad::ErrorStatus KRV_SegmentedCurve::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                   Adesk::Boolean isPrimary) const
{
  if (!canBeCloned(&idMap))
    return Acad::eNotApplicable;
  return AcDbCurve::subDeepClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus KRV_SegmentedCurve::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                     Adesk::Boolean isPrimary) const
{
  if (!canBeCloned(&idMap))
    return Acad::eNotApplicable;
  return AcDbCurve::subWblockClone(owner, clone, idMap, isPrimary);
}

bool KRV_SegmentedCurve::appendSegment(Segment seg, unsigned int flags)
{
  if (!seg) {
    KRV_ASSERT_AT(0, kSource, __LINE__);
    return false;
  }
  KRV_ASSERT_AT(seg->getCurve(), kSource, __LINE__);
  assertWriteEnabled();
  if ((flags & AF_ALLOW_CLOSED) == 0 && isClosed())
    return false;
  if (!m_segs.empty()) {
    const AcGePoint3d last = m_segs.back()->endPoint();
    const bool canBeAppended = touches(seg->startPoint(), last);
    if (canBeAppended || (flags & AF_FORCE_ATTACH) != 0) {
      if ((flags & AF_SNAP_ENDPOINT) != 0)
        seg->setStartPoint(last);
    } else {
      KRV_ASSERT_AT(canBeAppended, kSource, __LINE__);
      return false;
    }
  }
  m_segs.push_back(seg);
  if ((flags & AF_NOTIFY_CHANGE) != 0)
    onGeometryChanged();
  recordGraphicsModified(true);
  return true;
}

bool KRV_SegmentedCurve::appendSegment(KRV_GeomCurve* seg, unsigned int flags)
{
  return appendSegment(Segment(seg), flags);
}

bool KRV_SegmentedCurve::prependSegment(Segment seg, unsigned int flags)
{
  checkLength(*seg);
  checkNoForceAttach(flags);
  if (isClosed())
    return false;
  assertWriteEnabled();
  if (!m_segs.empty()) {
    const AcGePoint3d first = m_segs.front()->startPoint();
    const bool canBeAppended = touches(seg->endPoint(), first);
    if (!canBeAppended) {
      KRV_ASSERT_AT(canBeAppended, kSource, __LINE__);
      return false;
    }
    if ((flags & AF_SNAP_ENDPOINT) != 0)
      seg->setEndPoint(first);
  }
  m_segs.push_front(seg);
  if ((flags & AF_NOTIFY_CHANGE) != 0)
    onGeometryChanged();
  recordGraphicsModified(true);
  return true;
}

bool KRV_SegmentedCurve::prependSegment(KRV_GeomCurve* seg, unsigned int flags)
{
  return prependSegment(Segment(seg), flags);
}

bool KRV_SegmentedCurve::appendAtStartOrEnd(Segment seg, unsigned int flags)
{
  checkLength(*seg);
  checkNoForceAttach(flags);
  if (isClosed())
    return false;
  assertWriteEnabled();
  if (m_segs.empty()) {
    appendSegment(seg, flags);
    return true;
  }
  const AcGePoint3d last = m_segs.back()->endPoint();
  const AcGePoint3d first = m_segs.front()->startPoint();
  if (touches(seg->startPoint(), last))
    return appendSegment(seg, flags);
  if (touches(seg->endPoint(), last)) {
    seg->invert();
    return appendSegment(seg, flags);
  }
  if (touches(seg->startPoint(), first)) {
    seg->invert();
    return prependSegment(seg, flags);
  }
  if (touches(seg->endPoint(), first))
    return prependSegment(seg, flags);
  return false;
}

bool KRV_SegmentedCurve::insertSegment(Segment seg)
{
  checkLength(*seg);
  if (isClosed())
    return false;
  assertWriteEnabled();
  bool inserted = m_segs.empty();
  if (inserted)
    m_segs.push_back(seg);
  for (size_t k = 0; !inserted && k < m_segs.size(); ++k) {
    const AcGePoint3d end = m_segs[k]->endPoint();
    const KRV_GeomCurve& next = *m_segs[(k + 1) % m_segs.size()];
    if (touches(end, next.startPoint()))
      continue;
    if (touches(end, seg->startPoint())) {
      inserted = true;
    } else if (touches(end, seg->endPoint())) {
      seg->invert();
      inserted = true;
    }
    if (inserted)
      m_segs.insert(m_segs.begin() + static_cast<std::ptrdiff_t>(k + 1), seg);
  }
  if (!inserted)
    return false;
  onGeometryChanged();
  recordGraphicsModified(true);
  return true;
}

bool KRV_SegmentedCurve::insertSegment(KRV_GeomCurve* seg)
{
  assertWriteEnabled();
  return insertSegment(Segment(seg));
}

bool KRV_SegmentedCurve::removeSegmentAt(size_t i)
{
  if (m_segs.empty())
    return false;
  assertWriteEnabled();
  if (i >= m_segs.size())
    return false;
  m_segs.erase(m_segs.begin() + static_cast<std::ptrdiff_t>(i));
  onGeometryChanged();
  recordGraphicsModified(true);
  return true;
}

void KRV_SegmentedCurve::replaceSegment(size_t i, Segment seg, bool notify)
{
  assertWriteEnabled();
  KRV_ASSERT_AT(i < m_segs.size(), kSource, __LINE__);
  if (i >= m_segs.size())
    return;
  // A null segment would break every query of the chain.
  KRV_ASSERT_AT(seg, kSource, __LINE__);
  if (!seg)
    return;
  m_segs[i] = seg;
  if (notify)
    onGeometryChanged();
}

bool KRV_SegmentedCurve::splitSegmentAt(const AcGePoint3d& pt, size_t* index)
{
  assertWriteEnabled();
  KRV_ASSERT_AT(!empty(), kSource, __LINE__);
  if (m_segs.empty())
    return false;
  double dist = 0.0;
  const Acad::ErrorStatus stat = getDistAtPoint(pt, dist);
  if (stat != Acad::eOk) {
    krv::base::statusCheck(stat, kSource, __LINE__);
    return false;
  }
  const std::pair<size_t, double> at = _getSegmentIdxAndLocalParamForDist(dist);
  const size_t k = at.first;
  if (k >= m_segs.size())
    return false;
  if (index)
    *index = k;
  const Segment seg = m_segs[k];
  KRV_ASSERT_AT(seg, kSource, __LINE__);
  AcGeDoubleArray params;
  params.append(at.second);
  AcDbVoidPtrArray pieces;
  seg->getSplitCurves(params, pieces);
  if (pieces.length() != 2) {
    for (void* p : pieces)
      delete static_cast<AcDbEntity*>(p);
    return false;
  }
  m_segs[k] = Segment(static_cast<KRV_GeomCurve*>(pieces[0]));
  m_segs.insert(m_segs.begin() + static_cast<std::ptrdiff_t>(k + 1), Segment(static_cast<KRV_GeomCurve*>(pieces[1])));
  onGeometryChanged();
  recordGraphicsModified(true);
  return true;
}

void KRV_SegmentedCurve::reverse()
{
  assertWriteEnabled();
  if (!isReversible() || m_segs.empty())
    return;
  for (const Segment& seg : m_segs)
    seg->invert();
  std::reverse(m_segs.begin(), m_segs.end());
  onReversed();
  onGeometryChanged();
}

void KRV_SegmentedCurve::clear()
{
  assertWriteEnabled();
  m_segs.clear();
  onClear();
  if (!KRV_VUVTransactionManager::getUndoRedoActive()) {
    onGeometryChanged();
    recordGraphicsModified(true);
  }
}

void KRV_SegmentedCurve::copyGeometryFrom(const KRV_SegmentedCurve& other)
{
  assertWriteEnabled();
  // Copies first: other may be this curve.
  std::deque<boost::shared_ptr<AcDbCurve>> copies;
  other.assertReadEnabled();
  for (const Segment& seg : other.m_segs)
    copies.push_back(copyCurve(seg.get()));
  clear();
  for (const boost::shared_ptr<AcDbCurve>& copy : copies)
    appendSegment(createSegment(copy), AF_SNAP_ENDPOINT | AF_NOTIFY_CHANGE);
  onGeometryCopied(&other);
}

void KRV_SegmentedCurve::copyGeometryTo(KRV_SegmentedCurve& other) const
{
  assertReadEnabled();
  other.copyGeometryFrom(*this);
}

const KRV_GeomCurve* KRV_SegmentedCurve::getSegmentAt(size_t pos) const
{
  assertReadEnabled();
  if (m_segs.empty() || pos >= m_segs.size()) {
    smartassert::createSmartAssert("!empty() && pos < m_segs.size()")
        .setFileContext(kSource, __LINE__)
        .printValue(pos, std::string("pos"))
        .printValue(m_segs.size(), std::string("m_segs.size()"))
        .debug("out of bounds");
    return nullptr;
  }
  return m_segs[pos].get();
}

KRV_GeomCurve* KRV_SegmentedCurve::getSegmentAtForWrite(size_t pos)
{
  assertWriteEnabled();
  return const_cast<KRV_GeomCurve*>(getSegmentAt(pos));
}

const KRV_GeomCurve* KRV_SegmentedCurve::firstSegment() const
{
  assertReadEnabled();
  return m_segs.empty() ? nullptr : m_segs.front().get();
}

const KRV_GeomCurve* KRV_SegmentedCurve::lastSegment() const
{
  assertReadEnabled();
  return m_segs.empty() ? nullptr : m_segs.back().get();
}

size_t KRV_SegmentedCurve::getSegmentCount() const
{
  assertReadEnabled();
  return m_segs.size();
}

ConstVectorIterator<std::deque<KRV_SegmentedCurve::Segment>> KRV_SegmentedCurve::getSegmentIterator() const
{
  assertReadEnabled();
  return ConstVectorIterator<std::deque<Segment>>(m_segs);
}

bool KRV_SegmentedCurve::empty() const
{
  assertReadEnabled();
  return m_segs.empty();
}

CurveType KRV_SegmentedCurve::getSegmentTypeAt(size_t i) const
{
  assertReadEnabled();
  return i < m_segs.size() ? m_segs[i]->getCurveType() : CT_LAST;
}

AcGePoint3d KRV_SegmentedCurve::startPoint() const
{
  assertReadEnabled();
  KRV_ASSERT_AT(!empty(), kSource, __LINE__);
  return m_segs.empty() ? AcGePoint3d::kOrigin : m_segs.front()->startPoint();
}

AcGePoint3d KRV_SegmentedCurve::endPoint() const
{
  assertReadEnabled();
  KRV_ASSERT_AT(!empty(), kSource, __LINE__);
  return m_segs.empty() ? AcGePoint3d::kOrigin : m_segs.back()->endPoint();
}

void KRV_SegmentedCurve::setFirstSegmentGsMarker(Adesk::GsMarker marker)
{
  assertWriteEnabled();
  m_firstSegmentGsMarker = marker;
}

Adesk::GsMarker KRV_SegmentedCurve::getFirstSegmentGsMarker() const
{
  assertReadEnabled();
  return m_firstSegmentGsMarker;
}

void KRV_SegmentedCurve::setSegmentedCurveGripPointsEnabled(bool enabled)
{
  assertWriteEnabled();
  m_showGrips = enabled;
}

void KRV_SegmentedCurve::triggerGeometryChanged()
{
  assertWriteEnabled();
  onGeometryChanged();
}

Acad::ErrorStatus KRV_SegmentedCurve::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_ASSERT_AT(filer, kSource, __LINE__);
  if (!filer)
    return Acad::eNullObjectPointer;
  assertReadEnabled();
  // The count is filed in 16 signed bits.
  if (m_segs.size() > static_cast<size_t>(std::numeric_limits<Adesk::Int16>::max()))
    return Acad::eInvalidInput;
  KRV_GEOM_FILE(AcDbCurve::dwgOutFields(filer));
  KRV_GEOM_FILE(filer->writeInt32(kVersion));
  KRV_GEOM_FILE(filer->writeInt16(static_cast<Adesk::Int16>(m_segs.size())));
  for (const Segment& itSeg : m_segs) {
    KRV_ASSERT_AT(itSeg, kSource, __LINE__);
    if (!itSeg)
      return Acad::eNullObjectPointer;
    KRV_GEOM_FILE(itSeg->dwgOutFields(filer));
  }
  KRV_GEOM_FILE(filer->writeUInt16(0));
  KRV_GEOM_FILE(filer->writeBool(m_showGrips));
  unsigned char marker[8];
  for (int b = 0; b < 8; ++b)
    marker[b] = static_cast<unsigned char>(static_cast<std::uint64_t>(m_firstSegmentGsMarker) >> (8 * b));
  KRV_GEOM_FILE(filer->writeBytes(marker, sizeof marker));
  KRV_GEOM_FILE(m_reservedChunk.dwgOutFields(filer));
  KRV_GEOM_FILE(filer->writeInt32(kMagic));
  return Acad::eOk;
}

Acad::ErrorStatus KRV_SegmentedCurve::dwgInFields(AcDbDwgFiler* filer)
{
  KRV_ASSERT_AT(filer, kSource, __LINE__);
  if (!filer)
    return Acad::eNullObjectPointer;
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer); es != Acad::eOk)
    return es;
  Adesk::Int32 version = 0;
  if (const Acad::ErrorStatus es = readRecordVersion(filer, kVersion, version); es != Acad::eOk)
    return es;
  m_segs.clear();
  Adesk::Int16 count = 0;
  KRV_GEOM_FILE(filer->readInt16(&count));
  for (int i = 0; i < count; ++i) {
    Segment seg(new KRV_GeomCurve);
    KRV_GEOM_FILE(seg->dwgInFields(filer));
    m_segs.push_back(seg);
  }
  Adesk::UInt16 legacy = 0;
  KRV_GEOM_FILE(filer->readUInt16(&legacy));
  for (int i = 0; i < legacy; ++i) {
    unsigned char bytes[8];
    Adesk::Int32 value = 0;
    KRV_GEOM_FILE(filer->readBytes(bytes, sizeof bytes));
    KRV_GEOM_FILE(filer->readInt32(&value));
  }
  if (version < 3) {
    m_showGrips = true;
    m_firstSegmentGsMarker = 0;
  } else {
    KRV_GEOM_FILE(filer->readBool(&m_showGrips));
    unsigned char marker[8];
    KRV_GEOM_FILE(filer->readBytes(marker, sizeof marker));
    std::uint64_t tmp = 0;
    for (int b = 7; b >= 0; --b)
      tmp = (tmp << 8) | marker[b];
    if (static_cast<Adesk::GsMarker>(tmp) == std::numeric_limits<Adesk::GsMarker>::max())
      smartassert::createSmartAssert(
          "static_cast<Adesk::GsMarker>(tmp) < std::numeric_limits<Adesk::GsMarker>::max()")
          .setFileContext(kSource, __LINE__)
          .printValue(tmp, std::string("tmp"))
          .debug("out of GsMarker bounds");
    m_firstSegmentGsMarker = static_cast<Adesk::GsMarker>(tmp);
  }
  KRV_GEOM_FILE(m_reservedChunk.dwgInFields(filer));
  Adesk::Int32 magicNo = 0;
  KRV_GEOM_FILE(filer->readInt32(&magicNo));
  if (magicNo != kMagic) {
    smartassert::createSmartAssert("magicNo == kMagic")
        .setFileContext(kSource, __LINE__)
        .printValue(static_cast<int>(kVersion), std::string("kVersion"))
        .printValue(static_cast<int>(version), std::string("version"))
        .printValue(static_cast<int>(kMagic), std::string("kMagic"))
        .printValue(static_cast<int>(magicNo), std::string("magicNo"))
        .debug("filing error");
  }
  return Acad::eOk;
}

Acad::ErrorStatus KRV_SegmentedCurve::subExplode(AcDbVoidPtrArray& pieces) const
{
  assertReadEnabled();
  if (m_segs.empty())
    return Acad::eNullEntityPointer;
  Acad::ErrorStatus es = Acad::eOk;
  for (const Segment& seg : m_segs)
    if (const Acad::ErrorStatus segStatus = seg->explode(pieces); segStatus != Acad::eOk)
      es = segStatus;
  KRV_ASSERT_AT(es == Acad::eOk, kSource, __LINE__);
  return es;
}

Adesk::Boolean KRV_SegmentedCurve::subWorldDraw(AcGiWorldDraw* wd)
{
  KRV_ASSERT_AT(wd, kSource, __LINE__);
  if (!wd)
    return false;
  for (size_t i = 0; i < m_segs.size(); ++i) {
    if (m_firstSegmentGsMarker > 0)
      wd->subEntityTraits().setSelectionMarker(m_firstSegmentGsMarker + static_cast<Adesk::GsMarker>(i));
    KRV_GeomCurve& seg = *m_segs[i];
    if (seg.visibility() != AcDb::kInvisible) {
      if (seg.worldDraw(wd))
        return true;
      onWorldDrawForSegment(wd, i, seg);
    }
  }
  wd->subEntityTraits().setSelectionMarker(m_firstSegmentGsMarker + static_cast<Adesk::GsMarker>(m_segs.size()));
  return false;
}

}  // namespace geom
}  // namespace krv
