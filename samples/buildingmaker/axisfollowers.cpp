// What follows axis 2 of the model, the geometry curve of its axis line,
// 1 m longer at both ends than the building-model axis 2 drawn on it: that
// building-model axis, the free structural line along it, and three pieces
// of it (a geometry curve, a segmented curve and a structural
// segmented curve, from A to B, B to C and C to D), each kept on the axis by
// a network action that extracts its piece when the axis changes; the line
// is also erased with the axis. In the older link graph the building-model
// axis 2 leads to column 2A, which is labelled. Then the axis is moved as a user moves it,
// 0.5 m along x; the application brings the network up to date after the
// command: it evaluates the actions that read the moved axis (evaluating
// only those keeps the cost of a bay independent of the bays before it,
// where a step over the whole network would not). Every dependant must stand on the moved
// axis.
#include "axesandstructure.h"

#include "KRV_AssocNetwork.h"
#include "KRV_VUVTransactionManager.h"
#include "beSegmentedCurve.h"
#include "geomCurve.h"
#include "geomSegmentedCurve.h"
#include "krv_assoc_builtin.h"
#include "krv_assoc_geometry.h"
#include "../buildingaxesmaker/labelsandlinks.h"
#include "../assocmaker/networks.h"
#include "sampledrawing.h"

#include "db/dbdatabase.h"
#include "db/dbline.h"
#include "db/dbopen.h"

#include <boost/make_shared.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace building {

namespace {

// How far axis 2 is moved.
const AcGeVector3d kMove(0.5, 0.0, 0.0);
// How far the axis line starts before the building-model axis.
constexpr double kLineOverhang = 1.0;

bool fail(const Bay& bay, const char* what)
{
  std::fprintf(stderr, "bay %d: %s\n", bay.index, what);
  return false;
}

boost::shared_ptr<AcDbCurve> piece(const Bay& bay, int from, int to)
{
  return boost::make_shared<AcDbLine>(bay.at(kModel, kGridX[1], kGridY[from]), bay.at(kModel, kGridX[1], kGridY[to]));
}

// The piece of axis 2 from y = from to y = to (relative to line A),
// extracted into the target whenever the axis is modified.
std::shared_ptr<krv::assoc::Action> pieceAction(const AcDbObjectId& axis, const AcDbObjectId& target, double from,
                                                double to)
{
  using namespace krv::assoc;
  std::shared_ptr<arx::Action_ExtractSubCurve> extract(arx::Action_ExtractSubCurve::create());
  // Its parameter is the length along the line.
  const double before = kAxisOverhang + kLineOverhang;
  extract->setStartParameter(from + before);
  extract->setEndParameter(to + before);
  extract->add_read_dependency(arx::DependsOnModifedObject::create(extract, Node(axis)));
  extract->add_write_dependency(WriteDependency::create(extract, Node(target)));
  extract->tags() = {"follow axis 2"};
  extract->assign_uid();
  return extract;
}

using Actions = std::vector<std::shared_ptr<krv::assoc::Action>>;

// The network after axis 2 moved: the actions reading it evaluated. The
// network keeps the moved axis among its collected modifications: emptying
// them writes the whole network once more per bay, and the application's
// next step finds every dependant already in place.
bool followAxis2(AcDbDatabase* db, const Actions& actions)
{
  KRV_VUVTransactionManager tm(db, false);
  krv::assoc::Manager* manager = krv::assoc::arx::getMgr(tm, AcDb::kForWrite);
  if (!manager) return false;
  for (const auto& action : actions) {
    action->dirty(true);
    manager->step_single_action(db, *action);
  }
  return true;
}

template <class Curve>
AcDbObjectId addCurve(Drawing& drawing, Curve* curve)
{
  AcDbObjectId id;
  return docsample::addToModelSpace(drawing.db, curve, &id) ? id : AcDbObjectId::kNull;
}

// The start and end of the curve, when it can be opened.
bool ends(const AcDbObjectId& id, AcGePoint3d& start, AcGePoint3d& end)
{
  AcDbCurve* curve = nullptr;
  if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return false;
  const bool ok = curve->getStartPoint(start) == Acad::eOk && curve->getEndPoint(end) == Acad::eOk;
  curve->close();
  return ok;
}

// Moves axis 2 by kMove, brings the network up to date and checks that every
// dependant followed.
bool moveAxis2AndCheck(Drawing& drawing, const Bay& bay, const Actions& actions)
{
  krv::geom::KRV_GeomCurve* axis = nullptr;
  if (acdbOpenObject(axis, drawing.find(bay, L"axis 2"), AcDb::kForWrite) != Acad::eOk)
    return fail(bay, "axis 2 could not be opened");
  const Acad::ErrorStatus moved = axis->transformBy(AcGeMatrix3d::translation(kMove));
  axis->close();
  if (moved != Acad::eOk) return fail(bay, "axis 2 could not be moved");
  if (!followAxis2(drawing.db, actions)) return fail(bay, "the network could not be opened after axis 2 moved");

  struct Expected {
    const wchar_t* name;
    double from, to;
  };
  for (const Expected& e : {Expected{L"grid 2", -kAxisOverhang, kGridY[3] + kAxisOverhang},
                            Expected{L"beam 2", kGridY[0], kGridY[3]}, Expected{L"piece 1", kGridY[0], kGridY[1]},
                            Expected{L"piece 2", kGridY[1], kGridY[2]}, Expected{L"piece 3", kGridY[2], kGridY[3]}}) {
    AcGePoint3d start, end;
    const AcGePoint3d wantStart = bay.at(kModel, kGridX[1], e.from) + kMove;
    const AcGePoint3d wantEnd = bay.at(kModel, kGridX[1], e.to) + kMove;
    if (!ends(drawing.find(bay, e.name), start, end) || !start.isEqualTo(wantStart) || !end.isEqualTo(wantEnd)) {
      std::fprintf(stderr, "bay %d: %ls did not follow axis 2: it runs from (%g, %g) to (%g, %g)\n", bay.index,
                   e.name, start.x, start.y, end.x, end.y);
      return false;
    }
  }
  return true;
}

}  // namespace

bool addAxisFollowers(Drawing& drawing, const Bay& bay)
{
  const double overhang = kAxisOverhang + kLineOverhang;
  auto* line = new krv::geom::KRV_GeomCurve(boost::make_shared<AcDbLine>(
      bay.at(kModel, kGridX[1], -overhang), bay.at(kModel, kGridX[1], kGridY[3] + overhang)));
  const AcDbObjectId axis = addCurve(drawing, line), beam = drawing.find(bay, L"beam 2");
  if (axis.isNull()) return fail(bay, "the axis line of axis 2 could not be added");
  drawing.named[bay.key(L"axis 2")] = axis;
  auto* geometry = new krv::geom::KRV_GeomCurve(piece(bay, 0, 1));
  auto* segmented = new krv::geom::KRV_SegmentedCurve;
  segmented->appendSegment(krv::geom::KRV_SegmentedCurve::createSegment(piece(bay, 1, 2)), 0);
  auto* structural = new krv::be::KRV_BESegmentedCurve;
  structural->appendSegment(krv::geom::KRV_SegmentedCurve::createSegment(piece(bay, 2, 3)), 0);
  const AcDbObjectId pieces[3] = {addCurve(drawing, geometry), addCurve(drawing, segmented),
                                  addCurve(drawing, structural)};
  for (int k = 0; k < 3; ++k) {
    if (pieces[k].isNull()) return fail(bay, "a piece of axis 2 could not be added");
    drawing.named[bay.key((L"piece " + std::to_wstring(k + 1)).c_str())] = pieces[k];
  }
  Actions actions{pieceAction(axis, beam, kGridY[0], kGridY[3]),
                  pieceAction(axis, drawing.find(bay, L"grid 2"), -kAxisOverhang, kGridY[3] + kAxisOverhang)};
  for (int k = 0; k < 3; ++k) actions.push_back(pieceAction(axis, pieces[k], kGridY[k], kGridY[k + 1]));
  if (axis.isNull() || beam.isNull() || !assocsample::addNetwork(drawing.db, axis, beam, actions))
    return fail(bay, "the dependants of axis 2 could not be linked to it");

  const AcDbObjectId column = drawing.find(bay, L"column 2A");
  const AcGePoint3d at = bay.at(kModel, kGridX[1], kGridY[0]);
  const PlacedLabel label{L"2A", kAxisOverhang, AcGeMatrix3d::translation(at.asVector()), AcGeVector3d(0.6, -1.6, 0),
                          at + AcGeVector3d(0.3, -1.0, 0)};
  if (column.isNull() || !addLabelsAndLink(drawing.db, column, drawing.find(bay, L"grid 2"), label))
    return fail(bay, "the building-model axis 2 could not be linked to column 2A in the link graph");
  return moveAxis2AndCheck(drawing, bay, actions);
}

}  // namespace building
