/*
 * Keeps a planar polyline whose vertices are entities of their own, held in mVertices. Geometric
 * queries build a temporary lightweight polyline with flat() and let it do the work. Edits of the
 * shape run on such a copy too, and takeVertices() writes the result back into the existing
 * vertices; operations that yield new curves convert lightweight results with fromFlat(). The
 * filing methods read into locals and set their class's members once the reads have succeeded. In
 * DXF the vertices are separate records that hand themselves to their polyline as they are read.
 */
#include "db/dbpoly2d.h"
#include "partread.h"

#include "db/dbpline.h"
#include "dbcurvehelp.h"
#include "dxftable.h"
#include "entityhelp.h"
#include "ge/geplane.h"
#include "objectstate.h"
#include "ownedents.h"
#include "stdenthelp.h"

#include <cmath>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDb2dVertex)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDb2dPolyline)

namespace curve = plat::db::curve;
namespace ent = plat::db::ent;

namespace {

// Bit of the vertex flags in group 70, shared by the DXF writer and reader so that both agree.
constexpr int kTangentFlag = 2;

// False for NaN and both infinities. The range checks need it as well, because a comparison such
// as NaN < 0.0 is false and would let NaN through.
bool usable(double v)
{
  return std::isfinite(v);
}

// Factory handed to mVertices->dwgIn(), which needs a way to create the vertices it reads.
AcDbEntity* makeVertex()
{
  return new AcDb2dVertex();
}

}  // namespace

// ------------------------------------------------------------ AcDb2dVertex

AcDb2dVertex::AcDb2dVertex() = default;

// A constructor has no status to return, so values the setters would refuse become 0 here,
// negative widths among them. The position is stored unchecked. Unlike setTangent(), a tangent
// passed here does not switch its use on.
AcDb2dVertex::AcDb2dVertex(const AcGePoint3d& position, double bulge, double startWidth, double endWidth,
                           double tangent, Adesk::Int32 vertexIdentifier)
    : mPosition(position),
      mBulge(usable(bulge) ? bulge : 0.0),
      mStartWidth(usable(startWidth) && startWidth > 0.0 ? startWidth : 0.0),
      mEndWidth(usable(endWidth) && endWidth > 0.0 ? endWidth : 0.0),
      mTangent(usable(tangent) ? tangent : 0.0),
      mId(vertexIdentifier)
{
}

AcDb2dVertex::~AcDb2dVertex() = default;

AcDb::Vertex2dType AcDb2dVertex::vertexType() const
{
  assertReadEnabled();
  return AcDb::k2dVertex;
}

AcGePoint3d AcDb2dVertex::position() const
{
  assertReadEnabled();
  return mPosition;
}

Acad::ErrorStatus AcDb2dVertex::setPosition(const AcGePoint3d& position)
{
  // Checked before assertWriteEnabled(), so a refused point does not touch the object. The other
  // checking setters keep the same order.
  if (!ent::finite(position))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mPosition = position;
  return Acad::eOk;
}

double AcDb2dVertex::startWidth() const
{
  assertReadEnabled();
  return mStartWidth;
}

Acad::ErrorStatus AcDb2dVertex::setStartWidth(double width)
{
  if (!usable(width) || width < 0.0)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mStartWidth = width;
  return Acad::eOk;
}

double AcDb2dVertex::endWidth() const
{
  assertReadEnabled();
  return mEndWidth;
}

Acad::ErrorStatus AcDb2dVertex::setEndWidth(double width)
{
  if (!usable(width) || width < 0.0)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mEndWidth = width;
  return Acad::eOk;
}

double AcDb2dVertex::bulge() const
{
  assertReadEnabled();
  return mBulge;
}

Acad::ErrorStatus AcDb2dVertex::setBulge(double bulge)
{
  // Negative values are valid: the sign gives the direction in which the arc turns.
  if (!usable(bulge))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mBulge = bulge;
  return Acad::eOk;
}

Adesk::Boolean AcDb2dVertex::isTangentUsed() const
{
  assertReadEnabled();
  return mTangentUsed;
}

Acad::ErrorStatus AcDb2dVertex::useTangent()
{
  assertWriteEnabled();
  mTangentUsed = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dVertex::ignoreTangent()
{
  // Only the switch changes. The stored angle stays, so useTangent() brings the same tangent back.
  assertWriteEnabled();
  mTangentUsed = false;
  return Acad::eOk;
}

double AcDb2dVertex::tangent() const
{
  assertReadEnabled();
  return mTangent;
}

Acad::ErrorStatus AcDb2dVertex::setTangent(double tangent)
{
  if (!usable(tangent))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mTangent = tangent;
  // Giving a tangent also puts it to use; call ignoreTangent() afterwards to store one without
  // using it.
  mTangentUsed = true;
  return Acad::eOk;
}

Adesk::Int32 AcDb2dVertex::vertexIdentifier() const
{
  assertReadEnabled();
  return mId;
}

Acad::ErrorStatus AcDb2dVertex::setVertexIdentifier(Adesk::Int32 id)
{
  assertWriteEnabled();
  mId = id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dVertex::dwgInFields(AcDbDwgFiler* filer)
{
  // The order of the reads has to match the writes in dwgOutFields() exactly, since the values
  // carry no tags. A change to either side needs the same change in the other.
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbVertex::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, curve::kFieldsVersion)) != Acad::eOk)
      return es;
    AcGePoint3d position;
    double bulge = 0.0, sw = 0.0, ew = 0.0, tangent = 0.0;
    bool tangentUsed = false;
    Adesk::Int32 id = 0;
    filer->readPoint3d(&position);
    filer->readDouble(&bulge);
    filer->readDouble(&sw);
    filer->readDouble(&ew);
    filer->readDouble(&tangent);
    filer->readBool(&tangentUsed);
    filer->readInt32(&id);
    // One status check covers all the reads above. Until it passes, the members of this class keep
    // their old values.
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    mPosition = position;
    mBulge = bulge;
    mStartWidth = sw;
    mEndWidth = ew;
    // The angle is brought into one turn on reading; the remaining values are stored as filed.
    mTangent = curve::withinTurn(tangent);
    mTangentUsed = tangentUsed;
    mId = id;
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDb2dVertex::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbVertex::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // The version comes first, because dwgInFields() checks it before it reads any field of this
  // class.
  filer->writeInt16(curve::kFieldsVersion);
  filer->writePoint3d(mPosition);
  filer->writeDouble(mBulge);
  filer->writeDouble(mStartWidth);
  filer->writeDouble(mEndWidth);
  filer->writeDouble(mTangent);
  filer->writeBool(mTangentUsed);
  filer->writeInt32(mId);
  return filer->filerStatus();
}

// The VERTEX groups: position, widths and bulge when set, flags (2: a
// curve-fit tangent), the tangent in degrees and the identifier.
Acad::ErrorStatus AcDb2dVertex::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbVertex::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbVertex");
  filer->writeString(AcDb::kDxfSubclass, L"AcDb2dVertex");
  filer->writePoint3d(AcDb::kDxfXCoord, mPosition);
  // Zero widths, bulge and identifier are left out, and the reader's locals start at 0, so a
  // missing group reads back as the same value.
  if (mStartWidth != 0.0)
    filer->writeDouble(curve::code(40), mStartWidth);
  if (mEndWidth != 0.0)
    filer->writeDouble(curve::code(41), mEndWidth);
  if (mBulge != 0.0)
    filer->writeDouble(curve::code(42), mBulge);
  // Written even when 0, unlike the optional groups around it.
  filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(mTangentUsed ? kTangentFlag : 0));
  // An unused tangent is not written, so DXF does not carry it over, while the binary fields keep
  // it together with its switch.
  if (mTangentUsed)
    filer->writeDouble(AcDb::kDxfAngle, curve::dxfDegrees(mTangent));
  if (mId != 0)
    filer->writeInt32(curve::code(91), mId);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDb2dVertex::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbVertex::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  namespace dxf = plat::db::dxf;
  // Two subclass markers are read in the order dxfOutFields() writes them; the vertex's own groups
  // follow the second.
  if ((es = dxf::subclass(filer, L"AcDbVertex")) != Acad::eOk)
    return es;
  AcGePoint3d position;
  double bulge = 0.0, sw = 0.0, ew = 0.0, tangent = 0.0;
  int flags = 0, id = 0;
  // Only the position is required. The other groups may be missing and then leave the initial
  // zeros in place.
  es = dxf::readSubclass(filer, L"AcDb2dVertex",
                         {{10, &position, dxf::kRequired},
                          {40, &sw},
                          {41, &ew},
                          {42, &bulge},
                          {50, &tangent},
                          {70, &flags},
                          {91, &id}});
  if (es != Acad::eOk)
    return es;
  // The file holds degrees, the member radians. The conversion comes after the status check, so it
  // works on a value that was really read.
  tangent = curve::radiansWithinTurnFromDxf(tangent);
  mPosition = position;
  mBulge = bulge;
  mStartWidth = sw;
  mEndWidth = ew;
  mTangent = tangent;
  // Only the tangent bit is kept. Other bits of the flags are dropped and will not be written
  // again.
  mTangentUsed = (flags & kTangentFlag) != 0;
  mId = id;
  // Read from a drawing file: the polyline the record names takes it.
  if (auto* owner = AcDb2dPolyline::cast(plat::db::peek(ownerId())))
    owner->takeReadVertex(objectId());
  return Acad::eOk;
}

// ---------------------------------------------------------- AcDb2dPolyline

AcDb2dPolyline::AcDb2dPolyline() : mVertices(std::make_unique<plat::db::OwnedEntities>()) {}

// An unknown type becomes a simple polyline, and unusable or negative widths become 0. The
// vertices are created in the body because appending them needs mVertices, which the initialiser
// list has set up by then.
AcDb2dPolyline::AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation,
                               Adesk::Boolean closed, double defStartWidth, double defEndWidth,
                               const AcGeDoubleArray* bulges, const AcArray<Adesk::Int32>* vertexIdentifiers)
    : mType(type >= AcDb::k2dSimplePoly && type <= AcDb::k2dCubicSplinePoly ? type : AcDb::k2dSimplePoly),
      mClosed(closed != Adesk::kFalse),
      mDefaultStartWidth(usable(defStartWidth) && defStartWidth > 0.0 ? defStartWidth : 0.0),
      mDefaultEndWidth(usable(defEndWidth) && defEndWidth > 0.0 ? defEndWidth : 0.0),
      mElevation(usable(elevation) ? elevation : 0.0),
      mVertices(std::make_unique<plat::db::OwnedEntities>())
{
  for (int i = 0; i < vertices.length(); ++i) {
    // The optional arrays may be null or shorter than the vertices: with four vertices and two
    // bulges, the third and fourth vertex get bulge 0. Identifiers are filled up in the same way.
    const double bulge = bulges != nullptr && i < bulges->length() ? (*bulges)[i] : 0.0;
    const Adesk::Int32 id = vertexIdentifiers != nullptr && i < vertexIdentifiers->length() ? (*vertexIdentifiers)[i] : 0;
    AcDbObjectId vertexId;
    mVertices->append(this,
                      new AcDb2dVertex(vertices[i], bulge, mDefaultStartWidth, mDefaultEndWidth, 0.0, id), vertexId);
  }
}

AcDb2dPolyline::~AcDb2dPolyline() = default;

AcDb::Poly2dType AcDb2dPolyline::polyType() const
{
  assertReadEnabled();
  return mType;
}

Acad::ErrorStatus AcDb2dPolyline::setPolyType(AcDb::Poly2dType type)
{
  // The test relies on the enumeration running from the simple to the cubic spline type without
  // gaps that matter.
  if (type < AcDb::k2dSimplePoly || type > AcDb::k2dCubicSplinePoly)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mType = type;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::makeClosed()
{
  return setClosed(Adesk::kTrue);
}

Acad::ErrorStatus AcDb2dPolyline::makeOpen()
{
  return setClosed(Adesk::kFalse);
}

Acad::ErrorStatus AcDb2dPolyline::setClosed(Adesk::Boolean closed)
{
  assertWriteEnabled();
  // Any value other than kFalse counts as closed. The closing segment is implied, so no vertex is
  // added or removed.
  mClosed = closed != Adesk::kFalse;
  return Acad::eOk;
}

double AcDb2dPolyline::defaultStartWidth() const
{
  assertReadEnabled();
  return mDefaultStartWidth;
}

Acad::ErrorStatus AcDb2dPolyline::setDefaultStartWidth(double width)
{
  if (!usable(width) || width < 0.0)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  // Vertices that exist already keep their own widths; the default is not applied to them.
  mDefaultStartWidth = width;
  return Acad::eOk;
}

double AcDb2dPolyline::defaultEndWidth() const
{
  assertReadEnabled();
  return mDefaultEndWidth;
}

Acad::ErrorStatus AcDb2dPolyline::setDefaultEndWidth(double width)
{
  if (!usable(width) || width < 0.0)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mDefaultEndWidth = width;
  return Acad::eOk;
}

double AcDb2dPolyline::thickness() const
{
  assertReadEnabled();
  return mThickness;
}

Acad::ErrorStatus AcDb2dPolyline::setThickness(double thickness)
{
  // A negative thickness is accepted, unlike a negative width.
  if (!usable(thickness))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mThickness = thickness;
  return Acad::eOk;
}

AcGeVector3d AcDb2dPolyline::normal() const
{
  assertReadEnabled();
  return mNormal;
}

Acad::ErrorStatus AcDb2dPolyline::setNormal(const AcGeVector3d& normal)
{
  if (!ent::validNormal(normal))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  // Stored at unit length, whatever the length of the vector given.
  mNormal = normal.normal();
  return Acad::eOk;
}

double AcDb2dPolyline::elevation() const
{
  assertReadEnabled();
  return mElevation;
}

Acad::ErrorStatus AcDb2dPolyline::setElevation(double elevation)
{
  if (!usable(elevation))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mElevation = elevation;
  return Acad::eOk;
}

Adesk::Boolean AcDb2dPolyline::isLinetypeGenerationOn() const
{
  assertReadEnabled();
  return mPlinegen;
}

Acad::ErrorStatus AcDb2dPolyline::setLinetypeGenerationOn()
{
  assertWriteEnabled();
  mPlinegen = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::setLinetypeGenerationOff()
{
  assertWriteEnabled();
  mPlinegen = false;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDb2dVertex* vertex)
{
  // For callers that do not need the new vertex's id; it is dropped here.
  AcDbObjectId id;
  return appendVertex(id, vertex);
}

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDbObjectId& vertexId, AcDb2dVertex* vertex)
{
  // Answers a polyline that is not open for write with a status, where the plain setters rely on
  // assertWriteEnabled().
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  return mVertices->append(this, vertex, vertexId);
}

AcDbObjectIterator* AcDb2dPolyline::vertexIterator() const
{
  assertReadEnabled();
  return mVertices->newIterator();
}

AcGePoint3d AcDb2dPolyline::vertexPosition(const AcDb2dVertex& vertex) const
{
  assertReadEnabled();
  const AcGePoint3d p = vertex.position();
  // The vertex's own z is ignored in favour of the common elevation: a vertex at (1, 2, 5) in a
  // polyline of elevation 3 is taken as (1, 2, 3) in the plane before it goes to world
  // coordinates.
  return curve::ecsToWcs(mNormal) * AcGePoint3d(p.x, p.y, mElevation);
}

Acad::ErrorStatus AcDb2dPolyline::setOwnerId(AcDbObjectId ownerId)
{
  Acad::ErrorStatus es = AcDbCurve::setOwnerId(ownerId);
  // The vertices follow only when the base class has accepted the new owner.
  if (es == Acad::eOk)
    mVertices->adopt(this);
  return es;
}

void AcDb2dPolyline::takeReadVertex(AcDbObjectId vertexId)
{
  // Called by a vertex at the end of its DXF reading. A polyline without a database does not
  // collect vertices this way, as they are found by id.
  if (database() != nullptr)
    mVertices->appendRead(vertexId);
}

Acad::ErrorStatus AcDb2dPolyline::subErase(Adesk::Boolean erasing)
{
  Acad::ErrorStatus es = AcDbCurve::subErase(erasing);
  // Erasing and unerasing both carry over to the vertices, so they share the state of their
  // polyline.
  if (es == Acad::eOk)
    mVertices->setErased(erasing != Adesk::kFalse);
  return es;
}

// The shape as a lightweight polyline, and back.

std::unique_ptr<AcDbPolyline> AcDb2dPolyline::flat() const
{
  // Carries shape only: colour, layer and the like are not copied, nor are the polyline type and
  // the default widths. Callers that hand out results have to add the properties themselves.
  auto shape = std::make_unique<AcDbPolyline>();
  shape->setNormal(mNormal);
  shape->setElevation(mElevation);
  shape->setThickness(mThickness);
  shape->setClosed(mClosed);
  shape->setPlinegen(mPlinegen);
  unsigned int i = 0;
  // Entities that are not 2D vertices are skipped without advancing i, so index i of the copy is
  // the i-th 2D vertex. takeVertices() counts the same way, which is what lets the two be paired.
  // The vertex's z is left out, since the elevation stands for it.
  mVertices->forEachForRead([&](const AcDbEntity* e) {
    if (const auto* v = AcDb2dVertex::cast(e)) {
      const AcGePoint3d p = v->position();
      shape->addVertexAt(i++, AcGePoint2d(p.x, p.y), v->bulge(), v->startWidth(), v->endWidth(),
                         v->vertexIdentifier());
    }
  });
  return shape;
}

Acad::ErrorStatus AcDb2dPolyline::takeVertices(const AcDbPolyline& shape)
{
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  unsigned int i = 0;
  // Writes into the existing vertex entities instead of replacing them, so their object ids stay
  // valid. Their identifiers and tangents are not touched.
  Acad::ErrorStatus es = mVertices->forEachForWrite([&](AcDbEntity* e) {
    auto* v = AcDb2dVertex::cast(e);
    if (v == nullptr)
      return Acad::eOk;
    // The shape must have at least as many vertices as this polyline; running out ends the walk
    // with an error.
    if (i >= shape.numVerts())
      return Acad::eInvalidIndex;
    AcGePoint2d p;
    double bulge = 0.0, sw = 0.0, ew = 0.0;
    shape.getPointAt(i, p);
    shape.getBulgeAt(i, bulge);
    shape.getWidthsAt(i, sw, ew);
    ++i;
    const AcGePoint3d old = v->position();
    // flat() dropped the vertex's z, so it is put back from the old position.
    v->setPosition(AcGePoint3d(p.x, p.y, old.z));
    v->setBulge(bulge);
    v->setStartWidth(sw);
    v->setEndWidth(ew);
    return Acad::eOk;
  });
  if (es != Acad::eOk)
    return es;
  // Taken once the walk has succeeded. The closed state and linetype generation are not copied
  // back, so an operation that changes them on the shape has no effect on them here.
  mNormal = shape.normal();
  mElevation = shape.elevation();
  mThickness = shape.thickness();
  return Acad::eOk;
}

AcDb2dPolyline* AcDb2dPolyline::fromFlat(const AcDbPolyline& shape) const
{
  // The result is a new object that the caller owns. Type, linetype generation and default widths
  // come from this polyline, since the lightweight shape does not carry them on its behalf.
  auto* result = new AcDb2dPolyline();
  result->setPropertiesFrom(this);
  result->mType = mType;
  // Taken from the shape and not from this polyline, because a result may differ in being open or
  // closed.
  result->mClosed = shape.isClosed();
  result->mPlinegen = mPlinegen;
  result->mDefaultStartWidth = mDefaultStartWidth;
  result->mDefaultEndWidth = mDefaultEndWidth;
  result->mThickness = shape.thickness();
  result->mElevation = shape.elevation();
  result->mNormal = shape.normal();
  for (unsigned int i = 0; i < shape.numVerts(); ++i) {
    AcGePoint2d p;
    double bulge = 0.0, sw = 0.0, ew = 0.0;
    Adesk::Int32 id = 0;
    shape.getPointAt(i, p);
    shape.getBulgeAt(i, bulge);
    shape.getWidthsAt(i, sw, ew);
    shape.getVertexIdentifierAt(i, id);
    AcDbObjectId vertexId;
    // New vertices start with z 0 and no tangent; the height lies in mElevation alone.
    result->mVertices->append(result, new AcDb2dVertex(AcGePoint3d(p.x, p.y, 0.0), bulge, sw, ew, 0.0, id),
                              vertexId);
  }
  return result;
}

// Curve protocol.

Adesk::Boolean AcDb2dPolyline::isClosed() const
{
  assertReadEnabled();
  return mClosed;
}

// Holds for closed polylines too.
Adesk::Boolean AcDb2dPolyline::isPeriodic() const { return Adesk::kFalse; }

// Here and in the queries below, the temporary copy lives until the end of the full expression,
// long enough for the call to fill its output. Each call rebuilds the copy from all vertices, so
// many queries in a row are better made on one flat() copy.
Acad::ErrorStatus AcDb2dPolyline::getStartParam(double& param) const { return flat()->getStartParam(param); }
Acad::ErrorStatus AcDb2dPolyline::getEndParam(double& param) const { return flat()->getEndParam(param); }
Acad::ErrorStatus AcDb2dPolyline::getStartPoint(AcGePoint3d& point) const { return flat()->getStartPoint(point); }
Acad::ErrorStatus AcDb2dPolyline::getEndPoint(AcGePoint3d& point) const { return flat()->getEndPoint(point); }

Acad::ErrorStatus AcDb2dPolyline::getPointAtParam(double param, AcGePoint3d& point) const
{
  return flat()->getPointAtParam(param, point);
}

Acad::ErrorStatus AcDb2dPolyline::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
  return flat()->getParamAtPoint(point, param);
}

Acad::ErrorStatus AcDb2dPolyline::getDistAtParam(double param, double& dist) const
{
  return flat()->getDistAtParam(param, dist);
}

Acad::ErrorStatus AcDb2dPolyline::getParamAtDist(double dist, double& param) const
{
  return flat()->getParamAtDist(dist, param);
}

Acad::ErrorStatus AcDb2dPolyline::getFirstDeriv(double param, AcGeVector3d& deriv) const
{
  return flat()->getFirstDeriv(param, deriv);
}

Acad::ErrorStatus AcDb2dPolyline::getSecondDeriv(double param, AcGeVector3d& deriv) const
{
  return flat()->getSecondDeriv(param, deriv);
}

Acad::ErrorStatus AcDb2dPolyline::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                    Adesk::Boolean extend) const
{
  return flat()->getClosestPointTo(givenPoint, pointOnCurve, extend);
}

Acad::ErrorStatus AcDb2dPolyline::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDirection,
                                                    AcDbCurve*& projectedCurve) const
{
  // Cleared first, so the caller sees null on failure.
  projectedCurve = nullptr;
  AcDbCurve* shape = nullptr;
  Acad::ErrorStatus es = flat()->getProjectedCurve(plane, projectionDirection, shape);
  if (es != Acad::eOk)
    return es;
  std::unique_ptr<AcDbCurve> owned(shape);
  // Arcs projected onto a tilted plane come back as a spline: kept as it is.
  const auto* image = AcDbPolyline::cast(shape);
  // If the image is a polyline, a converted copy is returned and owned deletes the image itself;
  // otherwise ownership of the image passes to the caller.
  projectedCurve = image != nullptr ? fromFlat(*image) : owned.release();
  return Acad::eOk;
}

namespace {

// Replaces lightweight results by 2D polylines.
template <class F>
Acad::ErrorStatus converted(AcDbVoidPtrArray& out, Acad::ErrorStatus es, AcDbVoidPtrArray& shapes, F fromFlat)
{
  // Each shape is put under a unique_ptr even when es is an error, so partial results are freed as
  // well. The cast is unchecked: the array may hold nothing but AcDbPolyline objects.
  for (int i = 0; i < shapes.length(); ++i) {
    std::unique_ptr<AcDbPolyline> shape(static_cast<AcDbPolyline*>(shapes[i]));
    if (es == Acad::eOk)
      out.append(fromFlat(*shape));
  }
  return es;
}

}  // namespace

Acad::ErrorStatus AcDb2dPolyline::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
  AcDbVoidPtrArray shapes;
  // Results go to a local array first, so entries the caller already has are not converted or
  // freed. A positive distance lies to the right of the direction of travel: a line from (0, 0) to
  // (10, 0) with offset 2 becomes (0, -2) to (10, -2) in the plane.
  const Acad::ErrorStatus es = flat()->getOffsetCurves(offsetDist, shapes);
  return converted(offsetCurves, es, shapes, [this](const AcDbPolyline& s) { return fromFlat(s); });
}

Acad::ErrorStatus AcDb2dPolyline::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
  AcDbVoidPtrArray shapes;
  // A failed split still passes through converted(), which frees whatever shapes it left.
  const Acad::ErrorStatus es = flat()->getSplitCurves(params, shapes);
  return converted(curveSegments, es, shapes, [this](const AcDbPolyline& s) { return fromFlat(s); });
}

Acad::ErrorStatus AcDb2dPolyline::extend(double newParam)
{
  auto shape = flat();
  // The copy is extended first; if that fails, this polyline has not been changed.
  Acad::ErrorStatus es = shape->extend(newParam);
  return es != Acad::eOk ? es : takeVertices(*shape);
}

Acad::ErrorStatus AcDb2dPolyline::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
  auto shape = flat();
  Acad::ErrorStatus es = shape->extend(extendStart, toPoint);
  return es != Acad::eOk ? es : takeVertices(*shape);
}

Acad::ErrorStatus AcDb2dPolyline::getArea(double& area) const
{
  return flat()->getArea(area);
}

Acad::ErrorStatus AcDb2dPolyline::reverseCurve()
{
  auto shape = flat();
  // The entities keep their places and exchange their contents: with vertices at x = 0, 1 and 2,
  // the first entity ends up at x = 2, still with its old object id and identifier.
  Acad::ErrorStatus es = shape->reverseCurve();
  return es != Acad::eOk ? es : takeVertices(*shape);
}

// Entity protocol.

Adesk::Boolean AcDb2dPolyline::isPlanar() const { return Adesk::kTrue; }

Acad::ErrorStatus AcDb2dPolyline::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
  return flat()->getPlane(plane, planarity);
}

void AcDb2dPolyline::getEcs(AcGeMatrix3d& retVal) const
{
  assertReadEnabled();
  // Depends on the normal alone. The elevation is not part of the matrix and has to be given as
  // the z of a point in the plane.
  retVal = curve::ecsToWcs(mNormal);
}

Adesk::Boolean AcDb2dPolyline::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  return flat()->subWorldDraw(worldDraw);
}

Acad::ErrorStatus AcDb2dPolyline::subGetGeomExtents(AcDbExtents& extents) const
{
  return flat()->getGeomExtents(extents);
}

Acad::ErrorStatus AcDb2dPolyline::subTransformBy(const AcGeMatrix3d& xform)
{
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  auto shape = flat();
  // Transforming the copy first means that a matrix the lightweight polyline refuses leaves this
  // one as it was.
  Acad::ErrorStatus es = shape->transformBy(xform);
  if (es != Acad::eOk)
    return es;
  if ((es = takeVertices(*shape)) != Acad::eOk)
    return es;
  // The vertex widths come back scaled with the shape, but the defaults are not part of it and are
  // scaled here: at scale 2 a default of 0.5 becomes 1.0.
  mDefaultStartWidth *= xform.scale();
  mDefaultEndWidth *= xform.scale();
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::subExplode(AcDbVoidPtrArray& entitySet) const
{
  AcDbVoidPtrArray pieces;
  Acad::ErrorStatus es = flat()->explode(pieces);
  for (int i = 0; i < pieces.length(); ++i) {
    auto* piece = static_cast<AcDbEntity*>(pieces[i]);
    // The pieces come from a copy without this polyline's properties, so they have to be set here.
    // Pieces are handed to the caller even if the status is an error.
    piece->setPropertiesFrom(this);
    entitySet.append(piece);
  }
  return es;
}

Acad::ErrorStatus AcDb2dPolyline::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                    const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                    const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                    AcDbIntArray& geomIds) const
{
  return flat()->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
}

Acad::ErrorStatus AcDb2dPolyline::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                                   AcDbIntArray& geomIds) const
{
  return flat()->getGripPoints(gripPoints, osnapModes, geomIds);
}

Acad::ErrorStatus AcDb2dPolyline::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  auto shape = flat();
  // The indices count the grips of the lightweight copy. subGetGripPoints() takes its grips from
  // the same kind of copy, so its order is the one to use here.
  Acad::ErrorStatus es = shape->moveGripPointsAt(indices, offset);
  return es != Acad::eOk ? es : takeVertices(*shape);
}

// Filing.

Acad::ErrorStatus AcDb2dPolyline::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, curve::kFieldsVersion)) != Acad::eOk)
      return es;
    Adesk::Int16 type = 0;
    bool closed = false, plinegen = false;
    double sw = 0.0, ew = 0.0, thickness = 0.0, elevation = 0.0;
    AcGeVector3d normal;
    filer->readInt16(&type);
    filer->readBool(&closed);
    filer->readBool(&plinegen);
    filer->readDouble(&sw);
    filer->readDouble(&ew);
    filer->readDouble(&thickness);
    filer->readDouble(&elevation);
    filer->readVector3d(&normal);
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    // Checked on the raw number before the cast, so no value outside the enumeration reaches
    // mType.
    if (type < AcDb::k2dSimplePoly || type > AcDb::k2dCubicSplinePoly)
      return Acad::eDwgObjectImproperlyRead;
    // The vertices are read before the members are set, because dwgOutFields() files them directly
    // after the normal. If they fail, the members below keep their old values.
    if ((es = mVertices->dwgIn(this, filer, &makeVertex)) != Acad::eOk)
      return es;
    mType = static_cast<AcDb::Poly2dType>(type);
    mClosed = closed;
    mPlinegen = plinegen;
    mDefaultStartWidth = sw;
    mDefaultEndWidth = ew;
    mThickness = thickness;
    mElevation = elevation;
    mNormal = ent::normalOrZ(normal);
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDb2dPolyline::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeInt16(curve::kFieldsVersion);
  filer->writeInt16(static_cast<Adesk::Int16>(mType));
  filer->writeBool(mClosed);
  filer->writeBool(mPlinegen);
  filer->writeDouble(mDefaultStartWidth);
  filer->writeDouble(mDefaultEndWidth);
  filer->writeDouble(mThickness);
  filer->writeDouble(mElevation);
  filer->writeVector3d(mNormal);
  // Checked before the vertices are written, so they do not follow a header that failed.
  if ((es = filer->filerStatus()) != Acad::eOk)
    return es;
  return mVertices->dwgOut(filer);
}

namespace {

// Flags of the POLYLINE record: 1 closed, 2 curve fit, 4 spline fit, 128
// linetype generation; 75 tells the spline's kind.
Adesk::Int16 surfaceType(AcDb::Poly2dType type)
{
  // 0 stands for a type that is not a spline, and the writer then leaves group 75 out.
  return type == AcDb::k2dQuadSplinePoly ? 5 : type == AcDb::k2dCubicSplinePoly ? 6 : 0;
}

}  // namespace

// The POLYLINE groups of a 2D polyline; its VERTEX entities and the end of
// the sequence follow it in a drawing file as entities of their own.
Acad::ErrorStatus AcDb2dPolyline::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDb2dPolyline");
  // The point only carries the elevation in its z; x and y are 0, and the reader takes nothing but
  // z.
  filer->writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(0.0, 0.0, mElevation));
  if (mThickness != 0.0)
    filer->writeDouble(AcDb::kDxfThickness, mThickness);
  // A closed cubic spline polyline with linetype generation gives 1 + 128 + 4 = 133, with 6 in
  // group 75.
  int flags = (mClosed ? 1 : 0) | (mPlinegen ? 128 : 0);
  if (mType == AcDb::k2dFitCurvePoly)
    flags |= 2;
  else if (mType != AcDb::k2dSimplePoly)
    flags |= 4;
  filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(flags));
  if (mDefaultStartWidth != 0.0)
    filer->writeDouble(curve::code(40), mDefaultStartWidth);
  if (mDefaultEndWidth != 0.0)
    filer->writeDouble(curve::code(41), mDefaultEndWidth);
  if (surfaceType(mType) != 0)
    filer->writeInt16(curve::code(75), surfaceType(mType));
  curve::writeNormal(filer, mNormal);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDb2dPolyline::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  namespace dxf = plat::db::dxf;
  AcGePoint3d origin;
  // These initial values stand for groups the record leaves out, matching the zeros that
  // dxfOutFields() skips.
  double thickness = 0.0, sw = 0.0, ew = 0.0;
  int flags = 0;
  int smooth = 0;
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  // "Vertices follow" (66), mesh counts and densities are read over.
  es = dxf::readSubclass(filer, L"AcDb2dPolyline",
                         {{10, &origin}, {39, &thickness}, {70, &flags}, {40, &sw}, {41, &ew}, {75, &smooth},
                          {210, &normal}});
  if (es != Acad::eOk)
    return es;
  // These bits mark 3D polylines and meshes, which share the POLYLINE record. They are refused
  // before any member of this class is set.
  if ((flags & (8 | 16 | 64)) != 0)
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: not a 2D polyline (flags %d)", flags);
  // The curve-fit bit wins if both bits are set. A spline whose group 75 is anything but 5 is read
  // as cubic, so flags 4 without that group give a cubic spline.
  mType = (flags & 2) != 0   ? AcDb::k2dFitCurvePoly
          : (flags & 4) != 0 ? (smooth == 5 ? AcDb::k2dQuadSplinePoly : AcDb::k2dCubicSplinePoly)
                             : AcDb::k2dSimplePoly;
  mClosed = (flags & 1) != 0;
  mPlinegen = (flags & 128) != 0;
  mElevation = origin.z;
  mThickness = thickness;
  mDefaultStartWidth = sw;
  mDefaultEndWidth = ew;
  mNormal = ent::normalOrZ(normal);
  return Acad::eOk;
}
