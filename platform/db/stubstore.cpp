#include "stubstore.h"

#include <algorithm>

namespace plat::db {

void StubStore::Run::spread()
{
  if (!dense)
    return;
  handles.reserve(kRunLength);
  slots.reserve(kRunLength);
  for (std::uint32_t pos = 0; pos < count; ++pos) {
    handles.push_back(first + pos);
    slots.push_back(firstSlot + pos);
  }
  dense = false;
  count = 0;
}

StubStore::Place StubStore::locate(std::uint64_t handle) const
{
  Place place;
  if (mRuns.empty())
    return place;
  // The stub last reached, or the one after it.
  if (mCursorRun < mRuns.size() && mCursorPos < mRuns[mCursorRun].size()) {
    const Run& run = mRuns[mCursorRun];
    if (run.handleAt(mCursorPos) == handle)
      return Place{mCursorRun, mCursorPos, true};
    if (mCursorPos + 1 < run.size()) {
      if (run.handleAt(mCursorPos + 1) == handle)
        return Place{mCursorRun, mCursorPos + 1, true};
    } else if (mCursorRun + 1 < mRuns.size() && mRunFirst[mCursorRun + 1] == handle) {
      return Place{mCursorRun + 1, 0, true};
    }
  }
  const auto next = std::upper_bound(mRunFirst.begin(), mRunFirst.end(), handle);
  place.run = next == mRunFirst.begin() ? 0 : std::size_t(next - mRunFirst.begin()) - 1;
  const Run& run = mRuns[place.run];
  if (run.dense) {
    // Handles below the first run's start come before it.
    const std::uint64_t offset = handle < run.first ? 0 : handle - run.first;
    place.pos = static_cast<std::size_t>(std::min<std::uint64_t>(offset, run.count));
    place.found = handle >= run.first && offset < run.count;
  } else {
    const auto at = std::lower_bound(run.handles.begin(), run.handles.end(), handle);
    place.pos = std::size_t(at - run.handles.begin());
    place.found = at != run.handles.end() && *at == handle;
  }
  return place;
}

AcDbStub* StubStore::find(std::uint64_t handle) const
{
  const Place place = locate(handle);
  if (!place.found)
    return nullptr;
  remember(place.run, place.pos);
  return stubAt(place.run, place.pos);
}

std::uint32_t StubStore::newSlot(std::uint64_t handle)
{
  if (mCount == mBlocks.size() * kBlockSize) {
    mBlocks.push_back(std::make_unique<StubBlock>());
    mBlocks.back()->database = mDatabase;
  }
  const auto slot = static_cast<std::uint32_t>(mCount);
  stubAt(slot)->handle = AcDbHandle(handle);
  ++mCount;
  return slot;
}

AcDbStub* StubStore::findOrAdd(std::uint64_t handle, bool& added)
{
  added = false;
  if (mRuns.empty() || handle > lastHandle()) {
    // After every handle held: the end of the last run, or a new run.
    const std::uint32_t slot = newSlot(handle);
    if (mRuns.empty() || mRuns.back().size() >= kRunLength) {
      Run run;
      run.first = handle;
      run.firstSlot = slot;
      mRuns.push_back(std::move(run));
      mRunFirst.push_back(handle);
    }
    Run& run = mRuns.back();
    if (run.dense && run.first + run.count == handle && run.firstSlot + run.count == slot) {
      ++run.count;
    } else {
      run.spread();
      run.handles.push_back(handle);
      run.slots.push_back(slot);
    }
    remember(mRuns.size() - 1, run.size() - 1);
    added = true;
    return stubAt(slot);
  }
  Place place = locate(handle);
  if (place.found) {
    remember(place.run, place.pos);
    return stubAt(place.run, place.pos);
  }
  mRuns[place.run].spread();
  if (mRuns[place.run].handles.size() >= kRunLength) {
    // A full run gives its upper half to a new run after it.
    Run upper;
    upper.dense = false;
    upper.handles.reserve(kRunLength);
    upper.slots.reserve(kRunLength);
    Run& lower = mRuns[place.run];
    const std::size_t half = lower.handles.size() / 2;
    upper.handles.assign(lower.handles.begin() + std::ptrdiff_t(half), lower.handles.end());
    upper.slots.assign(lower.slots.begin() + std::ptrdiff_t(half), lower.slots.end());
    upper.first = upper.handles.front();
    lower.handles.resize(half);
    lower.slots.resize(half);
    const std::uint64_t upperFirst = upper.first;
    mRuns.insert(mRuns.begin() + std::ptrdiff_t(place.run + 1), std::move(upper));
    mRunFirst.insert(mRunFirst.begin() + std::ptrdiff_t(place.run + 1), upperFirst);
    if (place.pos > half) {
      ++place.run;
      place.pos -= half;
    }
  }
  Run& run = mRuns[place.run];
  const std::uint32_t slot = newSlot(handle);
  run.handles.insert(run.handles.begin() + std::ptrdiff_t(place.pos), handle);
  run.slots.insert(run.slots.begin() + std::ptrdiff_t(place.pos), slot);
  if (place.pos == 0) {
    run.first = handle;
    mRunFirst[place.run] = handle;
  }
  remember(place.run, place.pos);
  added = true;
  return stubAt(slot);
}

AcDbStub* StubStore::first() const
{
  if (mRuns.empty())
    return nullptr;
  remember(0, 0);
  return stubAt(0, 0);
}

AcDbStub* StubStore::last() const
{
  if (mRuns.empty())
    return nullptr;
  remember(mRuns.size() - 1, mRuns.back().size() - 1);
  return stubAt(mCursorRun, mCursorPos);
}

AcDbStub* StubStore::after(std::uint64_t handle) const
{
  const Place place = locate(handle);
  if (mRuns.empty())
    return nullptr;
  std::size_t run = place.run;
  std::size_t pos = place.found ? place.pos + 1 : place.pos;
  if (pos >= mRuns[run].size()) {
    ++run;
    pos = 0;
  }
  if (run >= mRuns.size())
    return nullptr;
  remember(run, pos);
  return stubAt(run, pos);
}

AcDbStub* StubStore::before(std::uint64_t handle) const
{
  const Place place = locate(handle);
  if (mRuns.empty())
    return nullptr;
  std::size_t run = place.run;
  std::size_t pos = place.pos;
  if (pos == 0) {
    if (run == 0)
      return nullptr;
    --run;
    pos = mRuns[run].size();
  }
  --pos;
  remember(run, pos);
  return stubAt(run, pos);
}

void StubStore::clear()
{
  mRuns.clear();
  mRunFirst.clear();
  mBlocks.clear();
  mCount = 0;
  mCursorRun = 0;
  mCursorPos = 0;
}

}  // namespace plat::db
