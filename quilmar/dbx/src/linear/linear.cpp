// The line element base: its node links, its point queries and its DWG
// record.
#include "KRV_CQuilmarLinear.h"

#include "krv_basecheck.h"
#include "krv_versionwarn.h"

#include "filer/dwgfiler.h"

ACRX_NO_CONS_DEFINE_MEMBERS(KRV_CQuilmarLinear, AcDbLine)

namespace {

constexpr const char* kSrc = "quilmar/dbx/src/linear/linear";

void fileCheck(Acad::ErrorStatus status, int line)
{
  krv::base::statusCheck(status, kSrc, line);
}

bool s_dwgInReported = false;
bool s_dwgOutReported = false;

}  // namespace

KRV_CQuilmarLinear::KRV_CQuilmarLinear() = default;

KRV_CQuilmarLinear::~KRV_CQuilmarLinear() = default;

AcDbObjectId KRV_CQuilmarLinear::getStartNodeId() const
{
  return m_startNode;
}

AcDbObjectId KRV_CQuilmarLinear::getEndNodeId() const
{
  return m_endNode;
}

AcGePoint3d KRV_CQuilmarLinear::getStartPoint() const
{
  return startPoint();
}

AcGePoint3d KRV_CQuilmarLinear::getEndPoint() const
{
  return endPoint();
}

double KRV_CQuilmarLinear::length() const
{
  assertReadEnabled();
  return (endPoint() - startPoint()).length();
}

Acad::ErrorStatus KRV_CQuilmarLinear::fixOnMovedNode(const AcDbObjectId&, const AcGePoint3d&)
{
  return Acad::eNotApplicable;
}

Acad::ErrorStatus KRV_CQuilmarLinear::linearDwgOut(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  fileCheck(AcDbEntity::dwgOutFields(filer), __LINE__);
  fileCheck(filer->writeUInt32(kVersion), __LINE__);
  fileCheck(filer->writeUInt32(m_number), __LINE__);
  fileCheck(filer->writeInt16(m_groupNumber), __LINE__);
  fileCheck(filer->writeHardPointerId(AcDbHardPointerId(m_startNode)), __LINE__);
  fileCheck(filer->writeHardPointerId(AcDbHardPointerId(m_endNode)), __LINE__);
  fileCheck(_writeElementLoads(filer), __LINE__);
  fileCheck(m_reservedChunk.dwgOutFields(filer), __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CQuilmarLinear::linearDwgIn(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  fileCheck(AcDbEntity::dwgInFields(filer), __LINE__);
  Adesk::UInt32 version = 0;
  fileCheck(filer->readUInt32(&version), __LINE__);
  if (version > kVersion) return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(static_cast<int>(version), static_cast<int>(kVersion), L"KRVQUILMAR.ARX");
  Adesk::UInt32 number = 0;
  fileCheck(filer->readUInt32(&number), __LINE__);
  fileCheck(filer->readInt16(&m_groupNumber), __LINE__);
  AcDbHardPointerId startNode;
  AcDbHardPointerId endNode;
  fileCheck(filer->readHardPointerId(&startNode), __LINE__);
  fileCheck(filer->readHardPointerId(&endNode), __LINE__);
  m_startNode = startNode;
  m_endNode = endNode;
  takeFiledNumber(number, false);
  fileCheck(_readElementLoads(filer), __LINE__);
  fileCheck(m_reservedChunk.dwgInFields(filer), __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CQuilmarLinear::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(s_dwgOutReported, Acad::eNotApplicable, [&] { return linearDwgOut(filer); });
}

Acad::ErrorStatus KRV_CQuilmarLinear::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(s_dwgInReported, Acad::eNotApplicable, [&] { return linearDwgIn(filer); });
}
