// The cross-fall band: construction, accessors, the host's edit calls, and
// its DWG and DXF records.
#include "KRV_CVQnb.h"
#include "krvv_bands.h"
#include "krvv_filing.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_setupaccess.h"
#include "krvgeomqueries.h"
#include "krvvpdraw.h"

#include "db/dbhostapp.h"
#include "db/dblinks.h"
#include "gi/gidraw.h"

// Keeps a cross-fall band as two maps of points, left and right, beside the values that place and
// scale it. The maps own their points, which the record readers allocate and deletePoints frees. A
// viewport draw sizes the text style and sets a flag that getTextSize passes on, and any new filed
// size clears that flag. Host calls such as erase, transform and filing run inside a guard that
// gets a static flag of the function. The DWG and DXF records hold the same values in the same
// order, so a change to one writer concerns its reader and the other format too.
ACRX_DXF_DEFINE_MEMBERS(KRV_CVQnb, AcDbEntity, 31, 81, 0, KRV_V_QNB, TEKORALV_DBX)

KRV_CVQnb2ARX* KRV_CVQnb::ms_pProtExt = nullptr;

namespace {
constexpr const char* kSrc = "v/DBX/src/krvvqnb_dbx";
constexpr const wchar_t* kSubclass = L"KRV_CVQnb";
// Closes both records. The readers take it up only from version 100 on; a record with a lower
// version is read as ending with its last point.
constexpr Adesk::UInt32 kEndMarker = 0xFAED01A4u;
using krv::alv::check;

// A side's points: a taken key keeps its first point.
void insertPoint(KRV_CVQnb::PointMap& side, double crossFall, double station)
{
  auto* p = new KRV_CVQnbPoint(crossFall, station);
  // emplace leaves the map as it is when the key is taken, so the new point would leak if it were
  // not freed here. Two stations that convert to the same integer key count as one point.
  if (!side.emplace(krvv_station_real2sword(station), p).second) delete p;
}
}  // namespace

KRV_CVQnb::KRV_CVQnb() = default;

KRV_CVQnb::~KRV_CVQnb() { deletePoints(); }

// The maps hold raw owning pointers, so clear alone would leak the points. Emptying the maps as
// well lets the readers fill them again and keeps the destructor from freeing a point twice.
void KRV_CVQnb::deletePoints()
{
  for (PointMap* side : {&m_left, &m_right}) {
    for (auto& entry : *side) delete entry.second;
    side->clear();
  }
}

// Belongs after every change of m_textSizeMM; the setter and both record readers call it.
void KRV_CVQnb::forgetDrawnTextSize()
{
  // Until a viewport draw sizes the style, the records file the size itself.
  m_styleFromDraw = false;
}

// Asks the left side only: with that side empty the result is 0.0, even if the right side has
// points. The first entry in key order gives the start, the last one the end in getEndStation.
double KRV_CVQnb::getStartStation() const
{
  assertReadEnabled();
  return m_left.empty() ? 0.0 : m_left.begin()->second->getStation();
}

double KRV_CVQnb::getEndStation() const
{
  assertReadEnabled();
  return m_left.empty() ? 0.0 : m_left.rbegin()->second->getStation();
}

// The flag tells the helper whether a viewport draw has sized the style since the filed size last
// changed.
double KRV_CVQnb::getTextSize() const
{
  assertReadEnabled();
  return krv::alv::textSizeInMm(m_textStyle, m_textSizeMM, m_styleFromDraw);
}

CString KRV_CVQnb::getQnbName() const
{
  assertReadEnabled();
  return m_name;
}
void KRV_CVQnb::setQnbName(const CString& name)
{
  assertWriteEnabled();
  m_name = name;
}
double KRV_CVQnb::getSuperelevation()
{
  assertReadEnabled();
  return m_superelevation;
}
void KRV_CVQnb::setSuperelevation(double value)
{
  assertWriteEnabled();
  m_superelevation = value;
}
AcDbObjectId KRV_CVQnb::getAssAxisId()
{
  assertReadEnabled();
  return m_axisId;
}
void KRV_CVQnb::setAssAxisId(AcDbObjectId id)
{
  assertWriteEnabled();
  m_axisId = id;
}
AcGePoint3d KRV_CVQnb::getStartPoint()
{
  assertReadEnabled();
  return m_start;
}
void KRV_CVQnb::setStartPoint(AcGePoint3d point)
{
  assertWriteEnabled();
  m_start = point;
}
void KRV_CVQnb::setNmRelation(double nm)
{
  assertWriteEnabled();
  m_nm = nm;
}
// Hands out the band's own map, not a copy. A pointer put into it is later deleted by
// deletePoints, so it must come from new and have no other owner; one taken out must be freed by
// whoever removes it.
KRV_CVQnb::PointMap& KRV_CVQnb::getPointMapLeft()
{
  assertReadEnabled();
  return m_left;
}
KRV_CVQnb::PointMap& KRV_CVQnb::getPointMapRight()
{
  assertReadEnabled();
  return m_right;
}
void KRV_CVQnb::setTextSizeMM(double size)
{
  assertWriteEnabled();
  m_textSizeMM = size;
  forgetDrawnTextSize();
}
void KRV_CVQnb::setBoolDIN(int din)
{
  assertWriteEnabled();
  m_din = din;
}

// ---- host operations

Adesk::Boolean KRV_CVQnb::subWorldDraw(AcGiWorldDraw*)
{
  assertReadEnabled();
  // False makes the host go on to subViewportDraw for each viewport, which is where the text gets
  // a size that can differ between views.
  return Adesk::kFalse;
}

void KRV_CVQnb::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  static bool reported = false;
  krv::base::guardCritical(reported, [&]() {
    // Must come before commonDraw, because the table's rows and columns are laid out from text
    // widths and heights measured with this style.
    m_textStyle.setTextSize(krvGetTextSize(viewportDraw, 1.0, m_textSizeMM));
    m_styleFromDraw = true;
    commonDraw(viewportDraw);
    return Acad::eOk;
  });
}

// Leaves m_styleFromDraw as it was: sizing the style for a save does not count as a viewport draw.
void KRV_CVQnb::saveAs(AcGiWorldDraw* worldDraw, AcDb::SaveType saveType)
{
  static bool reported = false;
  krv::base::guardCritical(reported, [&]() {
    // The graphics filed are those of the save's own draw, at the size it
    // gives, whichever viewport drew the band last.
    m_textStyle.setTextSize(krvGetTextSize(worldDraw, 1.0, m_textSizeMM));
    AcDbEntity::saveAs(worldDraw, saveType);
    commonDraw(worldDraw);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CVQnb::subErase(Adesk::Boolean erasing)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbEntity::subErase(erasing);
    if (es != Acad::eOk) return es;
    // The extension hears of the change only after the base class has accepted it. It is called
    // for an unerase as well, with erasing false, so it has to look at the flag.
    if (KRV_CVQnb2ARX* ext = ms_pProtExt) ext->onErase(this, erasing);
    return Acad::eOk;
  });
}

// Success comes with a null clone, so a caller has to test the pointer and not just the status.
Acad::ErrorStatus KRV_CVQnb::subDeepClone(AcDbObject*, AcDbObject*& clone, AcDbIdMapping&, Adesk::Boolean) const
{
  try {
    assertReadEnabled();
    clone = nullptr;  // a band is never copied
    return Acad::eOk;
  } catch (...) {
    return Acad::eCannotExplodeEntity;
  }
}

void KRV_CVQnb::subList() const
{
  static bool reported = false;
  krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    AcDbEntity::subList();
    if (KRV_CVQnb2ARX* ext = ms_pProtExt) ext->list(this);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CVQnb::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                               const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                               const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                               AcDbIntArray& geomIds) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    // Declared ahead of the query so that it is still alive while the query runs; it ends only
    // after the result has been formed. The two queries below rely on the same order.
    KRV_VUVTransactionManager scope(nullptr, false);
    return krv_getOsnapPoints(this, osnapMode, static_cast<int>(gsSelectionMark), pickPoint, lastPoint, viewXform,
                              snapPoints, geomIds, nullptr);
  });
}

Acad::ErrorStatus KRV_CVQnb::subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                              AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                              Adesk::GsMarker otherGsMarker) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    KRV_VUVTransactionManager scope(nullptr, false);
    return krv_intersectWith(this, other, intType, points, thisGsMarker, otherGsMarker, nullptr);
  });
}

Acad::ErrorStatus KRV_CVQnb::subGetGeomExtents(AcDbExtents& extents) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    KRV_VUVTransactionManager scope(nullptr, false);
    return krv_getGeomExtents(this, extents, nullptr);
  });
}

// Only the start point is transformed, since the drawing computes every vertex from it and the
// points hold just cross falls and stations. A rotation therefore shifts the band without turning
// it. m_nm is fetched again because it depends on where the start point lies.
Acad::ErrorStatus KRV_CVQnb::subTransformBy(const AcGeMatrix3d& xform)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    m_start.transformBy(xform);
    m_nm = krvv_GetNmForPoint(m_start);
    return Acad::eOk;
  });
}

// Offers no grips: the arrays stay untouched and the call still succeeds. subMoveGripPointsAt
// matches this by accepting a move and changing nothing.
Acad::ErrorStatus KRV_CVQnb::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CVQnb::subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CVQnb::subExplode(AcDbVoidPtrArray& entitySet) const
{
  try {
    assertReadEnabled();
    KRV_ORDINATE_MAP left, right;
    ABSZISSE_VALUE extremes;
    // The start point's y seeds the range, so the zero line always lies within it.
    extremes.maxY = extremes.minY = m_start.y;
    // Has to run before explodeAxes, as it fills the two ordinate maps and the extremes from which
    // the table is built.
    explodeQNBPls(entitySet, left, right, extremes);
    explodeAxes(entitySet, left, right, extremes);
    return Acad::eOk;
  } catch (...) {
    return Acad::eCannotExplodeEntity;
  }
}

// ---- records

Acad::ErrorStatus KRV_CVQnb::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    AcDbEntity::dwgOutFields(filer);
    filer->writeInt32(krv::alv::kRecordVersion);
    filer->writeVector3d(m_normal);
    // Both counts go out ahead of the scalar values, while the points themselves follow at the end
    // of the record. The reader has to keep the counts until then.
    filer->writeInt32(static_cast<Adesk::Int32>(m_left.size()));
    filer->writeInt32(static_cast<Adesk::Int32>(m_right.size()));
    filer->writeString(m_name.GetString());
    filer->writeDouble(m_superelevation);
    filer->writeSoftPointerId(m_axisId);
    filer->writePoint3d(m_start);
    filer->writeDouble(m_nm);
    filer->writeDouble(filedTextSize());
    // All left points precede the right ones, each as cross fall and then station. The reader
    // tells the two sides apart by the counts alone.
    for (const PointMap* side : {&m_left, &m_right})
      for (const auto& entry : *side) {
        filer->writeDouble(entry.second->getCrossFall());
        filer->writeDouble(entry.second->getStation());
      }
    check(filer->writeUInt32(kEndMarker), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CVQnb::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    AcDbEntity::dwgInFields(filer);
    Adesk::Int32 version = 0;
    filer->readInt32(&version);
    // An unaccepted version ends the read before any of the band's own members is changed, and the
    // status asks the host to keep the object as a proxy.
    if (!krv::alv::acceptVersion(version)) return Acad::eMakeMeProxy;
    filer->readVector3d(&m_normal);
    Adesk::Int32 counts[2] = {0, 0};
    filer->readInt32(&counts[0]);
    filer->readInt32(&counts[1]);
    m_name = krv::alv::readString(filer, kSrc, __LINE__);
    filer->readDouble(&m_superelevation);
    // The associated axis is an entity: any other object, an erased one or
    // one the drawing lacks leaves none once the drawing is read.
    plat::readLink(filer, this, m_axisId, AcDbEntity::desc());
    filer->readPoint3d(&m_start);
    // The record grew by version: version 1 has neither m_nm nor a text size, version 2 has m_nm
    // only, and version 3 has both. A version 1 record leaves m_nm at its present value, while a
    // missing text size becomes 3.5.
    if (version > 1) filer->readDouble(&m_nm);
    m_textSizeMM = 3.5;
    if (version > 2) filer->readDouble(&m_textSizeMM);
    forgetDrawnTextSize();
    // The host can read into a band that already has points, as it does on undo. Since insertPoint
    // keeps the first point of a key, old points left here would win over those in the record.
    deletePoints();
    PointMap* sides[2] = {&m_left, &m_right};
    for (int s = 0; s < 2; ++s) {
      // The count comes from the record, so it is checked before the loop relies on it; each entry
      // takes two values. If the right side's count is refused, the left points already read
      // remain.
      if (!krv::alv::countFits(filer, counts[s], 2)) return filer->filerStatus();
      for (Adesk::Int32 i = 0; i < counts[s]; ++i) {
        double crossFall = 0, station = 0;
        filer->readDouble(&crossFall);
        filer->readDouble(&station);
        insertPoint(*sides[s], crossFall, station);
      }
    }
    if (version >= 100) {
      Adesk::UInt32 marker = 0;
      check(filer->readUInt32(&marker), kSrc, __LINE__);
    }
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CVQnb::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    AcDbEntity::dxfOutFields(filer);
    filer->writeString(AcDb::kDxfSubclass, kSubclass);
    // Goes out under a 16-bit group code and is read back as an int16, so the version number has
    // to stay within that range.
    filer->writeInt32(AcDb::kDxfInt16, krv::alv::kRecordVersion);
    // When the group is left out, the reader keeps the normal it has, so it must look ahead for
    // the code instead of expecting it.
    if (filer->includesDefaultValues() || !m_normal.isEqualTo(AcGeVector3d::kZAxis))
      filer->writeVector3d(AcDb::kDxfNormalX, m_normal);
    filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_left.size()));
    filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_right.size()));
    filer->writeString(AcDb::kDxfText, m_name.GetString());
    filer->writeDouble(AcDb::kDxfReal, m_superelevation);
    filer->writeObjectId(AcDb::kDxfSoftPointerId, m_axisId);
    filer->writePoint3d(AcDb::kDxfXCoord, m_start);
    filer->writeDouble(AcDb::kDxfReal, m_nm);
    filer->writeDouble(AcDb::kDxfReal, filedTextSize());
    for (const PointMap* side : {&m_left, &m_right})
      for (const auto& entry : *side) {
        filer->writeDouble(AcDb::kDxfReal, entry.second->getCrossFall());
        filer->writeDouble(AcDb::kDxfReal, entry.second->getStation());
      }
    check(filer->writeUInt32(AcDb::kDxfInt32, kEndMarker), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CVQnb::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    // The base class data comes first in the file; only after it can the filer be placed at the
    // band's own subclass marker.
    check(AcDbEntity::dxfInFields(filer), kSrc, __LINE__);
    if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
    krv::alv::DxfItems items(filer, kSrc);
    const Adesk::Int16 version = items.int16(AcDb::kDxfInt16, __LINE__);
    if (!krv::alv::acceptVersion(version)) return Acad::eMakeMeProxy;
    // The normal is filed only where it is not the z axis.
    if (items.groupFollows(AcDb::kDxfNormalX, __LINE__)) m_normal = items.vector(AcDb::kDxfNormalX, __LINE__);
    Adesk::Int32 counts[2] = {0, 0};
    for (Adesk::Int32& count : counts) count = items.int32(AcDb::kDxfInt32, __LINE__);
    m_name = items.text(AcDb::kDxfText, __LINE__);
    m_superelevation = items.real(AcDb::kDxfReal, __LINE__);
    m_axisId = items.id(AcDb::kDxfSoftPointerId, __LINE__);
    plat::takeLink(this, m_axisId, AcDbEntity::desc());
    m_start = items.point(AcDb::kDxfXCoord, __LINE__);
    if (version > 1) m_nm = items.real(AcDb::kDxfReal, __LINE__);
    m_textSizeMM = version > 2 ? items.real(AcDb::kDxfReal, __LINE__) : 3.5;
    // Stops before the old points are dropped. On a failure up to here they survive, though the
    // scalar members may already hold new values.
    if (items.failed()) return filer->filerStatus();
    forgetDrawnTextSize();
    deletePoints();
    PointMap* sides[2] = {&m_left, &m_right};
    for (int s = 0; s < 2; ++s) {
      if (!krv::alv::countFits(filer, counts[s], 2)) return filer->filerStatus();
      if (!items.entries(counts[s], AcDb::kDxfReal, __LINE__, [&](Adesk::Int64) {
            const double crossFall = items.real(AcDb::kDxfReal, __LINE__);
            const double station = items.real(AcDb::kDxfReal, __LINE__);
            // Inserts only when both values were read without error, so a record cut off in
            // mid-pair adds no point made of half-read data.
            if (filer->filerStatus() == Acad::eOk) insertPoint(*sides[s], crossFall, station);
          }))
        return filer->filerStatus();
    }
    if (version > 99) items.skip(AcDb::kDxfInt32, __LINE__);  // the end marker
    return filer->filerStatus();
  });
}
