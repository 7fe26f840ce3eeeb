#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbentity.h"
#include "db/dblinks.h"
#include "db/dbmaterial.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "db/dbpline.h"
#include "db/dbsymtb.h"
#include "dxfhelp.h"
#include "filer/memorydxffiler.h"
#include "objectstate.h"
#include "rx/acutmem.h"
#include "rx/rxclass.h"

#include <vector>

// DXF groups of every object (reactors, extension dictionary, owner), of
// its extended data and of the entity properties.

namespace {

// Skips a 102 group section up to its closing "}".
void skipSection(AcDbDxfFiler* filer)
{
  resbuf rb;
  while (plat::db::dxf::next(filer, rb))
    if (rb.restype == AcDb::kDxfControlString && plat::db::dxf::text(rb) == L"}")
      return;
}

// A section's list ended at a control group rb: its "}" closes it, and any
// other opens the next section before it closed, read as that section, as
// the framing of a record reads its owner group after it.
void closeOrReopen(AcDbDxfFiler* filer, const resbuf& rb)
{
  if (plat::db::dxf::text(rb) != L"}")
    filer->pushBackItem();
}

}  // namespace

Acad::ErrorStatus AcDbObject::dxfOutFields(AcDbDxfFiler* filer) const
{
  assertReadEnabled();
  const State& st = plat::db::stateOf(this);
  const State::Rare& rare = st.seen();
  // DXF holds no erased object: a reactor naming one is left out.
  std::vector<AcDbObjectId> reactors;
  for (const AcDbObjectId& id : rare.persistentReactors)
    if (plat::db::reactorFiled(id, false))
      reactors.push_back(id);
  if (!reactors.empty()) {
    filer->writeString(AcDb::kDxfControlString, L"{ACAD_REACTORS");
    for (const AcDbObjectId& id : reactors)
      filer->writeObjectId(AcDb::kDxfSoftPointerId, id);
    filer->writeString(AcDb::kDxfControlString, L"}");
  }
  // A link to nothing the file holds is none: no group, as a record
  // without an extension dictionary has.
  const AcDbObjectId extension = plat::filedExtensionDictionary(this);
  if (!extension.isNull() && !extension.isErased()) {
    filer->writeString(AcDb::kDxfControlString, L"{ACAD_XDICTIONARY");
    filer->writeObjectId(AcDb::kDxfHardOwnershipId, extension);
    filer->writeString(AcDb::kDxfControlString, L"}");
  }
  filer->writeObjectId(AcDb::kDxfSoftPointerId, st.owner);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dxfInFields(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  State& st = plat::db::stateOf(this);
  resbuf rb;
  while (plat::db::dxf::next(filer, rb)) {
    if (rb.restype == AcDb::kDxfControlString) {
      const std::wstring name = plat::db::dxf::text(rb);
      if (name == L"{ACAD_REACTORS") {
        std::vector<AcDbObjectId> reactors;
        bool read = false;
        while ((read = plat::db::dxf::next(filer, rb)) && rb.restype == AcDb::kDxfSoftPointerId)
          if (!plat::db::dxf::id(rb).isNull())
            reactors.push_back(plat::db::dxf::id(rb));
        if (!read || rb.restype != AcDb::kDxfControlString)
          skipSection(filer);
        else
          closeOrReopen(filer, rb);
        if (!reactors.empty() || st.hasRare)
          st.more().persistentReactors = std::move(reactors);
      } else if (name == L"{ACAD_XDICTIONARY") {
        const bool read = plat::db::dxf::next(filer, rb);
        if (read && rb.restype == AcDb::kDxfHardOwnershipId) {
          st.more().extDict = plat::db::dxf::id(rb);
          // Whatever the record, its extension dictionary is checked once
          // the file is read.
          if (filer->filerType() == AcDb::kFileFiler && !st.seen().extDict.isNull())
            plat::takeExtensionDictionary(this, filer->database());
          skipSection(filer);
        } else if (!read || rb.restype != AcDb::kDxfControlString) {
          skipSection(filer);
        } else {
          closeOrReopen(filer, rb);
        }
      } else {
        skipSection(filer);
      }
      continue;
    }
    if (rb.restype == AcDb::kDxfSoftPointerId) {
      const AcDbObjectId owner = plat::db::dxf::id(rb);
      if (!owner.isNull())
        st.owner = owner;
      break;
    }
    filer->pushBackItem();
    break;
  }
  return filer->filerStatus();
}

// The fields and then the extended data.
Acad::ErrorStatus AcDbObject::dxfOut(AcDbDxfFiler* filer) const
{
  if (filer == nullptr)
    return Acad::eNullObjectPointer;
  Acad::ErrorStatus es = dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  resbuf* xdata = plat::db::dxfExtendedData(this);
  for (const resbuf* rb = xdata; rb != nullptr; rb = rb->rbnext)
    filer->writeResBuf(*rb);
  acutRelRb(xdata);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dxfIn(AcDbDxfFiler* filer)
{
  if (filer == nullptr)
    return Acad::eNullObjectPointer;
  Acad::ErrorStatus es = dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  // A module's reader takes its record's groups in the order its writer files
  // them: a group left after its last field is one written twice or one of
  // another record, and the fields before it may have taken their
  // neighbours' values.
  if (!plat::isPlatformClass(isA()) && !filer->atEndOfObject() && !filer->atExtendedData()) {
    resbuf left;
    const short code = filer->readResBuf(&left) == Acad::eOk ? left.restype : 0;
    if (filer->filerStatus() == Acad::eOk)
      filer->setError(Acad::eDxfReadFailed, L"group %d is left after the record's last field", static_cast<int>(code));
    return filer->filerStatus();
  }
  // A lightweight polyline's record holding a vertex beyond its count is
  // refused, as a polyline a module's record holds refuses it: the count
  // or the vertices are damaged, and neither says which.
  if (AcDbPolyline::desc() == isA() && !filer->atEndOfObject() && !filer->atExtendedData()) {
    resbuf left;
    if (filer->readResBuf(&left) == Acad::eOk && left.restype == AcDb::kDxfXCoord)
      return filer->setError(Acad::eDxfReadFailed, L"\nError: more vertices than announced");
    filer->pushBackItem();
  }
  while (!filer->atEndOfObject() && !filer->atExtendedData()) {
    resbuf skipped;
    if (filer->readResBuf(&skipped) != Acad::eOk)
      break;
  }
  if (!filer->atExtendedData())
    return filer->filerStatus();
  const Acad::ErrorStatus xdata = plat::readExtendedDataGroups(this, filer);
  if (xdata == Acad::eOk) {
    plat::db::takeDxfFont(this);
    return xdata;
  }
  // Extended data no object could hold: a proxy keeps the record whole, the
  // data among its groups as read; any other object refuses its record.
  if (plat::db::keepWithExtendedData(this, filer) == Acad::eOk)
    return Acad::eOk;
  return filer->setError(xdata, L"its extended data does not read");
}

Acad::ErrorStatus plat::readExtendedDataGroups(AcDbObject* object, AcDbDxfFiler* filer)
{
  // A value a reading kept as its text is none extended data could hold.
  auto* memory = dynamic_cast<plat::MemoryDxfFiler*>(filer);
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  while (!filer->atEndOfObject()) {
    if (memory != nullptr && plat::MemoryDxfFiler::keptAsText(memory->items()[memory->position()])) {
      acutRelRb(head);
      return Acad::eInvalidInput;
    }
    resbuf rb;
    if (filer->readResBuf(&rb) != Acad::eOk)
      break;
    resbuf* copy = acutNewRb(rb.restype);
    if (copy == nullptr)
      continue;
    copy->resval = rb.resval;
    if (plat::resbufValueKind(rb.restype) == plat::ResbufValueKind::String)
      copy->resval.rstring = acutNewString(rb.resval.rstring != nullptr ? rb.resval.rstring : L"");
    else if (plat::resbufValueKind(rb.restype) == plat::ResbufValueKind::Binary) {
      char* buffer = nullptr;
      acutNewBuffer(buffer, static_cast<size_t>(rb.resval.rbinary.clen > 0 ? rb.resval.rbinary.clen : 0));
      for (short i = 0; i < rb.resval.rbinary.clen; ++i)
        buffer[i] = rb.resval.rbinary.buf[i];
      copy->resval.rbinary.buf = buffer;
    }
    (tail != nullptr ? tail->rbnext : head) = copy;
    tail = copy;
  }
  const Acad::ErrorStatus es = head != nullptr ? object->setXData(head) : Acad::eOk;
  acutRelRb(head);
  return es;
}

