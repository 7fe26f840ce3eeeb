// The shared behaviour of the straight cross-section parts.
#include "yqxSegmentParts.h"

#include "KRV_YqxCommon.h"
#include "KRV_YqxProtExt.h"

#include "KRV_VUVTransactionManager.h"
#include "MovedElements.h"
#include "base.h"
#include "krv_basecheck.h"
#include "geomConvert.h"
#include "geomUtils.h"
#include "krv_blob.h"

#include "db/dbcurve.h"
#include "db/dbline.h"
#include "db/dbplat.h"
#include "db/dbregion.h"
#include "filer/dwgfiler.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "rx/acutmem.h"
#include "win/codepage.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace krv {
namespace yqx {

namespace {

// Builds segmented curves out of drawing entities and gives the cross-section parts their common
// filing, erasing, naming and drawing steps. The ways of adding a line or a drawing curve all end
// in appendCurves, which keeps the chain running in one direction. For areas, drawArea collects
// the sides through the same path, tries drawRegion and falls back to a plain polyline. Checks
// that stop are used where the rest of a record could not be read or written correctly, reporting
// ones where the work can go on.
constexpr unsigned int kAppendFlags =
    geom::KRV_SegmentedCurve::AF_SNAP_ENDPOINT | geom::KRV_SegmentedCurve::AF_NOTIFY_CHANGE;
constexpr unsigned int kCloneMark = 1010;

}  // namespace

void appendCurves(geom::KRV_SegmentedCurve& curve, const AcDbEntity& entity)
{
  geom::CurveList curves;
  geom::extractCurves(&entity, curves);
  for (const auto& c : curves) {
    AcGePoint3d start, end;
    // The first piece has nothing to join and keeps its direction, as does a piece whose end
    // points cannot be read.
    if (!curve.empty() && c->getStartPoint(start) == Acad::eOk && c->getEndPoint(end) == Acad::eOk) {
      const AcGePoint3d last = curve.endPoint();
      // With the chain ending at (10, 0), a piece from (20, 0) to (10, 0) is reversed and then
      // runs on from (10, 0). A piece that starts there, a closed one included, or one that
      // touches the chain with neither end, is left as it is.
      if (!start.isEqualTo(last) && end.isEqualTo(last)) c->reverseCurve();
    }
    curve.appendSegment(geom::KRV_SegmentedCurve::createSegment(c), kAppendFlags);
  }
}

void appendLine(geom::KRV_SegmentedCurve& curve, const AcGePoint3d& from, const AcGePoint3d& to)
{
  const AcDbLine line(from, to);
  appendCurves(curve, line);
}

void appendCurveOf(geom::KRV_SegmentedCurve& curve, const AcDbObjectId& id)
{
  // Must outlive the use of object, which is opened through this transaction and read by
  // appendCurves below.
  KRV_VUVTransactionManager scope;
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus es = scope.getObject(object, id, AcDb::kForRead, false, false);
  KRV_YQX_REPORT(es);
  // The report above does not stop the function, so the status is tested again before the pointer
  // is used.
  if (es == Acad::eOk && object && object->isKindOf(AcDbCurve::desc()))
    appendCurves(curve, *static_cast<const AcDbCurve*>(object));
}

int vertexIndexByName(const VertexNames& names, const CString& name)
{
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

bool vertexPositionByName(const geom::KRV_SegmentedCurve& curve, const VertexNames& names, const CString& name,
                          AcGePoint3d& position)
{
  const int index = vertexIndexByName(names, name);
  // True means only that the name is known. With index 2, or a curve without segments, position is
  // not written, so the caller should give it a value beforehand.
  if (index < 0) return false;
  const geom::KRV_GeomCurve* first = curve.firstSegment();
  if (!first) return true;
  if (index == 0)
    KRV_YQX_REPORT(first->getStartPoint(position));
  else if (index == 1)
    KRV_YQX_REPORT(first->getEndPoint(position));
  return true;
}

void writeVertexNames(AcDbDwgFiler* filer, const VertexNames& names)
{
  KRV_YQX_STOP(filer->writeInt32(static_cast<Adesk::Int32>(names.size())));
  for (const CString& name : names) KRV_YQX_STOP(filer->writeString(static_cast<const wchar_t*>(name)));
}

void readVertexNames(AcDbDwgFiler* filer, VertexNames& names)
{
  Adesk::Int32 count = 0;
  KRV_YQX_STOP(filer->readInt32(&count));
  if (count < 0) KRV_YQX_STOP(Acad::eDwgObjectImproperlyRead);
  // Names are collected apart and swapped in at the end, so a stop on the count leaves the
  // caller's list unchanged.
  VertexNames read;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    ACHAR* text = nullptr;
    const Acad::ErrorStatus es = filer->readString(&text);
    KRV_YQX_REPORT(es);
    // The text is taken over before its buffer is freed. If the second of three reads fails with
    // no text, the list ends with two entries, the first name and an empty one.
    read.emplace_back(text ? text : L"");
    acutDelBuffer(text);
    if (es != Acad::eOk) break;
  }
  names.swap(read);
}

void markCloned(elem::ElementBase& element, const AcDbObject& object, AcDbDatabase* db)
{
  element.setProperties().setValue<bool>(kCloneMark, true);
  // The object's own database takes precedence; db serves only for an object that is in none. With
  // neither, the mark is set but nothing is queued.
  if (AcDbDatabase* own = object.database()) db = own;
  if (!db) return;
  MovedElements::instance(db).queuePostCloneProcessing();
}

Acad::ErrorStatus eraseAndNotify(const std::function<Acad::ErrorStatus()>& hostErase, bool& reported,
                                 const std::function<void()>& notify)
{
  try {
    // Answers eOk without calling either function, so the caller sees a success although the
    // host's erase did not run.
    if (KRV_VUVTransactionManager::getUndoRedoActive()) return Acad::eOk;
    const Acad::ErrorStatus es = hostErase();
    if (es != Acad::eOk) return es;
    notify();
    return Acad::eOk;
  } catch (...) {
    reportCriticalError(reported);
    return Acad::eNotApplicable;
  }
}

bool companionTitle(const Blob& record, CString& title)
{
  KRV_YqxDbxArxProtExt* ext = KRV_YqxDbxArxProtExt::getProtExt();
  // The four-byte number starts at byte 12, so the record needs at least 12 + 4 = 16 bytes.
  if (!ext || !record.data || record.len < 16) return false;
  Adesk::Int32 number = 0;
  std::memcpy(&number, record.data + 12, sizeof(number));
  char buffer[8] = {};
  ext->getNameOfNumber(&number, buffer);
  std::string narrow;
  // The limit of four holds even if the buffer has no zero there. A name filled up with blanks,
  // such as "AB" and two blanks, becomes "AB".
  for (int i = 0; i < 4 && buffer[i] != '\0'; ++i) narrow.push_back(buffer[i]);
  while (!narrow.empty() && narrow.back() == ' ') narrow.pop_back();
  title = CString(plat::fromAnsi(narrow).c_str());
  return true;
}

double arrowSize(double s, double length)
{
  const double a = s * 0.25 * 2.0;
  // For s = 1, a part of length 3 gets 0.5 and one of length 1 gets 0.25; at length 2 both rules
  // give 0.5, so the size does not jump.
  return 2.0 * s > length ? length / 4.0 : a;
}

void stripCorners(const AcGePoint3d& start, const AcGePoint3d& end, double width, AcGePoint3d (&corners)[5])
{
  const AcGeVector3d u = (end - start).normal(AcGeContext::gTol);
  // For a line from (0, 0) to (10, 0) and width 2, n is (0, -1, 0) and the corners are (0, -1),
  // (10, -1), (10, 1), (0, 1) and (0, -1) again. A line parallel to Z has no such normal, as the
  // cross product is zero.
  const AcGeVector3d n = u.crossProduct(AcGeVector3d::kZAxis).normal(AcGeContext::gTol);
  const AcGeVector3d half = n * (width / 2.0);
  corners[0] = start + half;
  corners[1] = end + half;
  corners[2] = end - half;
  corners[3] = start - half;
  corners[4] = corners[0];
}

bool drawRegion(AcGiWorldDraw* draw, const AcDbEntity& outline, const wchar_t* material)
{
  // The region is temporary: it is owned here and freed once it has been drawn.
  std::unique_ptr<AcDbRegion> region(geom::createRegion(outline));
  if (!region) return false;
  region->setMaterial(material, Adesk::kTrue);
  draw->geometry().draw(region.get());
  return true;
}

void drawArea(AcGiWorldDraw* draw, const AcGePoint3d (&corners)[5], const wchar_t* material)
{
  const AcGiRegenType regen = draw->regenType();
  if (regen == kAcGiHideOrShadeCommand || regen == kAcGiShadedDisplay) {
    // The four sides as lines from corner to corner, in the corners' own
    // plane, wherever it lies.
    geom::KRV_SegmentedCurve outline;
    // The fifth corner repeats the first, so i + 1 stays in range and the fourth line closes the
    // outline.
    for (unsigned int i = 0; i < 4; ++i) appendLine(outline, corners[i], corners[i + 1]);
    if (drawRegion(draw, outline, material)) return;
  }
  draw->geometry().polyline(5, corners, nullptr, -1);
}

void queueRegen(const AcDbObject& object)
{
  const AcDbObjectId id = object.objectId();
  acdbQueueForRegen(&id, 1);
}

AcGePoint3d middleInPlane(const AcGePoint3d& a, const AcGePoint3d& b)
{
  return AcGePoint3d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0);
}

}  // namespace yqx
}  // namespace krv
