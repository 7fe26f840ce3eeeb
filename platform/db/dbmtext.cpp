/*
 * Holds a formatted multiline text with its placing, box width, style and background fill, and
 * draws, transforms and files it. The text is stored as one string with its format codes, and the
 * layout is computed from that string, the height and the width whenever it is needed. The box
 * that drawing, bounding points and extents share comes from this layout and the attachment point.
 * Setters and readers keep the direction a unit vector in the plane of a unit normal, and much of
 * the geometry relies on that. DXF splits the string into pieces, DWG writes it whole.
 */
#include "db/dbmtext.h"
#include "partread.h"

#include "ap/colorsettings.h"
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
#include "gi/gitraits.h"
#include "mtextlayout.h"
#include "rx/acutmem.h"
#include "stdenthelp.h"

#include <cmath>
#include <utility>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbMText)

namespace {

namespace stdent = plat::db::stdent;

// The longest piece of contents that dxfOutFields puts into one string group.
constexpr std::size_t kDxfPiece = 250;

bool finite(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
bool finite(const AcGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The direction made to lie in the plane of the normal, unit; the plane's x
// axis when nothing of it is left.
AcGeVector3d inPlane(const AcGeVector3d& normal, const AcGeVector3d& direction)
{
  // Subtracting the part along the normal leaves the part in the plane. With the normal (0, 0, 1),
  // the direction (3, 0, 4) becomes (3, 0, 0) and then (1, 0, 0).
  const AcGeVector3d n = stdent::unitNormal(normal);
  AcGeVector3d d = direction - n * direction.dotProduct(n);
  // Shorter remainders are taken as zero: a direction along the normal, such as (0, 0, 5) for the
  // normal (0, 0, 1), has no part in the plane to normalise.
  if (d.length() > 1e-12)
    return d.normal();
  return stdent::directionInPlane(n, 0.0);
}

}  // namespace

AcDbMText::AcDbMText() = default;
AcDbMText::~AcDbMText() = default;

// The codes to put into the contents. The literals double the backslash, so the caller gets a
// single one, and case matters: a capital L starts underlining and a small one ends it.
const ACHAR* AcDbMText::paragraphBreak() { return L"\\P"; }
const ACHAR* AcDbMText::lineBreak() { return L"\\P"; }
const ACHAR* AcDbMText::heightChange() { return L"\\H"; }
const ACHAR* AcDbMText::widthChange() { return L"\\W"; }
const ACHAR* AcDbMText::alignChange() { return L"\\A"; }
const ACHAR* AcDbMText::colorChange() { return L"\\C"; }
const ACHAR* AcDbMText::fontChange() { return L"\\F"; }
const ACHAR* AcDbMText::trackChange() { return L"\\T"; }
const ACHAR* AcDbMText::obliqueChange() { return L"\\Q"; }
const ACHAR* AcDbMText::stackStart() { return L"\\S"; }
const ACHAR* AcDbMText::nonBreakSpace() { return L"\\~"; }
const ACHAR* AcDbMText::blockBegin() { return L"{"; }
const ACHAR* AcDbMText::blockEnd() { return L"}"; }
const ACHAR* AcDbMText::underlineOn() { return L"\\L"; }
const ACHAR* AcDbMText::underlineOff() { return L"\\l"; }
const ACHAR* AcDbMText::overlineOn() { return L"\\O"; }
const ACHAR* AcDbMText::overlineOff() { return L"\\o"; }

AcGePoint3d AcDbMText::location() const
{
  assertReadEnabled();
  return mLocation;
}

Acad::ErrorStatus AcDbMText::setLocation(const AcGePoint3d& location)
{
  if (!finite(location))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mLocation = location;
  return Acad::eOk;
}

AcGeVector3d AcDbMText::normal() const
{
  assertReadEnabled();
  return mNormal;
}

Acad::ErrorStatus AcDbMText::setNormal(const AcGeVector3d& normal)
{
  // A vector of zero length cannot be made a unit normal.
  if (!finite(normal) || normal.isZeroLength())
    return Acad::eInvalidInput;
  assertWriteEnabled();
  // The angle is measured in the old plane before the normal changes, then the direction is
  // rebuilt at that angle in the new plane. So the rotation is kept, and the direction stays
  // perpendicular to the normal.
  const double angle = stdent::angleInPlane(mNormal, mDirection);
  mNormal = normal.normal();
  mDirection = stdent::directionInPlane(mNormal, angle);
  return Acad::eOk;
}

AcGeVector3d AcDbMText::direction() const
{
  assertReadEnabled();
  return mDirection;
}

Acad::ErrorStatus AcDbMText::setDirection(const AcGeVector3d& direction)
{
  if (!finite(direction) || direction.isZeroLength())
    return Acad::eInvalidInput;
  assertWriteEnabled();
  // Any part along the normal is dropped, so the direction read back can differ from the one
  // given.
  mDirection = inPlane(mNormal, direction);
  return Acad::eOk;
}

double AcDbMText::rotation() const
{
  assertReadEnabled();
  // No angle is stored; it is worked out from the direction, so setRotation and setDirection
  // replace each other's result.
  return stdent::angleInPlane(mNormal, mDirection);
}

Acad::ErrorStatus AcDbMText::setRotation(double rotation)
{
  if (!std::isfinite(rotation))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mDirection = stdent::directionInPlane(mNormal, rotation);
  return Acad::eOk;
}

double AcDbMText::width() const
{
  assertReadEnabled();
  return mWidth;
}

Acad::ErrorStatus AcDbMText::setWidth(double width)
{
  // Zero is a valid width. The negated comparison also refuses NaN, for which each comparison is
  // false.
  if (!(width >= 0.0) || !std::isfinite(width))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mWidth = width;
  return Acad::eOk;
}

double AcDbMText::textHeight() const
{
  assertReadEnabled();
  return mHeight;
}

Acad::ErrorStatus AcDbMText::setTextHeight(double height)
{
  // Zero is refused here, unlike for the width; both file readers make the same test.
  if (!(height > 0.0) || !std::isfinite(height))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mHeight = height;
  return Acad::eOk;
}

AcDbMText::AttachmentPoint AcDbMText::attachment() const
{
  assertReadEnabled();
  return mAttachment;
}

Acad::ErrorStatus AcDbMText::setAttachment(AttachmentPoint attachment)
{
  // The nine values have to stay numbered in sequence, since boxOf works out the column and the
  // row from the number.
  if (attachment < kTopLeft || attachment > kBottomRight)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mAttachment = attachment;
  return Acad::eOk;
}

AcDbMText::FlowDirection AcDbMText::flowDirection() const
{
  assertReadEnabled();
  return mFlow;
}

Acad::ErrorStatus AcDbMText::setFlowDirection(FlowDirection direction)
{
  if (direction < kLtoR || direction > kByStyle)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mFlow = direction;
  return Acad::eOk;
}

AcDbObjectId AcDbMText::textStyle() const
{
  assertReadEnabled();
  return mStyle;
}

Acad::ErrorStatus AcDbMText::setTextStyle(AcDbObjectId styleId)
{
  assertWriteEnabled();
  // A null id is accepted: it stays null through both file forms until subSetDatabaseDefaults
  // fills it in.
  mStyle = styleId;
  return Acad::eOk;
}

ACHAR* AcDbMText::contents() const
{
  assertReadEnabled();
  // Returns a copy that the caller owns and frees with acutDelString.
  return acutNewString(mContents.c_str());
}

int AcDbMText::setContents(const ACHAR* text)
{
  assertWriteEnabled();
  mContents = text != nullptr ? text : L"";
  // The length counts the format codes too, not just the characters that show.
  return static_cast<int>(mContents.size());
}

bool AcDbMText::backgroundFillOn() const
{
  assertReadEnabled();
  // Bit 1 switches the fill on, and bit 2 chooses the drawing background's colour in place of
  // mFillColor.
  return (mFillFlags & 1) != 0;
}

Acad::ErrorStatus AcDbMText::setBackgroundFill(bool enable)
{
  assertWriteEnabled();
  // Touches bit 1 alone: flags of 2 become 3 when switched on and 2 again when switched off, so
  // the choice of colour is kept.
  mFillFlags = enable ? (mFillFlags | 1) : (mFillFlags & ~1);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::getBackgroundFillColor(AcCmColor& color) const
{
  assertReadEnabled();
  color = mFillColor;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setBackgroundFillColor(const AcCmColor& color)
{
  assertWriteEnabled();
  mFillColor = color;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::getBackgroundScaleFactor(double& scale) const
{
  assertReadEnabled();
  scale = mFillScale;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setBackgroundScaleFactor(const double scale)
{
  // The factor 1 gives a fill the size of the text box; larger ones add a margin. NaN fails the
  // test as well.
  if (!(scale >= 1.0 && scale <= 5.0))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mFillScale = scale;
  return Acad::eOk;
}

bool AcDbMText::useBackgroundColorOn() const
{
  assertReadEnabled();
  return (mFillFlags & 2) != 0;
}

Acad::ErrorStatus AcDbMText::setUseBackgroundColor(bool enable)
{
  assertWriteEnabled();
  // Has a visible effect only while bit 1 is set, as subWorldDraw looks at this bit inside the
  // fill branch.
  mFillFlags = enable ? (mFillFlags | 2) : (mFillFlags & ~2);
  return Acad::eOk;
}

namespace {

// Nothing is cached, so each call lays out the whole text again. Code that needs several measures
// does better to keep one Layout, as subWorldDraw does.
plat::db::mtext::Layout layoutOf(const std::wstring& contents, double height, double width)
{
  plat::db::mtext::Format base;
  base.height = height;
  return plat::db::mtext::layout(contents, base, width);
}

// The text box of a laid out text at its attachment point.
void boxOf(const plat::db::mtext::Layout& lay, AcDbMText::AttachmentPoint attachment, double& left, double& bottom,
           double& right, double& top)
{
  // Attachment 5 gives 4 % 3 = 1 and 4 / 3 = 1, the centre of the middle row. A layout 10 wide and
  // 4 high then reaches from -5 to 5 across and from 2 down to -2, relative to the location.
  const int column = (static_cast<int>(attachment) - 1) % 3;  // 0 left, 1 centre, 2 right
  const int row = (static_cast<int>(attachment) - 1) / 3;     // 0 top, 1 middle, 2 bottom
  left = -0.5 * column * lay.width;
  right = left + lay.width;
  top = 0.5 * row * lay.height;
  bottom = top - lay.height;
}

}  // namespace

double AcDbMText::actualWidth() const
{
  assertReadEnabled();
  // This is the width the laid out text takes, as opposed to mWidth, which is the width given to
  // the layout.
  return layoutOf(mContents, mHeight, mWidth).width;
}

double AcDbMText::actualHeight() const
{
  assertReadEnabled();
  return layoutOf(mContents, mHeight, mWidth).height;
}

void AcDbMText::axes(AcGeVector3d& xAxis, AcGeVector3d& yAxis) const
{
  xAxis = mDirection;
  // Normal cross direction points up the text. It has unit length without normalising, because the
  // direction is a unit vector at right angles to the normal.
  yAxis = stdent::unitNormal(mNormal).crossProduct(xAxis);
}

void AcDbMText::box(double& left, double& bottom, double& right, double& top) const
{
  // The four results are distances along the text's own axes from the location, not drawing
  // coordinates.
  boxOf(layoutOf(mContents, mHeight, mWidth), mAttachment, left, bottom, right, top);
}

void AcDbMText::getBoundingPoints(AcGePoint3dArray& points) const
{
  assertReadEnabled();
  double left, bottom, right, top;
  box(left, bottom, right, top);
  AcGeVector3d x, y;
  axes(x, y);
  // Empties the caller's array first. The points come as top left, top right, bottom left, bottom
  // right; this does not go round the outline, so subWorldDraw builds its own corners for the
  // fill.
  points.setLogicalLength(0);
  points.append(mLocation + x * left + y * top);
  points.append(mLocation + x * right + y * top);
  points.append(mLocation + x * left + y * bottom);
  points.append(mLocation + x * right + y * bottom);
}

Adesk::Boolean AcDbMText::isPlanar() const
{
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbMText::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
  assertReadEnabled();
  plane = AcGePlane(mLocation, stdent::unitNormal(mNormal));
  planarity = AcDb::kPlanar;
  return Acad::eOk;
}

void AcDbMText::getEcs(AcGeMatrix3d& retVal) const
{
  assertReadEnabled();
  // Built from the normal alone, so neither the location nor the rotation enters.
  retVal.setToPlaneToWorld(mNormal);
}

Adesk::Boolean AcDbMText::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  if (worldDraw == nullptr)
    return Adesk::kTrue;
  // Laid out once for the box and the lines.
  const auto lay = layoutOf(mContents, mHeight, mWidth);
  double left, bottom, right, top;
  boxOf(lay, mAttachment, left, bottom, right, top);
  AcGeVector3d x, y;
  axes(x, y);
  const AcGeVector3d n = stdent::unitNormal(mNormal);
  AcGiWorldGeometry& geometry = worldDraw->geometry();

  // The fill is drawn before the text, which would otherwise be covered by it.
  if (mFillFlags & 1) {
    // A factor of 1.5 with a text height of 2 gives a margin of 1 on each side.
    const double margin = (mFillScale - 1.0) * mHeight;
    // Listed round the outline, as a polygon needs them.
    const AcGePoint3d corners[4] = {
        mLocation + x * (left - margin) + y * (bottom - margin),
        mLocation + x * (right + margin) + y * (bottom - margin),
        mLocation + x * (right + margin) + y * (top + margin),
        mLocation + x * (left - margin) + y * (top + margin),
    };
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    // The traits also apply to whatever is drawn next, so the old ones are saved here.
    const AcCmEntityColor oldColor = traits.trueColor();
    const AcGiFillType oldFill = traits.fillType();
    if (mFillFlags & 2) {
      // Asked for at each drawing, so the fill takes the background colour in force at that
      // moment.
      AcColorSettings colors{};
      acedGetCurrentColors(&colors);
      traits.setTrueColor(AcCmEntityColor(GetRValue(colors.dwGfxModelBkColor), GetGValue(colors.dwGfxModelBkColor),
                                          GetBValue(colors.dwGfxModelBkColor)));
    } else {
      traits.setTrueColor(mFillColor.entityColor());
    }
    traits.setFillType(kAcGiFillAlways);
    const bool stop = geometry.polygon(4, corners);
    // Put back before the stop is acted on, so that both ways out restore them and the text is not
    // drawn in the fill's colour.
    traits.setFillType(oldFill);
    traits.setTrueColor(oldColor);
    if (stop)
      return Adesk::kTrue;
  }

  const int column = (static_cast<int>(mAttachment) - 1) % 3;
  for (const auto& line : lay.lines) {
    const double lineLeft = left + 0.5 * column * (lay.width - line.width);
    // The layout measures baselines downwards from the top of the box, hence the subtraction.
    const double baseline = top - line.baseline;
    for (const auto& run : line.runs) {
      const AcGePoint3d origin = mLocation + x * (lineLeft + run.x) + y * baseline;
      if (!run.stacked) {
        // A style is made for each run, since height, width factor and tracking can change within
        // a line.
        AcGiTextStyle style = stdent::giTextStyle(mStyle, run.format.height, run.format.widthFactor, 0.0);
        style.setTrackingPercent(run.format.tracking);
        if (geometry.text(origin, n, x, run.text.c_str(), -1, Adesk::kTrue, style))
          return Adesk::kTrue;
        continue;
      }
      // A stacked run has two texts of half the height, the upper one raised by that half. With a
      // height of 2, each is 1 high and the upper one starts 1 above the baseline.
      const double half = 0.5 * run.format.height;
      AcGiTextStyle style = stdent::giTextStyle(mStyle, half, run.format.widthFactor, 0.0);
      style.setTrackingPercent(run.format.tracking);
      // If the upper text asks to stop, the || leaves the lower one undrawn.
      if (geometry.text(origin + y * half, n, x, run.text.c_str(), -1, Adesk::kTrue, style) ||
          geometry.text(origin, n, x, run.bottom.c_str(), -1, Adesk::kTrue, style))
        return Adesk::kTrue;
    }
  }
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbMText::subGetGeomExtents(AcDbExtents& extents) const
{
  AcGePoint3dArray corners;
  getBoundingPoints(corners);
  // The box is built from the four corners because a turned text is not parallel to the world
  // axes.
  AcDbExtents result;
  for (int i = 0; i < corners.length(); ++i)
    result.addPoint(corners[i]);
  extents = result;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::subTransformBy(const AcGeMatrix3d& xform)
{
  // The axes are taken from the old normal and direction, before either is replaced.
  AcGeVector3d x, y;
  axes(x, y);
  // Works on a copy, as transformBy changes the vector it is called on.
  const AcGeVector3d x2 = AcGeVector3d(x).transformBy(xform);
  const AcGeVector3d y2 = AcGeVector3d(y).transformBy(xform);
  // The normal comes from the transformed axes and is not transformed itself, so a mirroring shows
  // in it: with x turned to (-1, 0, 0) and y kept at (0, 1, 0) it becomes (0, 0, -1).
  const AcGeVector3d n2 = x2.crossProduct(y2);
  const double xLen = x2.length();
  const double area = n2.length();
  // A transform that flattens the text to a line or a point is refused before anything changes; it
  // would also lead to a division by zero below.
  if (!(xLen > 0.0) || !(area > 0.0))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  // The area over the base length is the height of the sheared box. With x going to (2, 0, 0) and
  // y to (1, 3, 0), the area is 6 and the height factor 6 / 2 = 3; the slant itself is dropped.
  const double upScale = area / xLen;
  mLocation.transformBy(xform);
  mNormal = n2 / area;
  mDirection = x2 / xLen;
  mHeight *= upScale;
  // The width runs along the direction and the height across it, so they take different factors
  // when the scaling is uneven.
  mWidth *= xLen;
  return Acad::eOk;
}

void AcDbMText::subSetDatabaseDefaults(AcDbDatabase* db)
{
  AcDbEntity::subSetDatabaseDefaults(db);
  // A style that has already been set is kept; only a null one is replaced by the database's
  // current style.
  if (db != nullptr && mStyle.isNull())
    mStyle = db->textstyle();
}

Acad::ErrorStatus AcDbMText::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // dwgInFields reads these fields in the same order, so both have to change together.
  filer->writeInt16(kCurrentVersion);
  filer->writePoint3d(mLocation);
  filer->writeVector3d(mNormal);
  filer->writeVector3d(mDirection);
  filer->writeDouble(mWidth);
  filer->writeDouble(mHeight);
  filer->writeInt16(static_cast<Adesk::Int16>(mAttachment));
  filer->writeInt16(static_cast<Adesk::Int16>(mFlow));
  filer->writeString(mContents.c_str());
  filer->writeHardPointerId(mStyle);
  filer->writeInt32(mFillFlags);
  filer->writeUInt32(mFillColor.color());
  filer->writeDouble(mFillScale);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbMText::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = stdent::readVersion(filer, kCurrentVersion)) != Acad::eOk)
      return es;
    // The locals keep this class's members unchanged when the record turns out to be short or
    // invalid.
    AcGePoint3d location;
    AcGeVector3d normal, direction;
    double width = 0.0, height = 0.0, scale = 0.0;
    Adesk::Int16 attachment = 0, flow = 0;
    std::wstring contents;
    AcDbHardPointerId style;
    Adesk::Int32 flags = 0;
    Adesk::UInt32 color = 0;
    filer->readPoint3d(&location);
    filer->readVector3d(&normal);
    filer->readVector3d(&direction);
    filer->readDouble(&width);
    filer->readDouble(&height);
    filer->readInt16(&attachment);
    filer->readInt16(&flow);
    plat::readText(filer, contents);
    filer->readHardPointerId(&style);
    filer->readInt32(&flags);
    filer->readUInt32(&color);
    filer->readDouble(&scale);
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    // The comparisons of height and width are negated so that NaN is refused too.
    if (attachment < kTopLeft || attachment > kBottomRight || flow < kLtoR || flow > kByStyle || !(height > 0.0) ||
        !(width >= 0.0) || !normal.isUnitLength() || !direction.isUnitLength() || !direction.isPerpendicularTo(normal))
      return Acad::eDwgObjectImproperlyRead;  // a text keeps a unit normal and a unit direction in its plane
    mLocation = location;
    mNormal = normal;
    mDirection = direction;
    mWidth = width;
    mHeight = height;
    mAttachment = static_cast<AttachmentPoint>(attachment);
    mFlow = static_cast<FlowDirection>(flow);
    mContents = std::move(contents);
    mStyle = style;
    plat::takeLink(this, mStyle, plat::LinkKind::TextStyle);
    // Drops all bits but the two this class uses.
    mFillFlags = flags & 3;
    mFillColor.setColor(color);
    // A factor outside 1 to 5 does not fail the record but becomes 1.5, so a stored 0 is read as
    // 1.5. The DXF reader does the same.
    mFillScale = scale >= 1.0 && scale <= 5.0 ? scale : 1.5;
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbMText::dxfOutFields(AcDbDxfFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbMText");
  filer->writePoint3d(AcDb::kDxfXCoord, mLocation);
  filer->writeDouble(AcDb::kDxfTxtSize, mHeight);
  // A width of 0 is left out, and dxfInFields starts from 0, so it reads back unchanged.
  if (mWidth > 0.0)
    filer->writeDouble(static_cast<AcDb::DxfCode>(41), mWidth);
  filer->writeInt16(static_cast<AcDb::DxfCode>(71), static_cast<Adesk::Int16>(mAttachment));
  filer->writeInt16(static_cast<AcDb::DxfCode>(72), static_cast<Adesk::Int16>(mFlow));
  std::size_t at = 0;
  // Contents of 600 characters give two pieces of 250 and leave 100 for the last group. Exactly
  // 250 give no piece, since the test is for more than that.
  while (mContents.size() - at > kDxfPiece) {
    filer->writeString(static_cast<AcDb::DxfCode>(3), mContents.substr(at, kDxfPiece).c_str());
    at += kDxfPiece;
  }
  // Written for empty contents as well, and after the pieces, as the reader joins them in front of
  // it.
  filer->writeString(AcDb::kDxfText, mContents.substr(at).c_str());
  // A text without a style has no style group, as its binary record
  // keeps a null style: both read back alike.
  if (const std::wstring style = stdent::textStyleName(mStyle); !style.empty())
    filer->writeString(AcDb::kDxfTextStyleName, style.c_str());
  filer->writeVector3d(AcDb::kDxfNormalX, mNormal);
  filer->writeVector3d(static_cast<AcDb::DxfCode>(11), mDirection);
  // Without either bit the fill's colour and factor are not written, and a reader falls back on
  // its defaults.
  if (mFillFlags != 0) {
    filer->writeInt32(static_cast<AcDb::DxfCode>(90), mFillFlags);
    filer->writeInt16(static_cast<AcDb::DxfCode>(63), mFillColor.colorIndex());
    // A true colour is written in addition to the index, packed as red, green, blue: (255, 128, 0)
    // gives 16744448.
    if (mFillColor.isByColor())
      filer->writeInt32(static_cast<AcDb::DxfCode>(421),
                        static_cast<Adesk::Int32>((mFillColor.red() << 16) | (mFillColor.green() << 8) |
                                                  mFillColor.blue()));
    filer->writeDouble(static_cast<AcDb::DxfCode>(45), mFillScale);
    filer->writeInt32(static_cast<AcDb::DxfCode>(441), 0);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbMText::dxfInFields(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  namespace dxf = plat::db::dxf;
  // Needed to look up the text style by its name; the filer's own database is preferred.
  AcDbDatabase* db = filer->database() != nullptr ? filer->database() : databaseToUse();
  AcGePoint3d location;
  AcGeVector3d normal = AcGeVector3d::kZAxis, direction = AcGeVector3d::kXAxis;
  bool hasDirection = false;
  // The height starts from the present one, which therefore stays when the file has no height
  // group. The other values start from fixed defaults.
  double width = 0.0, height = mHeight, scale = 1.5, rotation = 0.0;
  // The -1 marks a colour the file does not give, since 0 is a value of its own both as an index
  // and as a true colour.
  int attachment = kTopLeft, flow = kLtoR, flags = 0, colorIndex = -1, rgb = -1;
  std::vector<std::wstring> chunks;  // the text's leading parts (3), before its last one (1)
  std::wstring last, styleName;
  es = dxf::readSubclass(filer, L"AcDbMText",
                         {{AcDb::kDxfXCoord, &location},
                          {AcDb::kDxfTxtSize, &height},
                          {41, &width},
                          {71, &attachment},
                          {72, &flow},
                          {3, &chunks},
                          {AcDb::kDxfText, &last},
                          {AcDb::kDxfTextStyleName, &styleName},
                          {AcDb::kDxfNormalX, &normal},
                          {11, &direction, dxf::kOptional, &hasDirection},
                          {AcDb::kDxfAngle, &rotation},
                          {90, &flags},
                          {63, &colorIndex},
                          {421, &rgb},
                          {45, &scale}});
  if (es != Acad::eOk)
    return es;
  // The pieces are joined in the order they were read, with the last part behind them, which
  // undoes the split in dxfOutFields.
  std::wstring contents;
  for (const std::wstring& chunk : chunks)
    contents += chunk;
  contents += last;
  const AcDbObjectId style = stdent::textStyleNamed(db, styleName);
  // The file gives degrees: 90 becomes about 1.5708.
  rotation = plat::db::curve::radiansFromDxf(rotation);
  AcCmColor color;
  if (colorIndex >= 0)
    color.setColorIndex(static_cast<Adesk::Int16>(colorIndex));
  // Comes after the index, so a true colour wins when the file has both. Each cast keeps the low 8
  // bits: 16744448 splits into 255, 128 and 0.
  if (rgb >= 0)
    color.setRGB(static_cast<Adesk::UInt8>(rgb >> 16), static_cast<Adesk::UInt8>(rgb >> 8), static_cast<Adesk::UInt8>(rgb));
  if (attachment < kTopLeft || attachment > kBottomRight)
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: attachment %d out of range", attachment);
  // An unknown flow becomes left to right, while an unknown attachment just above fails the read.
  if (flow < kLtoR || flow > kByStyle)
    flow = kLtoR;
  AcGeVector3d unitNormal;
  if (!(height > 0.0) || !(width >= 0.0) || normal.isZeroLength() || !stdent::unitFromFile(normal, unitNormal))
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: text height, width or normal invalid");
  // A direction, or else the rotation, that is not finite makes no direction
  // in the plane: the binary reader would refuse what came of it.
  AcGeVector3d unitDirection;
  // A usable direction takes precedence over the rotation; with a missing or zero one the rotation
  // decides.
  const bool byDirection = hasDirection && !direction.isZeroLength();
  if (byDirection ? !stdent::unitFromFile(direction, unitDirection) : !std::isfinite(rotation))
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: text direction invalid");
  // Members are set only from here on, after the checks. The normal goes first, because the
  // direction on the next line is computed from it.
  mNormal = unitNormal;
  mDirection = byDirection ? inPlane(mNormal, unitDirection) : stdent::directionInPlane(mNormal, rotation);
  mLocation = location;
  mWidth = width;
  mHeight = height;
  mAttachment = static_cast<AttachmentPoint>(attachment);
  mFlow = static_cast<FlowDirection>(flow);
  mContents = contents;
  mStyle = style;
  mFillFlags = flags & 3;
  mFillColor = color;
  mFillScale = scale >= 1.0 && scale <= 5.0 ? scale : 1.5;
  return filer->filerStatus();
}
