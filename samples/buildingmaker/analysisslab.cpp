/*
 * Builds the slab model of one bay: a slab outline and a hole as loops of points and edges, an
 * area over the outline, an opening from the hole's loop and a separate curved edge. Data runs one
 * way: addPoints fills a Loop's point ids, addEdges reads them and collects edge ids, and
 * addSlabModel hands those to the area and the opening, so the order of these calls matters.
 * Edges, area and opening are appended to model space first and then reopened for their reference
 * calls. The first failure is reported with the bay's index and ends the work; objects added
 * before it are not removed.
 */
#include "analysisslab.h"

#include "KRV_CNurbsStructuralEdge.h"
#include "KRV_CStructArea.h"
#include "KRV_CStructEdge.h"
#include "KRV_CStructHole.h"
#include "KRV_CStructPoint.h"
#include "sampledrawing.h"

#include "db/dbopen.h"
#include "db/dbpline.h"
#include "ge/geknotv.h"
#include "ge/genurb3d.h"

#include <cstdio>

namespace building {

namespace {

// The corners of the slab (axes 3 to 5, A to D) and of its hole, counterclockwise.
constexpr double kSlab[4][2] = {{12.0, 0.0}, {24.0, 0.0}, {24.0, 18.0}, {12.0, 18.0}};
// A 3 m square lying wholly inside the slab, which spans x from 12 to 24 and y from 0 to 18.
constexpr double kHole[4][2] = {{19.5, 7.5}, {22.5, 7.5}, {22.5, 10.5}, {19.5, 10.5}};

// Returns false in every case, so a caller can report and leave in one statement.
bool failed(const char* what, const Bay& bay)
{
  std::fprintf(stderr, "slab model of bay %d: %s could not be made\n", bay.index, what);
  return false;
}

// Opens the appended object for read and runs `use` on it.
template <class Object, class Use>
bool withOpened(const AcDbObjectId& id, Use use)
{
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return false;
  Object* opened = Object::cast(object);
  if (opened) use(*opened);
  object->close();
  // An object of another type is closed without `use` being run, and the result is false.
  return opened != nullptr;
}

// A loop of four points and the four edges between them, each numbered
// from its first number up and named after its number ("P1", "E1"), the
// edges' text "outer" or "hole".
struct Loop {
  AcDbObjectId points[4];
  AcArray<AcDbObjectId> edges;
};

bool addPoints(AcDbDatabase* db, const Bay& bay, const double (&corners)[4][2], long first, bool columns, Loop& loop)
{
  for (int k = 0; k < 4; ++k) {
    auto* point = new KRV_CStructPoint(bay.at(kAnalysis, corners[k][0], corners[k][1]), 0.0, AcGeVector3d::kZAxis);
    // Numbers follow the corner order: in bay 1 the slab's points get 101 to 104 and the hole's
    // 105 to 108.
    point->SetNr(first + k);
    point->SetName(L"P" + std::to_wstring(first + k));
    // Only the slab's corners carry columns; the hole's points keep what the constructor gave
    // them.
    if (columns) {
      point->SetFix(7);
      point->setRX(0.4);
      point->setRY(0.4);
      KRV_CColumnSup above, below;
      above.m_widthX = above.m_widthY = 0.4;
      above.m_length = 3.0;
      above.m_fixity = 1.0;
      above.m_material = 2;
      above.m_present = 1;
      // The lower column starts as a copy of the upper one, so it shares the 0.4 width in x, the
      // fixity and the present flag, and differs just in the three values set next.
      below = above;
      below.m_widthY = 0.5;
      below.m_length = 2.75;
      below.m_material = 3;
      point->setOben(above);
      point->setUnten(below);
    }
    if (!docsample::addToModelSpace(db, point, &loop.points[k])) return false;
  }
  return true;
}

bool addEdges(AcDbDatabase* db, const Bay& bay, const double (&corners)[4][2], long first, const wchar_t* text,
              Loop& loop)
{
  for (int k = 0; k < 4; ++k) {
    // Wraps round to close the loop: the fourth edge (k = 3) runs from the fourth point back to
    // the first.
    const int next = (k + 1) % 4;
    const AcGePoint3d a = bay.at(kAnalysis, corners[k][0], corners[k][1]);
    const AcGePoint3d b = bay.at(kAnalysis, corners[next][0], corners[next][1]);
    auto* carrier = new AcDbPolyline();
    carrier->addVertexAt(0, AcGePoint2d(a.x, a.y));
    carrier->addVertexAt(1, AcGePoint2d(b.x, b.y));
    AcDbObjectId carrierId, edgeId;
    // The polyline is appended before the edge is made because the edge stores its id.
    if (!docsample::addToModelSpace(db, carrier, &carrierId)) return false;
    auto* edge = new KRV_CStructEdge();
    edge->addVertexAt(0, AcGePoint2d(a.x, a.y));
    edge->addVertexAt(1, AcGePoint2d(b.x, b.y));
    edge->SetNr(first + k);
    edge->SetName(L"E" + std::to_wstring(first + k));
    edge->setEdgeText(text);
    edge->SetFix(3);
    edge->SetIdPt0(loop.points[k]);
    edge->SetIdPt1(loop.points[next]);
    // These are the numbers of the end points, which match only while points and edges of a loop
    // share the same first number. In bay 1 the slab's last edge gets 104 and 101.
    edge->SetIpaIpe(first + k, first + next);
    edge->setIdPolyline(carrierId);
    if (!docsample::addToModelSpace(db, edge, &edgeId) ||
        !withOpened<KRV_CStructEdge>(edgeId, [](KRV_CStructEdge& e) { e.PointRefsPlus(); }))
      return false;
    // Ids are collected in loop order, the order in which the area and the opening receive them.
    loop.edges.append(edgeId);
  }
  return true;
}

// A rational quadratic arch between axes C and D, from axis 3 to axis 5.
bool addNurbsEdge(AcDbDatabase* db, const Bay& bay)
{
  AcGePoint3dArray points;
  points.append(bay.at(kAnalysis, 13.0, 13.5));
  points.append(bay.at(kAnalysis, 18.0, 17.0));
  points.append(bay.at(kAnalysis, 23.0, 13.5));
  // Three control points of degree 2 need 3 + 2 + 1 = 6 knots; the threefold end knots make the
  // curve start and end on the outer points.
  const double knots[] = {0, 0, 0, 1, 1, 1};
  AcGeDoubleArray weights;
  // The middle weight of 0.5 flattens the arch: at parameter 0.5 all three points count equally,
  // so its top is at y = (13.5 + 17 + 13.5) / 3, about 14.67.
  for (double w : {1.0, 0.5, 1.0}) weights.append(w);
  return docsample::addToModelSpace(
      db, new KRV_CNurbsStructuralEdge(AcGeNurbCurve3d(2, AcGeKnotVector(6, knots), points, weights)));
}

}  // namespace

bool addSlabModel(Drawing& drawing, const Bay& bay)
{
  AcDbDatabase* db = drawing.db;
  // Each bay has its own hundred, of which the slab's loop takes 1 to 4 and the hole's 5 to 8.
  const long base = 100L * bay.index;
  Loop slab, hole;
  if (!addPoints(db, bay, kSlab, base + 1, true, slab) || !addPoints(db, bay, kHole, base + 5, false, hole))
    return failed("a structural point", bay);
  if (!addEdges(db, bay, kSlab, base + 1, L"outer", slab) || !addEdges(db, bay, kHole, base + 5, L"hole", hole))
    return failed("a structural edge", bay);

  auto* area = new KRV_CStructArea();
  area->setLocation(bay.at(kAnalysis, 18.0, 4.0));
  area->setTextHeight(0.25);
  area->setContents(L"Slab 1");
  area->SetNr(base + 1);
  area->SetThickness(0.25);
  area->setEdgeIdArray(slab.edges);
  AcDbObjectId areaId, holeId;
  if (!docsample::addToModelSpace(db, area, &areaId) ||
      !withOpened<KRV_CStructArea>(areaId, [](KRV_CStructArea& a) { a.EdgeRefsPlus(); }))
    return failed("the structural area", bay);

  auto* opening = new KRV_CStructHole(hole.edges);
  // The opening names its slab by number, so this must equal the number given to the area above.
  opening->SetParentEntityNr(static_cast<int>(base + 1));
  if (!docsample::addToModelSpace(db, opening, &holeId) ||
      !withOpened<KRV_CStructHole>(holeId, [](KRV_CStructHole& h) { h.EdgeRefsPlus(); }))
    return failed("the hole", bay);
  if (!addNurbsEdge(db, bay)) return failed("the NURBS structural edge", bay);
  return true;
}

}  // namespace building
