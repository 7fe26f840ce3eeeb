#include "db/dbviewport.h"
#include "partread.h"

#include "db/dbobjcontext.h"
#include "db/dblinks.h"
#include "dbextents.h"
#include "dxfhelp.h"
#include "entityhelp.h"
#include "stdenthelp.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "ge/geplane.h"
#include "gi/acgi.h"
#include "objectstate.h"

#include <algorithm>
#include <cmath>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbViewport)

namespace dxf = plat::db::dxf;
namespace ent = plat::db::ent;

namespace {

// The class version leading the DWG fields.
constexpr Adesk::Int16 kVersion = 1;

// Bits of the DXF status flags (group 90).
constexpr Adesk::Int32 kPerspectiveFlag = 0x1;
constexpr Adesk::Int32 kAlwaysSetFlag = 0x8000;
constexpr Adesk::Int32 kNonRectClipFlag = 0x10000;
constexpr Adesk::Int32 kOffFlag = 0x20000;

bool positive(double v)
{
  return std::isfinite(v) && v > 0.0;
}

bool validUcs(const AcGeVector3d& x, const AcGeVector3d& y)
{
  return ent::validNormal(x) && ent::validNormal(y) && x.isPerpendicularTo(y);
}

}  // namespace

Acad::ErrorStatus plat::setViewportNumber(AcDbViewport* viewport, int number)
{
  if (viewport == nullptr)
    return Acad::eNullObjectPointer;
  if (number < 0 || number > 32767)
    return Acad::eInvalidInput;
  viewport->assertWriteEnabled();
  viewport->mD.mNumber = static_cast<Adesk::Int16>(number);
  return Acad::eOk;
}

AcDbViewport::AcDbViewport() = default;

void AcDbViewport::assignRead(Data& d)
{
  // Endless or undefined numbers, which no setter keeps, read as none.
  auto finiteOrZero = [](double& v) {
    if (!std::isfinite(v))
      v = 0.0;
  };
  for (double* v : {&d.mWidth, &d.mHeight, &d.mTwist, &d.mFrontClip, &d.mBackClip, &d.mViewCenter.x,
                    &d.mViewCenter.y})
    finiteOrZero(*v);
  for (AcGePoint3d* p : {&d.mCenter, &d.mViewTarget, &d.mUcsOrigin})
    if (!ent::finite(*p))
      *p = AcGePoint3d::kOrigin;
  d.mWidth = std::max(d.mWidth, 0.0);
  d.mHeight = std::max(d.mHeight, 0.0);
  if (!ent::validNormal(d.mViewDirection))
    d.mViewDirection = AcGeVector3d::kZAxis;
  if (!positive(d.mViewHeight))
    d.mViewHeight = 1.0;
  if (!positive(d.mLensLength))
    d.mLensLength = 50.0;
  if (validUcs(d.mUcsX, d.mUcsY)) {
    d.mUcsX = ent::unitAlong(d.mUcsX);
    d.mUcsY = ent::unitAlong(d.mUcsY);
  } else {
    d.mUcsX = AcGeVector3d::kXAxis;
    d.mUcsY = AcGeVector3d::kYAxis;
  }
  mD = std::move(d);
  // A file's clip boundary names an entity, its annotation scale a scale:
  // any other object, an erased one or one the drawing lacks leaves none.
  plat::takeLink(this, mD.mClipEntity, AcDbEntity::desc());
  plat::takeLink(this, mD.mAnnotationScale, AcDbScale::desc());
}
AcDbViewport::~AcDbViewport() = default;

int AcDbViewport::number() const
{
  assertReadEnabled();
  return mD.mOn ? mD.mNumber : -1;
}

bool AcDbViewport::isOn() const
{
  assertReadEnabled();
  return mD.mOn;
}

Acad::ErrorStatus AcDbViewport::setOn()
{
  assertWriteEnabled();
  mD.mOn = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::setOff()
{
  assertWriteEnabled();
  mD.mOn = false;
  return Acad::eOk;
}

AcGePoint3d AcDbViewport::centerPoint() const
{
  assertReadEnabled();
  return mD.mCenter;
}

Acad::ErrorStatus AcDbViewport::setCenterPoint(const AcGePoint3d& point)
{
  if (!ent::finite(point))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mD.mCenter = point;
  return Acad::eOk;
}

double AcDbViewport::width() const
{
  assertReadEnabled();
  return mD.mWidth;
}

Acad::ErrorStatus AcDbViewport::setWidth(double width)
{
  if (!std::isfinite(width) || width < 0.0)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mD.mWidth = width;
  return Acad::eOk;
}

double AcDbViewport::height() const
{
  assertReadEnabled();
  return mD.mHeight;
}

Acad::ErrorStatus AcDbViewport::setHeight(double height)
{
  if (!std::isfinite(height) || height < 0.0)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mD.mHeight = height;
  return Acad::eOk;
}

AcGeVector3d AcDbViewport::viewDirection() const
{
  assertReadEnabled();
  return mD.mViewDirection;
}

Acad::ErrorStatus AcDbViewport::setViewDirection(const AcGeVector3d& direction)
{
  if (!ent::validNormal(direction))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mD.mViewDirection = direction;
  return Acad::eOk;
}

AcGePoint3d AcDbViewport::viewTarget() const
{
  assertReadEnabled();
  return mD.mViewTarget;
}

Acad::ErrorStatus AcDbViewport::setViewTarget(const AcGePoint3d& target)
{
  if (!ent::finite(target))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mD.mViewTarget = target;
  return Acad::eOk;
}

AcGePoint2d AcDbViewport::viewCenter() const
{
  assertReadEnabled();
  return mD.mViewCenter;
}

Acad::ErrorStatus AcDbViewport::setViewCenter(const AcGePoint2d& center)
{
  if (!std::isfinite(center.x) || !std::isfinite(center.y))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mD.mViewCenter = center;
  return Acad::eOk;
}

double AcDbViewport::twistAngle() const
{
  assertReadEnabled();
  return mD.mTwist;
}

Acad::ErrorStatus AcDbViewport::setTwistAngle(double angle)
{
  if (!std::isfinite(angle))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mD.mTwist = angle;
  return Acad::eOk;
}

double AcDbViewport::viewHeight() const
{
  assertReadEnabled();
  return mD.mViewHeight;
}

Acad::ErrorStatus AcDbViewport::setViewHeight(double height)
{
  if (!positive(height))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mD.mViewHeight = height;
  return Acad::eOk;
}

double AcDbViewport::lensLength() const
{
  assertReadEnabled();
  return mD.mLensLength;
}

Acad::ErrorStatus AcDbViewport::setLensLength(double length)
{
  if (!positive(length))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mD.mLensLength = length;
  return Acad::eOk;
}

bool AcDbViewport::isPerspectiveOn() const
{
  assertReadEnabled();
  return mD.mPerspective;
}

Acad::ErrorStatus AcDbViewport::setPerspectiveOn()
{
  assertWriteEnabled();
  mD.mPerspective = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::setPerspectiveOff()
{
  assertWriteEnabled();
  mD.mPerspective = false;
  return Acad::eOk;
}

double AcDbViewport::frontClipDistance() const
{
  assertReadEnabled();
  return mD.mFrontClip;
}

Acad::ErrorStatus AcDbViewport::setFrontClipDistance(double distance)
{
  if (!std::isfinite(distance))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mD.mFrontClip = distance;
  return Acad::eOk;
}

double AcDbViewport::backClipDistance() const
{
  assertReadEnabled();
  return mD.mBackClip;
}

Acad::ErrorStatus AcDbViewport::setBackClipDistance(double distance)
{
  if (!std::isfinite(distance))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mD.mBackClip = distance;
  return Acad::eOk;
}

double AcDbViewport::customScale() const
{
  assertReadEnabled();
  return mD.mViewHeight > 0.0 ? mD.mHeight / mD.mViewHeight : 0.0;
}

Acad::ErrorStatus AcDbViewport::setCustomScale(double scale)
{
  if (!positive(scale) || !positive(mD.mHeight / scale))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mD.mViewHeight = mD.mHeight / scale;
  return Acad::eOk;
}

AcDbAnnotationScale* AcDbViewport::annotationScale() const
{
  assertReadEnabled();
  const auto* scale = AcDbScale::cast(plat::db::peek(mD.mAnnotationScale));
  if (scale == nullptr || scale->isErased())
    return nullptr;
  AcString name;
  scale->scaleName(name);
  auto* result = new AcDbAnnotationScale();
  result->setName(name);
  result->setPaperUnits(scale->paperUnits());
  result->setDrawingUnits(scale->drawingUnits());
  result->setScaleId(mD.mAnnotationScale);
  return result;
}

Acad::ErrorStatus AcDbViewport::setAnnotationScale(const AcDbAnnotationScale* scale)
{
  if (scale == nullptr)
    return Acad::eNullObjectPointer;
  const auto* object = AcDbScale::cast(plat::db::peek(scale->scaleId()));
  if (object == nullptr || object->isErased())
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mD.mAnnotationScale = scale->scaleId();
  return Acad::eOk;
}

bool AcDbViewport::isNonRectClipOn() const
{
  assertReadEnabled();
  return mD.mNonRectClip;
}

Acad::ErrorStatus AcDbViewport::setNonRectClipOn()
{
  assertWriteEnabled();
  mD.mNonRectClip = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::setNonRectClipOff()
{
  assertWriteEnabled();
  mD.mNonRectClip = false;
  return Acad::eOk;
}

AcDbObjectId AcDbViewport::nonRectClipEntityId() const
{
  assertReadEnabled();
  return mD.mClipEntity;
}

Acad::ErrorStatus AcDbViewport::setNonRectClipEntityId(AcDbObjectId clipEntityId)
{
  if (!clipEntityId.isNull() && AcDbEntity::cast(plat::db::peek(clipEntityId)) == nullptr)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mD.mClipEntity = clipEntityId;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::freezeLayersInViewport(const AcDbObjectIdArray& layerIds)
{
  for (int i = 0; i < layerIds.length(); ++i)
    if (layerIds[i].isNull())
      return Acad::eNullObjectId;
  assertWriteEnabled();
  for (int i = 0; i < layerIds.length(); ++i)
    if (std::find(mD.mFrozenLayers.begin(), mD.mFrozenLayers.end(), layerIds[i]) == mD.mFrozenLayers.end())
      mD.mFrozenLayers.push_back(layerIds[i]);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::thawLayersInViewport(const AcDbObjectIdArray& layerIds)
{
  assertWriteEnabled();
  for (int i = 0; i < layerIds.length(); ++i)
    mD.mFrozenLayers.erase(std::remove(mD.mFrozenLayers.begin(), mD.mFrozenLayers.end(), layerIds[i]), mD.mFrozenLayers.end());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::thawAllLayersInViewport()
{
  assertWriteEnabled();
  mD.mFrozenLayers.clear();
  return Acad::eOk;
}

bool AcDbViewport::isLayerFrozenInViewport(const AcDbObjectId& layerId) const
{
  assertReadEnabled();
  return std::find(mD.mFrozenLayers.begin(), mD.mFrozenLayers.end(), layerId) != mD.mFrozenLayers.end();
}

Acad::ErrorStatus AcDbViewport::getFrozenLayerList(AcDbObjectIdArray& layerIds) const
{
  assertReadEnabled();
  layerIds.setLogicalLength(0);
  for (const AcDbObjectId& id : mD.mFrozenLayers)
    layerIds.append(id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::getUcs(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis) const
{
  assertReadEnabled();
  origin = mD.mUcsOrigin;
  xAxis = mD.mUcsX;
  yAxis = mD.mUcsY;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::setUcs(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                       const AcGeVector3d& yAxis)
{
  if (!ent::finite(origin) || !validUcs(xAxis, yAxis))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mD.mUcsOrigin = origin;
  mD.mUcsX = xAxis.normal();
  mD.mUcsY = yAxis.normal();
  mD.mUcsSaved = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::setUcsToWorld()
{
  assertWriteEnabled();
  mD.mUcsOrigin = AcGePoint3d::kOrigin;
  mD.mUcsX = AcGeVector3d::kXAxis;
  mD.mUcsY = AcGeVector3d::kYAxis;
  mD.mUcsSaved = true;
  return Acad::eOk;
}

bool AcDbViewport::isUcsSavedWithViewport() const
{
  assertReadEnabled();
  return mD.mUcsSaved;
}

Acad::ErrorStatus AcDbViewport::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
  assertReadEnabled();
  plane = AcGePlane(mD.mCenter, AcGeVector3d::kZAxis);
  planarity = AcDb::kPlanar;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  const AcGeVector3d half(mD.mWidth / 2.0, mD.mHeight / 2.0, 0.0);
  extents = AcDbExtents(mD.mCenter - half, mD.mCenter + half);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::subTransformBy(const AcGeMatrix3d& xform)
{
  const AcGeVector3d x = xform * AcGeVector3d::kXAxis;
  const AcGeVector3d y = xform * AcGeVector3d::kYAxis;
  const AcGeVector3d z = xform * AcGeVector3d::kZAxis;
  const double f = x.length();
  const AcGeTol tol;
  if (!(f > 0.0) || std::fabs(x.y) > tol.equalVector() * f || std::fabs(x.z) > tol.equalVector() * f ||
      !y.isEqualTo(AcGeVector3d(0.0, x.x, 0.0), tol) || !z.isEqualTo(AcGeVector3d(0.0, 0.0, x.x), tol) || x.x <= 0.0)
    return Acad::eNotApplicable;
  assertWriteEnabled();
  mD.mCenter = xform * mD.mCenter;
  mD.mWidth *= f;
  mD.mHeight *= f;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const
{
  assertReadEnabled();
  const double w = mD.mWidth / 2.0;
  const double h = mD.mHeight / 2.0;
  gripPoints.append(mD.mCenter + AcGeVector3d(-w, -h, 0.0));
  gripPoints.append(mD.mCenter + AcGeVector3d(w, -h, 0.0));
  gripPoints.append(mD.mCenter + AcGeVector3d(w, h, 0.0));
  gripPoints.append(mD.mCenter + AcGeVector3d(-w, h, 0.0));
  return Acad::eOk;
}

// The border: the rectangle, unless an entity clips the viewport (that
// entity draws the border itself).
Adesk::Boolean AcDbViewport::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  if (worldDraw == nullptr || (mD.mNonRectClip && !mD.mClipEntity.isNull()))
    return Adesk::kTrue;
  const double w = mD.mWidth / 2.0;
  const double h = mD.mHeight / 2.0;
  // A rectangle read with an endless or undefined corner has no border to draw.
  if (!std::isfinite(mD.mCenter.x + w) || !std::isfinite(mD.mCenter.x - w) || !std::isfinite(mD.mCenter.y + h) ||
      !std::isfinite(mD.mCenter.y - h) || !std::isfinite(mD.mCenter.z))
    return Adesk::kTrue;
  const AcGePoint3d border[4] = {mD.mCenter + AcGeVector3d(-w, -h, 0.0), mD.mCenter + AcGeVector3d(w, -h, 0.0),
                                 mD.mCenter + AcGeVector3d(w, h, 0.0), mD.mCenter + AcGeVector3d(-w, h, 0.0)};
  worldDraw->geometry().polygon(4, border);
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbViewport::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeInt16(kVersion);
  filer->writePoint3d(mD.mCenter);
  filer->writeDouble(mD.mWidth);
  filer->writeDouble(mD.mHeight);
  filer->writeInt16(mD.mNumber);
  filer->writeBool(mD.mOn);
  filer->writePoint2d(mD.mViewCenter);
  filer->writeVector3d(mD.mViewDirection);
  filer->writePoint3d(mD.mViewTarget);
  filer->writeDouble(mD.mTwist);
  filer->writeDouble(mD.mViewHeight);
  filer->writeDouble(mD.mLensLength);
  filer->writeDouble(mD.mFrontClip);
  filer->writeDouble(mD.mBackClip);
  filer->writeBool(mD.mPerspective);
  filer->writeBool(mD.mNonRectClip);
  filer->writeHardPointerId(mD.mClipEntity);
  filer->writeInt32(static_cast<Adesk::Int32>(mD.mFrozenLayers.size()));
  for (const AcDbObjectId& id : mD.mFrozenLayers)
    filer->writeSoftPointerId(id);
  filer->writeBool(mD.mUcsSaved);
  filer->writePoint3d(mD.mUcsOrigin);
  filer->writeVector3d(mD.mUcsX);
  filer->writeVector3d(mD.mUcsY);
  filer->writeSoftPointerId(mD.mAnnotationScale);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbViewport::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, kVersion)) != Acad::eOk)
      return es;
    Data d;
    AcDbHardPointerId clip;
    AcDbSoftPointerId scale;
    Adesk::Int32 frozenCount = 0;
    filer->readPoint3d(&d.mCenter);
    filer->readDouble(&d.mWidth);
    filer->readDouble(&d.mHeight);
    filer->readInt16(&d.mNumber);
    filer->readBool(&d.mOn);
    filer->readPoint2d(&d.mViewCenter);
    filer->readVector3d(&d.mViewDirection);
    filer->readPoint3d(&d.mViewTarget);
    filer->readDouble(&d.mTwist);
    filer->readDouble(&d.mViewHeight);
    filer->readDouble(&d.mLensLength);
    filer->readDouble(&d.mFrontClip);
    filer->readDouble(&d.mBackClip);
    filer->readBool(&d.mPerspective);
    filer->readBool(&d.mNonRectClip);
    filer->readHardPointerId(&clip);
    if ((es = filer->readInt32(&frozenCount)) != Acad::eOk)
      return es;
    if (frozenCount < 0)
      return Acad::eDwgObjectImproperlyRead;
    for (Adesk::Int32 i = 0; i < frozenCount; ++i) {
      AcDbSoftPointerId layer;
      if ((es = filer->readSoftPointerId(&layer)) != Acad::eOk)
        return es;
      if (!layer.isNull())
        d.mFrozenLayers.push_back(layer);
    }
    filer->readBool(&d.mUcsSaved);
    filer->readPoint3d(&d.mUcsOrigin);
    filer->readVector3d(&d.mUcsX);
    filer->readVector3d(&d.mUcsY);
    filer->readSoftPointerId(&scale);
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    d.mClipEntity = clip;
    d.mAnnotationScale = scale;
    assignRead(d);
    return Acad::eOk;
  });
}

// The groups of the VIEWPORT entity. The annotation scale, which the
// classic groups do not hold, goes under the soft pointer 335.
Acad::ErrorStatus AcDbViewport::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbViewport");
  filer->writePoint3d(AcDb::kDxfXCoord, mD.mCenter);
  filer->writeDouble(AcDb::kDxfReal, mD.mWidth);
  filer->writeDouble(static_cast<AcDb::DxfCode>(41), mD.mHeight);
  filer->writeInt16(AcDb::kDxfViewportActive, mD.mOn ? 1 : 0);
  filer->writeInt16(AcDb::kDxfViewportNumber, mD.mNumber);
  filer->writePoint2d(static_cast<AcDb::DxfCode>(12), mD.mViewCenter);
  filer->writeVector3d(static_cast<AcDb::DxfCode>(16), mD.mViewDirection);
  filer->writePoint3d(static_cast<AcDb::DxfCode>(17), mD.mViewTarget);
  filer->writeDouble(AcDb::kDxfViewLensLength, mD.mLensLength);
  filer->writeDouble(AcDb::kDxfViewFrontClip, mD.mFrontClip);
  filer->writeDouble(AcDb::kDxfViewBackClip, mD.mBackClip);
  filer->writeDouble(AcDb::kDxfViewHeight, mD.mViewHeight);
  filer->writeDouble(AcDb::kDxfViewportTwist, mD.mTwist);
  for (const AcDbObjectId& id : mD.mFrozenLayers)
    filer->writeObjectId(static_cast<AcDb::DxfCode>(331), id);
  Adesk::Int32 flags = kAlwaysSetFlag;
  if (mD.mPerspective)
    flags |= kPerspectiveFlag;
  if (mD.mNonRectClip)
    flags |= kNonRectClipFlag;
  if (!mD.mOn)
    flags |= kOffFlag;
  filer->writeInt32(AcDb::kDxfInt32, flags);
  if (!mD.mClipEntity.isNull())
    filer->writeObjectId(AcDb::kDxfHardPointerId, mD.mClipEntity);
  filer->writeInt16(static_cast<AcDb::DxfCode>(71), mD.mUcsSaved ? 1 : 0);
  filer->writePoint3d(AcDb::kDxfUCSOrg, mD.mUcsOrigin);
  filer->writeVector3d(AcDb::kDxfUCSOriX, mD.mUcsX);
  filer->writeVector3d(AcDb::kDxfUCSOriY, mD.mUcsY);
  if (!mD.mAnnotationScale.isNull())
    filer->writeObjectId(static_cast<AcDb::DxfCode>(335), mD.mAnnotationScale);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbViewport::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = dxf::subclass(filer, L"AcDbViewport")) != Acad::eOk)
    return es;
  Data d;
  Adesk::Int32 flags = 0;
  bool haveFlags = false;
  Adesk::Int16 status = 1;
  resbuf rb;
  while (dxf::next(filer, rb)) {
    switch (rb.restype) {
    case AcDb::kDxfXCoord: d.mCenter = ent::point(rb); break;
    case 40: d.mWidth = rb.resval.rreal; break;
    case 41: d.mHeight = rb.resval.rreal; break;
    case AcDb::kDxfViewportActive: status = rb.resval.rint; break;
    case AcDb::kDxfViewportNumber: d.mNumber = rb.resval.rint; break;
    case 12: d.mViewCenter = AcGePoint2d(rb.resval.rpoint[0], rb.resval.rpoint[1]); break;
    case 16: d.mViewDirection = ent::vector(rb); break;
    case 17: d.mViewTarget = ent::point(rb); break;
    case AcDb::kDxfViewLensLength: d.mLensLength = rb.resval.rreal; break;
    case AcDb::kDxfViewFrontClip: d.mFrontClip = rb.resval.rreal; break;
    case AcDb::kDxfViewBackClip: d.mBackClip = rb.resval.rreal; break;
    case AcDb::kDxfViewHeight: d.mViewHeight = rb.resval.rreal; break;
    case AcDb::kDxfViewportTwist: d.mTwist = rb.resval.rreal; break;
    case 331:
      if (!dxf::id(rb).isNull())
        d.mFrozenLayers.push_back(dxf::id(rb));
      break;
    case AcDb::kDxfInt32:
      flags = rb.resval.rlong;
      haveFlags = true;
      break;
    case AcDb::kDxfHardPointerId: d.mClipEntity = dxf::id(rb); break;
    case 71: d.mUcsSaved = rb.resval.rint != 0; break;
    case AcDb::kDxfUCSOrg: d.mUcsOrigin = ent::point(rb); break;
    case AcDb::kDxfUCSOriX: d.mUcsX = ent::vector(rb); break;
    case AcDb::kDxfUCSOriY: d.mUcsY = ent::vector(rb); break;
    case 335: d.mAnnotationScale = dxf::id(rb); break;
    case AcDb::kDxfSubclass: filer->pushBackItem(); goto done;
    default: break;  // groups of the format the viewport does not keep
    }
  }
done:
  if ((es = filer->filerStatus()) != Acad::eOk)
    return es;
  d.mOn = haveFlags ? (flags & kOffFlag) == 0 && status != 0 : status != 0;
  d.mPerspective = (flags & kPerspectiveFlag) != 0;
  d.mNonRectClip = (flags & kNonRectClipFlag) != 0;
  assignRead(d);
  return Acad::eOk;
}
