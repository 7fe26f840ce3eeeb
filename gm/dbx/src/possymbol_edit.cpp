// The position symbol's binding to its style and its editing: the setters,
// audit, erase, explode, grips and stretch points through the companion
// extension, the outline's intersection, cloning together with the styles,
// and the list.
#include "KRV_CPosSymbol.h"

#include "KRV_CPosSymbol2ARX.h"
#include "KRV_CGripAppData.h"
#include "gm_common.h"

#include "ap/commandline.h"
#include "db/dbaudit.h"
#include "db/dblinks.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "db/dbidmap.h"
#include "db/dblinks.h"
#include "db/dbopen.h"

#include <functional>
#include <optional>

using krv::gm::checkStatus;

namespace {

constexpr const char* kSrc = "gm/dbx/src/possymbol";
constexpr const wchar_t* kStyleDict = L"KRV_POSITIONING";

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

CString auditHandle(const AcDbObjectId& id)
{
  ACHAR handle[32] = {};
  id.handle().getIntoAsciiBuffer(handle);
  return handle;
}

// Whether the link names a position style: the rule its readers take it by.
bool namesStyle(const AcDbObjectId& id) { return plat::linkFits(id, KRVCPositioningStyle::desc()); }

CString decimal(int value)
{
  CString text;
  text.Format(L"%d", value);
  return text;
}

// One error of an object's audit, counted and printed as the drawing's
// audit prints its lines ("KRV_CPosArea(46)  Style 3B  Not a position
// style  Set to default style"); when the audit fixes, fix runs and answers
// what it did (empty when it could not).
void auditLine(AcDbAuditInfo* info, const AcDbObject& object, const CString& value, const CString& validation,
               const std::function<CString()>& fix)
{
  const CString name = CString(object.isA()->name()) + L"(" + auditHandle(object.objectId()) + L")";
  plat::db::auditError(info, name.GetString(), value.GetString(), validation.GetString(),
                       [&]() { return std::wstring(fix().GetString()); });
}

// The style dictionary of the database, added empty when missing.
Acad::ErrorStatus styleDictionary(AcDbDatabase* db, AcDbObjectId& id)
{
  if (!db) return Acad::eNoDatabase;
  AcDbDictionary* nod = nullptr;
  Acad::ErrorStatus es = db->getNamedObjectsDictionary(nod, AcDb::kForWrite);
  if (es != Acad::eOk || !nod) return es != Acad::eOk ? es : Acad::eNullObjectPointer;
  es = nod->getAt(kStyleDict, id);
  if (es == Acad::eKeyNotFound) {
    auto* dict = new AcDbDictionary();
    es = nod->setAt(kStyleDict, dict, id);
    if (es == Acad::eOk)
      checkStatus(dict->close(), kSrc, __LINE__);
    else
      delete dict;
  }
  checkStatus(nod->close(), kSrc, __LINE__);
  return es;
}

// What leaves the repair no default style to bind a symbol to, if
// anything: a style dictionary kept as read (a refused record) or of
// another class holds no style the repair could add, and an entry of
// another class under the default style's name leaves it no name to add
// one under. A missing dictionary or entry would be added; a style kept as
// read under the name is still one, and the repair binds to it.
std::optional<plat::db::Unrepairable> defaultStyleLeftOut(AcDbDatabase* db)
{
  if (!db) return plat::db::Unrepairable::PositionStyleDictionary;
  AcDbDictionary* nod = nullptr;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk || !nod)
    return plat::db::Unrepairable::PositionStyleDictionary;
  AcDbObjectId dictId;
  const Acad::ErrorStatus es = nod->getAt(kStyleDict, dictId);
  checkStatus(nod->close(), kSrc, __LINE__);
  if (es == Acad::eKeyNotFound) return std::nullopt;
  AcDbDictionary* dict = nullptr;
  if (es != Acad::eOk || acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk || !dict)
    return plat::db::Unrepairable::PositionStyleDictionary;
  AcDbObjectId entry;
  const bool taken = dict->getAt(GetDefaultPOSIName(), entry) == Acad::eOk;
  checkStatus(dict->close(), kSrc, __LINE__);
  if (taken && !namesStyle(entry)) return plat::db::Unrepairable::PositionDefaultStyleName;
  return std::nullopt;
}

}  // namespace

// An edit of a symbol in a drawing is opened for write through the working
// drawing first, so it reaches the undo.
void KRV_CPosSymbol::setWithUndo()
{
  if (objectId().isNull()) return;
  KRV_VUVTransactionManager tm(workingDb());
  AcDbObject* self = nullptr;
  checkStatus(tm.getObject(self, objectId(), AcDb::kForWrite, false, true), kSrc, __LINE__);
  assertWriteEnabled();
}

void KRV_CPosSymbol::put_strLabel(const CString& value)
{
  setWithUndo();
  strLabel = value;
}

void KRV_CPosSymbol::put_strSubLabel(const CString& value)
{
  setWithUndo();
  strSubLabel = value;
}

void KRV_CPosSymbol::put_strTxtTop(const CString& value)
{
  setWithUndo();
  strTxtTop = value;
}

void KRV_CPosSymbol::put_strTxtDown(const CString& value)
{
  setWithUndo();
  strTxtDown = value;
}

void KRV_CPosSymbol::put_TextAlignment(AcDb::TextHorzMode value)
{
  setWithUndo();
  TextAlignment = value;
}

void KRV_CPosSymbol::put_PosDictId(const AcDbObjectId& styleId)
{
  assertWriteEnabled();
  PosDictId = styleId;
  initFromStyle(PosDictId);
  placeAgain();
}

Acad::ErrorStatus KRV_CPosSymbol::audit(AcDbAuditInfo* info)
{
  if (!info) return AcDbEntity::audit(info);
  KRV_VUVTransactionManager tm(database());
  // A link that names no position style (none, erased, missing, another
  // class) is bound to the default style. A style kept as read (of a newer
  // version, or refused by its reader) is still one, as the reading took
  // it: the symbol keeps it, and the repair may bind to it.
  // Where the style dictionary holds no style, or holds something else
  // under the default style's name, the link is left as it is, and every
  // audit reports it so.
  if (!namesStyle(PosDictId)) {
    const CString value = L"Style " + (PosDictId.isNull() ? CString(L"none") : auditHandle(PosDictId));
    const std::optional<plat::db::Unrepairable> leftOut =
        info->fixErrors() ? defaultStyleLeftOut(workingDb()) : std::nullopt;
    if (leftOut) {
      info->errorNotRepairable(*leftOut);
      const CString name = CString(isA()->name()) + L"(" + auditHandle(objectId()) + L")";
      info->printError(name, value, L"Not a position style", L"Left as it is");
    } else {
      auditLine(info, *this, value, L"Not a position style", [&]() -> CString {
        bindDefaultStyle();
        return namesStyle(PosDictId) ? L"Set to default style" : CString();
      });
    }
  }
  // The shape lives in the style: an unknown one is set to the circle
  // there, and the line names the style it repairs.
  if (Shape < KRVCPositioningStyle::kNoShape || Shape > 10) {
    const CString value = L"Shape " + decimal(Shape) + L" of KRVCPositioningStyle(" + auditHandle(PosDictId) + L")";
    auditLine(info, *this, value, L"Invalid", [&]() -> CString {
      KRVCPositioningStyle* style = krv::gm::openAs<KRVCPositioningStyle>(tm, PosDictId, AcDb::kForWrite);
      if (!style || style->put_Shape(KRVCPositioningStyle::kCircle) != Acad::eOk) return CString();
      assertWriteEnabled();
      Shape = KRVCPositioningStyle::kCircle;
      return L"Set to circle";
    });
  }
  return AcDbEntity::audit(info);
}

void KRV_CPosSymbol::bindDefaultStyle()
{
  AcDbObjectId dictId;
  if (styleDictionary(workingDb(), dictId) != Acad::eOk) return;
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk || !dict) return;
  AcDbObjectId styleId;
  if (dict->getAt(GetDefaultPOSIName(), styleId) != Acad::eOk) {
    auto* style = new KRVCPositioningStyle(KRVCPositioningStyle::kStandardType);
    checkStatus(dict->upgradeOpen(), kSrc, __LINE__);
    const Acad::ErrorStatus es = dict->setAt(GetDefaultPOSIName(), style, styleId);
    checkStatus(es, kSrc, __LINE__);
    checkStatus(dict->downgradeOpen(), kSrc, __LINE__);
    if (es == Acad::eOk)
      checkStatus(style->close(), kSrc, __LINE__);
    else
      delete style;
    dict->getAt(GetDefaultPOSIName(), styleId);
  }
  assertWriteEnabled();
  PosDictId = styleId;
  initFromStyle(PosDictId);
  checkStatus(dict->close(), kSrc, __LINE__);
}

Acad::ErrorStatus KRV_CPosSymbol::subErase(Adesk::Boolean erasing)
{
  assertWriteEnabled();
  const Acad::ErrorStatus es = AcDbEntity::subErase(erasing);
  if (es == Acad::eOk && getProtExt() && !KRV_VUVTransactionManager::getUndoRedoActive())
    getProtExt()->onSymbolErased(true);
  return es;
}

Acad::ErrorStatus KRV_CPosSymbol::subExplode(AcDbVoidPtrArray& entitySet) const
{
  KRV_CPosSymbol2ARX* extension = getProtExt();
  if (!extension) return Acad::eNotImplementedYet;
  auto* self = const_cast<KRV_CPosSymbol*>(this);
  return extension->explodeSymbol(self, entitySet, self);
}

Acad::ErrorStatus KRV_CPosSymbol::getGripStretchPoints(AcGePoint3dArray& points, int flag) const
{
  KRV_CPosSymbol2ARX* extension = getProtExt();
  if (!extension) return Acad::eOk;
  return extension->getGripStretchPoints(const_cast<KRV_CPosSymbol*>(this), points, flag);
}

Acad::ErrorStatus KRV_CPosSymbol::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  return getGripStretchPoints(stretchPoints, 1);
}

Acad::ErrorStatus KRV_CPosSymbol::subGetGripPoints(AcDbGripDataPtrArray& grips, const double, const int,
                                                   const AcGeVector3d&, const int) const
{
  AcGePoint3dArray points;
  const Acad::ErrorStatus es = getGripStretchPoints(points, 0);
  for (int i = 0; i < points.length(); ++i) krvAddGripPoint(grips, points[i], 0);
  return es;
}

Acad::ErrorStatus KRV_CPosSymbol::intersectEntities(const AcDbEntity* a, const AcDbEntity* b, AcDb::Intersect type,
                                                    AcGePoint3dArray& points, int aMarker, int bMarker)
{
  return a->intersectWith(b, type, points, static_cast<Adesk::GsMarker>(aMarker),
                          static_cast<Adesk::GsMarker>(bMarker));
}

Acad::ErrorStatus KRV_CPosSymbol::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                   AcGePoint3dArray& points, int thisMarker, int otherMarker) const
{
  if (Shape == KRVCPositioningStyle::kNoShape)
    return AcDbEntity::subIntersectWith(other, type, points, static_cast<Adesk::GsMarker>(thisMarker),
                                        static_cast<Adesk::GsMarker>(otherMarker));
  double rad = 0.0, width = 0.0, height = 0.0, angle = 0.0;
  getRadWidthHeight(rad, width, height, angle);
  AcDbEntity* outline = nullptr;
  KRVCPositioningStyle::Shape shape = Shape;
  getSymbEnt(Position, angle, rad, width, height, outline, shape);
  if (!outline) return Acad::eOk;
  const Acad::ErrorStatus es = intersectEntities(outline, other, type, points, thisMarker, otherMarker);
  delete outline;
  return es;
}

namespace {

// Makes the origin's styles available in the destination of a deep clone:
// same names map to the destination's style, missing ones are cloned.
void transferStylesForDeepClone(AcDbIdMapping& idMap)
{
  AcDbDatabase* dest = nullptr;
  checkStatus(idMap.destDb(dest), kSrc, __LINE__);
  AcDbDatabase* orig = nullptr;
  if (idMap.origDb(orig) != Acad::eOk || !orig) orig = dest;
  AcDbObjectId origId, destId;
  if (styleDictionary(orig, origId) != Acad::eOk || styleDictionary(dest, destId) != Acad::eOk) return;
  AcDbDictionary* from = nullptr;
  if (acdbOpenObject(from, origId, AcDb::kForRead) != Acad::eOk || !from) return;
  AcDbDictionary* to = nullptr;
  if (acdbOpenObject(to, destId, AcDb::kForWrite) != Acad::eOk || !to) to = from;
  AcDbDictionaryIterator* iter = from->newIterator();
  for (; iter && !iter->done(); iter->next()) {
    AcDbObject* style = nullptr;
    if (iter->getObject(style, AcDb::kForRead) != Acad::eOk || !style) continue;
    AcDbObjectId existing;
    if (to->getAt(iter->name(), existing) == Acad::eOk) {
      idMap.assign(AcDbIdPair(style->objectId(), existing, false));
    } else if (to != from) {
      AcDbObject* clone = nullptr;
      style->deepClone(to, clone, idMap, true);
      if (clone) {
        AcDbObjectId cloneId;
        if (to->setAt(iter->name(), clone, cloneId) != Acad::eOk && clone->objectId().isNull())
          delete clone;
        else
          checkStatus(clone->close(), kSrc, __LINE__);
      }
    }
    checkStatus(style->close(), kSrc, __LINE__);
  }
  delete iter;
  if (to != from) checkStatus(to->close(), kSrc, __LINE__);
  checkStatus(from->close(), kSrc, __LINE__);
}

// Takes the style dictionary along into the destination of a wblock.
void transferStylesForWblock(AcDbIdMapping& idMap)
{
  AcDbDatabase* db = nullptr;
  if (idMap.origDb(db) != Acad::eOk || !db) idMap.destDb(db);
  AcDbDatabase* dest = nullptr;
  idMap.destDb(dest);
  if (!db) return;
  AcDbDictionary* nod = nullptr;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk || !nod) return;
  AcDbObjectId dictId;
  if (nod->getAt(kStyleDict, dictId) != Acad::eOk) {
    auto* dict = new AcDbDictionary();
    checkStatus(nod->upgradeOpen(), kSrc, __LINE__);
    if (nod->setAt(kStyleDict, dict, dictId) == Acad::eOk)
      checkStatus(dict->close(), kSrc, __LINE__);
    else
      delete dict;
    checkStatus(nod->close(), kSrc, __LINE__);
    init_PosiStyle();
  } else {
    checkStatus(nod->close(), kSrc, __LINE__);
  }
  AcDbDictionary* dict = nullptr;
  if (dictId.isNull() || acdbOpenObject(dict, dictId, AcDb::kForWrite) != Acad::eOk || !dict) return;
  dict->setTreatElementsAsHard(true);
  AcDbObject* clone = nullptr;
  const Acad::ErrorStatus es = dict->wblockClone(dest, clone, idMap, Adesk::kFalse);
  KRV_BASE_CHECK(es == Acad::eOk || es == Acad::eWasOpenForWrite,
                 "es == Acad::eOk || es == Acad::eWasOpenForWrite", kSrc, __LINE__);
  if (clone) clone->close();
  checkStatus(dict->close(), kSrc, __LINE__);
}

}  // namespace

Acad::ErrorStatus KRV_CPosSymbol::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                               Adesk::Boolean isPrimary) const
{
  assertReadEnabled();
  transferStylesForDeepClone(idMap);
  return AcDbEntity::subDeepClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus KRV_CPosSymbol::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                 Adesk::Boolean isPrimary) const
{
  assertReadEnabled();
  transferStylesForWblock(idMap);
  const Acad::ErrorStatus es = AcDbEntity::subWblockClone(owner, clone, idMap, isPrimary);
  CString name;
  if (clone && !getPosStyleName(PosDictId, name)) {
    AcDbObjectId current;
    checkStatus(get_actualPosiStyle(current), kSrc, __LINE__);
    KRV_CPosSymbol* symbol = KRV_CPosSymbol::cast(clone);
    if (symbol) {
      symbol->PosDictId = current;
      symbol->initFromStyle(current);
      symbol->placeAgain();
    }
  }
  return es;
}

void KRV_CPosSymbol::listPoints() const
{
  const AcGePoint3d zero;
  for (unsigned id : {krv::gm::kIdsStartPoint, krv::gm::kIdsEndPoint}) {
    acutPrintf(L"%s", static_cast<const wchar_t*>(krv::gm::resString(id)));
    acutPrintf(L"    : X = %f, Y = %f, Z = %f\n", zero.x, zero.y, zero.z);
  }
}

void KRV_CPosSymbol::subList() const
{
  assertReadEnabled();
  AcDbEntity::subList();
  using krv::gm::resString;
  CString styleName;
  {
    KRV_VUVTransactionManager tm(workingDb());
    Acad::ErrorStatus es = Acad::eOk;
    const KRVCPositioningStyle* style = krv::gm::openAs<KRVCPositioningStyle>(tm, PosDictId, AcDb::kForRead, false, &es);
    checkStatus(es, kSrc, __LINE__);
    if (style) styleName = style->getStyleName();
  }
  const auto line = [](unsigned id, const CString& value) {
    acutPrintf(L"%s", static_cast<const wchar_t*>(resString(id)));
    acutPrintf(L"    : %s\n", static_cast<const wchar_t*>(value));
  };
  acutPrintf(L"\n");
  line(krv::gm::kIdsPosStyle, styleName);
  line(krv::gm::kIdsPosLabel, strLabel);
  line(krv::gm::kIdsTextLine1, strTxtTop);
  line(krv::gm::kIdsTextLine2, strTxtDown);
  listPoints();
}
