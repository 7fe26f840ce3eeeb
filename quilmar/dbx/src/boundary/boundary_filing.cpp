// The boundary's DWG and DXF records, current version 1; a version-0 record
// holds only the attached loads and the reserved byte. The node count is
// filed in 16 bits, so a boundary of more nodes is not written at all.
#include "KRV_CQuilmarBoundary.h"

#include "fe/record_head.h"
#include "krv_basecheck.h"
#include "krvdxfitems.h"

#include "KRV_CWzqNode.h"

#include "db/dblinks.h"
#include "rx/acutmem.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

namespace {

constexpr const char* kSrc = "krv_cquilmarboundary";
constexpr const wchar_t* kSubclass = L"KRV_CQUILMARBOUNDARY";

bool s_dwgInReported = false;
bool s_dwgOutReported = false;
bool s_dxfInReported = false;
bool s_dxfOutReported = false;

void fileCheck(Acad::ErrorStatus status, int line)
{
  krv::base::statusCheck(status, kSrc, line);
}

// A 16-bit group widened without its sign.
void readWidened(krv::base::DxfItemReader& read, Adesk::Int32& value, int line)
{
  Adesk::UInt16 stored = 0;
  if (read.uint16(stored, AcDb::kDxfInt16, line)) value = stored;
}

}  // namespace

Acad::ErrorStatus KRV_CQuilmarBoundary::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(s_dwgOutReported, [&] {
    assertReadEnabled();
    if (m_nodes.size() > kMaxNodes) {
      krv::base::raiseAssert("m_nodes.size() <= 65535", kSrc, __LINE__);
      filer->setFilerStatus(Acad::eInvalidInput);
      return Acad::eInvalidInput;
    }
    krv::fe::writeDwgHead(*this, filer, kCurrentVersion, kSrc);
    fileCheck(filer->writeUInt32(m_number), __LINE__);
    fileCheck(filer->writeInt16(m_groupNumber), __LINE__);
    fileCheck(filer->writeString(m_name.c_str()), __LINE__);
    fileCheck(filer->writeUInt16(static_cast<Adesk::UInt16>(m_nodes.size())), __LINE__);
    for (const NodeHolder& holder : m_nodes) {
      fileCheck(filer->writePoint3d(holder.point), __LINE__);
      fileCheck(filer->writeHardPointerId(holder.id), __LINE__);
    }
    fileCheck(filer->writeUInt16(static_cast<Adesk::UInt16>(m_beddingType)), __LINE__);
    fileCheck(filer->writeUInt16(static_cast<Adesk::UInt16>(m_directionOfAddition)), __LINE__);
    fileCheck(filer->writeDouble(m_startBedding), __LINE__);
    fileCheck(filer->writeDouble(m_endBedding), __LINE__);
    fileCheck(filer->writeVector3d(m_beddingNormal), __LINE__);
    fileCheck(_writeElementLoads(filer), __LINE__);
    fileCheck(m_reserved.dwgOutFields(filer), __LINE__);
    return filer->filerStatus();
  });
}

// Its nodes name nodes: any other object, an erased one or one the drawing
// lacks leaves the entry without a node once the drawing is read. The list
// does not grow after the reading.
void KRV_CQuilmarBoundary::takeNodeLinks()
{
  for (NodeHolder& node : m_nodes) plat::takeLink(this, node.id, KRV_CWzqNode::desc());
}

Acad::ErrorStatus KRV_CQuilmarBoundary::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(s_dwgInReported, [&] {
    assertWriteEnabled();
    Adesk::UInt16 version = 0;
    const Acad::ErrorStatus head = krv::fe::readDwgHead(*this, filer, kCurrentVersion, kSrc, version);
    if (head != Acad::eOk) return head;
    if (version >= 1) {
      fileCheck(filer->readUInt32(&m_number), __LINE__);
      fileCheck(filer->readInt16(&m_groupNumber), __LINE__);
      ACHAR* name = nullptr;
      fileCheck(filer->readString(&name), __LINE__);
      if (name) {
        m_name = name;
        m_name.resize(kNameLength, L'\0');
        acutDelBuffer(name);
      }
      Adesk::UInt16 count = 0;
      fileCheck(filer->readUInt16(&count), __LINE__);
      // Entry by entry: a count the record cannot hold ends with the record.
      m_nodes.clear();
      for (Adesk::UInt16 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
        AcGePoint3d point;
        AcDbHardPointerId id;
        fileCheck(filer->readPoint3d(&point), __LINE__);
        fileCheck(filer->readHardPointerId(&id), __LINE__);
        if (filer->filerStatus() == Acad::eOk) m_nodes.emplace_back(id, point);
      }
      takeNodeLinks();
      Adesk::UInt16 code = 0;
      fileCheck(filer->readUInt16(&code), __LINE__);
      m_beddingType = code;
      code = 0;
      fileCheck(filer->readUInt16(&code), __LINE__);
      m_directionOfAddition = code;
      fileCheck(filer->readDouble(&m_startBedding), __LINE__);
      fileCheck(filer->readDouble(&m_endBedding), __LINE__);
      fileCheck(filer->readVector3d(&m_beddingNormal), __LINE__);
    }
    fileCheck(_readElementLoads(filer), __LINE__);
    fileCheck(m_reserved.dwgInFields(filer), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CQuilmarBoundary::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(s_dxfOutReported, [&] {
    assertReadEnabled();
    if (m_nodes.size() > kMaxNodes) {
      krv::base::raiseAssert("m_nodes.size() <= 65535", kSrc, __LINE__);
      return filer->setError(Acad::eInvalidInput, L"boundary: more than 65535 nodes");
    }
    krv::fe::writeDxfHead(*this, filer, kSubclass, kCurrentVersion, kSrc);
    fileCheck(filer->writeUInt32(AcDb::kDxfInt32, m_number), __LINE__);
    fileCheck(filer->writeInt16(AcDb::kDxfInt16, m_groupNumber), __LINE__);
    fileCheck(filer->writeString(AcDb::kDxfXTextString, m_name.c_str()), __LINE__);
    fileCheck(filer->writeUInt16(AcDb::kDxfInt16, static_cast<Adesk::UInt16>(m_nodes.size())), __LINE__);
    for (const NodeHolder& holder : m_nodes) {
      fileCheck(filer->writePoint3d(AcDb::kDxfXCoord, holder.point), __LINE__);
      fileCheck(filer->writeObjectId(AcDb::kDxfHardPointerId, holder.id), __LINE__);
    }
    fileCheck(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_beddingType)), __LINE__);
    fileCheck(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_directionOfAddition)), __LINE__);
    fileCheck(filer->writeDouble(AcDb::kDxfReal, m_startBedding), __LINE__);
    fileCheck(filer->writeDouble(AcDb::kDxfReal, m_endBedding), __LINE__);
    fileCheck(filer->writeVector3d(AcDb::kDxfXCoord, m_beddingNormal), __LINE__);
    fileCheck(_writeElementLoads(filer, AcDb::kDxfInt16, AcDb::kDxfSoftPointerId), __LINE__);
    fileCheck(m_reserved.dxfOutFields(filer), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CQuilmarBoundary::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(s_dxfInReported, [&] {
    assertWriteEnabled();
    Adesk::Int32 version = 0;
    const Acad::ErrorStatus head =
        krv::fe::readDxfHead(*this, filer, kSubclass, kCurrentVersion, kSrc, L"boundary: no version", version);
    if (head != Acad::eOk) return head;
    krv::base::DxfItemReader read(filer, kSrc);
    if (version >= 1) {
      read.uint32(m_number, AcDb::kDxfInt32, __LINE__);
      read.int16(m_groupNumber, AcDb::kDxfInt16, __LINE__);
      CString name(m_name.c_str());
      if (read.text(name, AcDb::kDxfXTextString, __LINE__)) m_name = static_cast<const wchar_t*>(name);
      Adesk::Int32 count = 0;
      readWidened(read, count, __LINE__);
      m_nodes.clear();
      // A node begins with its point.
      if (!read.entries(count, AcDb::kDxfXCoord, __LINE__, [&](Adesk::Int64) {
            NodeHolder holder(AcGePoint3d::kOrigin);
            read.point(holder.point, AcDb::kDxfXCoord, __LINE__);
            read.id(holder.id, AcDb::kDxfHardPointerId, __LINE__);
            if (filer->filerStatus() == Acad::eOk) m_nodes.push_back(holder);
          }))
        return filer->filerStatus();
      takeNodeLinks();
      readWidened(read, m_beddingType, __LINE__);
      readWidened(read, m_directionOfAddition, __LINE__);
      read.real(m_startBedding, AcDb::kDxfReal, __LINE__);
      read.real(m_endBedding, AcDb::kDxfReal, __LINE__);
      read.vector(m_beddingNormal, AcDb::kDxfXCoord, __LINE__);
      if (read.failed()) return filer->filerStatus();
    }
    // The loads read join those attached: DXF is read into new objects only.
    fileCheck(_readElementLoads(filer, AcDb::kDxfInt16, AcDb::kDxfSoftPointerId), __LINE__);
    krv::fe::readDxfChunk(read, m_reserved, __LINE__);
    return filer->filerStatus();
  });
}
