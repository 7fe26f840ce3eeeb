#pragma once
#include "dbstub.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace plat::db {

// The stubs of a database by handle. A stub never moves once made (ids
// point straight at it) and stays until the store is cleared. Stubs live in
// blocks in the order they were made; the index over them keeps the
// handles sorted in spans of handles one after the other whose stubs were
// made one after the other (as a file's usually are, even where it names a
// few handles of its end first), each holding only where it starts, its
// first slot and its length. The spans are kept in runs of bounded length:
// one that comes out of order moves at most one run's spans.
class StubStore {
public:
  StubStore() = default;
  StubStore(const StubStore&) = delete;
  StubStore& operator=(const StubStore&) = delete;

  // The database the stubs made from now on belong to.
  void setDatabase(AcDbDatabase* db) { mDatabase = db; }

  // The stub of handle, null where there is none.
  AcDbStub* find(std::uint64_t handle) const;
  // The stub of handle; where there was none, a new one holding only its
  // handle, and added says so.
  AcDbStub* findOrAdd(std::uint64_t handle, bool& added);

  bool empty() const { return mCount == 0; }
  std::size_t size() const { return mCount; }
  // The highest handle held; 0 when empty.
  std::uint64_t lastHandle() const { return mRuns.empty() ? 0 : mRuns.back().spans.back().last(); }

  // Walking in handle order: each step looks its neighbour up afresh, so
  // stubs may be added on the way. Null past either end.
  AcDbStub* first() const;
  AcDbStub* last() const;
  AcDbStub* after(std::uint64_t handle) const;
  AcDbStub* before(std::uint64_t handle) const;
  // The stub `count` places on in handle order from the one reached last
  // (null past the end): a walk fetches its object ahead of need.
  const AcDbStub* ahead(std::uint32_t count) const;

  // Visits every stub in handle order; f must not add stubs.
  template <typename F>
  void forEach(F&& f) const
  {
    forEachUntil([&f](AcDbStub& stub) {
      f(stub);
      return false;
    });
  }
  // The same walk, ended at the first stub for which f answers true.
  template <typename F>
  void forEachUntil(F&& f) const
  {
    for (const Run& run : mRuns)
      for (const Span& span : run.spans)
        for (std::uint32_t at = 0; at < span.count; ++at)
          if (f(*stubAt(span.slot + at)))
            return;
  }

  // How many spans the index holds (for checking that handles one after
  // the other share one).
  std::size_t spanCount() const;

  void clear();

private:
  static constexpr std::size_t kRunSpans = 256;
  static constexpr std::size_t kBlockSize = StubBlock::kStubs;

  struct Span {
    std::uint64_t first = 0;  // the first handle
    std::uint32_t slot = 0;   // the slot of the first stub
    std::uint32_t count = 0;  // how many, never 0

    std::uint64_t last() const { return first + (count - 1); }
    // Whether handle's stub at slot would come next.
    bool continuedBy(std::uint64_t handle, std::uint32_t next) const
    {
      return handle == first + count && next == slot + count;
    }
  };
  struct Run {
    std::vector<Span> spans;  // sorted, none empty, never overlapping
  };
  // An entry of the index: a stub in its span, or the place a handle
  // not held would take.
  struct Place {
    std::size_t run = 0;
    std::size_t span = 0;
    std::uint32_t at = 0;  // within the span
    bool found = false;
  };

  AcDbStub* stubAt(std::uint32_t slot) const { return &mBlocks[slot / kBlockSize]->stubs[slot % kBlockSize]; }
  AcDbStub* stubAt(const Place& place) const
  {
    return stubAt(mRuns[place.run].spans[place.span].slot + place.at);
  }
  std::uint64_t handleAt(const Place& place) const { return mRuns[place.run].spans[place.span].first + place.at; }
  bool valid(const Place& place) const
  {
    return place.run < mRuns.size() && place.span < mRuns[place.run].spans.size() &&
           place.at < mRuns[place.run].spans[place.span].count;
  }
  // The entry after place; past the end where there is none.
  Place next(Place place) const;
  // The run that holds handle or would: the last whose first handle is not
  // above it, the first run for a handle below every one.
  std::size_t runOf(std::uint64_t handle) const;
  Place locate(std::uint64_t handle) const;
  std::uint32_t newSlot(std::uint64_t handle);
  static constexpr std::size_t kNone = ~std::size_t(0);
  // Adds the stub at slot of a handle not held to run, after the span
  // pred of the run (first in the run where pred is kNone).
  void insert(std::size_t run, std::size_t pred, std::uint64_t handle, std::uint32_t slot);
  void remember(const Place& place) const
  {
    mCursor = place;
    mLastSlot = mRuns[place.run].spans[place.span].slot + place.at;
  }
  // The stub made right after the one reached last, where it is handle's
  // (a stub keeps its handle, and a handle has one stub); null otherwise.
  // Files name handles one after the other, mostly those of stubs made in
  // that order: the index is not searched for them.
  AcDbStub* madeNext(std::uint64_t handle) const
  {
    const std::uint32_t slot = mLastSlot + 1;
    if (slot >= mCount)
      return nullptr;
    AcDbStub* stub = stubAt(slot);
    if (stub->handle.value() != handle)
      return nullptr;
    mLastSlot = slot;
    return stub;
  }

  std::vector<Run> mRuns;                // in handle order, none empty
  std::vector<std::uint64_t> mRunFirst;  // the first handle of each run
  AcDbDatabase* mDatabase = nullptr;
  std::vector<std::unique_ptr<StubBlock>> mBlocks;
  std::size_t mCount = 0;
  // Where the last lookup ended: files name handles one after the other,
  // and walks step from one stub to its neighbour.
  mutable Place mCursor;
  // The slot of the stub last reached or made (that of mCursor, or one made
  // or reached after it by madeNext).
  mutable std::uint32_t mLastSlot = 0;
};

}  // namespace plat::db
