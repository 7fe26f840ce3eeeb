// The carpet area entity: its record in DWG and DXF, deleting reinforcement
// areas and holes of its area, its display test, and the host's edits,
// which leave it as it is.
#include "KRV_COMBRIX_AreaSpec.h"
#include "om_filing.h"

#include "KRV_VUVTransactionManager.h"

#include "krv_basecheck.h"
#include "krv_versionwarn.h"

#include "db/dbaudit.h"
#include "db/dbhostapp.h"
#include "db/dblinks.h"
#include "filer/gedwgio.h"
#include "filer/gedxfio.h"
#include "gi/gidraw.h"
#include "gi/gitraits.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// Files the area entity and answers the host's callbacks for it. Each writer has a reader that
// must take the same fields in the same order, with the record version ahead of the entity's own
// data so that the reader knows which later fields exist. The DWG record closes with a test value
// that the DXF record lacks. Outline, reinforcement areas and holes are filed and audited by the
// held area, while the entity adds its coordinate system, show flags and FE data. Grip, snap,
// stretch, transform and explode calls report success and change nothing in the entity's data.
ACRX_DXF_DEFINE_MEMBERS(KRV_COMBRIX_AreaSpec, AcDbEntity, 31, 81, 0, KRV_OMBRIX_AREA_SPEC, KRV_OMBRIX_DBX)

const Adesk::Int32 KRV_COMBRIX_AreaSpec::ms_dUzurOvede = static_cast<Adesk::Int32>(0xFEA32890u);

using krv::ombrix::check;

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/AreaSpec";
constexpr int kVersion = krv::ombrix::kRecordVersion;
// One flag for each format and direction, handed to the guard of that method. They are file-wide,
// so all area entities in the session share them.
bool g_reportedDwgIn = false, g_reportedDwgOut = false, g_reportedDxfIn = false, g_reportedDxfOut = false;
}  // namespace

// The stream carries no field names: a field added, dropped or moved here needs the same step in
// dwgInFields and, if older drawings are still to be read, a higher record version with a test
// there.
Acad::ErrorStatus KRV_COMBRIX_AreaSpec::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDwgOut, [&]() {
    assertReadEnabled();
    check(AcDbEntity::dwgOutFields(filer), kSrc, __LINE__);
    check(filer->writeInt32(kVersion), kSrc, __LINE__);
    check(AcGeDwgIO::outFields(filer, m_coordSystem), kSrc, __LINE__);
    m_area.dwgOutFields(filer);
    // The order lower xsi, lower eta, upper xsi, upper eta is part of the format; the reader fills
    // its flags in the same order.
    for (bool flag : {m_showLowerXsi, m_showLowerEta, m_showUpperXsi, m_showUpperEta})
      check(filer->writeBoolean(flag ? 1 : 0), kSrc, __LINE__);
    // A soft pointer neither owns the object nor keeps it from being purged, so the id may be null
    // or stale after a later load.
    check(filer->writeSoftPointerId(m_feObject), kSrc, __LINE__);
    check(AcGeDwgIO::outFields(filer, m_feSelPoint), kSrc, __LINE__);
    check(filer->writeUInt32(m_feFactor), kSrc, __LINE__);
    check(filer->writeBoolean(m_usesOldAreas ? 1 : 0), kSrc, __LINE__);
    m_chunk.dwgOutFields(filer);
    check(filer->writeInt32(ms_dUzurOvede), kSrc, __LINE__);
    // The area and the chunk are filed without a check here, so a filer error they cause reaches
    // the host through this status.
    return filer->filerStatus();
  });
}

// Fields that older records lack get their values from the version. Version 9 has no FE object,
// factor or flag: the factor becomes 0 and old areas are used. Version 15 has object and factor,
// but still no flag, so old areas are used there too.
Acad::ErrorStatus KRV_COMBRIX_AreaSpec::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(g_reportedDwgIn, [&]() {
    assertWriteEnabled();
    check(AcDbEntity::dwgInFields(filer), kSrc, __LINE__);
    krv::ombrix::DwgReader in(filer, kSrc);
    const int version = in.int32(__LINE__);
    // Tested before any member is read. With eMakeMeProxy the host keeps the record as a proxy
    // instead of loading fields whose layout is not known here.
    if (!krv::ombrix::acceptVersion(version)) return Acad::eMakeMeProxy;
    check(AcGeDwgIO::inFields(filer, m_coordSystem), kSrc, __LINE__);
    m_area.dwgInFields(filer, version);
    // The links can be taken only once the area has read its ids, so this has to follow
    // dwgInFields of the area.
    m_area.takeLinks(this, true);
    for (bool* flag : {&m_showLowerXsi, &m_showLowerEta, &m_showUpperXsi, &m_showUpperEta}) *flag = in.boolean(__LINE__);
    if (version >= 10) {
      AcDbSoftPointerId fe;
      check(filer->readSoftPointerId(&fe), kSrc, __LINE__);
      m_feObject = fe;
      plat::takeLink(this, m_feObject, AcDbEntity::desc());
      check(AcGeDwgIO::inFields(filer, m_feSelPoint), kSrc, __LINE__);
    }
    m_feFactor = version >= 12 ? in.uint32(__LINE__) : 0;
    // Records below version 21 do not hold this flag and count as using the old areas, which
    // steers a carpet to the old way of syncing.
    m_usesOldAreas = version >= 21 ? in.boolean(__LINE__) : true;
    m_chunk.dwgInFields(filer);
    in.int32(__LINE__);  // the test value, not compared
    return filer->filerStatus();
  });
}

// Same field order as in DWG, but each value goes out under a group code and there is no closing
// test value, so dxfInFields reads none.
Acad::ErrorStatus KRV_COMBRIX_AreaSpec::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDxfOut, [&]() {
    assertReadEnabled();
    check(AcDbEntity::dxfOutFields(filer), kSrc, __LINE__);
    // dxfInFields looks for exactly this marker; if the two texts differ, the entity's own data is
    // refused.
    check(filer->writeItem(AcDb::kDxfSubclass, L"KRV_COMBRIX_AreaSpec"), kSrc, __LINE__);
    check(filer->writeInt32(AcDb::kDxfInt32, kVersion), kSrc, __LINE__);
    check(AcGeDxfIO::outFields(filer, m_coordSystem), kSrc, __LINE__);
    m_area.dxfOutFields(filer);
    for (bool flag : {m_showLowerXsi, m_showLowerEta, m_showUpperXsi, m_showUpperEta})
      check(filer->writeBoolean(AcDb::kDxfBool, flag ? 1 : 0), kSrc, __LINE__);
    check(filer->writeObjectId(AcDb::kDxfSoftPointerId, m_feObject), kSrc, __LINE__);
    check(AcGeDxfIO::outFields(filer, m_feSelPoint), kSrc, __LINE__);
    check(filer->writeUInt32(AcDb::kDxfInt32, m_feFactor), kSrc, __LINE__);
    check(filer->writeBoolean(AcDb::kDxfBool, m_usesOldAreas ? 1 : 0), kSrc, __LINE__);
    m_chunk.dxfOutFields(filer);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_COMBRIX_AreaSpec::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(g_reportedDxfIn, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus entity = AcDbEntity::dxfInFields(filer);
    check(entity, kSrc, __LINE__);
    // A failure in the base class data ends the read here, before the subclass marker is looked
    // for and before any member changes.
    if (entity != Acad::eOk) return entity;
    // Without the marker the filer does not stand at this class's data, and reading on would take
    // another class's groups for these fields.
    if (!filer->atSubclassData(L"KRV_COMBRIX_AreaSpec")) return Acad::eBadDxfSequence;
    krv::ombrix::DxfItems in(filer, kSrc);
    int version = 0;
    const Acad::ErrorStatus versionRead = in.recordVersion(version, __LINE__);
    // The version decides how the area and the later fields are read, so an unusable one ends the
    // read with the members untouched.
    if (versionRead != Acad::eOk) return versionRead;
    check(AcGeDxfIO::inFields(filer, m_coordSystem), kSrc, __LINE__);
    m_area.dxfInFields(filer, version);
    m_area.takeLinks(this, false);
    // Flags come back as integers under the bool group code, and any value but 0 counts as true.
    for (bool* flag : {&m_showLowerXsi, &m_showLowerEta, &m_showUpperXsi, &m_showUpperEta})
      *flag = in.int32(AcDb::kDxfBool, __LINE__) != 0;
    if (version >= 10) {
      m_feObject = in.id(AcDb::kDxfSoftPointerId, __LINE__);
      plat::takeLink(this, m_feObject, AcDbEntity::desc());
      check(AcGeDxfIO::inFields(filer, m_feSelPoint), kSrc, __LINE__);
    }
    if (version >= 12) m_feFactor = in.uint32(AcDb::kDxfInt32, __LINE__);
    m_usesOldAreas = version >= 21 ? in.int32(AcDb::kDxfBool, __LINE__) != 0 : true;
    m_chunk.dxfInFields(filer);
    return filer->filerStatus();
  });
}

namespace {
using ReinforcementArea = KRV_COMBRIX_Area::ReinforcementArea;
using ControlPoint = KRV_COMBRIX_Area::ControlPoint;
bool g_reportedAudit = false, g_reportedExplode = false, g_reportedGrips = false, g_reportedSnaps = false,
     g_reportedStretch = false, g_reportedIntersect = false, g_reportedMoveGrips = false,
     g_reportedMoveStretch = false, g_reportedList = false, g_reportedDraw = false;
}  // namespace

// A layer counts only if the viewport shows it and at least one direction is on in both the
// viewport and the entity. Example: lower layer on, upper off, both directions on, m_showLowerXsi
// false, m_showLowerEta true gives true through eta, and the upper flags have no say. The record
// is filled in either case, so a caller can use it after false as well.
bool KRV_COMBRIX_AreaSpec::showMe(AcDbObjectId viewportId, KRV_COMBRIX_PaperSpaceDefinition::Def& record) const
{
  KRV_VUVTransactionManager scope(acdbHostApplicationServices()->workingDatabase());
  record = KRV_COMBRIX_PaperSpaceDefinition::instance().getDefForId(viewportId);
  const bool xsi = record.m_xsiDirection != 0, eta = record.m_etaDirection != 0;
  return (record.m_lowerLayer != 0 && ((xsi && m_showLowerXsi) || (eta && m_showLowerEta))) ||
         (record.m_upperLayer != 0 && ((xsi && m_showUpperXsi) || (eta && m_showUpperEta)));
}

void KRV_COMBRIX_AreaSpec::subViewportDraw(AcGiViewportDraw* draw)
{
  // The method has no status to return, so an exception is reported and ends here instead of
  // passing into the host's drawing code.
  try {
    draw->subEntityTraits().setSelectionMarker(1);
    draw->subEntityTraits().setLayer(layerId());
    // The held area is shown through the carpets made from it; here the
    // entity only answers whether the viewport shows it.
    KRV_COMBRIX_PaperSpaceDefinition::Def record;
    showMe(draw->viewportObjectId(), record);
  } catch (...) {
    krv::base::reportCriticalError(g_reportedDraw);
  }
}

Acad::ErrorStatus KRV_COMBRIX_AreaSpec::subGetGeomExtents(AcDbExtents&) const
{
  assertReadEnabled();
  return Acad::eOk;
}

// Success with the arrays untouched means that the host has no grips to offer for this entity.
Acad::ErrorStatus KRV_COMBRIX_AreaSpec::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const
{
  return krv::base::guardCritical(g_reportedGrips, [&]() {
    assertReadEnabled();
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_COMBRIX_AreaSpec::subGetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&,
                                                          const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray&,
                                                          AcDbIntArray&) const
{
  return krv::base::guardCritical(g_reportedSnaps, [&]() {
    assertReadEnabled();
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_COMBRIX_AreaSpec::subGetStretchPoints(AcGePoint3dArray&) const
{
  return krv::base::guardCritical(g_reportedStretch, [&]() {
    assertReadEnabled();
    return Acad::eOk;
  });
}

// The offset is ignored. assertWriteEnabled still marks the entity as modified, although no point
// moves.
Acad::ErrorStatus KRV_COMBRIX_AreaSpec::subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&)
{
  return krv::base::guardCritical(g_reportedMoveGrips, [&]() {
    assertWriteEnabled();
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_COMBRIX_AreaSpec::subMoveStretchPointsAt(const AcDbIntArray&, const AcGeVector3d&)
{
  return krv::base::guardCritical(g_reportedMoveStretch, [&]() {
    assertWriteEnabled();
    return Acad::eOk;
  });
}

// Moving, rotating or scaling succeeds for the host, but m_coordSystem and the area keep their
// values, so no caller may expect the entity to follow the matrix.
Acad::ErrorStatus KRV_COMBRIX_AreaSpec::subTransformBy(const AcGeMatrix3d&)
{
  assertWriteEnabled();
  return Acad::eOk;
}

// The array stays empty, so exploding yields no parts.
Acad::ErrorStatus KRV_COMBRIX_AreaSpec::subExplode(AcDbVoidPtrArray&) const
{
  return krv::base::guardCritical(g_reportedExplode, [&]() {
    assertReadEnabled();
    return Acad::eOk;
  });
}

// Unlike the other callbacks this one does not report success, so that a caller can tell it from a
// real search that found no points.
Acad::ErrorStatus KRV_COMBRIX_AreaSpec::subIntersectWith(const AcDbEntity*, AcDb::Intersect, AcGePoint3dArray&,
                                                         Adesk::GsMarker, Adesk::GsMarker) const
{
  return krv::base::guardCritical(g_reportedIntersect, [&]() {
    assertReadEnabled();
    return Acad::eNotImplementedYet;
  });
}

void KRV_COMBRIX_AreaSpec::subList() const
{
  try {
    AcDbEntity::subList();
  } catch (...) {
    krv::base::reportCriticalError(g_reportedList);
  }
}

// Only the outline is audited, and the result is eOk whatever auditOutline meets; findings can
// reach the host only through info. A name returned by value lives until the call ends, so its
// c_str() must not be kept beyond it.
Acad::ErrorStatus KRV_COMBRIX_AreaSpec::audit(AcDbAuditInfo* info)
{
  return krv::base::guardCritical(g_reportedAudit, [&]() {
    m_area.auditOutline(info, this, plat::db::auditName(this).c_str());
    return Acad::eOk;
  });
}
