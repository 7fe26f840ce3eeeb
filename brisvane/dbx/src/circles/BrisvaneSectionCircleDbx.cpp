// The section circle: its circle, from the drawing or given, record and
// drawing.
#include "KRV_YqxsectionCircle.h"

#include "KRV_YqxCommon.h"
#include "circles/yqxCircleParts.h"
#include "krv_checkstatus.h"

#include "KRV_VUVTransactionManager.h"

#include "db/dbcircle.h"

ACRX_DXF_DEFINE_MEMBERS(KRV_YqxsectionCircle, KRV_GeomCurve, 31, 81, 0, KRV_YQX_SECTION_CIRCLE,
                        KRV_OE_LOADER_201)

namespace {

// The source the module's reports name for this class.
constexpr const char* kSrc = "brisvane/dbx/BrisvaneSectionCircleDbx";

}  // namespace

KRV_YqxsectionCircle::KRV_YqxsectionCircle() = default;

KRV_YqxsectionCircle::KRV_YqxsectionCircle(krv::Blob& record, AcGePoint3d centre, AcGeVector3d normal,
                                                           double radius, const int& birth, const int& death)
{
  replaceCurve(krv::yqx::newCircle(centre, normal, radius));
  m_stageBirth = birth;
  m_stageDeath = death;
  setBlob(record);
}

// The drawing's circle stays where it is; its copy becomes this one's.
KRV_YqxsectionCircle::KRV_YqxsectionCircle(AcDbObjectId circleId, const CString& kind)
{
  try {
    KRV_VUVTransactionManager scope;
    AcDbObject* object = nullptr;
    const Acad::ErrorStatus es = scope.getObject(object, circleId, AcDb::kForRead, false, false);
    KRV_YQX_REPORT_AT(es, kSrc);
    if (es == Acad::eOk && object && object->isKindOf(AcDbCircle::desc())) {
      const auto* circle = static_cast<const AcDbCircle*>(object);
      replaceCurve(krv::yqx::newCircle(circle->center(), circle->normal(), circle->radius()));
    }
  } catch (...) {
    static bool reported = false;
    krv::yqx::reportCriticalError(reported);
  }
  addBlob(kind);
}

KRV_YqxsectionCircle::~KRV_YqxsectionCircle() = default;

krv::Blob KRV_YqxsectionCircle::getBlob() const
{
  assertReadEnabled();
  return m_record;
}

void KRV_YqxsectionCircle::setElemType(const CString& type)
{
  assertWriteEnabled();
  m_elemType = type;
}

void KRV_YqxsectionCircle::setBlob(krv::Blob& record)
{
  assertWriteEnabled();
  if (&record != &m_record) m_record = record;
}

void KRV_YqxsectionCircle::addBlob(const CString& kind)
{
  assertWriteEnabled();
  m_record = krv::yqx::sectionCircleRecord(center(), radius(), kind);
}

AcGePoint3d KRV_YqxsectionCircle::center() const
{
  assertReadEnabled();
  const AcDbCircle* circle = krv::yqx::wrappedCircle(*this);
  return circle ? circle->center() : AcGePoint3d::kOrigin;
}

double KRV_YqxsectionCircle::radius() const
{
  assertReadEnabled();
  const AcDbCircle* circle = krv::yqx::wrappedCircle(*this);
  return circle ? circle->radius() : 0.0;
}

long KRV_YqxsectionCircle::getConstructionStageBirth() const
{
  assertReadEnabled();
  return m_stageBirth;
}

void KRV_YqxsectionCircle::setConstructionStageBirth(const int& stage)
{
  assertWriteEnabled();
  m_stageBirth = stage;
}

long KRV_YqxsectionCircle::getConstructionStageDeath() const
{
  assertReadEnabled();
  return m_stageDeath;
}

void KRV_YqxsectionCircle::setConstructionStageDeath(const int& stage)
{
  assertWriteEnabled();
  m_stageDeath = stage;
}

Adesk::Boolean KRV_YqxsectionCircle::subWorldDraw(AcGiWorldDraw* draw)
{
  const wchar_t* material = m_elemType == L"KreisAussparung" ? L"Global" : L"Korvalis_StructuralArea";
  if (!krv::yqx::drawShadedDisc(draw, *this, material)) KRV_GeomCurve::subWorldDraw(draw);
  return Adesk::kFalse;
}

Acad::ErrorStatus KRV_YqxsectionCircle::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  const Acad::ErrorStatus es = KRV_GeomCurve::dwgOutFields(filer);
  if (!krv::arx::checkErrorStatusEqual(es, Acad::eOk, "errorStatus", kSrc, __LINE__)) return es;
  return krv::yqx::writeCircleFields(filer, m_record, m_stageBirth, m_stageDeath, kSrc);
}

Acad::ErrorStatus KRV_YqxsectionCircle::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  const Acad::ErrorStatus es = KRV_GeomCurve::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  return krv::yqx::readCircleFields(filer, m_record, m_stageBirth, m_stageDeath, kSrc);
}
