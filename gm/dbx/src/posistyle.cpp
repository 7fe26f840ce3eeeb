// Managing the working drawing's position styles: the default name, a new
// style from a template, a template copied into a style, the current style.
#include "KRVCPositioningStyle.h"

#include "gm_common.h"

#include "db/dbdict.h"
#include "db/dbhostapp.h"

using krv::gm::checkStatus;

namespace {

constexpr const char* kSrc = "gm/dbx/src/posistyle";
constexpr const wchar_t* kStyleDict = L"KRV_POSITIONING";

// The settings both copying functions take; the new style keeps its own
// label length to the ellipse.
void copySettings(const KRVCPositioningStyle& from, KRVCPositioningStyle& to, bool withTextLength)
{
  // The isActual mark is not among the copied settings, so applying a template doesn't change
  // which style is current.
  to.put_Shape(from.get_Shape());
  to.put_ColSymbol(from.get_ColSymbol());
  to.put_ColIndexLabel(from.get_ColIndexLabel());
  to.put_ColTextLine(from.get_ColTextLine());
  to.put_ThLabel(from.get_ThLabel());
  to.put_ThTextLine(from.get_ThTextLine());
  to.put_LabelTextStyleId(from.get_LabelTextStyleId());
  to.put_TextLineTextStyleId(from.get_TextLineTextStyleId());
  if (withTextLength) to.put_TextLenToEllipse(from.get_TextLenToEllipse());
  to.put_FillBackground(from.get_FillBackground());
  to.put_ShowText(from.get_ShowText());
}

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

}  // namespace

CString GetDefaultPOSIName() { return CString(L"Standard"); }

// False means that the working database or its named objects dictionary was not available. Later
// errors go to checkStatus and the function still returns true, so the result doesn't prove that
// the style exists.
bool createNewPosiStyle(const CString& name, const KRVCPositioningStyle& pattern)
{
  AcDbDatabase* db = workingDb();
  AcDbDictionary* nod = nullptr;
  if (!db || db->getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk || !nod) return false;
  AcDbObject* entry = nullptr;
  const Acad::ErrorStatus found = nod->getAt(kStyleDict, entry, AcDb::kForWrite);
  AcDbDictionary* styles = entry ? AcDbDictionary::cast(entry) : nullptr;
  // A missing style dictionary is the one expected failure and leads to a new one. Any other
  // status is passed to checkStatus.
  if (found == Acad::eKeyNotFound) {
    styles = new AcDbDictionary();
    AcDbObjectId id;
    const Acad::ErrorStatus es = nod->setAt(kStyleDict, styles, id);
    checkStatus(es, kSrc, __LINE__);
    // Ownership passes to the database only if setAt succeeds; then the object is open and must be
    // closed, never deleted. After a failure it is still ours to delete. The new style below
    // follows the same rule.
    if (es != Acad::eOk) {
      delete styles;
      styles = nullptr;
    }
  } else {
    checkStatus(found, kSrc, __LINE__);
    // An entry under this name that isn't a dictionary was still opened for write, so it must be
    // closed here.
    if (!styles && entry) entry->close();
  }
  checkStatus(nod->close(), kSrc, __LINE__);
  if (!styles) return true;

  auto* style = new KRVCPositioningStyle(KRVCPositioningStyle::kStandardType);
  copySettings(pattern, *style, false);
  AcDbObjectId styleId;
  const Acad::ErrorStatus added = styles->setAt(name, style, styleId);
  checkStatus(added, kSrc, __LINE__);
  if (added == Acad::eOk)
    checkStatus(style->close(), kSrc, __LINE__);
  else
    delete style;
  checkStatus(styles->close(), kSrc, __LINE__);
  return true;
}

bool changePosiStyle(const AcDbObjectId& styleId, const KRVCPositioningStyle& pattern)
{
  KRV_VUVTransactionManager tm(workingDb());
  Acad::ErrorStatus es = Acad::eOk;
  KRVCPositioningStyle* style = krv::gm::openAs<KRVCPositioningStyle>(tm, styleId, AcDb::kForWrite, false, &es);
  checkStatus(es, kSrc, __LINE__);
  // Here the text length to the ellipse is copied too, unlike for a new style. If the id doesn't
  // open as a style, the status has been reported and nothing changes.
  if (style) copySettings(pattern, *style, true);
  return true;
}

bool setPosiStyleActual(const AcDbObjectId& styleId)
{
  AcDbDatabase* db = workingDb();
  AcDbDictionary* nod = nullptr;
  if (!db || db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk || !nod) return false;
  AcDbObject* entry = nullptr;
  // The status isn't needed: without a style dictionary `entry` stays null, both branches below
  // are skipped, and the call still returns true.
  nod->getAt(kStyleDict, entry, AcDb::kForWrite);
  if (AcDbDictionary* styles = entry ? AcDbDictionary::cast(entry) : nullptr) {
    AcDbDictionaryIterator* iter = styles->newIterator();
    for (; iter && !iter->done(); iter->next()) {
      AcDbObject* obj = nullptr;
      checkStatus(iter->getObject(obj, AcDb::kForWrite), kSrc, __LINE__);
      if (!obj) continue;
      if (KRVCPositioningStyle* style = KRVCPositioningStyle::cast(obj))
        style->put_isActual(iter->objectId() == styleId ? 1 : 0);
      // The object is closed whether or not it was a style, because the iterator opened it for
      // write in either case.
      checkStatus(obj->close(), kSrc, __LINE__);
    }
    delete iter;
    checkStatus(styles->close(), kSrc, __LINE__);
  } else if (entry) {
    entry->close();
  }
  checkStatus(nod->close(), kSrc, __LINE__);
  return true;
}
