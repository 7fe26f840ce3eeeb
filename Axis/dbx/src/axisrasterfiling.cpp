// The axis grid records in DWG and DXF, version 102: the grid's own axis
// record, then both families with their member axes inline and their
// spacing records, the cross-family settings and the end marker. Counts are
// taken item by item: a count the record does not hold fails the read with
// the filer's error status before anything is sized by it.
#include "KRV_CAxisRaster.h"
#include "axis_internal.h"

#include "krv_versionwarn.h"
#include "krvdxfitems.h"
#include "krvrxuti_dbx.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "krv_versionrule.h"

#include <memory>

using krv::axis::checkStatus;
using krv::axis::kSrcRaster;

namespace {

// The status a failed read ends with: the filer's, else the one given.
template <class Filer>
Acad::ErrorStatus failure(const Filer* filer, Acad::ErrorStatus es)
{
  // The filer's status comes first because it tells why the data ended. Callers come here only
  // when one of the two is not eOk, so the result is never eOk.
  return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : es;
}

}  // namespace

// ---- DWG --------------------------------------------------------------------------

Acad::ErrorStatus KRV_CAxisRaster::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() { return dwgOutRaster(filer); });
}

Acad::ErrorStatus KRV_CAxisRaster::dwgOutRaster(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  // The base record must come first and every item after it keeps the order in which dwgInRaster
  // takes it. An item added here needs a matching read at the same place and a version by which
  // the reader can tell whether it is there.
  checkStatus(KRV_CAxis::dwgOutFields(filer), kSrcRaster, __LINE__);
  checkStatus(filer->writeUInt16(kCurrentVersion), kSrcRaster, __LINE__);
  for (int i = 0; i < 2; ++i) {
    checkStatus(filer->writeUInt32(static_cast<Adesk::UInt32>(m_axes[i].size())), kSrcRaster, __LINE__);
    // Member axes are written into the grid's own data, not as objects of their own, so nothing
    // but the count in front tells the reader where the family ends.
    for (const KRV_CAxis* axis : m_axes[i]) checkStatus(axis->dwgOutFields(filer), kSrcRaster, __LINE__);
    checkStatus(filer->writeUInt32(static_cast<Adesk::UInt32>(m_records[i].size())), kSrcRaster, __LINE__);
    for (const KRV_CDistNr& record : m_records[i]) {
      // nr is signed and may be -1, which calcSummaryLength treats specially. It is stored as its
      // 32-bit pattern, 4294967295, and the reader's cast turns that back into -1.
      checkStatus(filer->writeUInt32(static_cast<Adesk::UInt32>(record.nr)), kSrcRaster, __LINE__);
      checkStatus(filer->writeDouble(record.dist), kSrcRaster, __LINE__);
    }
  }
  checkStatus(filer->writeInt16(static_cast<Adesk::Int16>(m_rasterType)), kSrcRaster, __LINE__);
  checkStatus(filer->writeInt16(static_cast<Adesk::Int16>(m_insertCorner)), kSrcRaster, __LINE__);
  checkStatus(filer->writeDouble(m_dTHmmCross), kSrcRaster, __LINE__);
  checkStatus(filer->writeUInt16(m_textColorIndexCross), kSrcRaster, __LINE__);
  checkStatus(filer->writeUInt16(m_axisColorIndexCross), kSrcRaster, __LINE__);
  for (int i = 0; i < 2; ++i) {
    checkStatus(filer->writeBoolean(m_captionCross[i]), kSrcRaster, __LINE__);
    checkStatus(filer->writeBoolean(m_create[i]), kSrcRaster, __LINE__);
    checkStatus(filer->writeDouble(m_lapLength[i][0]), kSrcRaster, __LINE__);
    checkStatus(filer->writeDouble(m_lapLength[i][1]), kSrcRaster, __LINE__);
    checkStatus(filer->writeDouble(m_summaryLen[i]), kSrcRaster, __LINE__);
  }
  checkStatus(filer->writeString(static_cast<const ACHAR*>(m_posNumberCross)), kSrcRaster, __LINE__);
  // The chunk takes a pointer to non-const data, hence the cast in a const method; m_reserved is
  // only to be written out here.
  KRV_CBinaryChunk<unsigned char> chunk(const_cast<unsigned char*>(&m_reserved));
  chunk.dwgOutFields(filer);
  checkStatus(filer->writeUInt32(kEndMarker), kSrcRaster, __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CAxisRaster::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() { return dwgInRaster(filer); });
}

Acad::ErrorStatus KRV_CAxisRaster::dwgInRaster(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  checkStatus(KRV_CAxis::dwgInFields(filer), kSrcRaster, __LINE__);
  Adesk::UInt16 version = 0;
  checkStatus(filer->readUInt16(&version), kSrcRaster, __LINE__);
  // This must stay ahead of the loop that clears the families. eMakeMeProxy tells the host to keep
  // the record as a proxy instead of loading it with items this code cannot place.
  if (krv::isNewerVersion(version, kCurrentVersion)) return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, kCurrentVersion, krv::axis::kVersionModuleName);

  for (int i = 0; i < 2; ++i) {
    // The object may already hold axes when it is read, as when undo brings back an earlier state,
    // so the old members are freed first; otherwise the stored ones would be added to them.
    clearFamily(i);
    m_records[i].clear();
    Adesk::UInt32 count = 0;
    checkStatus(filer->readUInt32(&count), kSrcRaster, __LINE__);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    for (Adesk::UInt32 k = 0; k < count; ++k) {
      // The unique_ptr owns the axis until it has been read in full. A return from the middle of
      // the loop deletes the unfinished one, while those already in the family stay with the grid
      // and are freed with it.
      auto axis = std::make_unique<KRV_CAxis>();
      axis->setAxisRaster(this);
      const Acad::ErrorStatus es = axis->dwgInFields(filer);
      checkStatus(es, kSrcRaster, __LINE__);
      // Both statuses are needed: es reports a refusal by the member itself, the filer's status a
      // stream that failed beneath it.
      if (es != Acad::eOk || filer->filerStatus() != Acad::eOk) return failure(filer, es);
      // Going past vecAxisNc is possible here because clearFamily has dropped the lookup, so the
      // next holdsAlong builds it from the new axes.
      m_axes[i].push_back(axis.release());
    }
    checkStatus(filer->readUInt32(&count), kSrcRaster, __LINE__);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    for (Adesk::UInt32 k = 0; k < count; ++k) {
      Adesk::UInt32 nr = 0;
      KRV_CDistNr record;
      checkStatus(filer->readUInt32(&nr), kSrcRaster, __LINE__);
      checkStatus(filer->readDouble(&record.dist), kSrcRaster, __LINE__);
      // Tested before the push, so that a record with only its first half read never enters the
      // family.
      if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
      record.nr = static_cast<Adesk::Int32>(nr);
      m_records[i].push_back(record);
    }
  }
  // The grid type and the insert corner are kept as stored (an older record
  // has no corner and keeps the grid's).
  Adesk::Int16 value = static_cast<Adesk::Int16>(m_rasterType);
  checkStatus(filer->readInt16(&value), kSrcRaster, __LINE__);
  m_rasterType = static_cast<RasterType>(value);
  // A record of version 100 goes straight from the grid type to m_dTHmmCross. Reading a corner
  // there would take the wrong item and shift everything after it.
  if (version >= 101) {
    value = static_cast<Adesk::Int16>(m_insertCorner);
    checkStatus(filer->readInt16(&value), kSrcRaster, __LINE__);
    m_insertCorner = static_cast<InsertCorner>(value);
  }
  // From here on the items have no early return; a failed filer keeps its status, and the last
  // line hands it to the caller.
  checkStatus(filer->readDouble(&m_dTHmmCross), kSrcRaster, __LINE__);
  checkStatus(filer->readUInt16(&m_textColorIndexCross), kSrcRaster, __LINE__);
  checkStatus(filer->readUInt16(&m_axisColorIndexCross), kSrcRaster, __LINE__);
  for (int i = 0; i < 2; ++i) {
    Adesk::Boolean flag = 0;
    checkStatus(filer->readBoolean(&flag), kSrcRaster, __LINE__);
    m_captionCross[i] = flag;
    checkStatus(filer->readBoolean(&flag), kSrcRaster, __LINE__);
    m_create[i] = flag;
    checkStatus(filer->readDouble(&m_lapLength[i][0]), kSrcRaster, __LINE__);
    checkStatus(filer->readDouble(&m_lapLength[i][1]), kSrcRaster, __LINE__);
    checkStatus(filer->readDouble(&m_summaryLen[i]), kSrcRaster, __LINE__);
  }
  ACHAR* label = nullptr;
  checkStatus(filer->readString(&label), kSrcRaster, __LINE__);
  // The filer allocates the string and leaves it to the caller, so it is copied before the buffer
  // is released. A null string becomes an empty label.
  m_posNumberCross = label ? label : L"";
  acutDelBuffer(label);
  KRV_CBinaryChunk<unsigned char> chunk(&m_reserved);
  chunk.dwgInFields(filer);
  Adesk::UInt32 marker = 0;
  // Taking the marker leaves the filer at the end of the grid's data, and a record cut off before
  // it shows up in the status returned.
  checkStatus(filer->readUInt32(&marker), kSrcRaster, __LINE__);
  return filer->filerStatus();
}

// ---- DXF --------------------------------------------------------------------------

Acad::ErrorStatus KRV_CAxisRaster::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() { return dxfOutRaster(filer); });
}

Acad::ErrorStatus KRV_CAxisRaster::dxfOutRaster(AcDbDxfFiler* filer) const
{
  const Acad::ErrorStatus es = KRV_CAxis::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  const auto i90 = AcDb::kDxfInt32;
  // The group codes are as much a part of the format as the order: dxfInRaster asks for each item
  // under the code used here.
  checkStatus(filer->writeUInt16(AcDb::kDxfInt16, kCurrentVersion), kSrcRaster, __LINE__);
  for (int i = 0; i < 2; ++i) {
    checkStatus(filer->writeUInt32(i90, static_cast<Adesk::UInt32>(m_axes[i].size())), kSrcRaster, __LINE__);
    for (const KRV_CAxis* axis : m_axes[i]) checkStatus(axis->dxfOutFields(filer), kSrcRaster, __LINE__);
    checkStatus(filer->writeUInt32(i90, static_cast<Adesk::UInt32>(m_records[i].size())), kSrcRaster, __LINE__);
    for (const KRV_CDistNr& record : m_records[i]) {
      checkStatus(filer->writeUInt32(i90, static_cast<Adesk::UInt32>(record.nr)), kSrcRaster, __LINE__);
      checkStatus(filer->writeDouble(AcDb::kDxfReal, record.dist), kSrcRaster, __LINE__);
    }
  }
  checkStatus(filer->writeBoolean(AcDb::kDxfInt16, m_rasterType), kSrcRaster, __LINE__);
  checkStatus(filer->writeBoolean(AcDb::kDxfInt16, m_insertCorner), kSrcRaster, __LINE__);
  checkStatus(filer->writeDouble(AcDb::kDxfReal, m_dTHmmCross), kSrcRaster, __LINE__);
  // Both colours go out under the 32-bit code although the values have 16 bits, and the reader
  // expects them there, so neither side can change alone.
  checkStatus(filer->writeUInt16(i90, m_textColorIndexCross), kSrcRaster, __LINE__);
  checkStatus(filer->writeUInt16(i90, m_axisColorIndexCross), kSrcRaster, __LINE__);
  // Group code 290 belongs to the DXF range for boolean flags.
  const auto b290 = static_cast<AcDb::DxfCode>(290);
  for (int i = 0; i < 2; ++i) {
    checkStatus(filer->writeBoolean(b290, m_captionCross[i]), kSrcRaster, __LINE__);
    checkStatus(filer->writeBoolean(b290, m_create[i]), kSrcRaster, __LINE__);
    checkStatus(filer->writeDouble(AcDb::kDxfReal, m_lapLength[i][0]), kSrcRaster, __LINE__);
    checkStatus(filer->writeDouble(AcDb::kDxfReal, m_lapLength[i][1]), kSrcRaster, __LINE__);
    checkStatus(filer->writeDouble(AcDb::kDxfReal, m_summaryLen[i]), kSrcRaster, __LINE__);
  }
  checkStatus(filer->writeString(AcDb::kDxfText, static_cast<const ACHAR*>(m_posNumberCross)), kSrcRaster, __LINE__);
  KRV_CBinaryChunk<unsigned char> chunk(const_cast<unsigned char*>(&m_reserved));
  chunk.dxfOutFields(filer);
  checkStatus(filer->writeUInt32(i90, kEndMarker), kSrcRaster, __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CAxisRaster::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() { return dxfInRaster(filer); });
}

Acad::ErrorStatus KRV_CAxisRaster::dxfInRaster(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = KRV_CAxis::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  krv::base::DxfItemReader items(filer, kSrcRaster);
  // Each field under the code its writer files it under.
  const auto i90 = AcDb::kDxfInt32;
  Adesk::UInt16 version = 0;
  // The families are not touched until the version has been accepted, so a refusal leaves the
  // grid's axes and records in place.
  const Acad::ErrorStatus versionRead =
      items.version(version, static_cast<Adesk::UInt16>(kCurrentVersion), AcDb::kDxfInt16, __LINE__);
  if (versionRead != Acad::eOk) return versionRead;
  krv_warnOnNewVersion(version, kCurrentVersion, krv::axis::kVersionModuleName);

  for (int i = 0; i < 2; ++i) {
    clearFamily(i);
    m_records[i].clear();
    Adesk::UInt32 count = 0;
    if (!items.uint32(count, i90, __LINE__)) return filer->filerStatus();
    // A member axis begins with its version.
    for (Adesk::UInt32 k = 0; k < count; ++k) {
      // Looked at before an axis is made: with a count of 5 and only three members present, the
      // loop ends at k = 3 without a fourth axis.
      if (!items.entryFollows(AcDb::kDxfInt16, count, k, __LINE__)) return filer->filerStatus();
      auto axis = std::make_unique<KRV_CAxis>();
      axis->setAxisRaster(this);
      es = axis->dxfInFields(filer);
      checkStatus(es, kSrcRaster, __LINE__);
      if (es != Acad::eOk || filer->filerStatus() != Acad::eOk) return failure(filer, es);
      m_axes[i].push_back(axis.release());
    }
    if (!items.uint32(count, i90, __LINE__)) return filer->filerStatus();
    // The callback runs once for each spacing record and does not need its index. The two reads
    // report through items, so the push is guarded by failed() and half a record is never kept.
    if (!items.entries(count, i90, __LINE__, [&](Adesk::Int64) {
          KRV_CDistNr record;
          items.int32(record.nr, i90, __LINE__);
          items.real(record.dist, AcDb::kDxfReal, __LINE__);
          if (!items.failed()) m_records[i].push_back(record);
        }))
      return filer->filerStatus();
  }
  // Kept as stored, as by the binary reader.
  Adesk::Int16 value = 0;
  // The member is assigned only if the item was read; otherwise the grid keeps the type it had.
  if (items.int16(value, AcDb::kDxfInt16, __LINE__)) m_rasterType = static_cast<RasterType>(value);
  // The version is tested first, so for a record below 101 the read is never tried and the next
  // item stays for m_dTHmmCross.
  if (version >= 101 && items.int16(value, AcDb::kDxfInt16, __LINE__)) m_insertCorner = static_cast<InsertCorner>(value);
  items.real(m_dTHmmCross, AcDb::kDxfReal, __LINE__);
  items.uint16(m_textColorIndexCross, i90, __LINE__);
  items.uint16(m_axisColorIndexCross, i90, __LINE__);
  const auto b290 = static_cast<AcDb::DxfCode>(290);
  for (int i = 0; i < 2; ++i) {
    // The flags are ints but are read through a bool that starts from the present value, so a
    // failed read changes nothing and a good one leaves 0 or 1. The caption comes before the
    // create flag, as written.
    for (int* flag : {&m_captionCross[i], &m_create[i]}) {
      bool on = *flag != 0;
      if (items.boolean(on, b290, __LINE__)) *flag = on ? 1 : 0;
    }
    items.real(m_lapLength[i][0], AcDb::kDxfReal, __LINE__);
    items.real(m_lapLength[i][1], AcDb::kDxfReal, __LINE__);
    items.real(m_summaryLen[i], AcDb::kDxfReal, __LINE__);
  }
  items.text(m_posNumberCross, AcDb::kDxfText, __LINE__);
  // This has to precede the chunk, which works on the reader's current item and not through its
  // checked calls.
  if (items.failed()) return filer->filerStatus();
  KRV_CBinaryChunk<unsigned char> chunk(&m_reserved);
  // The reader first has to move on to the chunk's item; only then does items.item() hold the data
  // that the chunk decodes.
  items.skip(AcDb::kDxfBinaryChunk, __LINE__);
  chunk.dxfInFields(&items.item());
  items.skip(i90, __LINE__);
  // Member axes took the grid's entity properties; the cross family has its
  // own colour, kept in the record.
  for (KRV_CAxis* axis : m_axes[1]) axis->setColorIndex(m_axisColorIndexCross, true);
  return filer->filerStatus();
}
