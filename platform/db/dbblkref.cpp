/*
 * Places a block in a drawing. Position, normal, rotation and scales are kept as separate values;
 * compose makes the block transform from them for drawing and extents, and decompose takes a
 * matrix apart again for setBlockTransform. Walks through a block's contents are held by an
 * InProgress guard. Attributes belong to the reference but lie in the drawing's coordinates, so
 * they are drawn and measured without the block transform. Later changes of mBlock stand between
 * registerWithBlock(false) and registerWithBlock(true), so that the registration follows the
 * block.
 */
#include "db/dbblkref.h"
#include "partread.h"
#include "dbcurvehelp.h"

#include "ap/messagesink.h"
#include "db/dbattr.h"
#include "db/dbdatabase.h"
#include "db/dblinks.h"
#include "db/dbnesting.h"
#include "db/dbsymtb.h"
#include "dbextents.h"
#include "dxftable.h"
#include "entityhelp.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "gi/acgi.h"
#include "objectstate.h"
#include "ownedents.h"
#include "stdenthelp.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbBlockReference)

namespace dxf = plat::db::dxf;
namespace ent = plat::db::ent;

namespace {

constexpr Adesk::Int16 kVersion = 1;
// Radians in one degree: DXF files angles in degrees, mRotation is in radians, so 90 is read as
// about 1.5708.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// Treats an erased block like a missing one. Callers then draw and measure no contents and take
// kOrigin as the block's origin.
const AcDbBlockTableRecord* blockOf(AcDbObjectId id)
{
  const auto* block = AcDbBlockTableRecord::cast(plat::db::peek(id));
  return block != nullptr && !block->isErased() ? block : nullptr;
}

// The blocks being drawn or measured right now, innermost last: a block
// that (through a damaged drawing) contains a reference to itself stops
// there instead of recursing without end, and blocks nested deeper than
// plat::kMaxNestingDepth are left out, said once per outermost walk.
struct BlockWalk {
  std::vector<AcDbObjectId> blocks;
  bool boundReported = false;
};

BlockWalk& blockWalk()
{
  // One walk per thread, so that drawing on one thread does not look like recursion to another.
  thread_local BlockWalk walk;
  return walk;
}

void reportBound(AcDbObjectId blockId)
{
  BlockWalk& walk = blockWalk();
  // The flag holds back further messages until the outermost guard of this thread clears it.
  if (walk.boundReported)
    return;
  walk.boundReported = true;
  const AcDbBlockTableRecord* block = blockOf(blockId);
  const std::wstring name = block != nullptr ? block->getName() : std::wstring();
  plat::messageSink().post(plat::MessageKind::CommandLine,
                           L"\nBlocks nested deeper than " + std::to_wstring(plat::kMaxNestingDepth) +
                               L" levels: block \"" + name + L"\" is left out.\n");
}

// A scope guard for one step into a block. The caller must test entered and leave the block's
// contents alone when it is false, which means that the block is already being walked or the depth
// limit is reached.
struct InProgress {
  explicit InProgress(AcDbObjectId id)
  {
    std::vector<AcDbObjectId>& blocks = blockWalk().blocks;
    if (std::find(blocks.begin(), blocks.end(), id) != blocks.end())
      return;
    // Compared before the push, so the stack holds at most kMaxNestingDepth blocks.
    if (blocks.size() >= static_cast<std::size_t>(plat::kMaxNestingDepth)) {
      reportBound(id);
      return;
    }
    blocks.push_back(id);
    entered = true;
  }
  ~InProgress()
  {
    // A refused guard has pushed nothing; popping here would remove the entry of an enclosing
    // block.
    if (!entered)
      return;
    BlockWalk& walk = blockWalk();
    walk.blocks.pop_back();
    // The outermost block is done, so the next walk may report the depth limit again.
    if (walk.blocks.empty())
      walk.boundReported = false;
  }
  // A copy would pop the same entry a second time.
  InProgress(const InProgress&) = delete;
  InProgress& operator=(const InProgress&) = delete;
  bool entered = false;
};

Acad::ErrorStatus keptAsArray(AcDbDxfFiler* filer)
{
  return filer->setError(Acad::eMakeMeProxy, L"\nError: block reference arrays are kept as they are");
}

// Handed to OwnedEntities::dwgIn as the factory for the attributes it reads.
AcDbEntity* makeAttribute()
{
  return new AcDbAttribute();
}

// The block transform: the block's origin to the position, scaled, turned
// in the plane of the normal.
AcGeMatrix3d compose(const AcGePoint3d& position, const AcGeVector3d& normal, double rotation,
                     const AcGeScale3d& scale, const AcGePoint3d& origin)
{
  AcGeMatrix3d scaling;
  scaling.entry[0][0] = scale.sx;
  scaling.entry[1][1] = scale.sy;
  scaling.entry[2][2] = scale.sz;
  // The product acts from right to left. With origin (1,0,0), scale 2, a rotation of 90 degrees
  // and position (10,0,0) in the world plane, the block point (2,0,0) becomes (1,0,0), then
  // (2,0,0), then (0,2,0) and at last (10,2,0).
  return AcGeMatrix3d::translation(position - AcGePoint3d::kOrigin) * AcGeMatrix3d::planeToWorld(normal) *
         AcGeMatrix3d::rotation(rotation, AcGeVector3d::kZAxis) * scaling *
         AcGeMatrix3d::translation(AcGePoint3d::kOrigin - origin);
}

// Position, normal, rotation and scale of a block transform whose block
// has its origin at `origin`; false when the transform flattens a direction.
bool decompose(const AcGeMatrix3d& m, const AcGePoint3d& origin, AcGePoint3d& position, AcGeVector3d& normal,
               double& rotation, AcGeScale3d& scale)
{
  // The images of the axes are vectors, so the translation has no part in them.
  const AcGeVector3d x = m * AcGeVector3d::kXAxis;
  const AcGeVector3d y = m * AcGeVector3d::kYAxis;
  const AcGeVector3d z = m * AcGeVector3d::kZAxis;
  AcGeVector3d n = x.crossProduct(y);
  // The cross product is also zero for parallel x and y, which catches a flattened plane whose
  // axes still have length. The test must precede normalize.
  if (x.isZeroLength() || y.isZeroLength() || z.isZeroLength() || n.isZeroLength() || !ent::finite(n))
    return false;
  n.normalize();
  // Turned to the side of z, so the z scale does not come out negative and a mirroring shows in
  // the y scale instead.
  if (n.dotProduct(z) < 0.0)
    n = -n;
  const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(n);
  const AcGeVector3d xInPlane = toPlane * x;
  rotation = std::atan2(xInPlane.y, xInPlane.x);
  const AcGeVector3d xDir = x.normal();
  const AcGeVector3d yDir = n.crossProduct(xDir);
  // The x scale is a length, hence positive. A mirroring that takes x to (-1,0,0) and keeps y and
  // z gives rotation pi and scales (1,-1,1), which compose turns back into the same matrix.
  scale = AcGeScale3d(x.length(), y.dotProduct(yDir), z.dotProduct(n));
  if (std::fabs(scale.sy) <= 0.0 || std::fabs(scale.sz) <= 0.0)
    return false;
  normal = n;
  // compose moves the origin to zero before scaling and turning, so the image of the origin is the
  // position itself.
  position = m * origin;
  return true;
}

}  // namespace

AcDbBlockReference::AcDbBlockReference() : mAttributes(std::make_unique<plat::db::OwnedEntities>()) {}

AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord)
    : mBlock(blockTableRecord), mPosition(position), mAttributes(std::make_unique<plat::db::OwnedEntities>())
{
}

AcDbBlockReference::~AcDbBlockReference() = default;

void AcDbBlockReference::registerWithBlock(bool add) const
{
  // A reference without an id has nothing to register yet. setOwnerId and the read methods call
  // this again later.
  if (!objectId().isNull() && !mBlock.isNull())
    plat::registerBlockReference(mBlock, objectId(), add);
}

AcDbObjectId AcDbBlockReference::blockTableRecord() const
{
  assertReadEnabled();
  return mBlock;
}

Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId blockId)
{
  // Null is allowed and detaches the reference; an id of something other than a block record is
  // refused before anything changes.
  if (!blockId.isNull() && AcDbBlockTableRecord::cast(plat::db::peek(blockId)) == nullptr)
    return Acad::eWrongObjectType;
  assertWriteEnabled();
  // Has to run while mBlock still names the old block.
  registerWithBlock(false);
  mBlock = blockId;
  registerWithBlock(true);
  return Acad::eOk;
}

AcGePoint3d AcDbBlockReference::position() const
{
  assertReadEnabled();
  return mPosition;
}

Acad::ErrorStatus AcDbBlockReference::setPosition(const AcGePoint3d& position)
{
  if (!ent::finite(position))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  // Moves just the block; attributes stay where they are. transformBy moves both.
  mPosition = position;
  return Acad::eOk;
}

AcGeScale3d AcDbBlockReference::scaleFactors() const
{
  assertReadEnabled();
  return mScale;
}

Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& scale)
{
  // A zero factor would flatten the block, and decompose could not take such a transform apart
  // again. Negative factors are allowed and mirror.
  for (double f : {scale.sx, scale.sy, scale.sz})
    if (!std::isfinite(f) || f == 0.0)
      return Acad::eInvalidInput;
  assertWriteEnabled();
  mScale = scale;
  return Acad::eOk;
}

double AcDbBlockReference::rotation() const
{
  assertReadEnabled();
  return mRotation;
}

Acad::ErrorStatus AcDbBlockReference::setRotation(double rotation)
{
  if (!std::isfinite(rotation))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mRotation = rotation;
  return Acad::eOk;
}

AcGeVector3d AcDbBlockReference::normal() const
{
  assertReadEnabled();
  return mNormal;
}

Acad::ErrorStatus AcDbBlockReference::setNormal(const AcGeVector3d& normal)
{
  if (!ent::validNormal(normal))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  // Stored with unit length; validNormal has been asked first, because a zero vector has no
  // direction.
  mNormal = normal.normal();
  return Acad::eOk;
}

AcGeMatrix3d AcDbBlockReference::blockTransform() const
{
  assertReadEnabled();
  const AcDbBlockTableRecord* block = blockOf(mBlock);
  // Computed anew for each call, so a changed block origin shows at once.
  return compose(mPosition, mNormal, mRotation, mScale, block != nullptr ? block->origin() : AcGePoint3d::kOrigin);
}

Acad::ErrorStatus AcDbBlockReference::setBlockTransform(const AcGeMatrix3d& xform)
{
  const AcDbBlockTableRecord* block = blockOf(mBlock);
  AcGePoint3d position;
  AcGeVector3d normal;
  double rotation = 0.0;
  AcGeScale3d scale;
  if (!decompose(xform, block != nullptr ? block->origin() : AcGePoint3d::kOrigin, position, normal, rotation, scale))
    return Acad::eInvalidInput;
  // A shear (non-uniform scaling across the block's axes) or a projection
  // has no position, normal, rotation and scales: refused, not
  // approximated.
  const AcGePoint3d origin = block != nullptr ? block->origin() : AcGePoint3d::kOrigin;
  // Decomposing loses a shear, so the parts are put together again and compared. Turning by 45
  // degrees and then doubling x sends the axes to directions that are no longer perpendicular; the
  // rebuilt matrix differs and is refused.
  if (!compose(position, normal, rotation, scale, origin).isEqualTo(xform, AcGeTol()))
    return Acad::eInvalidInput;
  // Reached after both tests, so a refused matrix leaves the reference unchanged.
  assertWriteEnabled();
  mPosition = position;
  mNormal = normal;
  mRotation = rotation;
  mScale = scale;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbAttribute* attribute)
{
  AcDbObjectId id;
  // For callers that do not need the new id.
  return appendAttribute(id, attribute);
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbObjectId& attributeId, AcDbAttribute* attribute)
{
  return mAttributes->append(this, attribute, attributeId);
}

AcDbObjectIterator* AcDbBlockReference::attributeIterator() const
{
  assertReadEnabled();
  return mAttributes->newIterator();
}

void AcDbBlockReference::getEcs(AcGeMatrix3d& retVal) const
{
  assertReadEnabled();
  retVal = AcGeMatrix3d::planeToWorld(mNormal);
}

Acad::ErrorStatus AcDbBlockReference::setOwnerId(AcDbObjectId ownerId)
{
  Acad::ErrorStatus es = AcDbEntity::setOwnerId(ownerId);
  if (es != Acad::eOk)
    return es;
  // The base class has accepted the owner by now; attributes are adopted and the block registered
  // after that, so a failure there skips both.
  mAttributes->adopt(this);
  registerWithBlock(true);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::subErase(Adesk::Boolean erasing)
{
  Acad::ErrorStatus es = AcDbEntity::subErase(erasing);
  // The attributes follow the reference in both directions, erased and restored with it, but just
  // when the base class agreed.
  if (es == Acad::eOk)
    mAttributes->setErased(erasing != Adesk::kFalse);
  return es;
}

// Adds to extents without clearing it and tells whether anything was added. A missing block, a
// refused guard and a block without measurable entities all give false.
bool AcDbBlockReference::blockExtents(const AcGeMatrix3d& xform, AcDbExtents& extents) const
{
  bool any = false;
  if (const AcDbBlockTableRecord* block = blockOf(mBlock)) {
    InProgress guard(mBlock);
    if (guard.entered) {
      for (const AcDbObjectId& id : block->entityIds()) {
        const AcDbEntity* entity = plat::db::liveEntity(id);
        const auto* definition = AcDbAttributeDefinition::cast(entity);
        // Matches drawBlock: definitions that are not constant are not shown in a reference, so
        // they do not widen its box.
        if (entity == nullptr || (definition != nullptr && !definition->isConstant()))
          continue;
        AcDbExtents part;
        // A nested reference measures its own block in this call, with its own guard; the result
        // is in this block's coordinates until xform is applied.
        if (entity->getGeomExtents(part) != Acad::eOk)
          continue;
        part.transformBy(xform);
        extents.addExt(part);
        any = true;
      }
    }
  }
  return any;
}

bool AcDbBlockReference::attributeExtents(AcDbExtents& extents) const
{
  bool any = false;
  // The boxes are added as they are, because attributes already lie in the drawing's coordinates.
  mAttributes->forEachForRead([&](const AcDbEntity* attribute) {
    AcDbExtents part;
    if (attribute->getGeomExtents(part) == Acad::eOk) {
      extents.addExt(part);
      any = true;
    }
  });
  return any;
}

Acad::ErrorStatus AcDbBlockReference::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  extents = AcDbExtents();
  // Both calls are made before the test, so that a block with extents does not keep the attributes
  // from being added.
  const bool block = blockExtents(blockTransform(), extents);
  const bool attributes = attributeExtents(extents);
  return block || attributes ? Acad::eOk : Acad::eInvalidExtents;
}

Acad::ErrorStatus AcDbBlockReference::subTransformBy(const AcGeMatrix3d& xform)
{
  // A transformation that would shear the block is refused here, before any attribute has been
  // moved.
  if (setBlockTransform(xform * blockTransform()) != Acad::eOk)
    return Acad::eNotApplicable;
  // Attributes get xform alone, not the block transform, since their geometry is stored in place.
  return mAttributes->forEachForWrite([&](AcDbEntity* attribute) { return attribute->transformBy(xform); });
}

Acad::ErrorStatus AcDbBlockReference::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker,
                                                        const AcGePoint3d&, const AcGePoint3d&, const AcGeMatrix3d&,
                                                        AcGePoint3dArray& snapPoints, AcDbIntArray&) const
{
  assertReadEnabled();
  if (osnapMode == AcDb::kOsModeIns)
    snapPoints.append(mPosition);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                                       AcDbIntArray&) const
{
  assertReadEnabled();
  gripPoints.append(mPosition);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  // There is one grip, the insertion point, so an index other than 0 is an error. All indices are
  // checked before anything moves.
  for (int k = 0; k < indices.length(); ++k)
    if (indices[k] != 0)
      return Acad::eInvalidIndex;
  if (indices.length() == 0)
    return Acad::eOk;
  // Goes through transformBy so that the attributes move along; an index given twice still moves
  // the reference once.
  return transformBy(AcGeMatrix3d::translation(offset));
}

bool AcDbBlockReference::drawBlock(AcGiWorldDraw* worldDraw, const AcGeMatrix3d& xform) const
{
  const AcDbBlockTableRecord* block = blockOf(mBlock);
  if (block == nullptr)
    return false;
  // Keeps the block on the walk while its entities are drawn; nested references test against it in
  // their own drawBlock.
  InProgress guard(mBlock);
  if (!guard.entered)
    return false;
  AcGiWorldGeometry& geometry = worldDraw->geometry();
  geometry.pushModelTransform(xform);
  bool stop = false;
  for (const AcDbObjectId& id : block->entityIds()) {
    AcDbEntity* entity = plat::db::liveEntity(id);
    if (entity == nullptr)
      continue;
    if (const auto* definition = AcDbAttributeDefinition::cast(entity)) {
      if (definition->isConstant()) {
        // A constant definition has no attribute in the reference, so its text is drawn from here.
        // Drawn directly, the definition would show its tag.
        AcDbText shown;
        plat::db::copyTextPart(*definition, shown);
        stop = geometry.draw(&shown);
      }
    } else {
      stop = geometry.draw(entity);
    }
    // Leaves the loop instead of returning, so that the pushed model transform is popped below in
    // this case too.
    if (stop || worldDraw->regenAbort()) {
      stop = true;
      break;
    }
  }
  geometry.popModelTransform();
  return stop;
}

void AcDbBlockReference::drawAttributes(AcGiWorldDraw* worldDraw) const
{
  AcGiWorldGeometry& geometry = worldDraw->geometry();
  mAttributes->forEachForRead([&](const AcDbEntity* attribute) {
    // The abort is asked per attribute, as the walk itself goes on to the end. The cast is needed
    // because draw takes a non-const entity.
    if (!worldDraw->regenAbort())
      geometry.draw(const_cast<AcDbEntity*>(attribute));
  });
}

Adesk::Boolean AcDbBlockReference::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  if (worldDraw == nullptr)
    return Adesk::kTrue;
  drawBlock(worldDraw, blockTransform());
  // Called after drawBlock has popped its transform, so attributes are drawn in the drawing's own
  // coordinates.
  drawAttributes(worldDraw);
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbBlockReference::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, kVersion)) != Acad::eOk)
      return es;
    // The values wait in locals, so an error up to the attributes leaves the block and the
    // placement as they were.
    AcDbHardPointerId block;
    AcGePoint3d position;
    AcGeScale3d scale;
    double rotation = 0.0;
    AcGeVector3d normal;
    filer->readHardPointerId(&block);
    filer->readPoint3d(&position);
    filer->readScale3d(&scale);
    filer->readDouble(&rotation);
    filer->readVector3d(&normal);
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    // The attributes follow the fixed fields in the record, as dwgOutFields writes them.
    if ((es = mAttributes->dwgIn(this, filer, &makeAttribute)) != Acad::eOk)
      return es;
    // Withdraws the old block before mBlock is replaced, which matters when an object is read
    // over, for example on undo.
    registerWithBlock(false);
    mBlock = block;
    plat::takeLink(this, mBlock, plat::LinkKind::Block);
    mPosition = position;
    // A zero in one factor replaces the whole scale by 1, because a flattened block has no usable
    // transform. The DXF reader reports an error instead.
    mScale = scale.sx != 0.0 && scale.sy != 0.0 && scale.sz != 0.0 ? scale : AcGeScale3d(1.0);
    mRotation = plat::db::curve::withinTurn(rotation);
    mNormal = ent::normalOrZ(normal);
    registerWithBlock(true);
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbBlockReference::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeInt16(kVersion);
  filer->writeHardPointerId(mBlock);
  filer->writePoint3d(mPosition);
  filer->writeScale3d(mScale);
  filer->writeDouble(mRotation);
  filer->writeVector3d(mNormal);
  if ((es = filer->filerStatus()) != Acad::eOk)
    return es;
  // Written last, after the status of the fixed fields has been checked.
  return mAttributes->dwgOut(filer);
}

// The INSERT groups: the block by name, the position in the reference's
// own coordinate system, scales and rotation (degrees) where they differ
// from the defaults. The attributes follow in a drawing file as entities
// of their own.
Acad::ErrorStatus AcDbBlockReference::dxfOutReference(AcDbDxfFiler* filer, const ArrayGroups* array) const
{
  // Announces that attribute entities follow this one in the file.
  if (mAttributes->size() > 0)
    filer->writeInt16(AcDb::kDxfHasSubentities, 1);
  const AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(plat::db::peek(mBlock));
  filer->writeString(AcDb::kDxfBlockName, block != nullptr ? block->getName() : L"");
  // Taken from world coordinates into the plane of the normal; dxfInReference does the reverse.
  filer->writePoint3d(AcDb::kDxfXCoord, AcGeMatrix3d::worldToPlane(mNormal) * mPosition);
  if (mScale.sx != 1.0)
    filer->writeDouble(static_cast<AcDb::DxfCode>(41), mScale.sx);
  if (mScale.sy != 1.0)
    filer->writeDouble(static_cast<AcDb::DxfCode>(42), mScale.sy);
  if (mScale.sz != 1.0)
    filer->writeDouble(static_cast<AcDb::DxfCode>(43), mScale.sz);
  // Written in degrees: a rotation of pi/2 goes out as 90.
  if (mRotation != 0.0)
    filer->writeDouble(AcDb::kDxfAngle, mRotation / kDegree);
  // Given for a reference laid out in columns and rows. Counts of 1 and spacings of 0 are left
  // out.
  if (array != nullptr) {
    if (array->columns != 1)
      filer->writeInt16(static_cast<AcDb::DxfCode>(70), static_cast<Adesk::Int16>(array->columns));
    if (array->rows != 1)
      filer->writeInt16(static_cast<AcDb::DxfCode>(71), static_cast<Adesk::Int16>(array->rows));
    if (array->columnSpacing != 0.0)
      filer->writeDouble(static_cast<AcDb::DxfCode>(44), array->columnSpacing);
    if (array->rowSpacing != 0.0)
      filer->writeDouble(static_cast<AcDb::DxfCode>(45), array->rowSpacing);
  }
  if (!ent::isZAxis(mNormal))
    filer->writeVector3d(AcDb::kDxfNormalX, mNormal);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockReference::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbBlockReference");
  return dxfOutReference(filer, nullptr);
}

Acad::ErrorStatus AcDbBlockReference::dxfInReference(AcDbDxfFiler* filer, ArrayGroups* array)
{
  // The block is filed by name, so a database is needed to find it; the filer's own has
  // precedence.
  AcDbDatabase* db = filer->database() != nullptr ? filer->database() : databaseToUse();
  std::wstring name;
  AcGePoint3d position;
  AcGeScale3d scale(1.0);
  double rotation = 0.0;
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  ArrayGroups read;
  // The null marker means that no subclass marker is expected here: the caller has consumed it.
  // Groups that are absent leave the defaults set above.
  const Acad::ErrorStatus es = dxf::readSubclass(filer, nullptr,
                                                 {{AcDb::kDxfBlockName, &name},
                                                  {AcDb::kDxfXCoord, &position},
                                                  {41, &scale.sx},
                                                  {42, &scale.sy},
                                                  {43, &scale.sz},
                                                  {AcDb::kDxfAngle, &rotation},
                                                  {70, &read.columns},
                                                  {71, &read.rows},
                                                  {44, &read.columnSpacing},
                                                  {45, &read.rowSpacing},
                                                  {AcDb::kDxfNormalX, &normal}});
  if (es != Acad::eOk)
    return es;
  // Without an array argument the class has no place for columns and rows, so a count above 1
  // would lose data; the record is kept as a proxy.
  if (array == nullptr && (read.columns > 1 || read.rows > 1))
    return keptAsArray(filer);
  // An angle beyond a full turn is taken within one, as the binary reader
  // takes it: no degree value of so large an angle reads back to it.
  if (std::fabs(rotation) > 360.0)
    rotation = std::fmod(rotation, 360.0);
  rotation *= kDegree;
  if (scale.sx == 0.0 || scale.sy == 0.0 || scale.sz == 0.0)
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: zero scale factor of block reference");
  if (array != nullptr &&
      (read.columns < 1 || read.rows < 1 || !std::isfinite(read.columnSpacing) || !std::isfinite(read.rowSpacing)))
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: column or row count below 1, or spacing not finite");
  AcDbObjectId block;
  // A name that is not in the table leaves the id null, and reading goes on without an error.
  if (db != nullptr && !name.empty()) {
    const auto* table = AcDbBlockTable::cast(plat::db::peek(db->blockTableId()));
    if (table != nullptr)
      table->getAt(name.c_str(), block);
  }
  registerWithBlock(false);
  mBlock = block;
  // Has to be set before the position, whose conversion to world coordinates uses mNormal.
  mNormal = ent::normalOrZ(normal);
  mPosition = AcGeMatrix3d::planeToWorld(mNormal) * position;
  mScale = scale;
  mRotation = rotation;
  registerWithBlock(true);
  // Filled at the very end, so after an error the caller's groups are unchanged.
  if (array != nullptr)
    *array = read;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  // A reference laid out as an array (a marker of its own, more than one
  // column or row) is an AcDbMInsertBlock: read as this class, it stays in
  // the drawing as it is, as a proxy.
  if (filer->atSubclassData(L"AcDbMInsertBlock"))
    return keptAsArray(filer);
  if ((es = dxf::subclass(filer, L"AcDbBlockReference")) != Acad::eOk)
    return es;
  return dxfInReference(filer, nullptr);
}
