// The cross section of an alignment: construction, accessors, the import
// of project-database points, and its DWG and DXF records.
#include "KRV_CV164CrSect.h"
#include "KRV_CVRegion.h"
#include "krvv_filing.h"

#include "db/dblinks.h"

// Ties the class to its parent, its DXF name and its application. Files record the class under
// these names, so changing them would cut existing drawings off from this code.
ACRX_DXF_DEFINE_MEMBERS(KRV_CV164CrSect, AcDbEntity, 31, 81, 0, KRV_V_164CROSSSECTION, TEKORALV_DBX)

KRV_CV164CrSect_PE_Impl* KRV_CV164CrSect::ms_pProtExt = nullptr;

namespace {
constexpr const char* kSrc = "v/DBX/src/krvv164csecdbx";
constexpr const wchar_t* kSubclass = L"KRV_CV164CrSect";
using krv::alv::check;

// The count goes first because readIds needs it to know how many ids follow; an empty list is
// filed as a single 0.
void writeIds(AcDbDwgFiler* filer, const std::vector<AcDbObjectId>& ids)
{
  check(filer->writeInt32(static_cast<Adesk::Int32>(ids.size())), kSrc, __LINE__);
  for (const AcDbObjectId& id : ids) check(filer->writeSoftPointerId(AcDbSoftPointerId(id)), kSrc, __LINE__);
}

// Appends to ids without clearing it, so callers empty the list first. Returns false, with nothing
// appended, when countFits refuses the count.
bool readIds(AcDbDwgFiler* filer, std::vector<AcDbObjectId>& ids)
{
  Adesk::Int32 count = 0;
  check(filer->readInt32(&count), kSrc, __LINE__);
  if (!krv::alv::countFits(filer, count, 1)) return false;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    AcDbSoftPointerId id;
    check(filer->readSoftPointerId(&id), kSrc, __LINE__);
    ids.push_back(id);
  }
  return true;
}

void writeIds(AcDbDxfFiler* filer, const std::vector<AcDbObjectId>& ids)
{
  check(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(ids.size())), kSrc, __LINE__);
  for (const AcDbObjectId& id : ids) check(filer->writeObjectId(AcDb::kDxfSoftPointerId, id), kSrc, __LINE__);
}

// The DXF counterpart, also appending. The group codes must match those writeIds uses, since a DXF
// item is identified by its code as well as its position.
bool readIds(krv::alv::DxfItems& items, std::vector<AcDbObjectId>& ids)
{
  const Adesk::Int32 count = items.int32(AcDb::kDxfInt32, __LINE__);
  if (!krv::alv::countFits(items.filer(), count, 1)) return false;
  return items.entries(count, AcDb::kDxfSoftPointerId, __LINE__,
                       [&](Adesk::Int64) { ids.push_back(items.id(AcDb::kDxfSoftPointerId, __LINE__)); });
}

}  // namespace

KRV_CV164CrSect::KRV_CV164CrSect() = default;

// Leaves the polylines empty, so the section draws nothing until setPolylines has been called.
KRV_CV164CrSect::KRV_CV164CrSect(const AcGePoint3d& insert, const AcGeVector3d& normal, double crossFallLeft,
                                 double crossFallRight, AcDbObjectId regionId, AcDbObjectId axisId, double angle2Axis)
    : m_insert(insert),
      m_normal(normal),
      m_crossFallLeft(crossFallLeft),
      m_crossFallRight(crossFallRight),
      m_angle2Axis(angle2Axis),
      m_regionId(regionId),
      m_axisId(axisId)
{
}

// Sets neither insertion point, region nor axis. The pointer to the standard section is stored as
// given and is written to neither the DWG nor the DXF record.
KRV_CV164CrSect::KRV_CV164CrSect(KRV_CV164StCrSect* standard, double crossFallLeft, double crossFallRight)
    : m_crossFallLeft(crossFallLeft), m_crossFallRight(crossFallRight), m_standard(standard)
{
}

AcGePoint3d KRV_CV164CrSect::getPointInsert() const
{
  // Getters assert that the object is open for read before they touch a member; a call on an
  // object that is not open that way ends in the host's error handling.
  assertReadEnabled();
  return m_insert;
}
AcGeVector3d KRV_CV164CrSect::getCsecNormal() const
{
  assertReadEnabled();
  return m_normal;
}
double KRV_CV164CrSect::getCrossFallLeft() const
{
  assertReadEnabled();
  return m_crossFallLeft;
}
double KRV_CV164CrSect::getCrossFallRight() const
{
  assertReadEnabled();
  return m_crossFallRight;
}
double KRV_CV164CrSect::getAngle2Axis() const
{
  assertReadEnabled();
  return m_angle2Axis;
}
AcDbObjectId KRV_CV164CrSect::getRegionId() const
{
  assertReadEnabled();
  return m_regionId;
}
void KRV_CV164CrSect::setRegionID(const AcDbSoftPointerId& id)
{
  // Has to come before the assignment: it also saves the object's state for undo, which would
  // otherwise already hold the new value.
  assertWriteEnabled();
  m_regionId = id;
}
AcDbObjectId KRV_CV164CrSect::getAssAxisId() const
{
  assertReadEnabled();
  return m_axisId;
}
void KRV_CV164CrSect::setAxisId(const AcDbSoftPointerId& id)
{
  assertWriteEnabled();
  m_axisId = id;
}
double KRV_CV164CrSect::getNmRelationView() const
{
  assertReadEnabled();
  return m_nmRelationView;
}
void KRV_CV164CrSect::setNmRelationView(double relation)
{
  assertWriteEnabled();
  m_nmRelationView = relation;
}
int KRV_CV164CrSect::getBoolCopy() const
{
  assertReadEnabled();
  return m_copy;
}
// Returns a reference to the member, so it shows later setPointCopy calls and must not outlive the
// open object.
const AcGePoint3d& KRV_CV164CrSect::getPointCopy() const
{
  assertReadEnabled();
  return m_pointCopy;
}
void KRV_CV164CrSect::setPointCopy(AcGePoint3d point)
{
  assertWriteEnabled();
  m_pointCopy = point;
}
Adesk::UInt64 KRV_CV164CrSect::getNumberOfLevelMarksSide() const
{
  assertReadEnabled();
  return m_levelMarksSide.size();
}
Adesk::UInt64 KRV_CV164CrSect::getNumberOfLevelMarksGround() const
{
  assertReadEnabled();
  return m_levelMarksGround.size();
}
// Replaces the whole set. Vertices are offsets from the insertion point, which is added only on
// drawing; the same vertices serve the flat copy with the copy point instead.
void KRV_CV164CrSect::setPolylines(const std::vector<Polyline>& polylines)
{
  assertWriteEnabled();
  m_polylines = polylines;
}
// Only the value 1 makes subWorldDraw add the second view.
void KRV_CV164CrSect::setBoolCopy(int copy)
{
  assertWriteEnabled();
  m_copy = copy;
}
void KRV_CV164CrSect::setLevelMarks(const std::vector<AcDbObjectId>& ground, const std::vector<AcDbObjectId>& side)
{
  assertWriteEnabled();
  m_levelMarksGround = ground;
  m_levelMarksSide = side;
}

// Appends exactly one vertex per record, with z negated: y 3 and z 2 give (3, -2). Returns 1 when
// the record's own point was used and 0 when the replacement was. lastNumber carries over from
// call to call, so records must be passed in their order.
int KRV_CV164CrSect::importSTCSElem_101(ZTB_SECT_PPT record, Polyline& vertices, int& lastNumber,
                                        AcGePoint2d replacement)
{
  AcGePoint2d vertex(static_cast<double>(record.y), -static_cast<double>(record.z));
  int result = 1;
  // A number exactly 128 above the previous one selects the replacement: after 100, record 228
  // does so and 227 does not. The 64-bit sum cannot overflow even when lastNumber is near the int
  // limit.
  if (static_cast<std::int64_t>(record.number) == static_cast<std::int64_t>(lastNumber) + 128) {
    vertex = replacement;
    result = 0;
  }
  vertices.push_back(vertex);
  // Updated in both cases, so the next record is compared with this one even if its point was
  // replaced.
  lastNumber = record.number;
  return result;
}

Acad::ErrorStatus KRV_CV164CrSect::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    check(AcDbEntity::dwgOutFields(filer), kSrc, __LINE__);
    // The version precedes all fields of this class because dwgInFields decides by it which of
    // them to read. The fields carry no tags in DWG, so order and types here must mirror the
    // reader; a new field needs a higher version and a test there.
    check(filer->writeInt32(krv::alv::kRecordVersion), kSrc, __LINE__);
    check(filer->writePoint3d(m_insert), kSrc, __LINE__);
    check(filer->writeVector3d(m_normal), kSrc, __LINE__);
    check(filer->writeDouble(m_crossFallLeft), kSrc, __LINE__);
    check(filer->writeDouble(m_crossFallRight), kSrc, __LINE__);
    check(filer->writeDouble(m_angle2Axis), kSrc, __LINE__);
    check(filer->writeSoftPointerId(m_regionId), kSrc, __LINE__);
    check(filer->writeSoftPointerId(m_axisId), kSrc, __LINE__);
    check(filer->writeInt32(static_cast<Adesk::Int32>(m_polylines.size())), kSrc, __LINE__);
    // Each polyline is preceded by its vertex count: two polylines of 3 and 4 vertices are filed
    // as 2, 3, three points, 4, four points.
    for (const Polyline& pl : m_polylines) {
      check(filer->writeInt32(static_cast<Adesk::Int32>(pl.size())), kSrc, __LINE__);
      for (const AcGePoint2d& p : pl) check(filer->writePoint2d(p), kSrc, __LINE__);
    }
    check(filer->writeDouble(m_nmRelationView), kSrc, __LINE__);
    check(filer->writeBoolean(m_copy), kSrc, __LINE__);
    check(filer->writePoint3d(m_pointCopy), kSrc, __LINE__);
    // Separates the fixed fields from the level marks; the reader has to consume it to stay in
    // step.
    check(filer->writeInt32(krv::alv::kMarker), kSrc, __LINE__);
    writeIds(filer, m_levelMarksGround);
    writeIds(filer, m_levelMarksSide);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CV164CrSect::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus base = AcDbEntity::dwgInFields(filer);
    check(base, kSrc, __LINE__);
    // If the base part failed, the position in the record is unknown, so none of this class's
    // fields is read.
    if (base != Acad::eOk) return base;
    Adesk::Int32 version = 0;
    check(filer->readInt32(&version), kSrc, __LINE__);
    // For a version that is not accepted, the host is told to keep the object as a proxy, and no
    // field is interpreted by a wrong layout.
    if (!krv::alv::acceptVersion(version)) return Acad::eMakeMeProxy;
    check(filer->readPoint3d(&m_insert), kSrc, __LINE__);
    // A version 0 record holds no normal; the member then keeps the value it had.
    if (version >= 1) check(filer->readVector3d(&m_normal), kSrc, __LINE__);
    check(filer->readDouble(&m_crossFallLeft), kSrc, __LINE__);
    check(filer->readDouble(&m_crossFallRight), kSrc, __LINE__);
    // Versions 2 to 101 do contain an angle, so it is read to move the filer past it even though
    // the next step discards the value.
    if (version >= 2) check(filer->readDouble(&m_angle2Axis), kSrc, __LINE__);
    // Angles before record 102 were measured otherwise and are not kept.
    if (version < 102) m_angle2Axis = 0.0;
    check(plat::readLink(filer, this, m_regionId, KRV_CVRegion::desc()), kSrc, __LINE__);
    check(filer->readSoftPointerId(&m_axisId), kSrc, __LINE__);
    Adesk::Int32 polylines = 0;
    check(filer->readInt32(&polylines), kSrc, __LINE__);
    // Tested before the count sizes the vector, so a damaged count does not lead to a huge
    // allocation.
    if (!krv::alv::countFits(filer, polylines, 1)) return filer->filerStatus();
    m_polylines.resize(static_cast<size_t>(polylines));
    for (Polyline& pl : m_polylines) {
      Adesk::Int32 vertices = 0;
      check(filer->readInt32(&vertices), kSrc, __LINE__);
      if (!krv::alv::countFits(filer, vertices, 1)) return filer->filerStatus();
      // resize keeps polylines from an earlier read, for instance when undo reads into an existing
      // object; assign replaces their vertices completely.
      pl.assign(static_cast<size_t>(vertices), AcGePoint2d());
      for (AcGePoint2d& p : pl) check(filer->readPoint2d(&p), kSrc, __LINE__);
    }
    // The three fields of the second view came in together with version 1 and are skipped as a
    // block for version 0.
    if (version >= 1) {
      check(filer->readDouble(&m_nmRelationView), kSrc, __LINE__);
      check(filer->readBoolean(&m_copy), kSrc, __LINE__);
      check(filer->readPoint3d(&m_pointCopy), kSrc, __LINE__);
    }
    Adesk::Int32 marker = 0;
    // Read for every version, and its value is not compared with anything; the read only advances
    // the filer.
    check(filer->readInt32(&marker), kSrc, __LINE__);
    // Cleared ahead of the version test, so a record before version 3 ends with empty lists and a
    // repeated read does not append the marks a second time.
    m_levelMarksGround.clear();
    m_levelMarksSide.clear();
    if (version >= 3) {
      // The ground marks were written first. If their count is refused, the side marks are not
      // tried, because the filer is no longer at their start.
      if (!readIds(filer, m_levelMarksGround) || !readIds(filer, m_levelMarksSide)) return filer->filerStatus();
    }
    return filer->filerStatus();
  });
}

// The DXF record has its own field list, without the normal, the angle or the second view. A field
// added to the DWG record does not appear here by itself.
Acad::ErrorStatus KRV_CV164CrSect::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    check(AcDbEntity::dxfOutFields(filer), kSrc, __LINE__);
    // dxfInFields looks for this same subclass marker, which separates the fields from those of
    // the base class.
    check(filer->writeString(AcDb::kDxfSubclass, kSubclass), kSrc, __LINE__);
    // Filed under the 16-bit group code and read back as a 16-bit value, so the record version
    // must stay within 32767.
    check(filer->writeInt32(AcDb::kDxfInt16, krv::alv::kRecordVersion), kSrc, __LINE__);
    check(filer->writePoint3d(AcDb::kDxfXCoord, m_insert), kSrc, __LINE__);
    check(filer->writeDouble(AcDb::kDxfReal, m_crossFallLeft), kSrc, __LINE__);
    check(filer->writeDouble(AcDb::kDxfReal, m_crossFallRight), kSrc, __LINE__);
    check(filer->writeObjectId(AcDb::kDxfSoftPointerId, m_regionId), kSrc, __LINE__);
    check(filer->writeObjectId(AcDb::kDxfSoftPointerId, m_axisId), kSrc, __LINE__);
    check(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_polylines.size())), kSrc, __LINE__);
    for (const Polyline& pl : m_polylines) {
      check(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(pl.size())), kSrc, __LINE__);
      for (const AcGePoint2d& p : pl) check(filer->writePoint2d(AcDb::kDxfXCoord, p), kSrc, __LINE__);
    }
    writeIds(filer, m_levelMarksGround);
    writeIds(filer, m_levelMarksSide);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CV164CrSect::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus base = AcDbEntity::dxfInFields(filer);
    check(base, kSrc, __LINE__);
    if (base != Acad::eOk) return base;
    // Without the marker the data that follows belongs to something else, so reading stops before
    // any member changes.
    if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
    krv::alv::DxfItems items(filer, kSrc);
    const Adesk::Int16 version = items.int16(AcDb::kDxfInt16, __LINE__);
    if (!krv::alv::acceptVersion(version)) return Acad::eMakeMeProxy;
    m_insert = items.point(AcDb::kDxfXCoord, __LINE__);
    m_crossFallLeft = items.real(AcDb::kDxfReal, __LINE__);
    m_crossFallRight = items.real(AcDb::kDxfReal, __LINE__);
    m_regionId = items.id(AcDb::kDxfSoftPointerId, __LINE__);
    // The region is a region of the alignment: any other object, an erased
    // one or one the drawing lacks leaves none once the drawing is read.
    plat::takeLink(this, m_regionId, KRV_CVRegion::desc());
    m_axisId = items.id(AcDb::kDxfSoftPointerId, __LINE__);
    const Adesk::Int32 polylines = items.int32(AcDb::kDxfInt32, __LINE__);
    if (!krv::alv::countFits(filer, polylines, 1)) return filer->filerStatus();
    // The callback below appends finished polylines, so old ones have to go first; the DWG reader
    // resizes instead.
    m_polylines.clear();
    if (!items.entries(polylines, AcDb::kDxfInt32, __LINE__, [&](Adesk::Int64) {
          const Adesk::Int32 vertices = items.int32(AcDb::kDxfInt32, __LINE__);
          // Leaves only the callback, so a polyline with a refused count is not added to the
          // section.
          if (!krv::alv::countFits(filer, vertices, 1)) return;
          Polyline pl;
          items.entries(vertices, AcDb::kDxfXCoord, __LINE__, [&](Adesk::Int64) {
            // DXF points arrive with three coordinates; a section vertex is flat, so z is dropped.
            const AcGePoint3d p = items.point(AcDb::kDxfXCoord, __LINE__);
            pl.emplace_back(p.x, p.y);
          });
          m_polylines.push_back(std::move(pl));
        }))
      return filer->filerStatus();
    m_levelMarksGround.clear();
    m_levelMarksSide.clear();
    // The polyline callback returns no result, so the filer's status is checked here before the id
    // lists are read.
    if (version >= 3 && filer->filerStatus() == Acad::eOk) {
      // The result of the second call can be ignored because the filer's status is returned either
      // way.
      if (readIds(items, m_levelMarksGround)) readIds(items, m_levelMarksSide);
    }
    return filer->filerStatus();
  });
}
