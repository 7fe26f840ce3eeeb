#pragma once
// Drawing facades over a host draw context for one entity: a current colour
// applied as a true colour, single-line text in the facade's height, and the
// context's geometry and traits. The traits the facade changes are restored
// when it goes.
#include "geomExport.h"
#include "visualization_settings.h"

#include "KRV_CGiSubEntityTraits.h"

#include "db/dbentity.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"

#include <string>

namespace krv {

// Keeps a copy of the live traits and writes it back when it goes: colour
// index, layer, line type, fill type, thickness, true colour, line weight
// and line-type scale, in that order (a saved true colour wins).
class KRVGEOM_EXPORT SaveEntityTraits : public KRV_CGiSubEntityTraits {
public:
  explicit SaveEntityTraits(AcGiSubEntityTraits& live);
  ~SaveEntityTraits() override;
  SaveEntityTraits(const SaveEntityTraits&) = delete;
  SaveEntityTraits& operator=(const SaveEntityTraits&) = delete;

  // Copies the traits from one set into another in the order above.
  static void copyTraits(const AcGiSubEntityTraits& from, AcGiSubEntityTraits& to);

private:
  AcGiSubEntityTraits& m_live;
};

// A model transform pushed for the length of a scope.
class KRVGEOM_EXPORT PushModelTransform {
public:
  PushModelTransform(AcGiGeometry& geometry, const AcGeMatrix3d& xform);
  ~PushModelTransform();
  PushModelTransform(const PushModelTransform&) = delete;
  PushModelTransform& operator=(const PushModelTransform&) = delete;

private:
  AcGiGeometry& m_geometry;
};

class KRVGEOM_EXPORT AcadCommonDraw {
public:
  virtual ~AcadCommonDraw();
  AcadCommonDraw(const AcadCommonDraw&) = delete;
  AcadCommonDraw& operator=(const AcadCommonDraw&) = delete;

  void color(const ColourRGBA& colour);
  // Single-line text at the position; answers the context's aborted flag.
  bool text(const AcGePoint3d& position, const std::wstring& text);
  AcGiGeometry& geometry() const { return *m_geometry; }
  AcGiSubEntityTraits& subEntityTraits() const { return m_draw.subEntityTraits(); }

  double textHeight = 0.2;

protected:
  AcadCommonDraw(AcGiCommonDraw& draw, AcGiGeometry& geometry, AcDbEntity& entity);

private:
  AcGiCommonDraw& m_draw;
  AcGiGeometry* m_geometry;
  ColourRGBA m_colour;
  // The traits as they were.
  AcCmEntityColor m_trueColor;
  AcGiFillType m_fill;
};

class KRVGEOM_EXPORT AcadWorldDraw : public AcadCommonDraw {
public:
  AcadWorldDraw(AcGiWorldDraw& draw, AcDbEntity& entity);
};

class KRVGEOM_EXPORT AcadViewportDraw : public AcadCommonDraw {
public:
  AcadViewportDraw(AcGiViewportDraw& draw, AcDbEntity& entity);
};

}  // namespace krv
