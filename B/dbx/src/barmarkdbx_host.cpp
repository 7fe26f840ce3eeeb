// What the host asks of a barmark: drawing (bookkeeping only), saving its
// proxy graphics, erasing, cloning, auditing, its class id and its listing.
#include "KRV_CBarMark.h"
#include "companion_forward.h"

#include "KRV_CAllLima.h"
#include "KRV_CBarMark2ARX.h"
#include "KRV_CMeshParam.h"
#include "KRV_CPM.h"
#include "KRV_CStliTab.h"
#include "KRV_CViewObject.h"
#include "barmarkdbx.h"
#include "krvb_companion.h"
#include "krvb_ownrecord.h"
#include "krvb_proxygraphics.h"
#include "krvb_rcutils.h"

#include "KRV_CDrawScaler.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_dbhelpers.h"
#include "krvostream.h"

#include "db/dbhostapp.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "win/guid.h"

#include <vector>

using krv::base::guardCritical;
using krv::base::raiseAssert;
using krv::base::reportCriticalError;
using krv::reinf::kSrcBarMark;

namespace {

bool g_viewportDrawReported = false;
bool g_saveAsReported = false;
bool g_subEraseReported = false;
bool g_auditReported = false;
bool g_deepCloneReported = false;
bool g_wblockCloneReported = false;
bool g_subListReported = false;

// The class id barmarks report while the companion application runs.
const wchar_t* const kBarMarkClassId = L"{0053E7FB-2010-464B-8B6E-E7CF50709974}";

// Asked anew on each call and not cached, so the answer follows the companion application being
// loaded or unloaded. Cloning and the class id depend on it.
bool companionViewsPresent() { return KRV_CViewObject::getProtExt() != nullptr; }

// A stirrup-mesh bar that no placed mesh carries yet still uses its mesh
// type: the drawing's list-mesh store records it as a used standard mesh,
// and the steel-list catalogue gets an empty record of that name unless it
// has one.
void enterUnplacedMeshType(const KRV_CBarMark& barMark)
{
  // Stage -1 collects the placed meshes of all stages; a single one is enough to leave without any
  // entry.
  std::vector<KRV_CMeshPlaced*> placed;
  barMark.getAllMeshPlaced(placed, -1);
  if (!placed.empty()) return;
  KRV_CStliTab* catalogue = KRV_CStliTab::instance();
  // The full type name is used if the catalogue knows it, otherwise the naked one. Both the
  // list-mesh store and the new record get this same name.
  const CString name =
      catalogue->findMesh(barMark.getSMType()) != -1 ? barMark.getSMType() : barMark.getNakedType();
  KRV_CMeshParam::instanceNc(nullptr)->getAllLimaNc().addUsedStdMesh(name);
  KRV_MeshInfo record;
  record.m_Type = name;
  krvAddUniqueName(catalogue, record);
}

}  // namespace

// Returning false makes the graphics system call subViewportDraw for the viewports, which is where
// the bookkeeping gets started.
Adesk::Boolean KRV_CBarMark::subWorldDraw(AcGiWorldDraw*) { return Adesk::kFalse; }

void KRV_CBarMark::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  try {
    KRV_VUVTransactionManager trans(database());
    // The scaler has to live until commonDraw returns, so it stays a named local.
    KRV_CDrawScaler scaler(viewportDraw);
    commonDraw(viewportDraw);
  } catch (...) {
    reportCriticalError(g_viewportDrawReported);
  }
}

// Shared by viewport drawing and saveAs. It draws no geometry; the tests at the top keep dragging,
// other regeneration types and layout export from changing the drawing or the position manager.
void KRV_CBarMark::commonDraw(AcGiCommonDraw* draw)
{
  if (KRV_CViewObject2ARX* viewExt = KRV_CViewObject::getProtExt())
    if (viewExt->suppressDraw()) return;
  if (containEraseList(this)) return;
  if (KRV_CViewObject::getExportLayoutIsActive()) return;
  if (draw->isDragging()) return;
  if (draw->regenType() != kAcGiStandardDisplay) return;

  KRV_VUVTransactionManager trans(database());
  // A mark without views has nothing left to show and erases itself. During undo or redo it is
  // left alone, as its state is then being restored by the host.
  if (getNrOfViews() == 0) {
    if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
    // The change goes through changeOwnRecord because an object being drawn is not open for
    // writing. The callback tests isErased first, so a mark already erased is not erased twice.
    const Acad::ErrorStatus es = krv::reinf::changeOwnRecord(trans, *this, true, [](AcDbObject& barMark) {
      if (!barMark.isErased()) barMark.erase();
    });
    if (es != Acad::eOk)
      raiseAssert("krvGetObject<KRV_CBarMark>( pTrans, objectId(), AcDb::kForWrite )", kSrcBarMark, __LINE__);
    return;
  }
  const CString command = krvGetCurrentCmd();
  // Runs for stirrup-mesh bars when the barmark extension is present, and not while orbiting or
  // writing a block out.
  if (isAStirrup() && getProtExt() && command != L"3DORBIT" && command != L"WBLOCK") enterUnplacedMeshType(*this);
  // Reached only by marks that have at least one view.
  correctPM(1);
}

void KRV_CBarMark::saveAs(AcGiWorldDraw* mode, AcDb::SaveType st)
{
  try {
    if (!krv::reinf::writeProxyGraphics()) return;
    // Lives to the end of the function, so its setting covers the base class call and commonDraw
    // alike.
    const krv::reinf::ProxyGraphicsScale scale(mode);
    AcDbEntity::saveAs(mode, st);
    commonDraw(mode);
  } catch (...) {
    reportCriticalError(g_saveAsReported);
  }
}

// The position managers are adjusted here only while undo or redo runs, and only for a labelled
// mark of the working database outside the block kinds. In all cases the extension then decides
// the result; without it erasing is refused.
Acad::ErrorStatus KRV_CBarMark::subErase(Adesk::Boolean erasing)
{
  return guardCritical(g_subEraseReported, [&]() {
    if (!m_Label.IsEmpty() && database() == acdbHostApplicationServices()->workingDatabase() &&
        calcKindOfBlock() == KRV_CNBEnums::kNoBlock && KRV_VUVTransactionManager::getUndoRedoActive()) {
      if (isAStirrup()) {
        // Stirrup-mesh bars live in the manager they share with the placed meshes, other bars in
        // the engine's own one. Removal asks contains first, since the mark may already be gone
        // from it.
        KRV_CPM<KRV_CMeshBarBase>* meshes = krv_getPM();
        if (erasing) {
          if (meshes->contains(this)) meshes->remove(this);
        } else {
          meshes->add(this);
        }
      } else {
        KRV_CPM<KRV_CBarMark>* barMarks = krv_RcEnginePM();
        if (erasing) {
          // On unerasing, a bar is entered only if it has views, whereas a stirrup-mesh bar above
          // is entered regardless.
          if (barMarks->contains(this)) barMarks->remove(this);
        } else if (getNrOfViews() > 0) {
          barMarks->add(this);
        }
      }
    }
    if (KRV_CBarMark2ARX* ext = getProtExt()) return ext->subErase(this, erasing);
    return Acad::eCannotBeErasedByCaller;
  });
}

Acad::ErrorStatus KRV_CBarMark::audit(AcDbAuditInfo* info)
{
  return krv::reinf::companion::audit(this, info, g_auditReported);
}

Acad::ErrorStatus KRV_CBarMark::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                             Adesk::Boolean isPrimary) const
{
  return guardCritical(g_deepCloneReported, [&]() {
    if (companionViewsPresent()) return AcDbEntity::subDeepClone(owner, clone, idMap, isPrimary);
    // Without the companion application copies carry no barmarks.
    assertReadEnabled();
    // A null clone together with eOk tells the caller that nothing was copied but nothing failed,
    // so copying the other objects can go on.
    clone = nullptr;
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CBarMark::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                               Adesk::Boolean isPrimary) const
{
  return guardCritical(g_wblockCloneReported, [&]() {
    // Follows the same rule as subDeepClone, so that both ways of copying agree on whether
    // barmarks come along.
    if (companionViewsPresent()) return AcDbEntity::subWblockClone(owner, clone, idMap, isPrimary);
    assertReadEnabled();
    clone = nullptr;
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CBarMark::subGetClassID(CLSID* pClsid) const
{
  // The fixed id is given out only while the companion application is there; otherwise the base
  // class fills in its own.
  if (companionViewsPresent()) {
    plat::guidFromString(kBarMarkClassId, *pClsid);
  } else {
    AcDbEntity::subGetClassID(pClsid);
  }
  return Acad::eOk;
}

void KRV_CBarMark::subList() const
{
  try {
    assertReadEnabled();
    // The text itself comes from the operator below, which ends without a line break; endl closes
    // it here.
    krvBeep << *this << endl;
  } catch (...) {
    reportCriticalError(g_subListReported);
  }
}

KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CBarMark& barMark)
{
  // Label and material stand in quotes, so an empty one still shows as "". A label 5 is listed as
  // Position/Mark:     "5". The last line is fixed text and does not depend on the mark.
  stream << L"\n" << L"Das ist ein Auszug" << L"\n" << L"Position/Mark" << L":     " << L"\"" << barMark.getLabel()
         << L"\"" << L"\n" << L"Material     " << L":     " << L"\"" << barMark.getMaterial() << L"\"" << L"\n"
         << L"Zus\u00e4tze" << L":   " << L"keine";
  return stream;
}
