/*
 * Provides a drawable driven by callbacks, with call counters and a settable id, so a test can
 * script what is drawn and then check how often it was asked.
 */
#pragma once
#include "gi/acgi.h"

#include <functional>

// A drawable whose drawing the test supplies.
class TestDrawable : public AcGiDrawable {
public:
  std::function<void(AcGiDrawableTraits*)> attributes;
  std::function<bool(AcGiWorldDraw*)> world;
  std::function<void(AcGiViewportDraw*)> viewport;
  AcDbObjectId objectId;
  int worldCalls = 0;
  int viewportCalls = 0;
  Adesk::UInt32 flags = 0;

  // Persistence follows the id: a default drawable is not persistent, and giving it a non-null id
  // makes it so.
  Adesk::Boolean isPersistent() const override { return !objectId.isNull(); }
  AcDbObjectId id() const override { return objectId; }
  Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) override
  {
    if (attributes)
      attributes(traits);
    return flags;
  }
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override
  {
    ++worldCalls;
    // Without a callback the world draw reports kTrue.
    return world ? world(wd) : Adesk::kTrue;
  }
  void subViewportDraw(AcGiViewportDraw* vd) override
  {
    ++viewportCalls;
    if (viewport)
      viewport(vd);
  }
};

inline AcDbObjectId fakeId(Adesk::IntPtr n)
{
  AcDbObjectId id;
  id.setFromOldId(n);
  return id;
}
