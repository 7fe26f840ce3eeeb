#pragma once
#include "db/dbentity.h"

#include <string>

// A multi-line text. The contents are kept exactly as set, format codes
// included ("\P", "{\H0.7x;...}", "\S1^2;", "%%c" ...). Its measures come
// from the platform's text metric: every character shown 0.6 x height x
// width factor wide; a stacked pair at half height, advancing by its longer
// part; the first line's base line its height below the top and each
// further line 5/3 of its height below the one before; lines wrap at blanks
// within a reference width above 0.
//
// The location is the attachment point of the text box: attachment 1-9 are
// top, middle and bottom rows of left, centre and right. The box is the
// actual width by the actual height; lines are aligned left, centred or
// right in it by the attachment's column.
class AcDbMText : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbMText);

  enum AttachmentPoint {
    kTopLeft = 1,
    kTopCenter = 2,
    kTopRight = 3,
    kMiddleLeft = 4,
    kMiddleCenter = 5,
    kMiddleRight = 6,
    kBottomLeft = 7,
    kBottomCenter = 8,
    kBottomRight = 9,
  };
  enum FlowDirection { kLtoR = 1, kRtoL = 2, kTtoB = 3, kBtoT = 4, kByStyle = 5 };

  AcDbMText();
  ~AcDbMText() override;

  // Format codes of the contents.
  static const ACHAR* paragraphBreak();  // "\P"
  static const ACHAR* lineBreak();       // "\P"
  static const ACHAR* heightChange();    // "\H"
  static const ACHAR* widthChange();     // "\W"
  static const ACHAR* alignChange();     // "\A"
  static const ACHAR* colorChange();     // "\C"
  static const ACHAR* fontChange();      // "\F"
  static const ACHAR* trackChange();     // "\T"
  static const ACHAR* obliqueChange();   // "\Q"
  static const ACHAR* stackStart();      // "\S"
  static const ACHAR* nonBreakSpace();   // "\~"
  static const ACHAR* blockBegin();      // "{"
  static const ACHAR* blockEnd();        // "}"
  static const ACHAR* underlineOn();     // "\L"
  static const ACHAR* underlineOff();    // "\l"
  static const ACHAR* overlineOn();      // "\O"
  static const ACHAR* overlineOff();     // "\o"

  AcGePoint3d location() const;
  Acad::ErrorStatus setLocation(const AcGePoint3d& location);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);  // keeps the rotation
  // The unit x axis of the text (in the plane of the normal).
  AcGeVector3d direction() const;
  Acad::ErrorStatus setDirection(const AcGeVector3d& direction);
  double rotation() const;
  Acad::ErrorStatus setRotation(double rotation);
  // The reference width lines wrap in; 0 for none.
  double width() const;
  Acad::ErrorStatus setWidth(double width);
  double textHeight() const;
  Acad::ErrorStatus setTextHeight(double height);  // > 0
  AcDbMText::AttachmentPoint attachment() const;
  Acad::ErrorStatus setAttachment(AcDbMText::AttachmentPoint attachment);
  AcDbMText::FlowDirection flowDirection() const;
  Acad::ErrorStatus setFlowDirection(AcDbMText::FlowDirection direction);
  AcDbObjectId textStyle() const;
  Acad::ErrorStatus setTextStyle(AcDbObjectId styleId);

  // The contents in a new buffer the caller frees with acutDelBuffer.
  ACHAR* contents() const;
  // The number of characters set.
  int setContents(const ACHAR* text);

  // Background fill: drawn behind the text, the box grown on every side by
  // (scale - 1) x text height, in the fill colour or (useBackgroundColor)
  // in the background colour of the model view.
  bool backgroundFillOn() const;
  Acad::ErrorStatus setBackgroundFill(bool enable);
  Acad::ErrorStatus getBackgroundFillColor(AcCmColor& color) const;
  Acad::ErrorStatus setBackgroundFillColor(const AcCmColor& color);
  Acad::ErrorStatus getBackgroundScaleFactor(double& scale) const;
  Acad::ErrorStatus setBackgroundScaleFactor(const double scale);  // 1 to 5
  bool useBackgroundColorOn() const;
  Acad::ErrorStatus setUseBackgroundColor(bool enable);

  // Measures by the text metric.
  double actualWidth() const;
  double actualHeight() const;
  // The corners of the text box: top left, top right, bottom left, bottom
  // right (as the text reads).
  void getBoundingPoints(AcGePoint3dArray& points) const;

  Adesk::Boolean isPlanar() const override;
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
  void getEcs(AcGeMatrix3d& retVal) const override;

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  void subSetDatabaseDefaults(AcDbDatabase* db) override;

  // DXF: subclass "AcDbMText" with 10, 40, 41 (a reference width only),
  // 71, 72, the contents in pieces of 250 characters (3 for all but the
  // last, 1 for the last), 7, 210, 11, then for a background fill 90, 63
  // (and 421), 45 and 441. Measures other programs file (42, 43) are read
  // over: the platform measures by its own metric.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  static constexpr Adesk::Int16 kCurrentVersion = 1;

private:
  // Left, bottom, right, top of the text box in the text's axes relative to
  // the location.
  void box(double& left, double& bottom, double& right, double& top) const;
  void axes(AcGeVector3d& xAxis, AcGeVector3d& yAxis) const;

  AcGePoint3d mLocation;
  AcGeVector3d mNormal = AcGeVector3d::kZAxis;
  AcGeVector3d mDirection = AcGeVector3d::kXAxis;
  double mWidth = 0.0;
  double mHeight = 1.0;
  AttachmentPoint mAttachment = kTopLeft;
  FlowDirection mFlow = kLtoR;
  AcDbObjectId mStyle;
  std::wstring mContents;
  Adesk::Int32 mFillFlags = 0;  // 1 fill on, 2 the background colour
  AcCmColor mFillColor;
  double mFillScale = 1.5;
};
