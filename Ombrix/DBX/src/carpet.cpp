// The carpet entity: class registration, construction, the copy behind
// clone(), destruction, the set-up by the creating side, and the queries and
// small operations other parts of the system ask of a carpet.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_Properties.h"
#include "om_filing.h"

#include "KRV_CMDIDataManager.h"

#include "db/dbaudit.h"
#include "ge/gegbl.h"
#include "ge/geline2d.h"
#include "rx/rxheap.h"

#include <cmath>

// Builds, copies and destroys the carpet entity and answers questions about it, mostly by passing
// them to its parts: the definition, the realisation and the layings. The parts point back at
// their carpet, so whoever builds or replaces one must bind it again. Changes to members come
// after assertWriteEnabled. Steel areas and spacings are asked of the registered bridge, with a
// formula, an empty list or 0 as the answer when there is none. Points and directions are held in
// the carpet's own plane, and m_coordSystem takes them into the world.
ACRX_DXF_DEFINE_MEMBERS(KRV_COMBRIX_Carpet, AcDbEntity, 31, 81, 0, KRV_OMBRIX_CARPET, KRV_OMBRIX_DBX)

const Adesk::Int32 KRV_COMBRIX_Carpet::ms_dUzurOvede = static_cast<Adesk::Int32>(0xF1395AA5u);

namespace {
constexpr const char* kSrc = "Carpet";
// Slack for comparisons: a diameter stored a hair under 8 still counts as 8.
constexpr double kTol = 2.220446049250313e-10;
}  // namespace

KRV_COMBRIX_Carpet::KRV_COMBRIX_Carpet() { bindParts(); }

// The copy starts from a fresh entity base and takes the entity properties through
// setPropertiesFrom. It keeps the source's object id in m_originalId and starts with
// m_ignoreExistingReinf true, whatever the source had.
KRV_COMBRIX_Carpet::KRV_COMBRIX_Carpet(const KRV_COMBRIX_Carpet& other)
    : AcDbEntity(), m_coordSystem(other.m_coordSystem), m_onLowerLayer(other.m_onLowerLayer),
      m_inXsiDirection(other.m_inXsiDirection), m_basicReinforcement(other.m_basicReinforcement),
      m_definition(other.m_definition), m_realisation(other.m_realisation), m_steelMaterial(other.m_steelMaterial),
      m_BSteelMaterial(other.m_BSteelMaterial), m_slabWidth(other.m_slabWidth),
      m_ignoreMandatoryEdges(other.m_ignoreMandatoryEdges),
      m_percentInBasicReinforcement(other.m_percentInBasicReinforcement), m_usesOldAreas(other.m_usesOldAreas),
      m_manualChanges(other.m_manualChanges), m_automaticLaying(other.m_automaticLaying),
      m_ignoreExistingReinf(true), m_originalId(other.objectId())
{
  krv::ombrix::check(setPropertiesFrom(&other, true), kSrc, __LINE__);
  // Each laying is copied, not shared, because the destructor deletes the layings: a shared
  // pointer would be deleted by both carpets.
  for (const KRV_COMBRIX_AdditionalReinforcement* laying : other.m_additionalReinforcements) {
    m_additionalReinforcements.push_back(laying->copy());
    m_additionalReinforcements.back()->setCarpet(this);
  }
  // Runs last so that the parts taken over from the source point at this carpet and not at the
  // other one.
  bindParts();
}

KRV_COMBRIX_Carpet::~KRV_COMBRIX_Carpet()
{
  // The realised bars let go of their pieces before the layings that made
  // them go. A carpet that never entered a database owns its layings too
  // (a clone owns copies of its own), so they go in either case.
  m_realisation.resetRealisation();
  releaseLayings(m_additionalReinforcements);
}

// Deletes the layings and empties the list, so no dangling pointer stays behind and a second call
// does nothing.
void KRV_COMBRIX_Carpet::releaseLayings(std::vector<KRV_COMBRIX_AdditionalReinforcement*>& layings)
{
  for (KRV_COMBRIX_AdditionalReinforcement* laying : layings) delete laying;
  layings.clear();
}

AcRxObject* KRV_COMBRIX_Carpet::clone() const { return new KRV_COMBRIX_Carpet(*this); }

void KRV_COMBRIX_Carpet::bindParts()
{
  m_basicReinforcement.setCarpet(this);
  m_manualReinforcement.setCarpet(this);
  m_definition.setCarpet(this);
  m_realisation.setCarpet(this);
}

// Takes ownership: the destructor deletes the laying, so the caller must neither delete it nor
// append it to a second carpet. Null is ignored.
void KRV_COMBRIX_Carpet::appendAdditionalReinforcement(KRV_COMBRIX_AdditionalReinforcement* laying)
{
  assertWriteEnabled();
  if (!laying) return;
  laying->setCarpet(this);
  m_additionalReinforcements.push_back(laying);
}

// ---- set-up

void KRV_COMBRIX_Carpet::setCoordSystem(const AcGeMatrix3d& matrix)
{
  // Has to come before the assignment, since this is where the host records the state for undo.
  // The setters below keep the same order.
  assertWriteEnabled();
  m_coordSystem = matrix;
}

void KRV_COMBRIX_Carpet::setLayerAndDirection(bool onLowerLayer, bool inXsiDirection)
{
  assertWriteEnabled();
  m_onLowerLayer = onLowerLayer;
  m_inXsiDirection = inXsiDirection;
}

void KRV_COMBRIX_Carpet::setSlabWidth(double width)
{
  assertWriteEnabled();
  m_slabWidth = width;
}

void KRV_COMBRIX_Carpet::setSteelMaterials(const CString& steel, const CString& bSteel)
{
  assertWriteEnabled();
  m_steelMaterial = steel;
  m_BSteelMaterial = bSteel;
}

void KRV_COMBRIX_Carpet::setDefinition(const KRV_COMBRIX_CarpetDefinition& definition)
{
  assertWriteEnabled();
  m_definition = definition;
  // The assignment replaces the whole part, so its pointer back to the carpet is set again;
  // setRealisation does the same.
  m_definition.setCarpet(this);
}

void KRV_COMBRIX_Carpet::setRealisation(const KRV_COMBRIX_CarpetRealisation& realisation)
{
  assertWriteEnabled();
  m_realisation = realisation;
  m_realisation.setCarpet(this);
}

void KRV_COMBRIX_Carpet::setDiameterTables(const std::vector<std::pair<double, bool>>& basic,
                                           const std::vector<std::pair<double, bool>>& additional)
{
  assertWriteEnabled();
  m_diametersToBeUsedBasic = basic;
  m_diametersToBeUsedAdditional = additional;
}

void KRV_COMBRIX_Carpet::setBlockingLengths(const std::vector<std::pair<double, double>>& basic,
                                            const std::vector<std::pair<double, double>>& additional)
{
  assertWriteEnabled();
  m_blockingLengthsBasic = basic;
  m_blockingLengthsAdditional = additional;
}

void KRV_COMBRIX_Carpet::setLayingFlags(bool automaticLaying, bool usesOldAreas)
{
  assertWriteEnabled();
  m_automaticLaying = automaticLaying;
  m_usesOldAreas = usesOldAreas;
}

// ---- flags

KRV_COMBRIX_Properties& KRV_COMBRIX_Carpet::getProperties() const { return KRV_COMBRIX_Properties::instance(); }

void KRV_COMBRIX_Carpet::madeManualChange()
{
  assertWriteEnabled(true, true);
  m_manualChanges = true;
}

void KRV_COMBRIX_Carpet::ignoreExistingReinf(bool ignore)
{
  assertWriteEnabled(true, true);
  m_ignoreExistingReinf = ignore;
}

bool KRV_COMBRIX_Carpet::ignoreExistingReinf() const
{
  assertReadEnabled();
  return m_ignoreExistingReinf;
}

void KRV_COMBRIX_Carpet::ignoreMandatoryEdges(bool ignore)
{
  assertWriteEnabled(true, true);
  m_ignoreMandatoryEdges = ignore;
}

bool KRV_COMBRIX_Carpet::ignoreMandatoryEdges() const
{
  assertReadEnabled();
  return m_ignoreMandatoryEdges;
}

// Automatic laying rules belts out whatever the properties say; otherwise the noBelts property
// decides.
bool KRV_COMBRIX_Carpet::hasBelts() const
{
  if (m_automaticLaying) return false;
  return !KRV_COMBRIX_Properties::instance().noBelts();
}

bool KRV_COMBRIX_Carpet::noBasicLaying() const
{
  assertReadEnabled();
  return !m_basicReinforcement.createBars();
}

// ---- names and numbers

std::map<CString, unsigned long>& KRV_COMBRIX_Carpet::carpetNumbers()
{
  // The holder is created on the first call, starting from an empty map. The map's key is the
  // element name, so carpets of the same element share one number.
  static KRV_CDocData<std::map<CString, unsigned long>> numbers{std::map<CString, unsigned long>()};
  return numbers.get();
}

void KRV_COMBRIX_Carpet::setCarpetNumber(int number)
{
  assertWriteEnabled(true, true);
  m_definition.setCarpetNumber(static_cast<unsigned long>(number));
}

void KRV_COMBRIX_Carpet::changeElementName(const CString& name)
{
  assertWriteEnabled(true, true);
  // A definition without a name object is left as it is, and the caller is not told.
  if (KRV_COMBRIX_CarpetName* carpetName = m_definition.getCarpetName()) carpetName->changeElementName(name);
}

// Answers false when this carpet has no name object or when other is null.
bool KRV_COMBRIX_Carpet::isForSameElement(KRV_COMBRIX_Carpet* other) const
{
  const KRV_COMBRIX_CarpetName* mine = m_definition.getCarpetName();
  return mine && other && mine->isForSameElement(other->getDefinition().getCarpetName());
}

void KRV_COMBRIX_Carpet::setNextFreeCarpetNumber(int number)
{
  // Overwrites the number kept for this element, or adds an entry if there is none. The number
  // must not be negative, as the cast to unsigned would turn it into a huge one.
  carpetNumbers()[elementName()] = static_cast<unsigned long>(number);
}

// ---- diameters, steel areas and lengths

std::vector<double> KRV_COMBRIX_Carpet::allowedDiameters(int selector) const
{
  std::vector<double> diameters;
  // Selector 2 asks the bridge for the existing diameters and gives an empty list without one. 0
  // reads the basic table, and any other value reads the additional one.
  if (selector == 2) {
    if (KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance()) diameters = bridge->existingDiameters();
    return diameters;
  }
  // Only entries whose flag is set are passed on: (8, true), (10, false), (12, true) gives 8 and
  // 12.
  for (const auto& entry : selector == 0 ? m_diametersToBeUsedBasic : m_diametersToBeUsedAdditional)
    if (entry.second) diameters.push_back(entry.first);
  return diameters;
}

double KRV_COMBRIX_Carpet::basicReinforcementMinimalBarDiameter() const
{
  return basicReinforcementMinimalBarDiameter(allowedDiameters(0));
}

double KRV_COMBRIX_Carpet::basicReinforcementMinimalBarDiameter(const std::vector<double>& diameters)
{
  // 28 is both the start value and the answer when nothing fits. Diameters under 8 are passed
  // over, so 6, 10, 12 gives 10, while an empty list or one holding only 32 gives 28.
  double m = 28.0;
  for (double d : diameters)
    if (d < m && d - 8.0 > -kTol) m = d;
  return m;
}

double KRV_COMBRIX_Carpet::getAs(double diameter, double spacing)
{
  if (KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance()) return bridge->getAs(diameter, spacing);
  // Circle area divided by the spacing; the 400 joins the 4 of the circle formula with the 100
  // from mm² to cm². Diameter 10 at spacing 0.15 gives 0.785 / 0.15, about 5.24. The spacing must
  // not be zero.
  return diameter * diameter * 3.141592653589793 / 400 / spacing;
}

double KRV_COMBRIX_Carpet::distanceForErfAs(double requiredAs, double diameter, bool flag)
{
  if (KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance())
    return bridge->distanceForErfAs(requiredAs, diameter, flag);
  // The inverse of the formula in getAs: 5.24 required with diameter 10 gives back about 0.15. The
  // flag has no effect here, and a required area of zero gives an infinite spacing.
  return 1 / (requiredAs / (diameter * diameter * 3.141592653589793 / 400));
}

// Filters the bridge's pairs down to the given diameters and keeps the bridge's order. Unlike the
// overload for a single diameter it has no formula to fall back on, so without a bridge the list
// is empty.
std::vector<std::pair<double, double>> KRV_COMBRIX_Carpet::distanceForErfAs(const std::vector<double>& diameters,
                                                                           double requiredAs, bool flag)
{
  std::vector<std::pair<double, double>> result;
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  if (!bridge) return result;
  for (const auto& pair : bridge->distanceForErfAs(requiredAs, flag))
    for (double d : diameters)
      if (pair.first == d) {
        result.push_back(pair);
        break;
      }
  return result;
}

double KRV_COMBRIX_Carpet::getMaxErfAs() const
{
  assertReadEnabled();
  return getArea().getMaxErfAs(m_onLowerLayer, m_inXsiDirection);
}

void KRV_COMBRIX_Carpet::getBasicLayingParameters(double& first, double& second) const
{
  assertReadEnabled();
  try {
    // An int thrown here is swallowed and the caller is not told, so first and second may still
    // hold what they held before the call. Callers should set them beforehand. Other exceptions
    // pass through.
    getArea().getBasicLayingParams(m_onLowerLayer, m_inXsiDirection, first, second);
  } catch (int) {
  }
}

double KRV_COMBRIX_Carpet::anchorageLength(double diameter) const
{
  // The diameter goes to the design code as the caller gives it.
  return KRV_COMBRIX_Properties::instance().anchorageLength(m_onLowerLayer, diameter, getArea().concreteMaterial(),
                                                            m_steelMaterial, m_slabWidth);
}

// Works from the same inputs as anchorageLength: layer, diameter, the area's concrete,
// m_steelMaterial and the slab width. m_BSteelMaterial plays no part in either.
double KRV_COMBRIX_Carpet::overlapLength(double diameter) const
{
  return KRV_COMBRIX_Properties::instance().overlapLength(m_onLowerLayer, diameter, getArea().concreteMaterial(),
                                                          m_steelMaterial, m_slabWidth);
}

double KRV_COMBRIX_Carpet::diameterOfBar(int number) const
{
  assertReadEnabled();
  return m_realisation.diameterOfBar(number);
}

void KRV_COMBRIX_Carpet::getBarParameters(int number, double& diameter, double& length) const
{
  assertReadEnabled();
  m_realisation.getBarParameters(number, diameter, length);
}

void KRV_COMBRIX_Carpet::deleteBar(int number)
{
  assertWriteEnabled(true, true);
  m_realisation.deleteBar(number);
  // Removing a bar counts as a manual change. Write access is already asserted, so the flag is set
  // directly; then the steel lists are repainted and the graphics marked as changed.
  m_manualChanges = true;
  repaintSteellists();
  recordGraphicsModified(true);
}

void KRV_COMBRIX_Carpet::readjustEdgesAndBeltsToBars()
{
  assertWriteEnabled(true, true);
  // Both values start as the present edges, so one that calculateBarEdges leaves alone goes back
  // unchanged.
  double first = m_definition.leftEdge(), second = m_definition.rightEdge();
  m_realisation.calculateBarEdges(first, second);
  m_definition.setEdges(first, second);
}

void KRV_COMBRIX_Carpet::swapRollDirection()
{
  assertWriteEnabled(true, true);
  // Definition and realisation are turned together; turning only one would leave the two
  // disagreeing about the roll direction.
  m_definition.swapRollDirection();
  m_realisation.swapRollDirection();
  recordGraphicsModified(true);
}

// ---- the frame in the world

namespace {
AcGeVector3d mappedNormal(const AcGeMatrix3d& m, const AcGeVector2d& v)
{
  // A direction has no position, so the matrix's translation does not act on it, but its scale
  // does. With a scale of 2, (1, 0) becomes (2, 0, 0) and is brought back to length 1. A vector of
  // almost no length is returned as it is, since it has no direction to keep.
  AcGeVector3d w = m * AcGeVector3d(v.x, v.y, 0.0);
  if (w.length() > AcGeContext::gTol.equalPoint()) w.normalize();
  return w;
}
}  // namespace

AcGeVector3d KRV_COMBRIX_Carpet::rollDirection() const { return mappedNormal(m_coordSystem, m_definition.rollDirection()); }

AcGeVector3d KRV_COMBRIX_Carpet::definitionDirection() const
{
  return mappedNormal(m_coordSystem, m_definition.definitionDirection());
}

AcGePlane KRV_COMBRIX_Carpet::getCarpetPlane() const
{
  const AcGePoint2d p = m_definition.definitionPoint();
  // The plane passes through the definition point, with the definition direction as its first axis
  // and the roll direction as its second.
  return AcGePlane(m_coordSystem * AcGePoint3d(p.x, p.y, 0.0), definitionDirection(), rollDirection());
}

// Point and directions come back in world coordinates, but the edges and the length are the
// definition's own values, not scaled by the matrix. The last output is set to 0 and the return
// value is 0 in every case.
int KRV_COMBRIX_Carpet::getCarpetDefinition(AcGePoint3d& point, AcGeVector3d& definition, AcGeVector3d& roll,
                                            double& left, double& right, double& length, double& unused) const
{
  const AcGePoint2d p = m_definition.definitionPoint();
  point = m_coordSystem * AcGePoint3d(p.x, p.y, 0.0);
  definition = definitionDirection();
  roll = rollDirection();
  left = m_definition.leftEdge();
  right = m_definition.rightEdge();
  length = m_definition.carpetLength();
  unused = 0.0;
  return 0;
}

AcGePoint3d KRV_COMBRIX_Carpet::nearestPointInGrid(const AcGePoint3d& point) const
{
  const AcGePoint3d onPlane = point.orthoProject(getCarpetPlane());
  // The grid lies in the carpet's own frame, so the projected point is taken there first and the
  // result is mapped back at the end.
  const AcGePoint3d q = m_coordSystem.inverse() * onPlane;
  const double g = m_realisation.grid();
  // Without a grid there is nothing to snap to.
  if (!(g > 0.0)) return point;
  const AcGeLine2d line = m_definition.definitionLine();
  const AcGePoint2d q2(q.x, q.y);
  const double a = line.distanceTo(q2);
  const AcGePoint2d b = line.pointOnLine();
  const AcGeVector2d r = m_definition.rollDirection();
  const double s = r.x * (q.x - b.x) + r.y * (q.y - b.y);
  // distanceTo has no sign, so the side comes from s, the share of the vector from the line's
  // point to q that runs along the roll direction.
  const double e = s < kTol ? -a : a;
  const long long k = static_cast<long long>(e / g + 0.5);
  const double offset = e - static_cast<double>(k) * g;
  // The shift runs along the roll direction only; the position along the definition line stays as
  // it was.
  const AcGePoint3d snapped = q - AcGeVector3d(r.x, r.y, 0.0) * offset;
  return m_coordSystem * snapped;
}

int KRV_COMBRIX_Carpet::appendPointToArray(AcArray<AcGePoint3d>& points, const AcGePoint3d& point)
{
  if (KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance())
    return bridge->appendPointToArray(points, point);
  // Without a bridge the array is left untouched and 0 is returned.
  return 0;
}

double KRV_COMBRIX_Carpet::LineDistanceLess::signedDistance(const AcGePoint2d& p) const
{
  const double a = m_line->distanceTo(p);
  // The vector runs from p to m_r, so points further along m_v than m_r get a negative distance.
  // With the line along x through the origin, m_r there and m_v = (0, 1), the point (3, 2) gives
  // -2 and (3, -2) gives 2.
  const double s = (m_r.x - p.x) * m_v.x + (m_r.y - p.y) * m_v.y;
  return s < 0 ? -a : a;
}
