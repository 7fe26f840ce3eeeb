/*
 * Drives KRV_CImage::DrawLine down its three routes: into an attached element list, to the
 * companion's mesh field when the image is set to paint, or nowhere but the returned end point.
 * Painter stands in for the companion and records what reaches it. PainterScope installs it
 * through a static pointer, so an image that paints must be destroyed while the scope is still
 * alive.
 */
#include "KRV_CImage.h"

#include "krvb_companion.h"

#include "krvelem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <vector>

struct KRV_CImageTestAccess {
  static void paintInto(KRV_CImage& image) { image.m_UseProtExt = 1; }
  static const double* ptMin(const KRV_CImage& image) { return image.m_PtMin; }
};

namespace {

struct Painter : KRV_CMeshField2ARX {
  void createProjectData(KRV_CAllLima*) override {}
  void releaseProjectData(void**) override {}
  int diameterToPopup(KRV_CListenMatte_DCL*, double) override { return 0; }
  void reportUnlistedDiameter(double, double) override {}
  double popupToDiameter(KRV_CListenMatte_DCL*, int) override { return 0.0; }
  void fillStliTab(KRV_CStliTab*) override {}
  int getWipeOutMode() override { return 0; }
  void initMesh(KRV_CMesh*, const CString*, const CString*, const double*, const double*) override {}
  // The element is stored by value, so tests can inspect it after DrawLine has returned, however
  // long the passed pointer stays valid.
  void drawImageElem(KRV_CImage* image, short colour, const KRV_CElemDiam* element) override
  {
    painted.push_back(*element);
    colours.push_back(colour);
    lastImage = image;
  }
  void endImage(KRV_CImage* image) override { ended.push_back(image); }
  std::vector<KRV_CElemDiam> painted;
  std::vector<short> colours;
  std::vector<KRV_CImage*> ended;
  KRV_CImage* lastImage = nullptr;
};

// The pointer is process-wide: destruction resets it to null rather than to an earlier value, so
// scopes must not be nested.
struct PainterScope {
  PainterScope() { krv::reinf::CompanionExtensions::meshField = &painter; }
  ~PainterScope() { krv::reinf::CompanionExtensions::meshField = nullptr; }
  Painter painter;
};

AcGePoint3d endOf(const KRV_CElemDiam& element)
{
  return AcGePoint3d(element.m_Elem.lin.ep[0], element.m_Elem.lin.ep[1], element.m_Elem.lin.ep[2]);
}

}  // namespace

TEST(ListMeshImage, RecordsBarsInDrawingOrderWithDiameterAndKind)
{
  std::list<KRV_CElemDiam> elems;
  KRV_CImage image(&elems);
  AcGePoint3d end;
  // Length 2 at angle pi/2 from (1, 1) adds about 0 to x and 2 to y, giving (1, 3). The cosine is
  // not exactly zero in doubles, hence isEqualTo with its tolerance.
  image.DrawLine(AcGePoint3d(1.0, 1.0, 0.0), M_PI / 2, 2.0, 7, end, 0.008, 1);
  EXPECT_TRUE(end.isEqualTo(AcGePoint3d(1.0, 3.0, 0.0)));
  image.DrawLine(AcGePoint3d(0.0, 0.0, 0.0), 0.0, 0.0, 7, end, 0.006, 2);
  EXPECT_TRUE(end.isEqualTo(AcGePoint3d(0.0, 0.0, 0.0)));
  ASSERT_EQ(elems.size(), 2u);
  // Appending to a std::list leaves references valid, so this one can serve as the source of a
  // later DrawElem into the same list.
  const KRV_CElemDiam& first = elems.front();
  EXPECT_EQ(first.m_Diam, 0.008);
  EXPECT_EQ(first.m_Kind, 1);
  EXPECT_EQ(first.m_Elem.sp[1], 1.0);
  EXPECT_TRUE(endOf(first).isEqualTo(AcGePoint3d(1.0, 3.0, 0.0)));
  // A zero-length bar is kept, ending where it starts.
  EXPECT_EQ(elems.back().m_Kind, 2);
  EXPECT_TRUE(endOf(elems.back()).isEqualTo(AcGePoint3d(0.0, 0.0, 0.0)));
  // Elements are copied in.
  image.DrawElem(3, &first);
  EXPECT_EQ(elems.size(), 3u);
  EXPECT_EQ(elems.back().m_Diam, 0.008);
}

TEST(ListMeshImage, WithoutListOrPictureOnlyEndPointsAreAnswered)
{
  PainterScope scope;
  {
    // The inner block destroys the image before the checks below, so they also cover an endImage
    // call on destruction.
    KRV_CImage image(nullptr);
    AcGePoint3d end;
    image.DrawLine(AcGePoint3d(0.0, 0.0, 0.0), 0.0, 1.5, 1, end, 0.01, 0);
    EXPECT_TRUE(end.isEqualTo(AcGePoint3d(1.5, 0.0, 0.0)));
    image.SetPtMin(1.0, 2.0, 3.0);
    EXPECT_EQ(KRV_CImageTestAccess::ptMin(image)[2], 3.0);
    EXPECT_EQ(image.IsImage(), 0);
  }
  EXPECT_TRUE(scope.painter.painted.empty());
  EXPECT_TRUE(scope.painter.ended.empty());
}

TEST(ListMeshImage, APaintedPictureGoesToTheCompanionUnlessAListIsAttached)
{
  PainterScope scope;
  // Kept only to compare addresses once the image is gone; it is not dereferenced.
  KRV_CImage* painted = nullptr;
  {
    KRV_CImage image(nullptr);
    KRV_CImageTestAccess::paintInto(image);
    painted = &image;
    AcGePoint3d end;
    image.DrawLine(AcGePoint3d(0.0, 0.0, 0.0), 0.0, 2.0, 5, end, 0.012, 1);
    ASSERT_EQ(scope.painter.painted.size(), 1u);
    EXPECT_EQ(scope.painter.colours[0], 5);
    EXPECT_EQ(scope.painter.lastImage, &image);
    EXPECT_TRUE(endOf(scope.painter.painted[0]).isEqualTo(AcGePoint3d(2.0, 0.0, 0.0)));
    EXPECT_TRUE(scope.painter.ended.empty());
  }
  ASSERT_EQ(scope.painter.ended.size(), 1u);
  EXPECT_EQ(scope.painter.ended[0], painted);

  std::list<KRV_CElemDiam> elems;
  {
    KRV_CImage image(&elems);
    KRV_CImageTestAccess::paintInto(image);
    AcGePoint3d end;
    image.DrawLine(AcGePoint3d(0.0, 0.0, 0.0), 0.0, 2.0, 5, end, 0.012, 1);
  }
  EXPECT_EQ(elems.size(), 1u);
  // Still the one element from the first image: the attached list took the second bar although
  // painting was switched on.
  EXPECT_EQ(scope.painter.painted.size(), 1u);
}
