// The side region of a bay, from the bottom up: the alignment section of
// the building's driveway (cross-fall band, gradient band, the axis with
// its region and cross section, whose flat copy a secondary-scale region
// enlarges), the macro inputs of the storey's wall, stair, shaft and column
// with their outlines inside a multiplier area, and the base module's plain
// region and annotative demo; once per drawing the setup's last position
// and the settings the plan symbols were made with.
#include "plansymbols.h"

#include "../alignmentmaker/alignment.h"

#include "KRV_AnnoDemo.h"
#include "KRV_CMacroDictObj.h"
#include "KRV_CMultiplArea.h"
#include "KRV_CRegion.h"
#include "KRV_CRegistry.h"
#include "KRV_CSecondaryScale.h"
#include "KRV_CV164StCrSect.h"
#include "krv_postools.h"
#include "krv_setupaccess.h"

#include "db/dbblkref.h"
#include "db/dbcircle.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbpline.h"
#include "db/dbtext.h"

#include <initializer_list>

namespace building {
namespace plansymbols {

namespace {

// Where the side region's parts stand, as y of the region.
constexpr double kAxisY = 39.0;
constexpr double kMacroY = 62.0;
constexpr double kBaseY = 80.0;

// The enlargement of the cross section's flat copy by its secondary scale.
constexpr double kCopyEnlargement = 1.5;

AcGePoint2d at2(const Bay& bay, double x, double y)
{
  const AcGePoint3d p = bay.at(kSide, x, y);
  return AcGePoint2d(p.x, p.y);
}

AcDbObjectId addText(AcDbDatabase* db, const AcGePoint3d& at, const wchar_t* text, double height)
{
  return append(db, new AcDbText(at, text, AcDbObjectId(), height, 0.0), kSideLayer);
}

AcDbObjectId addOutline(AcDbDatabase* db, std::initializer_list<AcGePoint2d> points, bool closed)
{
  auto* pl = new AcDbPolyline();
  unsigned i = 0;
  for (const AcGePoint2d& p : points) pl->addVertexAt(i++, p);
  pl->setClosed(closed);
  return append(db, pl, kSideLayer);
}

bool addMacro(AcDbDictionary* macros, const Bay& bay, const wchar_t* name,
              const KRV_CMacroDictObj& input)
{
  auto* macro = new KRV_CMacroDictObj(input);
  AcDbObjectId id;
  if (macros->setAt(bay.key(name).c_str(), macro, id) != Acad::eOk) {
    delete macro;
    return false;
  }
  macro->close();
  return true;
}

}  // namespace

bool addAlignmentSection(Drawing& drawing, const Bay& bay)
{
  AcDbDatabase* db = drawing.db;
  KRV_CV164StCrSect* standard = nullptr;
  if (bay.index == 0) {
    // Stations without leading zeros: the option is not filed, and the
    // bands' proxy graphics must be the same made here and read back.
    if (!alignment::addSections(db, standard, false) || !standard) {
      if (standard) standard->close();
      return failed(bay, "the standard cross sections");
    }
    drawing.named[L"STCS 0001"] = standard->objectId();
  } else if (acdbOpenObject(standard, drawing.named[L"STCS 0001"], AcDb::kForWrite) != Acad::eOk) {
    return failed(bay, "the standard cross section 0001");
  }
  // The driveway beside the building: 18 m of the sample's 240 m axis, its
  // band texts 0.3 m high.
  const double mm = getmmScale(db, AcDbObjectId::kNull);
  alignment::Layout layout;
  layout.offset = bay.at(kSide, 5.0, kAxisY) - AcGePoint3d::kOrigin;
  layout.lengthFactor = 0.075;
  layout.copyY = 12.0;
  layout.labelY = 15.5;
  layout.labelHeight = 0.35;
  layout.gradY = -15.0;
  layout.qnbY = -27.0;
  layout.bandTextMM = mm > 0 ? 0.3 / mm : 0.0;
  // Names no wider than the bands' height column, which they stand in.
  layout.gradName = L"Gradiente";
  layout.qnbName = L"Querneigung";
  alignment::Made made;
  const bool ok = alignment::addCrossSection(db, standard, layout, &made);
  standard->close();
  if (!ok) return failed(bay, "the alignment section");
  // The flat copy of the cross section drawn larger: a secondary scale
  // whose ratio to the drawing's scale enlarges it. Every copy looks its
  // point up in all secondary scales of the drawing, so only the first bay
  // has one: the drawing's cost stays linear in its bays.
  if (bay.index != 0) return true;
  auto* enlarged = new KRV_CSecondaryScale(at2(bay, 1.0, kAxisY + 9.5), at2(bay, 23.0, kAxisY + 17.0),
                                           krv_getDwgScaleFromSetup(db) / kCopyEnlargement, 0);
  enlarged->setTextHeight(0.5);
  const AcDbObjectId scaleId = append(db, enlarged, kSideLayer);
  if (scaleId.isNull()) return failed(bay, "the cross section's secondary scale");
  // The drawing's list of secondary scales, which a drawing read back
  // holds from its reader, so that the copy is drawn here as it is then.
  get_SecScaleList().append(scaleId);
  return true;
}

bool addMacros(Drawing& drawing, const Bay& bay)
{
  AcDbDatabase* db = drawing.db;
  const double y = kMacroY;
  // The outlines the macros made: a wall 6 m by 0.3 m, a stair of 3 m by
  // 5 m with its treads, a shaft of 2.5 m, a round column of 0.8 m.
  bool ok = addOutline(db, {at2(bay, 1, y), at2(bay, 7, y), at2(bay, 7, y + 0.3), at2(bay, 1, y + 0.3)}, true)
                .isValid();
  ok = addOutline(db, {at2(bay, 9, y), at2(bay, 12, y), at2(bay, 12, y + 5), at2(bay, 9, y + 5)}, true).isValid() &&
       ok;
  for (int i = 1; i < 17; ++i)
    ok = addOutline(db, {at2(bay, 9, y + 0.3 * i), at2(bay, 12, y + 0.3 * i)}, false).isValid() && ok;
  ok = addOutline(db, {at2(bay, 14, y), at2(bay, 16.5, y), at2(bay, 16.5, y + 2.5), at2(bay, 14, y + 2.5)}, true)
           .isValid() &&
       ok;
  ok = addOutline(db, {at2(bay, 14, y), at2(bay, 16.5, y + 2.5)}, false).isValid() && ok;
  ok = addOutline(db, {at2(bay, 16.5, y), at2(bay, 14, y + 2.5)}, false).isValid() && ok;
  ok = append(db, new AcDbCircle(bay.at(kSide, 20, y + 1), AcGeVector3d::kZAxis, 0.4), kSideLayer).isValid() && ok;
  const std::pair<const wchar_t*, double> labels[] = {{L"W1 Wand", 1}, {L"T1 Treppe", 9}, {L"S1 Schacht", 14},
                                                      {L"C1 Stuetze", 19}};
  for (const auto& [text, x] : labels) ok = addText(db, bay.at(kSide, x, y + 5.6), text, 0.4).isValid() && ok;
  // The storey counts twice: the multiplier area around its macros.
  auto* twice = new KRV_CMultiplArea(at2(bay, 0.5, y - 1.0), at2(bay, 23.5, y + 8.5), 2, 0);
  twice->setTextHeight(0.5);
  ok = append(db, twice, kSideLayer).isValid() && ok;
  if (!ok) return failed(bay, "the macros' outlines");

  // The macros' input, one object per macro type in "KRV_MACRODICT".
  AcDbDictionary* macros = nullptr;
  if (acdbOpenObject(macros, subDictionary(db->namedObjectsDictionaryId(), L"KRV_MACRODICT"), AcDb::kForWrite) !=
      Acad::eOk)
    return failed(bay, "the macro dictionary");
  KRV_CMacroDictObj wall;
  wall.m_macroType = KRV_CMacroDictObj::kWall;
  wall.m_wall.geo = {6.0, 0.3, 2.8};
  wall.m_wall.general.text1 = L"W1";
  wall.m_wall.wdi.push_back({0.3, 0.0, 1});
  KRV_CMacroDictObj stair;
  stair.m_macroType = KRV_CMacroDictObj::kStair;
  stair.m_stair.general.text1 = L"T1";
  stair.m_stair.geo.number = 16;
  stair.m_stair.geo.value1 = 3.0;
  stair.m_stair.geo.value2 = 5.0;
  stair.m_stair.geo.value3 = 0.175;
  stair.m_stair.geo.value4 = 0.3;
  KRV_CMacroDictObj shaft;
  shaft.m_macroType = KRV_CMacroDictObj::kShaft;
  shaft.m_shaft.general.text1 = L"S1";
  shaft.m_shaft.geo.value1 = 2.5;
  shaft.m_shaft.geo.value2 = 2.5;
  KRV_CMacroDictObj column;
  column.m_macroType = KRV_CMacroDictObj::kColumn;
  column.m_column.general.text1 = L"C1";
  column.m_column.geo.value1 = 0.8;
  column.m_column.geo.value2 = 2.8;
  ok = addMacro(macros, bay, L"WALL", wall) && addMacro(macros, bay, L"STAIR", stair) &&
       addMacro(macros, bay, L"SHAFT", shaft) && addMacro(macros, bay, L"COLUMN", column);
  macros->close();
  return ok || failed(bay, "the macro objects");
}

bool addBaseObjects(Drawing& drawing, const Bay& bay)
{
  AcDbDatabase* db = drawing.db;
  const double y = kBaseY;
  // A plain region: the building services' room of the storey.
  auto* room = new KRV_CRegion();
  room->setRect(at2(bay, 1.0, y), at2(bay, 13.0, y + 8.0), 0);
  room->setText(L"Technik");
  room->setTextHeight(0.5);
  if (append(db, room, kSideLayer).isNull()) return failed(bay, "the region");
  // The annotative demo keeps no position of its own: it stands at the
  // origin of a block that the bay inserts.
  if (bay.index == 0) {
    const AcDbObjectId demo = blockNamed(db, L"KRV_AnnoDemo");
    if (demo.isNull() || append(db, new krv::acad::annotative::KRV_AnnoDemo(), kSideLayer, demo).isNull())
      return failed(bay, "the annotative demo's block");
    drawing.named[L"KRV_AnnoDemo"] = demo;
  }
  if (append(db, new AcDbBlockReference(bay.at(kSide, 18.0, y + 4.0), drawing.named[L"KRV_AnnoDemo"]), kSideLayer)
          .isNull() ||
      addText(db, bay.at(kSide, 16.0, y + 6.0), L"Anno-Demo", 0.4).isNull())
    return failed(bay, "the annotative demo");
  if (bay.index != 0) return true;
  // Once per drawing: the last position number in the setup, and what the
  // plan symbols were made with in the store of the plan-symbol dialog.
  if (krv_setLastPosition(L"P4", db) != Acad::eOk) return failed(bay, "the drawing setup");
  KRV_CRegistry* store = krv_openRegistryForWrite(
      L"PlanSymbols", subDictionary(db->namedObjectsDictionaryId(), L"TEKORAL"));
  if (!store) return failed(bay, "the plan symbols' settings");
  store->setValue(L"LevelMarkStyle", CString(L"KRV_LM"));
  store->setValue(L"PositionStyle", CString(L"Building"));
  store->setValue(L"LabelHeight", 0.35);
  store->close();
  return true;
}

}  // namespace plansymbols
}  // namespace building
