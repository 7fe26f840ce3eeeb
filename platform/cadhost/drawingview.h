#pragma once
#include "gi/girecorder.h"

#include <algorithm>
#include <string>
#include <vector>

class AcDbDatabase;
class AcGePoint2d;

// What the pictures of model space and of layouts share: views and the
// drawing of a block's entities.
namespace cadhost {

// The height of a picture's view, in pixels.
constexpr double kViewPixels = 1000.0;

// A size of a view in whole pixels, at least 1 and at most 100 views high.
inline Adesk::UInt32 pixelCount(double pixels)
{
  return static_cast<Adesk::UInt32>(std::clamp(pixels, 1.0, 100.0 * kViewPixels));
}

// Points the view of `spec` as a drawing's view is given: looking along
// `direction` (from the target toward the viewer) onto `target`, turned by
// `twist` about the direction, its middle at `centre` in display
// coordinates (from the target, along the view's axes). Up is the y axis
// (the x axis when looking along y) before the twist.
void lookAt(plat::gi::ViewportSpec& spec, const AcGePoint3d& target, const AcGeVector3d& direction, double twist,
            const AcGePoint2d& centre);

// The ids of a block's entities, in the order of the block.
std::vector<AcDbObjectId> blockEntities(AcDbObjectId block);

// Draws an entity as a regeneration does, unless it is erased or invisible
// or its layer is off or frozen; false when it was left out. An exception
// it throws becomes an ObjectFault naming it.
bool drawEntity(plat::gi::Recorder& recorder, AcDbObjectId id);

// While it lives, the layout drawn is the drawing's active one, as on the
// tab a user looks at: model space (tile mode on) for model space, else the
// named sheet. Objects that ask for the active layout while they are drawn
// see the layout of the picture. The drawing's own active layout (tile mode
// and its current sheet) comes back after.
class ShownLayout {
public:
  // `model`: model space; else the sheet whose layout is `layout`.
  ShownLayout(AcDbDatabase* db, bool model, AcDbObjectId layout = AcDbObjectId::kNull);
  ~ShownLayout();
  ShownLayout(const ShownLayout&) = delete;
  ShownLayout& operator=(const ShownLayout&) = delete;

private:
  AcDbDatabase* mDb;
  bool mTilemode;
  std::wstring mSheet;  // the current sheet before, when it was changed
  bool mChanged = false;
};

}  // namespace cadhost
