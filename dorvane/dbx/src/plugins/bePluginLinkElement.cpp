// Element-to-element links and their counterpart on the referenced elements:
// registering references on both sides, the records, the filters over link
// elements and the drawing pieces the derived links share.
#include "bePluginLinkElement.h"
#include "base/assertSources.h"

#include "beBase.h"
#include "beBeam.h"
#include "beCurve.h"
#include "beElementProperties.h"
#include "bePoint.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "areaplugins/pluginRecordChecks.h"
#include "doc/doc.h"
#include "krv_draw.h"
#include "krv_versionwarn.h"
#include "krvserialization.h"

#include "db/dbentity.h"
#include "db/dblinks.h"
#include "gi/gidraw.h"
#include "krv_versionrule.h"

#include <exception>
#include <vector>
#include <boost/make_shared.hpp>

namespace {
constexpr const char* kSource = krv::be::source::kLinkElement;
}  // namespace

namespace krv {
namespace be {

namespace {

const krv::elem::PluginCreatorRegistration linkSourceRegistration("krv.se.elementlinksource.1",
                                                                  &BEPlugin_ElementLinkSource::createPlugin);
const krv::elem::PluginCreatorRegistration linkRegistration("krv.se.element_to_element.0",
                                                            &BEPlugin_ElementToElementLink::createPlugin);

const double GL_EPS = 2.220446049250313e-10;
const double kHalfPi = 1.5707963267948966;

bool usable(const AcDbObjectId& id) { return !id.isNull() && !id.isErased() && id.isValid(); }

void raise(const char* expression, int line)
{
  KRV_REPORT_AT(expression, kSource, line);
}

// The owner as a structural line long enough to draw at.
const KRV_BECurve* drawableLine(const krv::elem::ElementBase* owner)
{
  const auto* line = dynamic_cast<const KRV_BECurve*>(owner);
  if (!line || getCurveLength(*line) < GL_EPS)
    return nullptr;
  return line;
}

// Drops, from the last entry to the first, every id that is not a
// structural line whose first link passes `keep`.
template <class Keep>
void filterLinks(AcDbObjectIdArray& ids, Keep keep)
{
  for (int i = ids.length() - 1; i >= 0; --i) {
    bool kept = false;
    try {
      KRV_VUVTransactionManager tm(ids[i].database());
      const auto* line = krvGetObject<KRV_BECurve>(tm, ids[i], AcDb::kForRead);
      const BEPlugin_ElementToElementLink* link = line ? line->getPlugin<BEPlugin_ElementToElementLink>() : nullptr;
      kept = link && keep(*link);
    } catch (const std::exception&) {
      kept = false;
    }
    if (!kept)
      ids.removeAt(i);
  }
}

}  // namespace

// ---- BEPlugin_ElementToElementLink -----------------------------------------

BEPlugin_ElementToElementLink::BEPlugin_ElementToElementLink() : Plugin_ConnectedElements(kOwning) {}
BEPlugin_ElementToElementLink::~BEPlugin_ElementToElementLink() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> BEPlugin_ElementToElementLink::createPlugin()
{
  return boost::make_shared<BEPlugin_ElementToElementLink>();
}

const std::string& BEPlugin_ElementToElementLink::static_pluginId()
{
  static const std::string id("krv.se.element_to_element.0");
  return id;
}

const std::string& BEPlugin_ElementToElementLink::pluginId() const { return static_pluginId(); }

bool BEPlugin_ElementToElementLink::connectReference(const AcDbObjectId& id)
{
  assertWriteEnabled();
  if (KRV_VUVTransactionManager::getUndoRedoActive())
    return true;
  if (!usable(id) || !owner())
    return false;
  try {
    KRV_VUVTransactionManager tm(id.database());
    BEBase* element = krvGetObject<BEBase>(tm, id, AcDb::kForWrite);
    if (!element)
      return false;
    auto* source = element->getPlugin<BEPlugin_ElementLinkSource>();
    if (!source) {
      auto created = BEPlugin_ElementLinkSource::createPlugin();
      element->addPlugin(created);
      source = static_cast<BEPlugin_ElementLinkSource*>(created.get());
    }
    source->add(owner()->acdb_id());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void BEPlugin_ElementToElementLink::disconnectReference(const AcDbObjectId& id)
{
  assertWriteEnabled();
  if (KRV_VUVTransactionManager::getUndoRedoActive())
    return;
  if (usable(id) && owner()) {
    try {
      KRV_VUVTransactionManager tm(id.database());
      if (BEBase* element = krvGetObject<BEBase>(tm, id, AcDb::kForWrite)) {
        auto* src = element->getPlugin<BEPlugin_ElementLinkSource>();
        if (src)
          src->remove(owner()->acdb_id());
        else
          raise("src", __LINE__);
      }
    } catch (const std::exception&) {
    }
  }
  remove(id);
}

void BEPlugin_ElementToElementLink::setReference(AcDbObjectId& member, const AcDbObjectId& id)
{
  assertWriteEnabled();
  if (contains(member)) {
    disconnectReference(member);
    member = AcDbObjectId::kNull;
  }
  if (connectReference(id)) {
    add(id);
    member = id;
    onReferenceIdChanged(member);
  }
}

void BEPlugin_ElementToElementLink::setSourceReference(const AcDbObjectId& id) { setReference(m_sourceReference, id); }

void BEPlugin_ElementToElementLink::setTargetReference(const AcDbObjectId& id) { setReference(m_targetReference, id); }

AcDbObjectId BEPlugin_ElementToElementLink::getSourceReference() const
{
  assertReadEnabled();
  return getReference(m_sourceReference);
}

AcDbObjectId BEPlugin_ElementToElementLink::getTargetReference() const
{
  assertReadEnabled();
  return getReference(m_targetReference);
}

BEPlugin_ElementToElementLink::LinkType BEPlugin_ElementToElementLink::getType() const
{
  assertReadEnabled();
  return m_type;
}

void BEPlugin_ElementToElementLink::setType(LinkType type)
{
  assertWriteEnabled();
  m_type = type;
}

void BEPlugin_ElementToElementLink::setCoordinateSystem(const AcGeMatrix3d& cs)
{
  assertWriteEnabled();
  m_coordinateSystem = cs;
}

void BEPlugin_ElementToElementLink::onPostClone()
{
  const std::vector<AcDbObjectId> connected(begin(), end());
  for (const AcDbObjectId& id : connected)
    if (connectReference(id))
      add(id);
}

bool BEPlugin_ElementToElementLink::onSave(krv::serialization::IOutArchive& ar) const
{
  if (!Plugin_ConnectedElements::onSave(ar))
    return false;
  ar & kVersion & static_cast<int>(m_type) & AcDbSoftPointerId(m_sourceReference) &
      AcDbSoftPointerId(m_targetReference) & kMagic;
  return true;
}

bool BEPlugin_ElementToElementLink::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  if (!Plugin_ConnectedElements::onLoad(ar, version))
    return false;
  unsigned int recordVersion = 0;
  ar & recordVersion;
  krv_warnOnNewVersion(static_cast<int>(recordVersion), static_cast<int>(kVersion), L"VAVIDUREDI.RUR");
  if (krv::isNewerVersion(recordVersion, kVersion))
    return false;
  int type = 0;
  ar & type;
  m_type = static_cast<LinkType>(type);
  if (recordVersion >= 11) {
    AcDbSoftPointerId source, target;
    ar & source & target;
    m_sourceReference = source;
    m_targetReference = target;
    takeReferences(ar);
  }
  unsigned int magic = 0;
  ar & magic;
  be::reportPluginMagic(magic, kMagic, kSource, __LINE__);
  return true;
}

void BEPlugin_ElementToElementLink::takeReferences(krv::serialization::IInArchive& ar)
{
  plat::takeLink(ar.holder(), m_sourceReference, AcDbEntity::desc());
  plat::takeLink(ar.holder(), m_targetReference, AcDbEntity::desc());
}

void BEPlugin_ElementToElementLink::drawCoordinateSystem(krv::AcadWorldDraw& draw, krv::System& system)
{
  const KRV_BECurve* line = drawableLine(owner());
  if (!line || !system.visSettings().isOn(5))
    return;
  const boost::optional<bool> highlighted = line->getProperties().getValueNotThrow<bool>(PropId_Highlighted);
  if (!highlighted || !*highlighted)
    return;
  AcGePoint3d origin, start;
  AcGeVector3d x, y, z;
  m_coordinateSystem.getCoordSystem(origin, x, y, z);
  line->getStartPoint(start);
  krv::drawCoordinateSystem(draw, start, x, y, z, system.visSettings().getSize(6));
}

void BEPlugin_ElementToElementLink::drawEndMarker(krv::AcadViewportDraw& draw, krv::System& system)
{
  assertReadEnabled();
  if (system.visSettings().isOff(7))
    return;
  const KRV_BECurve* line = drawableLine(owner());
  if (!line)
    return;
  draw.subEntityTraits().setFillType(kAcGiFillAlways);
  const double radius = 0.3 * system.visSettings().getSize(101);
  AcGePoint3d start, end;
  line->getStartPoint(start);
  line->getEndPoint(end);
  draw.geometry().circle(start, radius, draw.viewDir());
  draw.geometry().circle(end, radius, draw.viewDir());
  drawEndNumbers(start, end, draw, system);
}

void BEPlugin_ElementToElementLink::drawEndNumbers(const AcGePoint3d& first, const AcGePoint3d& second,
                                                   krv::AcadViewportDraw& draw, krv::System& system)
{
  assertReadEnabled();
  if (system.visSettings().isOff(7))
    return;
  const AcGeVector3d d = (second - first).normal();
  AcGeVector3d n = d.crossProduct(draw.viewDir());
  if (n.angleTo(draw.viewUp()) > kHalfPi)
    n = -n;
  const double s = system.visSettings().getSize(4);
  draw.textSize(s);
  const double t = draw.textSize();
  draw.text(first - s * d - 0.5 * t * n, L"1");
  draw.text(second + s * d - 0.5 * t * n, L"2");
}

// ---- BEPlugin_ElementLinkSource --------------------------------------------

BEPlugin_ElementLinkSource::BEPlugin_ElementLinkSource() : Plugin_ConnectedElements(kNonOwning)
{
  setBehaviour(kEraseConnectedOnErase);
}

BEPlugin_ElementLinkSource::~BEPlugin_ElementLinkSource() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> BEPlugin_ElementLinkSource::createPlugin()
{
  return boost::make_shared<BEPlugin_ElementLinkSource>();
}

const std::string& BEPlugin_ElementLinkSource::static_pluginId()
{
  static const std::string id("krv.se.elementlinksource.1");
  return id;
}

const std::string& BEPlugin_ElementLinkSource::pluginId() const { return static_pluginId(); }

void BEPlugin_ElementLinkSource::onPostClone()
{
  assertWriteEnabled();
  const AcDbObjectId self = owner() ? owner()->acdb_id() : AcDbObjectId::kNull;
  if (!usable(self)) {
    removeAll();
    return;
  }
  const std::vector<AcDbObjectId> listed(begin(), end());
  for (const AcDbObjectId& id : listed) {
    bool keep = false;
    if (usable(id)) {
      try {
        KRV_VUVTransactionManager tm(id.database());
        const BEBase* element = krvGetObject<BEBase>(tm, id, AcDb::kForWrite);
        const BEPlugin_ElementToElementLink* link =
            element ? element->getPlugin<BEPlugin_ElementToElementLink>() : nullptr;
        keep = link && link->contains(self);
      } catch (const std::exception&) {
        keep = false;
      }
    }
    if (!keep)
      remove(id);
  }
}

bool BEPlugin_ElementLinkSource::onSave(krv::serialization::IOutArchive& ar) const
{
  if (!Plugin_ConnectedElements::onSave(ar))
    return false;
  ar & kVersion & kMagic;
  return true;
}

bool BEPlugin_ElementLinkSource::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  return Plugin_ConnectedElements::onLoad(ar, version) && be::readSourceTail(ar, kVersion, kMagic, kSource, __LINE__);
}

void BEPlugin_ElementLinkSource::onOwnerChanged(krv::elem::ElementBase&, unsigned int)
{
  recordGraphicsModifiedForAll();
}

void BEPlugin_ElementLinkSource::notifyOwnerChanged(krv::elem::ElementBase& element)
{
  element.forEachPlugin<BEPlugin_ElementLinkSource>(
      [&element](BEPlugin_ElementLinkSource* source) { source->onOwnerChanged(element, 0); });
}

// ---- filters ---------------------------------------------------------------

void filterElementLinkByReferenceElementType(AcDbObjectIdArray& ids, krv::SE::ReferenceElementType kind)
{
  AcRxClass* wanted = kind == krv::SE::CRET_SPT ? KRV_BEPoint::desc() : KRV_BECurve::desc();
  filterLinks(ids, [wanted](const BEPlugin_ElementToElementLink& link) {
    const AcDbObjectId target = link.getTargetReference();
    return !target.isNull() && target.objectClass() == wanted;
  });
}

void filterElementLinkByType(AcDbObjectIdArray& ids, BEPlugin_ElementToElementLink::LinkType type)
{
  filterLinks(ids, [type](const BEPlugin_ElementToElementLink& link) { return link.getType() == type; });
}

}  // namespace be
}  // namespace krv
