#pragma once
// The drawing-load reactor of the reinforcement module and the post-load
// conversion of laying views that their readers turned from the retired
// laying kind S2 into S1: each such view gets a copy of its style that keeps
// the old look.
#include "KRV_CRcStyle.h"
#include "tekoralb_export.h"

#include "KRV_VUVTransactionManager.h"

#include "db/dbid.h"
#include "rx/rxevent.h"
#include "win/cstring.h"

#include <map>
#include <set>

class AcDbDictionary;

// Installed while the module is loaded: works off, once a drawing has been
// read, what the readers of the reinforcement objects queued for it.
class TEKORALB_EXPORT KRV_CLoadReactor : public AcRxEventReactor {
public:
  ~KRV_CLoadReactor() override;

  // A drawing file has been opened: old spiral views are corrected (with the
  // opened drawing as the working drawing on a database-only host), the
  // converted S2 laying views get their style copies, hidden barmarks are
  // reported.
  void initialDwgFileOpenComplete(AcDbDatabase* db) override;
  // A DXF file has been read: only hidden barmarks are reported.
  void dxfInComplete(AcDbDatabase* db) override;
  // A drawing about to be saved, or cloned from, first makes the draw its
  // views owe since it was loaded (krv::reinf::drawLoadedViewsIfDue).
  void beginSave(AcDbDatabase* db, const ACHAR* intendedName) override;
  void beginDeepClone(AcDbDatabase* to, AcDbIdMapping& idMap) override;

  // Tells the user once that db (null: the working drawing) holds hidden
  // barmarks, and clears the drawing's flag.
  virtual void reportFadedOutObjts(AcDbDatabase* db);
};

// The post-load pass over the working drawing's laying views converted from
// S2 to S1 (krvConvertS2ToS1For on each queue of the module).
TEKORALB_EXPORT void krvConvertS2ToS1();

// Makes the S1 copy of a style (line 14 and the minimum diameter from the
// style's old S2 values) and enters it in the working drawing's style
// dictionary; the copy comes back closed. Null when the dictionary cannot be
// opened.
TEKORALB_EXPORT KRV_CRcStyle* krvCopyStyleForS2(const KRV_CRcStyle* style);

// The style's name in the dictionary with "_S2" appended until the name is free.
TEKORALB_EXPORT CString krvS2StyleName(AcDbObjectId styleId, AcDbDictionary* styleDictionary);

namespace krv {
namespace reinf {
// Tells the user, in a message box, that S2 layings became S1 layings.
TEKORALB_EXPORT void noticeS2LayingsConverted();
}  // namespace reinf
}  // namespace krv

// The post-load pass over a queue of converted laying views: every view
// gets the copy of its style, views sharing a style share the copy. A view
// whose style cannot be opened, or which cannot be opened for write, keeps
// its style. The queue is emptied; the user is told once when it held views.
// View: an AcDbObject with `const KRV_CRcStyle* getRcStyle() const` and
// `setRcStyleId(AcDbObjectId)`.
template <class View>
void krvConvertS2ToS1For(std::set<View*>& queue)
{
  {
    KRV_VUVTransactionManager tm;
    std::map<const KRV_CRcStyle*, KRV_CRcStyle*> copies;
    for (View* view : queue) {
      const KRV_CRcStyle* style = view->getRcStyle();
      if (!style) continue;
      auto found = copies.find(style);
      KRV_CRcStyle* copy = found != copies.end() ? found->second : (copies[style] = krvCopyStyleForS2(style));
      if (!copy) continue;
      AcDbObject* opened = nullptr;
      if (tm.getObject(opened, view->objectId(), AcDb::kForWrite, false, false) != Acad::eOk || !opened) continue;
      if (View* writable = View::cast(opened)) writable->setRcStyleId(copy->objectId());
    }
  }
  if (!queue.empty()) krv::reinf::noticeS2LayingsConverted();
  queue.clear();
}
