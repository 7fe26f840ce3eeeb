// The storey's slab and the carpets laid on it, in the plan region of each
// bay (metres, relative to the plan's corner; the axis grid stands on it):
//   the slab    over the whole plan, with the carpet module's slab plugin
//               (its basic laying) and a plain plugin; a stair opening and
//               a shaft as holes of the carpet list; a linear object along
//               axis 4; an edge modifier with the carpet module's
//               partition-edge plugin where the carpets meet at x = 12 and
//               one with a plain plugin along axis A; an area object for
//               the part of the slab beside the stair;
//   the carpets four of them in the panels between axes A and C (y 0..12;
//               the row y 12..18 holds another family's symbols), each
//               with the area entity it is laid on, the upper ones beside the
//               shaft that their area leaves out; reinforcement-area
//               objects of the carpet list inside them, their texts at the
//               positions given.
// For bay 0 also: the drawing's carpet properties and addresses, and the
// layout "Lists" (see slabandcarpetslists.cpp).
#include "building.h"
#include "slabandcarpets.h"
#include "sampledrawing.h"

#include "KRV_CEdgeModifier.h"
#include "KRV_CHoleObject.h"
#include "KRV_CLinearObject.h"
#include "KRV_CReinfAreaObject.h"
#include "KRV_CSlabObject.h"
#include "KRV_COMBRIX_AreaSpec.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_CarpetName.h"
#include "KRV_COMBRIX_PartitionEdgePlugin.h"
#include "KRV_COMBRIX_SlabPlugin.h"

#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "db/dbpline.h"

#include <memory>
#include <set>
#include <vector>

namespace building {

namespace {

// The list the carpet module takes holes, edges and reinforcement areas from.
const wchar_t* const kCarpetList = L"OMBRIX";

// The stair beside the upper carpets and a shaft that the carpet D2-2 leaves out.
constexpr Rect kStairHole{19.0, 7.0, 23.0, 11.0};
constexpr Rect kShaft{14.5, 8.5, 15.5, 9.5};

// The slab's basic laying: diameter (mm) and spacing (m) per layer and direction.
struct BasicLaying {
  bool lowerLayer, xsiDirection;
  double diameter, spacing;
};
constexpr BasicLaying kBasicLayings[] = {
    {true, true, 10.0, 0.15}, {true, false, 8.0, 0.2}, {false, true, 8.0, 0.25}, {false, false, 8.0, 0.25}};

std::unique_ptr<AcDbPolyline> outline(const Bay& bay, const std::vector<AcGePoint2d>& points, bool closed)
{
  auto polyline = std::make_unique<AcDbPolyline>();
  unsigned int i = 0;
  for (const AcGePoint2d& p : points) {
    const AcGePoint3d at = bay.at(kPlan, p.x, p.y);
    polyline->addVertexAt(i++, AcGePoint2d(at.x, at.y));
  }
  polyline->setClosed(closed);
  return polyline;
}

std::unique_ptr<AcDbPolyline> box(const Bay& bay, const Rect& r)
{
  return outline(bay, {{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}}, true);
}

// Appends the entity; on success `change` (when given) edits it once it is
// in the drawing, open for write.
template <class T, class Change>
bool append(Drawing& drawing, T* entity, AcDbObjectId& id, const char* what, Change&& change)
{
  if (!docsample::addToModelSpace(drawing.db, entity, &id)) return slabAndCarpetsFailed(what);
  T* opened = nullptr;
  if (acdbOpenObject(opened, id, AcDb::kForWrite) != Acad::eOk || !opened) return slabAndCarpetsFailed(what);
  change(*opened);
  opened->close();
  return true;
}

template <class T>
bool append(Drawing& drawing, T* entity, AcDbObjectId& id, const char* what)
{
  return append(drawing, entity, id, what, [](T&) {});
}

// The slab, its holes, the linear object, the edge modifiers and the area object.
bool addSlab(Drawing& drawing, const Bay& bay)
{
  auto* slab = new KRV_CSlabObject(*box(bay, {0.0, 0.0, 24.0, 18.0}), 0.03, 0.25);
  slab->concreteGrade(L"C30/37");
  slab->steelGrade(L"B500B");
  slab->reinfMainDir(AcGeVector3d::kXAxis);
  slab->reinfCrossDir(AcGeVector3d::kYAxis);
  AcDbObjectId slabId;
  const bool made = append(drawing, slab, slabId, "the slab", [](KRV_CSlabObject& s) {
    auto plugin = std::make_unique<KRV_COMBRIX_SlabPlugin>();
    for (const BasicLaying& laying : kBasicLayings)
      plugin->setReinfPara(laying.xsiDirection, laying.lowerLayer, laying.diameter, laying.spacing);
    s.addPlugin(kCarpetList, std::move(plugin));
    s.addPlugin(L"storey", std::make_unique<KRV_CSlabObjectPlugin>());
  });
  if (!made) return false;
  drawing.named[bay.key(L"slab")] = slabId;

  for (const Rect& r : {kStairHole, kShaft}) {
    auto* hole = new KRV_CHoleObject(*box(bay, r), 0.05);
    hole->setVisibilityFilter({kCarpetList}, false);
    AcDbObjectId id;
    if (!append(drawing, hole, id, "a hole of the slab")) return false;
  }

  AcDbObjectId id;
  auto* beam = new KRV_CLinearObject(*outline(bay, {{18.0, 0.0}, {18.0, 6.0}, {18.0, 12.0}}, false));
  if (!append(drawing, beam, id, "the linear object")) return false;

  auto* partition = new KRV_CEdgeModifier(*outline(bay, {{12.0, 0.0}, {12.0, 12.0}}, false));
  partition->setVisibilityFilter({kCarpetList}, false);
  if (!append(drawing, partition, id, "the partition edge", [](KRV_CEdgeModifier& m) {
        m.addPlugin(kCarpetList, std::make_unique<KRV_COMBRIX_PartitionEdgePlugin>(0.75));
      }))
    return false;
  auto* edge = new KRV_CEdgeModifier(*outline(bay, {{0.0, 0.0}, {24.0, 0.0}}, false));
  if (!append(drawing, edge, id, "the slab edge", [](KRV_CEdgeModifier& m) {
        m.addPlugin(L"edge", std::make_unique<KRV_CEdgeModifierPlugin>());
      }))
    return false;

  auto* area = new KRV_CAreaObject(*box(bay, {18.5, 0.5, 23.5, 5.5}));
  return append(drawing, area, id, "the area object");
}

// Additional bars in the carpets' planes: 12 mm over a field of D1-1 off
// its middle (the label of a position stands at the middle of its bars, so
// theirs stands beside that of the basic bars), and in D1-2 the 10 mm bars
// of the reinforcement area.
const AdditionalBars kFieldBars{12.0, {1.5, 1.5, 6.5, 4.0}};
const AdditionalBars kAreaBars{10.0, {3.25, 1.25, 5.25, 4.25}};

struct CarpetSpec {
  const wchar_t* key;
  const wchar_t* element;
  unsigned long number;
  Rect panel;
  bool lowerLayer;
  bool xsiDirection;
  // Laid automatically: model space shows its check plan with the labels.
  // The carpet on the sheet's production plan is laid by hand.
  bool automatic;
  const AdditionalBars* additional;
};

const CarpetSpec kCarpets[] = {
    {L"carpet D1-1", L"D1", 1, {0.25, 0.25, 11.75, 5.75}, true, true, false, &kFieldBars},
    {L"carpet D1-2", L"D1", 2, {12.25, 0.25, 17.75, 5.75}, true, true, true, &kAreaBars},
    {L"carpet D2-1", L"D2", 1, {0.25, 6.25, 11.75, 11.75}, false, false, true, nullptr},
    {L"carpet D2-2", L"D2", 2, {12.25, 6.25, 17.75, 11.75}, false, false, true, nullptr},
};

// The shaft in the carpet's plane when it lies inside the carpet's panel.
bool shaftInCarpet(const CarpetSpec& spec, Rect& shaft)
{
  const Rect& s = kShaft;
  if (!(s.x0 > spec.panel.x0 && s.x1 < spec.panel.x1 && s.y0 > spec.panel.y0 && s.y1 < spec.panel.y1)) return false;
  shaft = {s.x0 - spec.panel.x0, s.y0 - spec.panel.y0, s.x1 - spec.panel.x0, s.y1 - spec.panel.y0};
  return true;
}

const BasicLaying& basicLaying(const CarpetSpec& spec)
{
  for (const BasicLaying& laying : kBasicLayings)
    if (laying.lowerLayer == spec.lowerLayer && laying.xsiDirection == spec.xsiDirection) return laying;
  return kBasicLayings[0];
}

// The carpet's area in its own plane (corner at the panel's), with the
// shaft left out where it lies inside.
KRV_COMBRIX_Area carpetArea(const CarpetSpec& spec, AcDbObjectId areaSpec)
{
  const double width = spec.panel.x1 - spec.panel.x0, length = spec.panel.y1 - spec.panel.y0;
  KRV_COMBRIX_Area area(L"C30/37", areaSpec);
  KRV_COMBRIX_Area::Polygon boundary;
  for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(width, 0), AcGePoint2d(width, length),
                               AcGePoint2d(0, length)})
    boundary.push_back({p, 0.0, 0.0});
  area.setBoundary(boundary);
  // The basic laying of the slab's carpet plugin, per layer and direction.
  for (const BasicLaying& laying : kBasicLayings) {
    area.setBasicErfAs(laying.lowerLayer, laying.xsiDirection, KRV_COMBRIX_Carpet::getAs(laying.diameter, laying.spacing));
    area.setBasicLayingParams(laying.lowerLayer, laying.xsiDirection, laying.diameter, laying.spacing);
  }
  Rect s;
  if (shaftInCarpet(spec, s)) {
    KRV_COMBRIX_Area::Polygon hole;
    for (const AcGePoint2d& p : {AcGePoint2d(s.x0, s.y0), AcGePoint2d(s.x1, s.y0), AcGePoint2d(s.x1, s.y1),
                                 AcGePoint2d(s.x0, s.y1)})
      hole.push_back({p, 0.0, 0.0});
    area.setHoles({hole});
  }
  return area;
}

// One carpet over its panel with the area entity it was laid out
// from: definition line along the panel's lower edge, rolled out along y.
bool addCarpet(Drawing& drawing, const Bay& bay, const CarpetSpec& spec)
{
  AcGeMatrix3d frame;
  frame.setToTranslation(bay.at(kPlan, spec.panel.x0, spec.panel.y0).asVector());
  const double width = spec.panel.x1 - spec.panel.x0;

  auto* areaSpec = new KRV_COMBRIX_AreaSpec(frame, L"C30/37", true);
  areaSpec->area() = carpetArea(spec, AcDbObjectId());
  areaSpec->show(spec.lowerLayer && spec.xsiDirection, spec.lowerLayer && !spec.xsiDirection,
                 !spec.lowerLayer && spec.xsiDirection, !spec.lowerLayer && !spec.xsiDirection);
  AcDbObjectId areaSpecId;
  if (!docsample::addToModelSpace(drawing.db, areaSpec, &areaSpecId)) return slabAndCarpetsFailed("a carpet area entity");

  auto* carpet = new KRV_COMBRIX_Carpet();
  auto* name = new KRV_COMBRIX_CarpetNameOmbrix(spec.element);
  name->setCarpetNumber(spec.number);
  carpet->setDefinition(KRV_COMBRIX_CarpetDefinition(carpetArea(spec, areaSpecId), name, AcGeVector2d(0, 1)));
  carpet->getDefinition().setParameters(AcGeLineSeg2d(AcGePoint2d(0, 0), AcGePoint2d(width, 0)), AcGePoint2d(0, 0),
                                        AcGeVector2d(1, 0), 0.0, width);
  carpet->getDefinition().setEdges(0.0, width);
  carpet->setCoordSystem(frame);
  carpet->setLayerAndDirection(spec.lowerLayer, spec.xsiDirection);
  carpet->setSlabWidth(0.25);
  carpet->setSteelMaterials(L"B500A", L"B500B");
  carpet->setLayingFlags(spec.automatic, true);
  Rect shaft;
  const BasicLaying& basic = basicLaying(spec);
  layCarpetBars(*carpet, {width, spec.panel.y1 - spec.panel.y0, basic.diameter, basic.spacing,
                          shaftInCarpet(spec, shaft) ? &shaft : nullptr, spec.additional});
  // The edges and belts follow the bars laid, as the carpet's audit sets them.
  double left = carpet->getDefinition().leftEdge(), right = carpet->getDefinition().rightEdge();
  carpet->getRealisation().calculateBarEdges(left, right);
  carpet->getDefinition().setEdges(left, right);
  AcDbObjectId id;
  if (!docsample::addToModelSpace(drawing.db, carpet, &id)) return slabAndCarpetsFailed("a carpet");
  drawing.named[bay.key(spec.key)] = id;
  return true;
}

// A reinforcement-area object of the carpet list, one direction active: its
// text stands at the area's centre.
struct ReinfAreaSpec {
  Rect where;
  void (*set)(KRV_CReinfAreaObject&);
};

const ReinfAreaSpec kReinfAreas[] = {
    // Required steel of the upper layer in the first direction.
    {{1.5, 1.5, 4.5, 4.5}, [](KRV_CReinfAreaObject& a) {
       a.setReqAs(true, 3.5, 0.0);
       a.setFlags(false, false, false, false);
     }},
    // Bars of 10 mm every 0.15 in the lower layer, exclusive, in the first direction.
    {{15.5, 1.5, 17.5, 4.5}, [](KRV_CReinfAreaObject& a) {
       a.setDistDiam(false, true, 10.0, 0.15);
       a.setFlags(true, true, false, true);
     }},
    // Five bars of 12 mm in the second direction of the lower layer.
    {{1.0, 7.5, 4.5, 10.5}, [](KRV_CReinfAreaObject& a) { a.setDiamCount(false, false, 12.0, 5); }},
};

bool addReinforcementAreas(Drawing& drawing, const Bay& bay)
{
  for (const ReinfAreaSpec& spec : kReinfAreas) {
    auto* area = new KRV_CReinfAreaObject(*box(bay, spec.where));
    area->setVisibilityFilter({kCarpetList}, false);
    AcDbObjectId id;
    if (!append(drawing, area, id, "a reinforcement area", spec.set)) return false;
  }
  return true;
}

}  // namespace

bool addSlabAndCarpets(Drawing& drawing, const Bay& bay)
{
  // The slab's covers, the holes' offsets and the carpets' planes are given
  // in metres, the drawing's unit (set by the frame).
  if (bay.index == 0 && !addCarpetSettings(drawing)) return slabAndCarpetsFailed("the carpet settings");
  if (!addSlab(drawing, bay)) return false;
  for (const CarpetSpec& spec : kCarpets)
    if (!addCarpet(drawing, bay, spec)) return false;
  if (!addReinforcementAreas(drawing, bay)) return false;
  return bay.index != 0 || addListsLayout(drawing, bay, kCarpets[0].key);
}

}  // namespace building
