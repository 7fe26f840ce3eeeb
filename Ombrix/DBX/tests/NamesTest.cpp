// Carpet names: the numbered and the lettered kind, their formats, the
// element filter, and the kind recreated from a record.
#include "CarpetTestSupport.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <memory>

namespace {

// Adds nothing to the fixture and only gives these tests a suite name of their own.
class NamesTest : public CarpetTest {};

CString numberedName(const wchar_t* start, unsigned long number)
{
  // The last argument makes the name begin with the element name, here "E".
  KRV_COMBRIX_CarpetNameNumbered name(L"E", start, true);
  name.setCarpetNumber(number);
  return name.name();
}

TEST_F(NamesTest, NumberedNamesCountOnFromTheirStartText)
{
  // The value shown is start + number - 1, padded to the width of the start text: 7 + 1 - 1 gives
  // 007, and number 2 gives 008.
  EXPECT_EQ(numberedName(L"007", 1), CString(L"E007"));
  EXPECT_EQ(numberedName(L"007", 2), CString(L"E008"));
  EXPECT_EQ(numberedName(L"007", 3), CString(L"E009"));
  EXPECT_EQ(KRV_COMBRIX_CarpetNameNumbered(L"E", L"007", true).startNumber(), CString(L"007"));
  // An empty start text counts from 0 with one digit. Text without a number, as "abc" below, also
  // counts from 0 but keeps its width of three.
  EXPECT_EQ(numberedName(L"", 1), CString(L"E0"));
  EXPECT_EQ(numberedName(L"abc", 1), CString(L"E000"));
  // Not numbered yet: start value - 1.
  EXPECT_EQ(numberedName(L"5", 0), CString(L"E4"));
}

TEST_F(NamesTest, NumberedNameWithoutElementTakesThePrefixOfLayerAndDirection)
{
  // The four prefixes differ, so the result shows which one was picked.
  KRV_COMBRIX_Properties::instance().setNamePrefixes(L"UX", L"UE", L"OX", L"OE");
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet());
  carpet->setLayerAndDirection(true, false);
  auto* name = new KRV_COMBRIX_CarpetNameNumbered(L"E", L"01", false);
  // With start text "01" this gives 1 + 2 - 1 = 2 in two digits. The flags true and false pick the
  // prefix "UE", hence "UE02" below, and the element name "E" is not used.
  name->setCarpetNumber(2);
  KRV_COMBRIX_CarpetDefinition definition(carpettest::rectangle(4, 6), name, AcGeVector2d(0, 1));
  carpet->setDefinition(definition);
  EXPECT_EQ(carpet->fullName(), CString(L"UE02"));
}

TEST_F(NamesTest, LetteredNameFollowsTheDrawingsFormat)
{
  KRV_COMBRIX_Properties& properties = KRV_COMBRIX_Properties::instance();
  properties.setDirectionNames(L"x", L"y");
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet(4, 6, L"D12", 3));
  carpet->setLayerAndDirection(true, true);
  // The first argument is one higher than the format, which is why the loop below passes format +
  // 1.
  properties.setNameFormat(2, 0);  // format 1
  EXPECT_EQ(carpet->fullName(), CString(L"D12.3 Ux"));
  properties.setNameFormat(0, 0);
  EXPECT_EQ(carpet->fullName(), CString(L"U D12.3 x"));
  // Only the flags change here, the first turning U into O and the second x into y. The name
  // follows without being set again.
  carpet->setLayerAndDirection(false, false);
  EXPECT_EQ(carpet->fullName(), CString(L"O D12.3 y"));
  // Formats 0 and 1 make the lettered kind, 2 and 3 the numbered one.
  for (int format : {0, 1, 2, 3}) {
    properties.setNameFormat(format + 1, 0);
    std::unique_ptr<KRV_COMBRIX_CarpetName> made(KRV_COMBRIX_CarpetName::createNameFromIni(L"E", L"1"));
    EXPECT_EQ(dynamic_cast<KRV_COMBRIX_CarpetNameNumbered*>(made.get()) != nullptr, format >= 2);
    // The question whether a start number is needed must agree with the kind that is created, so
    // both are held against the same condition.
    EXPECT_EQ(KRV_COMBRIX_CarpetName::nameFromIniNeedsStartNumber(), format >= 2);
  }
}

TEST_F(NamesTest, ElementFilterAndSameElement)
{
  KRV_COMBRIX_CarpetNameOmbrix lettered(L"E1");
  KRV_COMBRIX_CarpetNameNumbered numbered(L"E1", L"1", true);
  // Both names carry the element "E1", yet a different kind is enough to make them differ.
  EXPECT_FALSE(lettered.isForSameElement(&numbered));
  EXPECT_TRUE(lettered.isForSameElement(std::unique_ptr<KRV_COMBRIX_CarpetName>(lettered.clone()).get()));
  KRV_COMBRIX_PaperSpaceDefinition::Def record;
  EXPECT_TRUE(lettered.showThisCarpet(record));
  // The default record shows the carpet without any element listed. Once this is 0, the set of
  // names decides.
  record.m_allElements = 0;
  // The comparison is case-sensitive, so "e1" does not let "E1" through.
  record.m_elementNames.insert(L"e1");
  EXPECT_FALSE(lettered.showThisCarpet(record));
  record.m_elementNames.insert(L"E1");
  EXPECT_TRUE(numbered.showThisCarpet(record));
}

TEST_F(NamesTest, ReaderRecreatesTheKindOfTheRecord)
{
  KRV_COMBRIX_CarpetNameNumbered numbered(L"E7", L"010", false);
  numbered.setCarpetNumber(4);
  plat::MemoryDwgFiler dwg;
  numbered.dwgOutFields(&dwg);
  dwg.rewind();
  // There is no rewind between this call and dwgInFields, which goes on reading where the creation
  // left the filer. The two must stay in this order.
  std::unique_ptr<KRV_COMBRIX_CarpetName> back(KRV_COMBRIX_CarpetName::createFromFiler(&dwg));
  ASSERT_TRUE(dynamic_cast<KRV_COMBRIX_CarpetNameNumbered*>(back.get()));
  back->dwgInFields(&dwg, 50);
  auto* read = static_cast<KRV_COMBRIX_CarpetNameNumbered*>(back.get());
  EXPECT_EQ(read->carpetNumber(), 4u);
  // The start text "010" comes back as value 10 and width 3, apart from the carpet number 4.
  EXPECT_EQ(read->startValue(), 10);
  EXPECT_EQ(read->numberWidth(), 3);
  EXPECT_FALSE(read->usesElementName());

  // Up to version 37 the element name always comes first.
  plat::MemoryDxfFiler dxf;
  numbered.dxfOutFields(&dxf);
  dxf.rewindFiler();
  std::unique_ptr<KRV_COMBRIX_CarpetName> old(KRV_COMBRIX_CarpetName::createFromFiler(&dxf));
  // The record was written with the element name switched off, but version 37 makes the reader
  // switch it on.
  old->dxfInFields(&dxf, 37);
  EXPECT_TRUE(static_cast<KRV_COMBRIX_CarpetNameNumbered*>(old.get())->usesElementName());
  EXPECT_EQ(old->elementName(), CString(L"E7"));
}

}  // namespace
