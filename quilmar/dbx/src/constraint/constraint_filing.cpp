// The kinematic constraint's DWG and DXF records, current version 3. The
// number and group come with version 2, the normal mode with 3; a version-0
// record holds only its version and the reserved byte.
#include "KRV_CQuilmarKinematicConstraint.h"

#include "fe/record_head.h"
#include "krv_basecheck.h"

#include "KRV_CWzqNode.h"

#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

namespace {

// Source name under which fileCheck passes on the status of each filer call, together with the
// line of the call.
constexpr const char* kSrc = "quilmar/dbx/krv_cquilmarkinematicconstraint";
// The DXF writer and reader both pass this marker to their head functions; changing it would keep
// the reader from matching records already written.
constexpr const wchar_t* kSubclass = L"KRV_CQUILMARKINEMATICCONSTRAINT";
// Filed in its place since the first version; no reader uses it.
constexpr Adesk::Int32 kFixedItem = 2;

// Each filing direction hands its own flag to guardCritical. The flags are shared by all
// constraints, not kept per object.
bool s_dwgInReported = false;
bool s_dwgOutReported = false;
bool s_dxfInReported = false;
bool s_dxfOutReported = false;

// Returns nothing, so callers do not branch on a single failed field; the outcome of a filing
// method comes from filerStatus at its end.
void fileCheck(Acad::ErrorStatus status, int line)
{
  krv::base::statusCheck(status, kSrc, line);
}

}  // namespace

// A DWG record carries no field names, so the order of these calls is the format. dwgInFields must
// read the same types in the same order, and a new field needs a higher version and a matching
// test there.
Acad::ErrorStatus KRV_CQuilmarKinematicConstraint::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(s_dwgOutReported, [&] {
    assertReadEnabled();
    // The current version is written whatever version the object was read from, so an older record
    // becomes version 3 when saved again.
    krv::fe::writeDwgHead(*this, filer, kCurrentVersion, kSrc);
    fileCheck(filer->writeUInt32(m_number), __LINE__);
    fileCheck(filer->writeInt16(m_groupNumber), __LINE__);
    fileCheck(filer->writeBool(m_normalNeedsUpdate), __LINE__);
    fileCheck(filer->writeInt32(kFixedItem), __LINE__);
    // Id before point, first node before second; both readers loop in the same order.
    for (const ReferenceNode* node : {&m_node, &m_referenceNode2}) {
      // A hard pointer keeps the node from being purged while the constraint refers to it. A null
      // id is written too, so that the record keeps its shape for a constraint with one node.
      fileCheck(filer->writeHardPointerId(node->id), __LINE__);
      fileCheck(filer->writePoint3d(node->point), __LINE__);
    }
    fileCheck(filer->writeDouble(m_interpolationFactor), __LINE__);
    fileCheck(filer->writeDouble(m_multiplicationFactor), __LINE__);
    fileCheck(filer->writeVector3d(m_normal), __LINE__);
    fileCheck(filer->writeInt32(m_constraintType), __LINE__);
    fileCheck(filer->writeInt32(m_normalMode), __LINE__);
    fileCheck(m_reservedChunk.dwgOutFields(filer), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CQuilmarKinematicConstraint::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(s_dwgInReported, [&] {
    assertWriteEnabled();
    Adesk::UInt16 version = 0;
    const Acad::ErrorStatus head = krv::fe::readDwgHead(*this, filer, kCurrentVersion, kSrc, version);
    // A head that cannot be read ends the reading before any of the fields below is touched.
    if (head != Acad::eOk) return head;
    // The tests follow the order of the fields in the record, not the order of the versions. A
    // version-1 record fails this one, so its first field is the flag below, and m_number and
    // m_groupNumber keep the values they had.
    if (version >= 2) {
      fileCheck(filer->readUInt32(&m_number), __LINE__);
      fileCheck(filer->readInt16(&m_groupNumber), __LINE__);
    }
    if (version >= 1) {
      fileCheck(filer->readBool(&m_normalNeedsUpdate), __LINE__);
      // The value is thrown away, but it must be read: without this call the next read would start
      // at the fixed item instead of the node id.
      Adesk::Int32 unused = 0;
      fileCheck(filer->readInt32(&unused), __LINE__);
      for (ReferenceNode* node : {&m_node, &m_referenceNode2}) {
        fileCheck(plat::readLink(filer, this, node->id, KRV_CWzqNode::desc()), __LINE__);
        fileCheck(filer->readPoint3d(&node->point), __LINE__);
      }
      fileCheck(filer->readDouble(&m_interpolationFactor), __LINE__);
      fileCheck(filer->readDouble(&m_multiplicationFactor), __LINE__);
      fileCheck(filer->readVector3d(&m_normal), __LINE__);
      fileCheck(filer->readInt32(&m_constraintType), __LINE__);
    }
    // A record of version 1 or 2 goes straight from the constraint type to the reserved chunk, and
    // m_normalMode keeps its value.
    if (version >= 3) fileCheck(filer->readInt32(&m_normalMode), __LINE__);
    fileCheck(m_reservedChunk.dwgInFields(filer), __LINE__);
    return filer->filerStatus();
  });
}

// Writes the same fields in the same order as the DWG record. Group codes repeat, kDxfInt32 alone
// standing for the number, the fixed item, the type and the mode, so a reader can tell the items
// apart only by their position.
Acad::ErrorStatus KRV_CQuilmarKinematicConstraint::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(s_dxfOutReported, [&] {
    assertReadEnabled();
    krv::fe::writeDxfHead(*this, filer, kSubclass, kCurrentVersion, kSrc);
    fileCheck(filer->writeUInt32(AcDb::kDxfInt32, m_number), __LINE__);
    fileCheck(filer->writeInt16(AcDb::kDxfInt16, m_groupNumber), __LINE__);
    fileCheck(filer->writeBool(AcDb::kDxfBool, m_normalNeedsUpdate), __LINE__);
    fileCheck(filer->writeInt32(AcDb::kDxfInt32, kFixedItem), __LINE__);
    for (const ReferenceNode* node : {&m_node, &m_referenceNode2}) {
      fileCheck(filer->writeObjectId(AcDb::kDxfHardPointerId, node->id), __LINE__);
      fileCheck(filer->writePoint3d(AcDb::kDxfXCoord, node->point), __LINE__);
    }
    fileCheck(filer->writeDouble(AcDb::kDxfReal, m_interpolationFactor), __LINE__);
    fileCheck(filer->writeDouble(AcDb::kDxfReal, m_multiplicationFactor), __LINE__);
    fileCheck(filer->writeVector3d(AcDb::kDxfXCoord, m_normal), __LINE__);
    fileCheck(filer->writeInt32(AcDb::kDxfInt32, m_constraintType), __LINE__);
    fileCheck(filer->writeInt32(AcDb::kDxfInt32, m_normalMode), __LINE__);
    fileCheck(m_reservedChunk.dxfOutFields(filer), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CQuilmarKinematicConstraint::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(s_dxfInReported, [&] {
    assertWriteEnabled();
    Adesk::Int32 version = 0;
    const Acad::ErrorStatus head = krv::fe::readDxfHead(*this, filer, kSubclass, kCurrentVersion, kSrc,
                                                         L"kinematic constraint: no version", version);
    if (head != Acad::eOk) return head;
    // Reads item by item in the written order, each call naming the group code it expects. The
    // version tests match those of dwgInFields and must change together with them.
    krv::base::DxfItemReader read(filer, kSrc);
    if (version >= 2) {
      read.uint32(m_number, AcDb::kDxfInt32, __LINE__);
      read.int16(m_groupNumber, AcDb::kDxfInt16, __LINE__);
    }
    if (version >= 1) {
      read.boolean(m_normalNeedsUpdate, AcDb::kDxfBool, __LINE__);
      read.skip(AcDb::kDxfInt32, __LINE__);  // the fixed item
      for (ReferenceNode* node : {&m_node, &m_referenceNode2}) {
        read.id(node->id, AcDb::kDxfHardPointerId, __LINE__);
        // Both name nodes: any other object, an erased one or one the
        // drawing lacks leaves none once the drawing is read.
        plat::takeLink(this, node->id, KRV_CWzqNode::desc());
        read.point(node->point, AcDb::kDxfXCoord, __LINE__);
      }
      read.real(m_interpolationFactor, AcDb::kDxfReal, __LINE__);
      read.real(m_multiplicationFactor, AcDb::kDxfReal, __LINE__);
      read.vector(m_normal, AcDb::kDxfXCoord, __LINE__);
      read.int32(m_constraintType, AcDb::kDxfInt32, __LINE__);
    }
    if (version >= 3) read.int32(m_normalMode, AcDb::kDxfInt32, __LINE__);
    krv::fe::readDxfChunk(read, m_reservedChunk, __LINE__);
    return filer->filerStatus();
  });
}
