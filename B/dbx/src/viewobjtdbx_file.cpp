// The view-object block in DWG and DXF: the polyline, the block version,
// insertion point, angles, kind of view, secondary-scale correction, the
// text-block state per viewport, the additions, the copy's source, the kind
// of block, the end markers of bending-shape and single-bar views, a
// reserved byte and the end marker. The view's own fields follow it.
#include "KRV_CViewObject.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcBMView.h"

#include "krvb_filing.h"
#include "viewobjtdbx.h"

#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "krvpolyline.h"
#include "krvrxuti_dbx.h"

#include "db/dbhostapp.h"
#include "db/dbpline.h"
#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "krv_versionrule.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using krv::reinf::kSrcViewObject;

#define KRV_VO_CHECK(expr) ::krv::base::statusCheck((expr), kSrcViewObject, __LINE__)

namespace {

// Blocks older than these lack the field or keep it elsewhere.
constexpr long kVersionOldIds = 200;         // before: barmark and style ids
constexpr long kVersionFloatVertices = 700;  // before: vertices may lie beyond float range
constexpr long kVersionVpMap = 800;          // from: per-viewport map and kind of block
constexpr long kVersionEndMarker = 900;      // from: the end markers

bool beyondFloat(double v) { return std::fabs(v) > FLT_MAX; }

KRV_CNBEnums::KindOfBlock kindOfBlockRead(long stored)
{
  // Some older drawings hold 2 for a view inside a block.
  return stored == 2 ? KRV_CNBEnums::kStdBlock : static_cast<KRV_CNBEnums::KindOfBlock>(stored);
}

// A faded-out view read from a file tells the drawing's notice that there
// are faded-out reinforcement objects.
void noteFadedOut(const AcDbEntity& view, AcDb::FilerType type)
{
  if (type == AcDb::kFileFiler && view.visibility() == AcDb::kInvisible)
    KRV_CBarMark::setFadedOutObjtsExist(true, acdbHostApplicationServices()->workingDatabase());
}

using krv::reinf::removeNullIds;
using krv::reinf::withoutNullIds;

}  // namespace

Acad::ErrorStatus KRV_CViewObject::dwgOutFieldsVO(AcDbDwgFiler* filer) const
{
  const AcDb::FilerType type = filer->filerType();
  KRV_VO_CHECK(AcDbPolyline::dwgOutFields(filer));
  KRV_VO_CHECK(filer->writeInt32(kCurrentVersion));
  KRV_VO_CHECK(filer->writePoint3d(m_ptInsert));
  KRV_VO_CHECK(filer->writeDouble(m_Angle));
  KRV_VO_CHECK(filer->writeDouble(m_AnglePoly));
  KRV_VO_CHECK(filer->writeInt32(m_ViewType));
  KRV_VO_CHECK(filer->writeDouble(m_nmCorrection));
  KRV_VO_CHECK(m_TextBlockVecs.dwgOutFields(filer, this));
  const AcArray<AcDbObjectId> additions = withoutNullIds(m_AdditionsIdList);
  KRV_VO_CHECK(filer->writeInt32(additions.length()));
  for (const AcDbObjectId& id : additions) KRV_VO_CHECK(filer->writeSoftPointerId(id));
  if (type == AcDb::kCopyFiler) KRV_VO_CHECK(filer->writeSoftPointerId(objectId()));
  if (type != AcDb::kDeepCloneFiler) KRV_VO_CHECK(filer->writeInt32(m_KindOfBlock));
  if (filesEndMarker()) m_EndMarker.dwgOutFields(filer);
  char reserved = m_Reserved;
  KRV_CBinaryChunk<char>(&reserved).dwgOutFields(filer);
  KRV_VO_CHECK(filer->writeInt32(kEndMarker));
  return filer->filerStatus();
}

// The additions name bar additions (which the class tree knows as
// polylines): an entry naming any other object, an erased one or one the
// drawing lacks is left null once the drawing is read, in its place, should
// the list grow meanwhile.
void KRV_CViewObject::takeAdditionLinks() { plat::takeLinks(this, m_AdditionsIdList, AcDbPolyline::desc()); }

Acad::ErrorStatus KRV_CViewObject::dwgInFieldsVO(AcDbDwgFiler* filer, long& version)
{
  const AcDb::FilerType type = filer->filerType();
  AcDbPolyline::dwgInFields(filer);
  Adesk::Int32 stored = 0;
  KRV_VO_CHECK(filer->readInt32(&stored));
  version = stored;
  if (krv::isNewerVersion(version, kCurrentVersion)) return Acad::eMakeMeProxy;

  if (version < kVersionFloatVertices) {
    for (unsigned int i = 0; i < numVerts(); ++i) {
      AcGePoint3d pt;
      const Acad::ErrorStatus es = AcDbPolyline::getPointAt(i, pt);
      KRV_VO_CHECK(es);
      if (es == Acad::eOk && (beyondFloat(pt.x) || beyondFloat(pt.y) || beyondFloat(pt.z)))
        KRV_VO_CHECK(krvSetPointAt(*this, i, AcGePoint3d::kOrigin));
    }
  }
  krv_warnOnNewVersion(static_cast<int>(version), kCurrentVersion, krv::reinf::moduleNameForWarnings());

  KRV_VO_CHECK(filer->readPoint3d(&m_ptInsert));
  KRV_VO_CHECK(filer->readDouble(&m_Angle));
  KRV_VO_CHECK(filer->readDouble(&m_AnglePoly));
  if (version < kVersionOldIds) {
    // The barmark of a bending-shape view; other views drop it.
    AcDbSoftPointerId barMarkId;
    KRV_VO_CHECK(filer->readSoftPointerId(&barMarkId));
    if (KRV_CRcBMView* view = dynamic_cast<KRV_CRcBMView*>(this)) view->setBarMarkId(barMarkId);
  }
  Adesk::Int32 viewType = 0;
  KRV_VO_CHECK(filer->readInt32(&viewType));
  m_ViewType = static_cast<ViewType>(viewType);
  KRV_VO_CHECK(filer->readDouble(&m_nmCorrection));

  if (version < kVersionVpMap)
    KRV_VO_CHECK(m_TextBlockVecs.get(AcDbObjectId::kNull).dwgInFields(filer, version));
  else
    KRV_VO_CHECK(m_TextBlockVecs.dwgInFields(filer, version));

  if (version < kVersionOldIds) {
    AcDbHardPointerId styleId;
    KRV_VO_CHECK(filer->readHardPointerId(&styleId));
    if (krv::reinf::isLayingLineView(this) || krv::reinf::isBendingShapeView(this)) setRcStyleId(styleId);
  }

  // The ids are taken one by one: a damaged count ends with the filer.
  Adesk::Int32 count = 0;
  KRV_VO_CHECK(filer->readInt32(&count));
  m_AdditionsIdList.removeAll();
  for (Adesk::Int32 i = 0; i < count; ++i) {
    AcDbSoftPointerId id;
    KRV_VO_CHECK(filer->readSoftPointerId(&id));
    if (filer->filerStatus() != Acad::eOk) break;
    m_AdditionsIdList.append(id);
  }
  removeNullIds(m_AdditionsIdList);
  takeAdditionLinks();

  if (type == AcDb::kCopyFiler) {
    AcDbSoftPointerId origin;
    KRV_VO_CHECK(filer->readSoftPointerId(&origin));
    m_OrigViewId = origin;
  }
  if (version >= kVersionVpMap && type != AcDb::kDeepCloneFiler) {
    Adesk::Int32 kind = 0;
    KRV_VO_CHECK(filer->readInt32(&kind));
    m_KindOfBlock = kindOfBlockRead(kind);
  }
  if (version >= kVersionEndMarker && filesEndMarker()) m_EndMarker.dwgInFields(filer, version);
  KRV_CBinaryChunk<char>(&m_Reserved).dwgInFields(filer);
  Adesk::Int32 marker = 0;
  KRV_VO_CHECK(filer->readInt32(&marker));
  KRV_VO_CHECK(setThickness(0.0));
  noteFadedOut(*this, type);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CViewObject::dxfOutFieldsVO(AcDbDxfFiler* filer, const wchar_t* marker) const
{
  KRV_VO_CHECK(AcDbPolyline::dxfOutFields(filer));
  KRV_VO_CHECK(filer->writeString(AcDb::kDxfSubclass, marker));
  KRV_VO_CHECK(filer->writeInt32(AcDb::kDxfInt32, kCurrentVersion));
  KRV_VO_CHECK(filer->writePoint3d(AcDb::kDxfXCoord, m_ptInsert));
  KRV_VO_CHECK(filer->writeDouble(AcDb::kDxfAngle, m_Angle));
  KRV_VO_CHECK(filer->writeDouble(AcDb::kDxfAngle, m_AnglePoly));
  KRV_VO_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_ViewType));
  KRV_VO_CHECK(filer->writeDouble(AcDb::kDxfReal, m_nmCorrection));
  KRV_VO_CHECK(m_TextBlockVecs.dxfOutFields(filer));
  // As the binary writer files them: its reader leaves null ids out.
  const AcArray<AcDbObjectId> additions = withoutNullIds(m_AdditionsIdList);
  KRV_VO_CHECK(filer->writeInt32(AcDb::kDxfInt32, additions.length()));
  for (const AcDbObjectId& id : additions) KRV_VO_CHECK(filer->writeObjectId(AcDb::kDxfSoftPointerId, id));
  if (filer->filerType() == AcDb::kCopyFiler)
    KRV_VO_CHECK(filer->writeObjectId(AcDb::kDxfSoftPointerId, m_OrigViewId));
  KRV_VO_CHECK(filer->writeInt32(AcDb::kDxfInt16, m_KindOfBlock));
  if (filesEndMarker()) m_EndMarker.dxfOutFields(filer);
  char reserved = m_Reserved;
  KRV_CBinaryChunk<char>(&reserved).dxfOutFields(filer);
  KRV_VO_CHECK(filer->writeInt32(AcDb::kDxfInt32, kEndMarker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CViewObject::dxfInFieldsVO(AcDbDxfFiler* filer, const wchar_t* marker, long& version)
{
  const AcDb::FilerType type = filer->filerType();
  KRV_VO_CHECK(AcDbPolyline::dxfInFields(filer));
  if (!filer->atSubclassData(marker)) return Acad::eBadDxfSequence;

  // The groups are taken in the written order, each under its writer's code.
  krv::reinf::DxfGroups in(filer, kSrcViewObject);
  const Acad::ErrorStatus es = in.version(version, static_cast<long>(kCurrentVersion), AcDb::kDxfInt32, __LINE__);
  if (es != Acad::eOk) return es;
  if (version < kVersionOldIds) return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(static_cast<int>(version), kCurrentVersion, krv::reinf::moduleNameForWarnings());
  m_ptInsert = in.point(AcDb::kDxfXCoord, __LINE__);
  m_Angle = in.real(AcDb::kDxfAngle, __LINE__);
  m_AnglePoly = in.real(AcDb::kDxfAngle, __LINE__);
  m_ViewType = static_cast<ViewType>(in.int32(AcDb::kDxfInt32, __LINE__));
  m_nmCorrection = in.real(AcDb::kDxfReal, __LINE__);

  if (version < kVersionVpMap)
    KRV_VO_CHECK(m_TextBlockVecs.get(AcDbObjectId::kNull).dxfInFields(filer, version));
  else
    KRV_VO_CHECK(m_TextBlockVecs.dxfInFields(filer, version));

  // Null ids stay; a damaged count ends with the filer.
  const long count = in.int32(AcDb::kDxfInt32, __LINE__);
  m_AdditionsIdList.removeAll();
  if (!in.entries(count, AcDb::kDxfSoftPointerId, __LINE__,
                  [&](Adesk::Int64) { m_AdditionsIdList.append(in.id(AcDb::kDxfSoftPointerId, __LINE__)); }))
    return filer->filerStatus();
  takeAdditionLinks();
  if (type == AcDb::kCopyFiler) m_OrigViewId = in.id(AcDb::kDxfSoftPointerId, __LINE__);
  if (version >= kVersionVpMap) m_KindOfBlock = kindOfBlockRead(in.int32(krv::base::kInt16OrTwin, __LINE__));
  if (version >= kVersionEndMarker && filesEndMarker()) m_EndMarker.dxfInFields(filer, version);
  in.chunkOf(m_Reserved, __LINE__);
  in.int32(AcDb::kDxfInt32, __LINE__);  // end marker
  KRV_VO_CHECK(setThickness(0.0));
  noteFadedOut(*this, type);
  return filer->filerStatus();
}
