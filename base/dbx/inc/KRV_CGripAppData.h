#pragma once
// Application data of the grips of the system's entities: each grip carries
// its number within its entity's grip list, so that the entities keep their
// index-based grip logic. The data live in a per-document list, entry i for
// grip i, reused whenever grips are built again in that document.
#include "krvibase_export.h"

#include "KRV_CMDIDataManager.h"

#include "acarray.h"
#include "db/dbgrip.h"
#include "ge/gepnt3d.h"

#include <vector>

class AcDbDimData;
class KRV_CGripAppData;

// The per-document list; a dropped database takes its entries with it.
class KRVIBASE_EXPORT KRV_CGripAppDataList : public KRV_CDocData<std::vector<KRV_CGripAppData*>> {
public:
  KRV_CGripAppDataList();
  void eraseDatabase(AcDbDatabase* db) override;
};

class KRVIBASE_EXPORT KRV_CGripAppData {
public:
  explicit KRV_CGripAppData(int index);
  // Frees the dimension-data array (not the data it points to).
  ~KRV_CGripAppData();
  KRV_CGripAppData(const KRV_CGripAppData&) = delete;
  KRV_CGripAppData& operator=(const KRV_CGripAppData&) = delete;

  int index() const { return m_index; }
  double scale() const { return m_scale; }
  void setScale(double scale) { m_scale = scale; }
  AcArray<AcDbDimData*>* dimData() const { return m_dimData; }
  // Empties the dimension-data array; the data themselves are not deleted.
  void resetDimData();

  // The list of the working database.
  static std::vector<KRV_CGripAppData*>& getVecDataApp();

  static KRV_CGripAppDataList ms_VecDataAppMDI;

private:
  Adesk::Int32 m_index;
  double m_scale;
  AcArray<AcDbDimData*>* m_dimData;
};

// Application data handed to moveGripPointsAt by the stretch path: an
// array of the host's kind that owns its items and deletes them with itself.
class KRVIBASE_EXPORT KRV_CGripAppDataHull : public AcArray<void*> {
public:
  KRV_CGripAppDataHull();
  // Copies the items too, so that each hull deletes only its own.
  KRV_CGripAppDataHull(const KRV_CGripAppDataHull& other);
  KRV_CGripAppDataHull& operator=(const KRV_CGripAppDataHull&) = delete;
  ~KRV_CGripAppDataHull();
};

// Appends a grip at the point (with scale mode 1 through the drawing
// scaler's matrix) carrying entry n of the document's list, n the number of
// grips before it.
KRVIBASE_EXPORT AcDbGripData& krvAddGripPoint(AcArray<AcDbGripData*>& grips, const AcGePoint3d& point, int scaleMode);
// The indices of the grips whose application data are given.
KRVIBASE_EXPORT void krvCopyAppData2IntArray(const AcArray<void*>& appData, AcArray<int>& indices);
// The grip points.
KRVIBASE_EXPORT void krvCopyGripData2PtArray(const AcArray<AcDbGripData*>& grips, AcArray<AcGePoint3d>& points);
// New application data for the indices, owned by the hull.
KRVIBASE_EXPORT void krvCopyIntArray2AppData(const AcArray<int>& indices, KRV_CGripAppDataHull& hull);
