// The spring's DWG and DXF records, current version 5. Older records carry
// fewer items: the number and group from version 2, the normal mode, the
// reserved integer and the data source from 3, damping from 4, the type
// from 5; a version-0 record holds only its version and the reserved byte.
#include "KRV_CQuilmarSpring.h"

#include "fe/record_head.h"
#include "linear/dxf_items.h"
#include "krv_basecheck.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

namespace {

constexpr const char* kSrc = "quilmar/dbx/krv_cquilmarspring";
constexpr const wchar_t* kSubclass = L"KRV_CQUILMARSPRING";

bool s_dwgInReported = false;
bool s_dwgOutReported = false;
bool s_dxfInReported = false;
bool s_dxfOutReported = false;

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

Acad::ErrorStatus KRV_CQuilmarSpring::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(s_dwgOutReported, [&] {
    assertReadEnabled();
    krv::fe::writeDwgHead(*this, filer, kCurrentVersion, kSrc);
    fileCheck(filer->writeUInt32(m_number), __LINE__);
    fileCheck(filer->writeInt16(m_groupNumber), __LINE__);
    fileCheck(filer->writeBool(m_pointsFromNodes), __LINE__);
    fileCheck(filer->writePoint3d(m_startPoint), __LINE__);
    fileCheck(filer->writePoint3d(m_endPoint), __LINE__);
    fileCheck(filer->writeHardPointerId(m_firstNode), __LINE__);
    fileCheck(filer->writeHardPointerId(m_secondNode), __LINE__);
    fileCheck(filer->writeInt32(m_type), __LINE__);
    fileCheck(filer->writeInt32(m_normalMode), __LINE__);
    fileCheck(filer->writeVector3d(m_normal), __LINE__);
    for (double value : {m_stiffness, m_transverseStiffness, m_torsionalStiffness, m_prestress, m_referenceArea})
      fileCheck(filer->writeDouble(value), __LINE__);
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

Acad::ErrorStatus KRV_CQuilmarSpring::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(s_dwgInReported, [&] {
    assertWriteEnabled();
    Adesk::UInt16 version = 0;
    const Acad::ErrorStatus head = krv::fe::readDwgHead(*this, filer, kCurrentVersion, kSrc, version);
    if (head != Acad::eOk) return head;
    if (version >= 2) {
      fileCheck(filer->readUInt32(&m_number), __LINE__);
      fileCheck(filer->readInt16(&m_groupNumber), __LINE__);
    }
    if (version >= 1) {
      fileCheck(filer->readBool(&m_pointsFromNodes), __LINE__);
      fileCheck(filer->readPoint3d(&m_startPoint), __LINE__);
      fileCheck(filer->readPoint3d(&m_endPoint), __LINE__);
      fileCheck(filer->readHardPointerId(&m_firstNode), __LINE__);
      fileCheck(filer->readHardPointerId(&m_secondNode), __LINE__);
      if (version >= 5) fileCheck(filer->readInt32(&m_type), __LINE__);
      if (version >= 3) {
        fileCheck(filer->readInt32(&m_normalMode), __LINE__);
      } else {
        bool dropped = false;
        fileCheck(filer->readBool(&dropped), __LINE__);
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
    if (version >= 4) {
      fileCheck(filer->readBool(&m_dampingEnabled), __LINE__);
      for (double* value : {&m_dampingConstant, &m_dampingShear, &m_dampingMoment, &m_dampingExpp, &m_dampingExpq,
                            &m_dampingExpm})
        fileCheck(filer->readDouble(value), __LINE__);
    }
    fileCheck(m_reservedChunk.dwgInFields(filer), __LINE__);
    return filer->filerStatus();
  });
}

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

Acad::ErrorStatus KRV_CQuilmarSpring::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(s_dxfInReported, [&] {
    assertWriteEnabled();
    Adesk::Int32 version = 0;
    const Acad::ErrorStatus head =
        krv::fe::readDxfHead(*this, filer, kSubclass, kCurrentVersion, kSrc, L"spring: no version", version);
    if (head != Acad::eOk) return head;
    krv::fe::DxfItems read(*filer, kSrc);
    if (version >= 2) {
      read.readUInt32(m_number);
      read.readInt16(m_groupNumber);
    }
    if (version >= 1) {
      read.readBool(m_pointsFromNodes);
      read.readPoint(m_startPoint);
      read.readPoint(m_endPoint);
      read.readId(m_firstNode);
      read.readId(m_secondNode);
      if (version >= 5) read.readInt32(m_type);
      if (version >= 3) {
        read.readInt32(m_normalMode);
      } else {
        bool manual = false;
        read.readBool(manual);
        m_normalMode = oldNormalMode(manual);
      }
      read.readVector(m_normal);
      for (double* value : {&m_stiffness, &m_transverseStiffness, &m_torsionalStiffness, &m_prestress,
                            &m_referenceArea})
        read.readReal(*value);
      read.readInt32(m_material);
      if (version >= 3) {
        read.readInt32(m_reservedInt);
        read.readInt32(m_dataSource);
      }
      read.readBool(m_nonlinear);
      for (double* value : {&m_slip, &m_maxTensionForce, &m_yieldingLoad, &m_frictionCross, &m_cohesionCross,
                            &m_dilatancyFactor, &m_verticalStressFactor})
        read.readReal(*value);
    }
    if (version >= 4) {
      read.readBool(m_dampingEnabled);
      for (double* value : {&m_dampingConstant, &m_dampingShear, &m_dampingMoment, &m_dampingExpp, &m_dampingExpq,
                            &m_dampingExpm})
        read.readReal(*value);
    }
    fileCheck(m_reservedChunk.dxfInFields(filer), __LINE__);
    return filer->filerStatus();
  });
}
