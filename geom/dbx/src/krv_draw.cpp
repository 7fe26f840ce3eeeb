// Drawing facades over a host draw context.
#include "krv_draw.h"

#include <algorithm>
#include <cmath>

namespace krv {

SaveEntityTraits::SaveEntityTraits(AcGiSubEntityTraits& live) : m_live(live)
{
  copyTraits(live, *this);
}

SaveEntityTraits::~SaveEntityTraits()
{
  copyTraits(*this, m_live);
}

void SaveEntityTraits::copyTraits(const AcGiSubEntityTraits& from, AcGiSubEntityTraits& to)
{
  to.setColor(from.color());
  to.setLayer(from.layerId());
  to.setLineType(from.lineTypeId());
  to.setFillType(from.fillType());
  to.setThickness(from.thickness());
  to.setTrueColor(from.trueColor());
  to.setLineWeight(from.lineWeight());
  to.setLineTypeScale(from.lineTypeScale());
}

PushModelTransform::PushModelTransform(AcGiGeometry& geometry, const AcGeMatrix3d& xform) : m_geometry(geometry)
{
  m_geometry.pushModelTransform(xform);
}

PushModelTransform::~PushModelTransform()
{
  m_geometry.popModelTransform();
}

AcadCommonDraw::AcadCommonDraw(AcGiCommonDraw& draw, AcGiGeometry& geometry, AcDbEntity&)
    : m_draw(draw), m_geometry(&geometry), m_trueColor(draw.subEntityTraits().trueColor()),
      m_fill(draw.subEntityTraits().fillType())
{
}

AcadCommonDraw::~AcadCommonDraw()
{
  m_draw.subEntityTraits().setTrueColor(m_trueColor);
  m_draw.subEntityTraits().setFillType(m_fill);
}

void AcadCommonDraw::color(const ColourRGBA& colour)
{
  m_colour = colour;
  m_draw.subEntityTraits().setTrueColor(colour.toEntityColor());
}

bool AcadCommonDraw::text(const AcGePoint3d& position, const std::wstring& text)
{
  m_geometry->text(position, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, textHeight, 1.0, 0.0, text.c_str());
  return m_draw.regenAbort();
}

AcadWorldDraw::AcadWorldDraw(AcGiWorldDraw& draw, AcDbEntity& entity) : AcadCommonDraw(draw, draw.geometry(), entity)
{
}

AcadViewportDraw::AcadViewportDraw(AcGiViewportDraw& draw, AcDbEntity& entity)
    : AcadCommonDraw(draw, draw.geometry(), entity)
{
}

}  // namespace krv
