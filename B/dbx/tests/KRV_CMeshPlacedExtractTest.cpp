/*
 * Checks how a stirrup mesh finds its extract, a barmark with the same label held by the position
 * manager, and how it derives its bar count from it. The fixture builds the mesh and a matching
 * barmark but adds neither to the manager; each test adds the barmark first. The manager is shared
 * state that refers to these objects, so the tests take them out again before TearDown deletes
 * them.
 */
#include "KRV_CBarMarkTestSupport.h"
#include "KRV_CCPRMTestSupport.h"
#include "KRV_CMeshPlacedTestSupport.h"

#include "KRV_CMesh.h"
#include "KRV_CPM.h"

#include <gtest/gtest.h>

namespace {

using Access = KRV_CMeshPlacedTestAccess;

class MeshPlacedExtract : public BarMarkDbTest {
protected:
  void SetUp() override
  {
    BarMarkDbTest::SetUp();
    field = new KRV_CAcMeshField;
    Access::meshType(*field).m_Type = L"Q257-B";
    Access::isAStirrup(*field) = 1;
    Access::makeRows(*field, 1, 1);
    const double length = 5.0, width = 2.0;
    mesh().initGeoPL(nullptr, &length, &width, nullptr, nullptr, nullptr, nullptr);
    mesh().setLabel(L"M1");
    barMark = newBarMark();
    barMark->getLabelNc() = L"M1";
    barMark->setSMTypeDBX(L"Q257-B");
    // This spacing divides the mesh's 5.0 by 2.0 in the counts below.
    barMark->setSMLength(0.5);
  }
  void TearDown() override
  {
    delete field;
    delete barMark;
    KRV_CMeshPlaced::destroyPM();
    BarMarkDbTest::TearDown();
  }
  KRV_CMeshPlaced& mesh() { return Access::mesh(*field, 0, 0); }

  KRV_CAcMeshField* field = nullptr;
  KRV_CBarMark* barMark = nullptr;
};

}  // namespace

TEST_F(MeshPlacedExtract, AStirrupMeshCountsTheBarsOfItsExtractAndKeepsItsLabel)
{
  // The label and type already match, but without the barmark in the manager there is nothing to
  // find.
  EXPECT_EQ(mesh().getExtract(), nullptr);
  ASSERT_TRUE(krv_getPM()->add(barMark));
  EXPECT_EQ(mesh().getExtract(), barMark);
  // Bars across the length: the real length over the bar spacing length.
  EXPECT_DOUBLE_EQ(mesh().getTotalNr(L"M1"), 10.0);
  EXPECT_EQ(mesh().getTotalNr(L"M2"), 0.0);
  // The type through which the call is made matters: by way of the base class the multiplier
  // includes the 10 bars, on the mesh itself it does not.
  EXPECT_DOUBLE_EQ(static_cast<const KRV_CMeshBarBase&>(mesh()).getRealMulti(-1, 0),
                   10.0 * mesh().getRealMulti(-1, 0));
  barMark->setSMLongDBX(1);
  // The long switch exchanges the side that is divided: 2.0 / 0.5 = 4 bars.
  EXPECT_DOUBLE_EQ(mesh().getTotalNr(L"M1"), 4.0);
  // A barmark without a bar spacing length stands for no bars (not for
  // infinitely many).
  barMark->setSMLength(0.0);
  EXPECT_EQ(mesh().getTotalNr(L"M1"), 0.0);
  barMark->setSMLength(0.5);

  // The mesh joins its extract's label, which stays.
  EXPECT_EQ(mesh().correctPM(nullptr), 1);
  EXPECT_EQ(mesh().getLabel(), CString(L"M1"));
  EXPECT_TRUE(krv_getPM()->contains(&mesh()));
  // The barmark and the mesh that has just joined it.
  EXPECT_EQ(krv_getPM()->countOfLabel(L"M1"), 2);
  krv_getPM()->remove(&mesh());
  krv_getPM()->remove(barMark);
}

TEST_F(MeshPlacedExtract, AChangedLabelIsFollowedToItsExtract)
{
  mesh().setLabel(L"M7");
  barMark->getLabelNc() = L"M8";
  ASSERT_TRUE(krv_getPM()->add(barMark));
  // The pair names the new label first and the old one second, so M7 on the mesh becomes M8, the
  // label of the barmark.
  KRV_CAcMeshField::addLabel2Change({CString(L"M8"), CString(L"M7")});
  EXPECT_EQ(mesh().correctPM(nullptr), 1);
  // The list of changes is static and would otherwise relabel meshes in later tests.
  KRV_CAcMeshField::clearLabels2Change();
  EXPECT_EQ(mesh().getLabel(), CString(L"M8"));
  EXPECT_TRUE(krv_getPM()->contains(&mesh()));
  krv_getPM()->remove(&mesh());
  krv_getPM()->remove(barMark);
}

TEST_F(MeshPlacedExtract, InTheMeshPositionViewTheDetailFrameAroundTheMeshDecidesTheBars)
{
  registerCPRMClasses();
  ASSERT_TRUE(krv_getPM()->add(barMark));
  Access::meshView(*field) = 3;
  // No frame around the mesh: its real length.
  EXPECT_DOUBLE_EQ(mesh().getTotalNr(L"M1"), 10.0);
  // The mesh is 5.0 by 2.0 near the origin, so the frame from 20 to 30 misses it and the one from
  // -1 to 9 encloses it. The far frame goes into the list first and must be passed over.
  const AcDbObjectId far = append(new KRV_CCPRMFrame(rectangle(20, 20, 30, 30), L"A"));
  const AcDbObjectId around = append(new KRV_CCPRMFrame(rectangle(-1, -1, 9, 9), L"B"));
  for (const AcDbObjectId& id : {far, around}) {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    KRV_CCPRMFrame::addToFrameList(KRV_CCPRMFrame::cast(obj));
    obj->close();
  }
  // A frame without layings around the mesh: no bars.
  EXPECT_EQ(mesh().getTotalNr(L"M1"), 0.0);
  // Other views keep the real length.
  Access::meshView(*field) = 0;
  // Both frames are still listed, so the change from 0 back to 10 comes from the view alone.
  EXPECT_DOUBLE_EQ(mesh().getTotalNr(L"M1"), 10.0);
  krv_getPM()->remove(barMark);
}
