#pragma once
// Drawing facades over a host draw context for one entity: a current colour
// applied as a true colour, single-line text in the facade's height, and the
// context's geometry and traits. The traits the facade changes are restored
// when it goes.
#include "geomExport.h"
#include "visualization_settings.h"

#include "db/dbentity.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"

#include <string>

namespace krv {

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
