// Reinforcement styles: construction, accessors with rules, the lookup by
// name and the class registration.
#include "KRV_CRcStyle.h"

#include "krvb_companion.h"
#include "krvb_resources.h"
#include "rcstyledbx_check.h"

#include "KRV_CSimpleDocLockDBX.h"

#include "ap/commandline.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "gi/gitextstyle.h"

// Gives a new style its default values, answers queries that a companion module may override, and
// finds a style by name in a drawing. The companion pointers are looked at again on each call and
// may be null, in which case the style's own values count. The lookup goes from the named objects
// dictionary to the style dictionary to the entry, closing each object once it is no longer
// needed. The two public lookups differ in open mode, in the constness of the result and in the
// document lock taken for writing.
ACRX_DXF_DEFINE_MEMBERS(KRV_CRcStyle, AcDbObject, 31, 81, 0, KRV_B_VODIVE_RCSTYLE, DIZAZAVU_ZAR)

KRV_CRcStyle::KRV_CRcStyle(StyleType type)
    : m_Layer(L"T__STST"),
      m_Unit(KRV_CNBEnums::kUnitM),
      m_DrawStyle(KRV_CRcEnums::kDrawStyleDefault),
      m_Intersec(KRV_CMSEnums::kIntersecDefault),
      m_BMCopyText(krv_loadResString(krv::reinf::kIdsBMCopyText, L"Pos.")),
      m_DistText(L"-"),
      m_PosAngleNull(0),
      m_pTextStyle(std::make_unique<AcGiTextStyle>()),
      m_FrameForm(KRV_CMSEnums::kFrameFormDefault),
      m_AdjSize(0),
      m_MinPosSize(0),
      m_MultiAtNum(0),
      m_IsActual(0),
      m_Always(0),
      m_SumDemerge(0),
      m_SimpleReal(1),
      m_WipeOut4Text(0),
      m_MinDiameter(0.6),
      m_FromScale(25.0),
      m_VEText(krv_loadResString(krv::reinf::kIdsVEText, L"VE")),
      m_VElfdmText(krv_loadResString(krv::reinf::kIdsVElfdmText, L"lfd")),
      m_VELapLText(krv_loadResString(krv::reinf::kIdsVELapLText, L"\u00dcbergreifungsl\u00e4nge")),
      m_SpiralWinding(krv_loadResString(krv::reinf::kIdsSpiralWinding, L" Windungen")),
      m_E3Lap(L"\u00dcbergreifung"),
      m_StVarPrecision(2),
      m_StVarPrecisionArc(1),
      m_StVarPosText(L"Pos."),
      m_StVariMText(L"i.M."),
      m_StVarDeltaStr(krv_loadResString(krv::reinf::kIdsStVarDeltaStr, L"Delta")),
      m_StVarRadius(L"r"),
      m_StVarLenSum(L"L"),
      m_StVarPreSuffix(L"-"),
      m_StVarPreSuffixForPartLength(L"-"),
      m_DimAtExtract(KRV_CRcEnums::kDimAtExtractNone),
      m_BendingDiamText(L"ds"),
      m_CappedSupernatant(0.2),
      m_CappedGap(0.05),
      m_TextAfterDiam(L","),
      m_TextBevorLen(L"L="),
      m_DiamSign(L"\u00f8"),
      m_BM4SoCText(krv_loadResString(krv::reinf::kIdsBM4SoCText, L"BT:")),
      m_DisplayUnit(1),
      m_CustomArrangements(5),
      m_StVarAlternatingMarking(KRV_CRcEnums::kNoAlternatingMarking),
      m_LineToBar(false),
      m_Ext{0.5, 0, {}, 0, 0, 0, 0},
      m_RadiusOldS2(0.0)
{
  // Runs after all the members have their defaults, so the companion can change single values and
  // leave the rest. The style type is used nowhere else in the construction.
  if (KRV_CBarMark2ARX* ext = krv::reinf::CompanionExtensions::barMark) ext->initRcStyle(this, type);
}

// Defined here because deleting the text style held by the unique_ptr needs the complete
// AcGiTextStyle type.
KRV_CRcStyle::~KRV_CRcStyle() = default;

CString KRV_CRcStyle::GetDefaultRcName() { return L"STANDARD"; }
CString KRV_CRcStyle::GetOldDefaultName() { return L"RC_STANDARD"; }

// Copies these four fields one by one into the style's own entry, so the caller keeps its line.
// The object must be open for write, and the kind must be a valid index of the line table.
void KRV_CRcStyle::setRcLine(KRV_CRcEnums::LineName kind, const KRV_CStyleLine& line)
{
  assertWriteEnabled();
  KRV_CStyleLine& entry = m_RcLine[kind];
  entry.m_Linetype = line.m_Linetype;
  entry.m_Color = line.m_Color;
  entry.m_Length = line.m_Length;
  entry.m_LineWeight = line.m_LineWeight;
}

const CString& KRV_CRcStyle::getLayer() const
{
  if (KRV_CBarMark2ARX* ext = krv::reinf::CompanionExtensions::barMark) {
    // Kept in a member because the method returns a reference. The text behind that reference
    // changes with the next call, while m_Layer, the value that is filed, stays untouched.
    m_CompanionLayer = ext->getRcStyleLayer(this);
    return m_CompanionLayer;
  }
  return m_Layer;
}

int KRV_CRcStyle::getSimpleReal() const { return m_SimpleReal; }

// Without a style the answer is 1, the same value the constructor gives a new style.
int KRV_CRcStyle::getSimpleReal(const KRV_CRcStyle* style) { return style ? style->getSimpleReal() : 1; }

bool KRV_CRcStyle::getWipeOut4Text() const
{
  KRV_CMeshField2ARX* ext = krv::reinf::CompanionExtensions::meshField;
  // The companion's mode can only switch the wipe-out off, and it is asked only when the flag is
  // set. Without that override just the value 1 means true, so a flag of 2 gives false.
  if (ext && m_WipeOut4Text != 0 && ext->getWipeOutMode() == 1) return false;
  return m_WipeOut4Text == 1;
}

bool KRV_CRcStyle::isUnitM() const { return m_Unit == 0 || m_Unit == 4; }

// ------------------------------------------------------------ lookup

namespace {

// Returns null when the database, the dictionary or the entry is missing, or when the entry is of
// another class. The style returned has already been closed here and still belongs to the
// database, so the caller neither closes nor deletes it.
template <class Style>
Style* lookUpStyle(const CString& name, AcDbDatabase* database, AcDb::OpenMode mode)
{
  if (KRV_CBarMark2ARX* ext = krv::reinf::CompanionExtensions::barMark) ext->beforeRcStyleAccess();
  if (!database) return nullptr;
  AcDbDictionary* nod = nullptr;
  KRV_STYLE_CHECK(database->getNamedObjectsDictionary(nod, mode));
  if (!nod) {
    acutPrintf(L"\nUnable to access rcStyle dictionary");
    return nullptr;
  }
  AcDbObject* dictObj = nullptr;
  const Acad::ErrorStatus es = nod->getAt(kKrvRcStyleDict, dictObj, mode);
  AcDbDictionary* dict = es == Acad::eOk ? AcDbDictionary::cast(dictObj) : nullptr;
  if (!dict) {
    acutPrintf(L"\nUnable to access rcStyle dictionary");
    // An entry that is not a dictionary has been opened all the same, although the cast gave null,
    // so it must be closed.
    if (dictObj) KRV_STYLE_CHECK(dictObj->close());
    KRV_STYLE_CHECK(nod->close());
    return nullptr;
  }
  KRV_STYLE_CHECK(nod->close());
  AcDbObject* entry = nullptr;
  const Acad::ErrorStatus found = dict->getAt(name.GetString(), entry, mode);
  // Closed before the result is examined, so that the dictionary does not stay open when the name
  // is not found.
  KRV_STYLE_CHECK(dict->close());
  if (found != Acad::eOk || !entry) return nullptr;
  KRV_CRcStyle* style = KRV_CRcStyle::cast(entry);
  KRV_STYLE_CHECK(entry->close());
  return style;
}

}  // namespace

const KRV_CRcStyle* get_RcStyleObj(const CString& name, AcDbDatabase* database)
{
  return lookUpStyle<const KRV_CRcStyle>(name, database, AcDb::kForRead);
}

KRV_CRcStyle* get_RcStyleObjNc(const CString& name, AcDbDatabase* database)
{
  // Declared first, so the lock object exists until the lookup has closed everything it opened for
  // write.
  KRV_CSimpleDocLockDBX lock(database);
  return lookUpStyle<KRV_CRcStyle>(name, database, AcDb::kForWrite);
}
