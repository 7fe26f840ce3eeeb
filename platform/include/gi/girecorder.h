#pragma once
#include "adesk.h"
#include "db/dbdefs.h"
#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "gi/displaylist.h"
#include "gi/gidefs.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class AcDbDatabase;
class AcDbEntity;
class AcGiDrawable;
class AcGiViewportDraw;
class AcGiWorldDraw;

namespace plat::gi {

namespace detail {
class RecorderState;
}

// A view for the recorder's viewport draws: a parallel projection looking
// from the camera to the target, `up` up on the screen. Device coordinates
// are pixels with the origin in the lower left corner and y upwards; the
// target is in the middle of the viewport.
struct ViewportSpec {
  Adesk::ULongPtr number = 1;  // viewportId()
  Adesk::Int16 windowId = 0;   // acadWindowId()
  AcDbObjectId objectId;       // viewportObjectId(): the viewport entity, null in model space
  AcGePoint3d target;
  AcGePoint3d camera = AcGePoint3d(0.0, 0.0, 1.0);
  AcGeVector3d up = AcGeVector3d::kYAxis;
  double pixelsPerUnit = 1.0;
  Adesk::UInt32 widthPixels = 1000;
  Adesk::UInt32 heightPixels = 1000;
  bool clipFront = false;
  bool clipBack = false;
  double front = 0.0;
  double back = 0.0;
  double linetypeScaleMultiplier = 1.0;
  double linetypeGenerationCriteria = 1.0;
  std::vector<AcDbObjectId> hiddenLayers;  // layers frozen in this viewport
};

struct RecorderOptions {
  AcGiRegenType regenType = kAcGiStandardDisplay;
  AcDbDatabase* database = nullptr;  // AcGiContext::database()
  bool plotGeneration = false;
  bool psOut = false;
  bool dragging = false;
  // The world draw's deviation for every type (0: none given); a viewport
  // draw answers half a pixel in drawing units.
  double deviation = 0.0;
  Adesk::UInt32 isolines = 4;
  // For a picture drawn at once, nothing undone while it is drawn: the text
  // styles drawables read from the database by fromAcDbTextStyle are kept
  // from one drawable to the next while no text style changes.
  bool keepTextStyles = false;
};

// Draws drawables into a display list. Its world draw is a runtime class
// "AcGiWorldDrawImp", its viewport draws "AcGiViewportDrawImp" (one per
// viewport given). One traits object and one model transform stack serve
// them all.
//
// The view-bound pushes (pushPositionTransform, pushScaleTransform,
// pushOrientationTransform) take every behaviour as the world one: an offset
// or scale in drawing units, the orientation unchanged. Front and back clip
// planes of a clip boundary are not kept, only its outline.
class Recorder {
public:
  explicit Recorder(const RecorderOptions& options = RecorderOptions(),
                    const std::vector<ViewportSpec>& viewports = std::vector<ViewportSpec>());
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Draws one drawable as a regeneration does: fresh traits that its
  // setAttributes sets, then worldDraw; when that answers false,
  // viewportDraw once per viewport in order, each time from the traits that
  // setAttributes left. Model transforms and clip boundaries the drawable
  // leaves pushed are dropped. Answers the flags of setAttributes. A
  // drawable it draws in turn (a block's entity) takes the linetype and
  // line weight it has by block from the one drawing it (from that one's
  // layer where it has them by layer).
  Adesk::UInt32 draw(AcGiDrawable* drawable);
  // Records the entity's proxy graphics as a save does: fresh traits that
  // its setAttributes sets, then saveAs into the world draw. Answers the
  // flags of setAttributes.
  Adesk::UInt32 saveAs(AcDbEntity* entity, AcDb::SaveType type);

  // The draw contexts, for drawing into them directly.
  AcGiWorldDraw& worldDraw();
  AcGiViewportDraw& viewportDraw(std::size_t index);
  std::size_t viewportCount() const;

  const DisplayList& displayList() const;
  void clear();
  // From now on, once the list holds `entries` entries, they are handed to
  // `to` and cleared (as clear() does) before the next is added: a
  // drawable that draws a great many primitives is handed on a run at a
  // time while it draws, in the order drawn. What is drawn after the last
  // run stays in the list. 0 (the default): the list keeps every entry.
  void handOn(std::size_t entries, std::function<void(const DisplayList&)> to);

  // From now on regenAbort() answers true, and primitives record nothing
  // and answer true.
  void requestAbort();

private:
  std::unique_ptr<detail::RecorderState> mState;
};

}  // namespace plat::gi
