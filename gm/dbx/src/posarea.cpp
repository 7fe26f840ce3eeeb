// The area position symbol: placement on its line, the line in two pieces
// up to the outline, the load arrows, transform, intersection and its
// records.
#include "KRV_CPosArea.h"

#include "gm_common.h"
#include "gm_filing.h"

#include "krv_setupaccess.h"
#include "krvrxuti_dbx.h"

#include "db/dbhostapp.h"
#include "db/dbline.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "krv_versionrule.h"

using krv::gm::checkStatus;

// Drawings identify stored objects by the class and DXF names given here, so renaming either one
// cuts existing symbols off from this class.
ACRX_DXF_DEFINE_MEMBERS(KRV_CPosArea, KRV_CPosSymbol, 31, 81, 0, KRV_FLAECHENPOSITIONIERUNG, TEKORAL_DBX)

namespace {

constexpr const char* kSrc = "gm/dbx/src/posarea";
constexpr const wchar_t* kSubclass = L"KRV_CPosArea";
// Pi/10 in radians, or 18 degrees: the angle between an arrow's shaft and each of its two barbs.
constexpr double kBarbAngle = 0.3141592653589793;
const CLSID kAreaClassId = {0xB5176369, 0x2010, 0x40E8, {0xBF, 0x5D, 0xC6, 0xDA, 0xBC, 0x4B, 0x96, 0x2B}};

AcDb::DxfCode code(int c) { return static_cast<AcDb::DxfCode>(c); }
// Any nonzero value is filed as true and read back as 1, so a flag of 2 doesn't survive a round
// trip as 2.
Adesk::Boolean asBoolean(Adesk::Int32 v) { return v ? Adesk::kTrue : Adesk::kFalse; }

// The first point where the line from `from` to `to` meets the outline.
bool firstHit(const AcDbEntity* outline, const AcGePoint3d& from, const AcGePoint3d& to, AcGePoint3d& hit)
{
  // The line is a temporary outside any database. With kOnBothOperands neither operand is
  // extended, so a hit must lie between the two points. On a miss `hit` stays untouched, which
  // linePieces relies on.
  AcDbLine line(from, to);
  AcGePoint3dArray hits;
  line.intersectWith(outline, AcDb::kOnBothOperands, hits);
  if (hits.isEmpty()) return false;
  hit = hits[0];
  return true;
}

}  // namespace

KRV_CPosArea::KRV_CPosArea() : KRV_CPosLinear(true) {}

// Besides checking the open mode, assertWriteEnabled records undo data, so it has to come before
// the assignment. The getters return a reference to the member itself: it shows later changes and
// must not outlive the object.
#define KRV_AREA_FIELD(TYPE, NAME)                   \
  const TYPE& KRV_CPosArea::get_##NAME() const       \
  {                                                  \
    assertReadEnabled();                             \
    return NAME;                                     \
  }                                                  \
  void KRV_CPosArea::put_##NAME(const TYPE& value)   \
  {                                                  \
    assertWriteEnabled();                            \
    NAME = value;                                    \
  }

KRV_AREA_FIELD(AcGeVector3d, LoadXdir)
KRV_AREA_FIELD(AcGeVector3d, LoadYdir)
KRV_AREA_FIELD(Adesk::Int32, Load_N)
KRV_AREA_FIELD(Adesk::Int32, Load_W)
KRV_AREA_FIELD(Adesk::Int32, Load_S)
KRV_AREA_FIELD(Adesk::Int32, Load_E)

#undef KRV_AREA_FIELD

Acad::ErrorStatus KRV_CPosArea::subGetClassID(CLSID* clsid) const
{
  if (!clsid) return Acad::eNullObjectPointer;
  *clsid = kAreaClassId;
  return Acad::eOk;
}

// A line of zero length has no direction: the symbol then stands at its
// start and keeps its x direction.
void KRV_CPosArea::setSymbolPosition()
{
  assertWriteEnabled();
  // A freely moved symbol keeps both its position and its x direction, whatever happens to the
  // line.
  if (moveSymbolFree) return;
  const AcGeVector3d d = lineDirection();
  if (d.isZeroLength()) {
    Position = StartPoint;
    return;
  }
  m_Xdir = d;
  // SymbolDist counts from the start point. For a line from (0,0) to (10,0) with direction (1,0),
  // the symbol stands at (5,0) by default, and at (3,0) with moveSymbol set and a SymbolDist of 3.
  Position = StartPoint + d * (moveSymbol ? SymbolDist : 0.5 * (EndPoint - StartPoint).length());
}

// The first piece runs from the start point, the second from the end point;
// each ends where the line from the symbol to its end point meets the
// outline, or keeps the end the piece before found.
void KRV_CPosArea::linePieces(const AcDbEntity* outline, AcGePoint3d pieces[2][2]) const
{
  // In each piece, index 0 is the outer end and index 1 the end at the symbol. For a line from 0
  // to 10 with a circle of radius 1 at 5, the pieces are 0 to 4 and 10 to 6. Without an outline
  // both pieces are the full line from start to end.
  AcGePoint3d a = StartPoint, b = EndPoint;
  if (outline) firstHit(outline, Position, StartPoint, b);
  pieces[0][0] = a;
  pieces[0][1] = b;
  if (outline) {
    a = EndPoint;
    firstHit(outline, Position, EndPoint, b);
  }
  pieces[1][0] = a;
  pieces[1][1] = b;
}

void KRV_CPosArea::commonDraw(AcGiCommonDraw* draw, const AcDbObjectId&)
{
  try {
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    // Both line pieces share one selection marker and the load arrows share the next, so line and
    // arrows can be told apart when picked. The counter runs on from the value it already has.
    ++m_markerCounter;
    traits.setColor(static_cast<Adesk::UInt16>(ColSymbol));
    traits.setSelectionMarker(m_markerCounter);
    // With no shape and an empty label there is nothing to leave room for, so the line is drawn
    // through the symbol position uncut.
    const bool useOutline = symbEnt && !(Shape == KRVCPositioningStyle::kNoShape && strLabel.IsEmpty());
    AcGePoint3d pieces[2][2];
    linePieces(useOutline ? symbEnt : nullptr, pieces);
    for (const auto& piece : pieces) draw->rawGeometry()->polyline(2, piece, nullptr, -1);
    if (!(Load_N || Load_W || Load_S || Load_E)) return;
    ++m_markerCounter;
    traits.setColor(static_cast<Adesk::UInt16>(ColSymbol));
    traits.setSelectionMarker(m_markerCounter);
    if (Load_N) drawLoadArrow(LoadYdir, draw);
    if (Load_W) drawLoadArrow(-LoadXdir, draw);
    if (Load_S) drawLoadArrow(-LoadYdir, draw);
    if (Load_E) drawLoadArrow(LoadXdir, draw);
  } catch (...) {
  }
}

void KRV_CPosArea::drawLoadArrow(const AcGeVector3d& direction, AcGiCommonDraw* draw)
{
  if (!symbEnt) return;
  const double s = m_scaleFactor;
  const double reach = krv_scaleFacFromMeter(100.0, acdbHostApplicationServices()->workingDatabase());
  AcGePoint3d p0;
  // The ray just has to be long enough to leave the symbol; where it crosses the outline the arrow
  // begins. If it meets nothing, no arrow is drawn.
  if (!firstHit(symbEnt, Position, Position + direction * reach, p0)) return;
  // The arrow points away from the symbol: the shaft runs outward from the outline, and the barbs
  // lie back from its tip p1.
  const AcGePoint3d p1 = p0 + direction * (3.0 * s);
  const auto segment = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
    const AcGePoint3d pts[2] = {a, b};
    draw->rawGeometry()->polyline(2, pts, nullptr, -1);
  };
  segment(p0, p1);
  // rotateBy changes the vector it is called on, hence the copy of `direction`. For a unit
  // direction along x and a scale factor of 1, the barbs end about 1.90 behind the tip and 0.62 to
  // either side, on a shaft 3 long.
  const AcGeVector3d plus = AcGeVector3d(direction).rotateBy(kBarbAngle, m_Normal);
  const AcGeVector3d minus = AcGeVector3d(direction).rotateBy(-kBarbAngle, m_Normal);
  segment(p1, p1 - plus * (2.0 * s));
  segment(p1, p1 - minus * (2.0 * s));
}

Acad::ErrorStatus KRV_CPosArea::subTransformBy(const AcGeMatrix3d& xform)
{
  assertWriteEnabled();
  StartPoint.transformBy(xform);
  EndPoint.transformBy(xform);
  const AcGeVector3d d = EndPoint - StartPoint;
  // If the line has shrunk to a point, the old x direction stays, as in setSymbolPosition.
  if (!d.isZeroLength()) m_Xdir = d.normal();
  // The end points must be transformed by now, because setSymbolPosition derives the position from
  // them. A free symbol has no such tie and is moved by the matrix itself.
  if (moveSymbolFree)
    Position.transformBy(xform);
  else
    setSymbolPosition();
  // Vectors ignore the translation in the matrix: a plain move leaves the load directions alone,
  // while a rotation turns them with the symbol.
  LoadYdir.transformBy(xform);
  LoadXdir.transformBy(xform);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CPosArea::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                 AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                 Adesk::GsMarker otherGsMarker) const
{
  KRV_CPosSymbol::subIntersectWith(other, type, points, static_cast<int>(thisGsMarker),
                                   static_cast<int>(otherGsMarker));
  double rad = 0.0, width = 0.0, height = 0.0, angle = 0.0;
  getRadWidthHeight(rad, width, height, angle);
  AcDbEntity* outline = nullptr;
  KRVCPositioningStyle::Shape shape = Shape;
  // The outline is built afresh for the current size and angle instead of being taken from
  // symbEnt, which the drawing code uses. This method owns it and deletes it once the pieces are
  // cut. If it stays null, linePieces gives the full line and the delete does nothing.
  getSymbEnt(Position, angle, rad, width, height, outline, shape);
  AcGePoint3d pieces[2][2];
  linePieces(outline, pieces);
  delete outline;
  Acad::ErrorStatus es = Acad::eOk;
  for (const auto& piece : pieces) {
    AcDbLine line(piece[0], piece[1]);
    // intersectWith appends, so the hits of the two pieces join those the base class has already
    // put into `points`.
    es = line.intersectWith(other, type, points, thisGsMarker, otherGsMarker);
  }
  return es;
}

Acad::ErrorStatus KRV_CPosArea::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = KRV_CPosSymbol::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  // The version comes right after the base class's data and before the first field, so that
  // dwgInFields can turn a record down before reading any of it.
  es = filer->writeUInt32(kCurrentVersionNumber);
  if (es != Acad::eOk) return es;
  // From here on, order is the whole format: the DWG stream carries no tags. A change in this
  // sequence needs the same change in dwgInFields, and a new version number if older records must
  // stay readable.
  checkStatus(filer->writePoint3d(StartPoint), kSrc, __LINE__);
  checkStatus(filer->writePoint3d(EndPoint), kSrc, __LINE__);
  checkStatus(filer->writeBoolean(asBoolean(moveSymbol)), kSrc, __LINE__);
  checkStatus(filer->writeDouble(SymbolDist), kSrc, __LINE__);
  checkStatus(filer->writeBoolean(asBoolean(moveSymbolFree)), kSrc, __LINE__);
  checkStatus(filer->writeVector3d(LoadXdir), kSrc, __LINE__);
  checkStatus(filer->writeVector3d(LoadYdir), kSrc, __LINE__);
  // The order north, west, south, east is the same in all four filing methods.
  for (Adesk::Int32 flag : {Load_N, Load_W, Load_S, Load_E})
    checkStatus(filer->writeBoolean(asBoolean(flag)), kSrc, __LINE__);
  formEndOut(filer, kSrc);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CPosArea::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  Acad::ErrorStatus es = KRV_CPosSymbol::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  Adesk::UInt32 version = 0;
  es = filer->readUInt32(&version);
  if (es != Acad::eOk) return es;
  // eMakeMeProxy makes the host keep a record from a newer version as a proxy, with its data
  // intact, instead of having it misread here.
  if (krv::isNewerVersion(version, kCurrentVersionNumber)) return Acad::eMakeMeProxy;
  // The filer needs an Adesk::Boolean, while the members are Adesk::Int32, so the value passes
  // through a local of the right type. The line number is a parameter so that a failure is
  // reported at the call and not inside the lambda.
  const auto readFlag = [&](Adesk::Int32& field, int line) {
    Adesk::Boolean flag = Adesk::kFalse;
    checkStatus(filer->readBoolean(&flag), kSrc, line);
    field = flag ? 1 : 0;
  };
  checkStatus(filer->readPoint3d(&StartPoint), kSrc, __LINE__);
  checkStatus(filer->readPoint3d(&EndPoint), kSrc, __LINE__);
  readFlag(moveSymbol, __LINE__);
  checkStatus(filer->readDouble(&SymbolDist), kSrc, __LINE__);
  readFlag(moveSymbolFree, __LINE__);
  checkStatus(filer->readVector3d(&LoadXdir), kSrc, __LINE__);
  checkStatus(filer->readVector3d(&LoadYdir), kSrc, __LINE__);
  for (Adesk::Int32* flag : {&Load_N, &Load_W, &Load_S, &Load_E}) readFlag(*flag, __LINE__);
  formEndIn(filer, version, m_reserved, kSrc);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CPosArea::dxfOutFields(AcDbDxfFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = KRV_CPosSymbol::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  const auto fail = [](Acad::ErrorStatus s) { return s != Acad::eOk; };
  // The subclass marker separates this class's groups from those of the base class, and
  // dxfInFields looks for the same string.
  if (fail(es = filer->writeItem(AcDb::kDxfSubclass, kSubclass))) return es;
  if (fail(es = filer->writeUInt32(code(90), kCurrentVersionNumber))) return es;
  // Group codes repeat: 10 and 210 occur twice and 290 six times. Only their order tells the
  // values apart, so the reader must ask for them in this same sequence. Unlike the DWG output,
  // writing stops at the first error.
  if (fail(es = filer->writePoint3d(code(10), StartPoint))) return es;
  if (fail(es = filer->writePoint3d(code(10), EndPoint))) return es;
  if (fail(es = filer->writeBoolean(code(290), asBoolean(moveSymbol)))) return es;
  if (fail(es = filer->writeDouble(code(40), SymbolDist))) return es;
  if (fail(es = filer->writeBoolean(code(290), asBoolean(moveSymbolFree)))) return es;
  if (fail(es = filer->writeVector3d(code(210), LoadXdir))) return es;
  if (fail(es = filer->writeVector3d(code(210), LoadYdir))) return es;
  for (Adesk::Int32 flag : {Load_N, Load_W, Load_S, Load_E})
    if (fail(es = filer->writeBoolean(code(290), asBoolean(flag)))) return es;
  formEndOut(filer, kSrc);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CPosArea::dxfInFields(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  Adesk::UInt32 version = 0;
  Acad::ErrorStatus answer = Acad::eOk;
  // The base class reads its part first, as an argument of this call, and its status goes into the
  // check. On false, `answer` holds the status to hand back, and no member of this class has been
  // touched.
  if (!dxfFormStart(filer, KRV_CPosSymbol::dxfInFields(filer), kSubclass, kCurrentVersionNumber, version, answer))
    return answer;
  DxfItems items(filer, kSrc, krv::gm::kDxfRules);
  items.point(StartPoint, code(10), __LINE__);
  items.point(EndPoint, code(10), __LINE__);
  krv::gm::readFlag(items, moveSymbol, code(290), __LINE__);
  items.real(SymbolDist, code(40), __LINE__);
  krv::gm::readFlag(items, moveSymbolFree, code(290), __LINE__);
  items.vector(LoadXdir, code(210), __LINE__);
  items.vector(LoadYdir, code(210), __LINE__);
  for (Adesk::Int32* flag : {&Load_N, &Load_W, &Load_S, &Load_E}) krv::gm::readFlag(items, *flag, code(290), __LINE__);
  // After a failed item the filer's status is returned at once, without going on to the end of the
  // record.
  if (items.failed()) return filer->filerStatus();
  formEndIn(items, version, m_reserved);
  return filer->filerStatus();
}
