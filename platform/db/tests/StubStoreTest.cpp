#include "../stubstore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

using plat::db::StubStore;

namespace {

// Every handle is found at its own stub and no other is; a walk either way
// and a visit meet them in handle order, also from handles not held.
void expectHolds(const StubStore& store, const std::vector<std::uint64_t>& added)
{
  const std::set<std::uint64_t> handles(added.begin(), added.end());
  ASSERT_EQ(store.size(), handles.size());
  std::set<const AcDbStub*> stubs;
  for (std::uint64_t h : handles) {
    const AcDbStub* stub = store.find(h);
    ASSERT_NE(stub, nullptr) << h;
    EXPECT_EQ(stub->handle.value(), h);
    stubs.insert(stub);
    for (std::uint64_t near : {h - 1, h + 1}) {
      if (near != 0 && handles.count(near) == 0) {
        EXPECT_EQ(store.find(near), nullptr) << near;
      }
    }
  }
  EXPECT_EQ(stubs.size(), handles.size());
  const std::vector<std::uint64_t> sorted(handles.begin(), handles.end());
  std::vector<std::uint64_t> forward, backward, visited;
  for (const AcDbStub* s = store.first(); s != nullptr; s = store.after(s->handle.value())) {
    forward.push_back(s->handle.value());
    // What the walk fetches ahead is the stub it meets next.
    const AcDbStub* next = store.ahead(1);
    EXPECT_EQ(next, store.after(s->handle.value()));
  }
  for (const AcDbStub* s = store.last(); s != nullptr; s = store.before(s->handle.value()))
    backward.push_back(s->handle.value());
  std::reverse(backward.begin(), backward.end());
  store.forEach([&](const AcDbStub& s) { visited.push_back(s.handle.value()); });
  EXPECT_EQ(forward, sorted);
  EXPECT_EQ(backward, sorted);
  EXPECT_EQ(visited, sorted);
  EXPECT_EQ(store.lastHandle(), sorted.back());
  // From a handle not held: the neighbours on either side.
  for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
    if (sorted[i + 1] - sorted[i] < 2)
      continue;
    const std::uint64_t between = sorted[i] + 1;
    ASSERT_NE(store.after(between), nullptr);
    EXPECT_EQ(store.after(between)->handle.value(), sorted[i + 1]);
    ASSERT_NE(store.before(between), nullptr);
    EXPECT_EQ(store.before(between)->handle.value(), sorted[i]);
  }
  if (sorted.front() > 1) {
    EXPECT_EQ(store.before(sorted.front() - 1), nullptr);
  }
  if (sorted.back() != ~std::uint64_t(0)) {
    EXPECT_EQ(store.after(sorted.back() + 1), nullptr);
  }
}

std::vector<std::uint64_t> range(std::uint64_t from, std::uint64_t count)
{
  std::vector<std::uint64_t> handles;
  for (std::uint64_t i = 0; i < count; ++i)
    handles.push_back(from + i);
  return handles;
}

std::vector<std::uint64_t> concat(std::vector<std::uint64_t> a, const std::vector<std::uint64_t>& b)
{
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

TEST(StubStore, FindsAndWalksHandlesAddedInAnyOrder)
{
  std::vector<std::uint64_t> shuffled = range(1, 3000);
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  std::vector<std::uint64_t> descending = range(1, 2000);
  std::reverse(descending.begin(), descending.end());
  std::vector<std::uint64_t> sparse;
  for (std::uint64_t i = 0; i < 3000; ++i)
    sparse.push_back((i * 7919) % 30011 * 3 + 2);
  const struct {
    std::string name;
    std::vector<std::uint64_t> handles;
  } cases[] = {
      {"ascending", range(1, 5000)},
      {"descending", descending},
      {"shuffled", shuffled},
      {"sparse, out of order", sparse},
      // A file's tables name the handles of its last records first.
      {"last records first", concat(concat(range(1, 20), range(900000, 8)), range(35, 4000))},
      {"every size", {0xFFFFFFFFFFFFFFFFull, 1, 0xFFFFFFFFull, 0x100000000ull, 0xFFFFFFFFFFFFFFFEull, 0xFF, 0x100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StubStore store;
    for (std::uint64_t h : c.handles) {
      bool added = false;
      const AcDbStub* stub = store.findOrAdd(h, added);
      EXPECT_TRUE(added);
      EXPECT_EQ(stub->handle.value(), h);
    }
    expectHolds(store, c.handles);
    // Asked again, each handle answers its stub and adds none.
    for (std::uint64_t h : c.handles) {
      bool added = true;
      EXPECT_EQ(store.findOrAdd(h, added), store.find(h));
      EXPECT_FALSE(added);
    }
    EXPECT_EQ(store.size(), std::set<std::uint64_t>(c.handles.begin(), c.handles.end()).size());
  }
}

TEST(StubStore, HandlesOneAfterTheOtherShareASpanWhereverTheyLand)
{
  // As a file's: a few tables, the handles of its last records, then the
  // entities from below them, and a record added after reading.
  StubStore store;
  bool added = false;
  const std::vector<std::uint64_t> handles =
      concat(concat(concat(range(1, 20), range(900000, 8)), range(35, 100000)), {900008});
  for (std::uint64_t h : handles)
    store.findOrAdd(h, added);
  EXPECT_EQ(store.spanCount(), 4u);
  expectHolds(store, handles);
  // A walk fetches ahead in handle order, from span to span, and nothing
  // past the last handle.
  const struct {
    std::uint64_t from;
    std::uint32_t count;
    std::uint64_t found;  // 0: none
  } aheadCases[] = {{39, 8, 48}, {18, 1, 20}, {18, 2, 35}, {18, 3, 36}, {19, 0, 20},
                    {100033, 1, 900000}, {100033, 9, 900008}, {100033, 10, 0}};
  for (const auto& c : aheadCases) {
    ASSERT_NE(store.after(c.from), nullptr) << c.from;
    const AcDbStub* further = store.ahead(c.count);
    EXPECT_EQ(further, c.found == 0 ? nullptr : store.find(c.found)) << c.from << " + " << c.count;
  }
  // A handle next to a span but made after another stub starts its own.
  store.findOrAdd(100035, added);
  EXPECT_TRUE(added);
  EXPECT_EQ(store.spanCount(), 5u);
  store.clear();
  EXPECT_TRUE(store.empty());
  // The handle after the span of the stub made last may be held already.
  AcDbStub* hundred = store.findOrAdd(100, added);
  store.findOrAdd(99, added);
  EXPECT_EQ(store.findOrAdd(100, added), hundred);
  EXPECT_FALSE(added);
  EXPECT_EQ(store.size(), 2u);
  store.clear();
  EXPECT_EQ(store.first(), nullptr);
  EXPECT_EQ(store.find(35), nullptr);
}
