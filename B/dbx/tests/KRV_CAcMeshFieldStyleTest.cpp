// The mesh style of a mesh field and what a purge keeps for it.
#include "RcParamTestSupport.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CMeshStyle.h"
#include "krvb_drawnlinks.h"

#include "KRV_VUVTransactionManager.h"

#include "filer/memorydwgfiler.h"
#include "win/guid.h"

#include <gtest/gtest.h>

namespace {

class MeshFieldStyle : public RcParamDbTest {
protected:
  // The base set-up comes first, then the style class is registered, so the tests can count on it
  // when they look up or open a style.
  void SetUp() override
  {
    RcParamDbTest::SetUp();
    KRV_CMeshStyle::rxInit();
  }
  void TearDown() override
  {
    // The companion pointer belongs to the class, while the companions live on a test's stack.
    // Clearing it here also covers a test that an ASSERT leaves early and one that does not reset
    // it itself.
    KRV_CAcMeshField::setProtExt(nullptr);
    RcParamDbTest::TearDown();
  }
};

// Every override is empty or returns zero, so what the tests see change comes from a companion
// being present, not from anything it computes.
struct Companion : KRV_CMeshField2ARX {
  void createProjectData(KRV_CAllLima*) override {}
  void releaseProjectData(void**) override {}
  int diameterToPopup(KRV_CListenMatte_DCL*, double) override { return 0; }
  void reportUnlistedDiameter(double, double) override {}
  double popupToDiameter(KRV_CListenMatte_DCL*, int) override { return 0.0; }
  void fillStliTab(KRV_CStliTab*) override {}
  int getWipeOutMode() override { return 0; }
  void initMesh(KRV_CMesh*, const CString*, const CString*, const double*, const double*) override {}
};

}  // namespace

TEST_F(MeshFieldStyle, FieldOpensItsStyleAndPurgeKeepsItsLinetypesAndTextStyles)
{
  KRV_CAcMeshField field;
  // No style of its own and no companion: none.
  EXPECT_EQ(field.getMS(), nullptr);
  plat::MemoryDwgFiler nothing;
  field.dwgOutFieldsPurge(&nothing);
  nothing.rewind();
  AcDbHardPointerId none;
  EXPECT_NE(nothing.readHardPointerId(&none), Acad::eOk);

  const AcDbObjectId id = get_MeshStyleObj(L"KRVI25", db, nullptr);
  ASSERT_FALSE(id.isNull());
  field.setMeshStyle(id);
  const KRV_CMeshStyle* style = field.getMS();
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->objectId(), id);
  EXPECT_NE(field.getMSNc(), nullptr);

  AcDbObjectIdArray linetypes, textStyles;
  style->getAllLinetypes(linetypes);
  style->getAllTextstyles(textStyles);
  // Guards the loop below: with two empty lists it would compare nothing and still pass.
  ASSERT_GT(linetypes.length() + textStyles.length(), 0);
  plat::MemoryDwgFiler dwg;
  field.dwgOutFieldsPurge(&dwg);
  dwg.rewind();
  // The order counts: all linetype ids are read first, then all text style ids, each list in its
  // own sequence.
  for (const AcDbObjectIdArray* ids : {&linetypes, &textStyles})
    for (int i = 0; i < ids->length(); ++i) {
      AcDbHardPointerId read;
      ASSERT_EQ(dwg.readHardPointerId(&read), Acad::eOk);
      EXPECT_EQ(AcDbObjectId(read), (*ids)[i]);
    }
  // A failing read here shows the purge wrote exactly the ids of the two lists and no further one.
  EXPECT_NE(dwg.readHardPointerId(&none), Acad::eOk);

  // An object of another class is no style.
  field.setMeshStyle(db->layerTableId());
  EXPECT_EQ(field.getMS(), nullptr);
  // The cast picks the overload taking a style pointer, where the calls above use the one taking
  // an object id.
  field.setMeshStyle(static_cast<const KRV_CMeshStyle*>(nullptr));
  EXPECT_EQ(field.getMS(), nullptr);

  // With the companion application a field without a style takes the
  // drawing's current one and keeps it.
  Companion companion;
  KRV_CAcMeshField::setProtExt(&companion);
  KRV_CMeshStyle* current = nullptr;
  const AcDbObjectId currentId = get_MeshStyleObj(&current);
  style = field.getMS();
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->objectId(), currentId);
  KRV_CAcMeshField::setProtExt(nullptr);
  // The companion is gone, yet the same pointer comes back, so the earlier look-up must have
  // stored the style in the field.
  EXPECT_EQ(field.getMS(), style);
}

TEST_F(MeshFieldStyle, ADrawKeepsTheStyleOfTheFieldsIdForReadingOnly)
{
  KRV_CAcMeshField field;
  const AcDbObjectId id = get_MeshStyleObj(L"KRVI25", db, nullptr);
  ASSERT_FALSE(id.isNull());
  field.setMeshStyle(id);
  {
    // The draw's transaction holds what its look-ups open.
    KRV_VUVTransactionManager transaction(db);
    // Locals are destroyed in reverse order, so this object ends before the transaction that holds
    // the opened styles.
    const krv::reinf::DrawnLinks draw;
    const KRV_CMeshStyle* style = field.getMS();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->objectId(), id);
    EXPECT_EQ(field.getMS(), style);
    // Writing opens the style for write, kept or not.
    KRV_CMeshStyle* changed = field.getMSNc();
    // The write access yields the same object the draw already read, so pointers obtained earlier
    // in the draw stay usable.
    ASSERT_EQ(changed, style);
    EXPECT_TRUE(changed->isWriteEnabled());
    // A field given another object during the draw answers for that one.
    field.setMeshStyle(db->layerTableId());
    // A kept style may only answer for the id it was found under; returning it regardless of the
    // field's present id would fail here.
    EXPECT_EQ(field.getMS(), nullptr);
    field.setMeshStyle(id);
    EXPECT_EQ(field.getMS(), style);
  }
  field.setMeshStyle(db->layerTableId());
  EXPECT_EQ(field.getMS(), nullptr);
}

TEST_F(MeshFieldStyle, TheClassIdIsTheFieldsOwnWhileTheCompanionIsThere)
{
  KRV_CAcMeshField field;
  CLSID hostId{};
  // Taken before the companion is set, since the id depends on its presence at the time of the
  // call.
  EXPECT_EQ(field.subGetClassID(&hostId), Acad::eOk);
  Companion companion;
  KRV_CAcMeshField::setProtExt(&companion);
  CLSID companionId{};
  EXPECT_EQ(field.subGetClassID(&companionId), Acad::eOk);
  EXPECT_EQ(plat::guidToString(companionId), L"{0053E7F8-2010-464B-8B6E-E7CF50709974}");
  EXPECT_NE(companionId, hostId);
}
