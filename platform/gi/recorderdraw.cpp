/*
 * Answers what drawing code asks of its world or viewport context, and lets the owner of a
 * recording start, read and stop it. Both contexts keep no settings of their own: they pass each
 * question to one RecorderState, so traits set through one are seen through the other. Recorder
 * owns that state and forwards its calls to it. An abort requested there is a flag in the state,
 * which drawing code sees when it next asks regenAbort.
 */
#include "gi/gidrawable.h"
#include "recorderimp.h"

// The recorder's draw contexts and the recorder itself.

using plat::gi::detail::RecorderState;

ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcGiWorldDrawImp)
ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcGiViewportDrawImp)

// AcGiWorldDrawImp

AcGiRegenType AcGiWorldDrawImp::regenType() const { return mState.options.regenType; }
Adesk::Boolean AcGiWorldDrawImp::regenAbort() const { return mState.aborted; }
AcGiSubEntityTraits& AcGiWorldDrawImp::subEntityTraits() const { return mState.traits; }
AcGiGeometry* AcGiWorldDrawImp::rawGeometry() const { return &mGeometry; }
Adesk::Boolean AcGiWorldDrawImp::isDragging() const { return mState.options.dragging; }
double AcGiWorldDrawImp::deviation(const AcGiDeviationType, const AcGePoint3d&) const
{
  // -1 stands for no viewport, where the viewport context passes its index. The deviation type and
  // the point play no part in either.
  return mState.deviationFor(-1);
}
Adesk::UInt32 AcGiWorldDrawImp::numberOfIsolines() const { return mState.options.isolines; }
AcGiContext* AcGiWorldDrawImp::context() { return &mState.context; }
AcGiWorldGeometry& AcGiWorldDrawImp::geometry() const { return mGeometry; }

// AcGiViewportDrawImp

AcGiViewportDrawImp::AcGiViewportDrawImp(RecorderState& state, std::size_t index)
    : mState(state),
      mIndex(index),
      mViewport(state, state.viewports[index]),
      mGeometry(state, static_cast<int>(index), mViewport)
{
}

AcGiRegenType AcGiViewportDrawImp::regenType() const { return mState.options.regenType; }
Adesk::Boolean AcGiViewportDrawImp::regenAbort() const { return mState.aborted; }
AcGiSubEntityTraits& AcGiViewportDrawImp::subEntityTraits() const { return mState.traits; }
AcGiGeometry* AcGiViewportDrawImp::rawGeometry() const { return &mGeometry; }
Adesk::Boolean AcGiViewportDrawImp::isDragging() const { return mState.options.dragging; }

double AcGiViewportDrawImp::deviation(const AcGiDeviationType, const AcGePoint3d&) const
{
  return mState.deviationFor(static_cast<int>(mIndex));
}

Adesk::UInt32 AcGiViewportDrawImp::numberOfIsolines() const { return mState.options.isolines; }
AcGiContext* AcGiViewportDrawImp::context() { return &mState.context; }
AcGiViewport& AcGiViewportDrawImp::viewport() const { return mViewport; }
AcGiViewportGeometry& AcGiViewportDrawImp::geometry() const { return mGeometry; }
Adesk::UInt32 AcGiViewportDrawImp::sequenceNumber() const { return mState.sequence; }

Adesk::Boolean AcGiViewportDrawImp::isValidId(const Adesk::ULongPtr acgiId) const
{
  // Compares with the viewports' numbers, not their places in the list, which are what mIndex and
  // Recorder::viewportDraw use.
  for (const plat::gi::ViewportSpec& spec : mState.viewports)
    if (spec.number == acgiId)
      return Adesk::kTrue;
  return Adesk::kFalse;
}

AcDbObjectId AcGiViewportDrawImp::viewportObjectId() const { return mViewport.spec().objectId; }

// Recorder

namespace plat::gi {

Recorder::Recorder(const RecorderOptions& options, const std::vector<ViewportSpec>& viewports)
    : mState(std::make_unique<detail::RecorderState>(options, viewports))
{
}

// Defined here because deleting the state through its unique_ptr needs the complete type, which
// recorderimp.h brings in.
Recorder::~Recorder() = default;

Adesk::UInt32 Recorder::draw(AcGiDrawable* drawable) { return mState->drawTop(drawable); }
Adesk::UInt32 Recorder::saveAs(AcDbEntity* entity, AcDb::SaveType type) { return mState->saveTop(entity, type); }
AcGiWorldDraw& Recorder::worldDraw() { return *mState->world; }
// An index outside 0 to viewportCount() - 1 throws, as at() checks it.
AcGiViewportDraw& Recorder::viewportDraw(std::size_t index) { return *mState->viewportDraws.at(index); }
std::size_t Recorder::viewportCount() const { return mState->viewportDraws.size(); }
// A reference into the recorder's state, not a copy: it must not outlive the recorder.
const DisplayList& Recorder::displayList() const { return mState->list; }
void Recorder::clear() { mState->clearList(); }
void Recorder::handOn(std::size_t entries, std::function<void(const DisplayList&)> to)
{
  // An empty function turns handing on off by setting the threshold to 0. The test must come
  // before the move, which leaves `to` in an unspecified state.
  mState->handOnAt = to ? entries : 0;
  mState->handOn = std::move(to);
}
// Only sets the flag, and nothing here clears it again; the proxy graphics recorder, which reuses
// one state, resets it before each entity.
void Recorder::requestAbort() { mState->aborted = true; }

}  // namespace plat::gi
