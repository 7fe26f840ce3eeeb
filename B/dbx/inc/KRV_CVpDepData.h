#pragma once
// The display records of an entity, one per viewport in which it was seen:
// a label's text offsets, a text block's angle or a label's placement may
// differ from viewport to viewport. Views, layings, placed meshes, mesh rows
// and mesh fields keep one such map by value each and file it inside their
// own record.
//
// Keys are viewport object ids in the host's id order; the null id holds
// the record all viewports share while the drawing keeps no records per
// viewport, or while no viewport is known. A viewport without a record gets
// a copy of the first record (the smallest key) the first time it asks.
// Nothing here removes an entry; entries of viewports that no longer exist,
// and entries that hold what asking for them would make, are left out when
// the map is written.
//
// A record type T has a default constructor giving its defaults, copy and
// assignment, dwgInFields(AcDbDwgFiler*, long version) and
// dxfInFields(AcDbDxfFiler*, long version) taking the owner's record
// version, and dwgOutFields(AcDbDwgFiler*) const and
// dxfOutFields(AcDbDxfFiler*) const, all answering Acad::ErrorStatus, and
// operator==.
#include "tekoralb_export.h"

#include "krv_basecheck.h"
#include "krvdxfitems.h"
#include "krvresbuf.h"
#include "krvvpdraw.h"

#include "acadstrc.h"
#include "db/dbentname.h"
#include "db/dbhostapp.h"
#include "db/dbid.h"
#include "db/dbobject.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "gi/gidraw.h"

#include <cstddef>
#include <functional>
#include <map>
#include <vector>

namespace krv {
namespace reinf {

constexpr const char* kSrcVpDepData = "B/dbx/inc/vpdepdata";

// The drawing-wide switch of per-viewport records: the text-blocks-per-
// viewport flag of the working drawing's mesh parameters. A source
// installed here answers instead of them.
TEKORALB_EXPORT std::function<int()>& textBlocksPerViewportSwitch();
// The switch's value: the installed source's, else the working drawing's
// mesh parameters' flag; 0 without a working drawing.
TEKORALB_EXPORT int textBlocksPerViewport();

}  // namespace reinf
}  // namespace krv

template <class T>
class KRV_CVpDepData {
public:
  // The record of the viewport being drawn (created when missing).
  T& get(const AcGiCommonDraw* draw) { return get(actualKey(draw)); }

  // The record of the key; a missing one is created as a copy of the first
  // record, or with the defaults when the map is empty.
  T& get(const AcDbObjectId& id)
  {
    const auto found = m_data.find(id);
    if (found != m_data.end()) return found->second;
    const T record = m_data.empty() ? T() : m_data.begin()->second;
    return m_data.emplace(id, record).first->second;
  }

  // The number of records and whether the key has one.
  std::size_t size() const { return m_data.size(); }
  bool has(const AcDbObjectId& id) const { return m_data.count(id) != 0; }

  // Every other viewport gets what the current one shows; the current
  // one's record is created when missing.
  void cpyActual2All()
  {
    const AcDbObjectId key = actualKey(nullptr);
    const T source = get(key);
    for (auto& entry : m_data)
      if (entry.first != key) entry.second = source;
  }

  // The key of a draw call's record: with records per viewport the
  // viewport of a viewport draw, else (a world draw or none) the current
  // viewport; without them the null id.
  static AcDbObjectId actualKey(const AcGiCommonDraw* draw)
  {
    if (!krv::reinf::textBlocksPerViewport()) return AcDbObjectId::kNull;
    if (draw && draw->isKindOf(AcGiViewportDraw::desc()))
      return static_cast<const AcGiViewportDraw*>(draw)->viewportObjectId();
    return krvGetCurViewportObjectIdDBX();
  }

  // version: the owner's record version, handed to the records.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, long version)
  {
    Adesk::Int32 count = 0;
    if (check(filer->readInt32(&count), __LINE__) != Acad::eOk) count = 0;
    for (Adesk::Int32 i = 0; i < count; ++i) {
      AcDbSoftPointerId id;
      const Acad::ErrorStatus idRead = check(filer->readSoftPointerId(&id), __LINE__);
      T record;
      check(record.dwgInFields(filer, version), __LINE__);
      // The record of an id that could not be read is consumed and dropped.
      if (idRead == Acad::eOk) m_data[id] = record;
      // A filer that can read no further ends the entries, whatever the
      // count promised.
      if (filer->filerStatus() != Acad::eOk) break;
    }
    return filer->filerStatus();
  }

  // owner: the entity whose record is written, or null. A record written
  // for another drawing than the working one keeps only the first entry:
  // viewport ids mean nothing there.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer, const AcDbObject* owner) const
  {
    std::vector<const Entry*> kept = keptEntries();
    if (owner && owner->database() != acdbHostApplicationServices()->workingDatabase() && kept.size() >= 2)
      kept.erase(kept.begin() + 1, kept.end());
    check(filer->writeInt32(static_cast<Adesk::Int32>(kept.size())), __LINE__);
    for (const Entry* entry : kept) {
      check(filer->writeSoftPointerId(AcDbSoftPointerId(entry->first)), __LINE__);
      check(entry->second.dwgOutFields(filer), __LINE__);
    }
    return filer->filerStatus();
  }

  // The items are taken in order, each under its writer's code; a count
  // below zero or above the entries there refuses the record.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, long version)
  {
    krv::base::DxfItemReader in(filer, krv::reinf::kSrcVpDepData, krv::base::kZeroForWrongKind);
    const Adesk::Int32 count = in.int32(AcDb::kDxfInt32, __LINE__);
    if (count < 0) {
      in.refuse(L"a count below zero");
      return filer->filerStatus();
    }
    in.entries(count, AcDb::kDxfSoftPointerId, __LINE__, [&](Adesk::Int64) {
      const AcDbObjectId id = in.id(AcDb::kDxfSoftPointerId, __LINE__);
      T record;
      check(record.dxfInFields(filer, version), __LINE__);
      m_data[id] = record;
    });
    return filer->filerStatus();
  }

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const
  {
    const std::vector<const Entry*> kept = keptEntries();
    check(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(kept.size())), __LINE__);
    for (const Entry* entry : kept) {
      check(filer->writeObjectId(AcDb::kDxfSoftPointerId, entry->first), __LINE__);
      check(entry->second.dxfOutFields(filer), __LINE__);
    }
    return filer->filerStatus();
  }

private:
  using Map = std::map<AcDbObjectId, T>;
  using Entry = typename Map::value_type;

  static Acad::ErrorStatus check(Acad::ErrorStatus status, int line)
  {
    krv::base::statusCheck(status, krv::reinf::kSrcVpDepData, line);
    return status;
  }

  // The entries that are written: those of the null id and of ids that
  // name a live object, in key order, less those that hold what asking for
  // them would make when read back: after the first, an entry equal to the
  // first; and none at all while every entry holds the defaults. A draw in
  // a viewport without a record makes such entries, so that a drawing
  // drawn files what it filed before. An id naming an erased object or one
  // the drawing lacks (a damaged file's) is left out by both writers alike:
  // a DXF file would hold it as the null id, which the entry of the null id
  // would then take the place of.
  std::vector<const Entry*> keptEntries() const
  {
    std::vector<const Entry*> kept;
    bool allDefaults = true;
    for (const Entry& entry : m_data) {
      if (!entry.first.isNull() && (!entry.first.isValid() || entry.first.isErased())) continue;
      if (!kept.empty() && entry.second == kept.front()->second) continue;
      if (!(entry.second == T())) allDefaults = false;
      kept.push_back(&entry);
    }
    if (allDefaults) kept.clear();
    return kept;
  }

  Map m_data;
};
