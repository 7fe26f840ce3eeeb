/*
 * Checks attributes and attribute definitions by themselves, without a drawing: their fields
 * through both formats, the order of their DXF codes, what each of them draws, and which records
 * are refused. Definition and attribute meet where an attribute is filled from a definition and a
 * transform.
 */
#include "EntityFiling.h"

#include "db/dbattr.h"
#include "ge/gemat3d.h"

using namespace entfiling;
using plat::gi::Text;

TEST(AttributeTest, TagFlagsAndTextRoundTrip)
{
  AcDbAttribute attribute(AcGePoint3d(1, 2, 0), L"value", L"TAG");
  attribute.setInvisible(true);
  attribute.setFieldLength(12);
  attribute.setLockPositionInBlock(true);
  attribute.setVerticalMode(AcDb::kTextTop);
  for (const auto& copy : {dwgCopy(attribute), dxfCopy(attribute)}) {
    EXPECT_STREQ(copy->tagConst(), L"TAG");
    EXPECT_STREQ(copy->textStringConst(), L"value");
    EXPECT_TRUE(copy->isInvisible());
    EXPECT_FALSE(copy->isConstant());
    EXPECT_EQ(copy->fieldLength(), 12);
    EXPECT_TRUE(copy->lockPositionInBlock());
    EXPECT_EQ(copy->verticalMode(), AcDb::kTextTop);
  }
  // The text part ends at the normal; the vertical mode goes with the attribute.
  const auto items = dxfItems(attribute);
  const auto own = itemsFrom(items, L"AcDbAttribute");
  // The item just before the attribute's marker, thus the last one of the text part.
  EXPECT_EQ(items[items.size() - own.size() - 1].code, 210);
  EXPECT_EQ(codes(own), (std::vector<int>{100, 280, 2, 70, 73, 74, 280}));
  // The flags under 70: invisible alone gives 1. The item at index 5 is the vertical mode under
  // 74, where 3 stands for top.
  EXPECT_EQ(own[3].value.integer, 1);
  EXPECT_EQ(own[5].value.integer, 3);

  EXPECT_EQ(attribute.setTag(L"TWO WORDS"), Acad::eInvalidInput);
  EXPECT_EQ(attribute.setTag(L""), Acad::eInvalidInput);
  EXPECT_EQ(attribute.setTag(nullptr), Acad::eInvalidInput);
  // The three refused tags, one with a space, one empty and one null, have left the old tag in
  // place.
  EXPECT_STREQ(attribute.tagConst(), L"TAG");
}

TEST(AttributeTest, DefinitionRoundTripAndDrawing)
{
  AcDbAttributeDefinition definition(AcGePoint3d(0, 0, 0), L"default", L"NAME", L"Name?");
  definition.setVerifiable(true);
  definition.setPreset(true);
  for (const auto& copy : {dwgCopy(definition), dxfCopy(definition)}) {
    EXPECT_STREQ(copy->tagConst(), L"NAME");
    EXPECT_STREQ(copy->promptConst(), L"Name?");
    EXPECT_STREQ(copy->textStringConst(), L"default");
    EXPECT_TRUE(copy->isVerifiable());
    EXPECT_TRUE(copy->isPreset());
    EXPECT_FALSE(copy->isInvisible());
  }
  const auto own = itemsFrom(dxfItems(definition), L"AcDbAttributeDefinition");
  EXPECT_EQ(codes(own), (std::vector<int>{100, 280, 3, 2, 70, 73, 280}));
  // Verifiable counts 4 and preset 8 in the flags under 70, which makes 12.
  EXPECT_EQ(own[4].value.integer, 12);

  // A definition shows its tag; a visible attribute its text, an invisible one nothing.
  auto list = drawn(&definition);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(as<Text>(list[0]).text, L"NAME");
  AcDbAttribute attribute;
  ASSERT_EQ(attribute.setAttributeFromBlock(&definition, AcGeMatrix3d::translation(AcGeVector3d(3, 0, 0))),
            Acad::eOk);
  list = drawn(&attribute);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(as<Text>(list[0]).text, L"default");
  // The definition sits at the origin, so the translation by 3 along x is the whole position.
  EXPECT_EQ(as<Text>(list[0]).position, AcGePoint3d(3, 0, 0));
  // The flags come over from the definition along with the text.
  EXPECT_TRUE(attribute.isVerifiable());
  attribute.setInvisible(true);
  EXPECT_TRUE(drawn(&attribute).empty());
  EXPECT_EQ(attribute.setAttributeFromBlock(nullptr, AcGeMatrix3d()), Acad::eNullObjectPointer);
}

TEST(AttributeTest, NewerAndCutRecordsAreRefused)
{
  expectCutRecordsFail(AcDbAttribute(AcGePoint3d(1, 1, 0), L"v", L"T"));
  expectCutRecordsFail(AcDbAttributeDefinition(AcGePoint3d(1, 1, 0), L"v", L"T", L"p"));
  AcDbAttribute attribute(AcGePoint3d(), L"v", L"T");
  plat::MemoryDwgFiler filer(AcDb::kFileFiler);
  // Only the text part is written by the real class; the 2 then stands in place of the attribute's
  // version.
  attribute.AcDbText::dwgOutFields(&filer);
  filer.writeInt16(2);
  filer.rewind();
  AcDbAttribute read;
  EXPECT_EQ(read.dwgInFields(&filer), Acad::eMakeMeProxy);

  AcDbAttributeDefinition definition(AcGePoint3d(), L"v", L"T", L"p");
  plat::MemoryDwgFiler defFiler(AcDb::kFileFiler);
  definition.AcDbText::dwgOutFields(&defFiler);
  defFiler.writeInt16(2);
  defFiler.rewind();
  AcDbAttributeDefinition readDefinition;
  EXPECT_EQ(readDefinition.dwgInFields(&defFiler), Acad::eMakeMeProxy);
  auto items = dxfItems(definition);
  const std::size_t at = items.size() - itemsFrom(items, L"AcDbAttributeDefinition").size() + 1;
  // The definition's version under 280 follows its marker. In DXF a 1 there is already refused.
  items[at].value.integer = 1;
  AcDbAttributeDefinition target;
  EXPECT_EQ(dxfRead(items, target), Acad::eMakeMeProxy);
}
