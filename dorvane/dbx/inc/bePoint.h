#pragma once
// krv::be::KRV_BEPoint: the structural point, an entity with a position and
// a local coordinate system that carries the element state of the
// structural elements; free or bound to a station of a reference axis.
#include "KRV_CEntity.h"
#include "beBase.h"
#include "krvidorvane_export.h"

#include "db/dbentity.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "rx/rxboiler.h"
#include "win/guid.h"

#include <boost/optional.hpp>

#include <string>

class AcDbAuditInfo;

namespace krv {
namespace be {

class KRV_BEPoint;

// Implemented and registered by the companion application. Its presence
// also decides whether a point may be erased, cloned, transformed and edited
// by grips.
class KRVIDORVANE_EXPORT BEPointPE {
public:
  virtual ~BEPointPE();
  virtual Acad::ErrorStatus getClassID(GUID* guid) = 0;
  virtual Acad::ErrorStatus audit(KRV_BEPoint* point, AcDbAuditInfo* auditInfo) = 0;
};

class KRVIDORVANE_EXPORT KRV_BEPoint : public KRV_CEntity<AcDbEntity>, public BEBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_BEPoint);

  // The record: version first, end marker last.
  static constexpr Adesk::Int32 kVersion = 2;
  static constexpr Adesk::Int32 kMagic = 0x73a6f7a1;

  enum ReferenceMode : Adesk::UInt32 {
    REF_FREE = 0,  // the position is free
    REF_AXIS = 1   // the position is the reference axis's point at the station
  };

  KRV_BEPoint();
  explicit KRV_BEPoint(const AcGePoint3d& position);
  ~KRV_BEPoint() override;

  AcGePoint3d getPosition() const;
  // Origin always (0, 0, 0); the axes are its columns.
  const AcGeMatrix3d& getXform() const;
  AcGeVector3d getLocalX() const;
  AcGeVector3d getLocalY() const;
  AcGeVector3d getLocalZ() const;
  AcGeVector3d getNormal() const { return getLocalZ(); }
  ReferenceMode getReferenceMode() const;
  AcDbObjectId getRefElement() const;
  double getRefStation() const;

  // Set by the companion application, never deleted here.
  static BEPointPE* getProtExt() { return ms_protExt; }
  static void setProtExt(BEPointPE* pe) { ms_protExt = pe; }

  // The element state's access to the drawing object.
  void acdb_assertWriteEnabled() override;
  void acdb_assertReadEnabled() const override;
  AcRxClass* acdb_isA() const override;
  int acdb_isNewObject() const override;
  AcDbObjectId acdb_id() const override;

  // Title, number and name of the general data, then in full form the
  // plugins' texts, the support conditions and the column head.
  void appendElementInfo(krv::ElementInfoContext& ctx) const override;

  // Null when the element refuses to be cloned.
  AcRxObject* clone() const override;

  Acad::ErrorStatus audit(AcDbAuditInfo* auditInfo) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
  Acad::ErrorStatus subGetClassID(CLSID* clsid) const override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;

  // Marks the point modified, so that it is saved and regenerated.
  void onMoved() override;

private:
  boost::optional<Acad::ErrorStatus> hostCloneRefused(AcDbObject*& clone, AcDbIdMapping& idMap) const;
  Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus writeFields(AcDbDwgFiler* filer) const;
  // A version 1 record knew a half-space pile only by its positive length.
  void switchOnLegacyHalfSpacePile();

  AcGePoint3d m_position;
  AcGeMatrix3d m_xform;
  ReferenceMode m_refMode = REF_FREE;
  AcDbObjectId m_refAxis;
  double m_refStation = 0.0;
  // Filed in every record; nothing reads or changes it.
  unsigned char m_reserved = 0;

  static BEPointPE* ms_protExt;
};

// The support conditions of a fixity mask ("PX, PY, PXX", ...): the texts of
// the set bits of 0x1fff in a fixed order, or `none` when none is set.
KRVIDORVANE_EXPORT std::wstring SPT_IBC_toString(unsigned flags);
KRVIDORVANE_EXPORT std::wstring SPT_IBC_toString(unsigned flags, const std::wstring& none);
// Line supports use the same texts.
KRVIDORVANE_EXPORT std::wstring SLN_IBC_toString(unsigned flags);
// ", " before the text unless the target is empty.
KRVIDORVANE_EXPORT void appendWithComma(std::wstring& target, const std::wstring& text);

}  // namespace be
}  // namespace krv
