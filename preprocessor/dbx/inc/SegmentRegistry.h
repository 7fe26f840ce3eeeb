#pragma once
// krv::seg::SegmentRegistry: makes segments by their class id when a curve
// is read or copied. The module registers "arc" and "line" when its file is
// loaded; the registry goes when the module file is unloaded. Class ids are
// compared exactly.
#include "SegmentedCurve.h"

#include <map>
#include <memory>
#include <string>

namespace krv {
namespace seg {

struct KRV_EXPORT SegmentRegistry {
  // Makes a new segment that the caller owns.
  using CreatorFn = SegmentedCurve::ISegment* (*)();

  // The one registry, made empty on first use.
  static SegmentRegistry& instance();

  // An id already present has its creator replaced.
  void reg(const std::wstring& id, CreatorFn fn);
  void unreg(const std::wstring& id);
  // A new segment of that kind, or null (reported) when none can be made.
  SegmentedCurve::ISegment* create(const std::wstring& id) const;

  // Defined with the module's start-up objects, so that the registry
  // outlives the application object.
  static std::shared_ptr<SegmentRegistry> instance_;

private:
  SegmentRegistry() = default;

  std::map<std::wstring, CreatorFn> creatorMap_;
};

// instance().create(id); a null result is reported once more here.
KRV_EXPORT SegmentedCurve::ISegment* createSegment(const std::wstring& id);

}  // namespace seg
}  // namespace krv
