/*
 * Fills a drawing database with a sample road alignment. addSections stores two standard sections
 * in nested dictionaries and hands one back still open; addCrossSection uses it to build the axis
 * line, the region, the two bands, the labels and the placed cross section in model space. Objects
 * refer to one another by id, so the axis comes first, and the region before the section placed on
 * it. Layout moves and scales the parts, and Made carries the ids back to the caller.
 */
#include "alignment.h"

#include "KRV_CV164CrSect.h"
#include "KRV_CV164StCrSect.h"
#include "KRV_CVGrad.h"
#include "KRV_CVQnb.h"
#include "KRV_CVRegion.h"
#include "krvvutil_dbx.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"

#include <utility>
#include <vector>

namespace alignment {

namespace {

// Ownership of entity passes in with the call: it ends up closed in the database, or deleted with
// a null id returned. Either way the caller must not use the pointer again, so setters have to run
// before.
AcDbObjectId addToModelSpace(AcDbDatabase* db, AcDbEntity* entity)
{
  AcDbBlockTableRecord* space = nullptr;
  AcDbObjectId id;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete entity;
    return id;
  }
  const Acad::ErrorStatus es = space->appendAcDbEntity(id, entity);
  space->close();
  if (es != Acad::eOk) {
    delete entity;
    return AcDbObjectId();
  }
  entity->close();
  return id;
}


// A road section: the carriageway from the axis to both edges with a
// cross fall of 2.5 %, the shoulders, and the subgrade below.
KRV_CV164StCrSect* roadSection(const wchar_t* name, double halfWidth)
{
  auto* s = new KRV_CV164StCrSect();
  s->setStcsName(name);
  s->setQuerDefLinks(-halfWidth - 1.5);
  s->setQuerDefRechts(halfWidth + 1.5);
  auto& rows = s->getStcsElemVector();
  rows.resize(2);
  const double fall = 0.025 * halfWidth;
  const double top[][2] = {{0, 0}, {-halfWidth, -fall}, {-halfWidth - 1.5, -fall - 0.6}};
  for (int i = 0; i < 3; ++i) rows[0].push_back(new KRV_CV164StCrSectElem(0, i, top[i][0], top[i][1]));
  // Row 0 is stored as axis, left edge, left shoulder, right edge, right shoulder, with indices 0
  // to 4. The names set below and the reordering in addCrossSection count on this order.
  const double right[][2] = {{halfWidth, -fall}, {halfWidth + 1.5, -fall - 0.6}};
  for (int i = 0; i < 2; ++i) rows[0].push_back(new KRV_CV164StCrSectElem(0, i + 3, right[i][0], right[i][1]));
  const double base[][2] = {{-halfWidth - 0.5, -0.8}, {0, -0.6}, {halfWidth + 0.5, -0.8}};
  for (int i = 0; i < 3; ++i) rows[1].push_back(new KRV_CV164StCrSectElem(1, i, base[i][0], base[i][1]));
  rows[0][1]->setNotName(L"HK links");
  rows[0][3]->setNotName(L"HK rechts");
  rows[1][1]->setReferenceHeightValueTyp(STCSPointValueTyp(kKRVV_relativ, 1));
  s->getStressPointMap()[L"Planum Mitte"] = AcGePoint2d(0, -0.6);
  s->getStressPointMap()[L"Bankett links"] = AcGePoint2d(-halfWidth - 1.5, -fall - 0.6);
  // The lower limit is the subgrade's edge. The shoulders end at -0.6875 and -0.7375 for the half
  // widths in use, 3.5 and 5.5; beyond a half width of 8 they would pass below -0.8.
  s->setPointMinForAnim(AcGePoint3d(-halfWidth - 1.5, -0.8, 0));
  s->setPointMaxForAnim(AcGePoint3d(halfWidth + 1.5, 0, 0));
  return s;
}

// The point of the axis at that distance from its start.
AcGePoint3d onAxis(const Layout& layout, double along, double y = 0.0)
{
  return AcGePoint3d(along * layout.lengthFactor, y, 0) + layout.offset;
}

// A height of the sample's bands above 100 m, scaled with the axis.
double bandHeight(const Layout& layout, double height)
{
  // At a factor of 0.5, 101.6 becomes 100.8. Stations shrink alike, so the slopes keep their
  // percentages.
  return 100.0 + (height - 100.0) * layout.lengthFactor;
}

// The region of "0001" between stations 0+040 and 0+200 of the sample's axis.
AcDbObjectId addRegion(AcDbDatabase* db, const Layout& layout, AcDbObjectId axis, AcDbObjectId standard)
{
  auto* region = new KRV_CVRegion(AcDbSoftPointerId(axis), standard);
  region->setRegionName(L"Bereich 1");
  region->setStCrSectName(L"0001");
  region->setStartPoint(onAxis(layout, 40));
  region->setPtRiwiTangenteStart(AcGePoint3d(1, 0, 0) + layout.offset);
  region->setEndPoint(onAxis(layout, 200));
  region->setPtRiwiTangenteEnd(AcGePoint3d(1, 0, 0) + layout.offset);
  region->horAxes()[L"Achse 1"] = AcDbSoftPointerId(axis);
  return addToModelSpace(db, region);
}

// The gradient of the axis: up 2 %, a crest rounded with 2000 m, down
// 1.5 %, a sag rounded with 3000 m, up 1 %; drawn 10 times higher.
bool addBands(AcDbDatabase* db, const Layout& layout, AcDbObjectId axis, Made& made)
{
  const double f = layout.lengthFactor;
  auto* grad = new KRV_CVGrad();
  grad->setGradName(layout.gradName);
  grad->setAssAxisId(axis);
  grad->setStartPoint(onAxis(layout, 0, layout.gradY));
  grad->setSuperelevation(10);
  if (layout.bandTextMM > 0) grad->setTextSizeMM(layout.bandTextMM);
  // Columns are height, station in kilometres and rounding radius. From 100.0 to 101.6 over 80 m
  // gives the 2 %, down to 100.4 over the next 80 m the 1.5 %.
  const double profile[][3] = {{100.0, 0.0, 0.0}, {101.6, 0.08, 2000}, {100.4, 0.16, 3000}, {101.2, 0.24, 0.0}};
  for (const auto& p : profile) {
    const double radius = p[2] > 0 ? p[2] * f : -1.7976931348623157e308;
    grad->getPointMap()[krvv_station_real2sword(p[1] * f)] = new KRV_CVGradPoint(bandHeight(layout, p[0]), p[1] * f,
                                                                                    radius);
  }
  // Has to come after the loop that fills in the points and before addToModelSpace, which closes
  // or deletes grad.
  grad->deriveInclines();
  made.grad = addToModelSpace(db, grad);

  auto* qnb = new KRV_CVQnb();
  qnb->setQnbName(layout.qnbName);
  qnb->setAssAxisId(axis);
  qnb->setStartPoint(onAxis(layout, 0, layout.qnbY));
  qnb->setSuperelevation(layout.qnbSuperelevation);
  if (layout.bandTextMM > 0) qnb->setTextSizeMM(layout.bandTextMM);
  // Station in kilometres, then the left and right fall. Between 0.08 and 0.16 the two sides swap
  // their falls, level at 0.12.
  const double falls[][3] = {{0.0, 2.5, -2.5}, {0.08, 2.5, -2.5}, {0.12, 0.0, 0.0}, {0.16, -2.5, 2.5}, {0.24, -2.5, 2.5}};
  for (const auto& fall : falls) {
    qnb->getPointMapLeft()[krvv_station_real2sword(fall[0] * f)] = new KRV_CVQnbPoint(fall[1], fall[0] * f);
    qnb->getPointMapRight()[krvv_station_real2sword(fall[0] * f)] = new KRV_CVQnbPoint(fall[2], fall[0] * f);
  }
  made.qnb = addToModelSpace(db, qnb);
  return made.grad.isValid() && made.qnb.isValid();
}

}  // namespace

AcDbObjectId subDictionary(AcDbObjectId owner, const wchar_t* name)
{
  AcDbDictionary* dict = nullptr;
  AcDbObjectId id;
  // A null owner, such as the result of a failed inner call, does not open and yields a null id
  // again, so calls can be nested.
  if (acdbOpenObject(dict, owner, AcDb::kForWrite) != Acad::eOk) return id;
  if (dict->getAt(name, id) != Acad::eOk) {
    auto* sub = new AcDbDictionary();
    if (dict->setAt(name, sub, id) == Acad::eOk)
      sub->close();
    else
      delete sub;
  }
  dict->close();
  return id;
}

bool addSections(AcDbDatabase* db, KRV_CV164StCrSect*& first, bool leadingZeros)
{
  const AcDbObjectId sections = subDictionary(subDictionary(db->namedObjectsDictionaryId(), L"TEKORALV"), L"STCS");
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, sections, AcDb::kForWrite) != Acad::eOk) return false;
  bool ok = true;
  for (const auto& [name, halfWidth] : {std::pair<const wchar_t*, double>{L"0001", 3.5}, {L"0002", 5.5}}) {
    KRV_CV164StCrSect* s = roadSection(name, halfWidth);
    AcDbObjectId id;
    if (dict->setAt(name, s, id) != Acad::eOk) {
      delete s;
      ok = false;
      continue;
    }
    // first has to come in as null to receive a section. If storing "0001" fails, "0002" takes its
    // place, while the result is still false.
    if (first == nullptr) {
      s->setBoolHektoOption(0);
      if (leadingZeros) s->setilLeeding0(1);
      first = s;  // kept open for the cross section, closed by the caller
    } else {
      s->close();
    }
  }
  dict->close();
  return ok;
}

// standard must be stored in the database and open, as its id and its rows are read here; it is
// not closed. made may be null.
bool addCrossSection(AcDbDatabase* db, KRV_CV164StCrSect* standard, const Layout& layout, Made* made)
{
  Made kept;
  // The axis of the alignment along +X, the section in its middle.
  kept.axis = addToModelSpace(db, new AcDbLine(onAxis(layout, 0), onAxis(layout, 240)));
  kept.region = addRegion(db, layout, kept.axis, standard->objectId());
  const bool bands = addBands(db, layout, kept.axis, kept);
  // Copied out before the check so that the caller also gets the ids when a band fails; what was
  // added by then stays in the drawing.
  if (made) *made = kept;
  if (!bands) return false;
  std::vector<AcDbObjectId> ground, side;
  // The first label finds ground empty and goes there, the second goes to side. The fixed text
  // -0.088 matches the edge height of the 3.5 section, -0.0875, rounded.
  for (const auto& [text, x] : {std::pair<const wchar_t*, double>{L"+0.000", 0.0}, {L"-0.088", layout.sideLabelX}}) {
    auto* label = new AcDbText(onAxis(layout, 120) + AcGeVector3d(x, layout.labelY, 0), text, AcDbObjectId(),
                               layout.labelHeight, 0.0);
    (ground.empty() ? ground : side).push_back(addToModelSpace(db, label));
  }
  auto* placed = new KRV_CV164CrSect(onAxis(layout, 120), AcGeVector3d(1, 0, 0), 0.025, -0.025, kept.region,
                                     kept.axis, 0.0);
  std::vector<KRV_CV164CrSect::Polyline> polylines;
  for (const auto& row : standard->getStcsElemVector()) {
    KRV_CV164CrSect::Polyline pl;
    for (KRV_CV164StCrSectElem* e : row) pl.push_back(e->getPoint());
    polylines.push_back(pl);
  }
  // The carriageway drawn left edge to right edge: reorder the first row.
  KRV_CV164CrSect::Polyline& top = polylines[0];
  // For the 3.5 section the x values 0, -3.5, -5, 3.5, 5 become -5, -3.5, 0, 3.5, 5. The braced
  // list copies the points before top is overwritten, and row 0 must have five of them.
  top = {top[2], top[1], top[0], top[3], top[4]};
  placed->setPolylines(polylines);
  placed->setBoolCopy(1);
  placed->setPointCopy(onAxis(layout, 120, layout.copyY));
  placed->setNmRelationView(1.0);
  placed->setLevelMarks(ground, side);
  kept.crossSection = addToModelSpace(db, placed);
  if (made) *made = kept;
  return kept.crossSection.isValid();
}

}  // namespace alignment
