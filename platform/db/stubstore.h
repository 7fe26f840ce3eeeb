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
// handles sorted in runs of bounded length. A run of handles one after the
// other whose stubs were made one after the other (as a file's usually are)
// holds only where it starts; any other run lists its handles and stubs.
// Handles that come in order are appended; one that comes out of order
// moves at most one run.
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
  std::uint64_t lastHandle() const { return mRuns.empty() ? 0 : mRuns.back().handleAt(mRuns.back().size() - 1); }

  // Walking in handle order: each step looks its neighbour up afresh, so
  // stubs may be added on the way. Null past either end.
  AcDbStub* first() const;
  AcDbStub* last() const;
  AcDbStub* after(std::uint64_t handle) const;
  AcDbStub* before(std::uint64_t handle) const;

  // Visits every stub in handle order; f must not add stubs.
  template <typename F>
  void forEach(F&& f) const
  {
    for (const Run& run : mRuns)
      for (std::size_t pos = 0; pos < run.size(); ++pos)
        f(*stubAt(run.slotAt(pos)));
  }

  void clear();

private:
  static constexpr std::size_t kRunLength = 256;
  static constexpr std::size_t kBlockSize = StubBlock::kStubs;

  struct Run {
    std::uint64_t first = 0;      // the first handle
    std::uint32_t firstSlot = 0;  // while dense: the slot of the first stub
    std::uint32_t count = 0;      // while dense: how many
    bool dense = true;
    std::vector<std::uint64_t> handles;  // otherwise: sorted
    std::vector<std::uint32_t> slots;    // and the slots of their stubs

    std::size_t size() const { return dense ? count : handles.size(); }
    std::uint64_t handleAt(std::size_t pos) const { return dense ? first + pos : handles[pos]; }
    std::uint32_t slotAt(std::size_t pos) const
    {
      return dense ? firstSlot + static_cast<std::uint32_t>(pos) : slots[pos];
    }
    // Lists the handles and slots of a dense run.
    void spread();
  };
  struct Place {
    std::size_t run = 0;
    std::size_t pos = 0;  // first entry not below the handle looked for
    bool found = false;
  };

  AcDbStub* stubAt(std::uint32_t slot) const { return &mBlocks[slot / kBlockSize]->stubs[slot % kBlockSize]; }
  AcDbStub* stubAt(std::size_t run, std::size_t pos) const { return stubAt(mRuns[run].slotAt(pos)); }
  Place locate(std::uint64_t handle) const;
  std::uint32_t newSlot(std::uint64_t handle);
  void remember(std::size_t run, std::size_t pos) const
  {
    mCursorRun = run;
    mCursorPos = pos;
  }

  std::vector<Run> mRuns;               // in handle order, none empty
  std::vector<std::uint64_t> mRunFirst;  // the first handle of each run
  AcDbDatabase* mDatabase = nullptr;
  std::vector<std::unique_ptr<StubBlock>> mBlocks;
  std::size_t mCount = 0;
  // Where the last lookup ended: files name handles one after the other,
  // and walks step from one stub to its neighbour.
  mutable std::size_t mCursorRun = 0;
  mutable std::size_t mCursorPos = 0;
};

}  // namespace plat::db
