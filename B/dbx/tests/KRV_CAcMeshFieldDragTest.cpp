// The bars and dimensions of a mesh field while it is dragged: its edited
// drawing mesh or the drawing mesh of its mesh type, and how the dragged
// picture ends.
#include "KRV_CAcMeshFieldDrawTestSupport.h"
#include "KRV_CAcMeshFieldFileTestSupport.h"
#include "KRV_CDrawingMeshTestSupport.h"

#include "KRV_CAllLima.h"
#include "KRV_CDrawingMesh.h"
#include "KRV_CMeshParam.h"
#include "KRV_CMeshStyle.h"

#include "KRV_CDrawScaler.h"

#include "db/dbopen.h"
#include "gi/girecorder.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace {

using Access = KRV_CAcMeshFieldDrawTestAccess;
using MeshAccess = KRV_CMeshDrawTestAccess;

constexpr Adesk::Int16 kMeshColour = 1;
constexpr Adesk::Int16 kBarColour = 2;
constexpr Adesk::Int16 kDimColour = 3;

// Five equal y-bars at x = 0.10, 0.25, 0.40, 0.55, 0.70 of a mesh 0.8 wide
// and 2.0 long.
std::unique_ptr<KRV_CDrawingMesh> fiveBars(const KRV_CAcMeshField* field)
{
  auto mesh = std::make_unique<KRV_CDrawingMesh>(field);
  for (int i = 0; i < 5; ++i) {
    KRV_CPtsDiam bar;
    bar.m_start.set(0.1 + 0.15 * i, 0.0, 0.0);
    bar.m_end.set(0.1 + 0.15 * i, 2.0, 0.0);
    bar.m_diameter = 0.008;
    mesh->appendBar(0, bar);
  }
  return mesh;
}

struct Drawn {
  std::vector<std::pair<std::vector<AcGePoint3d>, Adesk::Int16>> polylines;
  std::vector<std::wstring> texts;
};

class MeshFieldDragTest : public MeshFieldStyleDbTest {
protected:
  void SetUp() override
  {
    MeshFieldStyleDbTest::SetUp();
    owned = std::make_unique<KRV_CAcMeshField>();
    f = owned.get();
    setLineColour(KRV_CMSEnums::kLnMesh0, kMeshColour);
    setLineColour(KRV_CMSEnums::kLnDrawingMeshBar, kBarColour);
    setLineColour(KRV_CMSEnums::kLnDrawingMeshDim, kDimColour);
    Access::styleId(*f) = standardStyle();
    Access::width(*f) = 0.8;
    Access::length(*f) = 2.0;
    Access::ptInsert(*f).set(10, 20, 0);
    Access::setRows(*f, {{{L"M1", 2.0, 0.8}}});
    KRV_CMesh& type = Access::mesh(*f);
    type.m_Type = L"ZM1";
    type.m_KindOfMesh = KRV_MeshInfo::kDrawingMesh;
    type.m_MaxWidth = 0.8;
    type.m_MaxLength = 2.0;
    KRV_CMeshParam::instanceNc(nullptr)->getAllLimaNc().drawingMeshes()[L"ZM1"] = fiveBars(nullptr);
  }

  void TearDown() override
  {
    owned.reset();
    MeshFieldStyleDbTest::TearDown();
  }

  void setLineColour(KRV_CMSEnums::LineName kind, Adesk::Int16 colour)
  {
    KRV_CMeshStyle* style = nullptr;
    ASSERT_EQ(acdbOpenObject(style, standardStyle(), AcDb::kForWrite), Acad::eOk);
    KRV_CStyleLine line = style->getMSLine(kind);
    line.m_Color = colour;
    style->setMSLine(kind, line);
    style->close();
  }

  // What the field draws while dragged, in model coordinates.
  Drawn drag()
  {
    plat::gi::RecorderOptions options;
    options.database = db;
    options.dragging = true;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    recorder.draw(f);
    const AcGeMatrix3d toModel = KRV_CDrawScaler::getScaleMatrixInverse();
    Drawn drawn;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList()) {
      if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive)) drawn.texts.push_back(text->text);
      const auto* polyline = std::get_if<plat::gi::Polyline>(&entry.primitive);
      if (!polyline) continue;
      std::vector<AcGePoint3d> points;
      for (const AcGePoint3d& p : polyline->points) points.push_back(toModel * p);
      if (polyline->closed) points.push_back(points.front());
      drawn.polylines.emplace_back(points, entry.traits.color.colorIndex());
    }
    return drawn;
  }

  static std::size_t count(const Drawn& drawn, Adesk::Int16 colour)
  {
    std::size_t n = 0;
    for (const auto& p : drawn.polylines) n += p.second == colour ? 1 : 0;
    return n;
  }

  // The closed rectangle of the field's corners.
  static bool hasOutline(const Drawn& drawn)
  {
    const std::vector<AcGePoint3d> rect = {AcGePoint3d(10, 20, 0), AcGePoint3d(10.8, 20, 0), AcGePoint3d(10.8, 22, 0),
                                           AcGePoint3d(10, 22, 0), AcGePoint3d(10, 20, 0)};
    for (const auto& p : drawn.polylines) {
      if (p.first.size() != rect.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < rect.size(); ++i) same = same && p.first[i].distanceTo(rect[i]) < 1e-9;
      if (same) return true;
    }
    return false;
  }

  std::unique_ptr<KRV_CAcMeshField> owned;
  KRV_CAcMeshField* f = nullptr;  // the field owned
};

}  // namespace

TEST_F(MeshFieldDragTest, ADrawingMeshTypeDragsItsDimensionsButNotItsBars)
{
  // With its dimensions shown, the first mesh lays out the drawing mesh of
  // the type: the spacing and diameter dimensions come along, the bars not.
  MeshAccess::drawZMDim(*f) = Adesk::kTrue;
  Drawn drawn = drag();
  EXPECT_TRUE(hasOutline(drawn));
  EXPECT_EQ(count(drawn, kBarColour), 0u);
  EXPECT_GT(count(drawn, kDimColour), 0u);
  // One diameter dimension, and the spacings: first edge, the four equal
  // ones, last edge.
  ASSERT_EQ(drawn.texts.size(), 4u);
  EXPECT_EQ(drawn.texts[0].rfind(L"%%c8 l=", 0), 0u);
  EXPECT_EQ(drawn.texts[1], L"10");
  EXPECT_EQ(drawn.texts[2], L"4*15");
  EXPECT_EQ(drawn.texts[3], L"10");
  // The dimension lines lie at the dragged field.
  for (const auto& p : drawn.polylines)
    for (const AcGePoint3d& point : p.first) {
      EXPECT_GT(point.x, 9.0);
      EXPECT_GT(point.y, 19.0);
    }
  EXPECT_EQ(MeshAccess::dims(*f).size(), 4u);

  // Without dimensions only the outline; a list mesh or a standard mesh
  // draws nothing more either.
  MeshAccess::drawZMDim(*f) = Adesk::kFalse;
  drawn = drag();
  EXPECT_TRUE(hasOutline(drawn));
  EXPECT_EQ(drawn.polylines.size(), 1u);
  EXPECT_TRUE(drawn.texts.empty());
  MeshAccess::drawZMDim(*f) = Adesk::kTrue;
  for (KRV_MeshInfo::KindOfMesh kind : {KRV_MeshInfo::kListMesh, KRV_MeshInfo::kStandardMesh}) {
    Access::mesh(*f).m_KindOfMesh = kind;
    drawn = drag();
    EXPECT_EQ(drawn.polylines.size(), 1u) << kind;
    EXPECT_TRUE(drawn.texts.empty()) << kind;
  }
}

TEST_F(MeshFieldDragTest, AFieldWithAnEditedDrawingMeshStillShowsItsOutline)
{
  // The edited drawing mesh neither draws its bars while dragged nor is
  // dimensioned: the field's outline is what is seen of it. The companion
  // draws only for fields without an edited drawing mesh.
  RecordingMeshFieldExt ext;
  const MeshFieldExtScope scope(&ext);
  MeshAccess::drawingMesh(*f) = fiveBars(f).release();
  MeshAccess::drawZMDim(*f) = Adesk::kTrue;
  const Drawn drawn = drag();
  EXPECT_TRUE(hasOutline(drawn));
  EXPECT_EQ(drawn.polylines.size(), 1u);
  EXPECT_EQ(count(drawn, kMeshColour), 1u);
  EXPECT_TRUE(drawn.texts.empty());
  EXPECT_TRUE(ext.calls.empty());
  EXPECT_TRUE(MeshAccess::dims(*f).empty());
}

TEST_F(MeshFieldDragTest, TheDraggedPictureEndsLikeAnyOtherEvenWhenItFails)
{
  struct Failing : RecordingMeshFieldExt {
    void onDragging(KRV_CAcMeshField* f, AcGiCommonDraw* d) override
    {
      RecordingMeshFieldExt::onDragging(f, d);
      throw std::runtime_error("companion failed");
    }
  } ext;
  const MeshFieldExtScope scope(&ext);
  MeshAccess::drawZMDim(*f) = Adesk::kTrue;
  f->setDraw4PolymeshDlg(1);
  const Drawn drawn = drag();
  // What was drawn before stays; the dimensions after the failure are not
  // drawn, and the field is no longer drawn for the polygon dialog.
  EXPECT_EQ(ext.calls, std::vector<std::string>{"dragging"});
  EXPECT_TRUE(hasOutline(drawn));
  EXPECT_TRUE(drawn.texts.empty());
  EXPECT_EQ(f->getDraw4PolymeshDlg(), 0);
}
