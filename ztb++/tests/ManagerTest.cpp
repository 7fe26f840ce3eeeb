// The manager's creators and open databases and the scoped handle.
#include "ZtbTestSupport.h"

#include <memory>

using namespace ztbtest;
using krv::ztb::IZtb;
using krv::ztb::kSharedLocking;
using krv::ztb::UseZtb;
using krv::smartassert::AL_DEBUG;
using krv::smartassert::AL_WARNING;

namespace {

using ManagerTest = ZtbTest;
using HandleTest = ZtbTest;

TEST_F(ManagerTest, OpensOfOneNameAndTypeShareOneDatabaseUntilTheLastClose)
{
  std::weak_ptr<IZtb> watched;
  {
    const SharedPtr<IZtb> first = manager.open(L"Project", kMemory, kSharedLocking);
    const SharedPtr<IZtb> second = manager.open(L"Project", kMemory, kSharedLocking);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(creatorCalls(), std::vector<std::wstring>{L"Project"});

    // Another type, or a name differing in case only, is another database.
    const SharedPtr<IZtb> otherType = manager.open(L"Project", kOtherMemory, kSharedLocking);
    const SharedPtr<IZtb> otherCase = manager.open(L"project", kMemory, kSharedLocking);
    EXPECT_NE(otherType, first);
    EXPECT_NE(otherCase, first);
    EXPECT_EQ(creatorCalls().size(), 3u);
    watched = first;
  }
  // Only the manager holds it now; count 2: the first close keeps it.
  manager.close(L"Project", kMemory);
  EXPECT_FALSE(watched.expired());
  manager.close(L"Project", kMemory);
  EXPECT_TRUE(watched.expired());
  // A further close of a name that is not open does nothing.
  manager.close(L"Project", kMemory);
  EXPECT_TRUE(raised().empty());
}

TEST_F(ManagerTest, CloseAllDropsEveryEntryWhateverItsCountAndKeepsTheCreators)
{
  std::weak_ptr<IZtb> watched = manager.open(L"A", kMemory, kSharedLocking);
  manager.open(L"A", kMemory, kSharedLocking);
  manager.closeAll();
  EXPECT_TRUE(watched.expired());
  EXPECT_TRUE(manager.open(L"A", kMemory, kSharedLocking));
  EXPECT_EQ(creatorCalls().size(), 2u);
}

TEST_F(ManagerTest, ATypeWithoutCreatorGivesNothingAndSaysNothing)
{
  EXPECT_FALSE(manager.open(L"A", kNoCreator, kSharedLocking));
  EXPECT_FALSE(manager.createOnly(L"A", kNoCreator, kSharedLocking));
  EXPECT_FALSE(manager.createOnly(std::string("A"), kNoCreator, kSharedLocking));
  const UseZtb handle(L"A", kNoCreator);
  EXPECT_TRUE(raised().empty());
  // A registered null creator counts as none.
  EXPECT_FALSE(manager.open(L"A", kNullCreator, kSharedLocking));
  EXPECT_FALSE(manager.createOnly(L"A", kNullCreator, kSharedLocking));
  EXPECT_TRUE(raised().empty());
}

TEST_F(ManagerTest, AFailedCreationWarnsAndRegistersNothing)
{
  EXPECT_FALSE(manager.open(L"A", kFailing, kSharedLocking));
  ASSERT_EQ(raised().size(), 1u);
  EXPECT_EQ(raised()[0].expression, L"ztb.get()");
  EXPECT_EQ(raised()[0].level, AL_WARNING);
  EXPECT_EQ(raised()[0].messages, std::vector<std::wstring>{L"Warning    : creation of ZTB object failed"});
  manager.open(L"A", kFailing, kSharedLocking);
  EXPECT_EQ(creatorCalls().size(), 2u);
}

TEST_F(ManagerTest, ADatabaseThatIsNotOpenIsRegisteredAfterTheWarning)
{
  const SharedPtr<IZtb> ztb = manager.open(L"Closed", kUnopened, kSharedLocking);
  ASSERT_TRUE(ztb);
  EXPECT_FALSE(ztb->isOpen());
  ASSERT_EQ(raised().size(), 1u);
  EXPECT_EQ(raised()[0].expression, L"ztb->isOpen()");
  EXPECT_EQ(raised()[0].level, AL_WARNING);
  EXPECT_EQ(raised()[0].messages, std::vector<std::wstring>{L"Warning    : ZTB object has not been opened"});
  EXPECT_EQ(manager.open(L"Closed", kUnopened, kSharedLocking), ztb);
  EXPECT_EQ(creatorCalls().size(), 1u);
}

TEST_F(ManagerTest, CreateOnlyGivesPrivateDatabasesThatOpenDoesNotSee)
{
  const SharedPtr<IZtb> a = manager.createOnly(L"Private", kMemory, kSharedLocking);
  const SharedPtr<IZtb> b = manager.createOnly(L"Private", kMemory, kSharedLocking);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  const SharedPtr<IZtb> opened = manager.open(L"Private", kMemory, kSharedLocking);
  EXPECT_NE(opened, a);
  EXPECT_NE(opened, b);
  EXPECT_EQ(creatorCalls().size(), 3u);
  // No open check either.
  EXPECT_TRUE(manager.createOnly(L"Private", kUnopened, kSharedLocking));
  EXPECT_TRUE(raised().empty());
}

TEST_F(ManagerTest, TheNarrowCreateOnlyReachesTheCreatorWithTheSameName)
{
  const SharedPtr<IZtb> ztb = manager.createOnly(std::string("Project 7.ztb"), kMemory, kSharedLocking);
  ASSERT_TRUE(ztb);
  EXPECT_EQ(creatorCalls(), std::vector<std::wstring>{L"Project 7.ztb"});
  EXPECT_EQ(static_cast<const MemoryZtb&>(*ztb).name, L"Project 7.ztb");
}

TEST_F(ManagerTest, ASecondCreatorForATypeIsRefusedWithItsType)
{
  manager.regCreator(kMemory, &createNothing);
  ASSERT_EQ(raised().size(), 1u);
  EXPECT_EQ(raised()[0].expression, L"it == m_creators.end()");
  EXPECT_EQ(raised()[0].level, AL_DEBUG);
  EXPECT_EQ(raised()[0].values, (std::map<std::wstring, std::wstring>{{L"type", L"1"}}));
  EXPECT_EQ(raised()[0].messages, std::vector<std::wstring>{L"Debug      : ztb creator already registered"});
  EXPECT_TRUE(manager.open(L"A", kMemory, kSharedLocking));
}

TEST_F(ManagerTest, TheInterfacesDefaultOperationsAnswerZero)
{
  // Nothing of the memory database's own but the update number by key.
  const MemoryZtb ztb;
  const IZtb& base = ztb;
  EXPECT_EQ(base.getIndex(), 0);
  EXPECT_EQ(base.getUpdateNo(), 0);
  struct Bare : MemoryZtb {
    int getUpdateNo(int kwh, int kwl) const override { return IZtb::getUpdateNo(kwh, kwl); }
  } bare;
  bare.put(1, 1, {{1}});
  EXPECT_EQ(static_cast<const IZtb&>(bare).getUpdateNo(1, 1), 0);
}

TEST_F(HandleTest, AHandleOpensThroughTheManagerAndNeverLowersTheCount)
{
  std::weak_ptr<IZtb> watched;
  {
    const UseZtb handle(L"Handled", kMemory);
    ASSERT_NE(handle.operator->(), nullptr);
    watched = manager.open(L"Handled", kMemory, kSharedLocking);
    EXPECT_EQ(handle.operator->(), watched.lock().get());
  }
  {
    UseZtb again(L"Handled", kMemory);
    EXPECT_EQ(again.operator->(), watched.lock().get());
  }
  // Three opens, two of them by handles: three closes are needed.
  manager.close(L"Handled", kMemory);
  manager.close(L"Handled", kMemory);
  EXPECT_FALSE(watched.expired());
  manager.close(L"Handled", kMemory);
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(creatorCalls().size(), 1u);
}

TEST_F(HandleTest, AnEmptyHandleAssertsAndGivesNull)
{
  UseZtb handle(L"A", kNoCreator);
  const UseZtb& constant = handle;
  EXPECT_EQ(handle.operator->(), nullptr);
  EXPECT_EQ(constant.operator->(), nullptr);
  ASSERT_EQ(raised().size(), 2u);
  for (const auto& a : raised()) {
    EXPECT_EQ(a.expression, L"m_ztb.get()");
    EXPECT_EQ(a.level, AL_DEBUG);
    EXPECT_EQ(a.messages, std::vector<std::wstring>{L"Debug      : no ZTB object available"});
  }
}

}  // namespace
