// The axis grid of the plan and, in the model region, the building-model
// axes with the structural model on them, its networks, and axis 2 moved
// as a user moves it, its dependants following.
#include "axesandstructure.h"

namespace building {

bool addAxesAndStructure(Drawing& drawing, const Bay& bay)
{
  return (bay.index != 0 || addStructureLayers(drawing)) && addAxisGrid(drawing, bay) &&
         addModelAxes(drawing, bay) && addStructuralModel(drawing, bay) && addAxisFollowers(drawing, bay);
}

}  // namespace building
