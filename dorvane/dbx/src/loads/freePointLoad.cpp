// The free point load: its point from the owner or the bound structural
// point, the neutral symbol of a free local load, element information and
// record.
#include "freePointLoad.h"
#include "base/assertSources.h"

#include "bePoint.h"
#include "loads/freeLoadCommon.h"

#include "dbelement.h"
#include "doc.h"
#include "krv_draw.h"

#include "SmartAssert.h"
#include "krvserialization.h"

#include "gi/gidraw.h"
#include "gi/gigeometry.h"


namespace {
// Keeps a load at one point in step with a structural point, and draws, describes and files it.
// The position comes from the bound element when there is one and otherwise from the owner; the
// update and move handlers write it into the first vertex. Drawing splits on drawnAsSymbol: either
// the base class draws in both passes, or the world pass stays empty and the viewport pass draws a
// symbol facing the viewer. Saving and loading must keep the same field order.
constexpr const char* kSource = krv::be::source::kPointLoad;
}  // namespace

namespace krv {
namespace elem {

#define KRV_POINT_ASSERT(expression) KRV_REPORT_AT(expression, kSource, __LINE__)

FreePointLoad::FreePointLoad() = default;
FreePointLoad::~FreePointLoad() = default;

KRV_DEFINE_LOAD_PLUGIN(FreePointLoad, "krv.load.freepointload.1");

// Leaves the visualisation data untouched and accepts it as it is.
bool FreePointLoad::configureLoadInterpolation(const krv::System&, detail::LoadVisualizationData&) const
{
  assertReadEnabled();
  return true;
}

bool FreePointLoad::onUpdateVisualisationGeometry()
{
  assertWriteEnabled();
  // Requested before the checks, so a redraw is asked for even when the update then fails.
  requestRefreshGraphics();
  if (getVertices().empty()) {
    KRV_POINT_ASSERT("!getVertices().empty()");
    return false;
  }
  const AcDbObjectId element = getElement();
  if (!element.isNull()) {
    // tm has to outlive point, which is open only through it; the position is therefore taken
    // inside this block.
    KRV_VUVTransactionManager tm(element.database());
    const auto* point = openBoundElement<krv::be::KRV_BEPoint>(tm, element);
    if (!point) {
      KRV_POINT_ASSERT("elem");
      return false;
    }
    getVerticesForWrite()[0].pt = point->getPosition();
    return true;
  }
  // A free load takes its place from the owner. A null owner also fails this cast and ends in the
  // report below.
  const auto* point = dynamic_cast<const krv::be::KRV_BEPoint*>(owner());
  if (!point) {
    KRV_POINT_ASSERT("ownerElem");
    return false;
  }
  getVerticesForWrite()[0].pt = point->getPosition();
  return true;
}

// A bound load keeps its point here, and a missing owner or vertex is passed over without a
// report, unlike in the update. The base handler runs in either case.
void FreePointLoad::onMoved()
{
  const auto* point = dynamic_cast<const krv::be::KRV_BEPoint*>(owner());
  if (getElement().isNull() && point && !getVertices().empty())
    getVerticesForWrite()[0].pt = point->getPosition();
  GenericLoad::onMoved();
}

bool FreePointLoad::drawnAsSymbol() const { return isLocal(getType()) && getElement().isNull(); }

void FreePointLoad::onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system)
{
  assertReadEnabled();
  if (!drawnAsSymbol())
    FreeLoadBase::onWorldDraw(draw, system);
}

void FreePointLoad::onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system)
{
  assertReadEnabled();
  if (!drawnAsSymbol()) {
    FreeLoadBase::onViewportDraw(draw, system);
    return;
  }
  drawSymbol(draw, system);
}

// Draws a circle with a cross through it at the owner's position, built from the view's right, up
// and direction vectors so that it looks the same from any side. It needs viewport data, which is
// why onWorldDraw skips this case.
void FreePointLoad::drawSymbol(krv::AcadViewportDraw& draw, krv::System& system)
{
  if (!owner())
    KRV_POINT_ASSERT("owner()");
  // Past this check owner() is known to be non-null, which the property lookup for the label
  // relies on.
  const auto* point = dynamic_cast<const krv::be::KRV_BEPoint*>(owner());
  if (!point) {
    KRV_POINT_ASSERT("ownerElem");
    return;
  }
  const Vertices& vertices = getVertices();
  if (vertices.empty()) {
    KRV_POINT_ASSERT("!vertices.empty()");
    return;
  }
  const settings::Settings& settings = system.visSettings();
  draw.color(settings.getColour(151));
  const double textSize = settings.getSize(4);
  // Half the arrow head length for the first vertex's value serves as circle radius and as half
  // the length of both cross lines.
  const double h = getArrowHeadLen(system, scaleLoadValueForDisplay(system, getType(), vertices[0].value)) / 2;
  const AcGePoint3d c = point->getPosition();
  const AcGeVector3d& R = draw.viewRight();
  const AcGeVector3d& U = draw.viewUp();
  const AcGeVector3d& D = draw.viewDir();
  draw.subEntityTraits().setFillType(kAcGiFillNever);
  draw.geometry().circle(c, h, D);
  draw.line(c - h * R, c + h * R);
  draw.line(c + h * U, c - h * U);

  std::wstring label;
  // A name "P1" and a text "5" give "P1:5". Without the name property the text stands alone, and
  // with neither no label is drawn.
  if (const boost::optional<std::wstring> name = owner()->getProperties().getValueNotThrow<std::wstring>(30001))
    label = *name + L":";
  label += vertices[0].text;
  if (label.empty())
    return;
  draw.textSize(textSize);
  // The label starts above and right of the circle: with h = 2 and a text size of 1 it sits 3.15
  // up (2 + 0.15 + 1) and 1 to the right of the centre.
  draw.text(c + h * U + (0.15 * textSize + 0.5 * h) * U + 0.5 * h * R, label, R, D);
}

void FreePointLoad::onAppendElementInfo(krv::ElementInfoContext& ctx) const
{
  assertReadEnabled();
  if (!owner())
    KRV_POINT_ASSERT("owner()");
  ctx.m_stream << loadInfoHeader<krv::be::KRV_BEPoint>(getElement(), L"Free Point Load",
                                                       L"Load on Structural Point %1",
                                                       L"Load on unknown Structural Point");
  // appendLoadDetails reads vertex 0 unchecked in its brief form, so an empty list must stop here.
  if (!getVertices().empty())
    appendLoadDetails(ctx, getVertices(), getLoadCases(), 1);
}

bool FreePointLoad::onSave(krv::serialization::IOutArchive& ar) const
{
  if (!FreeLoadBase::onSave(ar))
    return false;
  ar & kVersion & kMagic;
  return true;
}

bool FreePointLoad::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  if (!FreeLoadBase::onLoad(ar, version))
    return false;
  // The version parameter goes to the base class; this class has its own number, stored right
  // after the base data.
  unsigned int own = 0;
  ar & own;
  if (!acceptLoadVersion(own, kVersion, kSource, __LINE__))
    return false;
  return readLoadMarker(ar, kMagic, kSource, __LINE__);
}

}  // namespace elem
}  // namespace krv
