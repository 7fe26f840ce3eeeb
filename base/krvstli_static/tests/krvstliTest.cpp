#include "krvstli.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <gtest/gtest.h>

namespace {

class Table : public KRV_CStliTabBase {
public:
  void errorOut(ErrorMessage, CString, CString, int) const override {}
  void add(const wchar_t* type, double maxLength = 6.0)
  {
    KRV_MeshInfo mesh;
    mesh.m_Type = type;
    mesh.m_MaxLength = maxLength;
    meshes().push_back(mesh);
  }
};

KRV_MeshInfo sampleMesh()
{
  const double distance[2] = {0.15, 0.25};
  const int edgeBars[2] = {2, 3};
  const double shortBars[2] = {0.1, 0.2};
  const double overhang[2] = {0.025, 0.0125};
  return KRV_MeshInfo(L"Q257A", 6.0, 2.3, 41.1, 2.57, 1.13, 0.5, 0.25, true, 7.0, 6.0, false, distance, edgeBars,
                      8.0, shortBars, overhang, KRV_MeshInfo::kListMesh);
}

void expectSame(const KRV_MeshInfo& a, const KRV_MeshInfo& b)
{
  EXPECT_EQ(a.m_Type, b.m_Type);
  EXPECT_EQ(a.m_MaxLength, b.m_MaxLength);
  EXPECT_EQ(a.m_MaxWidth, b.m_MaxWidth);
  EXPECT_EQ(a.m_Weight, b.m_Weight);
  EXPECT_EQ(a.m_As[1], b.m_As[1]);
  EXPECT_EQ(a.m_LapLength[1], b.m_LapLength[1]);
  EXPECT_EQ(a.m_OnlyAsFullMesh, b.m_OnlyAsFullMesh);
  EXPECT_EQ(a.m_Diameter[0], b.m_Diameter[0]);
  EXPECT_EQ(a.m_DoubleBars, b.m_DoubleBars);
  EXPECT_EQ(a.m_Distance[1], b.m_Distance[1]);
  EXPECT_EQ(a.m_EdgeBar[0], b.m_EdgeBar[0]);
  EXPECT_EQ(a.m_EdgeBar[1], b.m_EdgeBar[1]);
  EXPECT_EQ(a.m_EdgeBarDia, b.m_EdgeBarDia);
  EXPECT_EQ(a.m_ShortBarDist[1], b.m_ShortBarDist[1]);
  EXPECT_EQ(a.m_Overhang[0], b.m_Overhang[0]);
  EXPECT_EQ(a.m_KindOfMesh, b.m_KindOfMesh);
}

}  // namespace

TEST(MeshInfo, NullPairsAreZero)
{
  const KRV_MeshInfo mesh(L"R188", 5.0, 2.15, 1, 2, 3, 4, 5, false, 6, 7, true, nullptr, nullptr, 8, nullptr,
                          nullptr, 0);
  EXPECT_EQ(mesh.m_Distance[0], 0.0);
  EXPECT_EQ(mesh.m_EdgeBar[1], 0);
  EXPECT_EQ(mesh.m_ShortBarDist[0], 0.0);
  EXPECT_EQ(mesh.m_Overhang[1], 0.0);
  EXPECT_TRUE(mesh.m_DoubleBars);
}

TEST(MeshInfo, DwgRecordRoundTripsAndIgnoresTheMarker)
{
  plat::MemoryDwgFiler filer;
  const KRV_MeshInfo written = sampleMesh();
  ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
  EXPECT_EQ(filer.tell(), 23);
  filer.rewind();
  KRV_MeshInfo read;
  ASSERT_EQ(read.dwgInFields(&filer, 1200), Acad::eOk);
  expectSame(read, written);

  // Counts survive as 16-bit values only; any end marker is accepted.
  plat::MemoryDwgFiler big;
  KRV_MeshInfo wide = sampleMesh();
  wide.m_EdgeBar[0] = 40000;
  wide.dwgOutFields(&big);
  big.seek(-1, AcDb::kSeekFromEnd);
  big.writeInt32(12);
  big.rewind();
  ASSERT_EQ(read.dwgInFields(&big, 1200), Acad::eOk);
  EXPECT_EQ(read.m_EdgeBar[0], static_cast<Adesk::Int16>(40000));
}

TEST(MeshInfo, DxfRecordHasTwentyThreeGroups)
{
  plat::MemoryDxfFiler filer;
  const KRV_MeshInfo written = sampleMesh();
  ASSERT_EQ(written.dxfOutFields(&filer), Acad::eOk);
  std::vector<int> codes;
  for (const auto& item : filer.items()) codes.push_back(item.code);
  const std::vector<int> expected = {1,  40, 40, 40, 40, 40, 40, 40, 290, 40, 40, 290,
                                     40, 40, 70, 70, 40, 40, 40, 40, 40,  70, 90};
  EXPECT_EQ(codes, expected);
  EXPECT_EQ(filer.items().back().value.integer, 6434566);
  filer.rewindFiler();
  KRV_MeshInfo read;
  ASSERT_EQ(read.dxfInFields(&filer, 1200), Acad::eOk);
  expectSame(read, written);
}

TEST(MeshInfo, DxfNameSlotWithoutTextRefusesTheRecord)
{
  // A record whose first group is a real: no name, and no field after it
  // taken from its neighbour's group.
  plat::MemoryDxfFiler written;
  sampleMesh().dxfOutFields(&written);
  std::vector<plat::DxfItem> items = written.items();
  plat::MemoryDxfFiler real;
  real.writeDouble(AcDb::kDxfReal, 5.0);
  items.front() = real.items().front();
  plat::MemoryDxfFiler filer;
  filer.setItems(items);
  KRV_MeshInfo read;
  read.m_Type = L"old";
  EXPECT_EQ(read.dxfInFields(&filer, 1200), Acad::eDxfReadFailed);
  EXPECT_STREQ(read.m_Type.GetString(), L"old");
  EXPECT_STREQ(filer.errorMessage(), L"group 40 where group 1 belongs");
}

TEST(SteelListTable, MeshLookupWithStirrupVariants)
{
  Table table;
  EXPECT_EQ(table.findMesh(L"Q257"), -1);
  table.add(L"R188-B");
  table.add(L"Q257");
  table.add(L"Q257-BT");
  table.add(L"R188");
  table.add(L"q335-BT");
  struct Case {
    const wchar_t* name;
    int index;
  };
  for (const Case& c : {Case{L"Q257-B", 1}, Case{L"Q257", 1}, Case{L"R188", 3}, Case{L"R188-BT", 3},
                        Case{L"q335", 4}, Case{L"Q335", -1}, Case{L"", -1}})
    EXPECT_EQ(table.findMesh(c.name), c.index) << c.name;

  EXPECT_EQ(table.maxLength(-1), 0.0);
  EXPECT_EQ(table.maxLength(table.meshCount()), 0.0);
  EXPECT_EQ(table.maxLength(0), 6.0);
}

TEST(SteelListTable, AddUniqueKeepsTheFirstEntryOfAName)
{
  Table table;
  table.add(L"Q257", 6.0);
  krvAddUniqueName(&table, KRV_MeshInfo(L"Q257", 5.0, 0, 0, 0, 0, 0, 0, false, 0, 0, false, nullptr, nullptr, 0,
                                        nullptr, nullptr, 0));
  krvAddUniqueName(&table, KRV_MeshInfo(L"q257", 5.0, 0, 0, 0, 0, 0, 0, false, 0, 0, false, nullptr, nullptr, 0,
                                        nullptr, nullptr, 0));
  ASSERT_EQ(table.meshCount(), 2);
  EXPECT_EQ(table.maxLength(0), 6.0);
  EXPECT_EQ(table.meshAt(1).m_Type, CString(L"q257"));
  // Entries changed, removed or added by their filler count as they stand.
  const auto named = [](const wchar_t* type) {
    return KRV_MeshInfo(type, 1.0, 0, 0, 0, 0, 0, 0, false, 0, 0, false, nullptr, nullptr, 0, nullptr, nullptr, 0);
  };
  table.meshAt(1).m_Type = L"R335";
  krvAddUniqueName(&table, named(L"R335"));
  krvAddUniqueName(&table, named(L"q257"));
  ASSERT_EQ(table.meshCount(), 3);
  table.meshes().erase(table.meshes().begin());
  table.meshes().push_back(named(L"Q188"));
  krvAddUniqueName(&table, named(L"Q257"));
  krvAddUniqueName(&table, named(L"Q188"));
  ASSERT_EQ(table.meshCount(), 4);
  EXPECT_EQ(table.meshAt(3).m_Type, CString(L"Q257"));
}

TEST(SteelListTable, DiameterLookupWithinTheGeometricTolerance)
{
  KRV_CBarDiameterList list;
  list.push_back(KRV_BarDiameterInfo(0.0, 0.0, 0.0, L"0"));
  list.push_back(KRV_BarDiameterInfo(8.0, 10.0, 0.395, L"8"));
  list.push_back(KRV_BarDiameterInfo(12.0, 14.0, 0.888, L"12"));
  EXPECT_EQ(list.indexOf(12.0 + 1e-10), 2);
  list.push_back(KRV_BarDiameterInfo(2000.0, 2000.0, 0.0, L"2000"));
  EXPECT_EQ(list.indexOf(8.0 + 1e-9), -1);
  EXPECT_EQ(list.indexOf(2000.0 + 4e-9), 3);  // within 2000 * 2.22e-12
  EXPECT_EQ(list.indexOf(1e-10), 0);
  EXPECT_EQ(list.indexOf(10.0), -1);
  EXPECT_EQ(list.realDiameter(1), 10.0);
  EXPECT_EQ(list.name(2), CString(L"12"));
}
