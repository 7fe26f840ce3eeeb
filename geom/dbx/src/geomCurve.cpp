// KRV_GeomCurve: the wrapped curve, its replacement and copies, the DWG
// record and the class registration; the module tolerance.
#include "geomCurve.h"

#include "geomFiling.h"
#include "krv_versionwarn.h"

#include "SmartAssert.h"
#include "db/dbarc.h"
#include "db/dbcircle.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbspline.h"
#include "filer/dwgfiler.h"
#include "rx/rxboiler.h"

namespace krv {
namespace geom {

// Registers the class below AcDbCurve, which is what cast(), isA() and desc() rely on. Drawings
// store the class by its name, so renaming it would leave saved objects unrecognised.
ACRX_DXF_DEFINE_MEMBERS(KRV_GeomCurve, AcDbCurve, 31, 81, 0, KRV_GEOM_CURVE, KRV_OE_LOADER_201)

AcGeTol& gTol()
{
  // Built once, on first use. The function returns a reference that can be changed, so setting a
  // new tolerance through it affects every user of gTol().
  static AcGeTol tol = [] {
    AcGeTol t;
    t.setEqualPoint(0.001);
    t.setEqualVector(0.001);
    return t;
  }();
  return tol;
}

// Maps a curve to the kind this module can hold. CT_LAST stands for no curve as well as for an
// unsupported class. For a wrapper the answer is the kind of the curve inside it.
CurveType typeFromCurve(const AcDbCurve* curve)
{
  if (!curve)
    return CT_LAST;
  if (curve->isKindOf(AcDbLine::desc()))
    return CT_LINE;
  if (curve->isKindOf(AcDbArc::desc()))
    return CT_ARC;
  if (curve->isKindOf(AcDbCircle::desc()))
    return CT_CIRCLE;
  if (curve->isKindOf(AcDbPolyline::desc()))
    return CT_POLYLINE;
  if (curve->isKindOf(AcDbSpline::desc()))
    return CT_SPLINE;
  if (const KRV_GeomCurve* geom = KRV_GeomCurve::cast(curve))
    return geom->getCurveType();
  return CT_LAST;
}

KRV_GeomCurve::KRV_GeomCurve() = default;

KRV_GeomCurve::KRV_GeomCurve(boost::shared_ptr<AcDbCurve> curve) { replaceCurve(curve); }

// Copies the pointer, not the curve: afterwards both objects hold the same curve, and an edit
// through one shows in the other. Use copyCurve where a separate curve is needed.
KRV_GeomCurve& KRV_GeomCurve::operator=(const KRV_GeomCurve& other)
{
  m_curveType = other.m_curveType;
  m_curve = other.m_curve;
  return *this;
}

KRV_GeomCurve::~KRV_GeomCurve() { m_curve.reset(); }

std::unique_ptr<KRV_GeomCurve> KRV_GeomCurve::create(boost::shared_ptr<AcDbCurve> curve)
{
  // A null curve takes the default constructor because the other one calls replaceCurve, which
  // asserts on null.
  return curve ? std::make_unique<KRV_GeomCurve>(curve) : std::make_unique<KRV_GeomCurve>();
}

// Makes an empty curve of the given kind for dwgInFields to fill. CT_LAST and unknown values are
// reported and give null.
boost::shared_ptr<AcDbCurve> KRV_GeomCurve::createCurve(CurveType type)
{
  switch (type) {
  case CT_LINE: return boost::shared_ptr<AcDbCurve>(new AcDbLine);
  case CT_SPLINE: return boost::shared_ptr<AcDbCurve>(new AcDbSpline);
  case CT_ARC: return boost::shared_ptr<AcDbCurve>(new AcDbArc);
  case CT_CIRCLE: return boost::shared_ptr<AcDbCurve>(new AcDbCircle);
  case CT_POLYLINE: return boost::shared_ptr<AcDbCurve>(new AcDbPolyline);
  default: break;
  }
  const int ct = type;
  smartassert::createSmartAssert("1==0").setFileContext(__FILE__, __LINE__).printValue(ct, std::string("ct")).debug("unhandled curve type");
  return {};
}

// Takes over a curve and sets its type to match, so that the two stay in step. On null or an
// unsupported class it returns false and the present curve stays.
bool KRV_GeomCurve::replaceCurve(boost::shared_ptr<AcDbCurve> newCurve)
{
  assertWriteEnabled();
  KRV_ASSERT(newCurve);
  if (!newCurve)
    return false;
  // A wrapper is not nested: its inner curve moves here and the wrapper is left empty. Given
  // itself, the object stays as it is, since the steps below would clear its own curve.
  if (KRV_GeomCurve* other = KRV_GeomCurve::cast(newCurve.get())) {
    if (other != this) {
      m_curve = other->m_curve;
      m_curveType = other->m_curveType;
      other->m_curve.reset();
      other->m_curveType = CT_LAST;
    }
    return true;
  }
  const CurveType ct = typeFromCurve(newCurve.get());
  if (ct == CT_LAST) {
    const int ctValue = ct;
    smartassert::createSmartAssert("ct != CT_LAST")
        .setFileContext(__FILE__, __LINE__)
        .printValue(ctValue, std::string("ct"))
        .printValue(std::wstring(newCurve->isA()->name()), std::string("newCurve->isA()->name()"))
        .debug("unsupported curve type");
    return false;
  }
  m_curve = newCurve;
  m_curveType = ct;
  return true;
}

// Gives the curve up to the caller and leaves this object empty, with the type set back to
// CT_LAST.
boost::shared_ptr<AcDbCurve> KRV_GeomCurve::releaseCurve()
{
  assertReadEnabled();
  boost::shared_ptr<AcDbCurve> curve;
  curve.swap(m_curve);
  m_curveType = CT_LAST;
  return curve;
}

const AcDbCurve* KRV_GeomCurve::getCurve() const
{
  assertReadEnabled();
  return m_curve.get();
}

CurveType KRV_GeomCurve::getCurveType() const
{
  assertReadEnabled();
  return m_curveType;
}

bool KRV_GeomCurve::empty() const
{
  assertReadEnabled();
  return !m_curve;
}

// Returns a new object that the caller owns, or null if clone() gives some other class. copyFrom
// then brings over this object's data.
KRV_GeomCurve* KRV_GeomCurve::makeClone() const
{
  assertReadEnabled();
  KRV_ASSERT(this->desc());
  AcRxObject* object = clone();
  KRV_GeomCurve* clone = KRV_GeomCurve::cast(object);
  KRV_ASSERT(clone);
  if (!clone) {
    delete object;
    return nullptr;
  }
  clone->copyFrom(this);
  return clone;
}

// Writes the record in the order in which dwgInFields reads it: base data, version, type, curve
// flag, curve, reserved chunk and closing magic number. A change in one method needs the same
// change in the other, and a new version if the layout grows.
Acad::ErrorStatus KRV_GeomCurve::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_ASSERT(filer);
  if (!filer)
    return Acad::eNullObjectPointer;
  assertReadEnabled();
  KRV_GEOM_FILE(AcDbCurve::dwgOutFields(filer));
  KRV_GEOM_FILE(filer->writeInt32(kVersion));
  KRV_GEOM_FILE(filer->writeInt16(static_cast<Adesk::Int16>(m_curveType)));
  // The flag tells the reader whether curve data follows; without it an empty object could not be
  // told from a filled one.
  const bool hasCurve = m_curveType != CT_LAST && m_curve;
  KRV_GEOM_FILE(filer->writeBool(hasCurve));
  if (hasCurve) {
    KRV_GEOM_FILE(m_curve->dwgOutFields(filer));
    // After the curve's own fields, the defining values of lines, circles and arcs are written
    // once more as plain numbers. Polylines and splines have no such extra part.
    if (const AcDbLine* line = AcDbLine::cast(m_curve.get())) {
      KRV_GEOM_FILE(filer->writePoint3d(line->startPoint()));
      KRV_GEOM_FILE(filer->writePoint3d(line->endPoint()));
      KRV_GEOM_FILE(filer->writeVector3d(line->normal()));
    } else if (const AcDbCircle* circle = AcDbCircle::cast(m_curve.get())) {
      KRV_GEOM_FILE(filer->writePoint3d(circle->center()));
      KRV_GEOM_FILE(filer->writeVector3d(circle->normal()));
      KRV_GEOM_FILE(filer->writeDouble(circle->radius()));
    } else if (const AcDbArc* arc = AcDbArc::cast(m_curve.get())) {
      KRV_GEOM_FILE(filer->writePoint3d(arc->center()));
      KRV_GEOM_FILE(filer->writeVector3d(arc->normal()));
      KRV_GEOM_FILE(filer->writeDouble(arc->radius()));
      KRV_GEOM_FILE(filer->writeDouble(arc->startAngle()));
      KRV_GEOM_FILE(filer->writeDouble(arc->endAngle()));
    }
  }
  KRV_GEOM_FILE(m_reservedChunk.dwgOutFields(filer));
  KRV_GEOM_FILE(filer->writeInt32(kMagic));
  return Acad::eOk;
}

Acad::ErrorStatus KRV_GeomCurve::dwgInFields(AcDbDwgFiler* filer)
{
  KRV_ASSERT(filer);
  if (!filer)
    return Acad::eNullObjectPointer;
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer); es != Acad::eOk)
    return es;
  Adesk::Int32 version = 0;
  // The version found in the record decides below which extra values are there to read.
  if (const Acad::ErrorStatus es = readRecordVersion(filer, kVersion, version); es != Acad::eOk)
    return es;
  // The old curve goes first, so a record without a curve leaves the object without one.
  m_curve.reset();

  Adesk::Int16 type = 0;
  KRV_GEOM_FILE(filer->readInt16(&type));
  // The raw number is kept in type and the range tests use that, as the enumeration may not hold
  // every stored value.
  m_curveType = static_cast<CurveType>(type);
  if (type > CT_LAST) {
    const int m_curveTypeValue = type;
    smartassert::createSmartAssert("m_curveType <= CT_LAST")
        .setFileContext(__FILE__, __LINE__)
        .printValue(m_curveTypeValue, std::string("m_curveType"))
        .printValue(static_cast<int>(CT_LAST), std::string("CT_LAST"))
        .debug("unsupported type - out of bounds");
  }
  if (type < CT_LINE || type > CT_LAST) {
    // Nothing outside the enumeration stays in the object.
    m_curveType = CT_LAST;
    // eMakeMeProxy tells AutoCAD to keep the object as a proxy instead of using data this code
    // cannot interpret.
    return Acad::eMakeMeProxy;
  }

  bool hasCurve = false;
  KRV_GEOM_FILE(filer->readBool(&hasCurve));
  if (hasCurve) {
    // The type picks the class to create, so it must be known before the curve's fields can be
    // read. CT_LAST with the flag set gives null and ends as a proxy.
    m_curve = createCurve(m_curveType);
    KRV_ASSERT(m_curve != 0);
    if (!m_curve)
      return Acad::eMakeMeProxy;
    KRV_GEOM_FILE(m_curve->dwgInFields(filer));
    if (AcDbLine* line = AcDbLine::cast(m_curve.get())) {
      // The extra values came in step by step: lines from version 1, circles from 3, arcs from 4.
      // A version 2 record thus has them for a line but not for a circle, and reading them there
      // would shift every later field.
      if (version >= 1) {
        AcGePoint3d start, end;
        AcGeVector3d normal;
        KRV_GEOM_FILE(filer->readPoint3d(&start));
        KRV_GEOM_FILE(filer->readPoint3d(&end));
        KRV_GEOM_FILE(filer->readVector3d(&normal));
        line->setStartPoint(start);
        line->setEndPoint(end);
        line->setNormal(normal);
      }
    } else if (AcDbCircle* circle = AcDbCircle::cast(m_curve.get())) {
      if (version >= 3) {
        AcGePoint3d center;
        AcGeVector3d normal;
        double radius = 0.0;
        KRV_GEOM_FILE(filer->readPoint3d(&center));
        KRV_GEOM_FILE(filer->readVector3d(&normal));
        KRV_GEOM_FILE(filer->readDouble(&radius));
        circle->setRadius(radius);
        circle->setCenter(center);
        circle->setNormal(normal);
      }
    } else if (AcDbArc::cast(m_curve.get()) && version >= 4) {
      AcGePoint3d center;
      AcGeVector3d normal;
      double radius = 0.0, startAngle = 0.0, endAngle = 0.0;
      KRV_GEOM_FILE(filer->readPoint3d(&center));
      KRV_GEOM_FILE(filer->readVector3d(&normal));
      KRV_GEOM_FILE(filer->readDouble(&radius));
      KRV_GEOM_FILE(filer->readDouble(&startAngle));
      KRV_GEOM_FILE(filer->readDouble(&endAngle));
      // The arc just read is replaced by one built from the five values; the circle and line above
      // are corrected in place.
      m_curve.reset(new AcDbArc(center, normal, radius, startAngle, endAngle));
    }
  }
  KRV_GEOM_FILE(m_reservedChunk.dwgInFields(filer));
  Adesk::Int32 magicNo = 0;
  KRV_GEOM_FILE(filer->readInt32(&magicNo));
  // The closing number shows whether reading stayed in step with writing. A mismatch is reported
  // with both versions, and the status remains eOk.
  if (magicNo != kMagic) {
    smartassert::createSmartAssert("magicNo == kMagic")
        .setFileContext(__FILE__, __LINE__)
        .printValue(static_cast<int>(kVersion), std::string("kVersion"))
        .printValue(static_cast<int>(version), std::string("version"))
        .printValue(static_cast<int>(kMagic), std::string("kMagic"))
        .printValue(static_cast<int>(magicNo), std::string("magicNo"))
        .debug("filing error");
  }
  return Acad::eOk;
}

}  // namespace geom
}  // namespace krv
