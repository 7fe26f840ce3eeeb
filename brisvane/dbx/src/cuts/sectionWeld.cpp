// The weld seam: construction, members, record, band and label.
#include "KRV_YqxsectionWeld.h"

#include "KRV_YqxCommon.h"
#include "cuts/twoVertexParts.h"
#include "geomConvert.h"
#include "krv_basecheck.h"

#include "db/dbline.h"
#include "db/dbplat.h"
#include "db/dbregion.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "rx/rxregsvc.h"

#include <cstring>

using krv::geom::KRV_SegmentedCurve;

ACRX_DXF_DEFINE_MEMBERS(KRV_YqxsectionWeld, KRV_SegmentedCurve, 31, 81, 0, KRV_YQX_SECTION_WELD, KRV_OE_LOADER_201)

KRV_YqxsectionWeld_2ARX* KRV_YqxsectionWeld::ms_pProtExt = nullptr;
std::unique_ptr<GUID> KRV_YqxsectionWeld::s_clsid;

namespace {

constexpr double kDefaultThickness = 0.02;
constexpr std::size_t kThicknessOffset = 32;

}  // namespace

KRV_YqxsectionWeld::KRV_YqxsectionWeld() : krv::elem::ElementBase(static_cast<AcDbObject&>(*this)) {}

KRV_YqxsectionWeld::KRV_YqxsectionWeld(krv::Blob& blob, const AcGePoint3d& start, const AcGePoint3d& end,
                                       double thickness, const int& stageBirth, const int& stageDeath,
                                       const int& subElemIndex)
    : krv::elem::ElementBase(static_cast<AcDbObject&>(*this)),
      m_subElemIndex(subElemIndex),
      m_stageBirth(stageBirth),
      m_stageDeath(stageDeath)
{
  assertWriteEnabled();
  m_blob = blob;
  AcDbLine line(start, end);
  KRV_YQX_REPORT(line.setThickness(thickness));
  krv::yqx::appendLine(*this, start, end);
  m_vertexNames.assign(2, CString());
}

KRV_YqxsectionWeld::~KRV_YqxsectionWeld() = default;

void KRV_YqxsectionWeld::getSectionWeldTitle(CString& title) const
{
  krv::yqx::recordTitle(m_blob, title);
}

int KRV_YqxsectionWeld::getVertexIndexByExternalName(const CString& name) const
{
  return krv::yqx::vertexIndexByName(m_vertexNames, name);
}

bool KRV_YqxsectionWeld::getVertexPositionByExternalName(const CString& name, AcGePoint3d& point) const
{
  return krv::yqx::vertexPositionByName(*this, m_vertexNames, name, point);
}

krv::Blob KRV_YqxsectionWeld::getBlob() const
{
  assertReadEnabled();
  return m_blob;
}

void KRV_YqxsectionWeld::setBlob(krv::Blob& blob)
{
  assertWriteEnabled();
  if (&blob != &m_blob) m_blob = blob;
}

void KRV_YqxsectionWeld::setSubElemIndex(int index)
{
  assertWriteEnabled();
  m_subElemIndex = index;
}

long KRV_YqxsectionWeld::getConstructionStageBirth() const
{
  assertReadEnabled();
  return m_stageBirth;
}

long KRV_YqxsectionWeld::getConstructionStageDeath() const
{
  assertReadEnabled();
  return m_stageDeath;
}

void KRV_YqxsectionWeld::setConstructionStageBirth(const int& stage)
{
  assertWriteEnabled();
  m_stageBirth = stage;
}

void KRV_YqxsectionWeld::setConstructionStageDeath(const int& stage)
{
  assertWriteEnabled();
  m_stageDeath = stage;
}

CString KRV_YqxsectionWeld::getExternalNameOfVertexI(int i) const
{
  return i >= 0 && i < static_cast<int>(m_vertexNames.size()) ? m_vertexNames[i] : CString();
}

void KRV_YqxsectionWeld::setExternalNameOfVertexI(int i, CString& name)
{
  if (i < 0 || i >= static_cast<int>(m_vertexNames.size())) return;
  assertWriteEnabled();
  m_vertexNames[i] = name;
}

void KRV_YqxsectionWeld::setClsid(const GUID* clsid)
{
  s_clsid.reset(clsid ? new GUID(*clsid) : nullptr);
}

Acad::ErrorStatus KRV_YqxsectionWeld::subGetClassID(CLSID*) const
{
  return Acad::eNotImplementedYet;
}

void KRV_YqxsectionWeld::acdb_assertWriteEnabled() { assertWriteEnabled(); }
void KRV_YqxsectionWeld::acdb_assertReadEnabled() const { assertReadEnabled(); }
AcRxClass* KRV_YqxsectionWeld::acdb_isA() const { return isA(); }
int KRV_YqxsectionWeld::acdb_isNewObject() const { return isNewObject() ? 1 : 0; }
AcDbObjectId KRV_YqxsectionWeld::acdb_id() const { return objectId(); }

void KRV_YqxsectionWeld::onPostClone()
{
  assertWriteEnabled();
  if (KRV_YqxDbxArxProtExt* bridge = KRV_YqxDbxArxProtExt::getProtExt()) bridge->postCloneWeld(this);
}

void KRV_YqxsectionWeld::markAsCloned(AcDbDatabase* db)
{
  krv::yqx::markCloned(*this, *this, db);
}

Acad::ErrorStatus KRV_YqxsectionWeld::subErase(Adesk::Boolean erasing)
{
  static bool reported = false;
  return krv::yqx::eraseAndNotify(
      [&] {
        assertWriteEnabled();
        return AcDbObject::subErase(erasing);
      },
      reported,
      [&] {
        if (ms_pProtExt) ms_pProtExt->onErase(this, erasing);
      });
}

Acad::ErrorStatus KRV_YqxsectionWeld::subHighlight(const AcDbFullSubentPath& subId,
                                                   const Adesk::Boolean highlightAll) const
{
  m_highlighted = true;
  krv::yqx::queueRegen(*this);
  return AcDbEntity::subHighlight(subId, highlightAll);
}

Acad::ErrorStatus KRV_YqxsectionWeld::subUnhighlight(const AcDbFullSubentPath& subId,
                                                     const Adesk::Boolean highlightAll) const
{
  m_highlighted = false;
  krv::yqx::queueRegen(*this);
  return AcDbEntity::subUnhighlight(subId, highlightAll);
}

Acad::ErrorStatus KRV_YqxsectionWeld::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  auto& self = const_cast<KRV_YqxsectionWeld&>(*this);
  return krv::yqx::writeTwoVertexRecord(*this, filer,
                                        {self.m_blob, self.m_subElemIndex, self.m_stageBirth, self.m_stageDeath,
                                         self.m_vertexNames});
}

Acad::ErrorStatus KRV_YqxsectionWeld::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  return krv::yqx::readTwoVertexRecord(*this, filer,
                                       {m_blob, m_subElemIndex, m_stageBirth, m_stageDeath, m_vertexNames});
}

Adesk::Boolean KRV_YqxsectionWeld::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  static bool reported = false;
  try {
    KRV_YqxDbxArxProtExt* bridge = KRV_YqxDbxArxProtExt::getProtExt();
    if (bridge) bridge->worldDraw(this, worldDraw);
    if (getSegmentCount() == 0) return Adesk::kFalse;
    AcGePoint3d s, e;
    getStartPoint(s);
    getEndPoint(e);
    const double length = s.distanceTo(e);
    double t = kDefaultThickness;
    if (m_blob.data && m_blob.len > 0) {
      // The thickness lies in bytes 32 to 35; a shorter record has none.
      if (m_blob.len < kThicknessOffset + sizeof(float)) return Adesk::kFalse;
      float thickness = 0.0f;
      std::memcpy(&thickness, m_blob.data + kThicknessOffset, sizeof thickness);
      t = thickness;
    }
    t /= bridge ? bridge->getLengthFactor() : 1.0;
    const AcGeVector3d d = (e - s).normal();
    const AcGeVector3d q = d.crossProduct(AcGeVector3d::kZAxis).normal();
    const AcGePoint3d outline[5] = {s + q * (t / 2), s + d * length + q * (t / 2), s + d * length - q * (t / 2),
                                    s - q * (t / 2), s + q * (t / 2)};
    const AcGiRegenType regen = worldDraw->regenType();
    if (regen == kAcGiHideOrShadeCommand || regen == kAcGiShadedDisplay) {
      KRV_SegmentedCurve band;
      for (int i = 0; i < 4; ++i)
        band.appendSegment(createSegment(boost::shared_ptr<AcDbCurve>(new AcDbLine(outline[i], outline[i + 1]))),
                           AF_SNAP_ENDPOINT | AF_NOTIFY_CHANGE);
      std::unique_ptr<AcDbRegion> region(krv::geom::createRegion(band));
      if (region) {
        region->setMaterial(L"Korvalis_StructuralArea", Adesk::kTrue);
        region->worldDraw(worldDraw);
        return Adesk::kFalse;
      }
    }
    worldDraw->geometry().polyline(5, outline);
  } catch (...) {
    krv::yqx::reportCriticalError(reported);
  }
  return Adesk::kFalse;
}

void KRV_YqxsectionWeld::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  static bool reported = false;
  try {
    krv::yqx::drawPartLabel(*this, *this, m_blob, viewportDraw, 205, m_highlighted, krv::yqx::PartArrow::WithShaft);
  } catch (...) {
    krv::yqx::reportCriticalError(reported);
  }
}
