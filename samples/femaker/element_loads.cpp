// The loads of krv_make_fe on the beam element, the truss, the cable and
// the boundary.
#include "element_loads.h"

#include "loads.h"

#include "KRV_CBeamLoad.h"
#include "KRV_CQuilmarBoundaryLoad.h"
#include "KRV_CQuilmarCableLoad.h"
#include "KRV_CQuilmarTrussLoad.h"

namespace {

// The stretch, the load type, the load case and the values of a line load.
template <class Load>
Load* lineLoad(double startParam, double loadLength, int loadType, int loadCase, double start, double end)
{
  auto* load = new Load();
  load->setStartParam(startParam);
  load->setLoadLength(loadLength);
  load->setLoadType(loadType);
  load->setLoadCase(loadCase);
  load->setStartValue(start);
  load->setEndValue(end);
  load->setUniformDistribution(start == end);
  return load;
}

}  // namespace

bool femaker::addElementLoads(AcDbDatabase* db, const LoadedElements& elements)
{
  // Load case 4: along global X over the middle half of the beam element,
  // rising from 5 to 10.
  auto* beamLoad = lineLoad<KRV_CBeamLoad>(0.25, 0.5, 14, 4, 5.0, 10.0);
  beamLoad->setStartExcentricity(AcGeVector2d(0.125, 0.25));
  beamLoad->setEndExcentricity(AcGeVector2d(0.375, 0.5));
  if (!addLoad(db, beamLoad, elements.beam)) return false;

  // Load case 5: 8 along global Y over half the truss from a fifth of it.
  if (!addLoad(db, lineLoad<KRV_CQuilmarTrussLoad>(0.2, 0.5, 15, 5, 8.0, 8.0), elements.truss)) return false;

  // Load case 6: 6 along global X over the first 0.3 of the cable.
  if (!addLoad(db, lineLoad<KRV_CQuilmarCableLoad>(0.0, 0.3, 14, 6, 6.0, 6.0), elements.cable)) return false;

  // Load case 7: a pressure on the boundary from its first node to its last.
  auto* boundaryLoad = new KRV_CQuilmarBoundaryLoad();
  boundaryLoad->setLoadCase(7);
  boundaryLoad->setStartNode(elements.boundaryStart);
  boundaryLoad->setEndNode(elements.boundaryEnd);
  return addLoad(db, boundaryLoad, elements.boundary);
}
