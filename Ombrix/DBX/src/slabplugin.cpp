// The carpet's plugin on slab objects: the basic laying per layer and
// direction, the slab's visibility in the viewports by their display
// records, the property page through the outside application, and the
// record in DWG and DXF.
#include "KRV_COMBRIX_SlabPlugin.h"
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_PaperSpaceDefinition.h"
#include "om_filing.h"

#include "KRV_VUVTransactionManager.h"

#include "krv_basecheck.h"
#include "krv_versionwarn.h"

#include "db/dbhostapp.h"
#include "gi/gidraw.h"
#include "win/propertypage.h"

// Keeps a slab's basic laying as diameter and spacing for two layers and two directions, with four
// switches that help decide in which viewports the slab is drawn. The value methods reach their
// pair through one lookup by direction and layer, while drawing combines the switches with the
// viewport's display record. The DWG and DXF methods walk the same two member lists, so a single
// order governs writing and reading. The property page is obtained from the outside application's
// interface when there is one.
ACRX_DXF_DEFINE_MEMBERS(KRV_COMBRIX_SlabPlugin, KRV_CSlabObjectPlugin, 31, 81, 4095, KRV_OMBRIX_SLAB_PLUGIN,
                        KRV_OMBRIX_DBX)

const Adesk::Int32 KRV_COMBRIX_SlabPlugin::ms_dUzurOvede = 0x71A23D45;

using krv::ombrix::check;

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/SlabOmbrixPlugin";
constexpr const wchar_t* kSubclass = L"KRV_COMBRIX_SlabPlugin";
// Records before this version hold no switches: the slab is shown for all.
constexpr int kSwitchesVersion = 2;
// One flag for each record method, kept at file level and therefore shared by all slab plugins
// instead of being held per object.
bool g_reportedDwgIn = false, g_reportedDwgOut = false, g_reportedDxfIn = false, g_reportedDxfOut = false;
}  // namespace

// Yields pointers to members, not values, so the const getters and the setter share one choice of
// layer and direction. For xsiDirection false and lowerLayer true it names lowerEtaDiameter and
// lowerEtaSpacing.
KRV_COMBRIX_SlabPlugin::Pair KRV_COMBRIX_SlabPlugin::pairOf(bool xsiDirection, bool lowerLayer)
{
  if (lowerLayer)
    return xsiDirection ? Pair{&KRV_COMBRIX_SlabPlugin::lowerXsiDiameter, &KRV_COMBRIX_SlabPlugin::lowerXsiSpacing}
                        : Pair{&KRV_COMBRIX_SlabPlugin::lowerEtaDiameter, &KRV_COMBRIX_SlabPlugin::lowerEtaSpacing};
  return xsiDirection ? Pair{&KRV_COMBRIX_SlabPlugin::upperXsiDiameter, &KRV_COMBRIX_SlabPlugin::upperXsiSpacing}
                      : Pair{&KRV_COMBRIX_SlabPlugin::upperEtaDiameter, &KRV_COMBRIX_SlabPlugin::upperEtaSpacing};
}

// The order of the nine doubles in both the DWG and the DXF record. Moving, adding or removing an
// entry shifts what existing drawings are read into, so such a change needs a new record version.
const std::array<KRV_COMBRIX_SlabPlugin::Real, 9>& KRV_COMBRIX_SlabPlugin::reals()
{
  static const std::array<Real, 9> order = {
      &KRV_COMBRIX_SlabPlugin::reservedValue,    &KRV_COMBRIX_SlabPlugin::lowerXsiDiameter,
      &KRV_COMBRIX_SlabPlugin::lowerXsiSpacing,  &KRV_COMBRIX_SlabPlugin::lowerEtaDiameter,
      &KRV_COMBRIX_SlabPlugin::lowerEtaSpacing,  &KRV_COMBRIX_SlabPlugin::upperXsiDiameter,
      &KRV_COMBRIX_SlabPlugin::upperXsiSpacing,  &KRV_COMBRIX_SlabPlugin::upperEtaDiameter,
      &KRV_COMBRIX_SlabPlugin::upperEtaSpacing};
  return order;
}

// The order of the switches in the record and also the meaning of the index in visibility(): 0
// lower xsi, 1 lower eta, 2 upper xsi, 3 upper eta.
const std::array<KRV_COMBRIX_SlabPlugin::Switch, 4>& KRV_COMBRIX_SlabPlugin::switches()
{
  static const std::array<Switch, 4> order = {&KRV_COMBRIX_SlabPlugin::showLowerXsi,
                                              &KRV_COMBRIX_SlabPlugin::showLowerEta,
                                              &KRV_COMBRIX_SlabPlugin::showUpperXsi,
                                              &KRV_COMBRIX_SlabPlugin::showUpperEta};
  return order;
}

// ---- values

double KRV_COMBRIX_SlabPlugin::erfAs(bool xsiDirection, bool lowerLayer) const
{
  assertReadEnabled();
  const Pair pair = pairOf(xsiDirection, lowerLayer);
  return KRV_COMBRIX_Carpet::getAs(this->*pair.diameter, this->*pair.spacing);
}

void KRV_COMBRIX_SlabPlugin::getReinfPara(bool xsiDirection, bool lowerLayer, double& diameter, double& spacing) const
{
  assertReadEnabled();
  const Pair pair = pairOf(xsiDirection, lowerLayer);
  diameter = this->*pair.diameter;
  spacing = this->*pair.spacing;
}

void KRV_COMBRIX_SlabPlugin::setReinfPara(bool xsiDirection, bool lowerLayer, double diameter, double spacing)
{
  assertWriteEnabled();
  const Pair pair = pairOf(xsiDirection, lowerLayer);
  this->*pair.diameter = diameter;
  this->*pair.spacing = spacing;
}

void KRV_COMBRIX_SlabPlugin::setVisibility(bool lowerXsi, bool lowerEta, bool upperXsi, bool upperEta)
{
  showLowerXsi = lowerXsi;
  showLowerEta = lowerEta;
  showUpperXsi = upperXsi;
  showUpperEta = upperEta;
}

// The range test stands before the array access and guards it; an index such as -1 or 4 gives
// false.
bool KRV_COMBRIX_SlabPlugin::visibility(int index) const
{
  return index >= 0 && index < 4 && this->*switches()[static_cast<std::size_t>(index)];
}

// ---- the outside application's page

std::unique_ptr<CPropertyPage> KRV_COMBRIX_SlabPlugin::infoEdit()
{
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  // Without the outside application there is no page, and the caller gets a null pointer.
  return bridge ? bridge->slabInfoPage(this) : nullptr;
}

void KRV_COMBRIX_SlabPlugin::transferFromDlgToObj(CPropertyPage* page)
{
  assertWriteEnabled();
  if (KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance())
    bridge->transferSlabFromDlg(this, page);
}

// ---- visibility

void KRV_COMBRIX_SlabPlugin::showObject(AcGiCommonDraw* draw, bool& hide, bool& forceShow)
{
  hide = false;
  forceShow = false;
  // A null draw, or one that is not a viewport draw, has no viewport to ask about, so the slab
  // then stays visible.
  if (AcGiViewportDraw* viewportDraw = draw ? AcGiViewportDraw::cast(draw) : nullptr)
    hide = !showMe(viewportDraw->viewportObjectId());
}

// A direction counts only in a layer the viewport's record shows. With the lower layer and xsi set
// and the rest zero, showLowerXsi alone decides; with both layers zero the result is false and
// showObject() hides the slab.
bool KRV_COMBRIX_SlabPlugin::showMe(AcDbObjectId viewportId) const
{
  // The scope object lives until the method returns, so the record is looked up while it is still
  // open.
  KRV_VUVTransactionManager scope(acdbHostApplicationServices()->workingDatabase());
  const KRV_COMBRIX_PaperSpaceDefinition::Def record =
      KRV_COMBRIX_PaperSpaceDefinition::instance().getDefForId(viewportId);
  const bool xsi = record.m_xsiDirection != 0, eta = record.m_etaDirection != 0;
  return (record.m_upperLayer != 0 && ((xsi && showUpperXsi) || (eta && showUpperEta))) ||
         (record.m_lowerLayer != 0 && ((xsi && showLowerXsi) || (eta && showLowerEta)));
}

// ---- record

Acad::ErrorStatus KRV_COMBRIX_SlabPlugin::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDwgOut, [&]() {
    assertReadEnabled();
    check(KRV_CSlabObjectPlugin::dwgOutFields(filer), kSrc, __LINE__);
    // The version follows the base class's fields and precedes our own, since the reader needs it
    // to know which items come next.
    check(filer->writeInt32(krv::ombrix::kRecordVersion), kSrc, __LINE__);
    for (Real real : reals()) check(filer->writeDouble(this->*real), kSrc, __LINE__);
    for (Switch shown : switches()) check(filer->writeBool(this->*shown), kSrc, __LINE__);
    // Closes the DWG record only; the DXF record has no such item.
    check(filer->writeInt32(ms_dUzurOvede), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_COMBRIX_SlabPlugin::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(g_reportedDwgIn, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus base = KRV_CSlabObjectPlugin::dwgInFields(filer);
    check(base, kSrc, __LINE__);
    // After a failed base read the filer's position is unknown, so none of our own items are read.
    if (base != Acad::eOk) return base;
    krv::ombrix::DwgReader in(filer, kSrc);
    const int version = in.int32(__LINE__);
    // A version that is not accepted leaves the members as they were, and the status asks AutoCAD
    // to keep the object as a proxy.
    if (!krv::ombrix::acceptVersion(version)) return Acad::eMakeMeProxy;
    for (Real real : reals()) this->*real = in.real(__LINE__);
    // The short circuit matters: for a version 1 record nothing is read here and all four switches
    // become true, so the next item read is still the test value.
    for (Switch shown : switches()) this->*shown = version < kSwitchesVersion || in.byteBool(__LINE__);
    // It must be read all the same, to leave the filer at the end of this class's items.
    in.int32(__LINE__);  // the test value, not compared
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_COMBRIX_SlabPlugin::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDxfOut, [&]() {
    assertReadEnabled();
    check(KRV_CSlabObjectPlugin::dxfOutFields(filer), kSrc, __LINE__);
    // The marker must be the same string that dxfInFields() looks for; it separates these items
    // from those of the base class.
    check(filer->writeString(AcDb::kDxfSubclass, kSubclass), kSrc, __LINE__);
    check(filer->writeInt32(AcDb::kDxfInt32, krv::ombrix::kRecordVersion), kSrc, __LINE__);
    for (Real real : reals()) check(filer->writeDouble(AcDb::kDxfReal, this->*real), kSrc, __LINE__);
    for (Switch shown : switches()) check(filer->writeBool(AcDb::kDxfBool, this->*shown), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_COMBRIX_SlabPlugin::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(g_reportedDxfIn, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus base = KRV_CSlabObjectPlugin::dxfInFields(filer);
    check(base, kSrc, __LINE__);
    if (base != Acad::eOk) return base;
    // Without our subclass marker the following items belong to something else, so reading stops
    // before a member is changed.
    if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
    krv::ombrix::DxfItems in(filer, kSrc);
    int version = 0;
    const Acad::ErrorStatus versionRead = in.recordVersion(version, __LINE__);
    if (versionRead != Acad::eOk) return versionRead;
    for (Real real : reals()) this->*real = in.real(AcDb::kDxfReal, __LINE__);
    for (Switch shown : switches()) this->*shown = version < kSwitchesVersion || in.boolean(AcDb::kDxfBool, __LINE__);
    return filer->filerStatus();
  });
}
