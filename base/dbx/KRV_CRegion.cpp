// The region entity: its data, label placement, drawing and filing.
#include "KRV_CRegion.h"

#include "KRV_CSaveProxyDbx.h"
#include "krv_basecheck.h"
#include "krvdxfitems.h"
#include "krvlabeltext.h"
#include "krvregion_curve.h"
#include "krvsecscale_records.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"
#include "db/dbucs.h"
#include "dbextents.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitextstyle.h"
#include "win/codepage.h"
#include "krv_versionrule.h"

#include <cstring>
#include <string>

ACRX_DXF_DEFINE_MEMBERS(KRV_CRegion, AcDbPolyline, 31, 81, 0, KRV_CREGIONLWPOLYLINE, KRV_OE_LOADER_201)

using krv::base::guardCritical;
using krv::base::kSrcSsc;
using krv::base::reportCriticalError;
using krv::base::statusCheck;

namespace {

// The label a DWG record of version 0 or 1 holds in a block of 128 bytes:
// 8-bit text in the ANSI code page in files below version 27, UTF-16 text
// otherwise, up to the first zero or the end of the block.
CString oldLabel(const unsigned char (&block)[128], bool wide)
{
  if (!wide) {
    const void* end = std::memchr(block, 0, sizeof block);
    const std::size_t length = end ? static_cast<const unsigned char*>(end) - block : sizeof block;
    return CString(plat::fromAnsi(std::string(reinterpret_cast<const char*>(block), length)).c_str());
  }
  std::u16string units;
  for (std::size_t i = 0; i + 1 < sizeof block; i += 2) {
    const char16_t unit = static_cast<char16_t>(block[i] | (block[i + 1] << 8));
    if (unit == 0) break;
    units.push_back(unit);
  }
  return CString(plat::fromUtf16(units).c_str());
}

}  // namespace

namespace krv {
namespace base {

bool readDxfGroup(AcDbDxfFiler* filer, int code, resbuf& group)
{
  group = resbuf{};
  if (filer->readResBuf(&group) == Acad::eOk && group.restype == code) return true;
  filer->pushBackItem();
  if (code == AcDb::kDxfInt16)
    filer->setError(Acad::eInvalidDxfCode, L"nError: expected object version group code %d", code);
  else
    filer->setError(Acad::eInvalidDxfCode, L"nError: expected group code %d", code);
  return false;
}

}  // namespace base
}  // namespace krv

KRV_CRegion::KRV_CRegion()
    : m_rectangle(0), m_textPt(0, 0, 0), m_textWidth(0.8), m_textHeight(0.0), m_textOffset{0.0, 0.0, 0.0}
{
  m_text = krv_labelText(L"%6.2f", 0.0);
}

KRV_CRegion::~KRV_CRegion() = default;

// ---- construction

void KRV_CRegion::addVertex(unsigned int index, const AcGePoint2d& point)
{
  addVertexAt(index, point, 0.0, -1.0, -1.0, 0);
}

void KRV_CRegion::transformByUcs()
{
  AcGeMatrix3d ucs;
  acdbUcsMatrix(ucs, acdbHostApplicationServices()->workingDatabase());
  transformBy(ucs);
}

int KRV_CRegion::setPoly(const AcArray<AcGePoint2d>& points, int ucs)
{
  for (int i = 0; i < points.length(); ++i) addVertex(static_cast<unsigned int>(i), points[i]);
  setClosed(Adesk::kTrue);
  if (ucs) transformByUcs();
  m_rectangle = 0;
  return 1;
}

int KRV_CRegion::setRect(const AcGePoint2d& first, const AcGePoint2d& second, int ucs)
{
  addVertex(0, AcGePoint2d(first.x, first.y));
  addVertex(1, AcGePoint2d(second.x, first.y));
  addVertex(2, AcGePoint2d(second.x, second.y));
  addVertex(3, AcGePoint2d(first.x, second.y));
  setClosed(Adesk::kTrue);
  if (ucs) transformByUcs();
  m_rectangle = 1;
  return 1;
}

// ---- label placement

void KRV_CRegion::setTextHeight(double height)
{
  m_textHeight = height;
  getTextInsertPoint3d(m_textPt);
  setPtOffset();
}

void KRV_CRegion::boundingBox(AcGePoint3d& minPoint, AcGePoint3d& maxPoint) const
{
  AcDbExtents extents;
  statusCheck(AcDbEntity::getGeomExtents(extents), kSrcSsc, 443);
  minPoint = extents.minPoint();
  maxPoint = extents.maxPoint();
}

void KRV_CRegion::setPtOffset()
{
  AcDbExtents extents;
  statusCheck(AcDbEntity::getGeomExtents(extents), kSrcSsc, 842);
  const AcGeVector3d offset = extents.maxPoint() - m_textPt;
  m_textOffset[0] = offset.x;
  m_textOffset[1] = offset.y;
  m_textOffset[2] = offset.z;
}

void KRV_CRegion::setPtOffset(AcDbExtents& before)
{
  AcDbExtents now;
  statusCheck(AcDbEntity::getGeomExtents(now), kSrcSsc, 851);
  const AcGeVector3d moved = now.maxPoint() - before.maxPoint();
  m_textOffset[0] += moved.x;
  m_textOffset[1] += moved.y;
  m_textOffset[2] += moved.z;
}

void KRV_CRegion::calcTextPt()
{
  AcDbExtents extents;
  statusCheck(AcDbEntity::getGeomExtents(extents), kSrcSsc, 859);
  m_textPt = extents.maxPoint() - AcGeVector3d(m_textOffset[0], m_textOffset[1], m_textOffset[2]);
}

AcGePoint3d KRV_CRegion::calcTextPt2() const
{
  AcDbExtents extents;
  statusCheck(AcDbEntity::getGeomExtents(extents), kSrcSsc, 868);
  return extents.maxPoint() - AcGeVector3d(m_textOffset[0], m_textOffset[1], m_textOffset[2]);
}

int KRV_CRegion::getTextInsertPoint3d(AcGePoint3d& point) const
{
  AcDbExtents extents;
  statusCheck(AcDbEntity::getGeomExtents(extents), kSrcSsc, 805);
  const AcGePoint3d corner = extents.maxPoint();

  AcDbObjectId styleId;
  AcDbTextStyleTable* table = nullptr;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  const Acad::ErrorStatus opened = db ? db->getTextStyleTable(table, AcDb::kForRead) : Acad::eNoDatabase;
  statusCheck(opened, kSrcSsc, 817);
  if (table) {
    statusCheck(table->getAt(L"STANDARD", styleId), kSrcSsc, 820);
    statusCheck(table->close(), kSrcSsc, 821);
  }

  AcDbText text(corner, m_text.GetString(), styleId, m_textHeight, 0.0);
  statusCheck(text.setWidthFactor(m_textWidth), kSrcSsc, 826);
  AcDbExtents box;
  statusCheck(text.getGeomExtents(box), kSrcSsc, 827);
  point.set(corner.x - (box.maxPoint().x - corner.x), corner.y - (box.maxPoint().y - corner.y), corner.z);
  return 1;
}

int KRV_CRegion::getEdgePoints3d(AcArray<AcGePoint3d>& points) const
{
  if (!m_rectangle) {
    points.setLogicalLength(0);
    return 1;
  }
  for (unsigned int k = 0; k < 4; ++k) {
    AcGePoint3d from, to;
    getPointAt(k, from);
    getPointAt((k + 1) % 4, to);
    points.append(from + (to - from) * 0.5);
  }
  return 1;
}

int KRV_CRegion::getMovePoint3d(AcGePoint3d&) const { return 0; }

short KRV_CRegion::isPointInside(AcGePoint3d& point) const
{
  AcDbExtents extents;
  statusCheck(AcDbEntity::getGeomExtents(extents), kSrcSsc, 457);
  const AcGePoint3d& lo = extents.minPoint();
  const AcGePoint3d& hi = extents.maxPoint();
  if (point.x < lo.x || point.x > hi.x || point.y < lo.y || point.y > hi.y) return 0;
  if (objectId().isNull()) return -1;
  return krv_isPointInsideCurve(this, point) == 1 ? 1 : 0;
}

// ---- drawing

Adesk::Boolean KRV_CRegion::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  static bool reported = false;
  try {
    assertReadEnabled();
    return worldDraw->regenType() == kAcGiSaveWorldForProxy;
  } catch (...) {
    reportCriticalError(reported);
    return Adesk::kFalse;
  }
}

void KRV_CRegion::drawLabel(AcGiGeometry& geometry)
{
  AcGiTextStyle style;
  fromAcDbTextStyle(style, L"Standard");
  style.setTextSize(m_textHeight);
  style.setXScale(m_textWidth);
  geometry.text(m_textPt, AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0), m_text.GetString(), -1, Adesk::kFalse,
                style);
}

void KRV_CRegion::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  try {
    assertReadEnabled();
    if (viewportDraw->regenAbort()) return;
    if (viewportDraw->regenType() != kAcGiRegenTypeInvalid) AcDbPolyline::subViewportDraw(viewportDraw);
    calcTextPt();
    drawLabel(viewportDraw->geometry());
  } catch (...) {
  }
}

void KRV_CRegion::drawProxy(AcGiWorldDraw* worldDraw)
{
  const unsigned int count = numVerts();
  const unsigned int segments = count == 0 ? 0 : (isClosed() ? count : count - 1);
  double normal[3] = {this->normal().x, this->normal().y, this->normal().z};
  for (unsigned int i = 0; i < segments; ++i) {
    const unsigned int from = i % count, to = (i + 1) % count;
    AcGePoint2d a, b;
    getPointAt(from, a);
    getPointAt(to, b);
    double start[3] = {a.x, a.y, elevation()}, end[3] = {b.x, b.y, elevation()};
    acdbEcs2Wcs(start, start, normal, false);
    acdbEcs2Wcs(end, end, normal, false);
    const AcGePoint3d p0(start[0], start[1], start[2]), p1(end[0], end[1], end[2]);
    double bulge = 0.0;
    getBulgeAt(from, bulge);
    if (bulge > 0.0 || bulge < 0.0) {
      // The parameters of the segment's own ends: the closing segment ends
      // at parameter count, not at the 0 of the first vertex.
      const double t0 = from, t1 = to == 0 ? count : to;
      AcGePoint3d middle;
      getPointAtParam((t0 + t1) * 0.5, middle);
      worldDraw->geometry().circularArc(p0, middle, p1, kAcGiArcSimple);
    } else {
      const AcGePoint3d points[2] = {p0, p1};
      worldDraw->geometry().polyline(2, points, nullptr, -1);
    }
  }
  calcTextPt();
  drawLabel(worldDraw->geometry());
}

void KRV_CRegion::saveAs(AcGiWorldDraw* worldDraw, AcDb::SaveType)
{
  static bool reported = false;
  try {
    if (krv_getSaveProxy()) drawProxy(worldDraw);
  } catch (...) {
    reportCriticalError(reported);
  }
}

void KRV_CRegion::subList() const
{
  static bool reported = false;
  try {
    assertReadEnabled();
    AcDbEntity::subList();
  } catch (...) {
    reportCriticalError(reported);
  }
}

// ---- filing

Acad::ErrorStatus KRV_CRegion::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return guardCritical(reported, [&] {
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbPolyline::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeUInt16(kCurrentVersion);
    filer->writeInt16(static_cast<Adesk::Int16>(m_rectangle));
    filer->writeString(m_text.GetString());
    filer->writePoint3d(m_textPt);
    filer->writeDouble(m_textHeight);
    filer->writeDouble(m_textWidth);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CRegion::readDwg(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  const Acad::ErrorStatus es = AcDbPolyline::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  Adesk::UInt16 version = 0;
  filer->readUInt16(&version);
  if (krv::isNewerVersion(version, kCurrentVersion)) return Acad::eMakeMeProxy;
  Adesk::Int16 rectangle = 0;
  filer->readInt16(&rectangle);
  m_rectangle = rectangle;
  if (version >= 2) {
    AcString text;
    statusCheck(filer->readString(text), kSrcSsc, 1001);
    m_text = text.kwszPtr();
  } else {
    unsigned char block[128] = {};
    if (filer->readBytes(block, sizeof block) == Acad::eOk) {
      AcDb::AcDbDwgVersion dwgVersion = AcDb::kDHL_CURRENT;
      AcDb::MaintenanceReleaseVersion maintenance = AcDb::kMReleaseCurrent;
      filer->dwgVersion(dwgVersion, maintenance);
      m_text = oldLabel(block, static_cast<int>(dwgVersion) >= 27);
    }
  }
  filer->readPoint3d(&m_textPt);
  filer->readDouble(&m_textHeight);
  filer->readDouble(&m_textWidth);
  setPtOffset();
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CRegion::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  krv::base::forgetScaleRecord(objectId());
  return guardCritical(reported, [&] { return readDwg(filer); });
}

Acad::ErrorStatus KRV_CRegion::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return guardCritical(reported, [&] {
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbPolyline::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"KRV_CRegion");
    filer->writeUInt16(AcDb::kDxfInt16, kCurrentVersion);
    filer->writeBoolean(static_cast<AcDb::DxfCode>(71), m_rectangle ? Adesk::kTrue : Adesk::kFalse);
    filer->writeString(AcDb::kDxfText, m_text.GetString());
    filer->writePoint3d(AcDb::kDxfXCoord, m_textPt);
    filer->writeDouble(static_cast<AcDb::DxfCode>(41), m_textHeight);
    filer->writeDouble(static_cast<AcDb::DxfCode>(42), m_textWidth);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CRegion::readDxf(AcDbDxfFiler* filer)
{
  using krv::base::readDxfGroup;
  assertWriteEnabled();
  if (AcDbPolyline::dxfInFields(filer) != Acad::eOk) return filer->filerStatus();
  if (!filer->atSubclassData(L"KRV_CRegion")) return krv::base::passOverRecord(filer);
  resbuf group{};
  if (!readDxfGroup(filer, AcDb::kDxfInt16, group)) return filer->filerStatus();
  if (static_cast<Adesk::UInt16>(group.resval.rint) > kCurrentVersion) return Acad::eMakeMeProxy;
  if (!readDxfGroup(filer, 71, group)) return filer->filerStatus();
  m_rectangle = group.resval.rint;
  if (!readDxfGroup(filer, AcDb::kDxfText, group)) return filer->filerStatus();
  m_text = group.resval.rstring ? group.resval.rstring : L"";
  if (!readDxfGroup(filer, AcDb::kDxfXCoord, group)) return filer->filerStatus();
  m_textPt.set(group.resval.rpoint[0], group.resval.rpoint[1], group.resval.rpoint[2]);
  if (!readDxfGroup(filer, 41, group)) return filer->filerStatus();
  m_textHeight = group.resval.rreal;
  if (!readDxfGroup(filer, 42, group)) return filer->filerStatus();
  m_textWidth = group.resval.rreal;
  setPtOffset();
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CRegion::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  krv::base::forgetScaleRecord(objectId());
  return guardCritical(reported, [&] { return readDxf(filer); });
}

Acad::ErrorStatus KRV_CRegion::subClose()
{
  if (isWriteEnabled()) krv::base::forgetScaleRecord(objectId());
  return AcDbPolyline::subClose();
}

// ---- for the derived regions

void KRV_CRegion::copyPolyline(const AcDbPolyline* source)
{
  setPropertiesFrom(source, Adesk::kTrue);
  setNormal(source->normal());
  setElevation(source->elevation());
  setThickness(source->thickness());
  for (unsigned int i = 0; i < source->numVerts(); ++i) {
    AcGePoint2d point;
    double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
    source->getPointAt(i, point);
    source->getBulgeAt(i, bulge);
    source->getWidthsAt(i, startWidth, endWidth);
    addVertexAt(i, point, bulge, startWidth, endWidth);
  }
  setClosed(Adesk::kTrue);
}

void KRV_CRegion::enterInto(AcArray<AcDbObjectId>& list, bool hasValue) const
{
  const AcDbObjectId id = objectId();
  if (!id.isValid()) return;
  if (id.database() != acdbHostApplicationServices()->workingDatabase()) return;
  if (list.contains(id)) return;
  if (!hasValue) return;
  list.append(id);
}
