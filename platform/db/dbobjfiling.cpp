/*
 * Writes and reads the part of a record that comes before a class's own fields, in a fixed order:
 * the persistent reactor count and ids, the extension dictionary id, then the extended data.
 * fileOutBase and fileInBase must stay in step, since the stream carries no field names and a
 * difference would shift everything after it. The filer's type decides what is kept: a copy files
 * empty places for reactors and dictionary, a file filters them, and other filers take them as
 * they are. Counts are checked against what the filer can still hold before anything is read by
 * them.
 */
#include "db/dbobject.h"
#include "db/dblinks.h"
#include "db/dbplat.h"

#include "filer/dwgfiler.h"
#include "filer/filerpeek.h"
#include "filer/memorydwgfiler.h"
#include "ge/gepnt3d.h"
#include "objectstate.h"

#include <vector>

// What every object files before its class's fields: its persistent
// reactors, its extension dictionary and its extended data. A copy (copy
// filer) takes only the extended data; reading a copy keeps the reader's
// own reactors and dictionary.

namespace plat::db {

namespace {

// The kind decides how an item's value is laid out in the record; writeXData and readXData both
// branch on it and have to agree.
enum class XKind { Text, Binary, Point, Real, Int16, Int32, Control };

XKind kindOf(short code)
{
  if (code == 1002)
    return XKind::Control;
  if (code == 1004)
    return XKind::Binary;
  if (code >= 1010 && code <= 1013)
    return XKind::Point;
  if (code >= 1040 && code <= 1042)
    return XKind::Real;
  if (code == 1070)
    return XKind::Int16;
  if (code == 1071)
    return XKind::Int32;
  // Other codes land here as well, so readXData checks that a code is permitted before it asks for
  // its kind.
  return XKind::Text;  // 1000, 1003, 1005
}

Acad::ErrorStatus writeXData(const std::vector<XDataApp>& apps, AcDbDwgFiler* filer)
{
  filer->writeInt32(static_cast<Adesk::Int32>(apps.size()));
  for (const XDataApp& app : apps) {
    filer->writeString(app.name.c_str());
    filer->writeInt32(static_cast<Adesk::Int32>(app.items.size()));
    for (const XDataItem& item : app.items) {
      filer->writeInt16(item.code);
      switch (kindOf(item.code)) {
      case XKind::Text:
      case XKind::Control: filer->writeString(item.text.c_str()); break;
      case XKind::Binary:
        filer->writeInt32(static_cast<Adesk::Int32>(item.binary.size()));
        // The size is filed even when it is 0, and no bytes follow; the reader skips its byte read
        // in the same case.
        if (!item.binary.empty())
          filer->writeBytes(item.binary.data(), item.binary.size());
        break;
      case XKind::Point: filer->writePoint3d(AcGePoint3d(item.reals[0], item.reals[1], item.reals[2])); break;
      case XKind::Real: filer->writeDouble(item.reals[0]); break;
      case XKind::Int16: filer->writeInt16(static_cast<Adesk::Int16>(item.integer)); break;
      case XKind::Int32: filer->writeInt32(static_cast<Adesk::Int32>(item.integer)); break;
      }
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus readText(AcDbDwgFiler* filer, std::wstring& text)
{
  AcString s;
  Acad::ErrorStatus es = filer->readString(s);
  if (es == Acad::eOk)
    text = s.kwszPtr();
  return es;
}

// A count the rest of the record cannot hold: the record is damaged.
Acad::ErrorStatus failedCount(AcDbDwgFiler* filer)
{
  // The filer is marked too, so code that looks at the filer's status rather than this result also
  // sees the failure.
  filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
  return Acad::eDwgObjectImproperlyRead;
}

Acad::ErrorStatus readXData(std::vector<XDataApp>& apps, AcDbDwgFiler* filer)
{
  Adesk::Int32 count = 0;
  Acad::ErrorStatus es = filer->readInt32(&count);
  if (es != Acad::eOk)
    return es;
  // An application files its name and its item count, an item its code
  // and its value.
  if (!plat::countFits(filer, count, 2))
    return failedCount(filer);
  // Everything is read into a local list and handed over at the end, so a record that fails midway
  // leaves the caller's extended data as it was.
  std::vector<XDataApp> read;
  for (Adesk::Int32 a = 0; a < count; ++a) {
    XDataApp app;
    Adesk::Int32 items = 0;
    if ((es = readText(filer, app.name)) != Acad::eOk || (es = filer->readInt32(&items)) != Acad::eOk)
      return es;
    // An application without a name is none extended data could hold, as a
    // DXF record's is.
    if (app.name.empty())
      return Acad::eDwgObjectImproperlyRead;
    // The item count is tested before the loop, so a damaged count does not start a long run of
    // reads.
    if (!plat::countFits(filer, items, 2))
      return failedCount(filer);
    for (Adesk::Int32 i = 0; i < items; ++i) {
      XDataItem item;
      if ((es = filer->readInt16(&item.code)) != Acad::eOk)
        return es;
      // A code extended data cannot hold (a name, 1001, starts an application).
      const short c = item.code;
      // For example 1000, 1002 and 1042 pass, while 1001, 1006 and 1043 are refused; kindOf would
      // have taken those three for text.
      if (!((c >= 1000 && c <= 1005 && c != 1001) || (c >= 1010 && c <= 1013) || (c >= 1040 && c <= 1042) ||
            c == 1070 || c == 1071))
        return Acad::eDwgObjectImproperlyRead;
      switch (kindOf(item.code)) {
      case XKind::Text:
      case XKind::Control: es = readText(filer, item.text); break;
      case XKind::Binary: {
        Adesk::Int32 size = 0;
        es = filer->readInt32(&size);
        // The range is 0 to 32767. It is checked before the resize below, where a negative size
        // would turn into a huge unsigned one.
        if (es == Acad::eOk && (size < 0 || size > 0x7FFF))
          es = Acad::eDwgObjectImproperlyRead;
        if (es == Acad::eOk && size > 0) {
          item.binary.resize(static_cast<size_t>(size));
          es = filer->readBytes(item.binary.data(), item.binary.size());
        }
        break;
      }
      case XKind::Point: {
        AcGePoint3d p;
        es = filer->readPoint3d(&p);
        item.reals[0] = p.x;
        item.reals[1] = p.y;
        item.reals[2] = p.z;
        break;
      }
      case XKind::Real: es = filer->readDouble(&item.reals[0]); break;
      case XKind::Int16: {
        Adesk::Int16 v = 0;
        es = filer->readInt16(&v);
        item.integer = v;
        break;
      }
      case XKind::Int32: {
        Adesk::Int32 v = 0;
        es = filer->readInt32(&v);
        item.integer = v;
        break;
      }
      }
      if (es != Acad::eOk)
        return es;
      // A control item is an opening or a closing brace and nothing else.
      if (item.code == 1002 && item.text != L"{" && item.text != L"}")
        return Acad::eDwgObjectImproperlyRead;
      app.items.push_back(std::move(item));
    }
    read.push_back(std::move(app));
  }
  apps = std::move(read);
  return Acad::eOk;
}

}  // namespace

bool reactorFiled(AcDbObjectId id, bool erasedObjectsFiled)
{
  // An id that is not valid is left out in either case; an erased object's id is kept when the
  // receiver also holds erased objects.
  return id.isValid() && (erasedObjectsFiled || !id.isErased());
}

Acad::ErrorStatus fileOutBase(const AcDbObject* object, AcDbDwgFiler* filer)
{
  if (filer == nullptr)
    return Acad::eNullObjectPointer;
  const AcDbObject::State::Rare& st = stateOf(object).seen();
  const bool copy = filer->filerType() == AcDb::kCopyFiler;
  if (copy) {
    // The copy still files a zero count and a null id, so fileInBase can read each kind of record
    // with the same steps.
    filer->writeInt32(0);
    filer->writeHardOwnershipId(AcDbHardOwnershipId());
  } else {
    // A file holds only the reactors whose objects it holds (a record
    // filed for DXF no erased one); other filers (undo) keep them all.
    const bool file = filer->filerType() == AcDb::kFileFiler;
    // The filer is looked into just when there are reactors to filter; otherwise the answer would
    // not be used.
    const plat::MemoryDwgFiler* memory =
        file && !st.persistentReactors.empty() ? plat::memoryFilerOf(filer) : nullptr;
    // A filer that is not a memory filer counts as holding erased objects. Of three reactors, one
    // invalid and one erased, such a file filer gets 2, a memory filer without erased objects gets
    // 1, and an undo filer gets all 3.
    const bool erasedFiled = memory == nullptr || memory->holdsErasedObjects();
    std::vector<AcDbObjectId> reactors;
    for (const AcDbObjectId& id : st.persistentReactors)
      if (!file || reactorFiled(id, erasedFiled))
        reactors.push_back(id);
    // The count is taken after the filtering, because the reader takes exactly that many ids.
    filer->writeInt32(static_cast<Adesk::Int32>(reactors.size()));
    for (const AcDbObjectId& id : reactors)
      filer->writeSoftPointerId(id);
    filer->writeHardOwnershipId(file ? plat::filedExtensionDictionary(object) : st.extDict);
  }
  return writeXData(st.xdata, filer);
}

Acad::ErrorStatus fileInBase(AcDbObject* object, AcDbDwgFiler* filer)
{
  if (filer == nullptr)
    return Acad::eNullObjectPointer;
  AcDbObject::State& st = stateOf(object);
  const bool copy = filer->filerType() == AcDb::kCopyFiler;
  Adesk::Int32 count = 0;
  Acad::ErrorStatus es = filer->readInt32(&count);
  if (es != Acad::eOk)
    return es;
  if (!plat::countFits(filer, count, 1))
    return failedCount(filer);
  std::vector<AcDbObjectId> reactors;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    AcDbSoftPointerId id;
    if ((es = filer->readSoftPointerId(&id)) != Acad::eOk)
      return es;
    // Null ids are read but not kept, so the list can end up shorter than the count.
    if (!id.isNull())
      reactors.push_back(id);
  }
  AcDbHardOwnershipId dict;
  if ((es = filer->readHardOwnershipId(&dict)) != Acad::eOk)
    return es;
  // For a copy both values have been read, to move past them, and are now dropped.
  if (!copy) {
    // A plain object with nothing to store gets no rare part. One that already has a rare part is
    // overwritten even with empty values, so old reactors and an old link do not outlive the read.
    if (!reactors.empty() || !dict.isNull() || st.hasRare) {
      st.more().persistentReactors = std::move(reactors);
      st.more().extDict = dict;
    }
    // Whatever the record, its extension dictionary is checked once the
    // file is read.
    if (!dict.isNull() && filer->filerType() == AcDb::kFileFiler)
      plat::takeExtensionDictionary(object, filer->database());
  }
  // An existing rare part is filled directly, and a record without extended data then empties it.
  // Otherwise a local list is used, and a rare part is made just when something was read.
  if (st.hasRare)
    return readXData(st.more().xdata, filer);
  std::vector<XDataApp> xdata;
  es = readXData(xdata, filer);
  if (!xdata.empty())
    st.more().xdata = std::move(xdata);
  return es;
}

}  // namespace plat::db
