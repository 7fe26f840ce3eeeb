// The shear cut: construction, members, record, refusals of a calculated
// cut, segments and label.
#include "KRV_YqxshearCut.h"

#include "KRV_YqxCommon.h"
#include "cuts/twoVertexParts.h"

#include "db/dbplat.h"
#include "rx/rxregsvc.h"

#include <cstring>

using krv::geom::KRV_SegmentedCurve;

ACRX_DXF_DEFINE_MEMBERS(KRV_YqxshearCut, KRV_SegmentedCurve, 31, 81, 0, KRV_YQX_SHEAR_CUT, KRV_OE_LOADER_201)

KRV_YqxshearCut_2ARX* KRV_YqxshearCut::ms_pProtExt = nullptr;
std::unique_ptr<GUID> KRV_YqxshearCut::s_clsid;

namespace {

constexpr Adesk::UInt32 kNoArrowFlag = 0x20000;
constexpr std::size_t kFlagsOffset = 8;

}  // namespace

KRV_YqxshearCut::KRV_YqxshearCut() : krv::elem::ElementBase(static_cast<AcDbObject&>(*this)) {}

KRV_YqxshearCut::KRV_YqxshearCut(krv::Blob& blob, const AcGePoint3d& start, const AcGePoint3d& end,
                                 const int& stageBirth, const int& stageDeath, long subElemIndex)
    : krv::elem::ElementBase(static_cast<AcDbObject&>(*this)),
      m_subElemIndex(static_cast<Adesk::Int32>(subElemIndex)),
      m_stageBirth(stageBirth),
      m_stageDeath(stageDeath)
{
  assertWriteEnabled();
  m_blob = blob;
  krv::yqx::appendLine(*this, start, end);
}

KRV_YqxshearCut::KRV_YqxshearCut(const AcGePoint3d& start, const AcGePoint3d& end, long subElemIndex)
    : krv::elem::ElementBase(static_cast<AcDbObject&>(*this)), m_subElemIndex(static_cast<Adesk::Int32>(subElemIndex))
{
  krv::yqx::appendLine(*this, start, end);
}

KRV_YqxshearCut::KRV_YqxshearCut(AcDbObjectId curveId, long subElemIndex)
    : krv::elem::ElementBase(static_cast<AcDbObject&>(*this)), m_subElemIndex(static_cast<Adesk::Int32>(subElemIndex))
{
  krv::yqx::appendCurveOf(*this, curveId);
}

KRV_YqxshearCut::~KRV_YqxshearCut() = default;

void KRV_YqxshearCut::getShearCutTitle(CString& title) const
{
  krv::yqx::recordTitle(m_blob, title);
}

int KRV_YqxshearCut::getVertexIndexByExternalName(const CString& name) const
{
  return krv::yqx::vertexIndexByName(m_vertexNames, name);
}

bool KRV_YqxshearCut::getVertexPositionByExternalName(const CString& name, AcGePoint3d& point) const
{
  return krv::yqx::vertexPositionByName(*this, m_vertexNames, name, point);
}

bool KRV_YqxshearCut::getCalculated() const
{
  assertReadEnabled();
  return m_calculated;
}

void KRV_YqxshearCut::setCalculated(bool calculated)
{
  assertWriteEnabled();
  m_calculated = calculated;
}

krv::Blob KRV_YqxshearCut::getBlob() const
{
  assertReadEnabled();
  return m_blob;
}

void KRV_YqxshearCut::setBlob(krv::Blob& blob)
{
  assertWriteEnabled();
  if (&blob != &m_blob) m_blob = blob;
}

void KRV_YqxshearCut::setSubElemIndex(int index)
{
  assertWriteEnabled();
  m_subElemIndex = index;
}

long KRV_YqxshearCut::getConstructionStageBirth() const
{
  assertReadEnabled();
  return m_stageBirth;
}

long KRV_YqxshearCut::getConstructionStageDeath() const
{
  assertReadEnabled();
  return m_stageDeath;
}

void KRV_YqxshearCut::setConstructionStageBirth(const int& stage)
{
  assertWriteEnabled();
  m_stageBirth = stage;
}

void KRV_YqxshearCut::setConstructionStageDeath(const int& stage)
{
  assertWriteEnabled();
  m_stageDeath = stage;
}

CString KRV_YqxshearCut::getExternalNameOfVertexI(int i) const
{
  return i >= 0 && i < static_cast<int>(m_vertexNames.size()) ? m_vertexNames[i] : CString();
}

void KRV_YqxshearCut::setExternalNameOfVertexI(int i, CString& name)
{
  if (i < 0 || i >= static_cast<int>(m_vertexNames.size())) return;
  assertWriteEnabled();
  m_vertexNames[i] = name;
}

void KRV_YqxshearCut::setClsid(const GUID* clsid)
{
  s_clsid.reset(clsid ? new GUID(*clsid) : nullptr);
}

Acad::ErrorStatus KRV_YqxshearCut::subGetClassID(CLSID*) const
{
  return Acad::eNotImplementedYet;
}

void KRV_YqxshearCut::acdb_assertWriteEnabled() { assertWriteEnabled(); }
void KRV_YqxshearCut::acdb_assertReadEnabled() const { assertReadEnabled(); }
AcRxClass* KRV_YqxshearCut::acdb_isA() const { return isA(); }
int KRV_YqxshearCut::acdb_isNewObject() const { return isNewObject() ? 1 : 0; }
AcDbObjectId KRV_YqxshearCut::acdb_id() const { return objectId(); }

void KRV_YqxshearCut::onPostClone()
{
  assertWriteEnabled();
  if (KRV_YqxDbxArxProtExt* bridge = KRV_YqxDbxArxProtExt::getProtExt()) bridge->postCloneShearCut(this);
}

Acad::ErrorStatus KRV_YqxshearCut::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                Adesk::Boolean isPrimary) const
{
  if (m_calculated) return Acad::eNotApplicable;
  return KRV_SegmentedCurve::subDeepClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus KRV_YqxshearCut::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                  Adesk::Boolean isPrimary) const
{
  if (m_calculated) return Acad::eNotApplicable;
  return KRV_SegmentedCurve::subWblockClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus KRV_YqxshearCut::subTransformBy(const AcGeMatrix3d& xform)
{
  if (m_calculated) return Acad::eNotApplicable;
  return KRV_SegmentedCurve::subTransformBy(xform);
}

Acad::ErrorStatus KRV_YqxshearCut::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                       const int bitflags)
{
  if (m_calculated) return Acad::eNotApplicable;
  return KRV_SegmentedCurve::subMoveGripPointsAt(gripAppData, offset, bitflags);
}

Acad::ErrorStatus KRV_YqxshearCut::subExplode(AcDbVoidPtrArray&) const
{
  return Acad::eNotImplementedYet;
}

Acad::ErrorStatus KRV_YqxshearCut::subErase(Adesk::Boolean erasing)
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

Acad::ErrorStatus KRV_YqxshearCut::subHighlight(const AcDbFullSubentPath& subId,
                                                const Adesk::Boolean highlightAll) const
{
  m_highlighted = true;
  krv::yqx::queueRegen(*this);
  return AcDbEntity::subHighlight(subId, highlightAll);
}

Acad::ErrorStatus KRV_YqxshearCut::subUnhighlight(const AcDbFullSubentPath& subId,
                                                  const Adesk::Boolean highlightAll) const
{
  m_highlighted = false;
  krv::yqx::queueRegen(*this);
  return AcDbEntity::subUnhighlight(subId, highlightAll);
}

Acad::ErrorStatus KRV_YqxshearCut::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  auto& self = const_cast<KRV_YqxshearCut&>(*this);
  return krv::yqx::writeTwoVertexRecord(*this, filer,
                                        {self.m_blob, self.m_subElemIndex, self.m_stageBirth, self.m_stageDeath,
                                         self.m_vertexNames});
}

Acad::ErrorStatus KRV_YqxshearCut::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  return krv::yqx::readTwoVertexRecord(*this, filer,
                                       {m_blob, m_subElemIndex, m_stageBirth, m_stageDeath, m_vertexNames});
}

Adesk::Boolean KRV_YqxshearCut::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  if (KRV_YqxDbxArxProtExt* bridge = KRV_YqxDbxArxProtExt::getProtExt()) bridge->worldDraw(this, worldDraw);
  KRV_SegmentedCurve::subWorldDraw(worldDraw);
  return Adesk::kFalse;
}

void KRV_YqxshearCut::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  static bool reported = false;
  try {
    // The flag word lies in bytes 8 to 11; a shorter record has none.
    Adesk::UInt32 flags = 0;
    if (m_blob.data && m_blob.len >= kFlagsOffset + sizeof flags)
      std::memcpy(&flags, m_blob.data + kFlagsOffset, sizeof flags);
    const bool withArrow = m_blob.len >= kFlagsOffset + sizeof flags && (flags & kNoArrowFlag) == 0;
    krv::yqx::drawPartLabel(*this, *this, m_blob, viewportDraw, 209, m_highlighted,
                            withArrow ? krv::yqx::PartArrow::HeadOnly : krv::yqx::PartArrow::None);
  } catch (...) {
    krv::yqx::reportCriticalError(reported);
  }
}
