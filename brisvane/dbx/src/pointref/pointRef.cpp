// The point reference: registration, members and record.
#include "KRV_YqxcsecPointRef99.h"
#include "pointRefTexts.h"

#include "KRV_YqxCommon.h"
#include "KRV_YqxmainFrame.h"
#include "krv_basecheck.h"

#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "rx/rxregsvc.h"

using namespace krv::yqx;

namespace {

constexpr const char* kSrc = "brisvane/dbx/BrisvanePointRef99Dbx";
constexpr Adesk::Int32 kCurrentFormMarker = 123456788;

}  // namespace

ACRX_DXF_DEFINE_MEMBERS(KRV_YqxcsecPointRef99, AcDbEntity, 31, 81, 0, KRV_YQX_CSEC_POINT_REFERENCE, KRV_OE_LOADER_201)

KRV_YqxcsecPointRef99_2ARX* KRV_YqxcsecPointRef99::ms_pProtExt = nullptr;

KRV_YqxcsecPointRef99::KRV_YqxcsecPointRef99()
    : krv::elem::ElementBase(static_cast<AcDbObject&>(*this)),
      m_pointNumber(-1, -1, CString(), AcDbObjectId()),
      m_refRight(-1, -1, CString(), AcDbObjectId()),
      m_refHeight(-1, -1, CString(), AcDbObjectId())
{
}

KRV_YqxcsecPointRef99::~KRV_YqxcsecPointRef99() = default;

void KRV_YqxcsecPointRef99::acdb_assertWriteEnabled() { assertWriteEnabled(); }
void KRV_YqxcsecPointRef99::acdb_assertReadEnabled() const { assertReadEnabled(); }
AcRxClass* KRV_YqxcsecPointRef99::acdb_isA() const { return isA(); }
int KRV_YqxcsecPointRef99::acdb_isNewObject() const { return isNewObject() ? 1 : 0; }
AcDbObjectId KRV_YqxcsecPointRef99::acdb_id() const { return objectId(); }

void KRV_YqxcsecPointRef99::onPostClone()
{
  assertWriteEnabled();
  if (KRV_YqxDbxArxProtExt* bridge = KRV_YqxDbxArxProtExt::getProtExt()) bridge->postClonePointRef(this);
}

void KRV_YqxcsecPointRef99::setPointNumber(KRV_YqxcsecPointNumber number)
{
  assertWriteEnabled();
  m_pointNumber = number;
}

void KRV_YqxcsecPointRef99::setReferenceRightPointNumber(KRV_YqxcsecPointNumber number)
{
  assertWriteEnabled();
  m_refRight = number;
}

void KRV_YqxcsecPointRef99::setReferenceHeightPointNumber(KRV_YqxcsecPointNumber number)
{
  assertWriteEnabled();
  m_refHeight = number;
}

void KRV_YqxcsecPointRef99::setRefRightAddInfo(KRV_YqxcsecAddRefInfo info)
{
  assertWriteEnabled();
  m_addRight = info;
}

void KRV_YqxcsecPointRef99::setRefHeightAddInfo(const KRV_YqxcsecAddRefInfo& info)
{
  assertWriteEnabled();
  m_addHeight = info;
}

void KRV_YqxcsecPointRef99::getAddRefRight(CString& text) const
{
  assertReadEnabled();
  text = m_addRight.getAddRef();
}

void KRV_YqxcsecPointRef99::getAddRefHeight(CString& text) const
{
  assertReadEnabled();
  text = m_addHeight.getAddRef();
}

void KRV_YqxcsecPointRef99::setAddRefRight(const CString& text)
{
  assertWriteEnabled();
  m_addRight.setAddRef(text);
}

void KRV_YqxcsecPointRef99::setAddRefHeight(const CString& text)
{
  assertWriteEnabled();
  m_addHeight.setAddRef(text);
}

KRVYQX_CSEC_REFPOINT_VARIABLETYPE KRV_YqxcsecPointRef99::getAddRefTypeHor() const
{
  assertReadEnabled();
  return m_addRight.getAddRefType();
}

KRVYQX_CSEC_REFPOINT_VARIABLETYPE KRV_YqxcsecPointRef99::getAddRefTypeVert() const
{
  assertReadEnabled();
  return m_addHeight.getAddRefType();
}

void KRV_YqxcsecPointRef99::setAddRefTypeHor(KRVYQX_CSEC_REFPOINT_VARIABLETYPE type)
{
  assertWriteEnabled();
  m_addRight.setAddRefType(type);
}

void KRV_YqxcsecPointRef99::setAddRefTypeVert(KRVYQX_CSEC_REFPOINT_VARIABLETYPE type)
{
  assertWriteEnabled();
  m_addHeight.setAddRefType(type);
}

KRVYQX_CSEC_POINT_RELATION KRV_YqxcsecPointRef99::getRelationTypeHor() const
{
  assertReadEnabled();
  return m_addRight.getRelationType();
}

KRVYQX_CSEC_POINT_RELATION KRV_YqxcsecPointRef99::getRelationTypeVert() const
{
  assertReadEnabled();
  return m_addHeight.getRelationType();
}

void KRV_YqxcsecPointRef99::setRelationTypeHor(KRVYQX_CSEC_POINT_RELATION relation)
{
  assertWriteEnabled();
  m_addRight.setRelationType(relation);
}

void KRV_YqxcsecPointRef99::setRelationTypeVert(KRVYQX_CSEC_POINT_RELATION relation)
{
  assertWriteEnabled();
  m_addHeight.setRelationType(relation);
}

void KRV_YqxcsecPointRef99::setBoolStressPointHor(bool flag)
{
  assertWriteEnabled();
  m_addRight.setBoolStressPoint(flag ? 1 : 0);
}

void KRV_YqxcsecPointRef99::setBoolStressPointVert(bool flag)
{
  assertWriteEnabled();
  m_addHeight.setBoolStressPoint(flag ? 1 : 0);
}

void KRV_YqxcsecPointRef99::setYqxCase(int yqxCase)
{
  assertWriteEnabled();
  m_yqxCase = yqxCase;
}

AcGePoint3d KRV_YqxcsecPointRef99::getPoint() const
{
  return m_point;
}

void KRV_YqxcsecPointRef99::setPoint(const AcGePoint3d& point)
{
  assertWriteEnabled();
  m_point = point;
}

KRVYQX_CSEC_POINT_MODUS KRV_YqxcsecPointRef99::getPointModus() const
{
  return m_pointModus;
}

void KRV_YqxcsecPointRef99::setPointModus(KRVYQX_CSEC_POINT_MODUS modus)
{
  assertWriteEnabled();
  m_pointModus = modus;
}

CString KRV_YqxcsecPointRef99::getPointModusAsCString() const
{
  check();
  assertReadEnabled();
  return pointModusText(m_pointModus);
}

void KRV_YqxcsecPointRef99::setPointModusFromCString(const CString& text)
{
  assertWriteEnabled();
  m_pointModus = static_cast<KRVYQX_CSEC_POINT_MODUS>(pointModusFromText(text, m_pointModus));
}

void KRV_YqxcsecPointRef99::setInclinationModus(KRVYQX_CSEC_INC_MODUS modus)
{
  assertWriteEnabled();
  m_inclinationModus = modus;
}

CString KRV_YqxcsecPointRef99::getInclinationModusAsCString() const
{
  return inclinationText(m_inclinationModus);
}

void KRV_YqxcsecPointRef99::setInclinationModusFromCString(const CString& text)
{
  assertWriteEnabled();
  m_inclinationModus = static_cast<KRVYQX_CSEC_INC_MODUS>(inclinationFromText(text, m_inclinationModus));
}

CString KRV_YqxcsecPointRef99::getInclinationName() const
{
  return m_inclinationName;
}

void KRV_YqxcsecPointRef99::setInclinationName(const CString& name)
{
  assertWriteEnabled();
  m_inclinationName = name;
}

void KRV_YqxcsecPointRef99::setInclinationValue(float value)
{
  assertWriteEnabled();
  m_inclinationValue = value;
}

void KRV_YqxcsecPointRef99::setAssCsecNumber(long number)
{
  assertWriteEnabled();
  m_assCsecNumber = number;
}

KRVYQX_CSEC_REFPOINT_DISPLAYTYPE KRV_YqxcsecPointRef99::getDisplayType() const
{
  return m_displayType;
}

void KRV_YqxcsecPointRef99::setDisplayType(KRVYQX_CSEC_REFPOINT_DISPLAYTYPE type)
{
  assertWriteEnabled();
  m_displayType = type;
}

AcDbSoftPointerId KRV_YqxcsecPointRef99::getIdMainFrame() const
{
  return m_idMainFrame;
}

void KRV_YqxcsecPointRef99::setIdMainFrame(AcDbSoftPointerId id)
{
  assertWriteEnabled();
  m_idMainFrame = id;
}

int KRV_YqxcsecPointRef99::getGripIndex() const
{
  assertReadEnabled();
  return m_gripIndex;
}

void KRV_YqxcsecPointRef99::setGripIndex(int index)
{
  assertWriteEnabled();
  m_gripIndex = index;
}

void KRV_YqxcsecPointRef99::setGripOffset(AcGeVector3d offset)
{
  assertWriteEnabled();
  m_gripOffset = offset;
}

void KRV_YqxcsecPointRef99::setVersion110Flag(bool flag)
{
  assertWriteEnabled();
  m_version110Flag = flag;
}

bool KRV_YqxcsecPointRef99::isRef1EqualRef2() const
{
  return m_refRight.getTitleOfPoint() == m_refHeight.getTitleOfPoint();
}

Acad::ErrorStatus KRV_YqxcsecPointRef99::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  check();
  assertReadEnabled();
  AcDbEntity::dwgOutFields(filer);
  KRV_YQX_REPORT(filer->writeInt32(m_yqxCase));
  m_pointNumber.dwgOutFields(filer);
  KRV_YQX_REPORT(filer->writePoint3d(m_point));
  writeText(filer, pointModusText(m_pointModus));
  writeText(filer, inclinationText(m_inclinationModus));
  KRV_YQX_REPORT(filer->writeInt32(static_cast<Adesk::Int32>(m_assCsecNumber)));
  m_refRight.dwgOutFields(filer);
  m_addRight.dwgOutFields(filer);
  m_refHeight.dwgOutFields(filer);
  m_addHeight.dwgOutFields(filer);
  try {
    KRV_YQX_STOP(filer->writeSoftPointerId(m_idMainFrame));
  } catch (const FilerStop&) {
    return endSubRecord(reported);
  }
  KRV_YQX_REPORT(filer->writeInt32(kCurrentFormMarker));
  KRV_YQX_REPORT(filer->writeInt32(kRecordVersion));
  KRV_YQX_REPORT(filer->writeBool(m_version110Flag));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_YqxcsecPointRef99::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  assertWriteEnabled();
  AcDbEntity::dwgInFields(filer);
  Adesk::Int32 value = 0;
  KRV_YQX_REPORT(filer->readInt32(&value));
  m_yqxCase = value;
  KRV_YqxcsecPointNumber number = m_pointNumber;
  number.dwgInFields(filer);
  setPointNumber(number);
  AcGePoint3d point = m_point;
  KRV_YQX_REPORT(filer->readPoint3d(&point));
  m_point = point;
  setPointModusFromCString(readText(filer));
  setInclinationModusFromCString(readText(filer));
  value = 0;
  KRV_YQX_REPORT(filer->readInt32(&value));
  m_assCsecNumber = value;
  number = m_refRight;
  number.dwgInFields(filer);
  setReferenceRightPointNumber(number);
  KRV_YqxcsecAddRefInfo info = m_addRight;
  info.dwgInFields(filer);
  setRefRightAddInfo(info);
  number = m_refHeight;
  number.dwgInFields(filer);
  setReferenceHeightPointNumber(number);
  info = m_addHeight;
  info.dwgInFields(filer);
  setRefHeightAddInfo(info);
  for (KRV_YqxcsecPointNumber* point : {&m_pointNumber, &m_refRight, &m_refHeight}) point->takeObjectLink(this);
  try {
    AcDbSoftPointerId id;
    KRV_YQX_STOP(filer->readSoftPointerId(&id));
    m_idMainFrame = id;
    plat::takeLink(this, m_idMainFrame, KRV_YqxmainFrame::desc());
    Adesk::Int32 marker = 0;
    KRV_YQX_REPORT(filer->readInt32(&marker));
    if (marker == kCurrentFormMarker) {
      Adesk::Int32 version = 0;
      KRV_YQX_STOP(filer->readInt32(&version));
      if (version <= 108) krv::base::raiseAssert("ver > 108", kSrc, __LINE__);
      warnOnVersion(version);
      bool flag = false;
      KRV_YQX_STOP(filer->readBool(&flag));
      m_version110Flag = flag;
    } else if (marker != kEndMarker) {
      krv::base::raiseAssert("0", kSrc, __LINE__);
    }
  } catch (const FilerStop&) {
    return endSubRecord(reported);
  }
  check();
  return filer->filerStatus();
}
