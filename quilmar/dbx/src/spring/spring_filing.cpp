// The spring's DWG and DXF records, current version 5. Older records carry
// fewer items: the number and group from version 2, the normal mode, the
// reserved integer and the data source from 3, damping from 4, the type
// from 5; a version-0 record holds only its version and the reserved byte.
#include "KRV_CQuilmarSpring.h"

#include "fe/record_head.h"
#include "krv_basecheck.h"

#include "KRV_CWzqNode.h"

#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

namespace {

// Writes and reads the spring's fields as one fixed sequence, the same in DWG and DXF. Writing
// uses the current layout, while reading takes the version from the record head and skips the
// groups that version lacks. An item is known by its place in the sequence, so the two writers and
// two readers must change together. Each routine runs inside guardCritical with its own flag and,
// once past the head, answers with the filer's own status.
constexpr const char* kSrc = "quilmar/dbx/krv_cquilmarspring";
constexpr const wchar_t* kSubclass = L"KRV_CQUILMARSPRING";

// One flag for each format and direction, shared by all springs this module files, so a read and a
// write never touch each other's flag.
bool s_dwgInReported = false;
bool s_dwgOutReported = false;
bool s_dxfInReported = false;
bool s_dxfOutReported = false;

// Returns nothing, so a caller cannot branch on a failed item; the line number tells which item it
// was. The routines answer with filerStatus() at the end instead.
void fileCheck(Acad::ErrorStatus status, int line)
{
  krv::base::statusCheck(status, kSrc, line);
}

// An old record's normal mode: manual for a spring along a given direction.
Adesk::Int32 oldNormalMode(bool manual)
{
  return manual ? KRV_FE::NM_MANUAL : KRV_FE::NM_AUTOMATIC;
}

}  // namespace

// Saving a spring read from an older record writes it in the current layout, including the fields
// that record did not have.
Acad::ErrorStatus KRV_CQuilmarSpring::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(s_dwgOutReported, [&] {
    assertReadEnabled();
    // The head goes first because the reader needs the version before it can tell which items
    // follow.
    krv::fe::writeDwgHead(*this, filer, kCurrentVersion, kSrc);
    fileCheck(filer->writeUInt32(m_number), __LINE__);
    fileCheck(filer->writeInt16(m_groupNumber), __LINE__);
    fileCheck(filer->writeBool(m_pointsFromNodes), __LINE__);
    fileCheck(filer->writePoint3d(m_startPoint), __LINE__);
    fileCheck(filer->writePoint3d(m_endPoint), __LINE__);
    // Hard pointers keep the nodes from being purged while a spring refers to them.
    fileCheck(filer->writeHardPointerId(m_firstNode), __LINE__);
    fileCheck(filer->writeHardPointerId(m_secondNode), __LINE__);
    fileCheck(filer->writeInt32(m_type), __LINE__);
    fileCheck(filer->writeInt32(m_normalMode), __LINE__);
    fileCheck(filer->writeVector3d(m_normal), __LINE__);
    // The order inside these braces is the order in the file. Swapping two names would still
    // compile and read without an error, but the values would land in the wrong fields.
    for (double value : {m_stiffness, m_transverseStiffness, m_torsionalStiffness, m_prestress, m_referenceArea})
      fileCheck(filer->writeDouble(value), __LINE__);
    // The material comes first because the reader takes it from every record since version 1, and
    // the other two only from version 3 on.
    for (Adesk::Int32 value : {m_material, m_reservedInt, m_dataSource}) fileCheck(filer->writeInt32(value), __LINE__);
    fileCheck(filer->writeBool(m_nonlinear), __LINE__);
    for (double value : {m_slip, m_maxTensionForce, m_yieldingLoad, m_frictionCross, m_cohesionCross,
                         m_dilatancyFactor, m_verticalStressFactor})
      fileCheck(filer->writeDouble(value), __LINE__);
    fileCheck(filer->writeBool(m_dampingEnabled), __LINE__);
    for (double value :
         {m_dampingConstant, m_dampingShear, m_dampingMoment, m_dampingExpp, m_dampingExpq, m_dampingExpm})
      fileCheck(filer->writeDouble(value), __LINE__);
    fileCheck(m_reservedChunk.dwgOutFields(filer), __LINE__);
    return filer->filerStatus();
  });
}

// A skipped group leaves its members as they were before the call. A version 2 record, for
// example, gives the number and group, the points and nodes, an old boolean in place of the normal
// mode, the stiffness values, the material and the slip group, but leaves m_type, m_reservedInt,
// m_dataSource and the damping fields alone.
Acad::ErrorStatus KRV_CQuilmarSpring::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(s_dwgInReported, [&] {
    assertWriteEnabled();
    Adesk::UInt16 version = 0;
    const Acad::ErrorStatus head = krv::fe::readDwgHead(*this, filer, kCurrentVersion, kSrc, version);
    // A failed head ends the read before any spring field has changed.
    if (head != Acad::eOk) return head;
    // These two stand ahead of the version 1 items although they came later, so the order of the
    // tests follows the record and not the version numbers.
    if (version >= 2) {
      fileCheck(filer->readUInt32(&m_number), __LINE__);
      fileCheck(filer->readInt16(&m_groupNumber), __LINE__);
    }
    if (version >= 1) {
      fileCheck(filer->readBool(&m_pointsFromNodes), __LINE__);
      fileCheck(filer->readPoint3d(&m_startPoint), __LINE__);
      fileCheck(filer->readPoint3d(&m_endPoint), __LINE__);
      fileCheck(plat::readLink(filer, this, m_firstNode, KRV_CWzqNode::desc()), __LINE__);
      fileCheck(plat::readLink(filer, this, m_secondNode, KRV_CWzqNode::desc()), __LINE__);
      // The type sits in the middle of the version 1 items, so it must be read or skipped exactly
      // here for the normal mode after it to line up.
      if (version >= 5) fileCheck(filer->readInt32(&m_type), __LINE__);
      if (version >= 3) {
        fileCheck(filer->readInt32(&m_normalMode), __LINE__);
      } else {
        // Older records hold a boolean in this slot. It is read only to step past it, so that the
        // normal is taken from its proper place.
        bool dropped = false;
        fileCheck(filer->readBool(&dropped), __LINE__);
        // Relies on the second node having been read just above: a null one gives NM_MANUAL, any
        // other NM_AUTOMATIC.
        m_normalMode = oldNormalMode(m_secondNode.isNull());
      }
      fileCheck(filer->readVector3d(&m_normal), __LINE__);
      for (double* value : {&m_stiffness, &m_transverseStiffness, &m_torsionalStiffness, &m_prestress,
                            &m_referenceArea})
        fileCheck(filer->readDouble(value), __LINE__);
      fileCheck(filer->readInt32(&m_material), __LINE__);
      if (version >= 3) {
        fileCheck(filer->readInt32(&m_reservedInt), __LINE__);
        fileCheck(filer->readInt32(&m_dataSource), __LINE__);
      }
      fileCheck(filer->readBool(&m_nonlinear), __LINE__);
      for (double* value : {&m_slip, &m_maxTensionForce, &m_yieldingLoad, &m_frictionCross, &m_cohesionCross,
                            &m_dilatancyFactor, &m_verticalStressFactor})
        fileCheck(filer->readDouble(value), __LINE__);
    }
    // Stands outside the version 1 block but still follows it in the record, since a version of 4
    // or more passes both tests.
    if (version >= 4) {
      fileCheck(filer->readBool(&m_dampingEnabled), __LINE__);
      for (double* value : {&m_dampingConstant, &m_dampingShear, &m_dampingMoment, &m_dampingExpp, &m_dampingExpq,
                            &m_dampingExpm})
        fileCheck(filer->readDouble(value), __LINE__);
    }
    // The chunk closes the record in every version, so it is read without a test and must stay
    // last.
    fileCheck(m_reservedChunk.dwgInFields(filer), __LINE__);
    return filer->filerStatus();
  });
}

// The group codes give only the kind of value. Both points and the normal share kDxfXCoord, and
// all the doubles share kDxfReal, so here too only the order tells items apart.
Acad::ErrorStatus KRV_CQuilmarSpring::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(s_dxfOutReported, [&] {
    assertReadEnabled();
    krv::fe::writeDxfHead(*this, filer, kSubclass, kCurrentVersion, kSrc);
    fileCheck(filer->writeUInt32(AcDb::kDxfInt32, m_number), __LINE__);
    fileCheck(filer->writeInt16(AcDb::kDxfInt16, m_groupNumber), __LINE__);
    fileCheck(filer->writeBool(AcDb::kDxfBool, m_pointsFromNodes), __LINE__);
    fileCheck(filer->writePoint3d(AcDb::kDxfXCoord, m_startPoint), __LINE__);
    fileCheck(filer->writePoint3d(AcDb::kDxfXCoord, m_endPoint), __LINE__);
    fileCheck(filer->writeObjectId(AcDb::kDxfHardPointerId, m_firstNode), __LINE__);
    fileCheck(filer->writeObjectId(AcDb::kDxfHardPointerId, m_secondNode), __LINE__);
    fileCheck(filer->writeInt32(AcDb::kDxfInt32, m_type), __LINE__);
    fileCheck(filer->writeInt32(AcDb::kDxfInt32, m_normalMode), __LINE__);
    fileCheck(filer->writeVector3d(AcDb::kDxfXCoord, m_normal), __LINE__);
    for (double value : {m_stiffness, m_transverseStiffness, m_torsionalStiffness, m_prestress, m_referenceArea})
      fileCheck(filer->writeDouble(AcDb::kDxfReal, value), __LINE__);
    for (Adesk::Int32 value : {m_material, m_reservedInt, m_dataSource})
      fileCheck(filer->writeInt32(AcDb::kDxfInt32, value), __LINE__);
    fileCheck(filer->writeBool(AcDb::kDxfBool, m_nonlinear), __LINE__);
    for (double value : {m_slip, m_maxTensionForce, m_yieldingLoad, m_frictionCross, m_cohesionCross,
                         m_dilatancyFactor, m_verticalStressFactor})
      fileCheck(filer->writeDouble(AcDb::kDxfReal, value), __LINE__);
    fileCheck(filer->writeBool(AcDb::kDxfBool, m_dampingEnabled), __LINE__);
    for (double value :
         {m_dampingConstant, m_dampingShear, m_dampingMoment, m_dampingExpp, m_dampingExpq, m_dampingExpm})
      fileCheck(filer->writeDouble(AcDb::kDxfReal, value), __LINE__);
    fileCheck(m_reservedChunk.dxfOutFields(filer), __LINE__);
    return filer->filerStatus();
  });
}

// Follows dwgInFields step by step, with the same version tests. Each read also names the group
// code it expects.
Acad::ErrorStatus KRV_CQuilmarSpring::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(s_dxfInReported, [&] {
    assertWriteEnabled();
    Adesk::Int32 version = 0;
    const Acad::ErrorStatus head =
        krv::fe::readDxfHead(*this, filer, kSubclass, kCurrentVersion, kSrc, L"spring: no version", version);
    if (head != Acad::eOk) return head;
    // Created only after the head has been read from the filer, so its first item is the first one
    // after the version.
    krv::base::DxfItemReader read(filer, kSrc);
    if (version >= 2) {
      read.uint32(m_number, AcDb::kDxfInt32, __LINE__);
      read.int16(m_groupNumber, AcDb::kDxfInt16, __LINE__);
    }
    if (version >= 1) {
      read.boolean(m_pointsFromNodes, AcDb::kDxfBool, __LINE__);
      read.point(m_startPoint, AcDb::kDxfXCoord, __LINE__);
      read.point(m_endPoint, AcDb::kDxfXCoord, __LINE__);
      read.id(m_firstNode, AcDb::kDxfHardPointerId, __LINE__);
      read.id(m_secondNode, AcDb::kDxfHardPointerId, __LINE__);
      // Its nodes name nodes: any other object, an erased one or one the
      // drawing lacks leaves none once the drawing is read.
      plat::takeLink(this, m_firstNode, KRV_CWzqNode::desc());
      plat::takeLink(this, m_secondNode, KRV_CWzqNode::desc());
      if (version >= 5) read.int32(m_type, AcDb::kDxfInt32, __LINE__);
      if (version >= 3) {
        read.int32(m_normalMode, AcDb::kDxfInt32, __LINE__);
      } else {
        // Unlike the DWG reader, this one takes the mode from the stored boolean itself: true
        // gives NM_MANUAL, false NM_AUTOMATIC.
        bool manual = false;
        read.boolean(manual, AcDb::kDxfBool, __LINE__);
        m_normalMode = oldNormalMode(manual);
      }
      read.vector(m_normal, AcDb::kDxfXCoord, __LINE__);
      for (double* value : {&m_stiffness, &m_transverseStiffness, &m_torsionalStiffness, &m_prestress,
                            &m_referenceArea})
        read.real(*value, AcDb::kDxfReal, __LINE__);
      read.int32(m_material, AcDb::kDxfInt32, __LINE__);
      if (version >= 3) {
        read.int32(m_reservedInt, AcDb::kDxfInt32, __LINE__);
        read.int32(m_dataSource, AcDb::kDxfInt32, __LINE__);
      }
      read.boolean(m_nonlinear, AcDb::kDxfBool, __LINE__);
      for (double* value : {&m_slip, &m_maxTensionForce, &m_yieldingLoad, &m_frictionCross, &m_cohesionCross,
                            &m_dilatancyFactor, &m_verticalStressFactor})
        read.real(*value, AcDb::kDxfReal, __LINE__);
    }
    if (version >= 4) {
      read.boolean(m_dampingEnabled, AcDb::kDxfBool, __LINE__);
      for (double* value : {&m_dampingConstant, &m_dampingShear, &m_dampingMoment, &m_dampingExpp, &m_dampingExpq,
                            &m_dampingExpm})
        read.real(*value, AcDb::kDxfReal, __LINE__);
    }
    // The chunk is taken through the same item reader as the fields before it, and again for every
    // version.
    krv::fe::readDxfChunk(read, m_reservedChunk, __LINE__);
    return filer->filerStatus();
  });
}
