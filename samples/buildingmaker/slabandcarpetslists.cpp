// The once-per-drawing part of the slab-and-carpets family: the carpet
// settings that the drawing carries and the sheet "Lists" (A4 upright,
// paper in millimetres as the carpet module measures its texts on paper)
// with the plan, the production plan of one carpet, its steel list and the
// information block.
#include "slabandcarpets.h"

#include "KRV_COMBRIX_AdresseInfo.h"
#include "KRV_COMBRIX_BasicParameters.h"
#include "KRV_COMBRIX_PaperSpaceDefinition.h"
#include "KRV_COMBRIX_PropDictProxy.h"
#include "KRV_COMBRIX_Properties.h"
#include "KRV_COMBRIX_SteelList.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dblayout.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbviewport.h"

#include <cstdio>
#include <utility>

namespace building {

namespace {

using Def = KRV_COMBRIX_PaperSpaceDefinition::Def;

const wchar_t* const kLayout = L"Lists";

// The carrier `T` under `entry` of the named-object dictionary, unless the
// module put it there already.
template <class T>
bool ensureCarrier(AcDbDatabase* db, const wchar_t* entry)
{
  AcDbDictionary* nod = nullptr;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk || !nod) return false;
  bool ok = true;
  if (!nod->has(entry)) {
    auto* carrier = new T();
    AcDbObjectId id;
    ok = nod->setAt(entry, carrier, id) == Acad::eOk;
    if (ok)
      carrier->close();
    else
      delete carrier;
  }
  nod->close();
  return ok;
}

KRV_COMBRIX_AdresseInfo::DataSet address(const wchar_t* name1, const wchar_t* name2, const wchar_t* street,
                                         const wchar_t* place, const wchar_t* phone, const wchar_t* eMail)
{
  KRV_COMBRIX_AdresseInfo::DataSet set;
  set.name1 = name1;
  set.name2 = name2;
  set.street = street;
  set.zipPlace = place;
  set.country = L"Deutschland";
  set.phone = phone;
  set.eMail = eMail;
  return set;
}

bool appendTo(AcDbObjectId space, AcDbEntity* entity, AcDbObjectId& id)
{
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, space, AcDb::kForWrite) != Acad::eOk || !block) {
    delete entity;
    return false;
  }
  entity->setDatabaseDefaults(block->database());
  const bool ok = block->appendAcDbEntity(id, entity) == Acad::eOk;
  if (ok)
    entity->close();
  else
    delete entity;
  block->close();
  return ok;
}

// A viewport of the sheet at `centre` (millimetres) showing model space
// (metres) around `view` at 1:scale.
AcDbObjectId addViewport(AcDbObjectId space, const AcGePoint3d& centre, double width, double height,
                         const AcGePoint3d& view, double scale)
{
  auto* viewport = new AcDbViewport();
  viewport->setCenterPoint(centre);
  viewport->setWidth(width);
  viewport->setHeight(height);
  viewport->setViewCenter(AcGePoint2d(view.x, view.y));
  viewport->setCustomScale(1000.0 / scale);
  viewport->setOn();
  AcDbObjectId id;
  return appendTo(space, viewport, id) ? id : AcDbObjectId::kNull;
}

AcGeMatrix3d placedAt(double x, double y)
{
  AcGeMatrix3d m;
  m.setToTranslation(AcGeVector3d(x, y, 0.0));
  return m;
}

}  // namespace

bool slabAndCarpetsFailed(const char* what)
{
  std::fprintf(stderr, "slab and carpets: %s could not be made\n", what);
  return false;
}

bool addCarpetSettings(Drawing& drawing)
{
  AcDbDatabase* db = drawing.db;
  // The weights per metre of the bar diameters the carpets use (kg/m).
  KRV_COMBRIX_Properties& properties = KRV_COMBRIX_Properties::instance(db);
  for (const auto& [diameter, weight] : {std::pair{8.0, 0.395}, {10.0, 0.617}, {12.0, 0.888}})
    properties.setWeightPerMeter(diameter, weight);
  KRV_COMBRIX_AdresseInfo& addresses = KRV_COMBRIX_AdresseInfo::instance();
  addresses.setDataSet(KRV_COMBRIX_AdresseInfo::kProducer,
                       address(L"Korvalis Mattenwerk", L"Werk Nord", L"Hafenstrasse 4", L"20457 Hamburg",
                               L"+49 40 1234", L"werk@example.org"));
  addresses.setDataSet(KRV_COMBRIX_AdresseInfo::kOrderedBy,
                       address(L"Bauunternehmung Lenz", L"", L"Ringweg 12", L"80331 Muenchen", L"+49 89 555",
                               L"bau@example.org"));
  addresses.setDataSet(KRV_COMBRIX_AdresseInfo::kBuildingSite,
                       address(L"Wohnanlage Am Park", L"Haus B", L"Parkallee 3", L"80333 Muenchen", L"", L""));
  addresses.setDataSet(KRV_COMBRIX_AdresseInfo::kCustomer,
                       address(L"Ingenieurbuero Adler", L"Tragwerksplanung", L"Domplatz 1", L"50667 Koeln",
                               L"+49 221 77", L"adler@example.org"));
  if (!ensureCarrier<KRV_COMBRIX_PropDictProxy>(db, KRV_COMBRIX_PropDictProxy::kEntry))
    return slabAndCarpetsFailed("the carrier of the carpet properties");
  if (!ensureCarrier<KRV_COMBRIX_AdresseInfoProxy>(db, KRV_COMBRIX_AdresseInfoProxy::kEntry))
    return slabAndCarpetsFailed("the carrier of the addresses");
  return true;
}

bool addListsLayout(Drawing& drawing, const Bay& bay, const wchar_t* carpetKey)
{
  const AcDbObjectId carpet = drawing.find(bay, carpetKey);
  const AcDbObjectId sheet = addSheet(drawing.db, kLayout);
  if (sheet.isNull() || carpet.isNull()) return slabAndCarpetsFailed("the layout of lists");

  // One column 170 wide, so that the raised 2 of the steel areas (the
  // module writes area texts 2.5 high on paper whatever the scale) reads
  // at a two-hundredth of the sheet's width. At the top the plan at 1:100
  // over the carpets and reinforcement areas (the position symbols above
  // them, sized for 1:50, would run into each other at this scale), below
  // it the carpet's production plan; the display records choose what they
  // show.
  const AcDbObjectId plan =
      addViewport(sheet, AcGePoint3d(95.0, 222.0, 0), 170.0, 130.0, bay.at(kPlan, 8.5, 6.5), 100.0);
  const AcDbObjectId production =
      addViewport(sheet, AcGePoint3d(95.0, 117.0, 0), 170.0, 70.0, bay.at(kPlan, 6.0, 3.0), 100.0);
  if (plan.isNull() || production.isNull()) return slabAndCarpetsFailed("the viewports of the layout of lists");
  const KRV_COMBRIX_PaperSpaceDefinition& definition = KRV_COMBRIX_PaperSpaceDefinition::instance();
  definition.addDefForId(plan, Def());
  definition.addDefForId(production, Def(true, true, Def::kProductionPlan, true, false, L"", carpet));

  // The steel list and the information block under them.
  AcDbObjectId id;
  if (!appendTo(sheet, new KRV_COMBRIX_SteelList(carpet, placedAt(10.0, 75.0), AcDbObjectId(), 2.5, 1.0, 0.0, 120.0,
                                                 130.0),
                id))
    return slabAndCarpetsFailed("the steel list");
  auto* block = new KRV_COMBRIX_BasicParameters(placedAt(10.0, 38.0), AcDbObjectId(), 2.5, 0.0, 0.0, 0.0, -1.0);
  block->setCarpetIds({carpet});
  block->setViewportIds({production});
  if (!appendTo(sheet, block, id)) return slabAndCarpetsFailed("the information block");
  return true;
}

}  // namespace building
