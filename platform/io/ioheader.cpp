/*
 * Moves the drawing's settings between a database and HeaderValues. captureHeader reads them out,
 * with both the ids and the names of the current records; the apply functions put back those that
 * are present. They nest: applyHeader calls applyTableHeader, which calls applyUnitsHeader, so a
 * reader may set the early values first and have them set again at the end. Names are looked up in
 * the symbol tables, so the tables must be filled before applyTableHeader can find them.
 */
#include "ioheader.h"

#include "ioimpl.h"

#include "acstring.h"
#include "ap/messagesink.h"
#include "db/dblinks.h"
#include "db/dbmaterial.h"
#include "db/dbobjcontext.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbsymtb.h"
#include "rx/rxclass.h"

#include <memory>

namespace plat::io {

std::wstring recordName(AcDbObjectId id)
{
  if (id.isNull())
    return std::wstring();
  AcDbSymbolTableRecord* record = nullptr;
  // The last argument opens erased records too, so a current record that was erased still gives
  // its name.
  if (acdbOpenObject(record, id, AcDb::kForRead, true) != Acad::eOk)
    return std::wstring();
  std::wstring name = record->getName();
  record->close();
  return name;
}

namespace {

AcDbObjectId recordIn(AcDbObjectId tableId, const std::wstring& name)
{
  AcDbSymbolTable* table = nullptr;
  AcDbObjectId id;
  // A table that does not open gives the null id, which applyTableHeader takes as nothing to set.
  if (acdbOpenObject(table, tableId, AcDb::kForRead) != Acad::eOk)
    return id;
  table->getAt(name.c_str(), id);
  table->close();
  return id;
}

}  // namespace

// Leaves every value present except perhaps the annotation scale. A name whose record cannot be
// opened is present but empty.
HeaderValues captureHeader(AcDbDatabase* db)
{
  HeaderValues h;
  h.tilemode = db->tilemode();
  h.insunits = static_cast<Adesk::Int16>(db->insunits());
  h.luprec = db->luprec();
  h.lunits = db->lunits();
  h.aunits = db->aunits();
  h.auprec = db->auprec();
  h.measurement = static_cast<Adesk::Int16>(db->measurement());
  h.celweight = static_cast<Adesk::Int16>(db->celweight());
  h.proxygraphics = db->saveproxygraphics();
  // cannoscale() hands over an object the caller must delete, hence the unique_ptr.
  if (std::unique_ptr<AcDbAnnotationScale> scale{db->cannoscale()}) {
    AcString name;
    if (scale->getName(name) == Acad::eOk)
      h.cannoscale = std::wstring(name.kwszPtr());
  }
  h.clayer = db->clayer();
  h.celtype = db->celtype();
  h.cmaterial = db->cmaterial();
  h.textstyle = db->textstyle();
  h.dimstyle = db->dimstyle();
  h.clayerName = recordName(db->clayer());
  h.celtypeName = recordName(db->celtype());
  h.textstyleName = recordName(db->textstyle());
  h.dimstyleName = recordName(db->dimstyle());
  h.cecolor = db->cecolor();
  h.celtscale = db->celtscale();
  h.ltscale = db->ltscale();
  h.ucsorg = db->ucsorg();
  h.ucsxdir = db->ucsxdir();
  h.ucsydir = db->ucsydir();
  return h;
}

void applyUnitsHeader(AcDbDatabase* db, const HeaderValues& h)
{
  // The value comes from a file as a plain integer, so its range is checked before it is cast to
  // the enumeration.
  if (h.insunits && *h.insunits >= AcDb::kUnitsUndefined && *h.insunits <= AcDb::kUnitsMax)
    db->setInsunits(static_cast<AcDb::UnitsValue>(*h.insunits));
  if (h.luprec)
    db->setLuprec(*h.luprec);
  if (h.lunits)
    db->setLunits(*h.lunits);
  if (h.aunits)
    db->setAunits(*h.aunits);
  if (h.auprec)
    db->setAuprec(*h.auprec);
  if (h.measurement && (*h.measurement == AcDb::kEnglish || *h.measurement == AcDb::kMetric))
    db->setMeasurement(static_cast<AcDb::MeasurementValue>(*h.measurement));
}

void applyTableHeader(AcDbDatabase* db, const HeaderValues& h)
{
  if (h.tilemode)
    db->setTilemode(*h.tilemode);
  applyUnitsHeader(db, h);
  if (h.celweight && plat::isLineWeight(*h.celweight))
    db->setCelweight(static_cast<AcDb::LineWeight>(*h.celweight));
  if (h.proxygraphics)
    db->setSaveproxygraphics(*h.proxygraphics);
  auto byName = [](const std::optional<AcDbObjectId>& id, const std::optional<std::wstring>& name,
                   AcDbObjectId tableId) {
    // An id that is present wins even when it is null: the name is then not tried, and the current
    // record stays as it is.
    if (id)
      return *id;
    return name ? recordIn(tableId, *name) : AcDbObjectId();
  };
  const AcDbObjectId clayer = byName(h.clayer, h.clayerName, db->layerTableId());
  if (!clayer.isNull())
    db->setClayer(clayer);
  const AcDbObjectId celtype = byName(h.celtype, h.celtypeName, db->linetypeTableId());
  if (!celtype.isNull())
    db->setCeltype(celtype);
  const AcDbObjectId textstyle = byName(h.textstyle, h.textstyleName, db->textStyleTableId());
  if (!textstyle.isNull())
    db->setTextstyle(textstyle);
  const AcDbObjectId dimstyle = byName(h.dimstyle, h.dimstyleName, db->dimStyleTableId());
  if (!dimstyle.isNull())
    db->setDimstyle(dimstyle);
  if (h.cecolor)
    db->setCecolor(*h.cecolor);
  if (h.celtscale)
    db->setCeltscale(*h.celtscale);
  if (h.ltscale)
    db->setLtscale(*h.ltscale);
  // The three values go in with one call, so those left out are filled from the database: with
  // only ucsxdir given, the origin and the Y axis stay the drawing's own.
  if (h.ucsorg || h.ucsxdir || h.ucsydir)
    db->setUcs(h.ucsorg.value_or(db->ucsorg()), h.ucsxdir.value_or(db->ucsxdir()), h.ucsydir.value_or(db->ucsydir()));
}

void applyHeader(AcDbDatabase* db, const HeaderValues& h)
{
  // First, as the scale and the material name objects outside the symbol tables and build on
  // nothing set here.
  applyTableHeader(db, h);
  if (h.cannoscale) {
    AcDbObjectContextManager* contexts = db->objectContextManager();
    AcDbObjectContextCollection* scales =
        contexts != nullptr ? contexts->contextCollection(L"ACDB_ANNOTATIONSCALES") : nullptr;
    if (scales != nullptr) {
      // The collection hands out a context the caller owns. A name it does not know sets no scale,
      // and the current one stays.
      std::unique_ptr<AcDbObjectContext> context{scales->getContext(h.cannoscale->c_str())};
      if (auto* scale = AcDbAnnotationScale::cast(context.get()))
        db->setCannoscale(scale);
    }
  }
  // A live material the drawing has, as DXF finds it by its handle; the
  // header keeps its own (ByLayer) for any other.
  if (h.cmaterial && plat::linkFits(*h.cmaterial, plat::LinkKind::Material))
    db->setCmaterial(*h.cmaterial);
  else if (h.cmaterial && !h.cmaterial->isNull() && callStatus() == Acad::eOk)
    plat::messageSink().post(plat::MessageKind::CommandLine,
                             L"Reading: the header's current material named " + hexOf(h.cmaterial->handle().value()) +
                                 (!h.cmaterial->isValid()   ? L", which the drawing lacks"
                                  : h.cmaterial->isErased() ? L", which is erased"
                                                            : L", which is no material") +
                                 L" and the current material stayed the default\n");
}

}  // namespace plat::io
