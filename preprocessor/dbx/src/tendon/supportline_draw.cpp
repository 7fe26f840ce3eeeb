// Drawing of the tendon support line: its curve in colour 6, and in each
// viewport the values at its two ends (or what the companion module draws).
#include "KRV_TendonSupportLine.h"

#include "SmartAssert.h"
#include "krvgutildbx.h"
#include "tendon/tendonchecks.h"
#include "usesystem.h"

#include "krvnumeric.h"

#include "gi/acgi.h"

#include <string>

namespace krv {

namespace {

constexpr Adesk::UInt16 kSupportLineColour = 6;

// The value in drawing units as the label shows it; empty (drawn nowhere)
// for a value no label shows.
std::wstring label(double value) { return krv_numberLabel(L"%4.*f", 2, value).GetString(); }

}  // namespace

Adesk::Boolean KRV_TendonSupportLine::subWorldDraw(AcGiWorldDraw* wd)
{
  KRV_ASSERT(wd);
  if (!wd || !m_curve)
    return false;
  wd->subEntityTraits().setColor(kSupportLineColour);
  m_curve->setColorIndex(kSupportLineColour, true);
  m_curve->worldDraw(wd);
  return false;
}

void KRV_TendonSupportLine::subViewportDraw(AcGiViewportDraw* vd)
{
  UseSystem system(this);
  KRV_ASSERT(system);
  KRV_ASSERT(vd);
  if (!vd)
    return;
  if (m_curve) {
    vd->subEntityTraits().setColor(kSupportLineColour);
    m_curve->setColorIndex(kSupportLineColour, true);
    m_curve->viewportDraw(vd);
  }
  vd->subEntityTraits().setColor(kSupportLineColour);

  AcGePoint3d start;
  const Acad::ErrorStatus startStatus = getStartPoint(start);
  KRV_TENDON_STATUS(startStatus);
  if (startStatus != Acad::eOk)
    start = AcGePoint3d::kOrigin;

  if (ms_protocolExtension) {
    ms_protocolExtension->viewportDraw(*this, vd);
    return;
  }
  KRV_ASSERT(system);
  if (!system)
    return;
  const double u = system->converter().fromZtb(1.0);
  AcGePoint3d end;
  const Acad::ErrorStatus endStatus = getEndPoint(end);
  KRV_TENDON_STATUS(endStatus);
  if (endStatus != Acad::eOk)
    end = start;
  krvg_text(vd, label(getValue1() * u), start, 0.15 * u, L"Standard", kSupportLineColour);
  krvg_text(vd, label(getValue2() * u), end, 0.15 * u, L"Standard", kSupportLineColour);
}

}  // namespace krv
