#pragma once
#include "db/cmcolor.h"
#include "db/dbgrip.h"
#include "db/dbobject.h"
#include "db/dbsubeid.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <cstdint>

class AcDbEntity;
class AcDbExtents;
class AcGeMatrix3d;
class AcGePlane;

namespace plat::db {
// As an entity joins db: the layer, linetype and material it does not have
// yet become db's current ones where their setters would take them.
void takeCurrentProperties(AcDbEntity* entity, AcDbDatabase* db);
}  // namespace plat::db

using AcGePoint3dArray = AcArray<AcGePoint3d>;

// An object with graphics and the common entity properties: layer, colour,
// linetype and its scale, line weight, visibility and material. Geometry
// queries and edits go through protected-by-convention sub* members that
// module classes override; the bases answer for an entity without geometry.
class AcDbEntity : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbEntity);

  ~AcDbEntity() override;

  AcDbObjectId blockId() const;

  // Properties.
  AcCmColor color() const;
  // The setters of colour, linetype, linetype scale and line weight are
  // virtual: a class that wraps entities of its own passes the value on.
  virtual Acad::ErrorStatus setColor(const AcCmColor& color, Adesk::Boolean doSubents = true);
  // The database is not looked at; the call goes to the virtual setter.
  Acad::ErrorStatus setColor(const AcCmColor& color, Adesk::Boolean doSubents, AcDbDatabase* db);
  Adesk::UInt16 colorIndex() const;
  virtual Acad::ErrorStatus setColorIndex(Adesk::UInt16 colorIndex, Adesk::Boolean doSubents = true);
  AcCmEntityColor entityColor() const;

  ACHAR* layer() const;  // a copy the caller frees with acutDelBuffer
  AcDbObjectId layerId() const;
  // Fails with eKeyNotFound for a name the layer table does not hold.
  virtual Acad::ErrorStatus setLayer(const ACHAR* layerName, Adesk::Boolean doSubents = true, bool allowHiddenLayer = false);
  virtual Acad::ErrorStatus setLayer(AcDbObjectId layerId, Adesk::Boolean doSubents = true, bool allowHiddenLayer = false);

  ACHAR* linetype() const;
  AcDbObjectId linetypeId() const;
  virtual Acad::ErrorStatus setLinetype(const ACHAR* linetypeName, Adesk::Boolean doSubents = true);
  virtual Acad::ErrorStatus setLinetype(AcDbObjectId linetypeId, Adesk::Boolean doSubents = true);
  double linetypeScale() const;
  virtual Acad::ErrorStatus setLinetypeScale(double scale, Adesk::Boolean doSubents = true);

  AcDb::Visibility visibility() const;
  Acad::ErrorStatus setVisibility(AcDb::Visibility visibility, Adesk::Boolean doSubents = true);
  AcDb::LineWeight lineWeight() const;
  virtual Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight, Adesk::Boolean doSubents = true);

  ACHAR* material() const;
  AcDbObjectId materialId() const;
  Acad::ErrorStatus setMaterial(const ACHAR* materialName, Adesk::Boolean doSubents = true);
  Acad::ErrorStatus setMaterial(AcDbObjectId materialId, Adesk::Boolean doSubents = true);

  // Takes the properties of another entity.
  Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* other, Adesk::Boolean doSubents = true);
  // Takes the current properties of db (or of the entity's database, or of
  // the working database).
  void setDatabaseDefaults();
  void setDatabaseDefaults(AcDbDatabase* db);
  virtual void subSetDatabaseDefaults(AcDbDatabase* db);

  // Marks the graphics as changed (the entity must be open for write).
  void recordGraphicsModified(Adesk::Boolean setModified = true);
  Acad::ErrorStatus draw();

  // Geometry.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  void list() const;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
  Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const;
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                   const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                   AcDbIntArray& geomIds) const;
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                   const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                   AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const;
  Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect intType, AcGePoint3dArray& points,
                                  Adesk::GsMarker thisGsMarker = 0, Adesk::GsMarker otherGsMarker = 0) const;
  Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect intType, const AcGePlane& projPlane,
                                  AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker = 0,
                                  Adesk::GsMarker otherGsMarker = 0) const;
  // Where the two entities' extents boxes cross: nothing when they are apart,
  // else the minimum and the maximum corner of the common box (one point
  // when they coincide). The plane form crosses the boxes' outlines as seen
  // on the plane and gives the corners on the plane. Boxes are never
  // extended, whatever intType says. A failing extents query of either
  // entity ends the call with its status; a null other gives eNullEntityPointer.
  virtual Acad::ErrorStatus boundingBoxIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                                     AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker = 0,
                                                     Adesk::GsMarker otherGsMarker = 0) const;
  virtual Acad::ErrorStatus boundingBoxIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                                     const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                     Adesk::GsMarker thisGsMarker = 0,
                                                     Adesk::GsMarker otherGsMarker = 0) const;
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const;
  Acad::ErrorStatus getGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                  const AcGeVector3d& curViewDir, const int bitflags) const;
  Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
  Acad::ErrorStatus moveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                     const int bitflags);
  Acad::ErrorStatus getStretchPoints(AcGePoint3dArray& stretchPoints) const;
  Acad::ErrorStatus moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
  void gripStatus(const AcDb::GripStat status);
  Acad::ErrorStatus getGripPointsAtSubentPath(const AcDbFullSubentPath& subPath, AcDbGripDataPtrArray& grips,
                                              const double curViewUnitSize, const int gripSize,
                                              const AcGeVector3d& curViewDir, const int bitflags) const;
  Acad::ErrorStatus moveGripPointsAtSubentPaths(const AcDbFullSubentPathArray& subPaths,
                                                const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                const int bitflags);
  Acad::ErrorStatus getSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                             const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                             int& numPaths, AcDbFullSubentPath*& subentPaths, int numInserts = 0,
                                             AcDbObjectId* entAndInsertStack = nullptr) const;
  Acad::ErrorStatus getGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath, AcGsMarkerArray& gsMarkers) const;
  AcDbEntity* subentPtr(const AcDbFullSubentPath& id) const;
  Acad::ErrorStatus getSubentClassId(const AcDbFullSubentPath& path, CLSID* clsId) const;
  Acad::ErrorStatus getSubentPathGeomExtents(const AcDbFullSubentPath& path, AcDbExtents& extents) const;
  Acad::ErrorStatus highlight(const AcDbFullSubentPath& subId = kNullSubent,
                              const Adesk::Boolean highlightAll = false) const;
  Acad::ErrorStatus unhighlight(const AcDbFullSubentPath& subId = kNullSubent,
                                const Adesk::Boolean highlightAll = false) const;

  virtual Adesk::Boolean isPlanar() const;
  virtual Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const;
  virtual void getEcs(AcGeMatrix3d& retVal) const;
  virtual void saveAs(AcGiWorldDraw* mode, AcDb::SaveType st);

  // Gives the traits the entity's colour, layer, linetype and its scale,
  // line weight and material before it draws.
  Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) override;

  // Overridable forms.
  virtual Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const;
  virtual void subList() const;
  virtual Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform);
  virtual Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const;
  virtual Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const;
  virtual Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                              const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                              const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                              AcDbIntArray& geomIds) const;
  virtual Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                              const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                              const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                              AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const;
  virtual Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                             AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                             Adesk::GsMarker otherGsMarker) const;
  virtual Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                             const AcGePlane& projPlane, AcGePoint3dArray& points,
                                             Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const;
  virtual Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                             AcDbIntArray& geomIds) const;
  virtual Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                             const int gripSize, const AcGeVector3d& curViewDir,
                                             const int bitflags) const;
  virtual Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
  virtual Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                const int bitflags);
  virtual Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const;
  virtual Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
  virtual void subGripStatus(const AcDb::GripStat status);
  virtual Acad::ErrorStatus subGetGripPointsAtSubentPath(const AcDbFullSubentPath& subPath,
                                                         AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                         const int gripSize, const AcGeVector3d& curViewDir,
                                                         const int bitflags) const;
  virtual Acad::ErrorStatus subMoveGripPointsAtSubentPaths(const AcDbFullSubentPathArray& subPaths,
                                                           const AcDbVoidPtrArray& gripAppData,
                                                           const AcGeVector3d& offset, const int bitflags);
  virtual Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                        const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                                        int& numPaths, AcDbFullSubentPath*& subentPaths,
                                                        int numInserts, AcDbObjectId* entAndInsertStack) const;
  virtual Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                        AcGsMarkerArray& gsMarkers) const;
  virtual AcDbEntity* subSubentPtr(const AcDbFullSubentPath& id) const;
  virtual Acad::ErrorStatus subGetSubentClassId(const AcDbFullSubentPath& path, CLSID* clsId) const;
  virtual Acad::ErrorStatus subGetSubentPathGeomExtents(const AcDbFullSubentPath& path, AcDbExtents& extents) const;
  virtual Acad::ErrorStatus subHighlight(const AcDbFullSubentPath& subId, const Adesk::Boolean highlightAll) const;
  virtual Acad::ErrorStatus subUnhighlight(const AcDbFullSubentPath& subId, const Adesk::Boolean highlightAll) const;

  // Filing of the entity properties; the overrides call these first.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
  AcDbEntity();

private:
  friend void plat::db::takeCurrentProperties(AcDbEntity*, AcDbDatabase*);
  // Kept in the entity itself, in small types: a drawing has many entities
  // (a linetype scale other than 1 is kept apart).
  struct Properties {
    AcDbHardPointerId layer;
    AcDbHardPointerId linetype;
    AcDbHardPointerId material;
    AcCmColor color;
    std::int16_t lineWeight = AcDb::kLnWtByLayer;
    std::uint8_t visibility = AcDb::kVisible;
  };
  Properties mProps;
};
