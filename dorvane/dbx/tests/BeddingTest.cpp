// Bedding directions, the types each kind of structural system allows, and
// the bedding record through the registry.
#include "AssertionRecorder.h"
#include "beBedding.h"

#include "keyvalue_tree.h"

#include "ap/messagesink.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <set>

namespace {

namespace bed = krv::be::SEBedding;

const char* const kNode = "KrvTest\\Bedding";

class BeddingTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ::unsetenv("KRV_REGISTRY_FILE");
    // Removed before as well as after a test, because the tests for absent values need a node
    // without leftovers from an earlier run.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"KrvTest");
    plat::messageSink().clear();
  }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"KrvTest"); }

  // Counts assertions raised without a condition, whose expression text is "0", and tells them
  // apart by a part of their message. An assertion with a real condition isn't counted, even if
  // its message fits.
  static std::size_t reports(const char* message)
  {
    std::size_t n = 0;
    for (const RecordedAssertion& raised : AssertionRecorder::raised())
      for (const std::wstring& m : raised.messages)
        if (raised.expression == L"0" && m.find(krv::smartassert::toWideString(message)) != std::wstring::npos) ++n;
    return n;
  }
  AssertionRecorder recorder;
};

// Compares the doubles exactly, so a round trip has to restore every bit. A field added to the
// record must be added here too, or the tests would not notice its loss.
bool operator==(const bed::Value& a, const bed::Value& b)
{
  return a.type == b.type && a.direction == b.direction && a.group == b.group && a.value == b.value &&
         a.material == b.material && a.support_width == b.support_width;
}

}  // namespace

TEST_F(BeddingTest, DirectionCodesSelectAnAxisOrItsReverse)
{
  // The second three axes have length 2, so code 4 can't pass by returning the axis of code 1.
  const AcGeVector3d axes[6] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}};
  auto direction = [&](bed::Direction d) {
    return bed::getDirectionFor(d, axes[0], axes[1], axes[2], axes[3], axes[4], axes[5]);
  };
  // Code d selects axes[d - 1] and -d its reverse: 4 gives (2, 0, 0) and -4 gives (-2, 0, 0).
  for (int d = 1; d <= 6; ++d) {
    EXPECT_EQ(direction(d), axes[d - 1]) << d;
    EXPECT_EQ(direction(-d), -axes[d - 1]) << d;
  }
  // Codes outside 1 to 6 fall back to the third axis and their sign is ignored: -7 gives (0, 0,
  // 1), not its reverse.
  for (int d : {0, 7, -7, 100}) EXPECT_EQ(direction(d), axes[2]) << d;
  EXPECT_EQ(direction(-3), AcGeVector3d(0, 0, -1));
}

// Kind 0 allows all three types and doesn't look at the direction, so even 9 passes. Kinds 1 and 3
// know the directions 1 to 6 only and refuse negative codes, although those are valid for
// getDirectionFor.
TEST_F(BeddingTest, AllowedTypesPerSystemKindAndDirection)
{
  using T = std::set<bed::Type>;
  const T all{bed::TYPE_LATERAL, bed::TYPE_ROTATIONAL, bed::TYPE_AXIAL};
  struct Case {
    int kind;
    bed::Direction direction;
    T types;
  };
  const Case cases[] = {
      {0, 1, all},
      {0, -3, all},
      {0, 9, all},
      {1, 1, {bed::TYPE_LATERAL, bed::TYPE_AXIAL}},
      {1, 3, {bed::TYPE_LATERAL, bed::TYPE_AXIAL}},
      {1, 4, {bed::TYPE_LATERAL, bed::TYPE_AXIAL}},
      {1, 5, {bed::TYPE_LATERAL, bed::TYPE_AXIAL}},
      {1, 2, {bed::TYPE_LATERAL, bed::TYPE_ROTATIONAL}},
      {1, 6, {bed::TYPE_LATERAL, bed::TYPE_ROTATIONAL}},
      {3, 1, {bed::TYPE_LATERAL, bed::TYPE_ROTATIONAL}},
      {3, 2, {bed::TYPE_LATERAL}},
      {3, 4, {bed::TYPE_LATERAL}},
      {3, 5, {bed::TYPE_LATERAL}},
      {3, 3, {bed::TYPE_AXIAL}},
      {3, 6, {bed::TYPE_AXIAL}},
  };
  for (const Case& c : cases) {
    // Starts with a type in the set: rows such as kind 3 with direction 2, which expect the
    // lateral type alone, show that the set is replaced and not added to.
    T types{bed::TYPE_AXIAL};
    bed::allowedTypesForDirection(c.kind, c.direction, types);
    EXPECT_EQ(types, c.types) << c.kind << " " << c.direction;
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  struct Refused {
    int kind;
    bed::Direction direction;
    const char* message;
  };
  const Refused refused[] = {
      {1, -1, "Unhandled bedding direction."},
      {1, 0, "Unhandled bedding direction."},
      {3, -3, "Unhandled bedding direction."},
      {3, 7, "Unhandled bedding direction."},
      {2, 1, "Unhandled system type."},
      {-1, 3, "Unhandled system type."},
  };
  for (const Refused& r : refused) {
    AssertionRecorder::raised().clear();
    // Starts with the full set, so a refused combination has to empty it and not just leave it
    // alone.
    T types = all;
    bed::allowedTypesForDirection(r.kind, r.direction, types);
    EXPECT_TRUE(types.empty()) << r.kind << " " << r.direction;
    EXPECT_EQ(reports(r.message), 1u) << r.kind << " " << r.direction;
  }
}

TEST_F(BeddingTest, ARecordRoundTripsThroughTheRegistry)
{
  bed::Value written;
  written.type = bed::TYPE_AXIAL;
  written.direction = -4;
  written.group = 17;
  written.value = 0.1 + 0.2;  // needs all 17 digits
  // The largest signed 32-bit value, and so the largest material that still reads back.
  written.material = 2147483647u;
  written.support_width = 1.0 / 3.0;
  {
    krv::KeyValueTreeReaderWriter tree(kNode);
    bed::save(tree, written);
  }
  // A second tree on the same node, opened after the writing one has been destroyed, so the values
  // have to come from the registry.
  krv::KeyValueTreeReaderWriter tree(kNode);
  EXPECT_EQ(tree.get_keyvalue("type", ""), "2");
  EXPECT_EQ(tree.get_keyvalue("direction", ""), "-4");
  EXPECT_EQ(tree.get_keyvalue("material", ""), "2147483647");
  bed::Value read;
  // Differs from the written 17, so the load must really overwrite it.
  read.group = 99;
  bed::load(tree, read);
  EXPECT_TRUE(read == written);
}

TEST_F(BeddingTest, AbsentAndUnreadableValuesKeepTheDefaults)
{
  bed::Value read;
  read.type = bed::TYPE_ROTATIONAL;
  read.direction = 2;
  read.value = 5;
  krv::KeyValueTreeReaderWriter empty(kNode);
  // Absent keys don't keep what the caller had in the record: the rotational type, direction 2 and
  // value 5 all give way to the defaults, where the direction is 6.
  bed::load(empty, read);
  EXPECT_TRUE(read == bed::Value());
  EXPECT_EQ(read.direction, 6);

  // A material above the signed range is written but does not read back.
  bed::Value written;
  written.material = 3000000000u;
  written.group = 4;
  {
    krv::KeyValueTreeReaderWriter tree(kNode);
    bed::save(tree, written);
    EXPECT_EQ(tree.get_keyvalue("material", ""), "3000000000");
    // Replaces the saved number with text, which gives the second value that can't be converted.
    tree.keyvalue("value", "stiff");
  }
  plat::messageSink().clear();
  krv::KeyValueTreeReaderWriter tree(kNode);
  bed::load(tree, read);
  EXPECT_EQ(read.material, 0u);
  EXPECT_EQ(read.value, 0.0);
  // The group is still read: a value that fails to convert costs only its own field, not the rest
  // of the record.
  EXPECT_EQ(read.group, 4);
  // Both conversion errors are written to the diagnostic stream.
  const std::wstring diagnostics = plat::messageSink().commandLineText();
  std::size_t caught = 0;
  for (std::size_t at = diagnostics.find(L"Caught Exception"); at != std::wstring::npos;
       at = diagnostics.find(L"Caught Exception", at + 1))
    ++caught;
  EXPECT_EQ(caught, 2u) << diagnostics;
}
