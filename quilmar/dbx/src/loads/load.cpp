// The load base: its values and setters, its owner element and the owner's
// attached loads, the property copy and the forwarding to the extension.
#include "KRV_CQuilmarLoad.h"

#include "KRV_CBeam.h"
#include "KRV_CQuilmarBoundary.h"
#include "KRV_CQuilmarCable.h"
#include "KRV_CQuilmarLinear.h"
#include "KRV_CQuilmarTruss.h"
#include "KRV_CWzqNode.h"
#include "KRV_CWzqQuad.h"
#include "KRV_CWzqQuadLoad.h"
#include "loads/load_owner.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include "rx/acutmem.h"

// Keeps the values common to the loads and ties each load to its owner element. Setters return at
// once during undo or redo, otherwise they assert write access and store. setOwnerElement
// maintains the link from both sides: the load holds the owner's id and the owner lists the load.
// Work such as erasing, cloning, splitting and texts goes to the extension that
// getProtocolExtension names, with a fixed answer when there is none. Position is not stored here
// but taken from the owner.
ACRX_NO_CONS_DEFINE_MEMBERS(KRV_CQuilmarLoad, AcDbEntity)

namespace {

constexpr const char* kSrc = "quilmar/dbx/krv_cquilmarload";

bool undoRedo() { return KRV_VUVTransactionManager::getUndoRedoActive(); }

}  // namespace

bool KRV_CQuilmarLoad::ms_loadArxWarning = true;

KRV_CQuilmarLoadARX::~KRV_CQuilmarLoadARX() = default;

KRV_CQuilmarLoad::KRV_CQuilmarLoad(ElementType elementType, double startParam, double loadLength)
    : m_elementType(elementType),
      m_startParam(startParam),
      m_loadLength(loadLength),
      m_distribution(kLineLoad),
      m_loadTypeCategory(categoryOf(elementType))
{
  // A starting value that a derived constructor may replace afterwards, as the boundary load does
  // with 1000.
  m_iLoadType = 10;
}

// For loads that state their distribution; start and length are not set by this constructor.
KRV_CQuilmarLoad::KRV_CQuilmarLoad(ElementType elementType, Distribution distribution)
    : m_elementType(elementType), m_distribution(distribution), m_loadTypeCategory(categoryOf(elementType))
{
  m_iLoadType = 10;
}

KRV_CQuilmarLoad::~KRV_CQuilmarLoad() = default;

krv::elem::LoadTypeCategory KRV_CQuilmarLoad::categoryOf(ElementType elementType)
{
  switch (elementType) {
  case kTruss: return static_cast<krv::elem::LoadTypeCategory>(kCategoryTruss);
  case kNode: return static_cast<krv::elem::LoadTypeCategory>(kCategoryNode);
  case kBoundary: return static_cast<krv::elem::LoadTypeCategory>(kCategoryBoundary);
  case kBeam: return static_cast<krv::elem::LoadTypeCategory>(kCategoryBeam);
  case kQuad: return static_cast<krv::elem::LoadTypeCategory>(kCategoryQuad);
  // Element kinds without a case of their own, and unknown values, fall into the other category.
  default: return static_cast<krv::elem::LoadTypeCategory>(kCategoryOther);
  }
}

// Sets kind and category together so that they cannot drift apart. It neither asserts write access
// nor skips during undo or redo: the caller has to hold the load open for write, and a record read
// while undoing still gets its kind.
void KRV_CQuilmarLoad::setElementKind(ElementType elementType, int category)
{
  m_elementType = elementType;
  m_loadTypeCategory = static_cast<krv::elem::LoadTypeCategory>(category);
}

// The getters of this group return the member without asserting read access, in contrast to the
// ones that follow.
KRV_CQuilmarLoad::ElementType KRV_CQuilmarLoad::getElementType() const { return m_elementType; }
int KRV_CQuilmarLoad::elementNumber() const { return m_elementNumber; }
AcDbObjectId KRV_CQuilmarLoad::getOwnerElementId() const { return m_ownerElementId; }
double KRV_CQuilmarLoad::startParam() const { return m_startParam; }
double KRV_CQuilmarLoad::loadLength() const { return m_loadLength; }
double KRV_CQuilmarLoad::startValue() const { return m_startValue; }
int KRV_CQuilmarLoad::loadType() const { return m_iLoadType; }

double KRV_CQuilmarLoad::endValue() const
{
  assertReadEnabled();
  return m_endValue;
}

int KRV_CQuilmarLoad::loadCase() const
{
  assertReadEnabled();
  return m_loadCase;
}

bool KRV_CQuilmarLoad::isVisible() const
{
  assertReadEnabled();
  return m_visible == 1;
}

bool KRV_CQuilmarLoad::getUniformDistribution() const
{
  assertReadEnabled();
  return m_uniformDistribution == 1;
}

KRV_CQuilmarLoad::Distribution KRV_CQuilmarLoad::getDistribution() const
{
  assertReadEnabled();
  return m_distribution;
}

krv::elem::LoadDistribution KRV_CQuilmarLoad::getLtDistribution() const
{
  assertReadEnabled();
  // Anything other than a single load counts as a line.
  return m_distribution == kSingleLoad ? krv::elem::LD_POINT : krv::elem::LD_LINE;
}

krv::elem::LoadTypeCategory KRV_CQuilmarLoad::getLoadTypeCategory() const
{
  assertReadEnabled();
  return m_loadTypeCategory;
}

krv::elem::LoadTypeCategory KRV_CQuilmarLoad::getCategory() const
{
  // Beams and quads may carry a category that differs from their kind, so the stored one is
  // returned. For the other kinds it is derived anew and the stored one is ignored.
  if (m_elementType == kBeam || m_elementType == kQuad) return m_loadTypeCategory;
  return categoryOf(m_elementType);
}

double KRV_CQuilmarLoad::getElementLength()
{
  assertReadEnabled();
  // The length is worked out again at each call and overwrites m_elementLength, so a value given
  // through _setElementLength lasts only until the next call.
  determineElementLength();
  return m_elementLength;
}

void KRV_CQuilmarLoad::determineElementLength()
{
  // Cleared first, so the exits below leave 0 and not the length of an earlier owner. Node,
  // boundary and quad loads therefore report 0.
  m_elementLength = 0.0;
  if ((m_elementType != kTruss && m_elementType != kBeam) || m_ownerElementId.isNull()) return;
  KRV_VUVTransactionManager tm;
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus es = tm.getObject(object, m_ownerElementId, AcDb::kForRead, true, false);
  krv::base::statusCheck(es, kSrc, __LINE__);
  // cast gives null for a null object or another class, and the length then stays 0.
  if (const KRV_CQuilmarLinear* linear = KRV_CQuilmarLinear::cast(object)) m_elementLength = linear->length();
}

Acad::ErrorStatus KRV_CQuilmarLoad::setLoadType(int loadType)
{
  if (undoRedo()) return Acad::eOk;
  assertWriteEnabled();
  m_iLoadType = loadType;
  recordGraphicsModified();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarLoad::setLoadCase(int loadCase)
{
  if (undoRedo()) return Acad::eOk;
  assertWriteEnabled();
  m_loadCase = loadCase;
  KRV_CQuilmarLoadARX* extension = getProtocolExtension();
  // The new case is stored by now; without an extension, or for cases below 1, there is just
  // nobody to tell.
  if (!extension || loadCase < 1) return Acad::eOk;
  ACHAR* name = AcDbEntity::layer();
  // The extension is told when the layer name has more than 9 characters: a name of 9 is passed
  // over, one of 10 is reported. The length is taken before the buffer is freed on the next line,
  // which the caller of layer() has to do.
  const bool longName = name && std::wstring(name).size() > 9;
  acutDelBuffer(name);
  if (longName) extension->onLoadCaseChanged(this);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarLoad::setStartParam(double startParam)
{
  if (undoRedo()) return Acad::eOk;
  assertWriteEnabled();
  m_startParam = startParam;
  recordGraphicsModified();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarLoad::setLoadLength(double loadLength)
{
  if (undoRedo()) return Acad::eOk;
  assertWriteEnabled();
  // A negative length is refused and the old one stays; zero is accepted.
  if (loadLength < 0.0) return Acad::eInvalidInput;
  m_loadLength = loadLength;
  recordGraphicsModified();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarLoad::setStartValue(double value)
{
  if (undoRedo()) return Acad::eOk;
  assertWriteEnabled();
  m_startValue = value;
  // A quad load keeps its own first load value, which has to follow the start value. Writing
  // m_startValue directly would leave the two apart.
  if (KRV_CWzqQuadLoad* quadLoad = KRV_CWzqQuadLoad::cast(this)) quadLoad->setLoadValue1(value);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarLoad::setEndValue(double value)
{
  if (undoRedo()) return Acad::eOk;
  assertWriteEnabled();
  m_endValue = value;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarLoad::setVisible(bool visible)
{
  if (undoRedo()) return Acad::eOk;
  assertWriteEnabled();
  m_visible = visible ? 1 : 0;
  return Acad::eOk;
}

void KRV_CQuilmarLoad::setUniformDistribution(bool uniform)
{
  if (undoRedo()) return;
  assertWriteEnabled();
  m_uniformDistribution = uniform ? 1 : 0;
}

void KRV_CQuilmarLoad::setDistribution(Distribution distribution)
{
  if (undoRedo()) return;
  assertWriteEnabled();
  m_distribution = distribution;
}

void KRV_CQuilmarLoad::setLoadTypeCategory(krv::elem::LoadTypeCategory category)
{
  if (undoRedo()) return;
  assertWriteEnabled();
  m_loadTypeCategory = category;
}

void KRV_CQuilmarLoad::_setElementLength(double length)
{
  // Unlike the setters above, this one still stores the length during undo or redo and skips only
  // the write assertion.
  if (!undoRedo()) assertWriteEnabled();
  m_elementLength = length;
}

Acad::ErrorStatus KRV_CQuilmarLoad::setOwnerElement(const AcDbObjectId& ownerId)
{
  if (undoRedo()) return Acad::eOk;
  assertWriteEnabled();
  KRV_VUVTransactionManager tm;
  if (!m_ownerElementId.isNull()) {
    // The old owner must drop this load before m_ownerElementId is overwritten, since afterwards
    // its id is gone and it would go on listing the load. The load needs an object id by now, so
    // it has to be in the database first.
    if (KRV_CQuilmarBase* old = krv::fe::openOwnerElement(tm, m_ownerElementId, AcDb::kForWrite, true))
      old->removeElementLoad(objectId());
  }
  m_ownerElementId = ownerId;
  KRV_CQuilmarBase* owner = krv::fe::openOwnerElement(tm, ownerId, AcDb::kForWrite, true);
  // A null id, or an owner that cannot be opened, ends here: the id is stored, while number, kind
  // and category keep their earlier values.
  if (!owner) return Acad::eOk;
  owner->addElementLoad(objectId());
  m_elementNumber = static_cast<int>(owner->getNumber());
  // The exact class is compared, so an owner of a class derived from one of these matches no
  // branch and leaves the kind as it was.
  const AcRxClass* cls = owner->acrx_isA();
  if (cls == KRV_CWzqNode::desc())
    setElementKind(kNode, kCategoryNode);
  else if (cls == KRV_CQuilmarCable::desc() || cls == KRV_CQuilmarTruss::desc())
    setElementKind(kTruss, kCategoryTruss);
  else if (cls == KRV_CBeam::desc())
    m_elementType = kBeam;
  else if (cls == KRV_CQuilmarBoundary::desc())
    setElementKind(kBoundary, kCategoryBoundary);
  else if (cls == KRV_CWzqQuad::desc())
    setElementKind(kQuad, kCategoryQuad);
  return Acad::eOk;
}

bool KRV_CQuilmarLoad::arePropertiesIdenticalTo(KRV_CQuilmarLoad* other)
{
  if (!other) return false;
  // Values are compared exactly, without tolerance. Owner, visibility and category do not count,
  // and the uniform flags are compared as yes or no.
  const bool same = m_iLoadType == other->m_iLoadType && m_loadCase == other->m_loadCase &&
                    m_startValue == other->m_startValue && m_endValue == other->m_endValue &&
                    m_startParam == other->m_startParam && m_loadLength == other->m_loadLength &&
                    m_distribution == other->m_distribution &&
                    (m_uniformDistribution == 1) == (other->m_uniformDistribution == 1);
  // Both lengths are determined even when the values already differ by start value or type, which
  // also refreshes the stored element length of both loads. Loads on elements of different length
  // are not identical.
  const double length = getElementLength();
  return same && length == other->getElementLength();
}

void KRV_CQuilmarLoad::copyPropertiesFrom(const KRV_CWzqLoadBase& source)
{
  if (undoRedo()) return;
  // The base part is copied for any source; the rest needs a source that is itself one of these
  // loads.
  KRV_CWzqLoadBase::copyPropertiesFrom(source);
  const auto* other = dynamic_cast<const KRV_CQuilmarLoad*>(&source);
  if (!other) return;
  assertWriteEnabled();
  m_iLoadType = other->m_iLoadType;
  recordGraphicsModified();
  // May call the extension in the middle of the copy: the load type is already the new one, while
  // start value, length and distribution are still the old ones.
  setLoadCase(other->m_loadCase);
  // Goes through the setter so that a quad load's own value follows.
  setStartValue(other->m_startValue);
  m_endValue = other->m_endValue;
  m_startParam = other->m_startParam;
  recordGraphicsModified();
  setLoadLength(other->m_loadLength);
  m_elementType = other->m_elementType;
  m_visible = other->m_visible;
  m_distribution = other->m_distribution;
  m_loadTypeCategory = other->m_loadTypeCategory;
  m_uniformDistribution = other->m_uniformDistribution;
  // The element number is copied but the owner id is not. Attaching the copy to an element remains
  // the task of setOwnerElement, which then sets the number from the new owner.
  m_elementNumber = other->m_elementNumber;
  m_elementLength = other->m_elementLength;
}

Acad::ErrorStatus KRV_CQuilmarLoad::createZTBEntry(tagZTB_BEAM_DL& record, double x) const
{
  KRV_CQuilmarLoadARX* extension = getProtocolExtension();
  // Without an extension no entry can be made and eInvalidInput says so; the other three overloads
  // answer alike.
  return extension ? extension->createZTBEntry(this, record, x) : Acad::eInvalidInput;
}

Acad::ErrorStatus KRV_CQuilmarLoad::createZTBEntry(tagZTB_BEAM_SL& record, double x) const
{
  KRV_CQuilmarLoadARX* extension = getProtocolExtension();
  return extension ? extension->createZTBEntry(this, record, x) : Acad::eInvalidInput;
}

Acad::ErrorStatus KRV_CQuilmarLoad::createZTBEntry(tagZTB_CABL_LOA& record) const
{
  KRV_CQuilmarLoadARX* extension = getProtocolExtension();
  return extension ? extension->createZTBEntry(this, record) : Acad::eInvalidInput;
}

Acad::ErrorStatus KRV_CQuilmarLoad::createZTBEntry(tagZTB_TRUS_LOA& record) const
{
  KRV_CQuilmarLoadARX* extension = getProtocolExtension();
  return extension ? extension->createZTBEntry(this, record) : Acad::eInvalidInput;
}

Acad::ErrorStatus KRV_CQuilmarLoad::splitAt(double at, KRV_CQuilmarLoad*& first, KRV_CQuilmarLoad*& second,
                                            double a, double b) const
{
  KRV_CQuilmarLoadARX* extension = getProtocolExtension();
  return extension ? extension->splitAt(this, at, first, second, a, b) : Acad::eOk;
}

void KRV_CQuilmarLoad::infoEdit()
{
  if (KRV_CQuilmarLoadARX* extension = getProtocolExtension()) extension->infoEdit(this);
}

std::wstring KRV_CQuilmarLoad::getLoadTypeText() const
{
  KRV_CQuilmarLoadARX* extension = getProtocolExtension();
  // A visible placeholder, so a caller that prints the text always gets a string.
  return extension ? extension->getLoadTypeText(this) : std::wstring(L"??");
}

void KRV_CQuilmarLoad::acdb_assertReadEnabled() const { assertReadEnabled(); }
// Passes the defaults explicitly: record for undo and mark the object as modified.
void KRV_CQuilmarLoad::acdb_assertWriteEnabled() { assertWriteEnabled(true, true); }
// The returned string belongs to the caller, who frees it with acutDelBuffer as setLoadCase does.
ACHAR* KRV_CQuilmarLoad::layer() const { return AcDbEntity::layer(); }

void KRV_CQuilmarLoad::calcArrowDirVec(AcGeVector3d& v, double x) const
{
  // The qualified name is needed, since a plain call would come back to this method and never end.
  KRV_CLoadRepresentation::calcArrowDirVec(v, x);
}

void KRV_CQuilmarLoad::getLocalElementCS(AcGePoint3d& origin, AcGeVector3d& x, AcGeVector3d& y,
                                         AcGeVector3d& z) const
{
  KRV_VUVTransactionManager tm;
  // The axes are those of the owner element, looked up at each call, so they follow an element
  // that has moved.
  krv::fe::ownerLocalSystem(tm, m_ownerElementId, origin, x, y, z);
}

Acad::ErrorStatus KRV_CQuilmarLoad::subOpen(AcDb::OpenMode mode) { return AcDbEntity::subOpen(mode); }
Acad::ErrorStatus KRV_CQuilmarLoad::subClose() { return AcDbEntity::subClose(); }

Acad::ErrorStatus KRV_CQuilmarLoad::subErase(Adesk::Boolean erasing)
{
  // Undo and redo do not reach the extension, which is thus told of direct erasing and unerasing
  // only.
  if (undoRedo()) return Acad::eOk;
  KRV_CQuilmarLoadARX* extension = getProtocolExtension();
  return extension ? extension->erase(this, erasing) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarLoad::audit(AcDbAuditInfo*) { return Acad::eOk; }

Acad::ErrorStatus KRV_CQuilmarLoad::subGetClassID(CLSID* classId) const { return AcDbEntity::subGetClassID(classId); }

Acad::ErrorStatus KRV_CQuilmarLoad::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                 Adesk::Boolean isPrimary) const
{
  KRV_CQuilmarLoadARX* extension = getProtocolExtension();
  // The extension makes the clone and sets the pointer; without one nothing is cloned.
  // subWblockClone follows the same pattern.
  return extension ? extension->deepClone(owner, clone, idMap, isPrimary, this) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarLoad::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                   Adesk::Boolean isPrimary) const
{
  KRV_CQuilmarLoadARX* extension = getProtocolExtension();
  return extension ? extension->wblockClone(owner, clone, idMap, isPrimary, this) : Acad::eOk;
}

// The matrix is ignored because the figure is placed from the owner element at each draw. To move
// a load, its element has to move.
Acad::ErrorStatus KRV_CQuilmarLoad::subTransformBy(const AcGeMatrix3d&) { return Acad::eOk; }
Acad::ErrorStatus KRV_CQuilmarLoad::subExplode(AcDbVoidPtrArray&) const { return Acad::eOk; }

Acad::ErrorStatus KRV_CQuilmarLoad::subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&)
{
  // The offset is not applied: a node load shows a grip at its node, but dragging it does not
  // shift the load.
  assertWriteEnabled();
  return Acad::eOk;
}
