/*
 * Keeps one data record per grip position and reuses the records from one round of grips to the
 * next. krvAddGripPoint pairs the new grip with the record at the same index in the list from
 * getVecDataApp, adding records when the list is too short. KRV_CGripAppDataHull is a separate
 * owner that deletes its own records, and the krvCopy helpers turn indices into such records and
 * back.
 */
#include "KRV_CGripAppData.h"

#include "KRV_CDrawScaler.h"

// ms_VecDataAppMDI is defined with the module's other statics, in their order.

KRV_CGripAppDataList::KRV_CGripAppDataList() : KRV_CDocData(std::vector<KRV_CGripAppData*>()) {}

void KRV_CGripAppDataList::eraseDatabase(AcDbDatabase* db)
{
  // The vector holds bare pointers, so the records must go before the base class drops the vector.
  for (KRV_CGripAppData* data : get(db)) delete data;
  KRV_CDocData::eraseDatabase(db);
}

KRV_CGripAppData::KRV_CGripAppData(int index) : m_index(index), m_scale(1.0), m_dimData(nullptr) {}

KRV_CGripAppData::~KRV_CGripAppData()
{
  delete m_dimData;
  m_dimData = nullptr;
}

void KRV_CGripAppData::resetDimData()
{
  // Empties the array but keeps its buffer for the next round.
  if (m_dimData) m_dimData->setLogicalLength(0);
}

std::vector<KRV_CGripAppData*>& KRV_CGripAppData::getVecDataApp()
{
  return ms_VecDataAppMDI.get();
}

KRV_CGripAppDataHull::KRV_CGripAppDataHull() : AcArray<void*>(0, 8) {}

KRV_CGripAppDataHull::KRV_CGripAppDataHull(const KRV_CGripAppDataHull& other) : AcArray<void*>(0, 8)
{
  // Deep copy: both hulls delete their entries, so sharing pointers would free them twice. Only
  // index and scale are carried over, not the dimension data.
  for (int i = 0; i < other.length(); ++i) {
    const auto* item = static_cast<const KRV_CGripAppData*>(other[i]);
    auto* copy = new KRV_CGripAppData(item->index());
    copy->setScale(item->scale());
    append(copy);
  }
}

KRV_CGripAppDataHull::~KRV_CGripAppDataHull()
{
  for (int i = 0; i < length(); ++i) {
    delete static_cast<KRV_CGripAppData*>(at(i));
    at(i) = nullptr;
  }
  setLogicalLength(0);
}

AcDbGripData& krvAddGripPoint(AcArray<AcDbGripData*>& grips, const AcGePoint3d& point, int scaleMode)
{
  AcGePoint3d p = point;
  if (scaleMode == 1) p.transformBy(KRV_CDrawScaler::getScaleMatrix());
  std::vector<KRV_CGripAppData*>& list = KRV_CGripAppData::getVecDataApp();
  const std::size_t n = static_cast<std::size_t>(grips.length());
  if (list.size() > n) {
    list[n]->resetDimData();
  } else {
    // Grips added by other means leave the list shorter than the grip
    // array: fill it up to entry n, every entry carrying its own position.
    while (list.size() <= n) list.push_back(new KRV_CGripAppData(static_cast<int>(list.size())));
  }
  // With 2 grips present, n is 2, so this third grip gets the record with index 2.
  auto* grip = new AcDbGripData(p, list[n]);
  grips.append(grip);
  return *grip;
}

void krvCopyAppData2IntArray(const AcArray<void*>& appData, AcArray<int>& indices)
{
  for (int i = 0; i < appData.length(); ++i) indices.append(static_cast<const KRV_CGripAppData*>(appData[i])->index());
}

void krvCopyGripData2PtArray(const AcArray<AcDbGripData*>& grips, AcArray<AcGePoint3d>& points)
{
  for (int i = 0; i < grips.length(); ++i) points.append(grips[i]->gripPoint());
}

void krvCopyIntArray2AppData(const AcArray<int>& indices, KRV_CGripAppDataHull& hull)
{
  for (int i = 0; i < indices.length(); ++i) hull.append(new KRV_CGripAppData(indices[i]));
}
