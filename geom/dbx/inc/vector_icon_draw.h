#pragma once
// krv::VectorIconDraw: draws small vector icons (grip icons above all) in a
// 2-D icon coordinate system that a transform maps into the drawing; the
// icon square is (0,0)..(1,1). A host request to stop drawing during a
// primitive throws ApplicationWantsControlException; the traits are given
// back when the drawer goes.
#include "geomExport.h"
#include "krv_draw.h"
#include "visualization_settings.h"

#include "db/dbgrip.h"
#include "ge/gemat3d.h"
#include "ge/gepnt2d.h"
#include "ge/gevec2d.h"
#include "gi/giimage.h"

#include <exception>
#include <string>

namespace krv {

class KRVGEOM_EXPORT VectorIconDraw {
public:
  class ApplicationWantsControlException : public std::exception {
  public:
    const char* what() const noexcept override { return "application wants control"; }
  };

  VectorIconDraw(AcGiGeometry& geometry, AcGiSubEntityTraits& traits, const AcGeMatrix3d& xform);
  VectorIconDraw(const VectorIconDraw&) = delete;
  VectorIconDraw& operator=(const VectorIconDraw&) = delete;

  void setXform(const AcGeMatrix3d& xform) { m_xform = xform; }
  AcGiGeometry& geometry() const { return m_geometry; }

  void colour(const ColourRGBA& colour);
  void colourIndex(Adesk::UInt16 index);
  void colourRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);
  void line2d(const AcGePoint2d& a, const AcGePoint2d& b);
  void line2d(const AcGePoint2d& a, const AcGeVector2d& direction, double length);
  void polyline(Adesk::UInt32 count, const AcGePoint2d* points);
  // Filled in the current colour; outlined in `outline` when one is given.
  void quad2d(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c, const AcGePoint2d& d,
              const ColourRGBA* outline = nullptr);
  void circle(const AcGePoint2d& centre, double radius);
  void text2d(const std::wstring& text);
  // Never throws: the host's answer is not looked at.
  void image(const AcGePoint2d& corner, const AcGiImageBGRA32& image, double size);
  // The grip square in colour 8 with a border by draw type: 3 hover, 1 hot,
  // 50 otherwise.
  void iconBackground(AcDbGripOperations::DrawType drawType);

private:
  AcGePoint3d map(const AcGePoint2d& p) const;
  void check(Adesk::Boolean aborted) const;
  void polygon(const AcGePoint2d* points, Adesk::UInt32 count);

  AcGiGeometry& m_geometry;
  AcGeMatrix3d m_xform;
  SaveEntityTraits m_saved;
  AcGiSubEntityTraits& m_traits;
};

}  // namespace krv
