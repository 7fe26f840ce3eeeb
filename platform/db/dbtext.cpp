/*
 * A single line of text: its placement, alignment, drawing, extents, transformation and filing.
 * mPosition is the origin of the text box and mAlignment the point that the horizontal and
 * vertical modes refer to; with left and base line modes the two coincide. axes() gives the
 * directions in the text's plane and localBox() the box along them, and the alignment, the
 * bounding points and the extents are built on both. Setting a mode, the text or a size does not
 * move the text: adjustAlignment() has to follow. The two readers collect into locals, check them
 * and then store.
 */
#include "db/dbtext.h"
#include "partread.h"

#include "db/dbattr.h"
#include "db/dbdatabase.h"
#include "db/dblinks.h"
#include "dbextents.h"
#include "dbcurvehelp.h"
#include "dxftable.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/filerpeek.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/textmetric.h"
#include "rx/acutmem.h"
#include "stdenthelp.h"
#include "objectstate.h"

#include <cmath>
#include <utility>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbText)

namespace {

constexpr double kDegree = M_PI / 180.0;
// In radians, about 1.4835; setOblique stays below it to either side.
constexpr double kMaxOblique = 85.0 * kDegree;

bool isFinite(double v) { return std::isfinite(v); }
bool isFinite(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
bool isFinite(const AcGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

AcDbText::AcDbText() = default;

// The alignment point starts on the position, as the default alignment wants it. A null text
// becomes an empty one.
AcDbText::AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style, double height,
                   double rotation)
    : mPosition(position), mAlignment(position), mRotation(rotation), mText(text != nullptr ? text : L""),
      mStyle(style)
{
  // Zero, negative and NaN heights fail this test and leave the member's default.
  if (height > 0.0)
    mHeight = height;
}

AcDbText::~AcDbText() = default;

AcGePoint3d AcDbText::position() const
{
  assertReadEnabled();
  return mPosition;
}

Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& position)
{
  if (!isFinite(position))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mPosition = position;
  // With the default alignment the two points move together. In the other modes the alignment
  // point stays, and except for aligned and fitted text the next adjustAlignment() works the
  // position out from it again.
  if (mHorizontal == AcDb::kTextLeft && mVertical == AcDb::kTextBase)
    mAlignment = position;
  return Acad::eOk;
}

AcGePoint3d AcDbText::alignmentPoint() const
{
  assertReadEnabled();
  return mAlignment;
}

// Stores the point and nothing more; the text moves when adjustAlignment() runs. With left and
// base line modes that call sets the point back to the position.
Acad::ErrorStatus AcDbText::setAlignmentPoint(const AcGePoint3d& alignPoint)
{
  if (!isFinite(alignPoint))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mAlignment = alignPoint;
  return Acad::eOk;
}

Adesk::Boolean AcDbText::isDefaultAlignment() const
{
  assertReadEnabled();
  return mHorizontal == AcDb::kTextLeft && mVertical == AcDb::kTextBase;
}

AcGeVector3d AcDbText::normal() const
{
  assertReadEnabled();
  return mNormal;
}

// A vector without length has no direction to keep and is refused. The rest are stored at unit
// length, which dwgInFields demands of a stored text.
Acad::ErrorStatus AcDbText::setNormal(const AcGeVector3d& normal)
{
  if (!isFinite(normal) || normal.isZeroLength())
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mNormal = normal.normal();
  return Acad::eOk;
}

double AcDbText::thickness() const
{
  assertReadEnabled();
  // The thickness is not a member of this class: thicknessOf and keepThickness hold it for the
  // entity.
  return plat::db::thicknessOf(this);
}

Acad::ErrorStatus AcDbText::setThickness(double thickness)
{
  if (!isFinite(thickness))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  plat::db::keepThickness(this, thickness);
  return Acad::eOk;
}

double AcDbText::oblique() const
{
  assertReadEnabled();
  return mOblique;
}

Acad::ErrorStatus AcDbText::setOblique(double oblique)
{
  // Written as a negated "less than" so that NaN is refused too. The limit itself is out: 84
  // degrees passes, 85 does not. The extents use the tangent of this angle, which grows without
  // bound toward 90 degrees.
  if (!(std::fabs(oblique) < kMaxOblique))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mOblique = oblique;
  return Acad::eOk;
}

double AcDbText::rotation() const
{
  assertReadEnabled();
  return mRotation;
}

// Radians, kept as given: a value beyond a full turn is not reduced here, whereas the readers
// bring it within one.
Acad::ErrorStatus AcDbText::setRotation(double rotation)
{
  if (!isFinite(rotation))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mRotation = rotation;
  return Acad::eOk;
}

double AcDbText::height() const
{
  assertReadEnabled();
  return mHeight;
}

Acad::ErrorStatus AcDbText::setHeight(double height)
{
  // The first test catches zero, negatives and NaN, the second infinity. adjustAlignment() divides
  // by the height for fitted text, so it must stay above zero.
  if (!(height > 0.0) || !isFinite(height))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mHeight = height;
  return Acad::eOk;
}

double AcDbText::widthFactor() const
{
  assertReadEnabled();
  return mWidthFactor;
}

Acad::ErrorStatus AcDbText::setWidthFactor(double widthFactor)
{
  // Must stay above zero as well: adjustAlignment() divides by it for aligned text.
  if (!(widthFactor > 0.0) || !isFinite(widthFactor))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mWidthFactor = widthFactor;
  return Acad::eOk;
}

Adesk::Boolean AcDbText::isMirroredInX() const
{
  assertReadEnabled();
  // Bit 2 of mGeneration turns the text backward along its base line, bit 4 turns it upside down;
  // the two are independent.
  return (mGeneration & 2) != 0;
}

Acad::ErrorStatus AcDbText::mirrorInX(Adesk::Boolean mirror)
{
  assertWriteEnabled();
  // Changes its own bit alone: from 6, with both set, mirrorInX(false) leaves 4.
  mGeneration = static_cast<std::uint8_t>(mirror ? (mGeneration | 2) : (mGeneration & ~2));
  return Acad::eOk;
}

Adesk::Boolean AcDbText::isMirroredInY() const
{
  assertReadEnabled();
  return (mGeneration & 4) != 0;
}

Acad::ErrorStatus AcDbText::mirrorInY(Adesk::Boolean mirror)
{
  assertWriteEnabled();
  mGeneration = static_cast<std::uint8_t>(mirror ? (mGeneration | 4) : (mGeneration & ~4));
  return Acad::eOk;
}

AcDb::TextHorzMode AcDbText::horizontalMode() const
{
  assertReadEnabled();
  return static_cast<AcDb::TextHorzMode>(mHorizontal);
}

Acad::ErrorStatus AcDbText::setHorizontalMode(AcDb::TextHorzMode mode)
{
  // The range test also makes the narrowing to one byte below lossless. The position is not worked
  // out anew here.
  if (mode < AcDb::kTextLeft || mode > AcDb::kTextFit)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mHorizontal = static_cast<std::uint8_t>(mode);
  return Acad::eOk;
}

AcDb::TextVertMode AcDbText::verticalMode() const
{
  assertReadEnabled();
  return static_cast<AcDb::TextVertMode>(mVertical);
}

Acad::ErrorStatus AcDbText::setVerticalMode(AcDb::TextVertMode mode)
{
  if (mode < AcDb::kTextBase || mode > AcDb::kTextTop)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mVertical = static_cast<std::uint8_t>(mode);
  return Acad::eOk;
}

// A copy that the caller must free with acutDelString.
ACHAR* AcDbText::textString() const
{
  assertReadEnabled();
  return acutNewString(mText.c_str());
}

// Points into the text's own buffer and ends with the next change of the text.
const ACHAR* AcDbText::textStringConst() const
{
  assertReadEnabled();
  return mText.c_str();
}

Acad::ErrorStatus AcDbText::setTextString(const ACHAR* text)
{
  // Null is refused, an empty text is not.
  if (text == nullptr)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mText = text;
  return Acad::eOk;
}

AcDbObjectId AcDbText::textStyle() const
{
  assertReadEnabled();
  return mStyle;
}

Acad::ErrorStatus AcDbText::setTextStyle(AcDbObjectId styleId)
{
  assertWriteEnabled();
  mStyle = styleId;
  return Acad::eOk;
}

// Two directions in the text's plane, x along the reading direction and y up from the base line.
// The cross product of normal and x keeps them right-handed: normal (0,0,1) and x (1,0,0) give y
// (0,1,0).
void AcDbText::axes(AcGeVector3d& xAxis, AcGeVector3d& yAxis) const
{
  xAxis = plat::db::stdent::directionInPlane(mNormal, mRotation);
  yAxis = plat::db::stdent::unitNormal(mNormal).crossProduct(xAxis);
}

// The box relative to mPosition along axes(), before any lean. A text 10 wide and 2 high has x
// from 0 to 10 and y from 0 to 2; mirrored in X it has x from -10 to 0, upside down y from -2 to
// 0. In each case x0 <= x1 and y0 <= y1.
void AcDbText::localBox(double& x0, double& y0, double& x1, double& y1) const
{
  const AcGePoint2d ext = plat::gi::textExtents(mText.c_str(), -1, false, mHeight, mWidthFactor);
  x0 = 0.0;
  x1 = ext.x;
  y0 = 0.0;
  y1 = ext.y;
  if (mGeneration & 2) {
    x0 = -ext.x;
    x1 = 0.0;
  }
  if (mGeneration & 4) {
    y0 = -ext.y;
    y1 = 0.0;
  }
}

// Brings position and alignment point into agreement. In the default mode the position leads;
// aligned and fitted text keeps both points and changes its rotation and its height or width
// factor; all other modes derive the position from the alignment point.
Acad::ErrorStatus AcDbText::adjustAlignment(const AcDbDatabase*)
{
  assertWriteEnabled();
  if (mHorizontal == AcDb::kTextLeft && mVertical == AcDb::kTextBase) {
    mAlignment = mPosition;
    return Acad::eOk;
  }
  // Counts the characters that shownText gives, which is what the width depends on, rather than
  // the length of mText.
  const std::size_t shown = plat::gi::shownText(mText.c_str(), -1, false).size();
  if (mHorizontal == AcDb::kTextAlign || mHorizontal == AcDb::kTextFit) {
    // The base line runs from the position to the alignment point.
    const AcGeVector3d n = plat::db::stdent::unitNormal(mNormal);
    AcGeVector3d span = mAlignment - mPosition;
    // Takes out the part along the normal, so the base line lies in the text's plane: with normal
    // (0,0,1) a span of (3,4,5) becomes (3,4,0), of length 5.
    span -= n * span.dotProduct(n);
    const double length = span.length();
    // With the points in one place or nothing to show there is no direction or no width to divide
    // by, and the text keeps its values.
    if (length > 0.0 && shown > 0) {
      mRotation = plat::db::stdent::angleInPlane(n, span);
      // The width is perChar times height times width factor, solved for one of the two. With
      // length 12 and perChar 6, aligned text of width factor 1 gets height 2, while fitted text
      // of height 3 gets width factor 12 / 18, about 0.67.
      const double perChar = plat::gi::kCharAdvance * static_cast<double>(shown);
      if (mHorizontal == AcDb::kTextAlign)
        mHeight = length / (perChar * mWidthFactor);
      else
        mWidthFactor = length / (perChar * mHeight);
    }
    return Acad::eOk;
  }
  double x0, y0, x1, y1;
  localBox(x0, y0, x1, y1);
  // Left gives 0, center and middle 0.5, right 1.
  double fx = 0.0;  // share of the width left of the alignment point
  if (mHorizontal == AcDb::kTextCenter || mHorizontal == AcDb::kTextMid)
    fx = 0.5;
  else if (mHorizontal == AcDb::kTextRight)
    fx = 1.0;
  double fy = 0.0;  // share of the height below it (the metric has no descent)
  // The horizontal middle mode centers in height as well, whatever the vertical mode says. Base
  // line and bottom both stay at 0.
  if (mHorizontal == AcDb::kTextMid || mVertical == AcDb::kTextVertMid)
    fy = 0.5;
  else if (mVertical == AcDb::kTextTop)
    fy = 1.0;
  const double w = x1 - x0, h = y1 - y0;
  // The offset from the position to the alignment point, reading the box
  // the way the text reads (mirrored text runs the other way).
  const double dx = (mGeneration & 2) ? -fx * w : fx * w;
  const double dy = (mGeneration & 4) ? -fy * h : fy * h;
  AcGeVector3d xAxis, yAxis;
  axes(xAxis, yAxis);
  mPosition = mAlignment - xAxis * dx - yAxis * dy;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::getBoundingPoints(AcGePoint3dArray& points) const
{
  assertReadEnabled();
  double x0, y0, x1, y1;
  localBox(x0, y0, x1, y1);
  AcGeVector3d xAxis, yAxis;
  axes(xAxis, yAxis);
  // Drops what the caller's array held. The points come as base start, base end, top start, top
  // end in terms of the box, not going round it, and without the lean of the obliquing angle.
  points.setLogicalLength(0);
  points.append(mPosition + xAxis * x0 + yAxis * y0);
  points.append(mPosition + xAxis * x1 + yAxis * y0);
  points.append(mPosition + xAxis * x0 + yAxis * y1);
  points.append(mPosition + xAxis * x1 + yAxis * y1);
  return Acad::eOk;
}

Adesk::Boolean AcDbText::isPlanar() const
{
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbText::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
  assertReadEnabled();
  plane = AcGePlane(mPosition, plat::db::stdent::unitNormal(mNormal));
  planarity = AcDb::kPlanar;
  return Acad::eOk;
}

// Depends on the normal alone: neither the position nor the rotation goes into the matrix.
void AcDbText::getEcs(AcGeMatrix3d& retVal) const
{
  assertReadEnabled();
  retVal.setToPlaneToWorld(mNormal);
}

Adesk::Boolean AcDbText::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  if (worldDraw == nullptr)
    return Adesk::kTrue;
  AcGiTextStyle style = plat::db::stdent::giTextStyle(mStyle, mHeight, mWidthFactor, mOblique);
  // Mirroring is left to the style, so the position and the axes passed below are the unmirrored
  // ones.
  style.setBackward((mGeneration & 2) != 0);
  style.setUpsideDown((mGeneration & 4) != 0);
  AcGeVector3d xAxis, yAxis;
  axes(xAxis, yAxis);
  worldDraw->geometry().text(mPosition, plat::db::stdent::unitNormal(mNormal), xAxis, mText.c_str(), -1,
                             Adesk::kFalse, style);
  // True says that the text is drawn in full here and needs no drawing per viewport.
  return Adesk::kTrue;
}

// The text box leaning with the obliquing angle (the side away from the
// base line moved along the text, mirrored with the text), and its
// extrusion.
Acad::ErrorStatus AcDbText::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  double x0, y0, x1, y1;
  localBox(x0, y0, x1, y1);
  AcGeVector3d xAxis, yAxis;
  axes(xAxis, yAxis);
  // At an obliquing angle of 45 degrees the factor is 1, so a corner 2 above the base line moves 2
  // along the text, or 2 back when mirrored in X.
  const double lean = std::tan(mOblique) * ((mGeneration & 2) != 0 ? -1.0 : 1.0);
  AcDbExtents box;
  const AcGeVector3d extrusion = plat::db::stdent::unitNormal(mNormal) * plat::db::thicknessOf(this);
  for (double x : {x0, x1})
    for (double y : {y0, y1}) {
      // Distance from the base line counts, not its sign: upside down, a corner at y = -2 leans as
      // far as one at 2. Corners on the base line stay put.
      const AcGePoint3d corner = mPosition + xAxis * (x + std::fabs(y) * lean) + yAxis * y;
      box.addPoint(corner);
      box.addPoint(corner + extrusion);
    }
  extents = box;
  return Acad::eOk;
}

// Carries the two text axes through the matrix and reads the new normal, rotation, height and
// width factor off their images.
Acad::ErrorStatus AcDbText::subTransformBy(const AcGeMatrix3d& xform)
{
  AcGeVector3d xAxis, yAxis;
  axes(xAxis, yAxis);
  const AcGeVector3d n = plat::db::stdent::unitNormal(mNormal);
  const AcGeVector3d x2 = AcGeVector3d(xAxis).transformBy(xform);
  const AcGeVector3d y2 = AcGeVector3d(yAxis).transformBy(xform);
  const AcGeVector3d n2 = x2.crossProduct(y2);
  const double xLen = x2.length();
  const double area = n2.length();
  // A matrix that flattens the text's plane leaves no normal to derive; it is refused before
  // anything has changed.
  if (!(xLen > 0.0) || !(area > 0.0))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  // Scaling by 2 along the text and 3 across gives area 6 and xLen 2, hence upScale 3: the height
  // grows by 3 and the width factor by 2 / 3, so the width, their product, grows by 2.
  const double upScale = area / xLen;  // height of the unit square's image over its base
  mPosition.transformBy(xform);
  mAlignment.transformBy(xform);
  // From the images of the axes, not from the old normal, so a mirroring matrix turns it round: x
  // to (-1,0,0) with y kept turns (0,0,1) into (0,0,-1).
  mNormal = n2 / area;
  // Needs the new mNormal but the old n, which was copied above. In that mirroring the factor is
  // -1, so a thickness of 5 becomes -5 and the extrusion still points the same way in space.
  plat::db::keepThickness(this, plat::db::thicknessOf(this) * AcGeVector3d(n).transformBy(xform).dotProduct(mNormal));
  mHeight *= upScale;
  mWidthFactor *= xLen / upScale;
  // Measured in the new plane, so it must follow the change of mNormal.
  mRotation = plat::db::stdent::angleInPlane(mNormal, x2);
  return Acad::eOk;
}

void AcDbText::subSetDatabaseDefaults(AcDbDatabase* db)
{
  AcDbEntity::subSetDatabaseDefaults(db);
  // Fills in the database's current style for a text that has none; a style already chosen stays.
  if (db != nullptr && mStyle.isNull())
    mStyle = db->textstyle();
}

Acad::ErrorStatus AcDbText::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // The version leads the text's own fields so that dwgInFields can check it before reading them.
  // The order below is the format and must match the reader's.
  filer->writeInt16(kCurrentVersion);
  filer->writePoint3d(mPosition);
  filer->writePoint3d(mAlignment);
  filer->writeVector3d(mNormal);
  filer->writeDouble(plat::db::thicknessOf(this));
  filer->writeDouble(mHeight);
  filer->writeDouble(mRotation);
  filer->writeDouble(mWidthFactor);
  filer->writeDouble(mOblique);
  filer->writeString(mText.c_str());
  filer->writeHardPointerId(mStyle);
  filer->writeInt16(mGeneration);
  filer->writeInt16(static_cast<Adesk::Int16>(mHorizontal));
  filer->writeInt16(static_cast<Adesk::Int16>(mVertical));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbText::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, kCurrentVersion)) != Acad::eOk)
      return es;
    // Read into locals, so a failed or refused read leaves the text's own fields as they were.
    AcGePoint3d position, alignment;
    AcGeVector3d normal;
    double thickness = 0.0, height = 0.0, rotation = 0.0, widthFactor = 0.0, oblique = 0.0;
    std::wstring text;
    AcDbHardPointerId style;
    Adesk::Int16 generation = 0, horizontal = 0, vertical = 0;
    filer->readPoint3d(&position);
    filer->readPoint3d(&alignment);
    filer->readVector3d(&normal);
    filer->readDouble(&thickness);
    filer->readDouble(&height);
    filer->readDouble(&rotation);
    filer->readDouble(&widthFactor);
    filer->readDouble(&oblique);
    plat::readText(filer, text);
    filer->readHardPointerId(&style);
    filer->readInt16(&generation);
    filer->readInt16(&horizontal);
    filer->readInt16(&vertical);
    // Asked once for all the reads above; until it is eOk the locals may be half filled and are
    // not worth checking.
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    // The sizes are tested as "not above zero", which refuses NaN along with zero and negatives.
    if (horizontal < AcDb::kTextLeft || horizontal > AcDb::kTextFit || vertical < AcDb::kTextBase ||
        vertical > AcDb::kTextTop || !(height > 0.0) || !(widthFactor > 0.0) || !normal.isUnitLength())
      return Acad::eDwgObjectImproperlyRead;  // a text keeps a unit normal
    mPosition = position;
    mAlignment = alignment;
    mNormal = normal;
    plat::db::keepThickness(this, thickness);
    mHeight = height;
    mRotation = plat::db::curve::withinTurn(rotation);
    mWidthFactor = widthFactor;
    mOblique = plat::db::curve::withinTurn(oblique);
    mText = std::move(text);
    mStyle = style;
    plat::takeLink(this, mStyle, plat::LinkKind::TextStyle);
    // Keeps the two mirror bits and drops the rest, so 7 is stored as 6.
    mGeneration = static_cast<std::uint8_t>(generation & 6);
    mHorizontal = static_cast<std::uint8_t>(horizontal);
    mVertical = static_cast<std::uint8_t>(vertical);
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbText::dxfOutFields(AcDbDxfFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  AcGeMatrix3d toOcs;
  // DXF has the points of a text in the coordinate system of its plane, so both go through this
  // matrix; the normal itself is written in world coordinates.
  toOcs.setToWorldToPlane(mNormal);
  filer->writeString(AcDb::kDxfSubclass, L"AcDbText");
  // Left out when zero, which is what dxfInFields starts from.
  if (const double thickness = plat::db::thicknessOf(this); thickness != 0.0)
    filer->writeDouble(AcDb::kDxfThickness, thickness);
  filer->writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(mPosition).transformBy(toOcs));
  filer->writeDouble(AcDb::kDxfTxtSize, mHeight);
  filer->writeString(AcDb::kDxfText, mText.c_str());
  filer->writeDouble(AcDb::kDxfAngle, plat::db::curve::dxfDegrees(mRotation));
  filer->writeDouble(static_cast<AcDb::DxfCode>(41), mWidthFactor);
  filer->writeDouble(static_cast<AcDb::DxfCode>(51), plat::db::curve::dxfDegrees(mOblique));
  // A text without a style has no style group, as its binary record
  // keeps a null style: both read back alike.
  if (const std::wstring style = plat::db::stdent::textStyleName(mStyle); !style.empty())
    filer->writeString(AcDb::kDxfTextStyleName, style.c_str());
  if (mGeneration != 0)
    filer->writeInt16(static_cast<AcDb::DxfCode>(71), mGeneration);
  filer->writeInt16(static_cast<AcDb::DxfCode>(72), static_cast<Adesk::Int16>(mHorizontal));
  // Left out in the default alignment, where dxfInFields puts the alignment point on the position.
  if (!(mHorizontal == AcDb::kTextLeft && mVertical == AcDb::kTextBase))
    filer->writePoint3d(static_cast<AcDb::DxfCode>(11), AcGePoint3d(mAlignment).transformBy(toOcs));
  filer->writeVector3d(AcDb::kDxfNormalX, mNormal);
  // The same marker again: the vertical mode stands in a second part of this name, which
  // dxfInFields reads separately.
  filer->writeString(AcDb::kDxfSubclass, L"AcDbText");
  filer->writeInt16(static_cast<AcDb::DxfCode>(73), static_cast<Adesk::Int16>(mVertical));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbText::dxfInFields(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  namespace dxf = plat::db::dxf;
  // Needed to turn the style's name into an id; the filer's own database goes before the one the
  // text would use.
  AcDbDatabase* db = filer->database() != nullptr ? filer->database() : databaseToUse();
  AcGePoint3d position, alignment;
  bool hasAlignment = false;
  // The values from here to the modes stand for groups that do not come: normal along Z, width
  // factor 1 and, for the height, the one the text has now.
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  double thickness = 0.0, height = mHeight, rotation = 0.0, widthFactor = 1.0, oblique = 0.0;
  std::wstring text, styleName;
  int generation = 0, horizontal = 0, vertical = 0;
  es = dxf::readSubclass(filer, L"AcDbText",
                         {{AcDb::kDxfThickness, &thickness},
                          {AcDb::kDxfXCoord, &position},
                          {11, &alignment, dxf::kOptional, &hasAlignment},
                          {AcDb::kDxfTxtSize, &height},
                          {AcDb::kDxfText, &text},
                          {AcDb::kDxfAngle, &rotation},
                          {41, &widthFactor},
                          {51, &oblique},
                          {AcDb::kDxfTextStyleName, &styleName},
                          {71, &generation},
                          {72, &horizontal},
                          {AcDb::kDxfNormalX, &normal}});
  if (es != Acad::eOk)
    return es;
  // The vertical mode in a second part of the same name. Attributes of
  // release 12 have no such part: their 73 is the field length.
  const auto attribute = [this] {
    return isKindOf(AcDbAttribute::desc()) || isKindOf(AcDbAttributeDefinition::desc());
  };
  filer->atSubclassData(L"AcDbText");
  if (!(dxf::markersOptional(filer) && attribute()) &&
      (es = dxf::readSubclass(filer, nullptr, {{73, &vertical}})) != Acad::eOk)
    return es;
  // The file has degrees; from here on both angles are radians within a turn.
  rotation = plat::db::curve::radiansWithinTurnFromDxf(rotation);
  oblique = plat::db::curve::radiansWithinTurnFromDxf(oblique);
  const AcDbObjectId style = plat::db::stdent::textStyleNamed(db, styleName);
  if (horizontal < AcDb::kTextLeft || horizontal > AcDb::kTextFit)
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: horizontal text mode %d out of range", horizontal);
  if (vertical < AcDb::kTextBase || vertical > AcDb::kTextTop)
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: vertical text mode %d out of range", vertical);
  // A zero normal is turned away before unitFromFile, which brings the others to unit length in
  // place.
  if (!(height > 0.0) || !(widthFactor > 0.0) || normal.isZeroLength() ||
      !plat::db::stdent::unitFromFile(normal, normal))
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: text height, width factor or normal invalid");
  AcGeMatrix3d toWorld;
  // Waits until the whole part is read, since the normal may come after the points it applies to.
  toWorld.setToPlaneToWorld(normal);
  mNormal = normal;
  mPosition = position.transformBy(toWorld);
  // mPosition is in world coordinates by now, so without a group 11 the alignment point takes it
  // as it is.
  mAlignment = hasAlignment ? alignment.transformBy(toWorld) : mPosition;
  plat::db::keepThickness(this, thickness);
  mHeight = height;
  mRotation = rotation;
  mWidthFactor = widthFactor;
  mOblique = oblique;
  mText = std::move(text);
  mStyle = style;
  mGeneration = static_cast<std::uint8_t>(generation & 6);
  mHorizontal = static_cast<std::uint8_t>(horizontal);
  mVertical = static_cast<std::uint8_t>(vertical);
  return filer->filerStatus();
}
