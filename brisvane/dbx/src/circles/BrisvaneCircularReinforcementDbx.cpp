// The circular reinforcement: its circle, record and drawing.
#include "KRV_YqxcircularReinforcement.h"

#include "KRV_YqxCommon.h"
#include "circles/yqxCircleParts.h"
#include "krv_checkstatus.h"

#include "db/dbcircle.h"

ACRX_DXF_DEFINE_MEMBERS(KRV_YqxcircularReinforcement, KRV_GeomCurve, 31, 81, 0, KRV_YQX_CIRCULAR_REINFORCEMENT,
                        KRV_OE_LOADER_201)

namespace {

// The source the module's reports name for this class.
constexpr const char* kSrc = "brisvane/dbx/BrisvaneCircularReinforcementDbx";

}  // namespace

KRV_YqxcircularReinforcement::KRV_YqxcircularReinforcement() = default;

KRV_YqxcircularReinforcement::KRV_YqxcircularReinforcement(krv::Blob& record, AcGePoint3d centre, AcGeVector3d normal,
                                                           double radius, const int& birth, const int& death)
{
  replaceCurve(krv::yqx::newCircle(centre, normal, radius));
  m_stageBirth = birth;
  m_stageDeath = death;
  setBlob(record);
}

KRV_YqxcircularReinforcement::~KRV_YqxcircularReinforcement() = default;

krv::Blob KRV_YqxcircularReinforcement::getBlob() const
{
  assertReadEnabled();
  return m_record;
}

void KRV_YqxcircularReinforcement::setBlob(krv::Blob& record)
{
  assertWriteEnabled();
  if (&record != &m_record) m_record = record;
}

void KRV_YqxcircularReinforcement::addBlob(const CString& kind)
{
  assertWriteEnabled();
  m_record = krv::yqx::sectionCircleRecord(center(), radius(), kind);
}

AcGePoint3d KRV_YqxcircularReinforcement::center() const
{
  assertReadEnabled();
  const AcDbCircle* circle = krv::yqx::wrappedCircle(*this);
  return circle ? circle->center() : AcGePoint3d::kOrigin;
}

double KRV_YqxcircularReinforcement::radius() const
{
  assertReadEnabled();
  const AcDbCircle* circle = krv::yqx::wrappedCircle(*this);
  return circle ? circle->radius() : 0.0;
}

void KRV_YqxcircularReinforcement::setSubElemIndex(long index)
{
  assertWriteEnabled();
  m_subElemIndex = static_cast<Adesk::Int32>(index);
}

long KRV_YqxcircularReinforcement::getConstructionStageBirth() const
{
  assertReadEnabled();
  return m_stageBirth;
}

void KRV_YqxcircularReinforcement::setConstructionStageBirth(const int& stage)
{
  assertWriteEnabled();
  m_stageBirth = stage;
}

long KRV_YqxcircularReinforcement::getConstructionStageDeath() const
{
  assertReadEnabled();
  return m_stageDeath;
}

void KRV_YqxcircularReinforcement::setConstructionStageDeath(const int& stage)
{
  assertWriteEnabled();
  m_stageDeath = stage;
}

Adesk::Boolean KRV_YqxcircularReinforcement::subWorldDraw(AcGiWorldDraw* draw)
{
  if (!krv::yqx::drawShadedDisc(draw, *this, L"Global")) KRV_GeomCurve::subWorldDraw(draw);
  return Adesk::kFalse;
}

Acad::ErrorStatus KRV_YqxcircularReinforcement::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  const Acad::ErrorStatus es = KRV_GeomCurve::dwgOutFields(filer);
  if (!krv::arx::checkErrorStatusEqual(es, Acad::eOk, "errorStatus", kSrc, __LINE__)) return es;
  return krv::yqx::writeCircleFields(filer, m_record, m_stageBirth, m_stageDeath, kSrc);
}

Acad::ErrorStatus KRV_YqxcircularReinforcement::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  const Acad::ErrorStatus es = KRV_GeomCurve::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  return krv::yqx::readCircleFields(filer, m_record, m_stageBirth, m_stageDeath, kSrc);
}
