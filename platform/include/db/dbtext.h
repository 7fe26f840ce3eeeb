#pragma once
#include <cstdint>
#include "db/dbentity.h"

#include <string>

namespace AcDb {
enum TextHorzMode { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
}  // namespace AcDb

// A single line of text. Points are in world coordinates; the rotation is
// measured in the plane of the normal from its x axis (arbitrary-axis
// rule). The text box comes from the platform's text metric: every
// character shown 0.6 x height x width factor wide, the line as high as the
// height, from the base line up.
//
// The position is where the text box starts on the base line. With any
// alignment but left/base the alignment point is the one given and
// adjustAlignment computes the position from it; "aligned" and "fit" text
// runs from the position to the alignment point (height or width factor
// adjusted). With left/base alignment the alignment point follows the
// position.
class AcDbText : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbText);

  AcDbText();
  AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style = AcDbObjectId::kNull,
           double height = 0.0, double rotation = 0.0);
  ~AcDbText() override;

  AcGePoint3d position() const;
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  AcGePoint3d alignmentPoint() const;
  Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& alignPoint);
  Adesk::Boolean isDefaultAlignment() const;

  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);
  double oblique() const;
  Acad::ErrorStatus setOblique(double oblique);  // radians, within (-85°, 85°)
  double rotation() const;
  Acad::ErrorStatus setRotation(double rotation);
  double height() const;
  Acad::ErrorStatus setHeight(double height);  // > 0
  double widthFactor() const;
  Acad::ErrorStatus setWidthFactor(double widthFactor);  // > 0

  Adesk::Boolean isMirroredInX() const;  // backwards
  Acad::ErrorStatus mirrorInX(Adesk::Boolean mirror);
  Adesk::Boolean isMirroredInY() const;  // upside down
  Acad::ErrorStatus mirrorInY(Adesk::Boolean mirror);

  AcDb::TextHorzMode horizontalMode() const;
  Acad::ErrorStatus setHorizontalMode(AcDb::TextHorzMode mode);
  AcDb::TextVertMode verticalMode() const;
  Acad::ErrorStatus setVerticalMode(AcDb::TextVertMode mode);

  // The string in a new buffer the caller frees with acutDelBuffer; the
  // const form stays valid until the text changes.
  ACHAR* textString() const;
  const ACHAR* textStringConst() const;
  Acad::ErrorStatus setTextString(const ACHAR* text);

  AcDbObjectId textStyle() const;
  Acad::ErrorStatus setTextStyle(AcDbObjectId styleId);

  // Places the text after a change of its alignment point, string, height
  // or width factor: computes the position from the alignment point (and,
  // for aligned and fit text, the rotation and the height or width factor).
  Acad::ErrorStatus adjustAlignment(const AcDbDatabase* db = nullptr);

  // The corners of the text box on its base plane: lower left, lower right,
  // upper left, upper right (as the text reads).
  Acad::ErrorStatus getBoundingPoints(AcGePoint3dArray& points) const;

  Adesk::Boolean isPlanar() const override;
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
  void getEcs(AcGeMatrix3d& retVal) const override;

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  // The text box leaning with the obliquing angle, and its thickness.
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  void subSetDatabaseDefaults(AcDbDatabase* db) override;

  // DXF: subclass "AcDbText" with 39, 10, 40, 1, 50, 41, 51, 7, 71, 72, 11,
  // 210, then "AcDbText" again with 73. Points in the text's object
  // coordinate system, angles in degrees.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  static constexpr Adesk::Int16 kCurrentVersion = 1;

protected:
  // The text box in the text's own axes (x along the direction, y up),
  // relative to the position: from minimum to maximum corner.
  void localBox(double& x0, double& y0, double& x1, double& y1) const;
  // The unit direction and up vectors in world coordinates.
  void axes(AcGeVector3d& xAxis, AcGeVector3d& yAxis) const;

private:
  AcGePoint3d mPosition;
  AcGePoint3d mAlignment;
  AcGeVector3d mNormal = AcGeVector3d::kZAxis;
  double mHeight = 1.0;
  double mRotation = 0.0;
  double mWidthFactor = 1.0;
  double mOblique = 0.0;
  std::wstring mText;
  AcDbObjectId mStyle;
  // In bytes: a drawing has many texts.
  std::uint8_t mGeneration = 0;  // 2 backwards, 4 upside down
  std::uint8_t mHorizontal = AcDb::kTextLeft;
  std::uint8_t mVertical = AcDb::kTextBase;
};
