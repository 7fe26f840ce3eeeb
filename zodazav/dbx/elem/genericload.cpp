// The load model: GenericLoad's accessors and its reactions to erase, move,
// transform and clone of the owner; ElementLoad and FreeLoadBase accessors;
// the vertex-list utilities and the equality of the plain records.
#include "genericload.h"

#include "elemassert.h"
#include "load_draw.h"
#include "plugin_connected_elements.h"

#include "KRV_VUVTransactionManager.h"
#include "geomSegmentedCurve.h"

#include "db/dbidmap.h"
#include "db/dbobject.h"

#include <cmath>

namespace krv {
namespace elem {

namespace {
// Keeps a load's data and ties it to the element it acts on. Accessors assert read or write access
// on the owner first. The GenericLoad setters also raise m_refresh to ask for new graphics, and
// some then call a hook such as onValuesChanged, through which derived loads react. The event
// methods are reached through the triggers of ElementBase and use m_element to unlink the load on
// erase and to decide on cloning. Comparisons of values and records share the tolerance kEps.
const char* const kFile = "base\\src\\zodazav\\dbx\\elem\\loadbase";
const double kEps = 2.220446049250313e-10;

// Reports a bad index and returns false, so callers can leave without touching the list. The sign
// is tested before the cast, because -1 as size_t would become a huge number.
bool inBounds(int i, std::size_t n)
{
  if (i >= 0 && static_cast<std::size_t>(i) < n)
    return true;
  KRV_ELEM_ASSERT_AT(kFile, "indexInBounds");
  return false;
}

// getTextAt returns a reference, so its empty result needs a string that outlives the call.
const std::wstring& emptyText()
{
  static const std::wstring empty;
  return empty;
}
}  // namespace

bool loadValuesEqual(double a, double b)
{
  // The absolute test decides for small values; the relative one is wider only above a magnitude
  // of 100. For a = 1000 it allows about 2.2e-9, so 1000 and 1000.000000001 are equal. NaN equals
  // nothing, not even itself.
  const double diff = std::fabs(a - b);
  if (diff <= kEps)
    return true;
  if (a == 0.0 || b == 0.0)
    return false;
  return diff <= std::fabs(a) * kEps * 0.01;
}

// The destructor is pure virtual but still needs a body, since each derived destructor calls it.
ILoad::~ILoad() = default;

LoadFilingError::LoadFilingError(Acad::ErrorStatus status)
    : krv::Exception("load filing error " + std::to_string(static_cast<int>(status))), m_status(status)
{
}

GenericLoad::AttachmentCallback GenericLoad::s_fnAttachmentCallback;

GenericLoad::GenericLoad() = default;
GenericLoad::~GenericLoad() = default;

const AcDbObjectId& GenericLoad::getElement() const
{
  assertReadEnabled();
  return m_element;
}

void GenericLoad::setElement(const AcDbObjectId& id)
{
  assertWriteEnabled();
  m_refresh = true;
  m_element = id;
  // A load that is not attached yet has no owner, so only the id is stored. The hook comes last
  // and sees the new element.
  if (owner()) {
    AcadObjectProperties& properties = owner()->setProperties();
    properties.setValue<bool>(30004, false);
    properties.setValue<bool>(1012, false);
  }
  onElementChanged();
}

int GenericLoad::getType() const
{
  assertReadEnabled();
  return m_type;
}

void GenericLoad::setType(int type)
{
  assertWriteEnabled();
  m_type = type;
  m_refresh = true;
  onLoadTypeChanged();
}

LOAD_KIND GenericLoad::getClass() const
{
  assertReadEnabled();
  return m_class;
}

void GenericLoad::setClass(LOAD_KIND kind)
{
  assertWriteEnabled();
  m_class = kind;
  m_refresh = true;
}

LoadTypeCategory GenericLoad::getCategory() const
{
  assertReadEnabled();
  return m_category;
}

void GenericLoad::setCategory(LoadTypeCategory category)
{
  assertWriteEnabled();
  m_category = category;
  m_refresh = true;
}

LoadDistribution GenericLoad::getDistribution() const
{
  assertReadEnabled();
  return m_distribution;
}

void GenericLoad::setDistribution(LoadDistribution distribution)
{
  assertWriteEnabled();
  m_distribution = distribution;
  m_refresh = true;
}

const std::set<unsigned int>& GenericLoad::getLoadCases() const
{
  assertReadEnabled();
  return m_loadCases;
}

// Replaces the whole set: {1, 2, 5} with load case 7 becomes {7}.
void GenericLoad::setLoadCase(unsigned int loadCase)
{
  assertWriteEnabled();
  m_loadCases.clear();
  m_loadCases.insert(loadCase);
  m_refresh = true;
}

void GenericLoad::setLoadCases(const std::set<unsigned int>& loadCases)
{
  assertWriteEnabled();
  // getLoadCases returns a reference to this member, so a caller may pass the same set back; the
  // copy is then skipped.
  if (&loadCases != &m_loadCases)
    m_loadCases = loadCases;
  m_refresh = true;
}

const GenericLoad::Vertices& GenericLoad::getVertices() const
{
  assertReadEnabled();
  return m_vertices;
}

// The refresh is requested when the list is handed out, before the caller edits it.
// onValuesChanged is not called for such edits, unlike with setVertices and setValueAt.
GenericLoad::Vertices& GenericLoad::getVerticesForWrite()
{
  assertWriteEnabled();
  m_refresh = true;
  return m_vertices;
}

void GenericLoad::setVertices(const Vertices& vertices)
{
  assertWriteEnabled();
  m_refresh = true;
  if (&vertices != &m_vertices)
    m_vertices = vertices;
  // An empty list still requests a refresh, but the hook is called only when there are values.
  if (!m_vertices.empty())
    onValuesChanged();
}

size_t GenericLoad::numVertices() const
{
  assertReadEnabled();
  return m_vertices.size();
}

// An index out of range gives an empty result without a report, so callers can use this to probe.
boost::optional<double> GenericLoad::getValueAt(int i) const
{
  if (i < 0 || static_cast<std::size_t>(i) >= m_vertices.size())
    return boost::none;
  return m_vertices[static_cast<std::size_t>(i)].value;
}

void GenericLoad::setValueAt(int i, double v)
{
  assertWriteEnabled();
  if (!inBounds(i, m_vertices.size()))
    return;
  m_vertices[static_cast<std::size_t>(i)].value = v;
  onValuesChanged();
  m_refresh = true;
}

// With a bad index pt keeps its old value, so the caller should initialise it.
void GenericLoad::getPointAt(int i, AcGePoint3d& pt) const
{
  assertReadEnabled();
  if (inBounds(i, m_vertices.size()))
    pt = m_vertices[static_cast<std::size_t>(i)].pt;
}

const std::wstring& GenericLoad::getTextAt(int i) const
{
  assertReadEnabled();
  if (!inBounds(i, m_vertices.size()))
    return emptyText();
  return m_vertices[static_cast<std::size_t>(i)].text;
}

void GenericLoad::setTextAt(int i, const std::wstring& text)
{
  assertWriteEnabled();
  if (!inBounds(i, m_vertices.size()))
    return;
  m_vertices[static_cast<std::size_t>(i)].text = text;
  m_refresh = true;
}

// The callback is static: setting it replaces the one used for all loads.
void GenericLoad::setAttachmentCallback(const AttachmentCallback& callback) { s_fnAttachmentCallback = callback; }

void GenericLoad::setVisCurve(const boost::shared_ptr<krv::geom::KRV_SegmentedCurve>& curve)
{
  assertWriteEnabled();
  m_visCurve = curve;
  m_refresh = true;
}

void GenericLoad::onErase(bool erasing)
{
  // Nothing is unlinked during undo or redo, when the erase is being reversed (erasing is false),
  // or when there is no owner or element.
  if (KRV_VUVTransactionManager::getUndoRedoActive() || !erasing || !owner() || m_element.isNull())
    return;
  const AcDbObjectId ownerId = owner()->acdb_id();
  KRV_VUVTransactionManager tm(ownerId.database());
  AcDbObject* object = nullptr;
  if (tm->getObject(object, m_element, AcDb::kForWrite, false, true) != Acad::eOk || !object || object->isAProxy())
    return;
  // ElementBase is not a base of AcDbObject, so it takes a runtime cast to find it; null means the
  // object is no element of this kind.
  auto* element = dynamic_cast<ElementBase*>(object);
  if (!element)
    return;
  // Takes the load's id out of the element's connections, so that the element does not go on
  // listing an erased load.
  element->forEachPlugin<Plugin_ConnectedElements>(
      [&ownerId](Plugin_ConnectedElements* connected) { connected->remove(ownerId); });
}

void GenericLoad::onMoved()
{
  assertWriteEnabled();
  m_refresh = true;
}

// Only the stored points change: (1,2,0) moved by (10,0,0) becomes (11,2,0). Values and curve
// positions keep their numbers, even under a scale.
void GenericLoad::onPostTransform(const AcGeMatrix3d& xform)
{
  assertWriteEnabled();
  for (Vertex& v : m_vertices)
    v.pt.transformBy(xform);
}

bool GenericLoad::canElementBeCloned(const ElementCloneContext& context) const
{
  assertReadEnabled();
  if (!context.idMap || m_element.isNull())
    return true;
  // compute looks the pair up by its key and returns true only if the map holds that id. A load is
  // therefore cloned only along with its element; copying the load alone is refused.
  AcDbIdPair pair(m_element, AcDbObjectId::kNull, false);
  return context.idMap->compute(pair);
}

// ---- ElementLoad

ElementLoad::ElementLoad() = default;
ElementLoad::~ElementLoad() = default;

// Not virtual, so the static type decides: a call through GenericLoad returns m_element instead.
// The inherited erase and clone reactions use m_element too.
const AcDbObjectId& ElementLoad::getElement() const
{
  assertReadEnabled();
  return m_elementLoadElement;
}

void ElementLoad::setElement(const AcDbObjectId& id)
{
  assertWriteEnabled();
  m_elementLoadElement = id;
}

// ---- FreeLoadBase

FreeLoadBase::FreeLoadBase() = default;
FreeLoadBase::~FreeLoadBase() = default;

FreeLoadReference::Type FreeLoadBase::getReferenceType() const
{
  assertReadEnabled();
  return m_referenceType;
}

void FreeLoadBase::setReferenceType(FreeLoadReference::Type type)
{
  assertWriteEnabled();
  m_referenceType = type;
}

FreeLoadProjection::Type FreeLoadBase::getProjectionType() const
{
  assertReadEnabled();
  return m_projectionType;
}

// The projection and the free load type request new graphics when set; reference type, depth and
// affected numbers are only stored.
void FreeLoadBase::setProjectionType(FreeLoadProjection::Type type)
{
  assertWriteEnabled();
  m_projectionType = type;
  requestRefreshGraphics();
}

double FreeLoadBase::getDepth() const
{
  assertReadEnabled();
  return m_depth;
}

void FreeLoadBase::setDepth(double depth)
{
  assertWriteEnabled();
  m_depth = depth;
}

const std::set<unsigned int>& FreeLoadBase::getAffectedNos() const
{
  assertReadEnabled();
  return m_affectedNos;
}

void FreeLoadBase::setAffectedNos(const std::set<unsigned int>& numbers)
{
  assertWriteEnabled();
  if (&numbers != &m_affectedNos)
    m_affectedNos = numbers;
}

LoadNature FreeLoadBase::getFreeLoadType() const
{
  assertReadEnabled();
  return m_freeLoadType;
}

void FreeLoadBase::setFreeLoadType(LoadNature type)
{
  assertWriteEnabled();
  m_freeLoadType = type;
  requestRefreshGraphics();
}

void FreeLoadBase::onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system)
{
  GenericLoad::onWorldDraw(draw, system);
}

void FreeLoadBase::onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system)
{
  GenericLoad::onViewportDraw(draw, system);
}

// ---- vertex lists

bool VertextListUtil::isUniform(const GenericLoad::Vertices& vertices)
{
  const std::size_t n = vertices.size();
  // Each value is compared with the next, and the last with the first, so small steps within the
  // tolerance cannot add up unnoticed. {5, 5, 7} fails at the second pair. An empty list is
  // uniform, and the modulo is never reached for it.
  for (std::size_t i = 0; i < n; ++i)
    if (!loadValuesEqual(vertices[i].value, vertices[(i + 1) % n].value))
      return false;
  return true;
}

// Flips only the numbers; the vertex texts stay as they are.
void VertextListUtil::negateValues(GenericLoad::Vertices& vertices)
{
  for (GenericLoad::Vertex& v : vertices)
    v.value = -v.value;
}

void VertextListUtil::setValue(double value, GenericLoad::Vertices& vertices)
{
  for (GenericLoad::Vertex& v : vertices)
    v.value = value;
}

void VertextListUtil::splitIntoSegments(const GenericLoad::Vertices& vertices, bool closed,
                                        std::deque<GenericLoad::Vertices>& segments)
{
  // Clearing comes first, so a list of fewer than two vertices leaves no old segments behind.
  segments.clear();
  const std::size_t n = vertices.size();
  if (n < 2)
    return;
  for (std::size_t i = 0; i + 1 < n; ++i)
    segments.push_back(GenericLoad::Vertices{vertices[i], vertices[i + 1]});
  // Open A, B, C gives AB and BC; closed adds CA. With two vertices the closing pair would only be
  // AB reversed. Segments hold copies, so editing them leaves the source alone.
  if (closed && n >= 3)
    segments.push_back(GenericLoad::Vertices{vertices[n - 1], vertices[0]});
}

// ---- plain records

bool operator==(const EditTwoVerticesData& a, const EditTwoVerticesData& b)
{
  // The kinds must match because the same s means a distance under one and a fraction under
  // another. The number of each position is not compared.
  return std::fabs(a.first.s - b.first.s) < kEps && a.first.kind == b.first.kind &&
         std::fabs(a.second.s - b.second.s) < kEps && a.second.kind == b.second.kind && a.id == b.id &&
         loadValuesEqual(a.value, b.value);
}

namespace {
// Optional values: an empty side counts as 0.0 when the other is that small.
bool optionalValuesEqual(const boost::optional<double>& a, const boost::optional<double>& b)
{
  // Empty against 0.0 is equal, as are two empty sides; empty against 5.0 is not.
  const double va = a.value_or(0.0);
  const double vb = b.value_or(0.0);
  const double diff = std::fabs(va - vb);
  if (diff <= kEps)
    return true;
  if (!a || !b || va == 0.0 || vb == 0.0)
    return false;
  return diff <= std::fabs(va) * kEps * 0.01;
}
}  // namespace

bool operator==(const LoadData& a, const LoadData& b)
{
  // The optional distributions compare strictly, so empty and 0 differ there, unlike in value2 and
  // value3. Geometry parameters are equal when both are empty, or when both are set and pass the
  // tolerant comparison above.
  return a.name == b.name && a.loadCases == b.loadCases && a.kind == b.kind && a.type == b.type &&
         a.distribution == b.distribution && a.distributionCurve == b.distributionCurve &&
         loadValuesEqual(a.value1, b.value1) && optionalValuesEqual(a.value2, b.value2) &&
         optionalValuesEqual(a.value3, b.value3) && a.geometryParameters == b.geometryParameters;
}

}  // namespace elem
}  // namespace krv
