#pragma once
// Recording draw contexts whose recorded picture nobody reads: the draw a
// loaded drawing's views owe is made into them for what the views keep of
// it. They answer every question of a draw exactly as the recording
// contexts do and take every primitive as they do; only an object drawn
// into them (the scratch texts of a label, a hatch of a symbol) is not
// copied and measured for a picture that is thrown away. While the
// recorders build entities from what is drawn (their create mode), they
// draw such an object as the recorders do.
#include "tekoralb_export.h"

#include "KRV_CGiWorldDraw.h"
#include "krvdrawsinks.h"

namespace krv {
namespace reinf {

// The recorder geometry (world or viewport) of such a context.
template <class Recorder>
class LetGoGeometry : public Recorder {
public:
  template <class Owner>
  LetGoGeometry(Owner* owner, int collect) : Recorder(owner, collect), m_owner(owner)
  {
  }

  using Recorder::draw;
  // True, as the recorder answers for every object drawn into it.
  Adesk::Boolean draw(AcGiDrawable* drawable) const override
  {
    if (krvGetCreateAndDrawEntites(m_owner->regenType()) == 1) return Recorder::draw(drawable);
    return Adesk::kTrue;
  }

private:
  const AcGiCommonDraw* m_owner;
};

class TEKORALB_EXPORT ThrowawayWorldDraw : public KRV_CGiWorldDraw {
public:
  ThrowawayWorldDraw(AcGiRegenType regenType, int collect, Adesk::LongPtr markerToDraw);

  AcGiWorldGeometry& geometry() const override { return m_letGo; }
  AcGiGeometry* rawGeometry() const override { return &m_letGo; }

private:
  mutable LetGoGeometry<KRV_CGiWorldGeometry> m_letGo;
};

class TEKORALB_EXPORT ThrowawayViewportDraw : public KRV_CGiViewportDraw {
public:
  ThrowawayViewportDraw(AcDbObjectId viewportId, AcGiRegenType regenType, int collect, Adesk::LongPtr markerToDraw);

  AcGiViewportGeometry& geometry() const override { return m_letGo; }
  AcGiGeometry* rawGeometry() const override { return &m_letGo; }

private:
  mutable LetGoGeometry<KRV_CGiViewportGeometry> m_letGo;
};

}  // namespace reinf
}  // namespace krv
