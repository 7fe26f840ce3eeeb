// Owners that lead around in a circle are cut where the walk in file order
// closes the circle, whether the owners stand in handle order or not, and
// with the owners themselves in the room the walk takes its lists from.
#include "../ioimpl.h"
#include "../scratchroom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using Owners = std::vector<std::pair<std::uint64_t, std::uint64_t>>;  // handle, owner

struct Case {
  const char* what;
  Owners owners;
  std::vector<std::uint64_t> cut;
  Owners after;
};

}  // namespace

TEST(OwnershipCycles, AreCutWhereTheWalkClosesThem)
{
  const std::vector<Case> cases = {
      {"in handle order", {{1, 3}, {2, 1}, {3, 2}, {4, 0}}, {1}, {{1, 0}, {2, 1}, {3, 2}, {4, 0}}},
      {"out of order, a cycle and an object owning itself",
       {{5, 7}, {3, 5}, {7, 3}, {9, 0}, {4, 4}, {8, 9}},
       {5, 4},
       {{5, 0}, {3, 5}, {7, 3}, {9, 0}, {4, 0}, {8, 9}}},
      {"a handle twice: its first place is the one owned",
       {{6, 2}, {2, 6}, {6, 0}, {1, 2}},
       {6},
       {{6, 0}, {2, 6}, {6, 0}, {1, 2}}},
      {"owners the drawing lacks", {{20, 10}, {10, 30}, {15, 20}}, {}, {{20, 10}, {10, 30}, {15, 20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Owners owners = c.owners;
    EXPECT_EQ(plat::io::cutOwnershipCycles(owners), c.cut);
    EXPECT_EQ(owners, c.after);
    // The owners in the room, below what the walk takes: they stay as the
    // walk leaves them, and so does the room's top.
    plat::io::ScratchRoom room;
    room.makeRoom(sizeof(Owners::value_type) * c.owners.size() + alignof(Owners::value_type) +
                  plat::io::ownershipCycleRoom(c.owners.size()));
    auto* const inRoom = room.take<Owners::value_type>(c.owners.size());
    std::copy(c.owners.begin(), c.owners.end(), inRoom);
    const std::size_t top = room.top();
    EXPECT_EQ(plat::io::cutOwnershipCycles(inRoom, c.owners.size(), room), c.cut);
    EXPECT_EQ(Owners(inRoom, inRoom + c.owners.size()), c.after);
    EXPECT_EQ(room.top(), top);
  }
}
