// The plan's panel row between axes C and D: level marks of the four kinds
// in one chain (first panel), the position symbols with the rectangles
// they point at (second and third panel), and a timber floor with its
// hatch and a row of insulation symbols along its edge (fourth panel).
#include "plansymbols.h"

#include "KRV_CHoehenKote.h"
#include "KRV_CHoehenKotenKette.h"
#include "KRV_CPosArea.h"
#include "KRV_CPosLine.h"
#include "KRV_CPosSingle.h"
#include "KRV_CPosSymbol.h"
#include "KRV_CRectangle.h"
#include "KRV_CWoodHatch.h"
#include "KRVCPositioningStyle.h"
#include "KRVIhatchCurveReactor.h"
#include "krv_postools.h"

#include "db/dbblkref.h"
#include "db/dbcircle.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbhatch.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbpline.h"
#include "db/dbsimple.h"
#include "db/dbsymtb.h"

#include <cmath>
#include <vector>

namespace building {
namespace plansymbols {

namespace {

// The panel row of the plan: y from axis C to axis D.
constexpr double kRowY = 12.0;

// The symbol blocks of the level marks, one unit high with the tip at the
// insertion point (the marks scale them by their dimension style's text).
bool addLevelMarkBlocks(AcDbDatabase* db)
{
  const AcGePoint2d tri[] = {{0, 0}, {-0.6, 1}, {0.6, 1}};
  auto outline = [&] {
    auto* pl = new AcDbPolyline();
    for (unsigned i = 0; i < 3; ++i) pl->addVertexAt(i, tri[i]);
    pl->setClosed(true);
    return pl;
  };
  auto solid = [](AcGePoint3d a, AcGePoint3d b, AcGePoint3d c) { return new AcDbSolid(a, b, c, c); };
  struct Block {
    const wchar_t* name;
    std::vector<AcDbEntity*> items;
  };
  Block blocks[] = {
      {L"KRV_LevelMark_Raw", {outline()}},
      {L"KRV_LevelMark_Finished", {solid({0, 0, 0}, {-0.6, 1, 0}, {0.6, 1, 0})}},
      {L"KRV_LevelMark_Half", {outline(), solid({0, 0, 0}, {0, 1, 0}, {0.6, 1, 0})}},
      {L"KRV_LevelMark_TopView",
       {new AcDbCircle({0, 0.5, 0}, AcGeVector3d::kZAxis, 0.5), new AcDbLine({-0.5, 0.5, 0}, {0.5, 0.5, 0}),
        new AcDbLine({0, 0, 0}, {0, 1, 0})}},
  };
  bool ok = true;
  for (Block& b : blocks) {
    const AcDbObjectId id = blockNamed(db, b.name);
    for (AcDbEntity* e : b.items) ok = append(db, e, L"0", id).isValid() && ok;
    ok = id.isValid() && ok;
  }
  return ok;
}

// The dimension style of the level marks' height texts: three decimals,
// decimal comma, rounded to 5 mm, 0.4 m high; red lines, green text.
AcDbObjectId addLevelMarkStyle(AcDbDatabase* db)
{
  AcDbDimStyleTable* table = nullptr;
  AcDbObjectId id;
  if (db->getDimStyleTable(table, AcDb::kForWrite) != Acad::eOk) return id;
  auto* style = new AcDbDimStyleTableRecord();
  style->setName(L"KRV_LM");
  style->setDimtxt(0.4);
  style->setDimscale(1.0);
  style->setDimaltd(0);
  style->setDimdec(3);
  style->setDimdsep(L',');
  style->setDimrnd(0.005);
  style->setDimlfac(1.0);
  AcCmColor red, green;
  red.setColorIndex(1);
  green.setColorIndex(3);
  style->setDimclrd(red);
  style->setDimclrt(green);
  if (table->add(id, style) == Acad::eOk)
    style->close();
  else
    delete style;
  table->close();
  return id;
}

// The position style of the plan, its sizes in paper millimetres chosen so
// that labels stand 0.35 m high in the drawing's scale.
AcDbObjectId addPositionStyle(AcDbDatabase* db)
{
  init_PosiStyle();
  const double mm = getmmScale(db, AcDbObjectId::kNull);
  if (!(mm > 0)) return AcDbObjectId::kNull;
  KRVCPositioningStyle pattern;
  pattern.put_ThLabel(0.35 / mm);
  pattern.put_ThSubLabel(0.25 / mm);
  pattern.put_ThTextLine(0.25 / mm);
  pattern.put_Shape(KRVCPositioningStyle::kCircle);
  pattern.put_ColIndexLabel(5);
  pattern.put_ColTextLine(5);
  pattern.put_ColSymbol(5);
  if (!createNewPosiStyle(L"Building", pattern)) return AcDbObjectId::kNull;
  AcDbObjectId id;
  AcDbDictionary* styles = nullptr;
  if (acdbOpenObject(styles, subDictionary(db->namedObjectsDictionaryId(), L"KRV_POSITIONING"), AcDb::kForRead) !=
      Acad::eOk)
    return id;
  styles->getAt(L"Building", id);
  styles->close();
  if (id.isValid()) setPosiStyleActual(id);
  return id;
}

}  // namespace

bool addLevelMarks(Drawing& drawing, const Bay& bay)
{
  AcDbDatabase* db = drawing.db;
  if (bay.index == 0) {
    if (!addLevelMarkBlocks(db)) return failed(bay, "the level marks' symbol blocks");
    drawing.named[L"KRV_LM"] = addLevelMarkStyle(db);
    if (drawing.named[L"KRV_LM"].isNull()) return failed(bay, "the level marks' dimension style");
  }
  const AcDbObjectId dim = drawing.named[L"KRV_LM"];
  // The chain: zero direction x, heights growing along y, its reference at
  // the storey's floor level 0.000.
  const AcDbObjectId chainId = append(
      db, new KRV_CHoehenKotenKette(AcGeVector3d::kXAxis, bay.at(kPlan, 0.5, kRowY + 0.5), M_PI / 2, 0.0),
      kLevelLayer);
  if (chainId.isNull()) return failed(bay, "the level-mark chain");
  // (kind, x, y in the panel, height): the raw slab, the finished floor, the
  // parapet of the light well and the roof seen from above.
  struct Mark {
    KRV_CHoehenKote::KotenArt kind;
    double x, y, height;
  };
  const Mark marks[] = {{KRV_CHoehenKote::kRoh, 1.0, 1.5, 2.8},
                        {KRV_CHoehenKote::kFertig, 3.8, 1.5, 2.88},
                        {KRV_CHoehenKote::kHalbhalb, 1.0, 4.0, 3.9},
                        {KRV_CHoehenKote::kDraufsicht, 3.8, 4.0, 6.15}};
  KRV_CHoehenKotenKette* chain = nullptr;
  if (acdbOpenObject(chain, chainId, AcDb::kForWrite) != Acad::eOk) return failed(bay, "the level-mark chain");
  bool ok = true;
  for (const Mark& m : marks) {
    auto* mark = new KRV_CHoehenKote();
    mark->setKotenKette(chainId);
    mark->normal(AcGeVector3d::kZAxis);
    const AcGePoint3d at = bay.at(kPlan, m.x, kRowY + m.y);
    mark->refPoint(at);
    mark->symbolBasePoint(at);
    mark->dimStyle(dim);
    mark->hoeheAbsolut(true, m.height);
    const AcDbObjectId id = append(db, mark, kLevelLayer);
    KRV_CHoehenKote* opened = nullptr;
    if (id.isNull() || acdbOpenObject(opened, id, AcDb::kForWrite) != Acad::eOk) {
      ok = false;
      continue;
    }
    opened->kind(m.kind);
    chain->add(*opened);
    opened->close();
  }
  chain->close();
  return ok || failed(bay, "the level marks");
}

bool addPositions(Drawing& drawing, const Bay& bay)
{
  AcDbDatabase* db = drawing.db;
  if (bay.index == 0) {
    drawing.named[L"position style"] = addPositionStyle(db);
    if (drawing.named[L"position style"].isNull()) return failed(bay, "the position style");
  }
  const AcDbObjectId style = drawing.named[L"position style"];
  const AcGeVector3d row = bay.offset + AcGeVector3d(kPlan.x0, kPlan.y0 + kRowY, 0);
  auto p2 = [&](double x, double y) { return AcGePoint2d(row.x + x, row.y + y); };
  auto p3 = [&](double x, double y) { return AcGePoint3d(row.x + x, row.y + y, 0); };
  auto symbol = [&](KRV_CPosSymbol* s, const wchar_t* label, AcGePoint3d at, const wchar_t* top,
                    const wchar_t* down) {
    s->put_PosDictId(style);
    s->put_Normal(AcGeVector3d::kZAxis);
    s->put_Xdir(AcGeVector3d::kXAxis);
    s->put_Position(at);
    s->put_strLabel(label);
    s->put_strTxtTop(top);
    s->put_strTxtDown(down);
    return append(db, s, kPositionLayer).isValid();
  };

  // Second panel: a column 0.8 x 0.8 on axis C and a wall pier 3 m by
  // 0.5 m turned by 30 degrees; the single-member symbol P1 points at both.
  bool ok = append(db, new KRV_CRectangle(p2(7.6, 0.4), p2(7.6, 1.2), p2(8.4, 1.2), p2(8.4, 0.4), 0), kPositionLayer)
                .isValid();
  const double a = M_PI / 6;
  const AcGeVector2d along(std::cos(a), std::sin(a)), across(-std::sin(a), std::cos(a));
  const AcGePoint2d o = p2(8.5, 2.2);
  ok = append(db, new KRV_CRectangle(o, o + across * 0.5, o + across * 0.5 + along * 3.0, o + along * 3.0, 0),
              kPositionLayer)
           .isValid() &&
       ok;
  auto* single = new KRV_CPosSingle();
  single->addArrow(p3(8.4, 1.2));
  single->addArrow(p3(9.6, 3.3));
  ok = symbol(single, L"P1", p3(7.6, 4.4), L"Stuetze 80/80", L"") && ok;
  // The edge beam on axis D between axes 2 and 3: the line symbol P2.
  auto* line = new KRV_CPosLine();
  line->put_StartPoint(p3(6.0, 6.0));
  line->put_EndPoint(p3(12.0, 6.0));
  ok = symbol(line, L"P2", p3(10.8, 5.0), L"Randbalken", L"") && ok;
  // Third panel: the slab P3 across it with its load arrows, and a plain
  // symbol P4 for the light well's parapet.
  auto* area = new KRV_CPosArea();
  area->put_StartPoint(p3(12.5, 2.0));
  area->put_EndPoint(p3(17.5, 2.0));
  area->put_LoadXdir(AcGeVector3d::kXAxis);
  area->put_LoadYdir(AcGeVector3d::kYAxis);
  area->put_Load_N(1);
  area->put_Load_W(1);
  area->put_Load_S(1);
  area->put_Load_E(1);
  ok = symbol(area, L"P3", p3(15.0, 2.0), L"Decke d=20", L"C30/37\\nq=5 kN/m2") && ok;
  ok = symbol(new KRV_CPosSymbol(), L"P4", p3(15.0, 4.9), L"Bruestung", L"") && ok;
  if (!ok) return failed(bay, "the position symbols and rectangles");

  // Fourth panel: a timber floor 4 m by 2 m hatched with annual rings, and
  // along its lower edge a row of insulation symbols kept by a hatch-curve
  // object that reacts to the edge.
  auto* timber = new KRV_CWoodHatch();
  timber->setPattern(AcDbHatch::kPreDefined, L"ANSI31");
  timber->setPatternScale(1.0);
  AcGePoint2dArray loop;
  for (const AcGePoint2d& p : {p2(19.0, 3.0), p2(23.0, 3.0), p2(23.0, 5.0), p2(19.0, 5.0)}) loop.append(p);
  if (timber->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, loop, AcGeDoubleArray()) != Acad::eOk ||
      append(db, timber, kPositionLayer).isNull())
    return failed(bay, "the timber hatch");
  if (bay.index == 0) {
    const AcDbObjectId mark = blockNamed(db, L"KRV_HatchSymbol");
    if (append(db, new AcDbLine({0, 0, 0}, {0, 0.4, 0}), L"0", mark).isNull() ||
        append(db, new AcDbLine({-0.1, 0.4, 0}, {0.1, 0.4, 0}), L"0", mark).isNull())
      return failed(bay, "the insulation symbol block");
    drawing.named[L"KRV_HatchSymbol"] = mark;
  }
  auto* edge = new AcDbPolyline();
  edge->addVertexAt(0, p2(19.0, 2.5));
  edge->addVertexAt(1, p2(23.0, 2.5));
  const AcDbObjectId edgeId = append(db, edge, kPositionLayer);
  std::vector<AcDbObjectId> symbols;
  for (int i = 0; i < 9; ++i) {
    auto* ref = new AcDbBlockReference(p3(19.0 + 0.5 * i, 1.9), drawing.named[L"KRV_HatchSymbol"]);
    symbols.push_back(append(db, ref, kPositionLayer));
  }
  auto* rowData = new KRVIhatchCurveReactor();
  rowData->setCurveId(AcDbSoftPointerId(edgeId));
  rowData->setBlkRecId(AcDbSoftPointerId(drawing.named[L"KRV_HatchSymbol"]));
  rowData->setDInsDist(0.5);
  rowData->setEndParam(1.0);
  rowData->setOffvec(AcGeVector3d(0, -0.6, 0));
  AcDbObjectIdArray ids;
  for (const AcDbObjectId& id : symbols) ids.append(id);
  rowData->setSymbIds(ids);
  AcDbObjectId rowId;
  AcDbDictionary* rows = nullptr;
  if (edgeId.isNull() || acdbOpenObject(rows, krv_getHatchCurveDict(db), AcDb::kForWrite) != Acad::eOk) {
    delete rowData;
    return failed(bay, "the hatch-curve object");
  }
  const Acad::ErrorStatus es = rows->setAt(bay.key(L"Edge").c_str(), rowData, rowId);
  rows->close();
  if (es != Acad::eOk) {
    delete rowData;
    return failed(bay, "the hatch-curve object");
  }
  rowData->close();
  AcDbPolyline* curve = nullptr;
  if (acdbOpenObject(curve, edgeId, AcDb::kForWrite) != Acad::eOk) return failed(bay, "the hatch-curve link");
  curve->addPersistentReactor(rowId);
  curve->close();
  return true;
}

}  // namespace plansymbols
}  // namespace building
