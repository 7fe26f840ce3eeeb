// Placing a mesh: its offset in the row, its real size and its label.
#include "KRV_CMeshPlaced.h"

#include "KRV_CPM.h"
#include "KRV_CStyleSub.h"

void KRV_CMeshPlaced::initGeoPL(const AcGeVector2d* displacement, const double* length, const double* width,
                                const double* locationMB, const double* distLabel, const double* locationDist,
                                const double* locationAngle)
{
  using krv::reinf::EQUAL;
  const bool resized = (length && !EQUAL(m_RealLength, *length)) || (width && !EQUAL(m_RealWidth, *width));
  if (resized) {
    KRV_CPM<KRV_CMeshBarBase>* const manager = KRV_CPM<KRV_CMeshBarBase>::existing();
    if (manager && manager->contains(this)) manager->remove(this);
  }
  if (displacement) m_Displacement = *displacement;
  if (length) m_RealLength = *length;
  if (width) m_RealWidth = *width;
  KRV_CMeshRwPlData& placement = getPlDataId();
  if (locationMB) placement.setLocationMB(*locationMB);
  if (distLabel) placement.setDistLabel(*distLabel);
  if (locationDist) placement.setLocationDist(*locationDist);
  if (locationAngle) placement.setLocationAngle(*locationAngle);
}
