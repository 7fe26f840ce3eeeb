// The region of an alignment: construction, accessors, its bracket marks,
// end-point snaps, the edits it hands to the companion interface, and its
// DWG and DXF records.
#include "KRV_CV164StCrSect.h"
#include "KRV_CVRegion.h"
#include "krvv_filing.h"

#include "db/dblinks.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "ge/gemat3d.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"

#include <cmath>
#include <limits>

// Keeps a named stretch of an axis as a drawing entity: two end points, a tangent at each, a text
// size, and links to the axis, a standard cross section, solids and two name-to-axis maps. The
// accessors go through the host's open-mode checks, and drawing builds a bracket at each end from
// the point and its tangent. Erasing, transforming and listing are handed to the extension in
// ms_pProtExt, which all regions share. The DWG and DXF pairs file the same fields in different
// orders, so a new field needs a place in four functions and a version test in the two that read.
ACRX_DXF_DEFINE_MEMBERS(KRV_CVRegion, AcDbEntity, 31, 81, 0, KRV_V_REGION, TEKORALV_DBX)

KRV_CVRegion_PE_Impl* KRV_CVRegion::ms_pProtExt = nullptr;

namespace {

constexpr const char* kSrc = "v/DBX/src/krvvreg_dbx";
constexpr const wchar_t* kSubclass = L"KRV_CVRegion";
// Length of one bracket stroke in drawing units; the bar across an end point is two of them, 10
// long.
constexpr double kBracket = 5.0;
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// base + (d, 0, 0) turned about base by the angle, counter-clockwise about Z.
AcGePoint3d turned(const AcGePoint3d& base, double angle)
{
  return (base + AcGeVector3d(kBracket, 0.0, 0.0)).transformBy(AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, base));
}

double tangentAngle(const AcGePoint3d& tangent)
{
  // The tangent point is taken as a direction from the origin. With z as the reference axis the
  // angle runs counter-clockwise through the full turn: (0, 1, 0) gives 90 degrees, (0, -1, 0)
  // gives 270. A zero tangent has no direction and counts as angle 0.
  const AcGeVector3d dir = tangent.asVector();
  return dir.isZeroLength() ? 0.0 : AcGeVector3d::kXAxis.angleTo(dir, AcGeVector3d::kZAxis);
}

void writeIds(AcDbDwgFiler* filer, const std::vector<AcDbObjectId>& ids)
{
  // The count goes ahead of the ids because nothing in a DWG record marks where a list ends;
  // dwgInFields reads it back in the same order.
  krv::alv::check(filer->writeInt32(static_cast<Adesk::Int32>(ids.size())), kSrc, __LINE__);
  for (const AcDbObjectId& id : ids) krv::alv::check(filer->writeSoftPointerId(AcDbSoftPointerId(id)), kSrc, __LINE__);
}

void writeAxes(AcDbDwgFiler* filer, const KRV_CVRegion::AxesMap& axes)
{
  krv::alv::check(filer->writeInt32(static_cast<Adesk::Int32>(axes.size())), kSrc, __LINE__);
  for (const auto& [name, id] : axes) {
    krv::alv::check(filer->writeString(name.GetString()), kSrc, __LINE__);
    krv::alv::check(filer->writeSoftPointerId(id), kSrc, __LINE__);
  }
}

bool readAxes(AcDbDwgFiler* filer, KRV_CVRegion::AxesMap& axes)
{
  // Emptied before the count is read, so a count that does not fit leaves no axes from an earlier
  // state. Each entry is two items, a name and an id, hence the 2 given to countFits ahead of the
  // loop.
  axes.clear();
  Adesk::Int32 count = 0;
  krv::alv::check(filer->readInt32(&count), kSrc, __LINE__);
  if (!krv::alv::countFits(filer, count, 2)) return false;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    const CString name = krv::alv::readString(filer, kSrc, __LINE__);
    AcDbSoftPointerId id;
    krv::alv::check(filer->readSoftPointerId(&id), kSrc, __LINE__);
    axes.emplace(name, id);  // a name twice keeps its first axis
  }
  return true;
}

void writeAxes(AcDbDxfFiler* filer, const KRV_CVRegion::AxesMap& axes)
{
  krv::alv::check(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(axes.size())), kSrc, __LINE__);
  for (const auto& [name, id] : axes) {
    krv::alv::check(filer->writeString(AcDb::kDxfText, name.GetString()), kSrc, __LINE__);
    krv::alv::check(filer->writeObjectId(AcDb::kDxfSoftPointerId, id), kSrc, __LINE__);
  }
}

bool readAxes(krv::alv::DxfItems& items, KRV_CVRegion::AxesMap& axes)
{
  axes.clear();
  const Adesk::Int32 count = items.int32(AcDb::kDxfInt32, __LINE__);
  if (!krv::alv::countFits(items.filer(), count, 2)) return false;
  // An entry opens with its kDxfText name, so the writer must keep the name ahead of the id. A
  // repeated name keeps its first axis here too, since emplace does not overwrite.
  return items.entries(count, AcDb::kDxfText, __LINE__, [&](Adesk::Int64) {
    const CString name = items.text(AcDb::kDxfText, __LINE__);
    const AcDbObjectId id = items.id(AcDb::kDxfSoftPointerId, __LINE__);
    axes.emplace(name, AcDbSoftPointerId(id));
  });
}

// Each axis of a map read into holder is an entity of the drawing read.
void takeAxes(KRV_CVRegion* holder, KRV_CVRegion::AxesMap& axes)
{
  for (auto& entry : axes) plat::takeLink(holder, entry.second, AcDbEntity::desc());
}

}  // namespace

KRV_CVRegion::KRV_CVRegion()
{
  // lowest() is the most negative double, about -1.8e308, where min() would be a tiny positive
  // one. Both end points carry this z until a setter or a record replaces them; the other two
  // constructors do not set it.
  m_start.z = m_end.z = std::numeric_limits<double>::lowest();
}

// Starts as type 1 and marked modified. The constructor taking a name sets the same mark but no
// type. Neither record files m_modified, so the mark does not come back with a saved drawing.
KRV_CVRegion::KRV_CVRegion(const AcDbSoftPointerId& axis, AcDbObjectId standardCrossSection)
    : m_typ(KRVV_REGION_TYP(1)), m_axisId(axis), m_stcsId(standardCrossSection), m_modified(1)
{
}

KRV_CVRegion::KRV_CVRegion(CString name, const AcDbSoftPointerId& axis) : m_name(name), m_axisId(axis), m_modified(1)
{
}

double KRV_CVRegion::getTextSize() const
{
  assertReadEnabled();
  return m_textStyle.textSize();
}
void KRV_CVRegion::setTextSize(double size)
{
  // The write check has to come before the assignment, here and in the other setters: it is the
  // point where the host records the object's state for undo, so a value changed earlier would be
  // recorded as the old one.
  assertWriteEnabled();
  m_textStyle.setTextSize(size);
}
void KRV_CVRegion::setRegionName(const CString& name)
{
  assertWriteEnabled();
  m_name = name;
}
void KRV_CVRegion::setNamePoint(const AcGePoint3d& point)
{
  // This point lasts until the next drawing, when subWorldDraw replaces it with the tip of the
  // start bracket.
  assertWriteEnabled();
  m_namePoint = point;
}
AcGePoint3d KRV_CVRegion::getStartPoint() const
{
  assertReadEnabled();
  return m_start;
}
void KRV_CVRegion::setStartPoint(const AcGePoint3d& point)
{
  assertWriteEnabled();
  m_start = point;
}
AcGePoint3d KRV_CVRegion::getPtRiwiTangenteStart() const
{
  assertReadEnabled();
  return m_startTangent;
}
void KRV_CVRegion::setPtRiwiTangenteStart(const AcGePoint3d& point)
{
  assertWriteEnabled();
  m_startTangent = point;
}
AcGePoint3d KRV_CVRegion::getEndPoint() const
{
  assertReadEnabled();
  return m_end;
}
void KRV_CVRegion::setEndPoint(const AcGePoint3d& point)
{
  assertWriteEnabled();
  m_end = point;
}
AcGePoint3d KRV_CVRegion::getPtRiwiTangenteEnd() const
{
  assertReadEnabled();
  return m_endTangent;
}
void KRV_CVRegion::setPtRiwiTangenteEnd(const AcGePoint3d& point)
{
  assertWriteEnabled();
  m_endTangent = point;
}
AcDbObjectId KRV_CVRegion::getAssAxisId()
{
  assertReadEnabled();
  return m_axisId;
}
void KRV_CVRegion::setStCrSectName(const CString& name)
{
  assertWriteEnabled();
  m_stcsName = name;
}
AcDbObjectId KRV_CVRegion::getStcsId()
{
  assertReadEnabled();
  return m_stcsId;
}
void KRV_CVRegion::setStcsId(AcDbSoftPointerId id)
{
  assertWriteEnabled();
  m_stcsId = id;
}
std::vector<AcDbObjectId> KRV_CVRegion::get3dSolidIdVec() const
{
  // Returned by value: a caller's changes to the vector reach the region only through
  // set3dSolidIdVec.
  assertReadEnabled();
  return m_solids;
}
void KRV_CVRegion::set3dSolidIdVec(const std::vector<AcDbObjectId>& ids)
{
  // Replaces the whole list, keeping order and duplicates. The class of the ids is not looked at
  // here; takeLinks is given the entity class only when a record is read.
  assertWriteEnabled();
  m_solids = ids;
}
void KRV_CVRegion::setRegionModified(int modified)
{
  assertWriteEnabled();
  m_modified = modified;
}
void KRV_CVRegion::setBClone(int clone)
{
  assertWriteEnabled();
  m_clone = clone;
}

// ---- drawing and editing

Adesk::Boolean KRV_CVRegion::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  // Being static, the flag is shared by all regions and lasts for the life of the module; the
  // other guarded methods each keep one of their own.
  static bool reported = false;
  krv::base::guardCritical(reported, [&]() {
    if (worldDraw->isDragging()) worldDraw->subEntityTraits().setSelectionMarker(0);
    // The style comes from the working database, not from the region's own one, and lands in the
    // member that setTextSize writes and the records take the size from. With no working database
    // the style stays as it was.
    if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase())
      krv::alv::check(fromAcDbTextStyle(m_textStyle, db->textstyle()), kSrc, __LINE__);
    AcGiGeometry& geometry = worldDraw->geometry();
    const double alpha = tangentAngle(m_startTangent);
    // For a start at the origin and tangent (1, 0, 0), a is (0, 5), c is (0, -5), and the tips b
    // and d are (3.54, 8.54) and (3.54, -8.54). Drawn as b, a, c, d, the bar passes through the
    // start point and the tips lean along the tangent, into the region.
    const AcGePoint3d a = turned(m_start, alpha + 90 * kDegree);
    const AcGePoint3d b = turned(a, alpha + 45 * kDegree);
    const AcGePoint3d c = turned(m_start, alpha + 270 * kDegree);
    const AcGePoint3d d = turned(c, alpha + 315 * kDegree);
    const AcGePoint3d start[4] = {b, a, c, d};
    geometry.polyline(4, start);
    m_namePoint = b;  // as last drawn, without undo recording
    // The z of the tangent is dropped so that the text direction stays in the xy plane. Length -1
    // means the string ends at its null, and kFalse lets the host interpret %% codes in the name.
    geometry.text(m_namePoint, m_normal, AcGeVector3d(m_startTangent.x, m_startTangent.y, 0.0), m_name.GetString(), -1,
                  Adesk::kFalse, m_textStyle);
    const double beta = tangentAngle(m_endTangent);
    // The tips turn by 135 and 225 degrees instead of 45 and 315, so they lean back against the
    // tangent and this bracket faces the one at the start. With the end at the origin and tangent
    // (1, 0, 0), b2 is (-3.54, 8.54).
    const AcGePoint3d a2 = turned(m_end, beta + 90 * kDegree);
    const AcGePoint3d b2 = turned(a2, beta + 135 * kDegree);
    const AcGePoint3d c2 = turned(m_end, beta + 270 * kDegree);
    const AcGePoint3d d2 = turned(c2, beta + 225 * kDegree);
    const AcGePoint3d end[4] = {b2, a2, c2, d2};
    geometry.polyline(4, end);
    geometry.text(b2, m_normal, AcGeVector3d(m_endTangent.x, m_endTangent.y, 0.0), m_name.GetString(), -1,
                  Adesk::kFalse, m_textStyle);
    return Acad::eOk;
  });
  // kTrue tells the host that the drawing is complete and needs no per-viewport pass.
  return Adesk::kTrue;
}

Acad::ErrorStatus KRV_CVRegion::osnapEnd(const AcGePoint3d&, AcGePoint3dArray& snapPoints) const
{
  // The pick point plays no part: both ends are offered, appended to whatever the array already
  // holds.
  snapPoints.append(m_start);
  snapPoints.append(m_end);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CVRegion::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker, const AcGePoint3d& pickPoint,
                                                  const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                                  AcDbIntArray&) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    // Any other snap mode is refused with the array left untouched.
    if (osnapMode != AcDb::kOsModeEnd) return Acad::eInvalidInput;
    return osnapEnd(pickPoint, snapPoints);
  });
}

Acad::ErrorStatus KRV_CVRegion::subErase(Adesk::Boolean erasing)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eCannotBeErasedByCaller, [&]() {
    // Both erasing and unerasing go to the extension, which gets the flag. With none registered
    // the region refuses, so it cannot vanish without its companion taking part.
    KRV_CVRegion_PE_Impl* ext = ms_pProtExt;
    return ext ? ext->erase(this, erasing) : Acad::eCannotBeErasedByCaller;
  });
}

Acad::ErrorStatus KRV_CVRegion::subTransformBy(const AcGeMatrix3d& xform)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    // Without an extension this answers eOk and leaves the points where they are, unlike subErase,
    // which refuses.
    KRV_CVRegion_PE_Impl* ext = ms_pProtExt;
    return ext ? ext->transformBy(this, xform) : Acad::eOk;
  });
}

void KRV_CVRegion::subList() const
{
  static bool reported = false;
  krv::base::guardCritical(reported, [&]() {
    if (KRV_CVRegion_PE_Impl* ext = ms_pProtExt) ext->list(this);
    return Acad::eOk;
  });
}

// ---- records

Acad::ErrorStatus KRV_CVRegion::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    // The base entity's data must come first, as dwgInFields reads it first. The fields after it
    // carry no tags, so their order here is the format: moving one line means moving its
    // counterpart in the reader.
    krv::alv::check(AcDbEntity::dwgOutFields(filer), kSrc, __LINE__);
    // The version precedes the region's own fields because the reader decides by it which of them
    // to expect. Each one below is written without condition, so a record stamped with this
    // version has to be complete.
    krv::alv::check(filer->writeInt32(krv::alv::kRecordVersion), kSrc, __LINE__);
    krv::alv::check(filer->writeString(m_name.GetString()), kSrc, __LINE__);
    krv::alv::check(filer->writeInt32(m_typ), kSrc, __LINE__);
    krv::alv::check(filer->writePoint3d(m_namePoint), kSrc, __LINE__);
    krv::alv::check(filer->writeDouble(m_reserved), kSrc, __LINE__);
    krv::alv::check(filer->writeVector3d(m_normal), kSrc, __LINE__);
    krv::alv::check(filer->writePoint3d(m_start), kSrc, __LINE__);
    krv::alv::check(filer->writePoint3d(m_startTangent), kSrc, __LINE__);
    krv::alv::check(filer->writePoint3d(m_end), kSrc, __LINE__);
    krv::alv::check(filer->writePoint3d(m_endTangent), kSrc, __LINE__);
    krv::alv::check(filer->writeSoftPointerId(m_axisId), kSrc, __LINE__);
    krv::alv::check(filer->writeString(m_stcsName.GetString()), kSrc, __LINE__);
    krv::alv::check(filer->writeSoftPointerId(m_stcsId), kSrc, __LINE__);
    writeIds(filer, m_solids);
    krv::alv::check(filer->writeDouble(m_textStyle.textSize()), kSrc, __LINE__);
    writeAxes(filer, m_horAxes);
    writeAxes(filer, m_vertAxes);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CVRegion::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus base = AcDbEntity::dwgInFields(filer);
    krv::alv::check(base, kSrc, __LINE__);
    if (base != Acad::eOk) return base;
    Adesk::Int32 version = 0;
    krv::alv::check(filer->readInt32(&version), kSrc, __LINE__);
    // Returning eMakeMeProxy has the host keep the object as a proxy. The test comes before any of
    // the region's own fields is assigned.
    if (!krv::alv::acceptVersion(version)) return Acad::eMakeMeProxy;
    m_name = krv::alv::readString(filer, kSrc, __LINE__);
    // Fields that older records lack are skipped, not read as zero. A version 4 record has the
    // tangents and the text size but no type, cross-section id, solids or axes; the type and the
    // id then keep the values the object already had.
    if (version >= 5) {
      Adesk::Int32 typ = 0;
      krv::alv::check(filer->readInt32(&typ), kSrc, __LINE__);
      m_typ = KRVV_REGION_TYP(typ);
    }
    krv::alv::check(filer->readPoint3d(&m_namePoint), kSrc, __LINE__);
    krv::alv::check(filer->readDouble(&m_reserved), kSrc, __LINE__);
    krv::alv::check(filer->readVector3d(&m_normal), kSrc, __LINE__);
    krv::alv::check(filer->readPoint3d(&m_start), kSrc, __LINE__);
    if (version >= 2) krv::alv::check(filer->readPoint3d(&m_startTangent), kSrc, __LINE__);
    krv::alv::check(filer->readPoint3d(&m_end), kSrc, __LINE__);
    if (version >= 2) krv::alv::check(filer->readPoint3d(&m_endTangent), kSrc, __LINE__);
    krv::alv::check(plat::readLink(filer, this, m_axisId, AcDbEntity::desc()), kSrc, __LINE__);
    m_stcsName = krv::alv::readString(filer, kSrc, __LINE__);
    // Below version 6 a record gives the cross section by name alone.
    if (version >= 6)
      krv::alv::check(plat::readLink(filer, this, m_stcsId, KRV_CV164StCrSect::desc()), kSrc, __LINE__);
    // Cleared whatever the version, since a record can also be read into a region that already
    // holds ids, as on undo; push_back would otherwise add to them.
    m_solids.clear();
    if (version >= 101) {
      Adesk::Int32 count = 0;
      krv::alv::check(filer->readInt32(&count), kSrc, __LINE__);
      // Without a usable count the start of the next field is unknown, so reading ends here, ahead
      // of the text size and the axes.
      if (!krv::alv::countFits(filer, count, 1)) return filer->filerStatus();
      for (Adesk::Int32 i = 0; i < count; ++i) {
        AcDbSoftPointerId id;
        krv::alv::check(filer->readSoftPointerId(&id), kSrc, __LINE__);
        m_solids.push_back(id);
      }
      plat::takeLinks(this, m_solids, AcDbEntity::desc());
    }
    // The size a record below version 3 gets.
    double size = 3.5;
    if (version >= 3) krv::alv::check(filer->readDouble(&size), kSrc, __LINE__);
    setTextSize(size);
    m_horAxes.clear();
    m_vertAxes.clear();
    // The second map starts where the first one ends, so it is read only after the first succeeds.
    // A failure returns before either map's links are taken.
    if (version >= 5 && (!readAxes(filer, m_horAxes) || !readAxes(filer, m_vertAxes))) return filer->filerStatus();
    takeAxes(this, m_horAxes);
    takeAxes(this, m_vertAxes);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CVRegion::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    krv::alv::check(AcDbEntity::dxfOutFields(filer), kSrc, __LINE__);
    // The subclass marker separates these groups from the base entity's; dxfInFields looks for it
    // before reading anything of its own.
    krv::alv::check(filer->writeString(AcDb::kDxfSubclass, kSubclass), kSrc, __LINE__);
    krv::alv::check(filer->writeInt32(AcDb::kDxfInt16, krv::alv::kRecordVersion), kSrc, __LINE__);
    krv::alv::check(filer->writeString(AcDb::kDxfText, m_name.GetString()), kSrc, __LINE__);
    krv::alv::check(filer->writeInt32(AcDb::kDxfInt32, m_typ), kSrc, __LINE__);
    // All five points share one group code, so only their order tells them apart. It differs from
    // the DWG record, where the reserved value and the normal stand between the name point and the
    // start.
    for (const AcGePoint3d* p : {&m_namePoint, &m_start, &m_startTangent, &m_end, &m_endTangent})
      krv::alv::check(filer->writePoint3d(AcDb::kDxfXCoord, *p), kSrc, __LINE__);
    krv::alv::check(filer->writeDouble(AcDb::kDxfReal, m_reserved), kSrc, __LINE__);
    krv::alv::check(filer->writeObjectId(AcDb::kDxfSoftPointerId, m_axisId), kSrc, __LINE__);
    krv::alv::check(filer->writeString(AcDb::kDxfText, m_stcsName.GetString()), kSrc, __LINE__);
    krv::alv::check(filer->writeObjectId(AcDb::kDxfSoftPointerId, m_stcsId), kSrc, __LINE__);
    krv::alv::check(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_solids.size())), kSrc, __LINE__);
    for (const AcDbObjectId& id : m_solids) krv::alv::check(filer->writeObjectId(AcDb::kDxfSoftPointerId, id), kSrc, __LINE__);
    // The one optional group. Its code differs from that of the text size after it, so the reader
    // can tell by looking ahead whether it is there. The comparison has a tolerance: a normal that
    // is almost z is left out as well.
    if (filer->includesDefaultValues() || !m_normal.isEqualTo(AcGeVector3d::kZAxis))
      krv::alv::check(filer->writeVector3d(AcDb::kDxfNormalX, m_normal), kSrc, __LINE__);
    krv::alv::check(filer->writeDouble(AcDb::kDxfReal, m_textStyle.textSize()), kSrc, __LINE__);
    writeAxes(filer, m_horAxes);
    writeAxes(filer, m_vertAxes);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CVRegion::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus base = AcDbEntity::dxfInFields(filer);
    krv::alv::check(base, kSrc, __LINE__);
    if (base != Acad::eOk) return base;
    // Without the region's marker the groups ahead belong to something else, so no field is
    // touched.
    if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
    krv::alv::DxfItems items(filer, kSrc);
    const Adesk::Int16 version = items.int16(AcDb::kDxfInt16, __LINE__);
    if (!krv::alv::acceptVersion(version)) return Acad::eMakeMeProxy;
    m_name = items.text(AcDb::kDxfText, __LINE__);
    if (version >= 5) m_typ = KRVV_REGION_TYP(items.int32(AcDb::kDxfInt32, __LINE__));
    m_namePoint = items.point(AcDb::kDxfXCoord, __LINE__);
    m_start = items.point(AcDb::kDxfXCoord, __LINE__);
    // The start tangent stands between the two ends, so version 1 has three points in a row (name,
    // start, end) and later versions have five. Reading the wrong branch would put the tangent
    // into the end point.
    if (version >= 2) {
      m_startTangent = items.point(AcDb::kDxfXCoord, __LINE__);
      m_end = items.point(AcDb::kDxfXCoord, __LINE__);
      m_endTangent = items.point(AcDb::kDxfXCoord, __LINE__);
    } else {
      m_end = items.point(AcDb::kDxfXCoord, __LINE__);
    }
    m_reserved = items.real(AcDb::kDxfReal, __LINE__);
    m_axisId = items.id(AcDb::kDxfSoftPointerId, __LINE__);
    m_stcsName = items.text(AcDb::kDxfText, __LINE__);
    if (version >= 6) m_stcsId = items.id(AcDb::kDxfSoftPointerId, __LINE__);
    // The standard cross section is one, the axis an entity: any other
    // object, an erased one or one the drawing lacks leaves none once the
    // drawing is read.
    plat::takeLink(this, m_axisId, AcDbEntity::desc());
    plat::takeLink(this, m_stcsId, KRV_CV164StCrSect::desc());
    // The item getters return values and no status, so this one test covers the single fields read
    // so far, before any count is used.
    if (items.failed()) return filer->filerStatus();
    m_solids.clear();
    if (version >= 101) {
      const Adesk::Int32 count = items.int32(AcDb::kDxfInt32, __LINE__);
      if (!krv::alv::countFits(filer, count, 1)) return filer->filerStatus();
      // Each entry is a single id, opened by its own pointer group.
      if (!items.entries(count, AcDb::kDxfSoftPointerId, __LINE__,
                         [&](Adesk::Int64) { m_solids.push_back(items.id(AcDb::kDxfSoftPointerId, __LINE__)); }))
        return filer->filerStatus();
      plat::takeLinks(this, m_solids, AcDbEntity::desc());
    }
    double size = 3.5;
    // The normal is filed only where it is not the z axis.
    if (items.groupFollows(AcDb::kDxfNormalX, __LINE__)) m_normal = items.vector(AcDb::kDxfNormalX, __LINE__);
    if (version >= 3) size = items.real(AcDb::kDxfReal, __LINE__);
    setTextSize(size);
    m_horAxes.clear();
    m_vertAxes.clear();
    // The vertical map is read only if the horizontal one succeeded. Unlike the DWG reader, a
    // failure does not return here: the links read so far are still taken, and the filer's status
    // carries the result.
    if (version >= 5 && readAxes(items, m_horAxes)) readAxes(items, m_vertAxes);
    takeAxes(this, m_horAxes);
    takeAxes(this, m_vertAxes);
    return filer->filerStatus();
  });
}
