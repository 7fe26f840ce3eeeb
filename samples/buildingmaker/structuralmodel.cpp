// The structural model on the model region's axes: beams A to D, each a
// structural line following its geometry axis between the grid's ends,
// with beam data; the free line along axis 2 that the network keeps on it;
// a column at every intersection, placed on its axis of 1 to 5, with point
// data, the corners supported; a free point load on column 2B and an older
// point load on column 3C; the slab as a structural area with area and
// edge data; the storey's grouper; the links of beam A to columns 1A and
// 5A; bracing link lines, an elastic one from 1A to 2B and a constraint
// from 4C to 5D; a named selection of the beams.
#include "axesandstructure.h"

#include "Plugin_Axis_Placement.h"
#include "../structuralmaker/areas.h"
#include "../structuralmaker/axisandlinks.h"
#include "beCurve.h"
#include "beGeometryLink.h"
#include "beGrouper.h"
#include "bePluginLinkElement.h"
#include "bePoint.h"
#include "../structuralmaker/beamsandlinks.h"
#include "elem/plugin_general.h"
#include "../structuralmaker/elementloads.h"
#include "../structuralmaker/freeloads.h"
#include "../structuralmaker/layers.h"
#include "namedselection.h"
#include "sampledrawing.h"
#include "../structuralmaker/supports.h"

#include "db/dbdatabase.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"

#include <boost/make_shared.hpp>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace building {

namespace {

using krv::be::KRV_BECurve;
using krv::be::KRV_BEPoint;

bool fail(const Bay& bay, const std::wstring& what)
{
  std::fprintf(stderr, "bay %d: %ls could not be added\n", bay.index, what.c_str());
  return false;
}

// The object open for write and handed to `edit`; false when it cannot be
// opened or the edit fails.
template <class T, class Edit>
bool edit(const AcDbObjectId& id, Edit edit)
{
  T* open = nullptr;
  if (acdbOpenObject(open, id, AcDb::kForWrite) != Acad::eOk) return false;
  const bool done = edit(*open);
  open->close();
  return done;
}

std::wstring columnName(int i, int j)
{
  return std::wstring(kGridXNames[i]) + kGridYNames[j];
}

bool addBeams(Drawing& drawing, const Bay& bay)
{
  for (int j = 0; j < 4; ++j) {
    const AcDbObjectId axis = drawing.find(bay, (std::wstring(L"geometry ") + kGridYNames[j]).c_str());
    const std::wstring name = std::wstring(L"beam ") + kGridYNames[j];
    if (axis.isNull()) return fail(bay, name + L" (no geometry axis)");
    auto* line = new KRV_BECurve;
    line->setReferenceMode(KRV_BECurve::REF_AXIS);
    line->setRefElement(axis);
    AcDbObjectId id;
    if (!structuralsample::addElement(drawing.db, *line, line, &id)) return fail(bay, name);
    // Built from the axis once it is in the drawing.
    const bool built = edit<KRV_BECurve>(id, [&](KRV_BECurve& beam) {
      beam.setRefParameters(0.0, kGridX[4]);
      if (j == 0) structuralsample::addLineSupport(beam);
      return beam.getSegmentCount() == 1 && structuralsample::addBeamData(beam, kGridYNames[j]);
    });
    if (!built) return fail(bay, name + L" on its axis");
    drawing.named[bay.key(name.c_str())] = id;
  }
  // Along axis 2: a free line, kept on the axis by the network.
  auto* line = new KRV_BECurve(boost::make_shared<AcDbLine>(bay.at(kModel, kGridX[1], 0.0),
                                                            bay.at(kModel, kGridX[1], kGridY[3])));
  AcDbObjectId id;
  if (!structuralsample::addElement(drawing.db, *line, line, &id)) return fail(bay, L"beam 2");
  drawing.named[bay.key(L"beam 2")] = id;
  return true;
}

bool addColumns(Drawing& drawing, const Bay& bay)
{
  for (int i = 0; i < 5; ++i) {
    const AcDbObjectId axis = drawing.find(bay, (std::wstring(L"grid ") + kGridXNames[i]).c_str());
    for (int j = 0; j < 4; ++j) {
      const std::wstring name = columnName(i, j);
      const AcGePoint3d at = bay.at(kModel, kGridX[i], kGridY[j]);
      auto* point = new KRV_BEPoint(at);
      auto placement = boost::make_shared<krv::Plugin_Axis_Placement>();
      point->addPlugin(placement);
      auto general = boost::make_shared<krv::elem::Plugin_General>();
      point->addPlugin(general);
      general->setName(name);
      AcDbObjectId id;
      if (!structuralsample::addElement(drawing.db, *point, point, &id)) return fail(bay, L"column " + name);
      const bool placed = edit<KRV_BEPoint>(id, [&](KRV_BEPoint& column) {
        auto* on = column.getPlugin<krv::Plugin_Axis_Placement>();
        if (!on) return false;
        on->setAxis(axis);
        on->properties(AcDb::kForWrite).put("s", boost::any(kGridY[j] + kAxisOverhang));
        on->properties(AcDb::kForWrite).put("xform", boost::any(AcGeMatrix3d::translation(at.asVector())));
        structuralsample::addPointData(column);
        const bool corner = (i == 0 || i == 4) && (j == 0 || j == 3);
        if (corner) structuralsample::addPointSupport(column);
        return true;
      });
      if (!placed) return fail(bay, L"the placement of column " + name);
      drawing.named[bay.key((L"column " + name).c_str())] = id;
    }
  }
  const AcDbObjectId loaded = drawing.find(bay, L"column 2B");
  if (!edit<KRV_BEPoint>(loaded, [](KRV_BEPoint& point) { return structuralsample::attachPointLoad(point); }))
    return fail(bay, L"the free point load on column 2B");
  if (!structuralsample::addLegacyPointLoad(drawing.db, drawing.find(bay, L"column 3C"),
                                            bay.at(kModel, kGridX[2], kGridY[2])))
    return fail(bay, L"the older point load on column 3C");
  return true;
}

// Beam A starts on column 1A, which lists it; it links its two end columns.
// Two bays of the grid are braced by link lines.
bool addLinks(Drawing& drawing, const Bay& bay)
{
  const AcDbObjectId beam = drawing.find(bay, L"beam A");
  const AcDbObjectId start = drawing.find(bay, L"column 1A"), end = drawing.find(bay, L"column 5A");
  const bool linked = edit<KRV_BECurve>(beam, [&](KRV_BECurve& line) {
    krv::be::GeometryLink_SLN_on_SPT::addTo(line, krv::be::GeometryLink_SLN_on_SPT::kStart, start);
    auto link = boost::make_shared<krv::be::BEPlugin_ElementToElementLink>();
    line.addPlugin(link);
    link->setType(krv::be::BEPlugin_ElementToElementLink::kPointLink);
    link->setSourceReference(start);
    link->setTargetReference(end);
    return line.getPlugin<krv::be::GeometryLink_SLN_on_SPT>() != nullptr && link->getSourceReference() == start &&
           link->getTargetReference() == end;
  });
  const bool listed = linked && edit<KRV_BEPoint>(start, [&](KRV_BEPoint& point) {
                        auto links = boost::make_shared<krv::be::Plugin_GeometryLinks>();
                        point.addPlugin(links);
                        links->add(beam);
                        return true;
                      });
  if (!listed) return fail(bay, L"the links of beam A");
  const auto column = [&](int i, int j) { return drawing.find(bay, (L"column " + columnName(i, j)).c_str()); };
  const auto at = [&](int i, int j) { return bay.at(kModel, kGridX[i], kGridY[j]); };
  if (!structuralsample::addElasticLinkLine(drawing.db, column(0, 0), at(0, 0), column(1, 1), at(1, 1)))
    return fail(bay, L"the elastic link from column 1A to 2B");
  if (!structuralsample::addConstraintLinkLine(drawing.db, column(3, 2), at(3, 2), column(4, 3), at(4, 3)))
    return fail(bay, L"the constraint link from column 4C to 5D");
  return true;
}

bool addSlabAndGroup(Drawing& drawing, const Bay& bay)
{
  const AcGePoint3d low = bay.at(kModel, 0.0, 0.0), high = bay.at(kModel, kGridX[4], kGridY[3]);
  AcDbObjectId slab;
  if (!structuralsample::addPlanarArea(drawing.db, low.x, low.y, high.x, high.y, &slab)) return fail(bay, L"the slab");
  drawing.named[bay.key(L"slab")] = slab;
  auto* grouper = new krv::be::KRV_BEGrouper();
  grouper->setName(L"Storey " + std::to_wstring(bay.index + 1));
  grouper->addSelector(new krv::be::KRV_BEGrouper::AxisAlignedRectangle(
      low - AcGeVector3d(1, 1, 0), AcGePoint3d(high.x + 1, low.y - 1, 0), high + AcGeVector3d(1, 1, 0)));
  if (!docsample::addToModelSpace(drawing.db, grouper)) return fail(bay, L"the grouper");
  std::set<AcDbObjectId> beams;
  for (const wchar_t* name : {L"beam A", L"beam B", L"beam C", L"beam D", L"beam 2"}) beams.insert(drawing.find(bay, name));
  const std::wstring key = L"KRV_SELECTION_BEAMS_" + std::to_wstring(bay.index + 1);
  if (!docsample::addNamedSelection(drawing.db, key.c_str(), beams, {slab}, {L"Beams", L"Storey"}))
    return fail(bay, L"the named selection of the beams");
  return true;
}

}  // namespace

bool addStructureLayers(Drawing& drawing)
{
  // The axes size their labels by the drawing's unit, the metre (set by
  // the frame).
  AcDbLayerTable* table = nullptr;
  if (drawing.db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return false;
  std::vector<const wchar_t*> missing;
  for (const wchar_t* name : {L"X___IXXX_VAVAZ", L"X___ISPT_VAVAZ", L"X___ISEG_VAVAZ", L"X___ISAR_VAVAZ",
                               L"X___ISPR_VAVAZ", L"X___ICON_VAVAZ"})
    if (!table->has(name)) missing.push_back(name);
  table->close();
  bool ok = true;
  for (const wchar_t* name : missing) ok = structuralsample::addLayers(drawing.db, {name}) && ok;
  if (!ok) std::fprintf(stderr, "the layers of the structural elements could not be added\n");
  return ok;
}

bool addStructuralModel(Drawing& drawing, const Bay& bay)
{
  return addBeams(drawing, bay) && addColumns(drawing, bay) && addLinks(drawing, bay) &&
         addSlabAndGroup(drawing, bay);
}

}  // namespace building
