/*
 * Supplies the default behaviour of a carpet part and its way back to the whole. The operations
 * with an inline body do nothing: they leave their output arguments as they came and answer false
 * or null where they return something, so a derived part overrides just those it has something to
 * add to. Coordinates reach a part through the matrix argument of the call, since no placement is
 * stored here. The protected accessors lead from one part to its siblings through the carpet
 * pointer, so setCarpet has to run before them; isOwned tells whether it has.
 */
#pragma once
// The base of every part of a carpet. A part is no database object: its
// carpet holds it, files it inline in its own record and hands it the
// entity operations with the carpet's coordinate system. Every part keeps a
// non-owning pointer to its carpet.
#include "KRV_COMBRIX_PaperSpaceDefinition.h"
#include "ombrix_export.h"

#include "acadstrc.h"
#include "acarray.h"
#include "db/dbdefs.h"
#include "db/dbid.h"
#include "db/dbsubeid.h"
#include "ge/gelent2d.h"
#include "ge/gemat3d.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec2d.h"
#include "ge/gevec3d.h"

#include <cstdint>
#include <vector>

class AcDbAuditInfo;
class AcDbDwgFiler;
class AcDbDxfFiler;
class AcDbEntity;
class AcDbExtents;
class AcGiViewportDraw;
class KRV_COMBRIX_Area;
class KRV_COMBRIX_BasicReinforcement;
class KRV_COMBRIX_Carpet;
class KRV_COMBRIX_CarpetDefinition;
class KRV_COMBRIX_CarpetRealisation;
class KRV_COMBRIX_PositionManagement;
class KRV_COMBRIX_Properties;

class OMBRIX_EXPORT KRV_CSubEntity {
public:
  // Copying takes the carpet pointer along: the copy refers to the same carpet as its source until
  // setCarpet gives it another.
  KRV_CSubEntity(const KRV_CSubEntity&) = default;
  KRV_CSubEntity& operator=(const KRV_CSubEntity&) = default;
  // Pure only to keep the class abstract. Derived destructors still call it, so it needs a body
  // outside the class.
  virtual ~KRV_CSubEntity() = 0;

  // Stores the pointer without taking ownership; null detaches the part, after which isOwned
  // answers false.
  virtual void setCarpet(KRV_COMBRIX_Carpet* carpet) { m_carpet = carpet; }
  virtual void dwgInFields(AcDbDwgFiler*, int) {}
  virtual void dwgOutFields(AcDbDwgFiler*) const {}
  virtual void dxfInFields(AcDbDxfFiler*, int) {}
  virtual void dxfOutFields(AcDbDxfFiler*) const {}
  virtual Acad::ErrorStatus audit(AcDbAuditInfo* info);
  virtual bool worldDraw(AcGiViewportDraw*, bool, double, const KRV_COMBRIX_PaperSpaceDefinition::Def&, double)
  {
    return false;
  }
  virtual void getGeomExtents(AcDbExtents&, const AcGeMatrix3d&, const KRV_COMBRIX_PaperSpaceDefinition::Def&,
                              double) const
  {
  }
  virtual void getGripPoints(AcArray<AcGePoint3d>&, AcArray<int>&, AcArray<int>&, const AcGeMatrix3d&, double,
                             int&) const
  {
  }
  virtual void moveGripPointsAt(const AcArray<int>&, const AcGeVector3d&, const AcGeMatrix3d&, double, bool, int&) {}
  virtual void list(const AcGeMatrix3d&) const {}
  virtual void intersectWith(const AcDbEntity*, AcDb::Intersect, AcArray<AcGePoint3d>&, int, int,
                             const AcGeMatrix3d&) const
  {
  }
  virtual void getOsnapPoints(AcDb::OsnapMode, int, const AcGePoint3d&, const AcGePoint3d&, const AcGeMatrix3d&,
                              AcArray<AcGePoint3d>&, AcArray<int>&, const AcGeMatrix3d&) const
  {
  }
  virtual void getStretchPoints(AcArray<AcGePoint3d>&, const AcGeMatrix3d&, double, int&) const {}
  virtual void moveStretchPointsAt(const AcArray<int>&, const AcGeVector3d&, const AcGeMatrix3d&, double, bool, int&)
  {
  }
  virtual void explode(AcArray<void*>&, const AcGeMatrix3d&) const {}
  virtual void getSubentPathsAtGsMarker(unsigned long, int, const AcGePoint3d&, const AcGeMatrix3d&,
                                        std::vector<AcDbFullSubentPath>&, const AcArray<AcDbObjectId>&,
                                        const AcGeMatrix3d&) const
  {
  }
  virtual void getGsMarkersAtSubentPath(const AcDbFullSubentPath&, AcArray<std::int64_t>&) const {}
  // Null stands for a path to which this part has no entity to give.
  virtual AcDbEntity* subentPtr(const AcDbFullSubentPath&, const AcGeMatrix3d&) const { return nullptr; }

  KRV_COMBRIX_Carpet* getCarpet() const { return m_carpet; }
  bool isOwned() const { return m_carpet != nullptr; }

  // Drops z, and rewritePoint puts 0 in its place, so the way there and back is lossless only in
  // the plane: (3, 4, 5) becomes (3, 4) and returns as (3, 4, 0).
  static AcGePoint2d convertPoint(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }
  static AcGeVector2d convertVector(const AcGeVector3d& v) { return AcGeVector2d(v.x, v.y); }
  static AcGePoint3d rewritePoint(const AcGePoint2d& p) { return AcGePoint3d(p.x, p.y, 0.0); }
  static AcGeVector3d rewriteVector(const AcGeVector2d& v) { return AcGeVector3d(v.x, v.y, 0.0); }

protected:
  KRV_CSubEntity() = default;

  // The carpet's parts; only for a part that belongs to a carpet.
  KRV_COMBRIX_Area& carpetArea();
  const KRV_COMBRIX_Area& carpetArea() const;
  KRV_COMBRIX_CarpetDefinition& carpetDefinition();
  const KRV_COMBRIX_CarpetDefinition& carpetDefinition() const;
  KRV_COMBRIX_CarpetRealisation& carpetRealisation();
  const KRV_COMBRIX_CarpetRealisation& carpetRealisation() const;
  KRV_COMBRIX_BasicReinforcement& carpetBasicReinforcement();
  const KRV_COMBRIX_BasicReinforcement& carpetBasicReinforcement() const;
  KRV_COMBRIX_PositionManagement& carpetPositionManagement();
  const KRV_COMBRIX_PositionManagement& carpetPositionManagement() const;

  // Hands out a modifiable reference even from a const part, so const methods of a part can reach
  // the properties too.
  KRV_COMBRIX_Properties& getProperties() const;
  // Signed distance of a point from a line: negative on the side against
  // `side` as seen from the line's reference point.
  double distanceLinePt(const AcGeLinearEnt2d& line, const AcGePoint2d& point, const AcGeVector2d& side) const;
  double getSecondaryScale(const AcGePoint3d& point) const;

private:
  // Null until setCarpet is called; the part must not outlive the carpet it points to while still
  // using it.
  KRV_COMBRIX_Carpet* m_carpet = nullptr;
};
