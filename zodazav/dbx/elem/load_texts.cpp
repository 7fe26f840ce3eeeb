// Load values as display lengths, and the value texts drawn next to line
// and area loads.
#include "load_draw.h"

#include "elemassert.h"

#include "doc.h"
#include "geomSegmentedCurve.h"
#include "krv_draw.h"

#include "gi/gidraw.h"

#include <cmath>

namespace krv {
namespace elem {

namespace {
const char* const kFile = "base\\src\\zodazav\\dbx\\elem\\load_draw";
#define KRV_TEXT_ASSERT(expression) KRV_ELEM_ASSERT_AT(kFile, expression)

// +1 for a value of 0 or more, -1 below.
double sideOf(double v) { return v >= 0 ? 1.0 : -1.0; }

bool placeable(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
}  // namespace

double scaleLoadValueForDisplay(const krv::System& system, int type, double v)
{
  if (std::isnan(v) || std::isinf(v))
    KRV_TEXT_ASSERT("!isNaN(v) && !isInfinite(v)").printValue(v, "v");
  double c = isNegatedLocalType(type) ? v * 200.0 : v;
  const settings::Settings& vis = system.visSettings();
  if (vis.isOn(151))
    c = (v < 0 ? -1.0 : 1.0) * 10.0 * std::log(1.0 + 0.1 * std::fabs(c));
  return vis.getSize(7) * c;
}

std::wstring GenericLoad::labelName() const
{
  const boost::optional<std::wstring> name = getProperties().getValueNotThrow<std::wstring>(30001);
  return name && !name->empty() ? *name + L":" : std::wstring();
}

void GenericLoad::_draw_lineload_text_at(krv::AcadViewportDraw& draw, krv::System& system, double dist,
                                         size_t vertexIndex)
{
  if (vertexIndex >= m_vertices.size()) {
    KRV_TEXT_ASSERT("vertexIndex < m_vertices.size()");
    return;
  }
  // Without a distance function there is no value to place the text by.
  if (!m_vis || !m_vis->visCurve || !m_vis->getValueAtDistFn)
    return;
  const AcGeVector3d dir = getDirectionFor(system, m_type, getElementXform());
  const double h = system.visSettings().getSize(4);
  draw.textSize(h);
  const std::wstring text = labelName() + m_vertices[vertexIndex].text;
  if (text.empty())
    return;
  const double v = m_vis->getValueAtDistFn(dist);
  // A text that cannot be placed is not drawn, neither at the origin.
  AcGePoint3d p;
  if (m_vis->visCurve->getPointAtDist(dist, p) != Acad::eOk) {
    KRV_TEXT_ASSERT("m_vis->visCurve->getPointAtDist(dist,pt)");
    return;
  }
  if (!(isLocal(m_type) && m_element.isNull()))
    p = p - v * dir * m_vis->valueScale;
  if (!placeable(p))
    return;
  AcGiSubEntityTraits& traits = draw.subEntityTraits();
  const AcGiFillType fill = traits.fillType();
  traits.setFillType(kAcGiFillAlways);
  draw.geometry().circle(p, 0.1 * h, draw.viewDir());
  traits.setFillType(fill);
  draw.textAttachment(s_fnAttachmentCallback ? s_fnAttachmentCallback(dir) : AcDbMText::kMiddleCenter);
  p = p - h * sideOf(v) * dir;
  draw.text(p, text, draw.viewRight(), draw.viewDir());
}

void GenericLoad::_draw_areaload_text_at(krv::AcadViewportDraw& draw, krv::System& system, const AcGePoint3d& pt,
                                         size_t vertexIndex, const std::wstring& prefix)
{
  if (vertexIndex >= m_vertices.size()) {
    KRV_TEXT_ASSERT("vertexIndex < m_vertices.size()");
    return;
  }
  // Without a position function there is no value to place the text by.
  if (!m_vis || !m_vis->visCurve || !m_vis->getValueAtPosFn)
    return;
  const AcGeVector3d dir = getDirectionFor(system, m_type, getElementXform());
  const double h = system.visSettings().getSize(4);
  draw.textSize(h);
  const std::wstring text = prefix + labelName() + m_vertices[vertexIndex].text;
  if (text.empty())
    return;
  const double v = m_vis->getValueAtPosFn(pt);
  AcGePoint3d p = pt;
  if (!(isLocal(m_type) && m_element.isNull()))
    p = pt - v * dir * m_vis->valueScale;
  if (!placeable(p))
    return;
  draw.geometry().circle(p, 0.1 * h, draw.viewDir());
  p = p - h * sideOf(v) * dir;
  draw.textAttachment(AcDbMText::kMiddleCenter);
  draw.text(p, text, draw.viewRight(), draw.viewDir());
}

}  // namespace elem
}  // namespace krv
