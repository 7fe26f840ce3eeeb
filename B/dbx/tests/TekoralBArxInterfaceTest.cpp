#include "TekoralBArxInterface.h"

#include "db/dbdatabase.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

namespace {

int g_deleted = 0;

// A companion application's implementation that can make one block.
class CompanionHooks : public TekoralBArxInterface {
public:
  explicit CompanionHooks(double hook) : m_hook(hook) {}
  ~CompanionHooks() override { ++g_deleted; }

  double hookLength(KRV_CNBEnums::ShapeForm, double diameter, KRV_CNBEnums::HookType hookType,
                    const CString& material) override
  {
    return m_hook * diameter + hookType + (material == L"B500B" ? 0.5 : 0.0);
  }
  std::vector<std::wstring> couplerDescriptionsFromIni(KRV_CBarEnd::CouplerType type) override
  {
    if (type == KRV_CBarEnd::kThread) return {L"M20", L"M24"};
    return {};
  }
  AcDbObjectId blockId(std::wstring blockName, AcDbDatabase* db) override
  {
    ++asked;
    AcDbBlockTable* table = nullptr;
    db->getBlockTable(table, AcDb::kForWrite);
    auto* record = new AcDbBlockTableRecord();
    record->setName(blockName.c_str());
    AcDbObjectId id;
    table->add(id, record);
    record->close();
    table->close();
    return id;
  }

  static void install(TekoralBArxInterface* impl) { registerImpl(impl); }
  static void uninstall() { deregisterImpl(); }
  int asked = 0;

private:
  double m_hook;
};

}  // namespace

TEST(TekoralBArxInterface, FixedAnswersWithoutACompanion)
{
  EXPECT_EQ(TekoralBArxInterface::krvHookLength(KRV_CNBEnums::ShapeForm(3), 12.0, KRV_CNBEnums::kAngleHook, L"B500"),
            0.1);
  bool found = true;
  EXPECT_TRUE(TekoralBArxInterface::getCouplerDescriptionsFromIni(KRV_CBarEnd::kThread, found).empty());
  EXPECT_FALSE(found);

  AcDbDatabase db(true, true);
  EXPECT_EQ(TekoralBArxInterface::getBlockId(L"*Model_Space", &db), db.modelSpaceId());
  EXPECT_TRUE(TekoralBArxInterface::getBlockId(L"COUPLER_M20", &db).isNull());
}

TEST(TekoralBArxInterface, TheFirstRegisteredCompanionAnswers)
{
  g_deleted = 0;
  auto* first = new CompanionHooks(2.0);
  CompanionHooks::install(first);
  CompanionHooks::install(new CompanionHooks(5.0));
  EXPECT_EQ(g_deleted, 1);  // the second one is freed at once
  CompanionHooks::install(first);
  EXPECT_EQ(g_deleted, 1);  // offering the registered one again frees nothing

  EXPECT_EQ(TekoralBArxInterface::krvHookLength(KRV_CNBEnums::ShapeForm(0), 3.0, KRV_CNBEnums::kStandardHook, L"B500B"),
            7.5);
  bool found = false;
  EXPECT_EQ(TekoralBArxInterface::getCouplerDescriptionsFromIni(KRV_CBarEnd::kThread, found),
            (std::vector<std::wstring>{L"M20", L"M24"}));
  EXPECT_TRUE(found);
  EXPECT_TRUE(TekoralBArxInterface::getCouplerDescriptionsFromIni(KRV_CBarEnd::kCollar, found).empty());
  EXPECT_TRUE(found);

  AcDbDatabase db(true, true);
  const AcDbObjectId made = TekoralBArxInterface::getBlockId(L"COUPLER_M20", &db);
  EXPECT_FALSE(made.isNull());
  EXPECT_EQ(TekoralBArxInterface::getBlockId(L"COUPLER_M20", &db), made);
  EXPECT_EQ(first->asked, 1);  // an existing block is not asked for again

  CompanionHooks::uninstall();
  EXPECT_EQ(g_deleted, 2);
  CompanionHooks::uninstall();
  EXPECT_EQ(TekoralBArxInterface::krvHookLength(KRV_CNBEnums::ShapeForm(0), 3.0, KRV_CNBEnums::kNoHook, L""), 0.1);
}
