/*
 * Fills a beam element already in the drawing: the two node links come first and end the call when
 * either is refused, then follow the plain values and three stations built by a local helper.
 */
#include "beam_element.h"

#include "KRV_CBeam.h"

namespace femaker {

namespace {

KRV_CBeamSection station(double ratio, Adesk::Int32 index, Adesk::Int32 profile, Adesk::Int32 hinge)
{
  KRV_CBeamSection s;
  s.setRatio(ratio);
  s.setIndex(index);
  s.setProfileIndex(profile);
  s.setItp2(hinge);
  return s;
}

}  // namespace

bool fillBeamElement(KRV_CBeam& beam, const AcDbObjectId& start, const AcDbObjectId& end)
{
  if (beam.setStartNode(start, true) != Acad::eOk || beam.setEndNode(end, true) != Acad::eOk) return false;
  beam.setGroupNumber(2);
  beam.setStartCrossSection(2);
  beam.setEndCrossSection(2);
  beam.setAxisMode(KRV_CBeam::kExcentric);
  beam.setAutoGenerateSections(false);
  beam.showSections(true);
  beam.setUserDefinedSections({station(0.0, 1, 2, 0), station(0.5, 2, 3, 1), station(1.0, 3, 2, 0)});
  // Releases 1, 3 and 7 at the start, with work law 3; the start station
  // takes them.
  beam.setStartHinge(true, false, true, false, false, false, true);
  beam.setStartWorklaw(3);
  // Reading the stations back is the success test: any count but the three just set reports
  // failure.
  return beam.getUserDefinedSections().size() == 3;
}

}  // namespace femaker
