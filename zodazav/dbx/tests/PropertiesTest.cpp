// Typed property maps and their filing with type codes in DWG records.
#include "AssertionRecorder.h"
#include "BaseTestSupport.h"

#include "ObjectProperties.h"
#include "PropertyFiling.h"

#include "acstring.h"
#include "filer/memorydwgfiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using krv::AcadObjectProperties;
using krv::PropertyFilerRegistry;

// Checks typed property maps in memory first and then in their filed form. A map keeps its entries
// in key order and each value under its exact type. The filer table writes the number of entries,
// then key, type code and value for each one, and on reading the code selects the type to create.
// The filing tests write to a memory filer, rewind it and read back either single items or a whole
// map. Recorded assertions tell a reported problem from a silent one.
TEST(Properties, OrderAndExactTypes)
{
  AssertionRecorder recorder;
  AcadObjectProperties props;
  for (unsigned key : {10u, 2u, 1u})
    props.addValue<int>(key, static_cast<int>(key));
  std::vector<unsigned> keys;
  for (const auto& e : props.entries())
    keys.push_back(e.first);
  EXPECT_EQ(keys, (std::vector<unsigned>{1, 2, 10}));

  EXPECT_EQ(props.getValue<unsigned int>(5, 7), 7u);
  // Creates the missing entry and fixes its type as unsigned int; from then on a double is
  // refused, even one with a whole value.
  props.setValue<unsigned int>(5, 3);
  EXPECT_EQ(props.getValue<unsigned int>(5, 7), 3u);
  EXPECT_THROW(props.setValue<double>(5, 1.0), krv::TypeMismatchException);
  // The refused double left the value at 3.
  EXPECT_EQ(props.getCasted<unsigned int>(5).value, 3u);
  EXPECT_THROW(props.addValue<unsigned int>(5, 9), krv::AlreadyExistsException);
  EXPECT_THROW(props.getCasted<int>(99), krv::NotFoundException);
  // The exceptions carry the key as text and name the place first.
  try {
    props.addValue<unsigned int>(5, 9);
    ADD_FAILURE() << "no exception";
  } catch (const krv::AlreadyExistsException& e) {
    EXPECT_EQ(e.keyText(), "5");
    EXPECT_STREQ(e.what(), "property_owner<>::add() Key already exists: 5");
  }
  try {
    // The key is above the signed 32-bit range, so the message shows that it is printed unsigned;
    // as a signed number it would read -294967296.
    props.getCasted<int>(4000000000u);
    ADD_FAILURE() << "no exception";
  } catch (const krv::NotFoundException& e) {
    EXPECT_EQ(e.keyText(), "4000000000");
    EXPECT_STREQ(e.what(), "property_owner<>::getCasted<>() Key not found: 4000000000");
  }

  EXPECT_FALSE(props.getValueNotThrow<int>(77));
  EXPECT_TRUE(AssertionRecorder::raised().empty());
  // The key exists but holds an unsigned int. Unlike the absent key 77, which is silent, this
  // raises one assertion, at debug level.
  EXPECT_FALSE(props.getValueNotThrow<int>(5));
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].level, krv::smartassert::AL_DEBUG);

  krv::property<long long> wide(8);
  // The literal 4 is an int, and fromAny does not widen it to long long. A refused or empty any
  // leaves the value at 8.
  EXPECT_FALSE(wide.fromAny(boost::any(4)));
  EXPECT_FALSE(wide.fromAny(boost::any()));
  EXPECT_EQ(wide.value, 8);
  EXPECT_TRUE(wide.fromAny(boost::any(4LL)));
  EXPECT_EQ(wide.value, 4);
  krv::property<std::wstring> text(L"a");
  // toAny() takes a copy, so the later change to L"b" does not reach it.
  const boost::any copy = text.toAny();
  text.value = L"b";
  EXPECT_EQ(boost::any_cast<std::wstring>(copy), L"a");
}

class PropertyFiling : public BaseDbTest {
protected:
  // Writing and reading share one position, so rewind() has to come between them.
  plat::MemoryDwgFiler filer;
  const PropertyFilerRegistry& table = PropertyFilerRegistry::instance();

  // Reads the next 32-bit item. The start value 0xDEAD is none of the expected ones, so a read
  // that stores nothing fails the comparison.
  std::uint32_t u32()
  {
    Adesk::UInt32 v = 0xDEAD;
    EXPECT_EQ(filer.readUInt32(&v), Acad::eOk);
    return v;
  }
};

TEST_F(PropertyFiling, AMapFilesItsEntriesByAscendingKey)
{
  AcadObjectProperties props;
  props.addValue<unsigned int>(5, 7);
  props.addValue<bool>(2, true);
  ASSERT_EQ(table.dwgOutProperties(filer, props), Acad::eOk);
  filer.rewind();
  // The items are the count 2, then key 2, code 20 and true, then key 5, code 2 and the value 7.
  // Key 2 comes first although it was added last.
  EXPECT_EQ(u32(), 2u);
  EXPECT_EQ(u32(), 2u);
  EXPECT_EQ(u32(), 20u);
  bool flag = false;
  EXPECT_EQ(filer.readBool(&flag), Acad::eOk);
  EXPECT_TRUE(flag);
  EXPECT_EQ(u32(), 5u);
  EXPECT_EQ(u32(), 2u);
  EXPECT_EQ(u32(), 7u);

  filer.rewind();
  AcadObjectProperties back;
  // Loading replaces the contents of the map: this entry has to go, leaving 2 entries and not 3.
  back.addValue<int>(1, 1);
  ASSERT_EQ(table.dwgInProperties(filer, back), Acad::eOk);
  EXPECT_EQ(back.entries().size(), 2u);
  EXPECT_EQ(back.getValue<unsigned int>(5, 0), 7u);
  EXPECT_TRUE(back.getValue<bool>(2, false));
}

TEST_F(PropertyFiling, EveryTypeReadsBackAndWideIntegersGoAsEightBytes)
{
  const AcDbObjectId id = addPoint();
  AcadObjectProperties props;
  // The unsigned values lie above the range of the signed type of the same width, and the negative
  // ones near the lower limit, so a wrong sign or a narrower type would show.
  props.addValue<unsigned char>(1, 200);
  props.addValue<unsigned short>(2, 60000);
  props.addValue<unsigned int>(3, 4000000000u);
  props.addValue<unsigned long long>(4, 0x0102030405060708ULL);
  props.addValue<signed char>(5, -100);
  props.addValue<short>(6, -30000);
  props.addValue<int>(7, -2000000000);
  props.addValue<long long>(8, -5);
  props.addValue<bool>(9, true);
  props.addValue<double>(10, 2.5);
  // The explicit length 5 keeps the null character and "cd" in the value; a plain literal would
  // stop at "ab" already here.
  props.addValue<std::wstring>(11, std::wstring(L"ab\0cd", 5));
  props.addValue<AcGePoint3d>(12, AcGePoint3d(1, 2, 3));
  props.addValue<AcGeVector3d>(13, AcGeVector3d(0, 0, 1));
  props.addValue<AcDbObjectId>(14, id);
  ASSERT_EQ(table.dwgOutProperties(filer, props), Acad::eOk);
  filer.rewind();
  AcadObjectProperties back;
  ASSERT_EQ(table.dwgInProperties(filer, back), Acad::eOk);
  EXPECT_EQ(back.getValue<unsigned char>(1, 0), 200);
  EXPECT_EQ(back.getValue<unsigned short>(2, 0), 60000);
  EXPECT_EQ(back.getValue<unsigned int>(3, 0), 4000000000u);
  EXPECT_EQ(back.getValue<unsigned long long>(4, 0), 0x0102030405060708ULL);
  EXPECT_EQ(back.getValue<signed char>(5, 0), -100);
  EXPECT_EQ(back.getValue<short>(6, 0), -30000);
  EXPECT_EQ(back.getValue<int>(7, 0), -2000000000);
  EXPECT_EQ(back.getValue<long long>(8, 0), -5);
  EXPECT_TRUE(back.getValue<bool>(9, false));
  EXPECT_EQ(back.getValue<double>(10, 0), 2.5);
  // Five characters went in and two come back: filing keeps only the text before the first null
  // character.
  EXPECT_EQ(back.getValue<std::wstring>(11, L""), L"ab");
  EXPECT_EQ(back.getValue<AcGePoint3d>(12, AcGePoint3d()), AcGePoint3d(1, 2, 3));
  EXPECT_EQ(back.getValue<AcGeVector3d>(13, AcGeVector3d()), AcGeVector3d(0, 0, 1));
  EXPECT_EQ(back.getValue<AcDbObjectId>(14, AcDbObjectId()), id);

  plat::MemoryDwgFiler one;
  ASSERT_EQ(table.dwgOutProperty(one, krv::property<long long>(1)), Acad::eOk);
  one.rewind();
  Adesk::UInt32 code = 0;
  // Filled with 9 so that each of the eight bytes must be overwritten. The value 1 is filed with
  // its low byte first.
  unsigned char bytes[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(one.readUInt32(&code), Acad::eOk);
  EXPECT_EQ(code, 13u);
  EXPECT_EQ(one.readBytes(bytes, 8), Acad::eOk);
  EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 8), (std::vector<unsigned char>{1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(PropertyFiling, DamagedBlocks)
{
  // The second entry's code 4 is no type: the first entry stays, 301.
  filer.writeUInt32(2);
  filer.writeUInt32(1);
  // Code 12 is a signed int, as the -1 read back below shows.
  filer.writeUInt32(12);
  filer.writeInt32(-1);
  filer.writeUInt32(2);
  filer.writeUInt32(4);
  filer.writeInt32(0);  // a value of that code, which no reader takes
  filer.rewind();
  AcadObjectProperties props;
  EXPECT_EQ(table.dwgInProperties(filer, props), Acad::eMakeMeProxy);
  EXPECT_EQ(props.getValue<int>(1, 0), -1);
  EXPECT_EQ(props.entries().size(), 1u);
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"it != m_id2createProp.end()");

  // Key 0 is reported and kept; a repeated key throws, the first entry stays.
  plat::MemoryDwgFiler twice;
  twice.writeUInt32(3);
  for (unsigned key : {0u, 8u, 8u}) {
    twice.writeUInt32(key);
    twice.writeUInt32(20);
    // True for key 0 and false for both entries of key 8. The fallbacks below are the opposite
    // values, so only stored entries can pass.
    twice.writeBool(key == 0);
  }
  twice.rewind();
  EXPECT_THROW(table.dwgInProperties(twice, props), krv::AlreadyExistsException);
  EXPECT_TRUE(props.getValue<bool>(0, false));
  EXPECT_FALSE(props.getValue<bool>(8, true));
  // The last assertion is still the one for key 0; the repeated key is told by the exception
  // alone.
  EXPECT_EQ(AssertionRecorder::raised().back().expression, L"(name != 0) && prop.get()");

  // A property of a type without a filer writes nothing.
  plat::MemoryDwgFiler none;
  AcadObjectProperties narrow;
  narrow.addValue<std::string>(1, "x");
  EXPECT_EQ(table.dwgOutProperties(none, narrow), Acad::eMakeMeProxy);
  // The two items are the map's count and the key, written before the missing filer is noticed. A
  // failed call thus leaves the start of a block behind.
  EXPECT_EQ(none.tell(), 2);
}

TEST_F(PropertyFiling, AnyValues)
{
  // An empty any and one of a type without a filer both give eNotHandled, where a map gives
  // eMakeMeProxy, and the filer stays at position 0.
  EXPECT_EQ(table.dwgOutAny(filer, boost::any()), Acad::eNotHandled);
  EXPECT_EQ(table.dwgOutAny(filer, boost::any(std::string("x"))), Acad::eNotHandled);
  EXPECT_EQ(filer.tell(), 0);
  ASSERT_EQ(table.dwgOutAny(filer, boost::any(std::wstring(L"w"))), Acad::eOk);
  // The type code of a double with no value after it, left for the second dwgInAny below.
  filer.writeUInt32(21);
  filer.rewind();
  boost::any value;
  ASSERT_EQ(table.dwgInAny(filer, value), Acad::eOk);
  EXPECT_EQ(boost::any_cast<std::wstring>(value), L"w");
  // A double that is not there reads as 0.0, still OK.
  ASSERT_EQ(table.dwgInAny(filer, value), Acad::eOk);
  EXPECT_EQ(boost::any_cast<double>(value), 0.0);
  plat::MemoryDwgFiler unknown;
  unknown.writeUInt32(4);
  unknown.rewind();
  EXPECT_EQ(table.dwgInAny(unknown, value), Acad::eMakeMeProxy);
  // An unknown code leaves the target alone: it still holds the 0.0 of the read before, and
  // any_cast would throw on an emptied any.
  EXPECT_EQ(boost::any_cast<double>(value), 0.0);
}

}  // namespace
