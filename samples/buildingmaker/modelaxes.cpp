// The axes of the structural model: a building-model axis on each grid line
// (1 to 5 across, A to D along), running kAxisOverhang past the grid; a
// geometry axis under each of the beams A to D.
#include "axesandstructure.h"

#include "KRV_VURN_Axis.h"
#include "geomAxis.h"
#include "sampledrawing.h"

#include "db/dbdatabase.h"
#include "db/dbline.h"

#include <boost/make_shared.hpp>

#include <cstdio>
#include <string>

namespace building {

namespace {

using krv::KRV_VURN_Axis;

bool fail(const Bay& bay, const char* what, const wchar_t* name)
{
  std::fprintf(stderr, "bay %d: the %s %ls could not be added\n", bay.index, what, name);
  return false;
}

// Gives the id of the new axis in model space, or null when it could not be added; the caller
// turns null into a message and stops.
AcDbObjectId addBuildingAxis(Drawing& drawing, const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* name)
{
  auto* axis = new KRV_VURN_Axis;
  axis->setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
  axis->setType(KRV_VURN_Axis::T_PRIMARY);
  // Narrowed character by character, which keeps the name intact only while it is plain ASCII, as
  // the grid names 1 to 5 and A to D are.
  const std::wstring wide(name);
  axis->setPrimaryAxisName(std::string(wide.begin(), wide.end()));
  // The last value of each point is its distance from the start: axis 1 runs from y -1.5 to 19.5
  // of the region, so its end point carries 21.
  axis->setApproximatedGeometry({{from, 0, 0.0}, {to, 0, from.distanceTo(to)}}, to - from, to - from);
  AcDbObjectId id;
  return docsample::addToModelSpace(drawing.db, axis, &id) ? id : AcDbObjectId::kNull;
}

AcDbObjectId addGeometryAxis(Drawing& drawing, const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* name)
{
  auto axis = krv::geom::KRV_GeomAxis::create();
  const std::wstring wide(name);
  const double length = from.distanceTo(to);
  axis->common().setData(std::string(wide.begin(), wide.end()), 0.0, length, length, AcGeVector3d::kZAxis, 0);
  axis->setGeomPoints({{from, 0, 0.0}, {to, 0, 0.0}});
  AcDbObjectId id;
  // release() gives up the smart pointer's ownership, so the axis is not deleted when this
  // function returns.
  return docsample::addToModelSpace(drawing.db, axis.release(), &id) ? id : AcDbObjectId::kNull;
}

}  // namespace

// Must run before addStructuralModel and addAxisFollowers; the latter looks up "grid 2" from here.
// The first failure ends the work, and axes added before it stay in the drawing.
bool addModelAxes(Drawing& drawing, const Bay& bay)
{
  const double width = kGridX[4], depth = kGridY[3];
  for (int i = 0; i < 5; ++i) {
    const AcDbObjectId id = addBuildingAxis(drawing, bay.at(kModel, kGridX[i], -kAxisOverhang),
                                            bay.at(kModel, kGridX[i], depth + kAxisOverhang), kGridXNames[i]);
    if (id.isNull()) return fail(bay, "building-model axis", kGridXNames[i]);
    drawing.named[bay.key((std::wstring(L"grid ") + kGridXNames[i]).c_str())] = id;
  }
  for (int j = 0; j < 4; ++j) {
    const AcDbObjectId id = addBuildingAxis(drawing, bay.at(kModel, -kAxisOverhang, kGridY[j]),
                                            bay.at(kModel, width + kAxisOverhang, kGridY[j]), kGridYNames[j]);
    if (id.isNull()) return fail(bay, "building-model axis", kGridYNames[j]);
    drawing.named[bay.key((std::wstring(L"grid ") + kGridYNames[j]).c_str())] = id;
    // Without the overhang: from x 0 to 24, where the building-model axis on the same line runs
    // from -1.5 to 25.5. Both carry the same name, so the prefix of the key tells them apart.
    const AcDbObjectId geometry =
        addGeometryAxis(drawing, bay.at(kModel, 0.0, kGridY[j]), bay.at(kModel, width, kGridY[j]), kGridYNames[j]);
    if (geometry.isNull()) return fail(bay, "geometry axis", kGridYNames[j]);
    drawing.named[bay.key((std::wstring(L"geometry ") + kGridYNames[j]).c_str())] = geometry;
  }
  return true;
}

}  // namespace building
