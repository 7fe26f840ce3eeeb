// The element base of the structural elements: enable flag, base-geometry
// switch, guarded assignment, clone check and the filed block.
#include "beBase.h"

#include "frame/dorvane_resources.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_versionwarn.h"
#include "krvserialization.h"

#include "SmartAssert.h"

namespace krv {
namespace be {

BEBasePE* BEBase::s_protExt = nullptr;

BEBasePE::~BEBasePE() = default;

BEBase::BEBase(AcDbObject& object) : ElementBase(object) {}

BEBase::~BEBase() = default;

bool BEBase::isEnabled() const
{
  acdb_assertReadEnabled();
  return m_enabled;
}

void BEBase::setEnabled(bool enabled)
{
  guardedAssign(m_enabled, enabled);
}

bool BEBase::mayAssign()
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) {
    ::krv::smartassert::createSmartAssert("!KRV_VUVTransactionManager::getUndoRedoActive()")
        .setFileContext(__FILE__, __LINE__);
    return false;
  }
  acdb_assertWriteEnabled();
  return true;
}

void BEBase::drawBaseGeometry(bool draw)
{
  setProperties().setValue<bool>(kDrawBaseGeometryProperty, draw);
}

bool BEBase::drawBaseGeometry() const
{
  acdb_assertReadEnabled();
  return getProperties().getValueNotThrow<bool>(kDrawBaseGeometryProperty).value_or(true);
}

bool BEBase::canBeClonedImpl(AcDbIdMapping* idMap) const
{
  acdb_assertReadEnabled();
  krv::elem::ElementCloneContext context;
  context.idMap = idMap;
  return canElementBeCloned(context);
}

bool BEBase::onSave(krv::serialization::IOutArchive& ar) const
{
  if (!ElementBase::onSave(ar))
    return false;
  ar & kVersion & m_enabled & kMagic;
  return true;
}

bool BEBase::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  if (!ElementBase::onLoad(ar, version))
    return false;
  if (version <= kLastRecordWithoutBlock)
    return true;
  unsigned int blockVersion = 0;
  ar & blockVersion;
  // A newer block is read with the current layout, after the notice.
  krv_warnOnNewVersion(static_cast<int>(blockVersion), static_cast<int>(kVersion), kCompanionAppName);
  ar & m_enabled;
  if (blockVersion < 3) {
    bool drawsBaseGeometry = true;
    ar & drawsBaseGeometry;
    if (!drawsBaseGeometry)
      setProperties().setValue<bool>(kDrawBaseGeometryProperty, false);
  }
  unsigned int magic = 0;
  ar & magic;
  return true;
}

}  // namespace be
}  // namespace krv
