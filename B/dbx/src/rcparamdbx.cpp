// The reinforcement parameters: defaults and the rules derived from them.
#include "KRV_CRcParam.h"

#include "krvb_resources.h"

#include <algorithm>

namespace {
// Supply lengths up to this size count as not set, so rounding noise around zero does not become a
// bar length.
constexpr double kVeLengthEps = 2.220446049250313e-10;
}

// One parameter set per drawing. instance() fills a slot on the first request and destroy()
// deletes the object, so pointers handed out earlier must not be kept beyond that.
KRV_CDocDataP<KRV_CRcParam*> KRV_CRcParam::ms_pInstance;

// Both readers call this right after the extension chunk is read, so reserved values from a stored
// record are not carried into the next save.
void KRV_CRcParam::ExtRecord::clearReserved()
{
  reserved0 = 0;
  loLue.m_Reserved = 0;
  reserved52 = reserved60 = reserved68 = reserved76 = reserved84 = 0;
  reserved92[0] = reserved92[1] = reserved92[2] = 0;
  reserved108 = reserved116 = reserved124 = reserved132 = 0;
}

// These defaults also serve as fallback when an old record is read: the readers skip many fields
// that a version did not have yet, and the value set here then stays. Changing a default therefore
// also changes how old drawings come in.
KRV_CRcParam::KRV_CRcParam()
    : countMode(KRV_CParamEnums::kNumeric),
      countModeSub(KRV_CParamEnums::kNumeric),
      prefix(L""),
      countVar(L"1"),
      suffix(L""),
      prefixSub(L"."),
      countVarSub(L"1"),
      suffixSub(L""),
      equalEnd(1.0),
      equalMid(0.5),
      simEnd(5.0),
      simMid(1.0),
      subLen(1.0),
      sumLenB1B3D1(1.0),
      sumLenRest(1.0),
      layDist(0.5),
      rndLimit(0.1),
      maxBarLength(18.0),
      hookAngle(3.141592653589793 - 0.523598776),
      hookLenInputExtension(0),
      minimumDisplayHookLength(0.0),
      drawLenOfBM(0),
      soCText4Raster(krv_loadResString(krv::reinf::kIdsStageCaption, CString(L"Bauteil:"))),
      BMGridCell(4.0, 3.0),
      BMGridLayer(L"T__STST"),
      BMGridOnlySchematic(0),
      usedDIN1045(kDIN1045New),
      linLay2Inside(1),
      linLay2InsideCut(1),
      B2LockVisible(1),
      noPlotMult_0(0),
      distOfBarORD(0),
      delWithExAll(1),
      norm4Shape(KRV_CParamEnums::kLetterCodes),
      CPRMShowFrame(1),
      CPRMPlotFrame(0),
      CPRMSupplyLength(0.0),
      text4CPRM(L"lfdm"),
      CPRM_VE_UseNr(0),
      CPRMSumDemerge(0),
      CPRMAddition(20.0),
      dim4AcuteAngle(1),
      posWithShapeId(0),
      LL4EndMarker(0),
      EMatHook(0),
      barNumberAsDiam(0),
      exactIsoNorm(0),
      partLenRoundDown(1),
      hookLenRoundUp(1),
      newPosOnEqual(0),
      newLengthRoundMode(true),
      upperCaseForPartLength(false),
      dimPreSuffix(L"-"),
      showB1HookDim(false),
      extChunk(&extRecord),
      initDone(0),
      appTextIndex(-1),
      socList(new KRV_CSoCList()),
      hookLenCalcType(KRV_CBarEndParameters::kHookLenCalc0)
{
}

// The stage list is owned by this object; the readers create one if the pointer is null.
KRV_CRcParam::~KRV_CRcParam() { delete socList; }

// The new object is not entered in ms_pInstance, so instance() never returns it and the caller
// alone decides how long it lives.
std::unique_ptr<KRV_CRcParam> KRV_CRcParam::detached() { return std::unique_ptr<KRV_CRcParam>(new KRV_CRcParam()); }

// Asking for a type without a rule adds the default rule to the map, so a mere lookup can add an
// entry to the next saved record.
KRV_CRcParam::BarsDispl& KRV_CRcParam::displayRule(KRV_CRcEnums::LayingType type)
{
  auto it = barsDisplByLayingType.find(type);
  if (it == barsDisplByLayingType.end()) it = barsDisplByLayingType.emplace(type, BarsDispl{1, 0, {2, 2, 2}}).first;
  return it->second;
}

// With the default supply length 0.0 the result is maxBarLength, 18.0 by default; a supply length
// of 12.0 would give 12.0.
double KRV_CRcParam::getMaxVeBarLength() const
{
  return CPRMSupplyLength > kVeLengthEps ? CPRMSupplyLength : maxBarLength;
}

// Returns a sorted copy, so the written records do not depend on the map's own order. Types are
// unique keys, so comparing them alone settles the order.
std::vector<std::pair<KRV_CRcEnums::LayingType, KRV_CRcParam::BarsDispl>> KRV_CRcParam::barsDisplInTypeOrder() const
{
  std::vector<std::pair<KRV_CRcEnums::LayingType, BarsDispl>> rules(barsDisplByLayingType.begin(),
                                                                   barsDisplByLayingType.end());
  std::sort(rules.begin(), rules.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return rules;
}
