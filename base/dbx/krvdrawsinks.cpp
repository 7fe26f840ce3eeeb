/*
 * Takes the lines, arcs, texts and drawables that a draw produces and either records them in the
 * caller's vectors or turns them into database entities. The choice is made anew on each push:
 * entities are created only while the create mode is on and the regeneration is the standard
 * display. The mode, the block that receives the entities and the layer for copied drawables are
 * shared state, to be set before drawing starts. Entities built here from geometry go through one
 * function that sets their properties and appends them.
 */
#include "krvdrawsinks.h"

#include "krvtolerance.h"

#include "KRV_CGiSubEntityTraits.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_dbhelpers.h"
#include "krvibase_statics.h"
#include "krvnumeric.h"
#include "krvpolyline.h"

#include "db/dbarc.h"
#include "db/dbcircle.h"
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbhatch.h"
#include "db/dbhostapp.h"
#include "db/dbline.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"
#include "dbextents.h"
#include "ge/gegbl.h"
#include "gi/gitextstyle.h"

#include <cmath>
#include <memory>

namespace {

constexpr const char* kSrcWdCommon = "wdcommon";
constexpr double kEps = krv::base::kGlEps;

// The create mode; constant-initialised, so valid before any constructor runs.
bool s_createEntities = false;
AcDbObjectId s_ownerBlock;

void check(Acad::ErrorStatus status, int line) { krv::base::statusCheck(status, kSrcWdCommon, line); }

bool creating(AcGiRegenType regenType) { return krvGetCreateAndDrawEntites(regenType) == 1; }

// The recorder's traits; traits of another kind give what their interface tells.
KRV_CGiSubEntityTraits ownTraits(const AcGiSubEntityTraits& traits)
{
  if (const auto* own = dynamic_cast<const KRV_CGiSubEntityTraits*>(&traits)) return *own;
  KRV_CGiSubEntityTraits copy;
  copy.setColor(traits.color());
  copy.setLayer(traits.layerId());
  copy.setLineType(traits.lineTypeId());
  copy.setFillType(traits.fillType());
  copy.setLineWeight(traits.lineWeight());
  copy.setLineTypeScale(traits.lineTypeScale());
  copy.setThickness(traits.thickness());
  return copy;
}

// Gives the entity the traits' properties and appends it to the owner block;
// the new id, or null when the entity could not be appended (it is deleted).
AcDbObjectId appendWithProperties(AcDbEntity* entity, const KRV_CGiSubEntityTraits& traits)
{
  // The caller gives up the entity with this call. Values that belong to one kind of entity, such
  // as thickness, have to be set before it.
  if (!entity) return AcDbObjectId::kNull;
  if (traits.useTrueColor()) {
    const AcCmEntityColor trueColor = traits.trueColor();
    AcCmColor color;
    color.setRGB(trueColor.red(), trueColor.green(), trueColor.blue());
    color.setColorMethod(trueColor.colorMethod());
    entity->setColor(color, Adesk::kTrue);
  } else {
    entity->setColorIndex(traits.color(), Adesk::kTrue);
  }
  entity->setLayer(traits.layerId(), Adesk::kTrue, false);
  entity->setLinetype(traits.lineTypeId(), Adesk::kTrue);
  entity->setLineWeight(traits.lineWeight(), Adesk::kTrue);
  entity->setLinetypeScale(traits.lineTypeScale(), Adesk::kTrue);
  AcDbObjectId id;
  if (!krv_AddToDatabaseDbx(entity, id, s_ownerBlock)) {
    delete entity;
    return AcDbObjectId::kNull;
  }
  return id;
}

// Start and end of the arc coincide modulo a full turn and the sweep is not zero.
bool isFullTurn(double startAngle, double endAngle)
{
  // From 0 to 2 pi the sweep is above the tolerance and both ends fold onto one angle, so it is a
  // full turn. From 0 to pi they fold onto different angles, and from 0 to 0 there is no sweep.
  const double sweep = std::fabs(startAngle - endAngle);
  if (!(sweep > kEps)) return false;
  if (startAngle != 0.0 && endAngle != 0.0 && sweep <= std::fabs(startAngle) * kEps * 0.01) return false;
  const double a = krv_wmod(startAngle);
  const double b = krv_wmod(endAngle);
  return krv::base::tolEqual(a, b, kEps);
}

void createCircle(const AcGeCircArc3d& arc, const KRV_CGiSubEntityTraits& traits)
{
  auto* circle = new AcDbCircle(arc.center(), arc.normal(), arc.radius());
  circle->setThickness(traits.thickness());
  const AcDbObjectId circleId = appendWithProperties(circle, traits);
  // The circle has to be in the database first, because the hatch takes its boundary from the
  // circle's id. Without an id there is no fill.
  if (traits.fillType() != kAcGiFillAlways || circleId.isNull()) return;

  auto* hatch = new AcDbHatch();
  const AcGeVector3d normal = arc.normal().normal();
  check(hatch->setNormal(normal), __LINE__);
  // The fill lies in the circle's plane, wherever along the normal that is.
  check(hatch->setElevation(normal.dotProduct(arc.center().asVector())), __LINE__);
  // Set before appendLoop, which then ties the hatch to the circle's id, so that the fill can
  // follow later changes of the circle.
  check(hatch->setAssociative(true), __LINE__);
  check(hatch->setPattern(AcDbHatch::kPreDefined, L"SOLID"), __LINE__);
  AcDbObjectIdArray boundary;
  boundary.append(circleId);
  check(hatch->appendLoop(AcDbHatch::kExternal, boundary), __LINE__);
  check(hatch->evaluateHatch(), __LINE__);
  appendWithProperties(hatch, traits);
}

void createArc(const AcGeCircArc3d& arc, const KRV_CGiSubEntityTraits& traits)
{
  // The entity's angles start at the x axis of its normal's coordinate
  // system (the world X axis for arcs in the XY plane).
  const AcGeVector3d normal = arc.normal().normal();
  const AcGeVector3d xAxis = krv_GetArbitraryXAxis(normal);
  // The angle from the arc's reference vector to the entity's x axis. With normal Z, a reference
  // vector along Y gives 270 degrees, and a start angle of 0 becomes -270, the same as 90 degrees
  // from X.
  const double theta = krv_wmod(arc.refVec().angleTo(xAxis, normal));
  auto* entity = new AcDbArc(arc.center(), normal, arc.radius(), arc.startAng() - theta, arc.endAng() - theta);
  entity->setThickness(traits.thickness());
  appendWithProperties(entity, traits);
}

// Gives a null id when there is no working database, no table or no style of that name. An empty
// name stands for Standard.
AcDbObjectId textStyleId(const AcGiTextStyle& textStyle)
{
  AcDbObjectId styleId;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return styleId;
  AcDbTextStyleTable* table = nullptr;
  check(db->getTextStyleTable(table, AcDb::kForRead), __LINE__);
  if (!table) return styleId;
  const ACHAR* name = textStyle.styleName();
  if (!name || !*name) name = L"Standard";
  if (table->getAt(name, styleId) != Acad::eOk) styleId = AcDbObjectId::kNull;
  check(table->close(), __LINE__);
  return styleId;
}

// A copy of the drawable when it is an entity that can be copied.
std::unique_ptr<AcDbEntity> copyOf(AcGiDrawable* drawable)
{
  const AcDbEntity* entity = AcDbEntity::cast(drawable);
  if (!entity) return nullptr;
  // The pointer owns the clone at once, so a clone that turns out not to be an entity is deleted
  // on return.
  std::unique_ptr<AcRxObject> copy(entity->clone());
  if (!AcDbEntity::cast(copy.get())) return nullptr;
  return std::unique_ptr<AcDbEntity>(static_cast<AcDbEntity*>(copy.release()));
}

}  // namespace

// A value of 1 switches the creation on; any other value switches it off.
void krvSetCreateAndDrawEntites(int value) { s_createEntities = value == 1; }

int krvGetCreateAndDrawEntites(AcGiRegenType regenType)
{
  return s_createEntities && regenType == kAcGiStandardDisplay ? 1 : 0;
}

void krvSetBTRObjIdOrigin(const AcDbObjectId& blockId) { s_ownerBlock = blockId; }

// Names the layer for the copies that pushBackDrawable appends; the other kinds take theirs from
// the traits.
void krvSetScaleDependentLayerName(CString name) { krv::base::s_scaleDependentLayerName = name; }

// Does more than set properties: the entity is also appended to the owner block, or deleted if
// that fails. The caller must not delete it, nor use it afterwards without knowing that it was
// appended.
void setEntityProperties(AcDbEntity* entity, const KRV_CGiSubEntityTraits& traits)
{
  appendWithProperties(entity, traits);
}

void pushBackLine(AcGeLineSeg3d& segment, AcGiSubEntityTraits& traits, std::vector<AcGeLineSeg3d>& lines,
                  AcGiRegenType regenType)
{
  // In create mode the vector stays as it was, so an empty vector does not mean that nothing was
  // drawn.
  if (!creating(regenType)) {
    lines.push_back(segment);
    return;
  }
  const KRV_CGiSubEntityTraits own = ownTraits(traits);
  auto* line = new AcDbLine(segment.startPoint(), segment.endPoint());
  line->setThickness(own.thickness());
  appendWithProperties(line, own);
}

void pushBackArc(AcGeCircArc3d& arc, AcGiSubEntityTraits& traits, std::vector<AcGeCircArc3d>& arcs,
                 AcGiRegenType regenType)
{
  if (!creating(regenType)) {
    arcs.push_back(arc);
    return;
  }
  const KRV_CGiSubEntityTraits own = ownTraits(traits);
  // The fill type matters for a full turn only: createCircle adds a solid hatch for it, while
  // createArc does not look at it.
  if (isFullTurn(arc.startAng(), arc.endAng()))
    createCircle(arc, own);
  else
    createArc(arc, own);
}

void pushBackText(const AcGePoint3d& position, const AcGeVector3d& heightVector, AcGiSubEntityTraits& traits,
                  std::vector<AcGePoint3d>& points, AcGiRegenType regenType, const AcGeVector3d& normal,
                  const AcGeVector3d& direction, const wchar_t* string, const AcGiTextStyle& textStyle)
{
  if (!creating(regenType)) {
    points.push_back(position + heightVector);
    return;
  }
  const KRV_CGiSubEntityTraits own = ownTraits(traits);
  const AcDbObjectId styleId = textStyleId(textStyle);
  AcGeVector3d ortho;
  AcGeContext::gOrthoVector(normal, ortho);
  // Measured about the normal, from the axis that gOrthoVector gives to the text direction: if
  // that axis is X and the normal Z, text along Y gets 90 degrees.
  const double rotation = ortho.angleTo(direction, normal);
  auto* text = new AcDbText(position, string, styleId, textStyle.textSize(), rotation);
  text->setWidthFactor(textStyle.xScale());
  text->setOblique(textStyle.obliquingAngle());
  text->setNormal(normal);
  appendWithProperties(text, own);
}

void pushBackDrawable(AcGiDrawable* drawable, AcGiRegenType regenType, std::vector<AcGePoint3d>& points,
                      const AcGeMatrix3d& modelTransform)
{
  // Both modes work on a clone, so the drawable itself keeps its layer and place. What is not an
  // entity, or gives no clone, is passed over.
  std::unique_ptr<AcDbEntity> copy = copyOf(drawable);
  if (!copy) return;
  if (!creating(regenType)) {
    AcDbExtents extents;
    if (copy->getGeomExtents(extents) == Acad::eOk) {
      AcGePoint3d minPoint = extents.minPoint();
      AcGePoint3d maxPoint = extents.maxPoint();
      points.push_back(minPoint.transformBy(modelTransform));
      points.push_back(maxPoint.transformBy(modelTransform));
    }
    return;
  }
  copy->setLayer(krv::base::s_scaleDependentLayerName.GetString(), Adesk::kTrue, false);
  AcDbObjectId id;
  if (!krv_AddToDatabaseDbx(copy.get(), id, s_ownerBlock)) return;  // the copy is deleted
  // The database owns the entity from here on; if the unique_ptr kept it, it would delete an
  // object that is in use.
  copy.release();  // the drawing's now
  // The transform is applied to the appended entity, opened again by its id. An identity matrix
  // needs no transaction.
  if (modelTransform.isEqualTo(AcGeMatrix3d::kIdentity)) return;
  KRV_VUVTransactionManager trans(acdbHostApplicationServices()->workingDatabase());
  AcDbObject* obj = nullptr;
  check(trans.getObject(obj, id, AcDb::kForWrite, false, false), __LINE__);
  AcDbEntity* placed = AcDbEntity::cast(obj);
  if (!placed) return;
  if (!placed->isWriteEnabled()) check(placed->upgradeOpen(), __LINE__);
  check(placed->transformBy(modelTransform), __LINE__);
}

void krvCreateSolidFill(const std::vector<AcGePoint3d>& points, const KRV_CGiSubEntityTraits& traits)
{
  // Three distinct points that span the plane: the first point, then the
  // following ones apart from all taken so far. A third point on the line
  // of the first two gives no plane, so the search goes on past it.
  std::vector<AcGePoint3d> taken;
  for (const AcGePoint3d& p : points) {
    if (taken.size() == 3) break;
    bool distinct = true;
    for (const AcGePoint3d& t : taken) distinct = distinct && p.distanceTo(t) >= kEps;
    if (!distinct) continue;
    if (taken.size() == 2) {
      const AcGeVector3d a = taken[0] - taken[1];
      const AcGeVector3d b = taken[0] - p;
      // The cross product's length over both lengths is the sine of the angle between them, so the
      // test does not depend on the size of the shape. For (0,0,0), (1,0,0), (2,0,0) and (2,1,0)
      // the third point is passed over and the fourth gives the normal (0,0,1).
      if (a.crossProduct(b).length() <= kEps * a.length() * b.length()) continue;
    }
    taken.push_back(p);
  }
  if (taken.size() < 3) return;
  const AcGePoint3d& origin = taken[0];
  const AcGeVector3d normal = (origin - taken[1]).crossProduct(origin - taken[2]).normal();
  // Starts at 1 because points[0] is the origin itself. A single point further from the plane than
  // the tolerance means no fill at all; the hatch is created only after this test, so nothing has
  // to be freed.
  for (std::size_t i = 1; i < points.size(); ++i)
    if (std::fabs((points[i] - origin).dotProduct(normal)) > kEps) return;

  auto* hatch = new AcDbHatch();
  check(hatch->setNormal(normal), __LINE__);
  check(hatch->setElevation(normal.dotProduct(origin.asVector())), __LINE__);
  check(hatch->setPattern(AcDbHatch::kPreDefined, L"SOLID"), __LINE__);
  AcGeMatrix3d ecs;
  // Needs the normal set above: the inverse of this matrix carries the points into the hatch's own
  // x and y.
  hatch->getEcs(ecs);
  const AcGeMatrix3d toHatch = ecs.inverse();
  AcGePoint2dArray vertices;
  AcGeDoubleArray bulges;
  for (const AcGePoint3d& p : points) {
    AcGePoint3d q = p - normal * (p - origin).dotProduct(normal);
    q.transformBy(toHatch);
    const AcGePoint2d vertex(q.x, q.y);
    if (vertices.length() > 0 && vertex.isEqualTo(vertices.last())) continue;
    vertices.append(vertex);
    bulges.append(0.0);
  }
  // The loop has to end on its first vertex: a square given by four points becomes five vertices,
  // with bulge 0 throughout.
  if (!vertices.last().isEqualTo(vertices.first())) {
    vertices.append(vertices.first());
    bulges.append(0.0);
  }
  check(hatch->appendLoop(AcDbHatch::kDefault, vertices, bulges), __LINE__);
  check(hatch->evaluateHatch(), __LINE__);
  appendWithProperties(hatch, traits);
}
