// Mesh styles: construction with their defaults, registration, accessors
// and the repair of drawings whose styles came in as proxies.
#include "KRV_CMeshStyle.h"

#include "DIZAZAVU_ZAR.h"
#include "KRV_CRcStyle.h"
#include "krvb_companion.h"
#include "krvb_resources.h"

#include "db/dbdict.h"
#include "db/dbopen.h"
#include "gi/gitextstyle.h"
#include "win/codepage.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Builds a mesh style with a full set of defaults, which the companion module, when present, may
// then adjust to the style type. The setters demand write access before they change a member.
// remove_ProxyMeshStyles empties a dictionary whose default entry came in as a proxy; its caller
// init_MeshStyle then finds no entries and adds the default styles anew.
ACRX_DXF_DEFINE_MEMBERS(KRV_CMeshStyle, AcDbObject, 31, 81, 0, KRV_CMeshStyle, DIZAZAVU_ZAR)

namespace {

constexpr const char* kSrcMeshStyle = "B/dbx/src/meshstyledbx";

#define KRV_MS_CHECK(expr) ::krv::base::statusCheck((expr), kSrcMeshStyle, __LINE__)

// With the fallback text this gives "L/B="; the constructor uses it for m_Text4Dim and for the
// narrow copy in m_BinValue.
CString text4DimDefault()
{
  return krv_loadResString(krv::reinf::kIdsMeshText4Dim, L"L/B") + L"=";
}

}  // namespace

// m_BinData keeps the address of this object's own m_BinValue. A memberwise copy would leave the
// new chunk pointing into the source, which is why setData copies values one by one and leaves
// m_BinData alone.
KRV_CMeshStyle::KRV_CMeshStyle(StyleType type)
    : m_Layer(L"T__MATT"),
      m_TiltAngle(0.0),
      m_pTextStyle(std::make_unique<AcGiTextStyle>()),
      m_FrameForm(KRV_CMSEnums::FrameForm(0)),
      m_AdjSize(0),
      m_MultiAtNum(0),
      m_WipeOut4Text(0),
      m_Axis(0),
      m_IsActual(0),
      m_Intersec(KRV_CMSEnums::Intersec(2)),
      m_CustomArrangements(kArrangementCount),
      m_CALocationDist(kArrangementCount, 0.0),
      m_CappedSupernatant(0.2),
      m_CappedGap(0.05),
      m_Unit(KRV_CNBEnums::Units(0)),
      m_BendingDiamText(L"ds"),
      m_Overlap(krv_loadResString(krv::reinf::kIdsMeshOverlap, L"\u00dcbergreifung")),
      m_Distance(krv_loadResString(krv::reinf::kIdsMeshDistance, L"Abstand")),
      m_Along(krv_loadResString(krv::reinf::kIdsMeshAlong, L"L\u00e4ngs")),
      m_Across(krv_loadResString(krv::reinf::kIdsMeshAcross, L"Quer")),
      m_Text4Dim(text4DimDefault()),
      m_StirrupB(L"-B"),
      m_StirrupBT(L"-BT"),
      m_StirrupBend(krv_loadResString(krv::reinf::kIdsMeshStirrupBend, L"Matte um Tragrichtung biegen")),
      m_BM4SoCText(krv_loadResString(krv::reinf::kIdsBM4SoCText, L"BT:")),
      m_BinValue{},
      m_BinData(&m_BinValue)
{
  m_BinValue.m_LapPrecision = 1;
  // At most 15 bytes are copied; "L/B=" takes 4, and the bytes behind it stay zero from the
  // m_BinValue{} initializer.
  const std::string narrow = plat::toAnsi(std::wstring(text4DimDefault().GetString()));
  std::memcpy(m_BinValue.m_Text4DimA, narrow.data(), std::min<std::size_t>(narrow.size(), 15));
  // Comes last so that the companion finds the members built and its values replace the defaults.
  // Without it the type has no effect, and styles of different types start out equal.
  if (KRV_CMeshField2ARX* meshField = krv::reinf::CompanionExtensions::meshField)
    meshField->initMeshStyle(this, type);
}

// Nothing may leave a destructor: a failure while detaching the fields
// leaves them as they are.
KRV_CMeshStyle::~KRV_CMeshStyle()
{
  try {
    detachUsers();
  } catch (...) {
  }
}

// Only the value 1 counts as set; another nonzero value reads as false.
bool KRV_CMeshStyle::getWipeOut4Text() const { return m_WipeOut4Text == 1; }

int KRV_CMeshStyle::getAxis() const
{
  assertReadEnabled();
  return m_Axis;
}

void KRV_CMeshStyle::setAxis(int v)
{
  // Has to precede the assignment: it also files the object's state for undo, which would
  // otherwise already hold the new value.
  assertWriteEnabled();
  m_Axis = v;
}

int KRV_CMeshStyle::getIsActual() const
{
  assertReadEnabled();
  return m_IsActual;
}

void KRV_CMeshStyle::setIsActual(int v)
{
  assertWriteEnabled();
  m_IsActual = v;
}

CString KRV_CMeshStyle::getLayer() const
{
  // With the companion present the answer comes from it and may differ from m_Layer, the member
  // that setLayer writes.
  if (KRV_CMeshField2ARX* meshField = krv::reinf::CompanionExtensions::meshField)
    return meshField->getMeshStyleLayer(this);
  return m_Layer;
}

// Plain setters: open for write first.
#define KRV_MS_SETTER(NAME, TYPE, MEMBER) \
  void KRV_CMeshStyle::NAME(TYPE v)       \
  {                                       \
    assertWriteEnabled();                 \
    MEMBER = v;                           \
  }

// setLapPresicion is the one setter here that writes into m_BinValue, the struct behind m_BinData;
// the others change members of their own.
KRV_MS_SETTER(setBendingDiamText, const CString&, m_BendingDiamText)
KRV_MS_SETTER(setCappedGap, double, m_CappedGap)
KRV_MS_SETTER(setCappedSupernatant, double, m_CappedSupernatant)
KRV_MS_SETTER(setIntersec, const KRV_CMSEnums::Intersec&, m_Intersec)
KRV_MS_SETTER(setLayer, const CString&, m_Layer)
KRV_MS_SETTER(setAcross, const CString&, m_Across)
KRV_MS_SETTER(setAlong, const CString&, m_Along)
KRV_MS_SETTER(setDistance, const CString&, m_Distance)
KRV_MS_SETTER(setOverlap, const CString&, m_Overlap)
KRV_MS_SETTER(setText4Dim, const CString&, m_Text4Dim)
KRV_MS_SETTER(setStirrupB, const CString&, m_StirrupB)
KRV_MS_SETTER(setStirrupBT, const CString&, m_StirrupBT)
KRV_MS_SETTER(setStirrupBend, const CString&, m_StirrupBend)
KRV_MS_SETTER(setAdjSize, int, m_AdjSize)
KRV_MS_SETTER(setFrameForm, KRV_CMSEnums::FrameForm, m_FrameForm)
KRV_MS_SETTER(setLapPresicion, int, m_BinValue.m_LapPrecision)
KRV_MS_SETTER(setTiltAngle, double, m_TiltAngle)
KRV_MS_SETTER(setUnit, const KRV_CNBEnums::Units&, m_Unit)

#undef KRV_MS_SETTER

void KRV_CMeshStyle::setMSLine(int i, const KRV_CStyleLine& v)
{
  // The index must lie between 0 and kLineCount - 1, the range setData copies.
  assertWriteEnabled();
  m_MSLine[i] = v;
}

void KRV_CMeshStyle::setMSText(int i, const KRV_CStyleText& v)
{
  assertWriteEnabled();
  m_MSText[i] = v;
}

void remove_ProxyMeshStyles(AcDbDictionary* dictionary)
{
  if (!dictionary) return;
  AcDbObject* standard = nullptr;
  // Only the entry with the default name is examined. If it is a proxy, the loop below removes all
  // entries, including styles that were read properly.
  const Acad::ErrorStatus found = dictionary->getAt(KRV_CRcStyle::GetDefaultRcName(), standard, AcDb::kForRead);
  if (found != Acad::eOk || !standard) return;
  const bool proxy = standard->isAProxy();
  // The entry is closed here because the loop opens it again for writing, which fails while a
  // reader still holds it.
  KRV_MS_CHECK(standard->close());
  if (!proxy) return;

  KRV_MS_CHECK(dictionary->upgradeOpen());
  // The ids are gathered first, since removing entries during the iteration would change the
  // dictionary under the iterator.
  std::vector<AcDbObjectId> ids;
  const std::unique_ptr<AcDbDictionaryIterator> it(dictionary->newIterator());
  for (; it && !it->done(); it->next()) ids.push_back(it->objectId());
  for (const AcDbObjectId& id : ids) {
    AcDbObject* entry = nullptr;
    KRV_MS_CHECK(acdbOpenAcDbObject(entry, id, AcDb::kForWrite));
    KRV_MS_CHECK(dictionary->remove(id));
    if (entry) KRV_MS_CHECK(entry->close());
  }
}
