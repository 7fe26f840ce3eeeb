/*
 * Checks the module's per-drawing data holders: the order in which they attach to the manager,
 * their initial values, and the loss of a drawing's entries when it is destroyed. A holder keeps a
 * separate value for each database; get() without an argument serves the current drawing. Asking
 * for a missing entry creates it with the initial value, which the tests use to prove that an old
 * entry is gone.
 */
#include "BaseTestSupport.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CGripAppData.h"
#include "KRV_CObjSetup.h"
#include "KRV_CSaveProxyDbx.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_setupaccess.h"
#include "krvdrawsinks.h"
#include "krvibase_statics.h"

#include <algorithm>

namespace {

using namespace krv::base;

class BaseStaticsTest : public BaseDbTest {
protected:
  // Finds a holder by address in the manager's list; -1 means it is not attached.
  static int attachIndex(KRV_CDocDataBase* holder)
  {
    const AcArray<KRV_CDocDataBase*>& holders = krv_getMDIDataManager()->holders();
    for (int i = 0; i < holders.length(); ++i)
      if (holders[i] == holder) return i;
    return -1;
  }
};

}  // namespace

TEST_F(BaseStaticsTest, ModuleHoldersAttachedOnLoadInTheirOrder)
{
  KRV_CDocDataBase* const ordered[] = {
      &s_scaleReRead,
      &s_angleReRead,
      &s_zDirReRead,
      &KRV_CDrawScaler::ms_ScaleFactor,
      &KRV_CDrawScaler::ms_ScaleMatrix,
      &KRV_CDrawScaler::ms_ScaleMatrixInverse,
      &KRV_CDrawScaler::ms_pWorldDraw,
      &KRV_CDrawScaler::ms_pViewportDraw,
      &KRV_CDrawScaler::ms_InstanceCounter,
      &s_metersPerUnit,
      &KRV_CSaveProxyDbx::m_pInstance,
      &KRV_CGripAppData::ms_VecDataAppMDI,
      &KRV_VUVTransactionManager::ms_mdiData,
  };
  // Only the relative order is fixed, as other holders may have attached earlier. If the first one
  // sits at 4, the thirteenth has to be at 16.
  const int first = attachIndex(ordered[0]);
  ASSERT_GE(first, 0);
  for (int i = 0; i < int(std::size(ordered)); ++i) EXPECT_EQ(attachIndex(ordered[i]), first + i) << i;
}

TEST_F(BaseStaticsTest, ADrawingStartsFromTheInitialValues)
{
  EXPECT_EQ(KRV_CDrawScaler::getScaleFactor(), 1.0);
  EXPECT_TRUE(KRV_CDrawScaler::getScaleMatrix().isEqualTo(AcGeMatrix3d::kIdentity));
  EXPECT_TRUE(KRV_CDrawScaler::getScaleMatrixInverse().isEqualTo(AcGeMatrix3d::kIdentity));
  EXPECT_EQ(KRV_CDrawScaler::ms_pWorldDraw.get(), nullptr);
  EXPECT_EQ(KRV_CDrawScaler::ms_pViewportDraw.get(), nullptr);
  EXPECT_EQ(KRV_CDrawScaler::ms_InstanceCounter.get(), 0);
  // A negative length cannot be mistaken for a real factor.
  EXPECT_EQ(s_metersPerUnit.get(), -1.0);
  EXPECT_EQ(KRV_CSaveProxyDbx::m_pInstance.get(), nullptr);
  const KRV_VUVTransactionManager::DbData& data = KRV_VUVTransactionManager::ms_mdiData.get();
  EXPECT_TRUE(data.contextStack.empty());
  EXPECT_FALSE(data.undoRedoActive);
  EXPECT_TRUE(data.transactionsAllowed);
  EXPECT_TRUE(KRV_VUVTransactionManager::s_pendingContexts.empty());
  EXPECT_TRUE(s_pendingTopTransactions.empty());
  EXPECT_TRUE(s_scaleDependentLayerName.IsEmpty());
  EXPECT_EQ(krvGetCreateAndDrawEntites(kAcGiStandardDisplay), 0);

  // The re-read flags start at 1: the first request reads the setup object.
  for (KRV_CDocData<int>* flag : {&s_scaleReRead, &s_angleReRead, &s_zDirReRead}) EXPECT_EQ(flag->get(), 1);
  KRV_CObjSetup::rxInit();
  const AcDbObjectId setup = krv_setupDictId(db);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, setup, AcDb::kForWrite), Acad::eOk);
  // Written to the object directly while the flag is still 1. The first read therefore fetches 75
  // from the object and sets the flag to 0, after which the cached scale would be used.
  KRV_CObjSetup::cast(obj)->setMasstab(75.0);
  obj->close();
  EXPECT_EQ(krv_getDwgScaleFromSetup(db), 75.0);
  EXPECT_EQ(s_scaleReRead.get(), 0);
}

TEST_F(BaseStaticsTest, DestroyedDrawingLeavesNoEntryBehind)
{
  // get() returns a reference, so the assignment changes the stored entry. This value belongs to
  // the drawing that stays and is checked at the end.
  KRV_CDrawScaler::ms_ScaleFactor.get(db) = 3.0;
  AcDbDatabase* other = new AcDbDatabase(true, true);
  // Made current because KRV_CSaveProxyDbx::instance() takes no database and has to create its
  // object for this drawing.
  acdbHostApplicationServices()->setWorkingDatabase(other);
  AcGeMatrix3d scale;
  scale.setToScaling(4.0);
  // Each value set here differs from its initial one, so an entry that survived would show in the
  // checks below.
  s_scaleReRead.get(other) = 0;
  s_angleReRead.get(other) = 0;
  s_zDirReRead.get(other) = 0;
  KRV_CDrawScaler::ms_ScaleFactor.get(other) = 4.0;
  KRV_CDrawScaler::ms_ScaleMatrix.get(other) = scale;
  KRV_CDrawScaler::ms_ScaleMatrixInverse.get(other) = scale.inverse();
  KRV_CDrawScaler::ms_InstanceCounter.get(other) = 2;
  s_metersPerUnit.get(other) = 0.001;
  ASSERT_NE(KRV_CSaveProxyDbx::instance(), nullptr);
  KRV_VUVTransactionManager::ms_mdiData.get(other).transactionsAllowed = false;

  // Only the notification is sent. The database itself still exists, so its pointer can go on
  // serving as the key for the checks.
  plat::fireDatabaseToBeDestroyed(other);
  // The entry held 0; reading 1 means it was dropped and made anew. The checks after it work the
  // same way for the other holders.
  EXPECT_EQ(s_scaleReRead.get(other), 1);
  EXPECT_EQ(s_angleReRead.get(other), 1);
  EXPECT_EQ(s_zDirReRead.get(other), 1);
  EXPECT_EQ(KRV_CDrawScaler::ms_ScaleFactor.get(other), 1.0);
  EXPECT_TRUE(KRV_CDrawScaler::ms_ScaleMatrix.get(other).isEqualTo(AcGeMatrix3d::kIdentity));
  EXPECT_TRUE(KRV_CDrawScaler::ms_ScaleMatrixInverse.get(other).isEqualTo(AcGeMatrix3d::kIdentity));
  EXPECT_EQ(KRV_CDrawScaler::ms_InstanceCounter.get(other), 0);
  EXPECT_EQ(s_metersPerUnit.get(other), -1.0);
  EXPECT_EQ(KRV_CSaveProxyDbx::m_pInstance.get(other), nullptr);
  EXPECT_TRUE(KRV_VUVTransactionManager::ms_mdiData.get(other).transactionsAllowed);
  // The drawing that stays keeps its values.
  EXPECT_EQ(KRV_CDrawScaler::ms_ScaleFactor.get(db), 3.0);

  // Drop the entries the checks above made again before the database goes.
  plat::fireDatabaseToBeDestroyed(other);
  // The working database changes back before the delete, so it does not refer to a destroyed
  // drawing.
  acdbHostApplicationServices()->setWorkingDatabase(db);
  delete other;
}
