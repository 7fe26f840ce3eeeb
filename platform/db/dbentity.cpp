/*
 * Holds the properties entities share (layer, colour, linetype and its scale, line weight,
 * visibility, material), checks edits to them, and files them to DWG and DXF. A setter tests its
 * value where it needs to, then a proxy's flags, then write access, and changes the entity after
 * that. Geometry calls enter by a public method that hands on to an overridable "sub" method,
 * whose version here answers for an entity without geometry. Both readers fill a local Properties,
 * store it whole, and then have the stored links taken for the drawing, so those steps must stay
 * in that order.
 */
#include "db/dbentity.h"
#include "partread.h"

#include "ap/messagesink.h"
#include "rx/acutmem.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "db/dblinks.h"
#include "db/dbmaterial.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "db/dbproxygraphics.h"
#include "db/dbsymtb.h"
#include "dbextents.h"
#include "dbgripkeys.h"
#include "dbimpl.h"
#include "dbnames.h"
#include "dxfhelp.h"
#include "filer/dwgfiler.h"
#include "ge/gemat3d.h"
#include "objectstate.h"

#include <string>

ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcDbEntity)


namespace {

// Goes by the class the id reports, so the object itself is not needed. An id that reports no
// class is no record of any kind.
bool isRecord(AcDbObjectId id, AcRxClass* cls)
{
  AcRxClass* actual = id.objectClass();
  return actual != nullptr && actual->isDerivedFrom(cls);
}

// A proxy entity refuses the edits its flags do not allow.
bool refusedByProxy(const AcDbEntity* entity, int allowedFlag)
{
  // An entity that is no proxy casts to null here and is refused nothing. For a proxy with flags
  // 0101, a flag of 0100 allows the edit and a flag of 0010 refuses it.
  const auto* proxy = AcDbProxyEntity::cast(entity);
  return proxy != nullptr && (proxy->proxyFlags() & allowedFlag) == 0;
}

// Returns a new string that the caller must free with acutDelBuffer, or null when the id gives no
// symbol table record. nameOf, further down, lends the record's own string instead.
ACHAR* recordName(AcDbObjectId id)
{
  const auto* record = AcDbSymbolTableRecord::cast(plat::db::peek(id));
  if (record == nullptr)
    return nullptr;
  return plat::db::newString(record->getName());
}

// The linetype scale: most entities have 1, so it is kept with the rare
// part of the entities that have another.
double scaleOf(const AcDbEntity* entity)
{
  return plat::db::stateOf(entity).seen().linetypeScale;
}

void keepScale(AcDbEntity* entity, double scale)
{
  // The last argument marks 1.0 as the common value that needs no place in the rare part: a scale
  // of 0.5 passes false, a scale of 1.0 passes true.
  plat::db::stateOf(entity).keepRare(&AcDbObject::State::Rare::linetypeScale, scale, scale == 1.0);
}

// Whether the entity filed is one a record keeps as its own: in no drawing,
// read from or written to a file of one.
template <class Filer>
bool ownedByRecord(const AcDbEntity* entity, Filer* filer)
{
  // All three tests count. A filer that is no file filer fails the last one, so an entity outside
  // any drawing is not treated as a record's own merely because it is filed.
  return entity->database() == nullptr && filer->database() != nullptr && filer->filerType() == AcDb::kFileFiler;
}

// An entity a record keeps as its own (an outline, a border, a hole) is in
// no drawing, so the reading takes its links for the drawing the file is
// read into, once every object is read, as an entity's own are taken: a
// layer, linetype or material naming no live record of its kind (another
// object, an erased record, a handle the file lacks) becomes layer "0",
// ByLayer or the ByLayer material, told with the record read. A null link
// is kept as filed.
template <class Filer>
void takeOwnLinks(AcDbEntity* entity, Filer* filer, AcDbObjectId& layer, AcDbObjectId& linetype,
                  AcDbObjectId& material)
{
  if (!ownedByRecord(entity, filer))
    return;
  // The entity's own database is null here, so the drawing has to come from the filer.
  AcDbDatabase* const reading = filer->database();
  plat::takeEmbeddedLink(entity, reading, layer, plat::LinkKind::Layer);
  plat::takeEmbeddedLink(entity, reading, linetype, plat::LinkKind::Linetype);
  plat::takeEmbeddedLink(entity, reading, material, plat::LinkKind::Material);
}

}  // namespace

AcDbEntity::AcDbEntity()
{
  // Stops the build when a new member takes Properties past 32 bytes, as each entity carries one.
  // A value that few entities change can go to the rare part of the state, as the linetype scale
  // does.
  static_assert(sizeof(Properties) <= 32, "entity properties stay small");
}

AcDbEntity::~AcDbEntity()
{
  plat::db::embeddedGone(this);  // links of its own a reading noted go with it
}

AcDbObjectId AcDbEntity::blockId() const
{
  // The block is the owner, so no second id is kept that could fall out of step with it.
  return ownerId();
}

// Colour.

AcCmColor AcDbEntity::color() const
{
  assertReadEnabled();
  return mProps.color;
}

Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& color, Adesk::Boolean doSubents, AcDbDatabase*)
{
  // The database argument has no effect: a colour is held as a value and not as a link to a
  // record.
  return setColor(color, doSubents);
}

Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& color, Adesk::Boolean)
{
  // The proxy's flags are asked before write access, so a proxy that forbids the edit answers
  // eNotAllowedForThisProxy even when it is not open for write.
  if (refusedByProxy(this, AcDbProxyEntity::kColorChangeAllowed))
    return Acad::eNotAllowedForThisProxy;
  // Tested here so that the caller gets a status to act on before the assertion is reached.
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  // Must come before the member changes: it does the work for undo and notification, and undo
  // needs the old value. The other setters keep the same order.
  assertWriteEnabled();
  mProps.color = color;
  recordGraphicsModified();
  return Acad::eOk;
}

Adesk::UInt16 AcDbEntity::colorIndex() const
{
  assertReadEnabled();
  return static_cast<Adesk::UInt16>(mProps.color.colorIndex());
}

Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 colorIndex, Adesk::Boolean doSubents)
{
  // Indices run from 0 to 256, where 256 is by layer, and 257 is refused. The limit also keeps the
  // narrowing to a signed 16-bit value below exact; 65535 would otherwise arrive as -1.
  if (colorIndex > AcCmEntityColor::kACIbyLayer)
    return Acad::eInvalidInput;
  AcCmColor color;
  color.setColorIndex(static_cast<Adesk::Int16>(colorIndex));
  // Naming the class makes this call run the setColor of this class, even on an object whose class
  // overrides it.
  return AcDbEntity::setColor(color, doSubents);
}

AcCmEntityColor AcDbEntity::entityColor() const
{
  assertReadEnabled();
  return mProps.color.entityColor();
}

// Layer.

ACHAR* AcDbEntity::layer() const
{
  assertReadEnabled();
  // The caller frees the string. It is null when the layer link leads to no record.
  return recordName(mProps.layer);
}

AcDbObjectId AcDbEntity::layerId() const
{
  return mProps.layer;
}

Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* layerName, Adesk::Boolean doSubents, bool allowHiddenLayer)
{
  if (layerName == nullptr)
    return Acad::eNullPtr;
  // Not database(), so that an entity not yet in a drawing can also look up a layer by its name.
  AcDbDatabase* db = databaseToUse();
  if (db == nullptr)
    return Acad::eNoDatabase;
  const auto* table = AcDbLayerTable::cast(plat::db::peek(db->layerTableId()));
  AcDbObjectId id;
  // A drawing whose layer table cannot be had and a table without the name give the same answer,
  // eKeyNotFound.
  if (table == nullptr || table->getAt(layerName, id) != Acad::eOk)
    return Acad::eKeyNotFound;
  return AcDbEntity::setLayer(id, doSubents, allowHiddenLayer);
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId layerId, Adesk::Boolean, bool allowHiddenLayer)
{
  // The tests go from the id to the record: null, wrong kind, erased, another drawing, hidden. The
  // first that fails decides the status, and the entity's layer stays as it was.
  if (layerId.isNull())
    return Acad::eNullObjectId;
  if (!isRecord(layerId, AcDbLayerTableRecord::desc()))
    return Acad::eWrongObjectType;
  if (layerId.isErased())
    return Acad::eWasErased;
  // An entity in no drawing skips this test, as there is nothing yet to compare the layer's
  // drawing with.
  if (database() != nullptr && layerId.database() != database())
    return Acad::eWrongDatabase;
  const auto* record = AcDbLayerTableRecord::cast(plat::db::peek(layerId));
  // A hidden layer needs the caller's consent; setPropertiesFrom and setDatabaseDefaults give it
  // by passing true. If the record cannot be had, its hidden state is unknown and the layer is let
  // through.
  if (record != nullptr && record->isHidden() && !allowHiddenLayer)
    return Acad::eNotApplicable;
  if (refusedByProxy(this, AcDbProxyEntity::kLayerChangeAllowed))
    return Acad::eNotAllowedForThisProxy;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  mProps.layer = layerId;
  recordGraphicsModified();
  return Acad::eOk;
}

// Linetype.

ACHAR* AcDbEntity::linetype() const
{
  assertReadEnabled();
  return recordName(mProps.linetype);
}

AcDbObjectId AcDbEntity::linetypeId() const
{
  return mProps.linetype;
}

Acad::ErrorStatus AcDbEntity::setLinetype(const ACHAR* linetypeName, Adesk::Boolean doSubents)
{
  if (linetypeName == nullptr)
    return Acad::eNullPtr;
  AcDbDatabase* db = databaseToUse();
  if (db == nullptr)
    return Acad::eNoDatabase;
  // Works as the layer lookup does: the name is turned into an id in this drawing's table, and the
  // form taking an id makes the remaining checks.
  const auto* table = AcDbLinetypeTable::cast(plat::db::peek(db->linetypeTableId()));
  AcDbObjectId id;
  if (table == nullptr || table->getAt(linetypeName, id) != Acad::eOk)
    return Acad::eKeyNotFound;
  return AcDbEntity::setLinetype(id, doSubents);
}

Acad::ErrorStatus AcDbEntity::setLinetype(AcDbObjectId linetypeId, Adesk::Boolean)
{
  if (linetypeId.isNull())
    return Acad::eNullObjectId;
  // The kind is checked before the drawing, so a layer's id passed here gives eWrongObjectType
  // whichever drawing it belongs to.
  if (!isRecord(linetypeId, AcDbLinetypeTableRecord::desc()))
    return Acad::eWrongObjectType;
  if (database() != nullptr && linetypeId.database() != database())
    return Acad::eWrongDatabase;
  if (refusedByProxy(this, AcDbProxyEntity::kLinetypeChangeAllowed))
    return Acad::eNotAllowedForThisProxy;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  mProps.linetype = linetypeId;
  recordGraphicsModified();
  return Acad::eOk;
}

double AcDbEntity::linetypeScale() const
{
  assertReadEnabled();
  return scaleOf(this);
}

Acad::ErrorStatus AcDbEntity::setLinetypeScale(double scale, Adesk::Boolean)
{
  // Written as a negation so that NaN is refused along with 0 and negative scales; a test for
  // scale <= 0.0 would let NaN through.
  if (!(scale > 0.0))
    return Acad::eInvalidInput;
  if (refusedByProxy(this, AcDbProxyEntity::kLinetypeScaleChangeAllowed))
    return Acad::eNotAllowedForThisProxy;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  // The scale lives in the object's state and not in mProps, so code that copies or files the
  // properties has to handle it apart, through scaleOf and keepScale.
  keepScale(this, scale);
  recordGraphicsModified();
  return Acad::eOk;
}

// Visibility, line weight, material.

AcDb::Visibility AcDbEntity::visibility() const
{
  assertReadEnabled();
  return static_cast<AcDb::Visibility>(mProps.visibility);
}

Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility visibility, Adesk::Boolean)
{
  // An enum can be made by a cast from any integer, so values other than the two known ones are
  // turned away before the value is narrowed to a byte.
  if (visibility != AcDb::kVisible && visibility != AcDb::kInvisible)
    return Acad::eInvalidInput;
  if (refusedByProxy(this, AcDbProxyEntity::kVisibilityChangeAllowed))
    return Acad::eNotAllowedForThisProxy;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  mProps.visibility = static_cast<std::uint8_t>(visibility);
  recordGraphicsModified();
  return Acad::eOk;
}

AcDb::LineWeight AcDbEntity::lineWeight() const
{
  assertReadEnabled();
  // Held in a signed 16-bit member, because by layer is -1 and has to survive the trip.
  return static_cast<AcDb::LineWeight>(mProps.lineWeight);
}

Acad::ErrorStatus AcDbEntity::setLineWeight(AcDb::LineWeight weight, Adesk::Boolean)
{
  // A width between two of the listed ones is refused and not rounded: 25 passes, 26 gives
  // eInvalidInput.
  if (!plat::isLineWeight(weight))
    return Acad::eInvalidInput;
  if (refusedByProxy(this, AcDbProxyEntity::kLineWeightChangeAllowed))
    return Acad::eNotAllowedForThisProxy;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  mProps.lineWeight = static_cast<std::int16_t>(weight);
  recordGraphicsModified();
  return Acad::eOk;
}

ACHAR* AcDbEntity::material() const
{
  assertReadEnabled();
  // A material is no symbol table record, so recordName cannot serve here. The string is a new one
  // that the caller frees, or null when the link leads to no material.
  const auto* material = AcDbMaterial::cast(plat::db::peek(mProps.material));
  return material != nullptr ? plat::db::newString(material->name()) : nullptr;
}

AcDbObjectId AcDbEntity::materialId() const
{
  return mProps.material;
}

Acad::ErrorStatus AcDbEntity::setMaterial(const ACHAR* materialName, Adesk::Boolean doSubents)
{
  if (materialName == nullptr)
    return Acad::eNullPtr;
  AcDbDatabase* db = databaseToUse();
  if (db == nullptr)
    return Acad::eNoDatabase;
  // Materials are kept by name in a dictionary, not in a symbol table as layers and linetypes are.
  const auto* dict = AcDbDictionary::cast(plat::db::peek(db->materialDictionaryId()));
  AcDbObjectId id;
  if (dict == nullptr || dict->getAt(materialName, id) != Acad::eOk)
    return Acad::eKeyNotFound;
  return setMaterial(id, doSubents);
}

Acad::ErrorStatus AcDbEntity::setMaterial(AcDbObjectId materialId, Adesk::Boolean)
{
  if (materialId.isNull())
    return Acad::eNullObjectId;
  // Entries of a dictionary can be objects of other classes, so the kind is checked for an id that
  // came by name as well as for one handed in.
  if (!isRecord(materialId, AcDbMaterial::desc()))
    return Acad::eWrongObjectType;
  if (database() != nullptr && materialId.database() != database())
    return Acad::eWrongDatabase;
  if (refusedByProxy(this, AcDbProxyEntity::kMaterialChangeAllowed))
    return Acad::eNotAllowedForThisProxy;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  mProps.material = materialId;
  recordGraphicsModified();
  return Acad::eOk;
}

// As an entity joins a database, the setters' checks without their work
// for undo and notification, which the quiet join has none of: every entity
// of a file read comes here.
void plat::db::takeCurrentProperties(AcDbEntity* entity, AcDbDatabase* db)
{
  // A reference and not a copy: the assignments below go straight into the entity.
  auto& p = entity->mProps;
  // An entity that has all three links is done at once, which matters when a whole file comes
  // through here. Below, a link that is already set is left alone and just the null ones are
  // filled.
  if (!p.layer.isNull() && !p.linetype.isNull() && !p.material.isNull())
    return;
  // A proxy of a record without the common part takes them as its class
  // would.
  const auto* proxy = AcDbProxyEntity::cast(entity);
  // Flags bind a proxy only when its record had the common part. A proxy without it is allowed
  // everything, as is an entity that is no proxy; a proxy with it and without the layer flag keeps
  // its null layer.
  const auto allowed = [proxy](int flag) {
    return proxy == nullptr || !proxy->proxyData().commonPart || (proxy->proxyFlags() & flag) != 0;
  };
  // A record of db of the kind.
  const auto fits = [db](const AcDbStub* stub, AcRxClass* cls) {
    // The null test comes first because a null id turns into a null stub, and the tests after it
    // read through the pointer. The database test keeps out a record of another drawing.
    return stub != nullptr && stub->database() == db && stub->objectClass() != nullptr &&
           stub->objectClass()->isDerivedFrom(cls);
  };
  if (p.layer.isNull()) {
    const AcDbObjectId layer = db->clayer();
    const AcDbStub* stub = layer;
    // If a test fails, the layer stays null without a report, as this function returns no status.
    if (fits(stub, AcDbLayerTableRecord::desc()) && !stub->erased() && !stub->gone() &&
        allowed(AcDbProxyEntity::kLayerChangeAllowed)) {
      // The stub may have no object to show. The hidden test is then passed over and the layer is
      // taken.
      const auto* record = AcDbLayerTableRecord::cast(stub->object);
      if (record == nullptr || !record->isHidden())
        p.layer = layer;
    }
  }
  // Only live records: an erased one is no link an entity may take.
  if (p.linetype.isNull()) {
    // The linetype, and the material after it, have no hidden state to ask for, so the kind, the
    // drawing, the erased mark and the proxy's flag decide alone.
    const AcDbObjectId linetype = db->celtype();
    if (fits(linetype, AcDbLinetypeTableRecord::desc()) && !linetype.isErased() &&
        allowed(AcDbProxyEntity::kLinetypeChangeAllowed))
      p.linetype = linetype;
  }
  if (p.material.isNull()) {
    const AcDbObjectId material = db->cmaterial();
    if (fits(material, AcDbMaterial::desc()) && !material.isErased() && allowed(AcDbProxyEntity::kMaterialChangeAllowed))
      p.material = material;
  }
}

// Taking properties over.

Acad::ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* other, Adesk::Boolean doSubents)
{
  if (other == nullptr)
    return Acad::eNullEntityPointer;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  const Properties& p = other->mProps;
  AcDbDatabase* mine = databaseToUse();
  // Within one drawing the ids can be handed over as they are. Across two drawings an id would
  // name a record of the wrong one, so the other branch goes by name.
  if (other->databaseToUse() == mine) {
    // A null link on the other entity is no value to copy: the setter would refuse it, and this
    // entity keeps the link it has.
    if (!p.layer.isNull())
      setLayer(p.layer, doSubents, true);
    if (!p.linetype.isNull())
      AcDbEntity::setLinetype(p.linetype, doSubents);
    if (!p.material.isNull())
      setMaterial(p.material, doSubents);
  } else {
    // Another database: the records of the same names.
    auto byName = [](ACHAR* name, auto setter) {
      // The name is null when the other entity's link leads to no record, and the property is then
      // left as it is.
      if (name != nullptr)
        setter(name);
      // The names come from layer(), linetype() and material(), which return new strings. They are
      // freed here once the setter is done, so a setter must not hold on to the pointer.
      acutDelBuffer(name);
    };
    // A name this drawing lacks makes the setter fail with eKeyNotFound; no record is made for it,
    // and the entity keeps its own layer.
    byName(other->layer(), [&](const ACHAR* n) { setLayer(n, doSubents, true); });
    byName(other->linetype(), [&](const ACHAR* n) { AcDbEntity::setLinetype(n, doSubents); });
    byName(other->material(), [&](const ACHAR* n) { setMaterial(n, doSubents); });
  }
  // Each setter stands alone. If a proxy's flags refuse the colour, for example, the scale, line
  // weight and visibility are still tried.
  AcDbEntity::setColor(p.color, doSubents);
  AcDbEntity::setLinetypeScale(scaleOf(other), doSubents);
  AcDbEntity::setLineWeight(static_cast<AcDb::LineWeight>(p.lineWeight), doSubents);
  setVisibility(static_cast<AcDb::Visibility>(p.visibility), doSubents);
  return Acad::eOk;
}

void AcDbEntity::setDatabaseDefaults()
{
  setDatabaseDefaults(databaseToUse());
}

void AcDbEntity::setDatabaseDefaults(AcDbDatabase* db)
{
  // A null database means the entity's own choice, so both forms come to the same work.
  if (db == nullptr)
    db = databaseToUse();
  // There is no status to return, so an entity that is not open for write is left unchanged
  // without a word.
  if (db == nullptr || !isWriteEnabled())
    return;
  // The last argument accepts a hidden current layer. takeCurrentProperties differs here: it
  // leaves the layer null when the current one is known to be hidden.
  if (!db->clayer().isNull())
    setLayer(db->clayer(), true, true);
  if (!db->celtype().isNull())
    AcDbEntity::setLinetype(db->celtype());
  if (!db->cmaterial().isNull())
    setMaterial(db->cmaterial());
  AcDbEntity::setColor(db->cecolor());
  AcDbEntity::setLinetypeScale(db->celtscale());
  AcDbEntity::setLineWeight(db->celweight());
  // Visibility has no current setting in the drawing, so the default is fixed as visible.
  setVisibility(AcDb::kVisible);
  // Comes last, so that a derived class finds the common defaults in place and can change what it
  // needs to.
  subSetDatabaseDefaults(db);
}

// A hook for derived classes; the common properties are already set when it is called.
void AcDbEntity::subSetDatabaseDefaults(AcDbDatabase*) {}

void AcDbEntity::recordGraphicsModified(Adesk::Boolean setModified)
{
  if (!isWriteEnabled())
    return;
  auto& st = plat::db::stateOf(this);
  // While an undo or a read is running, changes restore or load a state and are not edits, so
  // neither the mark nor the notice is wanted.
  if (st.undoing || st.reading)
    return;
  // Passing false clears the mark and sends no notice; passing true sets it and notes the graphics
  // write.
  st.modifiedGraphics = setModified != Adesk::kFalse;
  if (setModified)
    plat::db::noteGraphicsWrite(this);
}

// A database-only host has no screen to draw on.
Acad::ErrorStatus AcDbEntity::draw()
{
  return Acad::eOk;
}

// Geometry: the public forms call the overridable ones.

Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents& extents) const
{
  return subGetGeomExtents(extents);
}

void AcDbEntity::list() const
{
  subList();
}

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d& xform)
{
  // Checked in the public form, so an override of subTransformBy need not ask. getTransformedCopy
  // gets the same check on the copy, because the copy is moved through this method.
  if (refusedByProxy(this, AcDbProxyEntity::kTransformAllowed))
    return Acad::eNotAllowedForThisProxy;
  return subTransformBy(xform);
}

Acad::ErrorStatus AcDbEntity::getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const
{
  return subGetTransformedCopy(xform, ent);
}

Acad::ErrorStatus AcDbEntity::explode(AcDbVoidPtrArray& entitySet) const
{
  return subExplode(entitySet);
}

Acad::ErrorStatus AcDbEntity::getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                             const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                             const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray& geomIds) const
{
  return subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
}

Acad::ErrorStatus AcDbEntity::getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                             const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                             const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const
{
  return subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds,
                           insertionMat);
}

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                            AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                            Adesk::GsMarker otherGsMarker) const
{
  return subIntersectWith(other, intType, points, thisGsMarker, otherGsMarker);
}

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                            const AcGePlane& projPlane, AcGePoint3dArray& points,
                                            Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
  return subIntersectWith(other, intType, projPlane, points, thisGsMarker, otherGsMarker);
}

Acad::ErrorStatus AcDbEntity::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                            AcDbIntArray& geomIds) const
{
  return subGetGripPoints(gripPoints, osnapModes, geomIds);
}

Acad::ErrorStatus AcDbEntity::getGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                            const int gripSize, const AcGeVector3d& curViewDir,
                                            const int bitflags) const
{
  return subGetGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags);
}

Acad::ErrorStatus AcDbEntity::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  // Moving a grip reshapes the entity, so it falls under the same proxy flag as a transform. Both
  // grip forms and the stretch form test it themselves, since each leads to an overridable method
  // of its own.
  if (refusedByProxy(this, AcDbProxyEntity::kTransformAllowed))
    return Acad::eNotAllowedForThisProxy;
  return subMoveGripPointsAt(indices, offset);
}

Acad::ErrorStatus AcDbEntity::moveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                               const int bitflags)
{
  if (refusedByProxy(this, AcDbProxyEntity::kTransformAllowed))
    return Acad::eNotAllowedForThisProxy;
  return subMoveGripPointsAt(gripAppData, offset, bitflags);
}

Acad::ErrorStatus AcDbEntity::getStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  return subGetStretchPoints(stretchPoints);
}

Acad::ErrorStatus AcDbEntity::moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  if (refusedByProxy(this, AcDbProxyEntity::kTransformAllowed))
    return Acad::eNotAllowedForThisProxy;
  return subMoveStretchPointsAt(indices, offset);
}

void AcDbEntity::gripStatus(const AcDb::GripStat status)
{
  subGripStatus(status);
}

Acad::ErrorStatus AcDbEntity::getGripPointsAtSubentPath(const AcDbFullSubentPath& subPath, AcDbGripDataPtrArray& grips,
                                                        const double curViewUnitSize, const int gripSize,
                                                        const AcGeVector3d& curViewDir, const int bitflags) const
{
  return subGetGripPointsAtSubentPath(subPath, grips, curViewUnitSize, gripSize, curViewDir, bitflags);
}

Acad::ErrorStatus AcDbEntity::moveGripPointsAtSubentPaths(const AcDbFullSubentPathArray& subPaths,
                                                          const AcDbVoidPtrArray& gripAppData,
                                                          const AcGeVector3d& offset, const int bitflags)
{
  return subMoveGripPointsAtSubentPaths(subPaths, gripAppData, offset, bitflags);
}

Acad::ErrorStatus AcDbEntity::getSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                       const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                                       int& numPaths, AcDbFullSubentPath*& subentPaths,
                                                       int numInserts, AcDbObjectId* entAndInsertStack) const
{
  return subGetSubentPathsAtGsMarker(type, gsMark, pickPoint, viewXform, numPaths, subentPaths, numInserts,
                                     entAndInsertStack);
}

Acad::ErrorStatus AcDbEntity::getGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                       AcGsMarkerArray& gsMarkers) const
{
  return subGetGsMarkersAtSubentPath(subPath, gsMarkers);
}

AcDbEntity* AcDbEntity::subentPtr(const AcDbFullSubentPath& id) const
{
  return subSubentPtr(id);
}

Acad::ErrorStatus AcDbEntity::getSubentClassId(const AcDbFullSubentPath& path, CLSID* clsId) const
{
  return subGetSubentClassId(path, clsId);
}

Acad::ErrorStatus AcDbEntity::getSubentPathGeomExtents(const AcDbFullSubentPath& path, AcDbExtents& extents) const
{
  return subGetSubentPathGeomExtents(path, extents);
}

Acad::ErrorStatus AcDbEntity::highlight(const AcDbFullSubentPath& subId, const Adesk::Boolean highlightAll) const
{
  return subHighlight(subId, highlightAll);
}

Acad::ErrorStatus AcDbEntity::unhighlight(const AcDbFullSubentPath& subId, const Adesk::Boolean highlightAll) const
{
  return subUnhighlight(subId, highlightAll);
}

// Bases: an entity without geometry of its own.

Adesk::Boolean AcDbEntity::isPlanar() const
{
  return Adesk::kFalse;
}

Acad::ErrorStatus AcDbEntity::getPlane(AcGePlane&, AcDb::Planarity& planarity) const
{
  // Set although the call fails, so that a caller reading the planarity alone still learns there
  // is no plane. The plane itself is not written.
  planarity = AcDb::kNonPlanar;
  return Acad::eNotApplicable;
}

void AcDbEntity::getEcs(AcGeMatrix3d& retVal) const
{
  // Identity means that the entity's coordinates are world coordinates; a class with a plane of
  // its own has to override this.
  retVal.setToIdentity();
}

void AcDbEntity::saveAs(AcGiWorldDraw* mode, AcDb::SaveType)
{
  // The save type makes no difference here: what is saved is what the entity draws in the world.
  worldDraw(mode);
}

Acad::ErrorStatus AcDbEntity::subGetGeomExtents(AcDbExtents&) const
{
  // The extents are not written, so a caller must look at the status before using them.
  return Acad::eInvalidExtents;
}

void AcDbEntity::subList() const
{
  // The lines are gathered in one string and posted once, so the listing reaches the sink as a
  // single message.
  std::wstring text = L"\n                  ";
  text += isA()->name();
  // layer() returns a new string or null. Its text is copied into the message before the buffer is
  // freed, and without a name the layer part is left out.
  if (ACHAR* name = layer()) {
    text += L"  Layer: \"";
    text += name;
    text += L"\"";
    acutDelBuffer(name);
  }
  AcDbDatabase* db = database();
  if (db != nullptr)
    text += ownerId() == db->paperSpaceId() ? L"\n                            Space: Paper space"
                                             : L"\n                            Space: Model space";
  ACHAR handle[AcDbHandle::kStrSiz];
  objectId().handle().getIntoAsciiBuffer(handle);
  text += L"\n                   Handle = ";
  text += handle;
  plat::messageSink().post(plat::MessageKind::CommandLine, text);
}

Acad::ErrorStatus AcDbEntity::subTransformBy(const AcGeMatrix3d&)
{
  return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const
{
  // Cleared first, so the caller finds null after any failure.
  ent = nullptr;
  AcRxObject* copy = clone();
  auto* entity = AcDbEntity::cast(copy);
  if (entity == nullptr) {
    // The clone may be null or no entity. Deleting through the base pointer covers both, as
    // deleting null does nothing.
    delete copy;
    return Acad::eNotApplicable;
  }
  // Goes through the public form, so a proxy's flags are respected and a class that overrides
  // subTransformBy is served without overriding this method.
  Acad::ErrorStatus es = entity->transformBy(xform);
  if (es != Acad::eOk) {
    delete entity;
    return es;
  }
  // The copy belongs to the caller from here on; on the failing paths above it was deleted.
  ent = entity;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::subExplode(AcDbVoidPtrArray&) const
{
  return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::subGetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&,
                                                const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray&,
                                                AcDbIntArray&) const
{
  // Having no snap points is a valid answer, so this reports success and adds nothing, where
  // subExplode reports that it does not apply.
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray& geomIds, const AcGeMatrix3d&) const
{
  // Drops the insertion matrix and uses the plain form, so a class that overrides just the plain
  // form also answers calls made with a matrix.
  return subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
}

Acad::ErrorStatus AcDbEntity::subIntersectWith(const AcDbEntity*, AcDb::Intersect, AcGePoint3dArray&, Adesk::GsMarker,
                                               Adesk::GsMarker) const
{
  // Success with no point added says that the two entities do not meet. The form with a projection
  // plane answers the same.
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::subIntersectWith(const AcDbEntity*, AcDb::Intersect, const AcGePlane&,
                                               AcGePoint3dArray&, Adesk::GsMarker, Adesk::GsMarker) const
{
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const
{
  return Acad::eOk;
}

// The grip-data forms fall back on the point forms: one grip per point,
// its application data a key of its own standing for the point's index and
// this entity's class, so that grips of several entities can be kept
// together and any entity of the class can move by them.
Acad::ErrorStatus AcDbEntity::subGetGripPoints(AcDbGripDataPtrArray& grips, const double, const int,
                                               const AcGeVector3d&, const int) const
{
  AcGePoint3dArray points;
  AcDbIntArray osnapModes;
  AcDbIntArray geomIds;
  // Asks the overridable point form, so a class that supplies points gets grip data from them
  // without more code.
  Acad::ErrorStatus es = subGetGripPoints(points, osnapModes, geomIds);
  if (es != Acad::eOk)
    return es;
  // The index i is what ties a grip to its point: subMoveGripPointsAt gets it back from the grip's
  // key. The order of the points must therefore be the same when the grips are made and when they
  // are moved.
  for (int i = 0; i < points.length(); ++i)
    grips.append(new plat::db::gripkeys::DefaultGripData(points[i], this, i));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&)
{
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                  const int)
{
  // Application data that is no live default grip of this class moves
  // nothing.
  AcDbIntArray indices;
  // All keys are turned into indices before anything moves. Keys for points 0 and 2 give the list
  // {0, 2}, moved in one call; one key that does not resolve returns eInvalidInput with the entity
  // untouched.
  for (int i = 0; i < gripAppData.length(); ++i) {
    const int index = plat::db::gripkeys::indexOf(this, gripAppData[i]);
    if (index < 0)
      return Acad::eInvalidInput;
    indices.append(index);
  }
  return subMoveGripPointsAt(indices, offset);
}

Acad::ErrorStatus AcDbEntity::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  AcDbIntArray osnapModes;
  AcDbIntArray geomIds;
  // The grip points double as stretch points, and their snap modes and ids are thrown away. An
  // index into this list is thus also a grip index, which subMoveStretchPointsAt relies on.
  return subGetGripPoints(stretchPoints, osnapModes, geomIds);
}

Acad::ErrorStatus AcDbEntity::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  // Holds as long as subGetStretchPoints gives the grip points in their own order. A class that
  // overrides one of the two has to override the other to match.
  return subMoveGripPointsAt(indices, offset);
}

void AcDbEntity::subGripStatus(const AcDb::GripStat) {}

Acad::ErrorStatus AcDbEntity::subGetGripPointsAtSubentPath(const AcDbFullSubentPath&, AcDbGripDataPtrArray&,
                                                           const double, const int, const AcGeVector3d&,
                                                           const int) const
{
  return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::subMoveGripPointsAtSubentPaths(const AcDbFullSubentPathArray&, const AcDbVoidPtrArray&,
                                                             const AcGeVector3d&, const int)
{
  return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::subGetSubentPathsAtGsMarker(AcDb::SubentType, Adesk::GsMarker, const AcGePoint3d&,
                                                          const AcGeMatrix3d&, int& numPaths,
                                                          AcDbFullSubentPath*& subentPaths, int, AcDbObjectId*) const
{
  // Both outputs are cleared although the call fails, so a caller that loops over or frees the
  // paths finds none.
  numPaths = 0;
  subentPaths = nullptr;
  return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath&, AcGsMarkerArray&) const
{
  return Acad::eNotApplicable;
}

AcDbEntity* AcDbEntity::subSubentPtr(const AcDbFullSubentPath&) const
{
  return nullptr;
}

Acad::ErrorStatus AcDbEntity::subGetSubentClassId(const AcDbFullSubentPath&, CLSID* clsId) const
{
  // A null pointer is told apart from an entity without subentities. With a valid pointer the
  // class id is zeroed before eNotApplicable is returned, so no stale value is left in it.
  if (clsId == nullptr)
    return Acad::eNullPtr;
  *clsId = CLSID{};
  return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::subGetSubentPathGeomExtents(const AcDbFullSubentPath&, AcDbExtents&) const
{
  return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::subHighlight(const AcDbFullSubentPath&, const Adesk::Boolean) const
{
  // Nothing is lit up, and success lets callers go on as if it had been; subUnhighlight mirrors
  // it.
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::subUnhighlight(const AcDbFullSubentPath&, const Adesk::Boolean) const
{
  return Acad::eOk;
}

// Filing of the properties.

Acad::ErrorStatus AcDbEntity::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    // Read into a local, so that a failure before the assignment further down leaves the entity's
    // properties as they were.
    Properties p;
    double scale = 1.0;
    Adesk::UInt32 color = 0;
    Adesk::Int16 weight = 0;
    Adesk::Int16 visibility = 0;
    // The reads follow the order of the writes in dwgOutFields one for one. A property added to
    // one has to be added at the same place in the other.
    filer->readHardPointerId(&p.layer);
    filer->readUInt32(&color);
    filer->readHardPointerId(&p.linetype);
    filer->readDouble(&scale);
    filer->readInt16(&weight);
    filer->readInt16(&visibility);
    filer->readHardPointerId(&p.material);
    // Only a proxy keeps the graphics it was filed with.
    const bool proxy = AcDbProxyEntity::cast(this) != nullptr;
    // Called for every entity and not just for proxies, because the graphics lie in the same run
    // of data; the flag tells whether they are wanted.
    std::vector<std::uint8_t> graphics = plat::db::readProxyGraphicsItem(filer, proxy);
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    // A colour that cannot be unpacked fails the whole read. The values after it are milder: a bad
    // line weight, scale or visibility is replaced and the reading goes on.
    if (!plat::isPackedColor(color))
      return Acad::eDwgObjectImproperlyRead;
    p.color.setColor(color);
    // A stored 25 is kept, while 26 is no line weight and becomes by layer.
    p.lineWeight = static_cast<std::int16_t>(plat::isLineWeight(weight) ? weight : int(AcDb::kLnWtByLayer));
    if (!(scale > 0.0))
      scale = 1.0;  // as DXF reads it
    // Any value other than 0 counts as invisible, so a stored 2 is kept as kInvisible.
    p.visibility = static_cast<std::uint8_t>(visibility != 0 ? AcDb::kInvisible : AcDb::kVisible);
    // Comes before the links are taken, as those calls are given the stored members and not the
    // local copy, which ends with this function.
    mProps = p;
    plat::takeLink(this, mProps.layer, plat::LinkKind::Layer);
    plat::takeLink(this, mProps.linetype, plat::LinkKind::Linetype);
    plat::takeLink(this, mProps.material, plat::LinkKind::Material);
    // Does nothing for an entity in a drawing; the three calls above serve that case.
    takeOwnLinks(this, filer, mProps.layer, mProps.linetype, mProps.material);
    keepScale(this, scale);
    if (proxy)
      plat::db::keepProxyGraphics(this, std::move(graphics));
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbEntity::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  const Properties& p = mProps;
  // This order is the format that dwgInFields reads back, and links are written even when they are
  // null so that each value keeps its place.
  filer->writeHardPointerId(p.layer);
  filer->writeUInt32(p.color.color());
  filer->writeHardPointerId(p.linetype);
  filer->writeDouble(scaleOf(this));
  filer->writeInt16(static_cast<Adesk::Int16>(p.lineWeight));
  filer->writeInt16(static_cast<Adesk::Int16>(p.visibility));
  filer->writeHardPointerId(p.material);
  // An entity with no graphics to file writes no item at all, not an empty one.
  if (const plat::db::ProxyGraphicsBytes graphics = plat::db::proxyGraphicsToFile(this, filer); graphics.size != 0)
    filer->writeBytes(graphics.data, graphics.size);
  return filer->filerStatus();
}

// Entity properties: records by name, as DXF files them.

namespace {

// Lends the record's own string, so the caller must not free it.
const ACHAR* nameOf(AcDbObjectId id)
{
  const auto* record = AcDbSymbolTableRecord::cast(plat::db::peek(id));
  return record != nullptr ? record->getName() : nullptr;
}

// The record of a group's name (read in place: no copy of it is made).
AcDbObjectId recordNamed(AcDbObjectId tableId, const resbuf& rb)
{
  const auto* table = AcDbSymbolTable::cast(plat::db::peek(tableId));
  // Stays null when the table or the name is not found. The callers test for that and leave the
  // property as it was.
  AcDbObjectId id;
  if (table != nullptr)
    table->getAt(rb.resval.rstring != nullptr ? rb.resval.rstring : L"", id);
  return id;
}

}  // namespace

Acad::ErrorStatus AcDbEntity::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  const Properties& p = mProps;
  const AcDbDatabase* db = database();
  filer->writeString(AcDb::kDxfSubclass, L"AcDbEntity");
  // An entity a record keeps as its own files no layer where it holds none,
  // as its binary record files it.
  const ACHAR* layer = nameOf(p.layer);
  // In every other case a layer is filed, with "0" standing in where the link is null or leads to
  // no record.
  if (!(p.layer.isNull() && ownedByRecord(this, filer)))
    filer->writeString(AcDb::kDxfLayerName, layer != nullptr ? layer : L"0");
  // ByLayer is what a reader assumes when the group is missing, so it is left out. Without a
  // drawing there is no ByLayer record to compare with, and the linetype is filed by its name
  // whatever it is.
  if (!p.linetype.isNull() && (db == nullptr || p.linetype != db->byLayerLinetype()))
    if (const ACHAR* linetype = nameOf(p.linetype))
      filer->writeString(AcDb::kDxfLinetypeName, linetype);
  // A material goes out as an object id and not as a name, and dxfInFields reads it back as one.
  if (!p.material.isNull() && (db == nullptr || p.material != db->byLayerMaterial()))
    filer->writeObjectId(static_cast<AcDb::DxfCode>(347), p.material);
  if (!p.color.isByLayer()) {
    filer->writeInt16(AcDb::kDxfColor, p.color.colorIndex());
    // A true colour follows its index, so a reader that takes the groups in turn ends with the
    // exact colour. Red 18, green 52 and blue 86 pack to 0x123456, filed as 1193046.
    if (p.color.isByColor())
      filer->writeInt32(AcDb::kDxfColorRGB,
                        static_cast<Adesk::Int32>((p.color.red() << 16) | (p.color.green() << 8) | p.color.blue()));
  }
  // From here on a value is filed when it differs from its default; a group left out reads back as
  // that default.
  if (p.lineWeight != AcDb::kLnWtByLayer)
    filer->writeInt16(AcDb::kDxfLineWeight, static_cast<Adesk::Int16>(p.lineWeight));
  if (const double scale = scaleOf(this); scale != 1.0)
    filer->writeDouble(AcDb::kDxfLinetypeScale, scale);
  if (p.visibility == AcDb::kInvisible)
    filer->writeInt16(AcDb::kDxfVisibility, 1);
  if (const plat::db::ProxyGraphicsBytes graphics = plat::db::proxyGraphicsToFile(this, filer); graphics.size != 0)
    plat::db::writeProxyGraphicsGroups(filer, graphics);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbEntity::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  // The marker has to be there before the groups are read, since the same group codes mean other
  // things in other subclasses.
  if ((es = plat::db::dxf::subclass(filer, L"AcDbEntity")) != Acad::eOk)
    return es;
  // The filer's drawing comes first, because the entity being read may not have joined it yet.
  AcDbDatabase* db = filer->database() != nullptr ? filer->database() : databaseToUse();
  Properties p;
  double scale = 1.0;
  // An entity a record keeps as its own files no layer, linetype or
  // material where it holds none (its writer, knowing no drawing, names
  // ByLayer where it holds that): a group left out is none, as the binary
  // record holds it; a group naming none the drawing has is the default, as
  // for every entity.
  const bool ownLinks = ownedByRecord(this, filer);
  bool layerSeen = false, linetypeSeen = false, materialSeen = false;
  if (db != nullptr && !ownLinks) {
    // Set before the loop, so a missing group, or one naming an unknown record, leaves the default
    // standing.
    p.layer = db->layerZero();
    p.linetype = db->byLayerLinetype();
    p.material = db->byLayerMaterial();
  }
  // Only a proxy keeps the graphics read: another entity passes over their
  // groups (the reader has decoded and checked them already).
  const bool keepsGraphics = AcDbProxyEntity::cast(this) != nullptr;
  std::vector<std::uint8_t> graphics;
  resbuf rb;
  // The groups may come in any order. Each known one goes on to the next, and the first unknown
  // one ends the loop.
  while (plat::db::dxf::next(filer, rb)) {
    switch (rb.restype) {
    case 92:
    case 160: graphics.clear(); continue;  // the byte count of the graphics in the 310 groups after it
    case 310:
      // An unwanted first chunk lets the filer skip the chunks that follow; a proxy joins its
      // chunks in the order they come.
      if (!keepsGraphics)
        plat::db::dxf::passOver(filer, 310);  // the chunks after this one
      else if (rb.resval.rbinary.clen > 0)
        graphics.insert(graphics.end(), rb.resval.rbinary.buf, rb.resval.rbinary.buf + rb.resval.rbinary.clen);
      continue;
    case AcDb::kDxfLayerName:
      if (db != nullptr) {
        // Noted even when the name is not found below. That is how a bad name is told from a
        // missing group after the loop.
        layerSeen = true;
        const AcDbObjectId id = recordNamed(db->layerTableId(), rb);
        if (!id.isNull())
          p.layer = id;
      }
      continue;
    case AcDb::kDxfLinetypeName:
      if (db != nullptr) {
        linetypeSeen = true;
        const AcDbObjectId id = recordNamed(db->linetypeTableId(), rb);
        if (!id.isNull())
          p.linetype = id;
      }
      continue;
    case 347:
      // Noted without asking for a drawing, as the id comes from the group itself and needs no
      // table.
      materialSeen = true;
      if (!plat::db::dxf::id(rb).isNull())
        p.material = plat::db::dxf::id(rb);
      continue;
    case AcDb::kDxfColor: p.color.setColorIndex(rb.resval.rint); continue;
    case AcDb::kDxfColorRGB:
      // The cast to 8 bits keeps the lowest byte of each shifted value. For 0x123456 the shift by
      // 16 gives 0x12, the shift by 8 gives 0x1234 and keeps 0x34, and the value itself keeps
      // 0x56.
      p.color.setRGB(static_cast<Adesk::UInt8>(rb.resval.rlong >> 16), static_cast<Adesk::UInt8>(rb.resval.rlong >> 8),
                     static_cast<Adesk::UInt8>(rb.resval.rlong));
      continue;
    case AcDb::kDxfLineWeight:
      // As the binary reader: a value that is no line weight is by layer.
      p.lineWeight = static_cast<std::int16_t>(plat::isLineWeight(rb.resval.rint) ? rb.resval.rint : int(AcDb::kLnWtByLayer));
      continue;
    // The comparison is false for NaN, which becomes 1 along with 0 and negative scales.
    case AcDb::kDxfLinetypeScale: scale = rb.resval.rreal > 0.0 ? rb.resval.rreal : 1.0; continue;
    case AcDb::kDxfVisibility: p.visibility = static_cast<std::uint8_t>(rb.resval.rint != 0 ? AcDb::kInvisible : AcDb::kVisible); continue;
    // Entity groups not kept here: space, layout, colour name,
    // transparency, plot style, shadows, visual style.
    case 67: case 284: case 348: case 390: case 410: case 430: case 440: continue;
    // The group belongs to whatever reads next, so it is put back for that reader to find.
    default: filer->pushBackItem(); break;
    }
    // Reached from the default case alone, as the other cases continue; it leaves the loop, where
    // the break above leaves just the switch.
    break;
  }
  // For a record's own entity the links started out null. A layer group with an unknown name gives
  // seen and null, hence layer "0"; with no layer group at all, the link stays null.
  if (db != nullptr && ownLinks) {
    if (layerSeen && p.layer.isNull())
      p.layer = db->layerZero();
    if (linetypeSeen && p.linetype.isNull())
      p.linetype = db->byLayerLinetype();
    if (materialSeen && p.material.isNull())
      p.material = db->byLayerMaterial();
  }
  // As in the DWG reader, the properties are stored first and the links are then taken on the
  // stored members.
  mProps = p;
  plat::takeLink(this, mProps.layer, plat::LinkKind::Layer);
  plat::takeLink(this, mProps.linetype, plat::LinkKind::Linetype);
  plat::takeLink(this, mProps.material, plat::LinkKind::Material);
  takeOwnLinks(this, filer, mProps.layer, mProps.linetype, mProps.material);
  keepScale(this, scale);
  // Only a proxy reaches this with its graphics; for another entity the chunks were passed over in
  // the loop.
  if (keepsGraphics)
    plat::db::keepProxyGraphics(this, std::move(graphics));
  return filer->filerStatus();
}

// Takes a plain int, so a raw value from a file can be tested before it is cast to the enum. The
// setter refuses a value that fails; both readers turn it into by layer.
bool plat::isLineWeight(int value)
{
  // A switch, as every entity read asks (most often for by layer, -1).
  switch (value) {
  // The special settings share the list with the widths, so by layer, by block and the default
  // pass as valid line weights.
  case AcDb::kLnWtByLwDefault: case AcDb::kLnWtByBlock: case AcDb::kLnWtByLayer:
  case AcDb::kLnWt000: case AcDb::kLnWt005: case AcDb::kLnWt009: case AcDb::kLnWt013: case AcDb::kLnWt015:
  case AcDb::kLnWt018: case AcDb::kLnWt020: case AcDb::kLnWt025: case AcDb::kLnWt030: case AcDb::kLnWt035:
  case AcDb::kLnWt040: case AcDb::kLnWt050: case AcDb::kLnWt053: case AcDb::kLnWt060: case AcDb::kLnWt070:
  case AcDb::kLnWt080: case AcDb::kLnWt090: case AcDb::kLnWt100: case AcDb::kLnWt106: case AcDb::kLnWt120:
  case AcDb::kLnWt140: case AcDb::kLnWt158: case AcDb::kLnWt200: case AcDb::kLnWt211:
    return true;
  // Whatever is not listed is refused, so a new width has to be added above before it can be set
  // or read.
  default:
    return false;
  }
}
