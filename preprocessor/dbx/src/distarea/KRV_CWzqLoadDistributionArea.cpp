// The load-distribution area: its values, its shape, the project-database
// record, and the entity operations it leaves to the protocol extension.
#include "KRV_CWzqLoadDistributionArea.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include "doc.h"

#include "gi/acgi.h"

#include <algorithm>
#include <cstring>

ACRX_DXF_DEFINE_MEMBERS(KRV_CWzqLoadDistributionArea, AcDbFace, 31, 81, 0, KRV_CWZQLOADDISTRIBUTIONAREA,
                        KRV_OE_LOADER_201)

KRV_CWzqLoadDistributionAreaARX* KRV_CWzqLoadDistributionArea::ms_pProtocolExtension = nullptr;

namespace {

constexpr const char* kSrc = "KRV_CWzqLoadDistributionArea";
// {F00D7744-CC00-426F-842F-54D41A6D477B}
const CLSID kAreaClassId = {0xF00D7744, 0xCC00, 0x426F, {0x84, 0x2F, 0x54, 0xD4, 0x1A, 0x6D, 0x47, 0x7B}};
constexpr std::size_t kRecordGroups = 3;

bool g_reportedWorldDraw = false;
bool g_reportedViewportDraw = false;
bool g_reportedViewportDrawArx = false;

bool undoRedoActive() { return KRV_VUVTransactionManager::getUndoRedoActive(); }

}  // namespace

KRV_CWzqLoadDistributionAreaARX::~KRV_CWzqLoadDistributionAreaARX() = default;

Acad::ErrorStatus KRV_CWzqLoadDistributionAreaARX::drawCenteredText(
    const KRV_CWzqLoadDistributionArea& area, const wchar_t* text, double height, Adesk::UInt16 colourIndex,
    AcGiWorldDraw* draw, AcDbHatch* hatch, const AcGeVector3d& normal, const AcGePoint3d& origin,
    const std::vector<AcGePoint2d>& polygon, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis)
{
  return area.drawCenteredText(text, height, colourIndex, draw, hatch, normal, origin, polygon, xAxis, yAxis);
}

KRV_CWzqLoadDistributionArea::KRV_CWzqLoadDistributionArea() = default;

KRV_CWzqLoadDistributionArea::KRV_CWzqLoadDistributionArea(const AcGePoint3d& p0, const AcGePoint3d& p1,
                                                           const AcGePoint3d& p2, const AcGePoint3d& p3)
{
  const AcGePoint3d corners[4] = {p0, p1, p2, p3};
  for (Adesk::UInt16 k = 0; k < 4; ++k) krv::base::statusCheck(setVertexAt(k, corners[k]), kSrc, __LINE__);
}

KRV_CWzqLoadDistributionArea::~KRV_CWzqLoadDistributionArea() = default;

KRV_CWzqLoadDistributionArea& KRV_CWzqLoadDistributionArea::operator=(const KRV_CWzqLoadDistributionArea& other)
{
  m_iNumber = other.m_iNumber;
  m_iGroup = other.m_iGroup;
  m_dThickness = other.m_dThickness;
  m_affectedGroups = other.m_affectedGroups;
  return *this;
}

Adesk::Int32 KRV_CWzqLoadDistributionArea::getNumber() const
{
  assertReadEnabled();
  return m_iNumber;
}

bool KRV_CWzqLoadDistributionArea::setNumber(long number)
{
  if (undoRedoActive()) return false;
  assertWriteEnabled();
  if (!ms_pProtocolExtension) return false;
  return ms_pProtocolExtension->setNumber(this, static_cast<Adesk::Int32>(number));
}

Adesk::Int32 KRV_CWzqLoadDistributionArea::getGroup() const
{
  assertReadEnabled();
  return m_iGroup;
}

void KRV_CWzqLoadDistributionArea::setGroup(long group)
{
  if (undoRedoActive()) return;
  assertWriteEnabled();
  m_iGroup = static_cast<Adesk::Int32>(group);
}

double KRV_CWzqLoadDistributionArea::getThickness() const
{
  assertReadEnabled();
  return m_dThickness;
}

void KRV_CWzqLoadDistributionArea::setThickness(double thickness)
{
  if (undoRedoActive()) return;
  assertWriteEnabled();
  m_dThickness = thickness < 0 ? 0.0 : thickness;
}

std::vector<Adesk::Int32> KRV_CWzqLoadDistributionArea::getAffectedGroups() const
{
  assertReadEnabled();
  return m_affectedGroups;
}

int KRV_CWzqLoadDistributionArea::getNumAffectedGroups() const
{
  assertReadEnabled();
  return static_cast<int>(m_affectedGroups.size());
}

std::size_t KRV_CWzqLoadDistributionArea::getAffectedGroupCount() const { return m_affectedGroups.size(); }

void KRV_CWzqLoadDistributionArea::setAffectedGroup(std::size_t index, long group)
{
  if (undoRedoActive()) return;
  assertWriteEnabled();
  if (index >= m_affectedGroups.size()) {
    krv::base::raiseAssert("index < m_affectedGroups.size()", kSrc, __LINE__);
    return;
  }
  m_affectedGroups[index] = static_cast<Adesk::Int32>(group);
}

void KRV_CWzqLoadDistributionArea::addAffectedGroup(long group)
{
  if (undoRedoActive()) return;
  assertWriteEnabled();
  const auto value = static_cast<Adesk::Int32>(group);
  if (std::find(m_affectedGroups.begin(), m_affectedGroups.end(), value) == m_affectedGroups.end())
    m_affectedGroups.push_back(value);
}

void KRV_CWzqLoadDistributionArea::removeAffectedGroup(long group)
{
  if (undoRedoActive()) return;
  assertWriteEnabled();
  const auto it = std::find(m_affectedGroups.begin(), m_affectedGroups.end(), static_cast<Adesk::Int32>(group));
  if (it != m_affectedGroups.end()) m_affectedGroups.erase(it);
}

void KRV_CWzqLoadDistributionArea::padAffectedGroups()
{
  while (m_affectedGroups.size() < kRecordGroups) m_affectedGroups.push_back(-1);
}

bool KRV_CWzqLoadDistributionArea::isTriangle() const
{
  AcGePoint3d p2, p3;
  getVertexAt(2, p2);
  getVertexAt(3, p3);
  return (p3 - p2).length() < kTriangleTolerance;
}

bool KRV_CWzqLoadDistributionArea::isQuad() const
{
  assertReadEnabled();
  return !isTriangle();
}

void KRV_CWzqLoadDistributionArea::createZTBTag(const krv::Converter& converter, tagZTB_GLAR_0& record) const
{
  assertReadEnabled();
  std::memset(&record, 0, sizeof record);
  record.group = m_iGroup;
  const std::size_t n = std::min(m_affectedGroups.size(), kRecordGroups);
  for (std::size_t i = 0; i < n; ++i) record.affectedGroups[i] = m_affectedGroups[i];
  record.thickness = static_cast<float>(m_dThickness);
  const bool triangle = isTriangle();
  for (Adesk::UInt16 k = 0; k < 4; ++k) {
    AcGePoint3d corner;
    getVertexAt(triangle && k == 3 ? 2 : k, corner);
    const AcGePoint3d ztb = converter.toZtb(corner);
    for (int c = 0; c < 3; ++c) record.corners[k][c] = static_cast<float>(ztb[c]);
  }
}

void KRV_CWzqLoadDistributionArea::fromZtbTag(const krv::Converter& converter, const tagZTB_GLAR_0& record)
{
  assertWriteEnabled();
  m_affectedGroups.clear();
  for (std::int32_t group : record.affectedGroups) m_affectedGroups.push_back(group < 0 ? -1 : group);
  m_iGroup = record.group;
  for (Adesk::UInt16 k = 0; k < 4; ++k) {
    const float* c = record.corners[k];
    const AcGePoint3d ztb(c[0], c[1], c[2]);
    krv::base::statusCheck(setVertexAt(k, converter.fromZtb(ztb)), kSrc, __LINE__);
  }
  m_dThickness = record.thickness;
}

void KRV_CWzqLoadDistributionArea::setProtExt(KRV_CWzqLoadDistributionAreaARX* extension)
{
  ms_pProtocolExtension = extension;
}

KRV_CWzqLoadDistributionAreaARX* KRV_CWzqLoadDistributionArea::getProtExt() { return ms_pProtocolExtension; }

void KRV_CWzqLoadDistributionArea::viewportDrawARX(AcGiViewportDraw* draw)
{
  krv::base::guardCritical(g_reportedViewportDrawArx, [&]() {
    AcDbObject::subViewportDraw(draw);
    return Acad::eOk;
  });
}

Adesk::Boolean KRV_CWzqLoadDistributionArea::subWorldDraw(AcGiWorldDraw* draw)
{
  Adesk::Boolean result = Adesk::kTrue;
  const Acad::ErrorStatus es = krv::base::guardCritical(g_reportedWorldDraw, [&]() {
    result = ms_pProtocolExtension ? ms_pProtocolExtension->worldDraw(this, draw) : AcDbObject::subWorldDraw(draw);
    return Acad::eOk;
  });
  return es == Acad::eOk ? result : Adesk::kTrue;
}

void KRV_CWzqLoadDistributionArea::subViewportDraw(AcGiViewportDraw* draw)
{
  krv::base::guardCritical(g_reportedViewportDraw, [&]() {
    if (ms_pProtocolExtension)
      ms_pProtocolExtension->viewportDraw(this, draw);
    else
      AcDbObject::subViewportDraw(draw);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CWzqLoadDistributionArea::subErase(Adesk::Boolean erasing)
{
  if (undoRedoActive() || !ms_pProtocolExtension) return Acad::eOk;
  return ms_pProtocolExtension->erase(this, erasing);
}

Acad::ErrorStatus KRV_CWzqLoadDistributionArea::subDeepClone(AcDbObject* owner, AcDbObject*& clone,
                                                             AcDbIdMapping& idMap, Adesk::Boolean isPrimary) const
{
  if (!ms_pProtocolExtension) return Acad::eOk;
  return ms_pProtocolExtension->deepClone(this, owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus KRV_CWzqLoadDistributionArea::subWblockClone(AcRxObject* owner, AcDbObject*& clone,
                                                               AcDbIdMapping& idMap, Adesk::Boolean isPrimary) const
{
  if (!ms_pProtocolExtension) return Acad::eOk;
  return ms_pProtocolExtension->wblockClone(this, owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus KRV_CWzqLoadDistributionArea::subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray& osnapModes,
                                                                 AcDbIntArray& geomIds) const
{
  assertReadEnabled();
  if (!ms_pProtocolExtension) return Acad::eNotImplementedYet;
  return KRV_CEntity<AcDbFace>::subGetGripPoints(grips, osnapModes, geomIds);
}

Acad::ErrorStatus KRV_CWzqLoadDistributionArea::subGetGripPoints(AcDbGripDataPtrArray& grips,
                                                                 const double curViewUnitSize, const int gripSize,
                                                                 const AcGeVector3d& curViewDir,
                                                                 const int bitflags) const
{
  assertReadEnabled();
  if (!ms_pProtocolExtension) return Acad::eNotImplementedYet;
  return AcDbEntity::subGetGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags);
}

Acad::ErrorStatus KRV_CWzqLoadDistributionArea::subGetClassID(CLSID* clsid) const
{
  if (ms_pProtocolExtension && clsid) *clsid = kAreaClassId;
  return Acad::eOk;
}
