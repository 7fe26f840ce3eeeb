// The line position symbol: placement beside its line, the line with its
// arrowheads, transform, intersection, its list text and its records.
#include "KRV_CPosLine.h"

#include "KRV_CInfoDialogBase.h"
#include "gm_common.h"
#include "gm_filing.h"
#include "krv_postools.h"

#include "krv_setupaccess.h"
#include "krvostream.h"
#include "krvrxuti_dbx.h"

#include "db/dbline.h"
#include "db/dbray.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "krv_versionrule.h"

using krv::gm::checkStatus;

ACRX_DXF_DEFINE_MEMBERS(KRV_CPosLine, KRV_CPosSymbol, 31, 81, 0, KRV_LINIENPOSITIONIERUNG, TEKORAL_DBX)

namespace {

constexpr const char* kSrc = "gm/dbx/src/posline";
// Separates this class's DXF fields from those of its base. The reader looks for the same text
// that the writer puts out, so both use this constant.
constexpr const wchar_t* kSubclass = L"KRV_CPosLine";
// In radians, equal to 18 degrees. It is applied to both sides of the line, so an arrowhead opens
// by 36 degrees.
constexpr double kBarbAngle = 0.3141592653589793;
const CLSID kLineClassId = {0xB5176368, 0x2010, 0x40E8, {0xBF, 0x5D, 0xC6, 0xDA, 0xBC, 0x4B, 0x96, 0x2B}};

AcDb::DxfCode code(int c) { return static_cast<AcDb::DxfCode>(c); }

}  // namespace

KRV_CPosLine::KRV_CPosLine() : KRV_CPosLinear(false) {}

const Adesk::Int32& KRV_CPosLine::get_bArrow() const
{
  assertReadEnabled();
  return bArrow;
}

void KRV_CPosLine::put_bArrow(Adesk::Int32 value)
{
  assertWriteEnabled();
  bArrow = value;
}

// The pointer is tested first because the id is written through it. The answer is the same for
// every object of this class.
Acad::ErrorStatus KRV_CPosLine::subGetClassID(CLSID* clsid) const
{
  if (!clsid) return Acad::eNullObjectPointer;
  *clsid = kLineClassId;
  return Acad::eOk;
}

// A line of zero length has no direction: the symbol then stands at its
// start and keeps its x direction.
void KRV_CPosLine::setSymbolPosition()
{
  assertWriteEnabled();
  const AcGeVector3d d = lineDirection();
  // Done before the test for a freely placed symbol, so even a symbol that keeps its position
  // turns with its line.
  if (!d.isZeroLength()) m_Xdir = d;
  if (moveSymbolFree) return;
  if (d.isZeroLength()) {
    Position = StartPoint;
    return;
  }
  // The point on the line that the symbol belongs to. On a line from (0,0) to (10,0) with
  // SymbolDist 3 it is (3,0) for a moved symbol, and otherwise the middle, (5,0).
  const AcGePoint3d anchor =
      StartPoint + d * (moveSymbol ? SymbolDist : 0.5 * (EndPoint - StartPoint).length());
  // Points across the line within the symbol's plane: normal (0,0,1) and direction (1,0,0) give
  // (0,1,0).
  const AcGeVector3d p = m_Normal.crossProduct(d);
  double rad = 0.0, width = 0.0, height = 0.0, angle = 0.0;
  getRadWidthHeight(rad, width, height, angle);
  // The outline is a temporary entity that this method owns, so each way out below deletes it.
  AcDbEntity* outline = nullptr;
  KRVCPositioningStyle::Shape shape = Shape;
  getSymbEnt(anchor, angle, rad, width, height, outline, shape);
  // A line running along the normal gives no direction across it. Here, as without an outline,
  // Position stays as it was.
  if (!outline || p.isZeroLength()) {
    delete outline;
    return;
  }
  // The ray measures how far the outline reaches from the anchor across the line. Moving the
  // symbol by that distance puts its edge on the line: a circle of radius 2 around (5,0) is hit at
  // (5,2), which becomes Position. Without a hit nothing moves.
  AcDbRay ray;
  ray.setBasePoint(anchor);
  ray.setUnitDir(p.normal());
  AcGePoint3dArray hits;
  intersectEntities(&ray, outline, AcDb::kOnBothOperands, hits);
  delete outline;
  if (hits.length() > 0) Position = anchor + p * anchor.distanceTo(hits[0]);
}

void KRV_CPosLine::commonDraw(AcGiCommonDraw* draw, const AcDbObjectId& viewportId)
{
  assertReadEnabled();
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  // Raised once, so the line and its arrowheads share one selection marker and are picked as one
  // piece. Color and marker have to be set before the geometry they apply to.
  ++m_markerCounter;
  traits.setColor(static_cast<Adesk::UInt16>(ColSymbol));
  traits.setSelectionMarker(m_markerCounter);
  const auto segment = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
    const AcGePoint3d pts[2] = {a, b};
    draw->rawGeometry()->polyline(2, pts, nullptr, -1);
  };
  segment(StartPoint, EndPoint);
  // Two paper millimetres in drawing units, so a scale of 50 gives barbs 100 units long. A symbol
  // outside any database has no setup of its own, and its length comes from the working database.
  const double length = database() ? 2.0 * getmmScale(database(), viewportId)
                                   : krv_scaleFacFromMeter(0.1, acdbHostApplicationServices()->workingDatabase());
  // The line is already drawn at this point; the value 1 alone adds arrowheads.
  if (bArrow != 1) return;
  // rotateBy changes the vector it is called on, so a copy of m_Xdir is turned. The barbs follow
  // m_Xdir and not the end points, and therefore rely on it having been kept in step with the
  // line.
  const AcGeVector3d up = AcGeVector3d(m_Xdir).rotateBy(kBarbAngle, m_Normal).normal();
  const AcGeVector3d down = AcGeVector3d(m_Xdir).rotateBy(-kBarbAngle, m_Normal).normal();
  segment(StartPoint, StartPoint + up * length);
  // Subtracting turns the barb back towards the start. With length 1 and a line along x ending at
  // (10,0), this one ends near (9.05,-0.31).
  segment(EndPoint, EndPoint - up * length);
  segment(StartPoint, StartPoint + down * length);
  segment(EndPoint, EndPoint - down * length);
}

Acad::ErrorStatus KRV_CPosLine::subTransformBy(const AcGeMatrix3d& xform)
{
  assertWriteEnabled();
  StartPoint.transformBy(xform);
  EndPoint.transformBy(xform);
  const AcGeVector3d d = EndPoint - StartPoint;
  // Needed here because a freely placed symbol does not go through setSymbolPosition below. A line
  // shrunk to a point keeps its old direction.
  if (!d.isZeroLength()) m_Xdir = d.normal();
  // A free position is data of its own and is transformed like the end points. Otherwise it is
  // derived again from the transformed line, so that the symbol keeps touching it.
  if (moveSymbolFree)
    Position.transformBy(xform);
  else
    setSymbolPosition();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CPosLine::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                 AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                 Adesk::GsMarker otherGsMarker) const
{
  // The symbol's own hits are collected in points first and those of the line are added after
  // them. The arrowheads take no part.
  KRV_CPosSymbol::subIntersectWith(other, type, points, static_cast<int>(thisGsMarker),
                                   static_cast<int>(otherGsMarker));
  // A temporary line that is never added to a database; it lends its intersection code, including
  // the handling of type.
  AcDbLine line(StartPoint, EndPoint);
  return line.intersectWith(other, type, points, thisGsMarker, otherGsMarker);
}

KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CPosLine& line)
{
  stream << "\n" << L"StartPoint" << ":     " << line.StartPoint << "\n";
  stream << L"EndPoint" << ":       " << line.EndPoint << "\n";
  stream << L"Symboldist" << ":     " << line.SymbolDist << "\n";
  stream << L"MoveSymbolFree" << ": " << static_cast<int>(line.moveSymbolFree) << "\n";
  stream << L"MoveSymbol" << ":     " << static_cast<int>(line.moveSymbol) << "\n";
  stream << "--------------------------------------------------";
  return stream;
}

// The base class writes its part with its own version, and this class then adds a second version
// for its own fields. The order has to match dwgInFields.
Acad::ErrorStatus KRV_CPosLine::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = KRV_CPosSymbol::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  es = filer->writeUInt32(kCurrentVersionNumber);
  if (es != Acad::eOk) return es;
  checkStatus(filer->writePoint3d(StartPoint), kSrc, __LINE__);
  checkStatus(filer->writePoint3d(EndPoint), kSrc, __LINE__);
  // The flags are reduced to true or false here, and the reader turns them back into 1 or 0.
  checkStatus(filer->writeBoolean(moveSymbol ? Adesk::kTrue : Adesk::kFalse), kSrc, __LINE__);
  checkStatus(filer->writeDouble(SymbolDist), kSrc, __LINE__);
  checkStatus(filer->writeBoolean(bArrow ? Adesk::kTrue : Adesk::kFalse), kSrc, __LINE__);
  checkStatus(filer->writeBoolean(moveSymbolFree ? Adesk::kTrue : Adesk::kFalse), kSrc, __LINE__);
  formEndOut(filer, kSrc);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CPosLine::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  Acad::ErrorStatus es = KRV_CPosSymbol::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  Adesk::UInt32 version = 0;
  es = filer->readUInt32(&version);
  if (es != Acad::eOk) return es;
  // Only this class's version is judged here; the base class has already read its own part.
  if (krv::isNewerVersion(version, kCurrentVersionNumber)) return Acad::eMakeMeProxy;
  checkStatus(filer->readPoint3d(&StartPoint), kSrc, __LINE__);
  checkStatus(filer->readPoint3d(&EndPoint), kSrc, __LINE__);
  Adesk::Boolean flag = Adesk::kFalse;
  checkStatus(filer->readBoolean(&flag), kSrc, __LINE__);
  moveSymbol = flag ? 1 : 0;
  checkStatus(filer->readDouble(&SymbolDist), kSrc, __LINE__);
  // Records before version 2 lack both flags. They are set here because the object may already
  // hold other values, and such a symbol has arrowheads and stays tied to its line.
  bArrow = 1;
  moveSymbolFree = 0;
  if (version >= 2) {
    checkStatus(filer->readBoolean(&flag), kSrc, __LINE__);
    bArrow = flag ? 1 : 0;
    checkStatus(filer->readBoolean(&flag), kSrc, __LINE__);
    moveSymbolFree = flag ? 1 : 0;
  }
  // The counterpart of formEndOut, called after the last field of this class so that it starts at
  // the right place in the record.
  formEndIn(filer, version, m_reserved, kSrc);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CPosLine::dxfOutFields(AcDbDxfFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = KRV_CPosSymbol::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  // Each step stores its status in es and tests it in the same expression, so the first failure is
  // the one returned.
  const auto fail = [](Acad::ErrorStatus s) { return s != Acad::eOk; };
  if (fail(es = filer->writeItem(AcDb::kDxfSubclass, kSubclass))) return es;
  if (fail(es = filer->writeUInt32(code(90), kCurrentVersionNumber))) return es;
  // Both points use code 10 and all three flags use code 290, so dxfInFields tells them apart by
  // their order alone.
  if (fail(es = filer->writePoint3d(code(10), StartPoint))) return es;
  if (fail(es = filer->writePoint3d(code(10), EndPoint))) return es;
  if (fail(es = filer->writeBoolean(code(290), moveSymbol ? Adesk::kTrue : Adesk::kFalse))) return es;
  if (fail(es = filer->writeDouble(code(40), SymbolDist))) return es;
  if (fail(es = filer->writeBoolean(code(290), bArrow ? Adesk::kTrue : Adesk::kFalse))) return es;
  if (fail(es = filer->writeBoolean(code(290), moveSymbolFree ? Adesk::kTrue : Adesk::kFalse))) return es;
  formEndOut(filer, kSrc);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CPosLine::dxfInFields(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  Adesk::UInt32 version = 0;
  Acad::ErrorStatus answer = Acad::eOk;
  // The base class reads its part while the arguments are evaluated, before the marker and version
  // of this class are looked at. If the record cannot be continued, answer holds the status to
  // return.
  if (!dxfFormStart(filer, KRV_CPosSymbol::dxfInFields(filer), kSubclass, kCurrentVersionNumber, version, answer))
    return answer;
  DxfItems items(filer, kSrc, krv::gm::kDxfRules);
  items.point(StartPoint, code(10), __LINE__);
  items.point(EndPoint, code(10), __LINE__);
  krv::gm::readFlag(items, moveSymbol, code(290), __LINE__);
  items.real(SymbolDist, code(40), __LINE__);
  // The same starting values as in the DWG record, for versions without these two flags.
  bArrow = 1;
  moveSymbolFree = 0;
  if (version >= 2) {
    krv::gm::readFlag(items, bArrow, code(290), __LINE__);
    krv::gm::readFlag(items, moveSymbolFree, code(290), __LINE__);
  }
  // After a failed item the position in the record is no longer known, so the closing part is not
  // read.
  if (items.failed()) return filer->filerStatus();
  formEndIn(items, version, m_reserved);
  return filer->filerStatus();
}
