// The axis on screen: the dash-dot line, the circled name at the start of
// the axis, the display switches, the grips and erasing without and with
// the companion's extension, and the snap points of placed elements.
#include "CompanionDouble.h"
#include "DrawingCopies.h"
#include "PlacementSupport.h"

#include "structuralsystem.h"
#include "system.h"

#include "db/dbline.h"
#include "db/dbsymtb.h"
#include "gi/displaylist.h"
#include "gi/girecorder.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

namespace {

using krv::KRV_VURN_Axis;

class AxisDisplayTest : public vurntest::AxisDbTest {
protected:
  void SetUp() override
  {
    AxisDbTest::SetUp();
    const AcDbObjectId nameDict = docsample::makeDatabase(db, L"VAVAZ");
    ASSERT_TRUE(docsample::addSystemParameters(db, nameDict));
    ASSERT_TRUE(docsample::addRecords(db));
    krv::SystemManager::instance().initFromDatabase(db);
    system = krv::SystemManager::instance().getSystemByName(db, L"VAVAZ");
    ASSERT_TRUE(system);
    for (unsigned s : {0u, 270u, 271u}) system->visSettings().setSwitch(s, 1);

    AcDbLinetypeTable* table = nullptr;
    ASSERT_EQ(db->getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbLinetypeTableRecord;
    record->setName(L"STRICHPUNKT");
    ASSERT_EQ(table->add(dashDot, record), Acad::eOk);
    record->close();
    table->close();
  }

  // An axis along x from (10, 0, 0) to (20, 0, 0).
  AcDbObjectId axis(KRV_VURN_Axis::Type type, const char* name, AcDbObjectId primary = AcDbObjectId::kNull)
  {
    auto* axis = new KRV_VURN_Axis;
    axis->setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
    axis->setType(type);
    if (type == KRV_VURN_Axis::T_PRIMARY) {
      axis->setPrimaryAxisName(name);
    } else {
      axis->setSecondaryAxisName(name[0]);
      axis->setPrimaryAxisId(primary);
    }
    axis->appendAtStartOrEnd(
        KRV_VURN_Axis::createSegment(boost::make_shared<AcDbLine>(AcGePoint3d(10, 0, 0), AcGePoint3d(20, 0, 0))), 3);
    return append(axis);
  }

  plat::gi::DisplayList draw(const AcDbObjectId& id)
  {
    plat::gi::RecorderOptions options;
    options.database = id.database();
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    AcDbEntity* entity = nullptr;
    EXPECT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);
    if (!entity) return {};
    recorder.draw(entity);
    entity->close();
    return recorder.displayList();
  }

  static std::vector<std::wstring> texts(const plat::gi::DisplayList& list)
  {
    std::vector<std::wstring> out;
    for (const auto& e : list)
      if (const auto* t = std::get_if<plat::gi::Text>(&e.primitive)) out.push_back(t->text);
    return out;
  }

  boost::shared_ptr<krv::System> system;
  AcDbObjectId dashDot;
};

TEST_F(AxisDisplayTest, DashDotLineAndTheCircledNameAtTheStart)
{
  const plat::gi::DisplayList list = draw(axis(KRV_VURN_Axis::T_PRIMARY, "A1"));
  const plat::gi::Polyline* line = nullptr;
  const plat::gi::Arc* circle = nullptr;
  const plat::gi::DisplayEntry* lineEntry = nullptr;
  for (const auto& e : list) {
    if (const auto* p = std::get_if<plat::gi::Polyline>(&e.primitive)) {
      line = p;
      lineEntry = &e;
    }
    if (const auto* a = std::get_if<plat::gi::Arc>(&e.primitive)) circle = a;
  }
  ASSERT_TRUE(line);
  EXPECT_EQ(lineEntry->traits.linetype, dashDot);
  EXPECT_EQ(lineEntry->traits.linetypeScale, 0.1);
  const krv::ColourRGBA colour = system->visSettings().getColour(251);
  EXPECT_EQ(lineEntry->traits.color.red(), static_cast<Adesk::UInt8>(colour.red * 255));
  EXPECT_EQ(texts(list), std::vector<std::wstring>{L"A1"});
  ASSERT_TRUE(circle);
  const double radius = circle->major.length();
  // The label's text extents, measured as the axis measures them.
  plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  krv::AcadViewportDraw facade(recorder.viewportDraw(0));
  facade.textSize(system->visSettings().getSize(4));
  facade.textAttachment(AcDbMText::kMiddleCenter);
  const AcGeVector2d extents = facade.textExtents(L"A1");
  EXPECT_NEAR(radius, 0.75 * std::max(extents.x, extents.y), 1e-9);
  EXPECT_TRUE(circle->center.isEqualTo(AcGePoint3d(10 - radius * 10, 0, 0)) ||
              circle->center.isEqualTo(AcGePoint3d(10 - radius, 0, 0)));
}

TEST_F(AxisDisplayTest, SwitchesAndSecondaryLabels)
{
  const AcDbObjectId primary = axis(KRV_VURN_Axis::T_PRIMARY, "A1");
  const AcDbObjectId secondary = axis(KRV_VURN_Axis::T_SECONDARY, "B", primary);
  EXPECT_EQ(texts(draw(secondary)), std::vector<std::wstring>{L"A1.B"});

  system->visSettings().setSwitch(271, 0);
  const plat::gi::DisplayList noLabel = draw(primary);
  EXPECT_TRUE(texts(noLabel).empty());
  EXPECT_FALSE(noLabel.empty());

  system->visSettings().setSwitch(270, 0);
  EXPECT_TRUE(draw(primary).empty());
}

// Secondary axes naming one another as their primary, round in a circle of
// two or three, in either copy of the drawing: the walk along the primary
// links stops, no primary name is found, the label shows "?" and the
// letter, and the copy saves again.
TEST_F(AxisDisplayTest, ACircleOfPrimaryLinksNamesNoPrimaryAxis)
{
  for (const int size : {2, 3}) {
    SCOPED_TRACE(size);
    const char* const letters[] = {"A", "B", "C"};
    std::vector<AcDbObjectId> ids;
    for (int i = 0; i < size; ++i) ids.push_back(axis(KRV_VURN_Axis::T_SECONDARY, letters[i]));
    for (int i = 0; i < size; ++i) {
      KRV_VURN_Axis* secondary = nullptr;
      ASSERT_EQ(acdbOpenObject(secondary, ids[i], AcDb::kForWrite), Acad::eOk);
      secondary->setPrimaryAxisId(ids[(i + 1) % size]);
      secondary->close();
    }
    for (const drawingcopies::Format format : drawingcopies::kFormats) {
      SCOPED_TRACE(drawingcopies::formatName(format));
      std::unique_ptr<TestDatabase> copy = drawingcopies::reopened(*db, format, {KRV_VURN_Axis::desc()});
      acdbHostApplicationServices()->setWorkingDatabase(copy.get());
      krv::SystemManager::instance().initFromDatabase(copy.get());
      const boost::shared_ptr<krv::System> copied = krv::SystemManager::instance().getSystemByName(copy.get(), L"VAVAZ");
      ASSERT_TRUE(copied);
      for (unsigned s : {0u, 270u, 271u}) copied->visSettings().setSwitch(s, 1);
      for (int i = 0; i < size; ++i) {
        const AcDbObjectId id = drawingcopies::idIn(*copy, ids[i]);
        KRV_VURN_Axis* secondary = nullptr;
        ASSERT_EQ(acdbOpenObject(secondary, id, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(secondary->getPrimaryAxisId(), drawingcopies::idIn(*copy, ids[(i + 1) % size]));
        EXPECT_FALSE(secondary->primaryAxisName());
        EXPECT_EQ(secondary->fullyQualifiedAxisName(), "");
        secondary->close();
        EXPECT_EQ(texts(draw(id)), std::vector<std::wstring>{std::wstring(L"?.") + wchar_t(L'A' + i)});
      }
      for (const drawingcopies::Format again : drawingcopies::kFormats)
        drawingcopies::reopened(*copy, again, {KRV_VURN_Axis::desc()});
      acdbHostApplicationServices()->setWorkingDatabase(db);
    }
  }
}

TEST_F(AxisDisplayTest, ErasingAndGripsNeedTheCompanion)
{
  const AcDbObjectId id = axis(KRV_VURN_Axis::T_PRIMARY, "A1");
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForWrite), Acad::eOk);
  auto* axis = KRV_VURN_Axis::cast(object);
  AcDbGripDataPtrArray grips;
  EXPECT_EQ(axis->getGripPoints(grips, 1.0, 1, AcGeVector3d::kZAxis, 0), Acad::eNotApplicable);
  EXPECT_EQ(axis->erase(), Acad::eNotApplicable);
  EXPECT_FALSE(axis->isErased());
  {
    vurntest::AxisExtension companion;
    EXPECT_EQ(axis->getGripPoints(grips, 1.0, 1, AcGeVector3d::kZAxis, 0), Acad::eOk);
    EXPECT_EQ(companion.grips, 1);
    for (AcDbGripData* g : grips) delete g;
    grips.setLogicalLength(0);
    EXPECT_EQ(axis->erase(), Acad::eOk);
    EXPECT_EQ(companion.erases, 1);
  }
  object->close();
}

}  // namespace
