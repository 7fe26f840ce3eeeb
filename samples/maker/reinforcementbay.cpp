// One bay of the sample slab's reinforcement and the drawing-wide objects
// it uses, made through the reinforcement module's interfaces.
#include "reinforcementbay.h"

#include "drawingparts.h"
#include "meshfieldplacing.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CBMGrid.h"
#include "KRV_CBarMark.h"
#include "KRV_CCPRMFrame.h"
#include "KRV_CCPRMLaying.h"
#include "KRV_CCouplerBarEnd.h"
#include "KRV_CDictParam.h"
#include "KRV_CHookBarEnd.h"
#include "KRV_CMeshParam.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CRcBMStVar.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcBending.h"
#include "KRV_CRcCoupling.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcSBView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcSoBView.h"
#include "KRV_CRcStyle.h"
#include "KRV_CSoCList.h"
#include "KRV_CSpiralData.h"
#include "KRV_CStVarLeg.h"

#include "KRV_CObjOpenPtr.h"
#include "krv_setupaccess.h"
#include "KRV_VUVTransactionManager.h"

#include "db/dbpline.h"
#include "filer/memorydwgfiler.h"

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace sample {

namespace {

using VO = KRV_CViewObject;
using Shape = KRV_CNBEnums::ShapeForm;
using LT = KRV_CRcEnums::LayingType;

const wchar_t* const kSteel = L"B500B";
// The text style of every text entry: the current one of a new drawing.
const wchar_t* const kTextStyle = L"Standard";

KRV_CStyleText namedText(KRV_CStyleText text)
{
  text.m_TextStyle = kTextStyle;
  return text;
}

// The reinforcement style's text entries, which have no setter, named as
// its reader names them: the style is filed out and read back in its
// drawing, which gives every entry naming no text style of the drawing
// the current one.
void nameRcStyleTexts(AcDbDatabase* db, AcDbObjectId styleId)
{
  change<KRV_CRcStyle>(styleId, [db](KRV_CRcStyle& style) {
    plat::MemoryDwgFiler filer(AcDb::kCopyFiler, db);
    check(style.dwgOutFields(&filer), "filing out the reinforcement style");
    filer.rewind();
    check(style.dwgInFields(&filer), "reading the reinforcement style back");
  });
}

// Every text entry of every mesh style names the text style.
void nameMeshStyleTexts(AcDbDatabase* db)
{
  AcDbDictionary* nod = nullptr;
  check(db->getNamedObjectsDictionary(nod, AcDb::kForRead), "opening the named-object dictionary");
  AcDbObjectId dictId;
  const Acad::ErrorStatus found = nod->getAt(kKrvMeshStyleDict, dictId);
  nod->close();
  check(found, "finding the mesh styles");
  AcDbDictionary* dict = nullptr;
  check(acdbOpenObject(dict, dictId, AcDb::kForRead), "opening the mesh styles");
  std::vector<AcDbObjectId> styles;
  std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
  for (; !it->done(); it->next()) styles.push_back(it->objectId());
  dict->close();
  for (const AcDbObjectId& id : styles)
    change<KRV_CMeshStyle>(id, [](KRV_CMeshStyle& style) {
      for (int i = 0; i < KRV_CMeshStyle::kTextCount; ++i) style.setMSText(i, namedText(style.getMSText(i)));
    });
}

// The object open for write in the manager's transaction.
template <class T>
T* opened(KRV_VUVTransactionManager& trans, AcDbObjectId id)
{
  T* object = krvGetObject<T>(trans, id, AcDb::kForWrite);
  if (!object) fail("an object could not be opened");
  return object;
}

}  // namespace

const wchar_t* const kStageBase = L"Base slab";
const wchar_t* const kStageTop = L"Top slab";

CString labelText(int label) { return CString(std::to_wstring(label).c_str()); }

PlacedBar addBarMark(AcDbDatabase* db, const DrawingSetup& setup, const Bar& bar, int label, const AcGePoint3d& at,
                     KRV_CBarEndDefAcad ends, KRV_CRcBMStVar* table, const AcGeVector3d& toLabel)
{
  // A view is inserted at the start of its bar.
  const AcGePoint3d start(at.x + bar.shapePts[0].x, at.y + bar.shapePts[0].y, 0.0);
  auto* view = new KRV_CRcBMView(nullptr, VO::kOrig_BM, start, 0.0, toLabel, 0);
  while (view->numVerts() > 0) view->removeVertexAt(0);
  for (unsigned int i = 0; i < bar.shapePts.size(); ++i)
    view->addVertexAt(i, AcGePoint2d(at.x + bar.shapePts[i].x, at.y + bar.shapePts[i].y), bar.shapePts[i].z);
  view->setRcStyleId(setup.rcStyle);
  PlacedBar placed;
  placed.view = append(db, view);

  KRV_CExGeoAdds geo;
  geo.setShape(bar.shape);
  geo.m_StDiam = bar.diameter;
  auto* barMark = new KRV_CBarMark(geo, KRV_CExDimAdds(), ends, 0.0, kSteel, L"", 0, KRV_CNBEnums::kNoBlock, table,
                                   4.0 * bar.diameter / 1000.0, 4.0 * bar.diameter / 1000.0);
  barMark->getLabelNc() = labelText(label);
  placed.barMark = append(db, barMark);
  KRV_VUVTransactionManager trans(db);
  opened<KRV_CBarMark>(trans, placed.barMark)->addViewDBX(opened<KRV_CRcBMView>(trans, placed.view));
  return placed;
}

namespace {

// A set of bars of a laying: the polyline it spans and the one bar of it
// drawn in full.
struct BarSet {
  std::vector<AcGePoint3d> span;
  std::vector<AcGePoint3d> single;
};

// A laying of the barmark: the laying-line view through `line` and its sets
// of bars, their bars at most `spacing` apart.
AcDbObjectId addLaying(AcDbDatabase* db, const DrawingSetup& setup, const PlacedBar& bar, const Bar& shape, int label,
                       LT type, std::initializer_list<AcGePoint3d> line, const std::vector<BarSet>& sets,
                       double spacing, int multiplier = 1)
{
  auto* lineView = new KRV_CRcSLView(VO::kOrig_SL, *line.begin(), 0.0, nullptr, KRV_CNBEnums::kNoBlock,
                                     shape.diameter, multiplier, kSteel, labelText(label), L"", type);
  setVertices(*lineView, line);
  lineView->setRcStyleId(setup.rcStyle);
  const AcDbObjectId lineId = append(db, lineView);
  {
    KRV_VUVTransactionManager trans(db);
    opened<KRV_CBarMark>(trans, bar.barMark)->addChildDBX(opened<KRV_CRcSLView>(trans, lineId));
  }

  for (const BarSet& set : sets) {
    const AcGePoint3d& from = set.span.front();
    const AcGePoint3d& to = set.span.back();
    const double angle = std::atan2(to.y - from.y, to.x - from.x);
    auto* setView = new KRV_CRcSoBView(VO::kOrig_SoB, from, angle, 0.0, nullptr, 1, 0, 1, 1, nullptr,
                                       KRV_CNBEnums::kNoBlock, from.distanceTo(to), spacing);
    setVertices(*setView, set.span);
    setView->setRcStyleId(setup.rcStyle);
    setView->setParentIdDBX(lineId);
    const AcDbObjectId setId = append(db, setView);

    auto* singleView = new KRV_CRcSBView(VO::kOrig_SB, set.single.front());
    setVertices(*singleView, set.single);
    singleView->setRcStyleId(setup.rcStyle);
    singleView->setParentIdDBX(setId);
    const AcDbObjectId singleId = append(db, singleView);

    change<KRV_CLayingBase>(lineId, [&](KRV_CLayingBase& v) { v.getChildIdListNc().append(setId); });
    change<KRV_CLayingBase>(setId, [&](KRV_CLayingBase& v) { v.getChildIdListNc().append(singleId); });
  }
  return lineId;
}

// An addition on the view's vertex, listed with the view.
template <class Addition, class... Args>
AcDbObjectId addAddition(AcDbDatabase* db, AcDbObjectId viewId, Adesk::Int16 vertex, Args&&... args)
{
  AcGePoint3d at;
  change<KRV_CRcBMView>(viewId, [&](KRV_CRcBMView& v) { v.getPointAt(vertex, at); });
  const AcDbObjectId id = append(db, new Addition(viewId, vertex, at, 0.0, std::forward<Args>(args)...));
  change<KRV_CRcBMView>(viewId, [&](KRV_CRcBMView& v) { v.getAdditionsIdListNc().append(id); });
  return id;
}

std::unique_ptr<AcDbPolyline> rectangle(double x0, double y0, double x1, double y1)
{
  auto pline = std::make_unique<AcDbPolyline>();
  setVertices(*pline, {AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y0, 0), AcGePoint3d(x1, y1, 0), AcGePoint3d(x0, y1, 0)});
  pline->setClosed(Adesk::kTrue);
  return pline;
}

// The reinforcement style with the line entries the companion application
// gives a new style: bars thick and coloured by kind, marks and symbols
// thin, the sizes of markers and arrows in drawing millimetres.
KRV_CRcStyle* newRcStyle()
{
  auto* style = new KRV_CRcStyle();
  for (int kind = 0; kind < KRV_CRcEnums::kLineCount; ++kind) {
    KRV_CStyleLine line;
    line.m_Linetype = L"Continuous";
    const bool bar = kind == 0 || kind == 2 || kind == 11 || kind == 13 || kind == 14;
    line.m_Color = static_cast<Adesk::Int16>(bar ? 1 : kind < 10 ? 3 : 4);
    line.m_LineWeight = bar ? AcDb::kLnWt050 : AcDb::kLnWt018;
    line.m_Length = kind == 22 || kind == 23 ? 1.0 : kind == 16 || kind == 17 || kind == 24 || kind == 26 ? 1.5 : 0.0;
    style->setRcLine(static_cast<KRV_CRcEnums::LineName>(kind), line);
  }
  return style;
}

}  // namespace

DrawingSetup setUpDrawing(AcDbDatabase* db)
{
  DrawingSetup setup;
  // The plan is drawn in metres at 1:50.
  check(db->setInsunits(AcDb::kUnitsMeters), "setting the drawing's units");
  check(krv_setDwgScaleToSetup(50.0, db), "setting the drawing's scale");
  KRV_CRcParam* params = KRV_CRcParam::instanceNc(db);
  params->init(db);
  params->setPrefix(L"POS");
  params->setSuffix(L"-A");
  // As every drawing the host has loaded.
  params->setVEOptimizeNew();
  for (double diameter : {10.0, 12.0, 16.0, 20.0}) {
    CString name;
    params->getSTLIinDWG().addDiameter(diameter, 0.0, name);
  }
  setup.stageBase = params->getSoCListNc()->add(kStageBase, 1);
  setup.stageTop = params->getSoCListNc()->add(kStageTop, 1);

  KRV_CMeshParam* meshParams = KRV_CMeshParam::instanceNc(db);
  meshParams->setPrefix(L"M");
  meshParams->setMeshGrade(L"B500A");
  addToNamedObjects(db, L"KRV_MESHPARAMS", new KRV_CDictParam());

  setup.rcStyle = addToDictionary(db, kKrvRcStyleDict, L"STANDARD", newRcStyle());
  nameRcStyleTexts(db, setup.rcStyle);
  init_MeshStyle(db);
  nameMeshStyleTexts(db);
  setup.meshStyle = get_MeshStyleObj(L"STANDARD", db, nullptr);
  return setup;
}

AcDbObjectId addSlabOutline(AcDbDatabase* db, const AcGePoint3d& corner, double width, double length)
{
  return append(db, rectangle(corner.x, corner.y, corner.x + width, corner.y + length).release());
}

int addSlabBars(AcDbDatabase* db, const DrawingSetup& setup, const AcGePoint3d& slab, const AcGePoint3d& schedule,
                int label, const AcGeVector3d& stirrupLabel)
{
  int objects = 0;
  const double x = slab.x, y = slab.y;
  const double sx = schedule.x, sy = schedule.y;

  // Straight bottom bars, laid with arrows.
  const Bar straight{KRV_CNBEnums::kA1, 12.0, {AcGePoint3d(0, 0, 0), AcGePoint3d(5.8, 0, 0)}};
  const PlacedBar bottom = addBarMark(db, setup, straight, label, AcGePoint3d(sx, sy, 0));
  // Two zones of bottom bars, below and above the middle of the bay.
  addLaying(db, setup, bottom, straight, label, KRV_CRcEnums::kLT_BV1,
            {AcGePoint3d(x + 1.0, y + 0.1, 0), AcGePoint3d(x + 1.0, y + 4.9, 0)},
            {{{AcGePoint3d(x + 0.1, y + 0.1, 0), AcGePoint3d(x + 0.1, y + 2.4, 0)},
              {AcGePoint3d(x + 0.1, y + 1.2, 0), AcGePoint3d(x + 5.9, y + 1.2, 0)}},
             {{AcGePoint3d(x + 0.1, y + 2.6, 0), AcGePoint3d(x + 0.1, y + 4.9, 0)},
              {AcGePoint3d(x + 0.1, y + 3.8, 0), AcGePoint3d(x + 5.9, y + 3.8, 0)}}},
            0.15, 2);
  objects += 7;
  ++label;

  // Hooked edge bars with a standard hook and an angle hook, bending
  // symbols at both bends, laid with slashes.
  KRV_CBarEndDefAcad hooks;
  hooks.setStart(std::make_unique<KRV_CStandardHookBarEnd>(KRV_CBarEnd::kLeft, 0.2));
  hooks.setEnd(std::make_unique<KRV_CAngleHookBarEnd>(KRV_CBarEnd::kRight, 0.25));
  const Bar hooked{KRV_CNBEnums::kC1, 16.0,
                   {AcGePoint3d(0, 0.4, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(4.6, 0, 0), AcGePoint3d(4.6, 0.4, 0)}};
  const PlacedBar edge = addBarMark(db, setup, hooked, label, AcGePoint3d(sx, sy - 1.0, 0), std::move(hooks));
  addAddition<KRV_CRcBending>(db, edge.view, 1, 4.0);
  addAddition<KRV_CRcBending>(db, edge.view, 2, 4.0);
  addLaying(db, setup, edge, hooked, label, KRV_CRcEnums::kLT_BV2,
            {AcGePoint3d(x + 0.3, y + 0.2, 0), AcGePoint3d(x + 5.7, y + 0.2, 0)},
            {{{AcGePoint3d(x + 0.3, y + 0.3, 0), AcGePoint3d(x + 5.7, y + 0.3, 0)},
              {AcGePoint3d(x + 3.0, y + 0.1, 0), AcGePoint3d(x + 3.0, y + 4.9, 0)}}},
            0.2);
  objects += 7;
  ++label;

  // Stirrups of the edge beam, laid with a pointer.
  const Bar stirrup{KRV_CNBEnums::kC3, 10.0,
                    {AcGePoint3d(0, 0, 0), AcGePoint3d(0.3, 0, 0), AcGePoint3d(0.3, 0.5, 0), AcGePoint3d(0, 0.5, 0),
                     AcGePoint3d(0, 0.05, 0)}};
  const PlacedBar links = addBarMark(db, setup, stirrup, label, AcGePoint3d(sx + 5.0, sy - 1.2, 0),
                                     KRV_CBarEndDefAcad(), nullptr, stirrupLabel);
  addAddition<KRV_CRcBending>(db, links.view, 1, 4.0);
  addLaying(db, setup, links, stirrup, label, KRV_CRcEnums::kLT_BV3,
            {AcGePoint3d(x + 0.15, y + 4.6, 0), AcGePoint3d(x + 5.85, y + 4.6, 0)},
            {{{AcGePoint3d(x + 0.15, y + 4.7, 0), AcGePoint3d(x + 5.85, y + 4.7, 0)},
              {AcGePoint3d(x + 2.0, y + 4.55, 0), AcGePoint3d(x + 2.0, y + 4.85, 0)}}},
            0.15);
  objects += 6;
  return objects;
}

int addSpiral(AcDbDatabase* db, const DrawingSetup& setup, const AcGePoint3d& at, int label)
{
  auto* spiral = new KRV_CSpiralData(nullptr);
  spiral->setDist(0, 0.1);
  spiral->setPitch(0, 0.05);
  spiral->setDist(1, 2.6);
  spiral->setPitch(1, 0.1);
  KRV_CBarMark::getStaticSpiralData() = spiral;
  const Bar helix{KRV_CNBEnums::kE1, 10.0, {AcGePoint3d(0, 0, 0), AcGePoint3d(0.4, 0, 0), AcGePoint3d(0.4, 2.8, 0)}};
  addBarMark(db, setup, helix, label, at);
  KRV_CBarMark::getStaticSpiralData() = nullptr;
  return 2;
}

int addBentBar(AcDbDatabase* db, const DrawingSetup& setup, const AcGePoint3d& at, int label)
{
  const Bar bent{KRV_CNBEnums::kX3D, 12.0, {AcGePoint3d(0, 0, 0), AcGePoint3d(1.2, 0, 0), AcGePoint3d(1.2, 0.6, 0)}};
  const PlacedBar threeD = addBarMark(db, setup, bent, label, at);
  change<KRV_CRcBMView>(threeD.view, [&](KRV_CRcBMView& v) {
    AcGePoint3dArray pts;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1.2, 0, 0), AcGePoint3d(1.2, 0.6, 0),
                                 AcGePoint3d(1.2, 0.6, 0.5)})
      pts.append(AcGePoint3d(at.x + p.x, at.y + p.y, p.z));
    v.get3DBarDataNc() = AcGePolyline3d(pts);
  });
  return 2;
}

int addStarterBar(AcDbDatabase* db, const DrawingSetup& setup, const AcGePoint3d& at, int label,
                  std::initializer_list<BarAddition> additions, const AcGeVector3d& toLabel)
{
  KRV_CBarEndDefAcad ends;
  ends.setStart(std::make_unique<KRV_CThreadBarEnd>(L"M20", L"", L"", true, L""));
  ends.setEnd(std::make_unique<KRV_CAnchorNutBarEnd>(L"N20", L"", L"", true, L""));
  const Bar starter{KRV_CNBEnums::kA1, 20.0, {AcGePoint3d(0, 0, 0), AcGePoint3d(2.0, 0, 0)}};
  const PlacedBar coupled = addBarMark(db, setup, starter, label, at, std::move(ends), nullptr, toLabel);
  for (const BarAddition& addition : additions) {
    switch (addition.kind) {
      case BarAddition::kCoupling:
        addAddition<KRV_CRcCoupling>(db, coupled.view, addition.vertex, L"C1", L"Coupler 20");
        break;
      case BarAddition::kThread:
        addAddition<KRV_CRcThread>(db, coupled.view, addition.vertex, L"T1", L"Thread M20");
        break;
      case BarAddition::kNut:
        addAddition<KRV_CRcNut>(db, coupled.view, addition.vertex, L"N1", L"Nut M20");
        break;
    }
  }
  return 2 + static_cast<int>(additions.size());
}

int addVaryingBars(AcDbDatabase* db, const DrawingSetup& setup, const AcGePoint3d& tableAt, const AcGePoint3d& barAt,
                   int label)
{
  auto* table = new KRV_CRcBMStVar(nullptr, 3, tableAt);
  KRV_CStVarLeg leg(1, 2.0, 3.0);
  AcArray<double> lengths;
  for (double v : {2.0, 2.5, 3.0}) lengths.append(v);
  leg.setLeg(lengths);
  table->getColumnsNc() = {leg};
  table->getNumRows() = {KRV_CStVarNum{2, 0}, KRV_CStVarNum{2, 0}, KRV_CStVarNum{1, 1}};
  const AcDbObjectId tableId = append(db, table);
  const Bar varying{KRV_CNBEnums::kB1, 12.0, {AcGePoint3d(0, 0.3, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(2.5, 0, 0)}};
  change<KRV_CRcBMStVar>(tableId, [&](KRV_CRcBMStVar& t) {
    const PlacedBar tabled = addBarMark(db, setup, varying, label, barAt, KRV_CBarEndDefAcad(), &t);
    t.setBarMarkId(tabled.barMark);
  });
  return 3;
}

int addDetailFrame(AcDbDatabase* db, const AcGePoint3d& slab)
{
  const double x = slab.x, y = slab.y;
  auto* frame = new KRV_CCPRMFrame(*rectangle(x + 4.0, y + 3.0, x + 6.0, y + 5.0), L"D1");
  frame->setStyleText(namedText(frame->getStyleText()));
  const AcDbObjectId frameId = append(db, frame);
  auto* laying = new KRV_CCPRMLaying(frameId, 0, 0.0);
  laying->setStyleText(namedText(laying->getStyleText()));
  setVertices(*laying, {AcGePoint3d(x + 4.2, y + 3.2, 0), AcGePoint3d(x + 5.8, y + 3.2, 0)});
  append(db, laying);
  return 2;
}

int addGrids(AcDbDatabase* db, const DrawingSetup& setup, const AcGePoint3d& barMarks, const AcGePoint3d& meshes)
{
  for (const auto& [type, stage, at] : {std::tuple(KRV_CBMGrid::kGridRC, setup.stageBase, barMarks),
                                        std::tuple(KRV_CBMGrid::kGridSM, setup.stageTop, meshes)}) {
    auto* grid = new KRV_CBMGrid(type, stage, at, 0);
    grid->setBMGridCell(AcGePoint2d(0.8, 0.4));
    grid->setStyleText(namedText(grid->getStyleText()));
    append(db, grid);
  }
  return 2;
}

int addBay(AcDbDatabase* db, const DrawingSetup& setup, double x, double y, int firstLabel)
{
  int objects = 0;
  int label = firstLabel;
  addSlabOutline(db, AcGePoint3d(x, y, 0), 6.0, 5.0);
  // The schedule of the bay's bars lies below it.
  const double sx = x, sy = y - 1.5;
  objects += addSlabBars(db, setup, AcGePoint3d(x, y, 0), AcGePoint3d(sx, sy, 0), label);
  label += 3;
  // A spiral of the column in the bay, a bar bent in three dimensions, a
  // starter bar joined by a coupler with a nut and a thread at its ends,
  // bars of varying length along the sloped edge with their table.
  objects += addSpiral(db, setup, AcGePoint3d(sx + 8.3, sy - 2.5, 0), label++);
  objects += addBentBar(db, setup, AcGePoint3d(sx, sy - 2.5, 0), label++);
  objects += addStarterBar(db, setup, AcGePoint3d(sx + 3.0, sy - 2.5, 0), label++,
                           {{BarAddition::kCoupling, 0}, {BarAddition::kThread, 0}, {BarAddition::kNut, 1}});
  objects += addVaryingBars(db, setup, AcGePoint3d(sx + 5.0, sy - 3.0, 0), AcGePoint3d(sx + 5.0, sy - 2.0, 0), label++);
  // The detail frame of the bay's corner with a laying of distribution bars.
  objects += addDetailFrame(db, AcGePoint3d(x, y, 0));

  // Meshes: a standard mesh over the bay's bottom, a list mesh over the
  // support at the top.
  addMeshField(db, setup.meshStyle, standardMesh(), L"M" + std::to_wstring(label), AcGePoint3d(x, y, 0), 5.0, 6.0,
               setup.stageBase);
  addMeshField(db, setup.meshStyle, listMesh(), L"M" + std::to_wstring(label + 1), AcGePoint3d(x, y + 3.8, 0), 1.2, 6.0,
               setup.stageTop);
  objects += 2;

  // The grids of the positions, one per stage and kind in a drawing, beside
  // the first bay: the barmarks of the base slab, the meshes of the top slab.
  if (firstLabel == 1) objects += addGrids(db, setup, AcGePoint3d(x + 6.5, y, 0), AcGePoint3d(x + 6.5, y + 2.5, 0));
  return objects;
}

int addReadableBay(AcDbDatabase* db, const DrawingSetup& setup, double x, double y)
{
  int objects = 0;
  int label = 1;
  addSlabOutline(db, AcGePoint3d(x, y, 0), 6.0, 5.0);
  // The schedule below the slab; the stirrup's label above its hook's text.
  const double sx = x, sy = y - 1.5;
  objects += addSlabBars(db, setup, AcGePoint3d(x, y, 0), AcGePoint3d(sx, sy, 0), label, AcGeVector3d(0.2, 0.4, 0));
  label += 3;
  objects += addSpiral(db, setup, AcGePoint3d(sx + 8.3, sy - 2.5, 0), label++);
  objects += addBentBar(db, setup, AcGePoint3d(sx, sy - 2.5, 0), label++);
  // Two starter bars, each end with one addition: the coupling on the
  // first one's start, the thread and the nut on the second one's ends;
  // their labels clear of the texts of their threaded starts.
  const AcGeVector3d toLabel(0.6, 0.25, 0.0);
  objects += addStarterBar(db, setup, AcGePoint3d(sx + 3.0, sy - 2.5, 0), label++, {{BarAddition::kCoupling, 0}},
                           toLabel);
  objects += addStarterBar(db, setup, AcGePoint3d(sx, sy - 4.0, 0), label++,
                           {{BarAddition::kThread, 0}, {BarAddition::kNut, 1}}, toLabel);
  objects += addVaryingBars(db, setup, AcGePoint3d(sx + 5.0, sy - 3.0, 0), AcGePoint3d(sx + 5.0, sy - 2.0, 0), label++);
  objects += addDetailFrame(db, AcGePoint3d(x, y, 0));

  // The meshes on a slab of their own right of the grids: a standard mesh
  // over its bottom, a list mesh over the support at its top.
  const double mx = x + 11.0;
  addSlabOutline(db, AcGePoint3d(mx, y, 0), 6.0, 5.0);
  addMeshField(db, setup.meshStyle, standardMesh(), L"M" + std::to_wstring(label), AcGePoint3d(mx, y, 0), 5.0, 6.0,
               setup.stageBase);
  addMeshField(db, setup.meshStyle, listMesh(), L"M" + std::to_wstring(label + 1), AcGePoint3d(mx, y + 3.8, 0), 1.2,
               6.0, setup.stageTop);
  objects += 2;
  objects += addGrids(db, setup, AcGePoint3d(x + 6.5, y, 0), AcGePoint3d(x + 6.5, y + 2.5, 0));
  return objects;
}

}  // namespace sample
