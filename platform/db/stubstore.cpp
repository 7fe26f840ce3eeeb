/*
 * Finds, adds and walks stubs through a two-level sorted index: runs first, then the spans in a
 * run. A lookup tries the cheap guesses before it searches: the stub made next, then the place
 * reached last and its neighbour. A new stub gets its slot from newSlot first and is entered in
 * the index afterwards, by growing a span or by insert. Lookups and walks move mCursor and
 * mLastSlot even in const methods, so concurrent reads share changing state.
 */
#include "stubstore.h"

#include <algorithm>

namespace plat::db {

std::size_t StubStore::runOf(std::uint64_t handle) const
{
  // The run before the first one that starts above the handle: with starts 10, 50 and 90, handle
  // 60 gives run 1, and 5 gives run 0.
  const auto next = std::upper_bound(mRunFirst.begin(), mRunFirst.end(), handle);
  return next == mRunFirst.begin() ? 0 : std::size_t(next - mRunFirst.begin()) - 1;
}

StubStore::Place StubStore::next(Place place) const
{
  // Steps within the span, then to the next span, then to the next run. No span or run is empty,
  // so position 0 of the new one exists. After the last entry run equals mRuns.size(), which
  // valid() turns down.
  if (++place.at < mRuns[place.run].spans[place.span].count)
    return place;
  place.at = 0;
  if (++place.span < mRuns[place.run].spans.size())
    return place;
  place.span = 0;
  ++place.run;
  return place;
}

StubStore::Place StubStore::locate(std::uint64_t handle) const
{
  Place place;
  if (mRuns.empty())
    return place;
  // The stub last reached, or the one after it.
  if (valid(mCursor)) {
    if (handleAt(mCursor) == handle)
      return mCursor;
    const Place after = next(mCursor);
    if (valid(after) && handleAt(after) == handle)
      return after;
  }
  place.run = runOf(handle);
  const std::vector<Span>& spans = mRuns[place.run].spans;
  const auto above = std::upper_bound(spans.begin(), spans.end(), handle,
                                      [](std::uint64_t h, const Span& span) { return h < span.first; });
  if (above == spans.begin())  // below the first run's start
    return place;
  place.span = std::size_t(above - spans.begin()) - 1;
  const Span& span = spans[place.span];
  // The span starts at or below the handle, so the unsigned difference cannot wrap. In a span of 5
  // from handle 10, 12 gives place 2, while 17 gives 7 and lies past it.
  if (handle - span.first < span.count) {
    place.at = static_cast<std::uint32_t>(handle - span.first);
    place.found = true;
    return place;
  }
  // Past the span: the place of the entry after it.
  place.at = span.count - 1;
  // Stepping on from the span's last entry lands on the first of the next span or run, or past the
  // end when there is none.
  place = next(place);
  return place;
}

AcDbStub* StubStore::find(std::uint64_t handle) const
{
  if (AcDbStub* next = madeNext(handle))
    return next;
  const Place place = locate(handle);
  if (!place.found)
    return nullptr;
  remember(place);
  return stubAt(place);
}

std::uint32_t StubStore::newSlot(std::uint64_t handle)
{
  // Slots are handed out without gaps, so the blocks are full exactly when the count reaches their
  // capacity. Growing mBlocks moves the pointers to the blocks and leaves the stubs where they
  // are.
  if (mCount == mBlocks.size() * kBlockSize) {
    mBlocks.push_back(std::make_unique<StubBlock>());
    mBlocks.back()->database = mDatabase;
  }
  const auto slot = static_cast<std::uint32_t>(mCount);
  stubAt(slot)->handle = AcDbHandle(handle);
  ++mCount;
  return slot;
}

void StubStore::insert(std::size_t run, std::size_t pred, std::uint64_t handle, std::uint32_t slot)
{
  std::vector<Span>* spans = &mRuns[run].spans;
  // Both handle and slot must follow on: a span of handles 10 to 14 in slots 3 to 7 takes handle
  // 15 only with slot 8.
  if (pred != kNone && (*spans)[pred].continuedBy(handle, slot)) {
    ++(*spans)[pred].count;
    remember(Place{run, pred, (*spans)[pred].count - 1, true});
    return;
  }
  if (spans->size() >= kRunSpans) {
    // A full run gives its upper half to a new run after it.
    const std::size_t half = spans->size() / 2;
    Run upper;
    upper.spans.reserve(kRunSpans);
    upper.spans.assign(spans->begin() + std::ptrdiff_t(half), spans->end());
    spans->resize(half);
    // Read before upper is moved from on the next line.
    const std::uint64_t upperFirst = upper.spans.front().first;
    mRuns.insert(mRuns.begin() + std::ptrdiff_t(run + 1), std::move(upper));
    mRunFirst.insert(mRunFirst.begin() + std::ptrdiff_t(run + 1), upperFirst);
    // The new span belongs after pred, so it follows pred into the upper half: with half 128, pred
    // 200 becomes 72 of the next run. kNone is the largest number and has to be ruled out first.
    if (pred != kNone && pred >= half) {
      ++run;
      pred -= half;
    }
    // Inserting into mRuns may have moved the runs, so the old pointer must not be used again.
    spans = &mRuns[run].spans;
  }
  const std::size_t pos = pred == kNone ? 0 : pred + 1;
  spans->insert(spans->begin() + std::ptrdiff_t(pos), Span{handle, slot, 1});
  // runOf searches mRunFirst alone, so it has to follow a new lowest handle of the run.
  if (pos == 0)
    mRunFirst[run] = handle;
  remember(Place{run, pos, 0, true});
}

AcDbStub* StubStore::findOrAdd(std::uint64_t handle, bool& added)
{
  added = false;
  if (AcDbStub* next = madeNext(handle))
    return next;
  // lastHandle() is 0 for an empty store, so the comparison alone would miss handle 0.
  if (mRuns.empty() || handle > lastHandle()) {
    // After every handle held: the end of the last span, a new span, or a
    // new run.
    const std::uint32_t slot = newSlot(handle);
    // At the end a full run is left whole and a new one is started, so handles arriving in rising
    // order do not leave half-filled runs behind.
    if (mRuns.empty() || (!mRuns.back().spans.back().continuedBy(handle, slot) &&
                          mRuns.back().spans.size() >= kRunSpans)) {
      mRuns.emplace_back();
      mRunFirst.push_back(handle);
      mRuns.back().spans.push_back(Span{handle, slot, 1});
      remember(Place{mRuns.size() - 1, 0, 0, true});
    } else {
      insert(mRuns.size() - 1, mRuns.back().spans.size() - 1, handle, slot);
    }
    added = true;
    return stubAt(slot);
  }
  // Most often the handle after the one last reached, made next: its span
  // grows, unless the entry after it is the handle itself.
  if (valid(mCursor)) {
    Span& span = mRuns[mCursor.run].spans[mCursor.span];
    const auto slot = static_cast<std::uint32_t>(mCount);
    if (span.continuedBy(handle, slot)) {
      const std::vector<Span>& spans = mRuns[mCursor.run].spans;
      // Spans are sorted and do not overlap, so the handle just past this span can only be held as
      // the start of the next one. If 10 to 14 is followed by a span at 15, growing would enter 15
      // twice.
      const bool taken = mCursor.span + 1 < spans.size() ? spans[mCursor.span + 1].first == handle
                                                          : mCursor.run + 1 < mRuns.size() &&
                                                                mRunFirst[mCursor.run + 1] == handle;
      if (!taken) {
        newSlot(handle);
        // The reference is still good, as newSlot touches the blocks and not the runs.
        ++span.count;
        remember(Place{mCursor.run, mCursor.span, span.count - 1, true});
        added = true;
        return stubAt(slot);
      }
    }
  }
  const Place place = locate(handle);
  if (place.found) {
    remember(place);
    return stubAt(place);
  }
  // The span before the handle, in the run that would hold it.
  const std::size_t run = runOf(handle);
  const std::vector<Span>& spans = mRuns[run].spans;
  const auto above = std::upper_bound(spans.begin(), spans.end(), handle,
                                      [](std::uint64_t h, const Span& span) { return h < span.first; });
  // For a handle in a gap, locate gives the entry after it, perhaps in the next run; insert needs
  // the span before it, hence this second search.
  const std::size_t pred = above == spans.begin() ? kNone : std::size_t(above - spans.begin()) - 1;
  const std::uint32_t slot = newSlot(handle);
  insert(run, pred, handle, slot);
  added = true;
  return stubAt(slot);
}

std::size_t StubStore::spanCount() const
{
  std::size_t count = 0;
  for (const Run& run : mRuns)
    count += run.spans.size();
  return count;
}

AcDbStub* StubStore::first() const
{
  if (mRuns.empty())
    return nullptr;
  remember(Place{0, 0, 0, true});
  return stubAt(mCursor);
}

AcDbStub* StubStore::last() const
{
  if (mRuns.empty())
    return nullptr;
  const std::vector<Span>& spans = mRuns.back().spans;
  remember(Place{mRuns.size() - 1, spans.size() - 1, spans.back().count - 1, true});
  return stubAt(mCursor);
}

AcDbStub* StubStore::after(std::uint64_t handle) const
{
  if (mRuns.empty())
    return nullptr;
  Place place = locate(handle);
  if (place.found)
    place = next(place);
  if (!valid(place))
    return nullptr;
  remember(place);
  return stubAt(place);
}

const AcDbStub* StubStore::ahead(std::uint32_t count) const
{
  if (!valid(mCursor))
    return nullptr;
  Place place = mCursor;
  for (;;) {
    // Skips whole spans instead of single stubs. With count 3 from place 3 of a span of 5, left is
    // 1; two steps reach the next span's first entry and the remaining one goes to its place 1.
    const std::uint32_t left = mRuns[place.run].spans[place.span].count - 1 - place.at;
    if (count <= left) {
      place.at += count;
      return stubAt(place);
    }
    // On to the first of the next span.
    count -= left + 1;
    place.at += left;
    place = next(place);
    if (!valid(place))
      return nullptr;
  }
}

AcDbStub* StubStore::before(std::uint64_t handle) const
{
  if (mRuns.empty())
    return nullptr;
  Place place = locate(handle);
  // One step back from the entry at or after the handle.
  if (place.at > 0) {
    --place.at;
  } else if (place.span > 0) {
    --place.span;
    place.at = mRuns[place.run].spans[place.span].count - 1;
  } else {
    // A handle above all held gives a place past the last run, and the step back from there
    // reaches the last entry. In run 0 nothing lies before the place.
    if (place.run == 0)
      return nullptr;
    --place.run;
    const std::vector<Span>& spans = mRuns[place.run].spans;
    place.span = spans.size() - 1;
    place.at = spans.back().count - 1;
  }
  place.found = true;
  remember(place);
  return stubAt(place);
}

void StubStore::clear()
{
  mRuns.clear();
  mRunFirst.clear();
  // Frees the stubs, so pointers to them held elsewhere end here. mDatabase stays, and stubs made
  // later belong to it.
  mBlocks.clear();
  mCount = 0;
  mCursor = Place{};
  mLastSlot = 0;
}

}  // namespace plat::db
