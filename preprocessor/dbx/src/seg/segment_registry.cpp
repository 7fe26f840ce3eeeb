// The registry that makes segments by class id.
#include "SegmentRegistry.h"

#include "SmartAssert.h"

namespace krv {
namespace seg {

SegmentRegistry& SegmentRegistry::instance()
{
  if (!instance_) instance_.reset(new SegmentRegistry());
  KRV_ASSERT(instance_.get()).debug("Failed to create segment registry!");
  return *instance_;
}

void SegmentRegistry::reg(const std::wstring& id, CreatorFn fn)
{
  KRV_ASSERT(!id.empty());
  if (id.empty()) return;
  KRV_ASSERT(fn)(id);
  creatorMap_[id] = fn;
}

void SegmentRegistry::unreg(const std::wstring& id)
{
  KRV_ASSERT(!id.empty());
  const auto it = creatorMap_.find(id);
  KRV_ASSERT(it != creatorMap_.end())(id).debug("Could not find creator id!");
  if (it != creatorMap_.end()) creatorMap_.erase(it);
}

SegmentedCurve::ISegment* SegmentRegistry::create(const std::wstring& id) const
{
  KRV_ASSERT(!id.empty());
  if (id.empty()) return nullptr;
  const auto it = creatorMap_.find(id);
  KRV_ASSERT(it != creatorMap_.end())(id).debug("Could not find creator id!");
  if (it == creatorMap_.end()) return nullptr;
  const CreatorFn fn = it->second;
  KRV_ASSERT(fn)(id).debug("nil creator");
  if (!fn) return nullptr;
  SegmentedCurve::ISegment* seg = fn();
  KRV_ASSERT(seg).debug("failed to create segment");
  return seg;
}

SegmentedCurve::ISegment* createSegment(const std::wstring& id)
{
  SegmentedCurve::ISegment* seg = SegmentRegistry::instance().create(id);
  KRV_ASSERT(seg);
  return seg;
}

}  // namespace seg
}  // namespace krv
