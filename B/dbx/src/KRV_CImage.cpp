// The list-mesh picture in its recording form.
#include "KRV_CImage.h"

#include "krvb_companion.h"

#include "krvdrawhelpers.h"

#include "db/dbhostapp.h"
#include "ge/acutgeom.h"

// Without a list, elements are painted through the companion extension instead of being recorded.
KRV_CImage::KRV_CImage() : KRV_CImage(nullptr) {}

KRV_CImage::KRV_CImage(std::list<KRV_CElemDiam>* elems) : m_pElems(elems) { Init(); }

// Tells the extension that this image is finished, provided the image uses it and it is loaded.
KRV_CImage::~KRV_CImage()
{
  if (!m_UseProtExt) return;
  if (KRV_CMeshField2ARX* const ext = krv::reinf::CompanionExtensions::meshField) ext->endImage(this);
}

void KRV_CImage::SetPtMin(double x, double y, double z)
{
  m_PtMin[0] = x;
  m_PtMin[1] = y;
  m_PtMin[2] = z;
}

void KRV_CImage::paint(short colour, const KRV_CElemDiam& element)
{
  if (!m_UseProtExt) return;
  if (KRV_CMeshField2ARX* const ext = krv::reinf::CompanionExtensions::meshField)
    ext->drawImageElem(this, colour, &element);
}

// Recording stores a copy of the element and drops the colour, so DrawLine may pass the address of
// a local.
void KRV_CImage::DrawElem(short colour, const KRV_CElemDiam* element)
{
  if (m_pElems)
    m_pElems->push_back(*element);
  else
    paint(colour, *element);
}

void KRV_CImage::Init()
{
  // Without a working database the normal is not fetched here and m_Nvec stays as it was.
  if (acdbHostApplicationServices()->workingDatabase()) krv_get_nvec(m_Nvec);
}

// The end point is set before the early return, so callers get it even when nothing is recorded or
// painted.
void KRV_CImage::DrawLine(const AcGePoint3d& start, double angle, double length, short colour, AcGePoint3d& end,
                          double diameter, int kind)
{
  const ads_point from = {start.x, start.y, start.z};
  ads_point to;
  acutPolar(from, angle, length, to);
  end.set(to[0], to[1], to[2]);
  if (!m_pElems && !m_UseProtExt) return;

  KRV_CElemDiam element;
  element.m_Elem.typ = KRV_EL_LINE;
  for (int i = 0; i < 3; ++i) {
    element.m_Elem.sp[i] = from[i];
    element.m_Elem.nor[i] = m_Nvec[i];
  }
  element.m_Elem.lin = linfo{};
  gl_line(&element.m_Elem.lin, from, to);
  element.m_Diam = diameter;
  element.m_Kind = kind;
  DrawElem(colour, &element);
}
