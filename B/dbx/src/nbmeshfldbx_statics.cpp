#include "krvb_meshfieldstatics.h"

namespace krv {
namespace reinf {

namespace {

KRV_CDocData<int> ms_LoadComplete(0);
KRV_CDocData<int> ms_OnlyWorldDraw(0);
KRV_CDocData<int> ms_BEditActive(0);
KRV_CDocData<int> ms_DwgIsClosing(0);
KRV_CDocData<int> ms_BlockInsert(0);
KRV_CDocData<int> ms_checkStirrup(0);
KRV_CDocData<int> ms_BGFM(0);
KRV_CDocData<int> ms_ImportMS(0);
KRV_CDocData<std::set<MeshFieldStatics::LabelChange>> ms_Labels2Change({});
KRV_CDocData<std::set<KRV_CAcMeshField*>> ms_PolygonalsToReInit({});

}  // namespace

KRV_CDocData<std::pair<CString, CString>> MeshFieldStatics::ms_Tab2Ini({});
KRV_CDocData<std::list<KRV_CAcMeshField*>> MeshFieldStatics::ms_MeshCorrDim({});

int MeshFieldStatics::getLoadComplete() { return ms_LoadComplete.get(); }
void MeshFieldStatics::setLoadComplete(int value) { ms_LoadComplete.get() = value; }
int MeshFieldStatics::getOnlyWorldDraw() { return ms_OnlyWorldDraw.get(); }
void MeshFieldStatics::setOnlyWorldDraw(int value) { ms_OnlyWorldDraw.get() = value; }
int MeshFieldStatics::getBEditActive() { return ms_BEditActive.get(); }
void MeshFieldStatics::setBEditActive(int value) { ms_BEditActive.get() = value; }
int MeshFieldStatics::getDwgIsCloseing() { return ms_DwgIsClosing.get(); }
void MeshFieldStatics::setDwgIsCloseing() { ms_DwgIsClosing.get() = 1; }
int MeshFieldStatics::getBlockInsert() { return ms_BlockInsert.get(); }
void MeshFieldStatics::setBlockInsert(int value) { ms_BlockInsert.get() = value; }
int MeshFieldStatics::getCheckStirrup() { return ms_checkStirrup.get(); }
void MeshFieldStatics::setCheckStirrup(int value) { ms_checkStirrup.get() = value; }
int MeshFieldStatics::getBGFM() { return ms_BGFM.get(); }
void MeshFieldStatics::setBGFM(int value) { ms_BGFM.get() = value; }
void MeshFieldStatics::setImportMS(int value) { ms_ImportMS.get() = value; }

void MeshFieldStatics::addLabel2Change(const LabelChange& change) { ms_Labels2Change.get().insert(change); }
const std::set<MeshFieldStatics::LabelChange>& MeshFieldStatics::getLabels2Change() { return ms_Labels2Change.get(); }
void MeshFieldStatics::clearLabels2Change() { ms_Labels2Change.get().clear(); }

std::set<KRV_CAcMeshField*>& MeshFieldStatics::getPolygonalsToReInit() { return ms_PolygonalsToReInit.get(); }
void MeshFieldStatics::delPolygonalsToReInit() { ms_PolygonalsToReInit.get().clear(); }

std::pair<CString, CString> MeshFieldStatics::getTab2IniStrs() { return ms_Tab2Ini.get(); }

std::set<CString>& MeshFieldStatics::getStaticVisibleLabels()
{
  static KRV_CDocData<std::set<CString>> visibleLabels({});
  return visibleLabels.get();
}

std::set<KRV_CAcMeshField*>& MeshFieldStatics::getStaticEraseList()
{
  static std::set<KRV_CAcMeshField*> eraseList;
  return eraseList;
}

std::set<KRV_CAcMeshField*>* MeshFieldStatics::getEraseList() { return &getStaticEraseList(); }
void MeshFieldStatics::clearEraseList() { getStaticEraseList().clear(); }

std::size_t MeshFieldStatics::meshCorrDimLength() { return ms_MeshCorrDim.get().size(); }

}  // namespace reinf
}  // namespace krv
