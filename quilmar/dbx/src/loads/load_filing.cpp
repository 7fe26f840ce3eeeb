// The common load part of every finite-element load record in DWG and DXF,
// with the conversions of its older versions.
#include "KRV_CQuilmarLoad.h"

#include "fe/record_head.h"
#include "SmartAssert.h"
#include "krv_basecheck.h"
#include "krvdxfitems.h"

#include "KRV_CBeam.h"
#include "KRV_CBeamLoad.h"
#include "KRV_CQuilmarBoundary.h"
#include "KRV_CQuilmarBoundaryLoad.h"
#include "KRV_CQuilmarNodeLoad.h"
#include "KRV_CQuilmarCable.h"
#include "KRV_CQuilmarCableLoad.h"
#include "KRV_CQuilmarTruss.h"
#include "KRV_CQuilmarTrussLoad.h"
#include "KRV_CWzqNode.h"
#include "KRV_CWzqQuad.h"
#include "KRV_CWzqQuadLoad.h"

#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

#include <cmath>

namespace {

using krv::base::kInt16OrTwin;

// Writes and reads the part that the loads derived from KRV_CQuilmarLoad have in common, once for
// DWG and once for DXF. Both formats go by position: a reader must take the items in the order its
// writer puts them out, from the version number to the closing kMarker. The version decides which
// items a record holds and which ones the reader derives from others. Derived loads call these
// methods from their own filing methods, and ownerClass tells by the runtime class which element
// the owner link may name.
constexpr const char* kSrc = "quilmar/dbx/krv_cquilmarload";
constexpr const wchar_t* kSubclass = L"KRV_CQUILMARLOAD";
constexpr double kValueTolerance = 2.220446049250313e-10;

// One flag for each filing method, handed to guardCritical. They are file statics, so the load
// objects share them.
bool s_dwgInReported = false;
bool s_dwgOutReported = false;
bool s_dxfInReported = false;
bool s_dxfOutReported = false;

// Passes the status on with the source tag and the line of the call. It hands nothing back, so the
// filing methods take their final result from filerStatus.
void st(Acad::ErrorStatus status, int line) { krv::base::statusCheck(status, kSrc, line); }

Adesk::Int16 readInt16(AcDbDwgFiler* filer, int line)
{
  Adesk::Int16 value = 0;
  st(filer->readInt16(&value), line);
  return value;
}

Adesk::Int32 readInt32(AcDbDwgFiler* filer, int line)
{
  Adesk::Int32 value = 0;
  st(filer->readInt32(&value), line);
  return value;
}

// Turns any non-zero value into exactly 1. The flags are kept as numbers and the writers test them
// with == 1, so another number would be written back as false.
int readFlag(AcDbDwgFiler* filer, int line)
{
  Adesk::Boolean value = Adesk::kFalse;
  st(filer->readBoolean(&value), line);
  return value ? 1 : 0;
}

}  // namespace

Acad::ErrorStatus KRV_CQuilmarLoad::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(s_dwgOutReported, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    assertReadEnabled();
    krv::fe::writeDwgHead(*this, filer, kVersion, kSrc);
    st(krv::doc::DatabaseElementBase::dwgOutFields(*this, *filer), __LINE__);
    st(filer->writeInt32(m_elementNumber), __LINE__);
    st(filer->writeDouble(m_endValue), __LINE__);
    st(filer->writeDouble(m_loadLength), __LINE__);
    st(filer->writeInt32(m_iLoadType), __LINE__);
    st(filer->writeDouble(m_startParam), __LINE__);
    st(filer->writeDouble(m_startValue), __LINE__);
    st(filer->writeBoolean(m_visible == 1), __LINE__);
    st(filer->writeInt32(m_loadCase), __LINE__);
    st(filer->writeHardPointerId(AcDbHardPointerId(m_ownerElementId)), __LINE__);
    // This item and the next four belong to records from version 3 on.
    st(filer->writeBoolean(m_uniformDistribution == 1), __LINE__);
    st(filer->writeInt16(static_cast<Adesk::Int16>(m_distribution)), __LINE__);
    st(filer->writeInt16(static_cast<Adesk::Int16>(m_elementType)), __LINE__);
    st(filer->writeInt16(static_cast<Adesk::Int16>(m_loadTypeCategory)), __LINE__);
    st(filer->writeDouble(m_elementLength), __LINE__);
    st(m_reservedChunk.dwgOutFields(filer), __LINE__);
    st(filer->writeInt32(kMarker), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CQuilmarLoad::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(s_dwgInReported, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    assertWriteEnabled();
    Adesk::UInt16 version = 0;
    const Acad::ErrorStatus head = krv::fe::readDwgHead(*this, filer, kVersion, kSrc, version);
    // Any status but eOk goes back before the fields below are read, so that a derived class can
    // pass eMakeMeProxy on.
    if (head != Acad::eOk) return head;
    // The database element part exists from version 4 on; for older records the null id is set in
    // its place.
    if (version >= 4)
      st(krv::doc::DatabaseElementBase::dwgInFields(*this, *filer), __LINE__);
    else
      setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
    m_elementNumber = readInt32(filer, __LINE__);
    st(filer->readDouble(&m_endValue), __LINE__);
    st(filer->readDouble(&m_loadLength), __LINE__);
    m_iLoadType = readInt32(filer, __LINE__);
    st(filer->readDouble(&m_startParam), __LINE__);
    st(filer->readDouble(&m_startValue), __LINE__);
    m_visible = readFlag(filer, __LINE__);
    // A version 1 record holds no load case, so m_loadCase keeps the value it had before the read.
    if (version >= 2) m_loadCase = readInt32(filer, __LINE__);
    AcDbHardPointerId owner;
    st(filer->readHardPointerId(&owner), __LINE__);
    m_ownerElementId = owner;
    plat::takeLink(this, m_ownerElementId, ownerClass());
    // Equal end values make an older load uniform: 3.5 and 3.5 give 1, 3.5 and 4.0 give 0. The
    // element type is not in these records, so the category follows from the type the object
    // already has, which the node and quad loads pass to the base constructor.
    if (version <= 2) {
      m_uniformDistribution = m_startValue == m_endValue ? 1 : 0;
      m_loadTypeCategory = categoryOf(m_elementType);
      determineElementLength();
    } else {
      m_uniformDistribution = readFlag(filer, __LINE__);
      m_distribution = static_cast<Distribution>(readInt16(filer, __LINE__));
      m_elementType = static_cast<ElementType>(readInt16(filer, __LINE__));
      m_loadTypeCategory = static_cast<krv::elem::LoadTypeCategory>(readInt16(filer, __LINE__));
      st(filer->readDouble(&m_elementLength), __LINE__);
      // A stored flag of 1 is dropped for a line load whose ends differ: with 5.0 and 7.0 the
      // difference of 2.0 exceeds the tolerance and the flag becomes 0, while 5.0 and 5.0 keep it.
      if (m_uniformDistribution == 1 && m_distribution == kLineLoad &&
          std::fabs(m_startValue - m_endValue) > kValueTolerance)
        m_uniformDistribution = 0;
    }
    // The chunk has to be read to bring the filer to the marker; its content is dropped and
    // m_reservedChunk stays as it was.
    char dropped = 0;
    KRV_CBinaryChunk<char> reserved(&dropped);
    st(reserved.dwgInFields(filer), __LINE__);
    readInt32(filer, __LINE__);  // the marker
    return filer->filerStatus();
  });
}

// The first row whose load class the object is of, or derives from, gives the owner class; a node
// load, for instance, gets KRV_CWzqNode. Rows with a null class on either side are passed over.
// Both readers hand the result to takeLink.
const AcRxClass* KRV_CQuilmarLoad::ownerClass() const
{
  // The element each kind of load sits on; a load of another kind on an
  // entity.
  const std::pair<const AcRxClass*, const AcRxClass*> owners[] = {
      {KRV_CQuilmarNodeLoad::desc(), KRV_CWzqNode::desc()},
      {KRV_CBeamLoad::desc(), KRV_CBeam::desc()},
      {KRV_CQuilmarTrussLoad::desc(), KRV_CQuilmarTruss::desc()},
      {KRV_CQuilmarCableLoad::desc(), KRV_CQuilmarCable::desc()},
      {KRV_CQuilmarBoundaryLoad::desc(), KRV_CQuilmarBoundary::desc()},
      {KRV_CWzqQuadLoad::desc(), KRV_CWzqQuad::desc()},
  };
  for (const auto& [load, owner] : owners)
    if (load && owner && isKindOf(load)) return owner;
  return AcDbEntity::desc();
}

Acad::ErrorStatus KRV_CQuilmarLoad::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(s_dxfOutReported, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    assertReadEnabled();
    st(AcDbEntity::dxfOutFields(filer), __LINE__);
    // The DXF record has the plain entity part and then this subclass section; the database
    // element part of the DWG record is not written here.
    krv::fe::writeDxfVersion(filer, kSubclass, kVersion, kSrc);
    // Goes out as a 32-bit value under the 16-bit group code; the reader asks for kInt16OrTwin on
    // such items and for plain kDxfInt16 on the three enum items.
    st(filer->writeInt32(AcDb::kDxfInt16, m_elementNumber), __LINE__);
    st(filer->writeDouble(AcDb::kDxfReal, m_endValue), __LINE__);
    st(filer->writeDouble(AcDb::kDxfReal, m_loadLength), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt16, m_iLoadType), __LINE__);
    st(filer->writeDouble(AcDb::kDxfReal, m_startParam), __LINE__);
    st(filer->writeDouble(AcDb::kDxfReal, m_startValue), __LINE__);
    st(filer->writeBoolean(AcDb::kDxfBool, m_visible == 1), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt16, m_loadCase), __LINE__);
    st(filer->writeObjectId(AcDb::kDxfHardPointerId, m_ownerElementId), __LINE__);
    st(filer->writeBoolean(AcDb::kDxfBool, m_uniformDistribution == 1), __LINE__);
    st(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_distribution)), __LINE__);
    st(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_elementType)), __LINE__);
    st(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_loadTypeCategory)), __LINE__);
    st(filer->writeDouble(AcDb::kDxfReal, m_elementLength), __LINE__);
    st(m_reservedChunk.dxfOutFields(filer), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, kMarker), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CQuilmarLoad::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(s_dxfInReported, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    assertWriteEnabled();
    const Acad::ErrorStatus entity = AcDbEntity::dxfInFields(filer);
    if (entity == Acad::eMakeMeProxy) return entity;
    st(entity, __LINE__);
    if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;

    krv::base::DxfItemReader in(filer, kSrc);
    Adesk::Int32 version = 0;
    const Acad::ErrorStatus head = krv::fe::readDxfVersion(in, kVersion, version);
    if (head != Acad::eOk) return head;

    m_elementNumber = in.int32(kInt16OrTwin, __LINE__);
    in.real(m_endValue, AcDb::kDxfReal, __LINE__);
    in.real(m_loadLength, AcDb::kDxfReal, __LINE__);
    m_iLoadType = in.int32(kInt16OrTwin, __LINE__);
    in.real(m_startParam, AcDb::kDxfReal, __LINE__);
    in.real(m_startValue, AcDb::kDxfReal, __LINE__);
    // A flag: any value but 0 is true, as the binary reader takes it.
    m_visible = in.boolean(AcDb::kDxfBool, __LINE__) ? 1 : 0;
    if (version >= 2) m_loadCase = in.int32(kInt16OrTwin, __LINE__);
    in.id(m_ownerElementId, AcDb::kDxfHardPointerId, __LINE__);
    // The owner is an element of the load's kind: any other object, an erased
    // one or one the drawing lacks leaves the load without an owner once the
    // drawing is read.
    plat::takeLink(this, m_ownerElementId, ownerClass());
    // As in the binary reader, m_elementType is still the one the object had before the read.
    if (version <= 2) {
      m_uniformDistribution = m_startValue == m_endValue ? 1 : 0;
      m_loadTypeCategory = categoryOf(m_elementType);
      determineElementLength();
    } else {
      m_uniformDistribution = in.boolean(AcDb::kDxfBool, __LINE__) ? 1 : 0;
      m_distribution = static_cast<Distribution>(in.int16(AcDb::kDxfInt16, __LINE__));
      m_elementType = static_cast<ElementType>(in.int16(AcDb::kDxfInt16, __LINE__));
      m_loadTypeCategory = static_cast<krv::elem::LoadTypeCategory>(in.int16(AcDb::kDxfInt16, __LINE__));
      in.real(m_elementLength, AcDb::kDxfReal, __LINE__);
    }
    in.skip(AcDb::kDxfBinaryChunk, __LINE__);  // the reserved byte
    // Tested before the marker is read, so a failed item ends the read here and does not reach the
    // assertion below.
    if (in.failed()) return filer->filerStatus();
    const Adesk::Int32 dUzurOvede = kMarker;
    // The binary reader drops the marker; here it is compared with kMarker, which shows whether
    // the reader has kept in step with the items.
    const Adesk::Int32 iTestValue = in.int32(AcDb::kDxfInt32, __LINE__);
    KRV_ASSERT(dUzurOvede == iTestValue)(dUzurOvede)(iTestValue);
    return filer->filerStatus();
  });
}
