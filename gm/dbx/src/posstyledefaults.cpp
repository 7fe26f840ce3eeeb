// The default position styles of a drawing, its current style and the name
// of a style, for every symbol and the companion modules.
#include "KRVCPositioningStyle.h"

#include "KRV_CMDIDataManager.h"
#include "KRV_CSimpleDocLockDBX.h"
#include "gm_common.h"

#include "krvostream.h"

#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbproxy.h"

#include <vector>

using krv::gm::checkStatus;

namespace {

constexpr const char* kSrc = "gm/dbx/src/possymbol";
// The key of the style dictionary in the drawing's named objects dictionary. All functions of this
// file look it up, so a changed name would hide the styles already stored in drawings.
constexpr const wchar_t* kStyleDict = L"KRV_POSITIONING";

// Whether the styles of a drawing still wait for the proxy check.
KRV_CDocData<int>& stylesUnchecked()
{
  static KRV_CDocData<int> flag(1);
  return flag;
}

struct DefaultStyle {
  const wchar_t* name;  // null: the default name
  int type;
};

// The entry without a name is the one init_PosiStyle makes current, so exactly one entry may have
// a null name. The numbers are cast to StyleType.
const DefaultStyle kDefaults[] = {
    {nullptr, 0}, {L"KRVI18", 3}, {L"KRVI25", 4}, {L"KRVI35", 5}, {L"KRVI50", 6}, {L"KRVI70", 7},
};

// Creates a style and hands it to the dictionary. After a successful setAt the drawing owns the
// object, which is still open and must be closed; after a failure it still belongs to this
// function and is deleted.
void addStyle(AcDbDictionary* styles, const CString& name, int type, bool current)
{
  auto* style = new KRVCPositioningStyle(static_cast<KRVCPositioningStyle::StyleType>(type));
  style->put_isActual(current ? 1 : 0);
  AcDbObjectId id;
  const Acad::ErrorStatus es = styles->setAt(name, style, id);
  checkStatus(es, kSrc, __LINE__);
  if (es == Acad::eOk)
    checkStatus(style->close(), kSrc, __LINE__);
  else
    delete style;
}

void removeAllEntries(AcDbDictionary* styles)
{
  // The ids are gathered first, because removing entries during the iteration would change the
  // dictionary under the iterator.
  std::vector<AcDbObjectId> ids;
  AcDbDictionaryIterator* iter = styles->newIterator();
  for (; iter && !iter->done(); iter->next()) ids.push_back(iter->objectId());
  delete iter;
  for (const AcDbObjectId& id : ids) {
    AcDbObject* entry = nullptr;
    checkStatus(acdbOpenObject(entry, id, AcDb::kForWrite), kSrc, __LINE__);
    checkStatus(styles->remove(id), kSrc, __LINE__);
    if (entry) checkStatus(entry->close(), kSrc, __LINE__);
  }
}

}  // namespace

// Makes sure that the working drawing has the style dictionary and its default styles. It can be
// called repeatedly: a dictionary that already holds the default style gains nothing. Without a
// working drawing it does nothing.
void init_PosiStyle()
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  // Stays in force until the function returns, so it covers the creation of the dictionary as well
  // as that of the styles.
  KRV_CDisableUndoRecording noUndo(true);
  AcDbDictionary* nod = nullptr;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForWrite) == Acad::eOk && nod) {
    AcDbObject* entry = nullptr;
    nod->getAt(kStyleDict, entry, AcDb::kForWrite);
    AcDbDictionary* styles = entry ? AcDbDictionary::cast(entry) : nullptr;
    // Three cases are told apart: no entry creates the dictionary, an entry of another class is
    // closed and left alone, and a proper dictionary is used as it is. In the second case styles
    // stays null and no defaults are added.
    if (!entry) {
      styles = new AcDbDictionary();
      AcDbObjectId id;
      const Acad::ErrorStatus es = nod->setAt(kStyleDict, styles, id);
      checkStatus(es, kSrc, __LINE__);
      // A dictionary that was not accepted is still owned here, and the null pointer skips the
      // filling below.
      if (es != Acad::eOk) {
        delete styles;
        styles = nullptr;
      }
    } else if (!styles) {
      entry->close();
    }
    checkStatus(nod->close(), kSrc, __LINE__);
    if (styles) {
      int& unchecked = stylesUnchecked().get(db);
      // Once for each drawing, a filled dictionary is checked for a default style that is a proxy,
      // meaning that its class was not available when it was loaded. All entries are then removed,
      // and the empty dictionary is filled again below. An empty dictionary leaves the flag set,
      // so the check is made at a later call.
      if (unchecked == 1 && styles->numEntries() > 0) {
        AcDbObject* standard = nullptr;
        styles->getAt(GetDefaultPOSIName(), standard, AcDb::kForRead);
        const bool proxy = standard && standard->isKindOf(AcDbProxyObject::desc());
        if (standard) standard->close();
        if (proxy) removeAllEntries(styles);
        unchecked = 0;
      }
      if (styles->numEntries() == 0)
        for (const DefaultStyle& d : kDefaults)
          addStyle(styles, d.name ? CString(d.name) : GetDefaultPOSIName(), d.type, d.name == nullptr);
      // Covers a dictionary that holds other styles but lacks the default name.
      if (!styles->has(GetDefaultPOSIName())) addStyle(styles, GetDefaultPOSIName(), 0, true);
      checkStatus(styles->close(), kSrc, __LINE__);
    }
  }
}

// Finds the first style marked as current, after init_PosiStyle has supplied the defaults. If no
// style is marked, the result is still eOk and styleId keeps its old value, so a caller should
// pass in a null id and test it.
Acad::ErrorStatus get_actualPosiStyle(AcDbObjectId& styleId)
{
  init_PosiStyle();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbDictionary* nod = nullptr;
  if (!db) return Acad::eNoDatabase;
  Acad::ErrorStatus es = db->getNamedObjectsDictionary(nod, AcDb::kForRead);
  if (es != Acad::eOk || !nod) return es;
  AcDbObject* entry = nullptr;
  es = nod->getAt(kStyleDict, entry, AcDb::kForRead);
  AcDbDictionary* styles = entry ? AcDbDictionary::cast(entry) : nullptr;
  if (!styles) {
    krvBeep << L"\nUnable to access PositioningStyle dictionary" << endl;
    if (entry) entry->close();
    nod->close();
    // An entry of the wrong class was found successfully, so es alone would report success;
    // another error is returned in its place.
    return es != Acad::eOk ? es : Acad::eNotThatKindOfClass;
  }
  checkStatus(nod->close(), kSrc, __LINE__);
  AcDbDictionaryIterator* iter = styles->newIterator();
  for (; iter && !iter->done(); iter->next()) {
    AcDbObject* obj = nullptr;
    if (iter->getObject(obj, AcDb::kForRead) != Acad::eOk || !obj) continue;
    KRVCPositioningStyle* style = KRVCPositioningStyle::cast(obj);
    // The mark must be read before the object is closed. An entry of another class, such as a
    // proxy, gives a null pointer and does not count as current.
    const bool current = style && style->get_isActual() == 1;
    obj->close();
    if (current) {
      styleId = iter->objectId();
      break;
    }
  }
  delete iter;
  checkStatus(styles->close(), kSrc, __LINE__);
  return Acad::eOk;
}

// Looks up a style's name by its id. Unlike get_actualPosiStyle it creates nothing: a drawing
// without the dictionary gives false, and name is changed only when the style is found.
bool getPosStyleName(const AcDbObjectId& styleId, CString& name)
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbDictionary* nod = nullptr;
  if (!db || db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk || !nod) return false;
  AcDbObject* entry = nullptr;
  nod->getAt(kStyleDict, entry, AcDb::kForRead);
  checkStatus(nod->close(), kSrc, __LINE__);
  AcDbDictionary* styles = entry ? AcDbDictionary::cast(entry) : nullptr;
  if (!styles) {
    if (entry) entry->close();
    return false;
  }
  bool found = false;
  AcDbDictionaryIterator* iter = styles->newIterator();
  for (; iter && !iter->done() && !found; iter->next()) {
    AcDbObject* obj = nullptr;
    if (iter->getObject(obj, AcDb::kForRead) != Acad::eOk || !obj) continue;
    // The id alone is not enough; the entry must also be a real style, so a proxy under this id is
    // not reported.
    if (KRVCPositioningStyle::cast(obj) && obj->objectId() == styleId) {
      name = iter->name();
      found = true;
    }
    obj->close();
  }
  delete iter;
  checkStatus(styles->close(), kSrc, __LINE__);
  return found;
}
