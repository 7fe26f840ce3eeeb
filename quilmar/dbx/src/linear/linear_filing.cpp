// The line element's DWG and DXF records. The line's points are not filed:
// an element read from a file takes them from its nodes.
#include "KRV_CQuilmarLinear.h"

#include "fe/points_from_nodes.h"
#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "fe/record_head.h"

#include "KRV_CWzqNode.h"

#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "krv_versionrule.h"

namespace {

constexpr const char* kSrc = "quilmar/dbx/krv_cquilmarlinear";
constexpr const ACHAR* kSubclass = L"KRV_CQUILMARLINEAR";

void fileCheck(Acad::ErrorStatus status, int line)
{
  krv::base::statusCheck(status, kSrc, line);
}

bool s_dwgInReported = false;
bool s_dwgOutReported = false;
bool s_dxfInReported = false;
bool s_dxfOutReported = false;

}  // namespace

void KRV_CQuilmarLinear::takeFiledNodes(const AcDbObjectId& startNode, const AcDbObjectId& endNode,
                                        AcDb::FilerType filerType)
{
  m_startNode = startNode;
  m_endNode = endNode;
  // Its ends name nodes: any other object, an erased one or one the drawing
  // lacks leaves the end without a node once the drawing is read.
  plat::takeLink(this, m_startNode, KRV_CWzqNode::desc());
  plat::takeLink(this, m_endNode, KRV_CWzqNode::desc());
  m_endsFromNodes = krv::fe::pointsFromNodesAfterRead(filerType, 2);
}

// The points are set before the open counts, so taking them neither
// records an undo step nor marks the element modified; the normal stays.
Acad::ErrorStatus KRV_CQuilmarLinear::subOpen(AcDb::OpenMode mode)
{
  const Acad::ErrorStatus es = KRV_CQuilmarEntity<AcDbLine>::subOpen(mode);
  if (es != Acad::eOk || mode == AcDb::kForNotify) return es;
  const AcDbObjectId nodes[2] = {m_startNode, m_endNode};
  krv::fe::takePointsFromNodes(*this, m_endsFromNodes, nodes, 2, [this](int k, const AcGePoint3d& point) {
    if (k == 0)
      setStartPoint(point);
    else
      setEndPoint(point);
  });
  return es;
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
  if (krv::isNewerVersion(version, kVersion)) return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(static_cast<int>(version), static_cast<int>(kVersion), L"KRVQUILMAR.ARX");
  Adesk::UInt32 number = 0;
  fileCheck(filer->readUInt32(&number), __LINE__);
  fileCheck(filer->readInt16(&m_groupNumber), __LINE__);
  AcDbHardPointerId startNode;
  AcDbHardPointerId endNode;
  fileCheck(filer->readHardPointerId(&startNode), __LINE__);
  fileCheck(filer->readHardPointerId(&endNode), __LINE__);
  takeFiledNodes(startNode, endNode, filer->filerType());
  takeFiledNumber(number, false);
  fileCheck(_readElementLoads(filer), __LINE__);
  fileCheck(m_reservedChunk.dwgInFields(filer), __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CQuilmarLinear::linearDxfOut(AcDbDxfFiler* filer) const
{
  assertReadEnabled();
  fileCheck(AcDbEntity::dxfOutFields(filer), __LINE__);
  fileCheck(filer->writeItem(AcDb::kDxfSubclass, kSubclass), __LINE__);
  fileCheck(filer->writeUInt32(AcDb::kDxfInt32, kVersion), __LINE__);
  fileCheck(filer->writeUInt32(AcDb::kDxfInt32, m_number), __LINE__);
  fileCheck(filer->writeInt16(AcDb::kDxfInt16, m_groupNumber), __LINE__);
  fileCheck(filer->writeObjectId(AcDb::kDxfHardPointerId, m_startNode), __LINE__);
  fileCheck(filer->writeObjectId(AcDb::kDxfHardPointerId, m_endNode), __LINE__);
  fileCheck(_writeElementLoads(filer, AcDb::kDxfInt16, AcDb::kDxfSoftPointerId), __LINE__);
  fileCheck(m_reservedChunk.dxfOutFields(filer), __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CQuilmarLinear::linearDxfIn(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  fileCheck(AcDbEntity::dxfInFields(filer), __LINE__);
  if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
  krv::base::DxfItemReader items(filer, kSrc);
  if (!items.groupFollows(AcDb::kDxfInt32, __LINE__))
    return filer->setError(Acad::eInvalidDxfCode, L"line element: no version");
  Adesk::Int32 version = 0;
  const Acad::ErrorStatus head = krv::fe::readDxfVersion(items, static_cast<Adesk::Int32>(kVersion), version);
  if (head != Acad::eOk) return head;
  Adesk::UInt32 number = 0;
  items.uint32(number, AcDb::kDxfInt32, __LINE__);
  items.int16(m_groupNumber, AcDb::kDxfInt16, __LINE__);
  AcDbObjectId startNode;
  AcDbObjectId endNode;
  items.id(startNode, AcDb::kDxfHardPointerId, __LINE__);
  items.id(endNode, AcDb::kDxfHardPointerId, __LINE__);
  if (items.failed()) return filer->filerStatus();
  takeFiledNodes(startNode, endNode, filer->filerType());
  takeFiledNumber(number, true);
  fileCheck(_readElementLoads(filer, AcDb::kDxfInt16, AcDb::kDxfSoftPointerId), __LINE__);
  krv::fe::readDxfChunk(items, m_reservedChunk, __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CQuilmarLinear::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(s_dwgOutReported, [&] { return linearDwgOut(filer); });
}

Acad::ErrorStatus KRV_CQuilmarLinear::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(s_dwgInReported, [&] { return linearDwgIn(filer); });
}

Acad::ErrorStatus KRV_CQuilmarLinear::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(s_dxfOutReported, [&] { return linearDxfOut(filer); });
}

Acad::ErrorStatus KRV_CQuilmarLinear::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(s_dxfInReported, [&] { return linearDxfIn(filer); });
}
