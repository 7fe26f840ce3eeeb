// The level marks' event reactor: chain copies before the references of a
// deep clone or write block are translated, and the re-linking of the mark
// copies and their annotation scales when the operation ends.
#include "LMEventReactor.h"

#include "KRV_CHoehenKote.h"
#include "KRV_CHoehenKotenKette.h"
#include "gm_annoscales.h"
#include "gm_common.h"

#include "KRV_CObjOpenPtr.h"

#include "db/dbhostapp.h"
#include "db/dbidmap.h"
#include "db/dbopen.h"

#include <memory>
#include <vector>

using krv::gm::checkStatus;
using krv::gm::kSrcReactor;

namespace {

// The copy of id in the map, when the map knows it.
bool findCopy(const AcDbIdMapping& idMap, AcDbObjectId id, AcDbIdPair& pair)
{
  // The pair goes in with just its key, and compute() fills in the value. The null test also
  // rejects a key that is listed without a copy. The caller's pair is overwritten either way, so
  // read it only after a true result.
  pair = AcDbIdPair(id, AcDbObjectId::kNull, false, false, true);
  return idMap.compute(pair) && !pair.value().isNull();
}

// The ids of the map's keys that open as level marks.
std::vector<AcDbObjectId> copiedMarks(const AcDbIdMapping& idMap)
{
  std::vector<AcDbObjectId> marks;
  std::unique_ptr<AcDbIdMappingIter> it(idMap.newIterator());
  for (it->start(); !it->done(); it->next()) {
    AcDbIdPair pair;
    if (!it->getMap(pair)) continue;
    AcDbObject* obj = nullptr;
    // Passing the class descriptor makes the open itself the filter: a key of another class fails
    // here and is left out.
    if (acdbOpenObject(obj, pair.key(), AcDb::kForRead, false, KRV_CHoehenKote::desc()) == Acad::eOk && obj) {
      marks.push_back(pair.key());
      // Closing at once matters, because beginDeepCloneXlation opens the same marks again, for
      // wblock contexts even for write.
      obj->close();
    }
  }
  return marks;
}

// Closes a chain copy after marking its ids in flux; a failure ends the walk.
bool finishCopy(AcDbObject* copy, Acad::ErrorStatus* status, bool emptyList)
{
  // No copy counts as success. A clone call can end well without making an object, for instance
  // when the chain is already in the map because another of its marks came first.
  if (!copy) return true;
  // An emptied copy gets its members back in endDeepClone, which adds the mark copies to it one by
  // one.
  if (emptyList)
    if (KRV_CHoehenKotenKette* chain = KRV_CHoehenKotenKette::cast(copy)) chain->removeAll();
  // The copy still holds ids that await translation. The flag has to be set while the object is
  // open, hence before close().
  copy->setAcDbObjectIdsInFlux();
  const Acad::ErrorStatus es = copy->close();
  checkStatus(es, kSrcReactor, __LINE__);
  if (es != Acad::eOk) {
    *status = es;
    return false;
  }
  return true;
}

}  // namespace

// Scale ids belong to one database, so the names are handed over instead and can be matched in the
// copy's database. With ids {3, 7} and a name known just for 3, the copy records that single name
// and 7 is dropped. The copy must be open for write; attachClonedAnnoScales runs on it later, in
// endDeepClone.
void LMEventReactor::transferAnnoScale(const KRV_CHoehenKote* source, KRV_CHoehenKote* copy)
{
  if (!source || !copy) return;
  const std::set<std::int64_t> ids = source->getAnnoScales();
  const std::map<std::int64_t, AcString> names = krv::gm::annoScaleNamesById(source->database());
  std::set<AcString> recorded;
  for (std::int64_t id : ids) {
    auto it = names.find(id);
    if (it != names.end()) recorded.insert(it->second);
  }
  copy->recordClonedAnnoScales(recorded);
}

void LMEventReactor::beginDeepCloneXlation(AcDbIdMapping& idMap, Acad::ErrorStatus* status)
{
  // With a null status pointer the results go to a local, so the code below can write through
  // status without asking.
  Acad::ErrorStatus ignored = Acad::eOk;
  if (!status) status = &ignored;
  *status = Acad::eOk;
  // The marks are listed before any chain is cloned, because cloning adds entries to the map and
  // must not happen while it is being iterated.
  const std::vector<AcDbObjectId> marks = copiedMarks(idMap);
  if (marks.empty()) return;
  const AcDb::DeepCloneType context = idMap.deepCloneContext();
  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();

  // The chain of one copied mark, cloned into the copy's owner (or the
  // mark's own owner when the mark has no copy).
  auto cloneChain = [&](KRV_VUVTransactionManager& source, KRV_VUVTransactionManager* dest,
                        KRV_CHoehenKote* mark, bool wblock, bool emptyList) -> bool {
    // False comes back only after a failed clone or close, with the error in *status, and it ends
    // the whole run. A mark without a chain or without an owner that opens is skipped with true.
    KRV_CHoehenKotenKette* chain = mark->getKotenKette();
    if (!chain) return true;
    AcDbIdPair pair;
    AcDbObject* owner = nullptr;
    bool primary = false;
    // In a write block the mark copies and their owners live in the destination database and are
    // opened through its own manager; otherwise one manager serves both sides.
    KRV_VUVTransactionManager& copyScope = dest ? *dest : source;
    if (findCopy(idMap, mark->objectId(), pair)) {
      KRV_CHoehenKote* copy = krv::gm::openAs<KRV_CHoehenKote>(copyScope, pair.value(), AcDb::kForWrite);
      if (copy) {
        Acad::ErrorStatus es = copyScope.getObject(owner, copy->ownerId(), AcDb::kForWrite, false, true);
        checkStatus(es, kSrcReactor, __LINE__);
        transferAnnoScale(mark, copy);
      }
      // The chain copy is primary exactly when the mark's copy is. For a mark without a copy the
      // flag stays false.
      primary = pair.isPrimary();
    } else {
      Acad::ErrorStatus es = source.getObject(owner, mark->ownerId(), AcDb::kForWrite, false, true);
      checkStatus(es, kSrcReactor, __LINE__);
    }
    if (!owner) return true;
    AcDbObject* chainCopy = nullptr;
    // Both calls enter the chain and its copy in idMap, which is where endDeepClone looks the new
    // chain up.
    const Acad::ErrorStatus es = wblock ? chain->wblockClone(owner, chainCopy, idMap, primary)
                                        : chain->deepClone(owner, chainCopy, idMap, primary);
    *status = es;
    if (es != Acad::eOk) return false;
    return finishCopy(chainCopy, status, emptyList);
  };

  // Contexts not listed here, kDcInsert among them, clone no chain, although endDeepClone still
  // has work to do for an insert.
  switch (context) {
  case AcDb::kDcCopy: {
    KRV_VUVTransactionManager tm(working);
    std::vector<AcDbObjectId> ids(marks);
    AcArray<AcDbObjectId> copiedIds;
    for (const AcDbObjectId& id : ids) copiedIds.append(id);
    for (const AcDbObjectId& id : ids) {
      KRV_CHoehenKote* mark = krv::gm::openAs<KRV_CHoehenKote>(tm, id, AcDb::kForRead);
      if (!mark) continue;
      const KRV_CHoehenKotenKette* chain = mark->getKotenKette();
      // The chain is copied only if allKotenSelected accepts the copied ids. Otherwise it gets no
      // entry in the map from here, and endDeepClone adds the mark copies to the chain they
      // already refer to.
      if (!chain || !chain->allKotenSelected(copiedIds)) continue;
      if (!cloneChain(tm, nullptr, mark, false, false)) return;
    }
    break;
  }
  case AcDb::kDcExplode:
  case AcDb::kDcBlock:
  case AcDb::kDcObjects: {
    KRV_VUVTransactionManager tm(working);
    // Block and object clones start with an empty member list, whereas an explode keeps the list,
    // since endDeepClone adds no marks to a chain in that context.
    const bool emptyList = context != AcDb::kDcExplode;
    for (const AcDbObjectId& id : marks) {
      KRV_CHoehenKote* mark = krv::gm::openAs<KRV_CHoehenKote>(tm, id, AcDb::kForRead);
      if (!mark) continue;
      if (!cloneChain(tm, nullptr, mark, false, emptyList)) return;
    }
    break;
  }
  case AcDb::kDcWblock:
  case AcDb::kDcWblkObjects: {
    AcDbDatabase* destination = nullptr;
    if (idMap.destDb(destination) != Acad::eOk || !destination) {
      krv::base::raiseAssert("idMap.destDb(pDestDb) == Acad::eOk", kSrcReactor, __LINE__);
      return;
    }
    KRV_VUVTransactionManager tm(working);
    KRV_VUVTransactionManager destTm(destination);
    for (const AcDbObjectId& id : marks) {
      KRV_CHoehenKote* mark = krv::gm::openAs<KRV_CHoehenKote>(tm, id, AcDb::kForWrite);
      if (!mark) continue;
      if (!cloneChain(tm, &destTm, mark, true, false)) return;
    }
    break;
  }
  default: break;
  }
}

void LMEventReactor::endDeepClone(AcDbIdMapping& idMap)
{
  try {
    const AcDb::DeepCloneType context = idMap.deepCloneContext();
    std::vector<AcDbObjectId> copies;
    std::unique_ptr<AcDbIdMappingIter> it(idMap.newIterator());
    for (it->start(); !it->done(); it->next()) {
      AcDbIdPair pair;
      if (it->getMap(pair) && !pair.value().isNull()) copies.push_back(pair.value());
    }
    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    for (const AcDbObjectId& copyId : copies) {
      // The list holds copies of all classes. The typed pointer is empty for anything but a level
      // mark, so other objects are never upgraded to write.
      KRV_CObjOpenPtr<KRV_CHoehenKote> copy(copyId, AcDb::kForRead, false, 1, 1);
      if (!copy) continue;
      checkStatus(copy->upgradeOpen(), kSrcReactor, __LINE__);
      switch (context) {
      case AcDb::kDcCopy:
      case AcDb::kDcBlock:
      case AcDb::kDcObjects: {
        KRV_VUVTransactionManager tm(working);
        KRV_CHoehenKotenKette* chain = nullptr;
        AcDbIdPair chainPair;
        // If the chain id held by the copy is a key in the map, its clone is used. If not, the id
        // already names the right chain, either a translated one or one that was not cloned, and
        // the copy opens it itself.
        if (findCopy(idMap, copy->getKotenKettenId(), chainPair)) {
          Acad::ErrorStatus es = Acad::eOk;
          chain = krv::gm::openAs<KRV_CHoehenKotenKette>(tm, chainPair.value(), AcDb::kForWrite, false, &es);
          checkStatus(es, kSrcReactor, __LINE__);
        } else {
          chain = copy->getKotenKetteForWrite();
        }
        if (chain) {
          // The link has two sides, the chain's member list and the mark's chain id, and both must
          // be set for the two to agree.
          chain->add(*copy.object());
          copy->setKotenKette(chain->objectId());
        }
        if (context == AcDb::kDcCopy) copy->renormalize();
        // This builds on the names that transferAnnoScale recorded while the clone was running, so
        // it can't move ahead of that step.
        copy->attachClonedAnnoScales();
        break;
      }
      // These contexts leave the chain link as it is and just renormalize the mark and attach its
      // scales.
      case AcDb::kDcExplode:
      case AcDb::kDcInsert:
      case AcDb::kDcWblkObjects:
        copy->renormalize();
        copy->attachClonedAnnoScales();
        break;
      default: break;
      }
    }
  } catch (...) {
  }
}
