/*
 * Checks that the module's per-drawing slots are registered with the data manager and keep
 * separate values for two databases. A value is reached through the working database or by naming
 * one, and the event that announces a database's end drops what was kept for it, after which
 * defaults show again.
 */
#include "krvb_globals.h"

#include "KRV_CRcParam.h"
#include "KRV_CStliTab.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool attached(KRV_CDocDataBase* slot)
{
  const AcArray<KRV_CDocDataBase*>& holders = krv_getMDIDataManager()->holders();
  return std::find(holders.begin(), holders.end(), slot) != holders.end();
}

TEST(ModuleGlobals, SlotsAreAttachedWhenTheModuleIsLoaded)
{
  EXPECT_TRUE(attached(&HotGripSL));
  EXPECT_TRUE(attached(&HotGripSOB));
  EXPECT_TRUE(attached(&KRV_CStliTab::ms_pInstance));
}

TEST(ModuleGlobals, EveryDrawingKeepsItsOwnValuesUntilItIsDestroyed)
{
  auto* first = new AcDbDatabase(true, true);
  auto* second = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(first);
  EXPECT_EQ(HotGripSL.get(), -1);
  EXPECT_EQ(HotGripSOB.get(), -1);
  HotGripSL.set(3);
  HotGripSOB.get(first) = 1;
  // Writing through set or through the reference from get(first) leaves the second drawing at its
  // default.
  EXPECT_EQ(HotGripSL.get(second), -1);
  EXPECT_EQ(HotGripSOB.get(second), -1);
  EXPECT_EQ(HotGripSL.get(first), 3);
  KRV_CStliTab* table = KRV_CStliTab::instance();
  EXPECT_EQ(KRV_CStliTab::ms_pInstance.get(first), table);

  KRV_CRcParam::instanceNc(first)->setPrefix(L"F");
  KRV_CRcParam::instanceNc(second)->setPrefix(L"S");

  plat::fireDatabaseToBeDestroyed(first);
  EXPECT_EQ(KRV_CRcParam::instance(second)->getPrefix(), CString(L"S"));
  EXPECT_EQ(KRV_CRcParam::instance(first)->getPrefix(), CString(L""));  // made anew with defaults
  EXPECT_EQ(HotGripSL.get(first), -1);  // only the key is used, the database is not touched
  EXPECT_EQ(HotGripSOB.get(first), -1);
  EXPECT_EQ(KRV_CStliTab::ms_pInstance.get(first), nullptr);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  // The reads since the first event made new values for this drawing, so the event is fired again
  // to drop them before the delete.
  plat::fireDatabaseToBeDestroyed(first);
  delete first;
  plat::fireDatabaseToBeDestroyed(second);
  delete second;
}

}  // namespace
