#pragma once
#include "db/dbentity.h"
#include "db/dbobjiter.h"
#include "ge/gemat3d.h"
#include "ge/gescl3d.h"

#include <memory>

class AcDbAttribute;

namespace plat::db {
class OwnedEntities;
// The list of entities an entity owns; null for an object that keeps none.
OwnedEntities* ownedListOf(AcDbObject* owner);
}

// An insert of a block: the block's entities placed by the block transform
// (position, normal, rotation and scale factors; the block's origin goes to
// the position), with attributes of its own. The attributes are world
// entities the reference owns: held while the reference is outside a
// database, objects of its database once it is in one.
class AcDbBlockReference : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbBlockReference);
  AcDbBlockReference();
  AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord);
  ~AcDbBlockReference() override;

  AcDbObjectId blockTableRecord() const;
  // A null id or the id of a block; eWrongObjectType for other records.
  virtual Acad::ErrorStatus setBlockTableRecord(AcDbObjectId blockId);

  AcGePoint3d position() const;
  virtual Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  AcGeScale3d scaleFactors() const;
  virtual Acad::ErrorStatus setScaleFactors(const AcGeScale3d& scale);  // eInvalidInput for a zero factor
  double rotation() const;
  virtual Acad::ErrorStatus setRotation(double rotation);
  AcGeVector3d normal() const;
  virtual Acad::ErrorStatus setNormal(const AcGeVector3d& normal);  // eInvalidInput for a zero vector

  // Block coordinates to world coordinates.
  AcGeMatrix3d blockTransform() const;
  // Takes position, normal, rotation and scales from a transform; a
  // transform that flattens, shears or projects answers eInvalidInput.
  virtual Acad::ErrorStatus setBlockTransform(const AcGeMatrix3d& xform);

  Acad::ErrorStatus appendAttribute(AcDbAttribute* attribute);
  Acad::ErrorStatus appendAttribute(AcDbObjectId& attributeId, AcDbAttribute* attribute);
  // A new iterator over the attributes; the caller deletes it.
  AcDbObjectIterator* attributeIterator() const;

  Adesk::Boolean isPlanar() const override { return Adesk::kFalse; }
  void getEcs(AcGeMatrix3d& retVal) const override;
  Acad::ErrorStatus setOwnerId(AcDbObjectId ownerId) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

  // The block's entities through the block transform, and the attributes;
  // eInvalidExtents when nothing has extents.
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  // Takes the attributes along. A transform the reference cannot take (a
  // shear of its block) answers eNotApplicable, the reference unchanged.
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  // Copies of the block's entities through the block transform (attribute
  // definitions other than constant ones stay behind); a copy an entity
  // cannot make of itself under that transform answers its status, and
  // nothing is appended.
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // The block's entities drawn nested under the block transform (attribute
  // definitions stand back for the attributes, constant ones show their
  // text), then the attributes.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
  // The parts an array of references (AcDbMInsertBlock) shares: the
  // block's entities drawn under a block transform (true when the draw is
  // to stop), their extents under it (false when none has any), copies of
  // them through it, and the attributes drawn and measured.
  bool drawBlock(AcGiWorldDraw* worldDraw, const AcGeMatrix3d& xform) const;
  bool blockExtents(const AcGeMatrix3d& xform, AcDbExtents& extents) const;
  Acad::ErrorStatus explodeBlock(const AcGeMatrix3d& xform, AcDbVoidPtrArray& entitySet) const;
  void drawAttributes(AcGiWorldDraw* worldDraw) const;
  bool attributeExtents(AcDbExtents& extents) const;
  // The INSERT groups after the subclass marker (written by the caller):
  // the attributes' flag, the block by name, the position, scales and
  // rotation; `array` (a count of columns and rows and their spacings)
  // adds 70, 71, 44 and 45 where they differ from one column and row 0
  // apart, and the normal follows.
  struct ArrayGroups {
    int columns = 1;
    int rows = 1;
    double columnSpacing = 0.0;
    double rowSpacing = 0.0;
  };
  Acad::ErrorStatus dxfOutReference(AcDbDxfFiler* filer, const ArrayGroups* array) const;
  // Reads those groups (the marker read by the caller) and takes them
  // unless they are invalid; the array groups go to `array`. Without one
  // (a single reference) groups of more than one column or row answer
  // eMakeMeProxy, nothing taken.
  Acad::ErrorStatus dxfInReference(AcDbDxfFiler* filer, ArrayGroups* array);

private:
  friend Acad::ErrorStatus plat::appendOwnedWhileReading(AcDbObjectId, AcDbObjectId);
  void registerWithBlock(bool add) const;

  AcDbObjectId mBlock;
  AcGePoint3d mPosition;
  AcGeScale3d mScale = AcGeScale3d(1.0);
  double mRotation = 0.0;
  AcGeVector3d mNormal = AcGeVector3d::kZAxis;
  friend plat::db::OwnedEntities* plat::db::ownedListOf(AcDbObject*);
  std::unique_ptr<plat::db::OwnedEntities> mAttributes;
};
