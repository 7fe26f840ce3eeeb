#include "stubstore.h"

#include <algorithm>

namespace plat::db {

StubStore::Place StubStore::locate(std::uint64_t handle) const
{
  Place place;
  if (mRuns.empty())
    return place;
  // The stub last reached, or the one after it.
  if (mCursorRun < mRuns.size() && mCursorPos < mRuns[mCursorRun].handles.size()) {
    const std::vector<std::uint64_t>& handles = mRuns[mCursorRun].handles;
    if (handles[mCursorPos] == handle)
      return Place{mCursorRun, mCursorPos, true};
    if (mCursorPos + 1 < handles.size()) {
      if (handles[mCursorPos + 1] == handle)
        return Place{mCursorRun, mCursorPos + 1, true};
    } else if (mCursorRun + 1 < mRuns.size() && mRunFirst[mCursorRun + 1] == handle) {
      return Place{mCursorRun + 1, 0, true};
    }
  }
  const auto next = std::upper_bound(mRunFirst.begin(), mRunFirst.end(), handle);
  place.run = next == mRunFirst.begin() ? 0 : std::size_t(next - mRunFirst.begin()) - 1;
  const std::vector<std::uint64_t>& handles = mRuns[place.run].handles;
  const auto at = std::lower_bound(handles.begin(), handles.end(), handle);
  place.pos = std::size_t(at - handles.begin());
  place.found = at != handles.end() && *at == handle;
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
  if (mCount == mBlocks.size() * kBlockSize)
    mBlocks.push_back(std::make_unique<AcDbStub[]>(kBlockSize));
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
    if (mRuns.empty() || mRuns.back().handles.size() >= kRunLength) {
      mRuns.emplace_back();
      mRuns.back().handles.reserve(kRunLength);
      mRuns.back().slots.reserve(kRunLength);
      mRunFirst.push_back(handle);
    }
    Run& run = mRuns.back();
    const std::uint32_t slot = newSlot(handle);
    run.handles.push_back(handle);
    run.slots.push_back(slot);
    remember(mRuns.size() - 1, run.handles.size() - 1);
    added = true;
    return stubAt(slot);
  }
  Place place = locate(handle);
  if (place.found) {
    remember(place.run, place.pos);
    return stubAt(place.run, place.pos);
  }
  if (mRuns[place.run].handles.size() >= kRunLength) {
    // A full run gives its upper half to a new run after it.
    Run upper;
    upper.handles.reserve(kRunLength);
    upper.slots.reserve(kRunLength);
    Run& lower = mRuns[place.run];
    const std::size_t half = lower.handles.size() / 2;
    upper.handles.assign(lower.handles.begin() + std::ptrdiff_t(half), lower.handles.end());
    upper.slots.assign(lower.slots.begin() + std::ptrdiff_t(half), lower.slots.end());
    lower.handles.resize(half);
    lower.slots.resize(half);
    const std::uint64_t upperFirst = upper.handles.front();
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
  if (place.pos == 0)
    mRunFirst[place.run] = handle;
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
  remember(mRuns.size() - 1, mRuns.back().handles.size() - 1);
  return stubAt(mCursorRun, mCursorPos);
}

AcDbStub* StubStore::after(std::uint64_t handle) const
{
  const Place place = locate(handle);
  if (mRuns.empty())
    return nullptr;
  std::size_t run = place.run;
  std::size_t pos = place.found ? place.pos + 1 : place.pos;
  if (pos >= mRuns[run].handles.size()) {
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
    pos = mRuns[run].handles.size();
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
