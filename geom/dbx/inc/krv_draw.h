#pragma once
// The drawing facade of the element modules: AcadWorldDraw and
// AcadViewportDraw over a host draw context for one draw call, with a
// current text style, size and attachment, colours, the view vectors of the
// context, lines, texts and multi-line texts. The traits the facade saw at
// its start are written back when it goes. SaveEntityTraits and
// PushModelTransform are its two scope classes; the symbol routines draw
// arrows, coordinate crosses, readable texts and boxes through it.
#include "geomExport.h"
#include "visualization_settings.h"

#include "KRV_CGiSubEntityTraits.h"

#include "db/dbentity.h"
#include "db/dbmtext.h"
#include "ge/gevec2d.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitextstyle.h"
#include "gi/gitraits.h"

#include <boost/noncopyable.hpp>

#include <string>

class AcGsView;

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

// The host's graphics-system view of the viewport being drawn, looked up as
// an export of the host program; null where the host has none.
KRVGEOM_EXPORT AcGsView* getGsView(AcGiViewportDraw* draw);

class KRVGEOM_EXPORT AcadCommonDraw : private boost::noncopyable {
public:
  // What of the multi-line text must be brought up to date.
  enum : Adesk::UInt32 {
    UPD_ALL = 1,
    UPD_HEIGHT = 2,
    UPD_STYLE = 4,
    UPD_COLOR_INDEX = 8,
    UPD_COLOR_RGB = 0x10,
    UPD_ATTACHMENT = 0x20,
    UPD_COLOR_ACCM = 0x40
  };

  explicit AcadCommonDraw(AcGiCommonDraw& draw);
  AcadCommonDraw(AcGiCommonDraw& draw, AcDbEntity& entity);
  virtual ~AcadCommonDraw();

  AcGiGeometry& geometry() const { return *m_geometry; }
  AcGiSubEntityTraits& subEntityTraits() const { return m_draw->subEntityTraits(); }
  const AcGeVector3d& viewDir() const { return viewDir_; }
  const AcGeVector3d& viewUp() const { return viewUp_; }
  const AcGeVector3d& viewRight() const { return viewRight_; }

  // Each drawing operation answers the host's abort flag.
  bool line(const AcGePoint3d& from, const AcGePoint3d& to);
  // Single-line text in the view plane (top-left or middle-centre).
  bool text(const AcGePoint3d& position, const std::wstring& text);
  bool text(const AcGePoint3d& position, const std::wstring& text, const AcGeVector3d& direction,
            const AcGeVector3d& normal);
  bool mtext(const AcGePoint3d& position, const std::wstring& text);
  bool mtext(const AcGePoint3d& position, const std::wstring& text, const AcGeVector3d& direction,
             const AcGeVector3d& normal);
  // Width (x) and height (y) of the text in the current style.
  AcGeVector2d textExtents(const std::wstring& text);

  void textStyle(const std::wstring& name);
  double textSize() const { return textStyle_.textSize(); }
  void textSize(double size);
  void textAttachment(AcDbMText::AttachmentPoint attachment);
  void color(Adesk::UInt16 colorIndex);
  void color(const ColourRGBA& colour);
  void vormColor(int vormColour);
  void mtextColor(const AcCmColor& colour);
  // False, traits unchanged, when no line type of the name is found.
  bool lineType(const std::wstring& name);
  void lineTypeScale(double scale);

protected:
  AcGiCommonDraw& draw() const { return *m_draw; }

private:
  void _init();
  void assertTextStyleId();
  void doMTUpdate();

  SaveEntityTraits m_saved;
  AcDbEntity* m_entity;
  AcGiGeometry* m_geometry;
  AcGiCommonDraw* m_draw;
  AcDbMText::AttachmentPoint textAttach_ = AcDbMText::kTopLeft;
  AcGiTextStyle textStyle_;
  double textSize_ = 0.2;
  AcDbObjectId textStyleId_;
  AcDbObjectId m_lineTypeId;
  AcDbMText mtext_;
  Adesk::UInt32 m_update = UPD_ALL;
  Adesk::UInt16 colorIndex_;
  ColourRGBA colorRGB_{1.0, 1.0, 1.0, 1.0};
  AcCmColor colorAcCm_;
  AcGeVector3d viewDir_;
  AcGeVector3d viewUp_;
  AcGeVector3d viewRight_;
};

class KRVGEOM_EXPORT AcadWorldDraw : public AcadCommonDraw {
public:
  explicit AcadWorldDraw(AcGiWorldDraw& draw);
  AcadWorldDraw(AcGiWorldDraw& draw, AcDbEntity& entity);
  AcGiWorldDraw& wd() const { return m_wd; }

private:
  AcGiWorldDraw& m_wd;
};

class KRVGEOM_EXPORT AcadViewportDraw : public AcadCommonDraw {
public:
  explicit AcadViewportDraw(AcGiViewportDraw& draw);
  AcadViewportDraw(AcGiViewportDraw& draw, AcDbEntity& entity);
  AcGiViewportDraw& vd() const { return m_vd; }
  AcGePoint3d cameraLocation() const;

private:
  AcGiViewportDraw& m_vd;
};

// Symbols drawn through a facade; each answers the host's abort flag.
KRVGEOM_EXPORT bool drawArrowHead(AcadCommonDraw& draw, const AcGePoint3d& base, const AcGeVector3d& axis,
                                  const AcGeVector3d& perp, double length);
KRVGEOM_EXPORT bool drawArrow(AcadCommonDraw& draw, const AcGePoint3d& p, const AcGeVector3d& d, double size);
KRVGEOM_EXPORT bool drawArrowHeadTo(AcadCommonDraw& draw, const AcGePoint3d& p, const AcGeVector3d& d, double size,
                                    bool doubleHead);
KRVGEOM_EXPORT bool drawArrowHead2D(AcadCommonDraw& draw, const AcGePoint3d& p, const AcGeVector3d& d, double size,
                                    bool doubleHead, bool allow3D);
KRVGEOM_EXPORT bool drawCoordinateSystem(AcadCommonDraw& draw, const AcGePoint3d& o, const AcGeVector3d& x,
                                         const AcGeVector3d& y, const AcGeVector3d& z, double size);
KRVGEOM_EXPORT bool drawCoordinateSystemText(AcadViewportDraw& draw, const AcGePoint3d& o, const AcGeVector3d& x,
                                             const AcGeVector3d& y, const AcGeVector3d& z, double offset,
                                             double height);
KRVGEOM_EXPORT void drawOrientedReadableText(AcadViewportDraw& draw, const AcGePoint3d& p, const AcGeVector3d& d,
                                             const std::wstring& text);
KRVGEOM_EXPORT bool drawAxisAlignedBox(AcGiWorldDraw& draw, const AcGePoint3d& p1, const AcGePoint3d& p2);

}  // namespace krv
