/*
 * Defines the common base through which drawables are asked for their attributes and graphics.
 * Callers use the non-virtual entry points, which forward arguments and results unchanged to the
 * overridable sub* members. A false answer from worldDraw is what leads to viewportDraw being
 * called for each viewport.
 */
#pragma once
#include "adesk.h"
#include "db/dbid.h"
#include "rx/rxobject.h"

class AcGiDrawableTraits;
class AcGiViewportDraw;
class AcGiWorldDraw;

// Anything the drawing interfaces can draw: database objects and transient
// drawables. The public members call the sub* members that classes override.
class AcGiDrawable : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcGiDrawable);

  enum SetAttributesFlags {
    kDrawableNone = 0,
    kDrawableIsAnEntity = 1,
    kDrawableUsesNesting = 2,
    kDrawableIsCompoundObject = 4,
    kDrawableViewIndependentViewportDraw = 8,
    kDrawableIsInvisible = 16,
    kDrawableHasAttributes = 32,
    kDrawableRegenTypeDependantGeometry = 64,
    // A composite of 1 + 4 + 128 = 133, so a plain entity (1) already shares a bit with it; a test
    // for a dimension must compare the whole masked value with 133, not just check for non-zero.
    kDrawableIsDimension = (kDrawableIsAnEntity + kDrawableIsCompoundObject + 128),
    kDrawableRegenDraw = 256,
    kDrawableViewDependentViewportDraw = 2048,
  };

  enum DrawableType { kGeometry = 0, kDistantLight = 1, kPointLight = 2, kSpotLight = 3, kAmbientLight = 4 };

  ~AcGiDrawable() override = default;

  Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits) { return subSetAttributes(traits); }
  Adesk::Boolean worldDraw(AcGiWorldDraw* worldDraw) { return subWorldDraw(worldDraw); }
  void viewportDraw(AcGiViewportDraw* viewportDraw) { subViewportDraw(viewportDraw); }
  Adesk::UInt32 viewportDrawLogicalFlags(AcGiViewportDraw* viewportDraw)
  {
    return subViewportDrawLogicalFlags(viewportDraw);
  }

  virtual Adesk::Boolean isPersistent() const = 0;
  virtual AcDbObjectId id() const = 0;
  virtual DrawableType drawableType() const { return kGeometry; }

  virtual Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) = 0;
  virtual Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) = 0;
  virtual void subViewportDraw(AcGiViewportDraw* viewportDraw) = 0;
  // Answers no flags unless overridden, so only classes with something to report need to implement
  // it.
  virtual Adesk::UInt32 subViewportDrawLogicalFlags(AcGiViewportDraw*) { return 0; }

protected:
  AcGiDrawable() = default;
};
