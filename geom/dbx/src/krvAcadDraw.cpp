// Drawing facades over a host draw context.
#include "krvAcadDraw.h"

#include <algorithm>
#include <cmath>

namespace krv {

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
