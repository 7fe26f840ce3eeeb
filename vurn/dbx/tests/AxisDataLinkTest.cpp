// The position on an axis as a link action of the older graph: its record,
// older and newer records, and the texts of its table.
#include "LinkActionSupport.h"

#include "AssocAction_AxisData.h"

#include "ztb.h"

#include "db/dbhandle.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using krv::AssocAction_AxisData;

AcGeMatrix3d shifted(double x)
{
  AcGeMatrix3d m;
  m.entry[0][3] = x;
  m.entry[2][1] = 0.5;
  return m;
}

class AxisDataLinkTest : public vurntest::AxisDbTest {};

TEST_F(AxisDataLinkTest, RecordRoundTripsThroughTheRegisteredCreator)
{
  const AcDbObjectId placement = addPoint();
  AssocAction_AxisData from;
  from.setData(12.25, placement, shifted(3));
  from.setName("start");

  plat::MemoryDwgFiler filer;
  ASSERT_EQ(from.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  Adesk::UInt32 version = 0, baseVersion = 0;
  Adesk::Boolean priority = 0;
  filer.readUInt32(&version);
  filer.readUInt32(&baseVersion);
  filer.readBoolean(&priority);
  EXPECT_EQ(version, 2u);
  EXPECT_EQ(baseVersion, 2u);
  EXPECT_EQ(priority, 5);

  filer.rewind();
  const krv::AssocActionPtr made = krv::AssocActionRegistry::instance().create("AxisData_1");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->isA(), "AxisData_1");
  ASSERT_EQ(made->dwgInFields(&filer), Acad::eOk);
  const auto& into = dynamic_cast<const AssocAction_AxisData&>(*made);
  EXPECT_EQ(into.getS(), 12.25);
  EXPECT_EQ(into.getPlacement(), placement);
  EXPECT_TRUE(into.getXform() == shifted(3));
  EXPECT_EQ(into.getName(), "start");
  EXPECT_EQ(static_cast<std::size_t>(filer.tell()), filer.stream().itemCount());
}

// Version 1 kept a text between the station and the matrix.
TEST_F(AxisDataLinkTest, VersionOneDropsItsTextAndKeepsThePlacement)
{
  plat::MemoryDwgFiler filer;
  filer.writeUInt32(1);
  vurntest::writeLinkBase(filer, 7);
  filer.writeDouble(4.5);
  filer.writeString(AcString(L"old"));
  vurntest::writeMatrix(filer, shifted(1));
  filer.writeUInt32(0x12340002);
  filer.rewind();

  AssocAction_AxisData action;
  ASSERT_EQ(action.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(action.getS(), 4.5);
  EXPECT_TRUE(action.getPlacement().isNull());
  EXPECT_TRUE(action.getXform() == shifted(1));
  EXPECT_EQ(action.getPriority(), 7);
}

TEST_F(AxisDataLinkTest, NewerVersionReadsNothingFurther)
{
  plat::MemoryDwgFiler filer;
  filer.writeUInt32(3);
  vurntest::writeLinkBase(filer, 7);
  filer.rewind();
  AssocAction_AxisData action;
  EXPECT_EQ(action.dwgInFields(&filer), Acad::eMakeMeProxy);
  EXPECT_EQ(filer.tell(), 1);
  EXPECT_EQ(vurntest::raisedWith(L"version <= kVersion"), 1);
  EXPECT_EQ(action.getPriority(), 5);
}

TEST_F(AxisDataLinkTest, WrongEndMarkerKeepsWhatWasRead)
{
  AssocAction_AxisData from;
  from.setData(9, AcDbObjectId::kNull, shifted(2));
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(from.dwgOutFields(&filer), Acad::eOk);
  filer.stream().seek(filer.stream().itemCount() - 1);
  filer.writeUInt32(0x12340001);
  filer.rewind();

  AssocAction_AxisData action;
  EXPECT_EQ(action.dwgInFields(&filer), Acad::eMakeMeProxy);
  EXPECT_EQ(vurntest::raisedWith(L"magic == kMagic"), 1);
  EXPECT_EQ(action.getS(), 9);
  EXPECT_TRUE(action.getXform() == shifted(2));
}

// A record cut short inside the matrix ends with the filer's status, not
// as a proxy and not as success.
TEST_F(AxisDataLinkTest, ShortRecordAnswersTheFilerStatus)
{
  plat::MemoryDwgFiler filer;
  filer.writeUInt32(2);
  vurntest::writeLinkBase(filer, 5);
  filer.writeDouble(1);
  filer.writeSoftPointerId(AcDbObjectId::kNull);
  filer.writeDouble(1);
  filer.rewind();
  AssocAction_AxisData action;
  EXPECT_EQ(action.dwgInFields(&filer), Acad::eDwgObjectImproperlyRead);
  EXPECT_EQ(vurntest::raisedWith(L"es == es2"), 1);
  EXPECT_EQ(action.getS(), 1);
}

TEST_F(AxisDataLinkTest, TableTexts)
{
  const AcDbObjectId placement = addPoint();
  ACHAR handle[17] = {};
  placement.handle().getIntoAsciiBuffer(handle);
  AssocAction_AxisData action;
  action.setData(0.1, placement, AcGeMatrix3d::kIdentity);
  const vurntest::DisplayPairs expected = {
      {"priority", "5"},
      {"name", ""},
      {"s", "0.10000000000000001"},
      {"placement", krv::toNarrow(handle)},
      {"xform_at_s", "AcGeMatrix3d:\n  1  0  0  0\n  0  1  0  0\n  0  0  1  0\n  0  0  0  1\n"}};
  EXPECT_EQ(vurntest::displayOf(action), expected);
  EXPECT_NE(expected[3].second, "0");

  action.setS(2.0);
  EXPECT_EQ(vurntest::displayOf(action)[2].second, "2");
  action.setS(-std::numeric_limits<double>::infinity());
  EXPECT_EQ(vurntest::displayOf(action)[2].second, "-inf");
}

}  // namespace
