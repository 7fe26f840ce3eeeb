// The drawing facade over a host draw context, and its scope classes.
#include "krv_draw.h"

#include "geomUtils.h"
#include "krv_checkstatus.h"

#include "SmartAssert.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbsymtb.h"
#include "gi/giviewport.h"
#include "gs/gsview.h"
#include "win/cstring.h"
#include "win/modules.h"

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

AcGsView* getGsView(AcGiViewportDraw* draw)
{
  if (!draw)
    return nullptr;
  HMODULE host = GetModuleHandleW(L"acad.exe");
  if (!host)
    return nullptr;
  using GetGsViewFn = AcGsView* (*)(int, bool);
  auto fn = reinterpret_cast<GetGsViewFn>(GetProcAddress(host, "?acgsgetGsView@@YAPAVAcGsView@@H_N@Z"));
  if (!fn)
    return nullptr;
  return fn(draw->viewport().acadWindowId(), false);
}

namespace {

void check(Acad::ErrorStatus es, const char* expression, int line)
{
  arx::checkErrorStatusEqual(es, Acad::eOk, expression, __FILE__, line);
}

}  // namespace

AcadCommonDraw::AcadCommonDraw(AcGiCommonDraw& draw)
    : m_saved(draw.subEntityTraits()), m_entity(nullptr), m_geometry(draw.rawGeometry()), m_draw(&draw),
      textStyle_(nullptr), colorIndex_(draw.subEntityTraits().color())
{
  _init();
}

AcadCommonDraw::AcadCommonDraw(AcGiCommonDraw& draw, AcDbEntity& entity)
    : m_saved(draw.subEntityTraits()), m_entity(&entity), m_geometry(draw.rawGeometry()), m_draw(&draw),
      textStyle_(nullptr), colorIndex_(draw.subEntityTraits().color())
{
  _init();
}

AcadCommonDraw::~AcadCommonDraw() = default;

void AcadCommonDraw::_init()
{
  textStyle_.setTextSize(textSize_);
  if (auto* vd = AcGiViewportDraw::cast(m_draw)) {
    // The host's graphics-system view of the window gives the vectors where
    // there is one; otherwise the viewport's own.
    if (const AcGsView* view = getGsView(vd)) {
      viewDir_ = (view->position() - view->target()).normal();
      viewUp_ = view->upVector().normal();
    } else {
      AcGiViewport& viewport = vd->viewport();
      viewDir_ = viewport.viewDir().normal();
      AcGeVector3d up;
      viewport.getCameraUpVector(up);
      viewUp_ = up.normal();
    }
  } else {
    viewDir_ = AcGeVector3d::kZAxis;
    viewUp_ = AcGeVector3d::kYAxis;
  }
  viewRight_ = viewUp_.crossProduct(viewDir_).normal();
}

void AcadCommonDraw::assertTextStyleId()
{
  if (textStyleId_.isNull())
    textStyle(L"Standard");
  KRV_ASSERT(!textStyleId_.isNull()).debug("could not set text style");
}

void AcadCommonDraw::textStyle(const std::wstring& name)
{
  const Acad::ErrorStatus es = fromAcDbTextStyle(textStyle_, name.c_str());
  if (es != Acad::eOk)
    check(es, "fromAcDbTextStyle( textStyle_, name.c_str() )", __LINE__);
  textStyle_.setTextSize(textSize_);
  textStyle_.setFont(L"geniso.shx", false, false, 1, 0);
  if (AcDbDatabase* db = acdbCurDwg()) {
    AcDbTextStyleTable* pTextStyleTable = nullptr;
    const Acad::ErrorStatus opened = db->getTextStyleTable(pTextStyleTable, AcDb::kForRead);
    check(opened, "acdbCurDwg()->getTextStyleTable(pTextStyleTable, AcDb::kForRead)", __LINE__);
    if (opened == Acad::eOk) {
      AcDbObjectId id;
      const Acad::ErrorStatus found = pTextStyleTable->getAt(name.c_str(), id);
      check(found, "pTextStyleTable->getAt(name.c_str(), textStyleId_)", __LINE__);
      if (found == Acad::eOk)
        textStyleId_ = id;
      check(pTextStyleTable->close(), "pTextStyleTable->close()", __LINE__);
    }
  }
  textStyle_.loadStyleRec();
  m_update |= UPD_STYLE;
}

void AcadCommonDraw::textSize(double size)
{
  assertTextStyleId();
  textSize_ = size;
  textStyle_.setTextSize(size);
  m_update |= UPD_HEIGHT;
}

void AcadCommonDraw::textAttachment(AcDbMText::AttachmentPoint attachment)
{
  textAttach_ = attachment;
  m_update |= UPD_ATTACHMENT;
}

AcGeVector2d AcadCommonDraw::textExtents(const std::wstring& text)
{
  assertTextStyleId();
  textStyle_.loadStyleRec();
  const AcGePoint2d e = textStyle_.extents(text.c_str(), false, -1, true);
  return AcGeVector2d(e.x, e.y);
}

bool AcadCommonDraw::line(const AcGePoint3d& from, const AcGePoint3d& to)
{
  const AcGePoint3d points[2] = {from, to};
  return m_geometry->polyline(2, points, nullptr, -1);
}

bool AcadCommonDraw::text(const AcGePoint3d& position, const std::wstring& text)
{
  assertTextStyleId();
  KRV_ASSERT(textAttach_ == AcDbMText::kMiddleCenter || textAttach_ == AcDbMText::kTopLeft)
      .debug("unsupported attachment point");
  AcGePoint3d at = position;
  if (textAttach_ == AcDbMText::kMiddleCenter) {
    const AcGeVector2d e = textExtents(text);
    at += -0.5 * e.y * viewUp_ - 0.5 * e.x * viewRight_;
  }
  return m_geometry->text(at, viewDir_, viewRight_, text.c_str(), static_cast<Adesk::Int32>(text.size()), false,
                          textStyle_);
}

bool AcadCommonDraw::text(const AcGePoint3d& position, const std::wstring& text, const AcGeVector3d& direction,
                          const AcGeVector3d& normal)
{
  assertTextStyleId();
  const AcGeVector3d up = normal.crossProduct(direction);
  const AcGeVector2d e = textExtents(text);
  const double w = e.x, h = e.y;
  AcGePoint3d at = position;
  switch (textAttach_) {
  case AcDbMText::kTopLeft:
    at += -h * up;
    break;
  case AcDbMText::kTopCenter:
    at += -h * up - 0.5 * w * direction;
    break;
  case AcDbMText::kMiddleLeft:
    at += -0.5 * h * up;
    break;
  case AcDbMText::kMiddleCenter:
    at += -0.5 * w * direction - 0.5 * h * up;
    break;
  case AcDbMText::kMiddleRight:
    at += -w * direction - 0.5 * h * up;
    break;
  default:
    smartassert::createSmartAssert(
        "textAttach_ == AcDbMText::kMiddleCenter || textAttach_ == AcDbMText::kTopLeft || textAttach_ == "
        "AcDbMText::kTopCenter || textAttach_ == AcDbMText::kMiddleLeft || textAttach_ == AcDbMText::kMiddleRight")
        .setFileContext(__FILE__, __LINE__)
        .debug("unsupported attachment point");
    break;
  }
  return m_geometry->text(at, normal, direction, text.c_str(), static_cast<Adesk::Int32>(text.size()), false,
                          textStyle_);
}

void AcadCommonDraw::doMTUpdate()
{
  assertTextStyleId();
  if (m_update == 0)
    return;
  if (m_update & UPD_ALL) {
    check(mtext_.setTextStyle(textStyleId_), "mtext_.setTextStyle( textStyleId_ )", __LINE__);
    check(mtext_.setTextHeight(textSize_), "mtext_.setTextHeight( textSize_ )", __LINE__);
    check(mtext_.setColorIndex(colorIndex_), "mtext_.setColorIndex( colorIndex_ )", __LINE__);
    check(mtext_.setNormal(viewDir_), "mtext_.setNormal( viewDir_ )", __LINE__);
    check(mtext_.setDirection(viewRight_), "mtext_.setDirection( viewRight_ )", __LINE__);
    check(mtext_.setAttachment(textAttach_), "mtext_.setAttachment( textAttach_ )", __LINE__);
    check(mtext_.setColor(colorRGB_.toAcCmColor()), "mtext_.setColor(colorRGB_.toAcCmColor())", __LINE__);
    const AcDbObjectId layerId = subEntityTraits().layerId();
    if (!layerId.isNull() && layerId.isValid())
      check(mtext_.setLayer(layerId), "mtext_.setLayer(layerId)", __LINE__);
  } else {
    if (m_update & UPD_STYLE)
      check(mtext_.setTextStyle(textStyleId_), "mtext_.setTextStyle( textStyleId_ )", __LINE__);
    if (m_update & UPD_HEIGHT)
      check(mtext_.setTextHeight(textSize_), "mtext_.setTextHeight( textSize_ )", __LINE__);
    if (m_update & UPD_COLOR_INDEX)
      check(mtext_.setColorIndex(colorIndex_), "mtext_.setColorIndex( colorIndex_ )", __LINE__);
    if (m_update & UPD_COLOR_RGB)
      check(mtext_.setColor(colorRGB_.toAcCmColor()), "mtext_.setColor(colorRGB_.toAcCmColor())", __LINE__);
    if (m_update & UPD_COLOR_ACCM)
      check(mtext_.setColor(colorAcCm_), "mtext_.setColor(colorAcCm_)", __LINE__);
    if (m_update & UPD_ATTACHMENT)
      mtext_.setAttachment(textAttach_);
  }
  m_update = 0;
}

bool AcadCommonDraw::mtext(const AcGePoint3d& position, const std::wstring& text)
{
  doMTUpdate();
  check(mtext_.setLocation(position), "mtext_.setLocation(position)", __LINE__);
  mtext_.setContents(text.c_str());
  return m_geometry->draw(&mtext_);
}

bool AcadCommonDraw::mtext(const AcGePoint3d& position, const std::wstring& text, const AcGeVector3d& direction,
                           const AcGeVector3d& normal)
{
  doMTUpdate();
  check(mtext_.setNormal(normal), "mtext_.setNormal(normal)", __LINE__);
  check(mtext_.setDirection(direction), "mtext_.setDirection(direction)", __LINE__);
  check(mtext_.setLocation(position), "mtext_.setLocation(position)", __LINE__);
  check(mtext_.setTextHeight(textSize_), "mtext_.setTextHeight(textSize_)", __LINE__);
  mtext_.setContents(text.c_str());
  const bool aborted = m_geometry->draw(&mtext_);
  mtext_.setNormal(viewDir_);
  mtext_.setDirection(viewRight_);
  return aborted;
}

void AcadCommonDraw::color(Adesk::UInt16 colorIndex)
{
  colorIndex_ = colorIndex;
  subEntityTraits().setColor(colorIndex);
  m_update |= UPD_COLOR_INDEX;
}

void AcadCommonDraw::color(const ColourRGBA& colour)
{
  colorRGB_ = colour;
  subEntityTraits().setTrueColor(colour.toEntityColor());
  m_update |= UPD_COLOR_RGB;
}

void AcadCommonDraw::vormColor(int vormColour)
{
  color(static_cast<Adesk::UInt16>(krv_MapColorVormAcad(vormColour)));
}

void AcadCommonDraw::mtextColor(const AcCmColor& colour)
{
  colorAcCm_ = colour;
  m_update |= UPD_COLOR_ACCM;
}

bool AcadCommonDraw::lineType(const std::wstring& name)
{
  const Acad::ErrorStatus ok = krvg_getAnyLinetypeIdFromString(CString(name.c_str()), m_lineTypeId);
  if (ok != Acad::eOk) {
    KRV_ASSERT(ok == Acad::eOk)(name).debug("failed to load line type");
    return false;
  }
  subEntityTraits().setLineType(m_lineTypeId);
  return true;
}

void AcadCommonDraw::lineTypeScale(double scale)
{
  subEntityTraits().setLineTypeScale(scale);
}

AcadWorldDraw::AcadWorldDraw(AcGiWorldDraw& draw) : AcadCommonDraw(draw), m_wd(draw) {}
AcadWorldDraw::AcadWorldDraw(AcGiWorldDraw& draw, AcDbEntity& entity) : AcadCommonDraw(draw, entity), m_wd(draw) {}

AcadViewportDraw::AcadViewportDraw(AcGiViewportDraw& draw) : AcadCommonDraw(draw), m_vd(draw) {}
AcadViewportDraw::AcadViewportDraw(AcGiViewportDraw& draw, AcDbEntity& entity)
    : AcadCommonDraw(draw, entity), m_vd(draw)
{
}

AcGePoint3d AcadViewportDraw::cameraLocation() const
{
  AcGePoint3d location;
  m_vd.viewport().getCameraLocation(location);
  return location;
}

}  // namespace krv
