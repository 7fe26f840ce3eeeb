#include "KRV_AnnoDemo.h"

#include "KRV_CObjOpenPtr.h"

#include "db/dbdatabase.h"
#include "db/dbobjcontext.h"
#include "db/dbviewport.h"
#include "gi/gicontext.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "rx/rxboiler.h"

#include <memory>

namespace krv {
namespace acad {
namespace annotative {

ACRX_DXF_DEFINE_MEMBERS(KRV_AnnoDemo, AcDbEntity, 31, 81, 0, KRV_ANNODEMO, KRVIBASE_DBX)

namespace {

// The factor of a scale the caller hands over; false without one.
bool takeFactor(AcDbAnnotationScale* scale, double& factor)
{
  std::unique_ptr<AcDbAnnotationScale> owned(scale);
  double value = 0.0;
  if (!owned || owned->getScale(value) != Acad::eOk) return false;
  factor = value;
  return true;
}

// The annotation scale factor of the viewport drawn into: the viewport's
// own scale, else the drawing's current one, else 1.
double annotationFactor(AcGiViewportDraw* viewportDraw)
{
  AcGiContext* context = viewportDraw ? viewportDraw->context() : nullptr;
  if (!context) return 1.0;
  double factor = 1.0;
  {
    KRV_CObjOpenPtr<AcDbViewport> viewport(viewportDraw->viewportObjectId(), AcDb::kForRead, false, 1);
    if (viewport && takeFactor(viewport->annotationScale(), factor)) return factor;
  }
  const AcDbDatabase* db = context->database();
  if (db && takeFactor(db->cannoscale(), factor)) return factor;
  return 1.0;
}

}  // namespace

KRV_AnnoDemo::KRV_AnnoDemo() = default;

KRV_AnnoDemo::KRV_AnnoDemo(const KRV_AnnoDemo& other)
    : AcDbEntity(), m_position(other.m_position), m_scales(other.m_scales)
{
}

KRV_AnnoDemo& KRV_AnnoDemo::operator=(const KRV_AnnoDemo& other)
{
  m_position = other.m_position;
  m_scales = other.m_scales;
  return *this;
}

KRV_AnnoDemo::~KRV_AnnoDemo() = default;

AcGePoint3d KRV_AnnoDemo::position() const
{
  assertReadEnabled();
  return m_position;
}

void KRV_AnnoDemo::setPosition(const AcGePoint3d& position)
{
  assertWriteEnabled();
  m_position = position;
}

Adesk::Boolean KRV_AnnoDemo::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  worldDraw->geometry().circle(m_position, 1.0, AcGeVector3d::kZAxis);
  return Adesk::kFalse;
}

void KRV_AnnoDemo::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  viewportDraw->subEntityTraits().setColor(1);
  const double factor = annotationFactor(viewportDraw);
  viewportDraw->geometry().circle(m_position, 1.0 / factor, AcGeVector3d::kZAxis);
}

}  // namespace annotative
}  // namespace acad
}  // namespace krv
