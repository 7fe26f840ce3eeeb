// The per-drawing slots of mesh fields and their accessors.
#include "KRV_CAcMeshField.h"

// Each slot is reached through get(), which gives a reference to the stored value, so the getters
// and setters below meet in the same place. As static objects with constructors they must not be
// used from the static initialisation of another source, where the order is not fixed.
KRV_CDocData<int> KRV_CAcMeshField::ms_BlockInsert(0);
KRV_CDocData<int> KRV_CAcMeshField::ms_checkStirrup(0);
KRV_CDocData<int> KRV_CAcMeshField::ms_ImportMS(0);
KRV_CDocData<std::list<KRV_CAcMeshField*>> KRV_CAcMeshField::ms_MeshCorrDim({});
KRV_CDocData<int> KRV_CAcMeshField::ms_BGFM(0);
KRV_CDocData<int> KRV_CAcMeshField::ms_DwgIsClosing(0);
KRV_CDocData<int> KRV_CAcMeshField::ms_LoadComplete(0);
KRV_CDocData<int> KRV_CAcMeshField::ms_OnlyWorldDraw(0);
KRV_CDocData<int> KRV_CAcMeshField::ms_BEditActive(0);
// An ordered set, so LabelChange needs a strict ordering, and two changes that compare equal are
// kept as one.
KRV_CDocData<std::set<krv::reinf::MeshFieldStatics::LabelChange>> KRV_CAcMeshField::ms_Labels2Change({});
KRV_CDocData<std::pair<CString, CString>> KRV_CAcMeshField::ms_Tab2Ini({});
// This set and the next are filled by addObject2Redraw and emptied by the redraw functions. They
// do not own what they point to.
KRV_CDocData<std::set<AcDbEntity*>> KRV_CAcMeshField::ms_Objects2Redraw({});
KRV_CDocData<std::set<AcDbBlockTableRecord*>> KRV_CAcMeshField::ms_Blocks2Redraw({});
KRV_CDocData<std::set<KRV_CAcMeshField*>> KRV_CAcMeshField::ms_PolygonalsToReInit({});

namespace krv {
namespace reinf {

using Field = KRV_CAcMeshField;

// While this is 0, deferDrawUntilLoaded may queue entities; redrawObject2Redraw sets it to 1.
int MeshFieldStatics::getLoadComplete() { return Field::ms_LoadComplete.get(); }
void MeshFieldStatics::setLoadComplete(int value) { Field::ms_LoadComplete.get() = value; }
int MeshFieldStatics::getOnlyWorldDraw() { return Field::ms_OnlyWorldDraw.get(); }
void MeshFieldStatics::setOnlyWorldDraw(int value) { Field::ms_OnlyWorldDraw.get() = value; }
int MeshFieldStatics::getBEditActive() { return Field::ms_BEditActive.get(); }
void MeshFieldStatics::setBEditActive(int value) { Field::ms_BEditActive.get() = value; }
int MeshFieldStatics::getDwgIsCloseing() { return Field::ms_DwgIsClosing.get(); }
// Takes no value: it can only raise the flag to 1, not lower it.
void MeshFieldStatics::setDwgIsCloseing() { Field::ms_DwgIsClosing.get() = 1; }
int MeshFieldStatics::getBlockInsert() { return Field::ms_BlockInsert.get(); }
void MeshFieldStatics::setBlockInsert(int value) { Field::ms_BlockInsert.get() = value; }
int MeshFieldStatics::getCheckStirrup() { return Field::ms_checkStirrup.get(); }
void MeshFieldStatics::setCheckStirrup(int value) { Field::ms_checkStirrup.get() = value; }
int MeshFieldStatics::getBGFM() { return Field::ms_BGFM.get(); }
void MeshFieldStatics::setBGFM(int value) { Field::ms_BGFM.get() = value; }
void MeshFieldStatics::setImportMS(int value) { Field::ms_ImportMS.get() = value; }

void MeshFieldStatics::addLabel2Change(const LabelChange& change) { Field::ms_Labels2Change.get().insert(change); }
// Gives the live set, not a copy, so a later addLabel2Change or clearLabels2Change shows through
// the reference.
const std::set<MeshFieldStatics::LabelChange>& MeshFieldStatics::getLabels2Change()
{
  return Field::ms_Labels2Change.get();
}
void MeshFieldStatics::clearLabels2Change() { Field::ms_Labels2Change.get().clear(); }

// The caller may change the set directly through this reference. Emptying it with
// delPolygonalsToReInit forgets the pointers and deletes no field.
std::set<KRV_CAcMeshField*>& MeshFieldStatics::getPolygonalsToReInit() { return Field::ms_PolygonalsToReInit.get(); }
void MeshFieldStatics::delPolygonalsToReInit() { Field::ms_PolygonalsToReInit.get().clear(); }

// Returned by value, so changing the result does not reach the slot.
std::pair<CString, CString> MeshFieldStatics::getTab2IniStrs() { return Field::ms_Tab2Ini.get(); }

std::set<CString>& MeshFieldStatics::getStaticVisibleLabels()
{
  // Built at the first call and then kept, so it does not depend on the order of static
  // initialisation as the slots above do.
  static KRV_CDocData<std::set<CString>> visibleLabels({});
  return visibleLabels.get();
}

std::set<KRV_CAcMeshField*>& MeshFieldStatics::getStaticEraseList()
{
  // A plain static set and not a KRV_CDocData slot: the process has one erase list, shared by all
  // drawings.
  static std::set<KRV_CAcMeshField*> eraseList;
  return eraseList;
}

// Points to that same static set, so the result is never null and must not be deleted.
std::set<KRV_CAcMeshField*>* MeshFieldStatics::getEraseList() { return &getStaticEraseList(); }
void MeshFieldStatics::clearEraseList() { getStaticEraseList().clear(); }

std::size_t MeshFieldStatics::meshCorrDimLength() { return Field::ms_MeshCorrDim.get().size(); }

}  // namespace reinf
}  // namespace krv
