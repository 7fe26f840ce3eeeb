// The DWG record of the reinforcement parameters.
#include "KRV_CRcParam.h"

#include "krv_versionwarn.h"
#include "krvb_companion.h"
#include "krvb_filing.h"

#include "filer/dwgfiler.h"
#include "krv_versionrule.h"

namespace {

// Needed because records hold pi minus the hook angle, not the angle itself.
constexpr double kPi = 3.141592653589793;
// 135 degrees in radians, the hook angle given to records before version 603, which do not store a
// usable one.
constexpr double kOldHookAngle = 2.356194490589793;

// One flag for each direction, handed to reportCriticalError, so a failure while reading and one
// while writing are tracked separately.
bool g_dwgInReported = false;
bool g_dwgOutReported = false;

using DwgReader = krv::reinf::DwgItems;

}  // namespace

// DWG data carries no field names, so the position alone tells dwgInFields what a value is. The
// order and width of every write here must match what the reader expects for kCurrentVersion. A
// new field needs a higher version number and a read guarded by that number, or existing drawings
// are read out of step.
Acad::ErrorStatus KRV_CRcParam::dwgOutFields(AcDbDwgFiler* filer) const
{
  try {
    // The version goes first because the reader needs it to decide which of the later fields
    // exist.
    KRV_RC_CHECK(filer->writeInt32(kCurrentVersion));
    KRV_RC_CHECK(filer->writeInt32(kMarker));
    KRV_RC_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(countMode)));
    KRV_RC_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(countModeSub)));
    KRV_RC_CHECK(filer->writeString(prefix.GetString()));
    KRV_RC_CHECK(filer->writeString(countVar.GetString()));
    KRV_RC_CHECK(filer->writeString(suffix.GetString()));
    KRV_RC_CHECK(filer->writeString(prefixSub.GetString()));
    KRV_RC_CHECK(filer->writeString(countVarSub.GetString()));
    KRV_RC_CHECK(filer->writeString(suffixSub.GetString()));
    KRV_RC_CHECK(filer->writeDouble(equalEnd));
    KRV_RC_CHECK(filer->writeDouble(equalMid));
    KRV_RC_CHECK(filer->writeDouble(simEnd));
    KRV_RC_CHECK(filer->writeDouble(simMid));
    KRV_RC_CHECK(filer->writeDouble(subLen));
    KRV_RC_CHECK(filer->writeDouble(sumLenB1B3D1));
    KRV_RC_CHECK(filer->writeDouble(sumLenRest));
    KRV_RC_CHECK(filer->writeDouble(layDist));
    KRV_RC_CHECK(filer->writeDouble(rndLimit));
    KRV_RC_CHECK(filer->writeDouble(maxBarLength));
    // The supplement is stored: the default angle of about 2.618 (150 degrees) is written as about
    // 0.5236 (30 degrees), and the reader subtracts it from pi again.
    KRV_RC_CHECK(filer->writeDouble(kPi - hookAngle));
    // The count comes ahead of the rules so the reader knows how many follow. The rules are sorted
    // by type, which makes equal settings give equal records.
    KRV_RC_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(barsDisplByLayingType.size())));
    for (const auto& rule : barsDisplInTypeOrder()) {
      KRV_RC_CHECK(filer->writeInt32(rule.first));
      KRV_RC_CHECK(filer->writeBoolean(rule.second.drawAllBars));
      KRV_RC_CHECK(filer->writeBoolean(rule.second.drawNoBars));
      for (int count : rule.second.nrBarsDispl) KRV_RC_CHECK(filer->writeInt32(count));
    }
    KRV_RC_CHECK(filer->writeBoolean(drawLenOfBM));
    // With no list in memory a temporary default list is written, because the reader expects a
    // list at this position.
    KRV_RC_CHECK(socList ? socList->dwgOutFields(filer) : KRV_CSoCList().dwgOutFields(filer));
    KRV_RC_CHECK(filer->writeString(soCText4Raster.GetString()));
    KRV_RC_CHECK(filer->writePoint2d(BMGridCell));
    KRV_RC_CHECK(filer->writeBoolean(BMGridOnlySchematic));
    KRV_RC_CHECK(filer->writeString(BMGridLayer.GetString()));
    KRV_RC_CHECK(lolue1045.dwgOutFields(filer));
    KRV_RC_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(usedDIN1045)));
    KRV_RC_CHECK(filer->writeBoolean(linLay2Inside));
    KRV_RC_CHECK(filer->writeBoolean(linLay2InsideCut));
    KRV_RC_CHECK(filer->writeBoolean(B2LockVisible));
    KRV_RC_CHECK(filer->writeBoolean(noPlotMult_0));
    KRV_RC_CHECK(filer->writeBoolean(distOfBarORD));
    KRV_RC_CHECK(filer->writeBoolean(delWithExAll));
    KRV_RC_CHECK(STLIinDWG.dwgOutFields(filer));
    KRV_CViewObject2ARX* viewObject = krv::reinf::CompanionExtensions::viewObject;
    // The view object is called before the size is taken, so count and texts both show the list as
    // it stands after the call. A negative appTextIndex skips the call.
    if (viewObject && appTextIndex >= 0) viewObject->onRcParamTextsWrite();
    KRV_RC_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(appTextList.size())));
    for (const CString& text : appTextList) KRV_RC_CHECK(filer->writeString(text.GetString()));
    KRV_RC_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(norm4Shape)));
    KRV_RC_CHECK(filer->writeBoolean(CPRMShowFrame));
    KRV_RC_CHECK(filer->writeBoolean(CPRMPlotFrame));
    KRV_RC_CHECK(filer->writeDouble(CPRMSupplyLength));
    KRV_RC_CHECK(filer->writeString(text4CPRM.GetString()));
    KRV_RC_CHECK(filer->writeBoolean(CPRM_VE_UseNr));
    KRV_RC_CHECK(filer->writeBoolean(CPRMSumDemerge));
    KRV_RC_CHECK(filer->writeDouble(CPRMAddition));
    KRV_RC_CHECK(filer->writeBoolean(dim4AcuteAngle));
    KRV_RC_CHECK(filer->writeBoolean(posWithShapeId));
    KRV_RC_CHECK(filer->writeBoolean(LL4EndMarker));
    KRV_RC_CHECK(filer->writeBoolean(EMatHook));
    KRV_RC_CHECK(filer->writeBoolean(barNumberAsDiam));
    KRV_RC_CHECK(filer->writeBoolean(partLenRoundDown));
    KRV_RC_CHECK(filer->writeBoolean(hookLenRoundUp));
    KRV_RC_CHECK(filer->writeBoolean(newPosOnEqual));
    KRV_RC_CHECK(filer->writeBoolean(exactIsoNorm));
    KRV_RC_CHECK(filer->writeBool(newLengthRoundMode));
    KRV_RC_CHECK(filer->writeBoolean(hookLenInputExtension));
    KRV_RC_CHECK(filer->writeDouble(minimumDisplayHookLength));
    KRV_RC_CHECK(filer->writeBool(upperCaseForPartLength));
    KRV_RC_CHECK(filer->writeString(dimPreSuffix.GetString()));
    KRV_RC_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(hookLenCalcType)));
    KRV_RC_CHECK(filer->writeBool(showB1HookDim));
    // The extension record goes out through extChunk, which points to it.
    KRV_RC_CHECK(extChunk.dwgOutFields(filer));
    // The same marker as after the version closes the record; the reader consumes it to end at the
    // right position.
    KRV_RC_CHECK(filer->writeInt32(kMarker));
    return filer->filerStatus();
  } catch (...) {
    // No exception may pass into the host's filing code, so it is reported here and turned into a
    // status.
    krv::base::reportCriticalError(g_dwgOutReported);
    return Acad::eNotApplicable;
  }
}

// Reads records of many versions in one pass. Each version test tells whether a field is in the
// record. If it is not, the field either keeps its present value or gets one suited to old
// drawings. Values no longer used are still read, since skipping one would shift all that follow.
// The thresholds describe stored data and must not be moved.
Acad::ErrorStatus KRV_CRcParam::dwgInFields(AcDbDwgFiler* filer)
{
  try {
    DwgReader in{filer};
    const long version = in.int32(__LINE__);
    // Leaves before any parameter is changed. The holder passes this status on, and the host then
    // keeps the record as a proxy.
    if (krv::isNewerVersion(version, kCurrentVersion)) return Acad::eMakeMeProxy;
    krv_warnOnNewVersion(version, kCurrentVersion, L"TekoralB.ARX");
    if (version < 400) extRecord.display152 = 1;
    // Read to move past it; the value is not compared with kMarker.
    in.int32(__LINE__);  // marker

    countMode = static_cast<KRV_CParamEnums::CountMode>(in.int16(__LINE__));
    countModeSub = static_cast<KRV_CParamEnums::CountMode>(in.int16(__LINE__));
    prefix = in.text(__LINE__);
    countVar = in.text(__LINE__);
    suffix = in.text(__LINE__);
    prefixSub = in.text(__LINE__);
    countVarSub = in.text(__LINE__);
    suffixSub = in.text(__LINE__);
    // Records up to version 115 hold two more texts here. They are read and dropped so that simEnd
    // is taken from the right position.
    if (version <= 115) {
      in.text(__LINE__);
      in.text(__LINE__);
    }
    // Before version 600 there was no separate pair for equal bars, so the present values stay,
    // which are 1.0 and 0.5 in a new object.
    if (version >= 600) {
      equalEnd = in.real(__LINE__);
      equalMid = in.real(__LINE__);
    }
    simEnd = in.real(__LINE__);
    simMid = in.real(__LINE__);
    subLen = in.real(__LINE__);
    sumLenB1B3D1 = in.real(__LINE__);
    if (version >= 600) sumLenRest = in.real(__LINE__);
    layDist = in.real(__LINE__);
    rndLimit = in.real(__LINE__);
    // A flag that records up to 599 hold here; read and dropped.
    if (version <= 599) in.boolean(__LINE__);
    if (version >= 114) maxBarLength = in.real(__LINE__);
    // A stored 0.5236 gives 3.1416 - 0.5236 = 2.618. Records before 603 have no such value, so
    // nothing may be read for them here.
    hookAngle = version >= 603 ? kPi - in.real(__LINE__) : kOldHookAngle;

    if (version >= 1200) {
      // The loop also ends when the reader is no longer ok, so a damaged record does not run
      // through its whole stated count.
      const Adesk::Int32 n = in.count(in.int32(__LINE__));
      for (Adesk::Int32 i = 0; i < n && in.ok(); ++i) {
        const auto type = static_cast<KRV_CRcEnums::LayingType>(in.int32(__LINE__));
        BarsDispl rule{};
        rule.drawAllBars = in.boolean(__LINE__);
        rule.drawNoBars = in.boolean(__LINE__);
        for (int& count : rule.nrBarsDispl) count = in.int32(__LINE__);
        // emplace does not replace an entry: if a type occurs twice in the record, its first rule
        // stays.
        barsDisplByLayingType.emplace(type, rule);
      }
    } else if (version >= 112) {
      // Versions 112 to 1199 have a single rule, laid out differently: the first flag, the counts,
      // and the second flag last and only from version 600. It is then given to four laying types,
      // so that they behave alike as they did before rules per type.
      BarsDispl rule{};
      rule.drawAllBars = in.boolean(__LINE__);
      for (int& count : rule.nrBarsDispl) count = in.int32(__LINE__);
      rule.drawNoBars = version >= 600 ? in.boolean(__LINE__) : 0;
      for (auto type : {KRV_CRcEnums::kArrow, KRV_CRcEnums::kSlash, KRV_CRcEnums::kHarp, KRV_CRcEnums::kLinearSection})
        barsDisplByLayingType.emplace(type, rule);
    }
    if (version >= 900) drawLenOfBM = in.boolean(__LINE__);

    // Both branches below use the list, so it has to exist first.
    if (!socList) socList = new KRV_CSoCList();
    if (version >= 1100) {
      KRV_RC_CHECK(socList->dwgInFields(filer, version));
    } else if (version >= 300) {
      // Here the list is a 16-bit count, the names, and the name of the current stage. The names
      // must be added before the last one is read, because getId looks it up in the filled list.
      const int n = in.count(in.int16(__LINE__));
      for (int i = 0; i < n && in.ok(); ++i) socList->add(in.text(__LINE__), 1);
      socList->setCurrentSoC(socList->getId(in.text(__LINE__)));
    }

    if (version >= 900) soCText4Raster = in.text(__LINE__);
    if (version >= 400) {
      AcGePoint2d cell;
      KRV_RC_CHECK(filer->readPoint2d(&cell));
      BMGridCell = cell;
      BMGridOnlySchematic = in.boolean(__LINE__);
      BMGridLayer = in.text(__LINE__);
    }
    if (version >= 402) {
      KRV_RC_CHECK(lolue1045.dwgInFields(filer, version));
      usedDIN1045 = static_cast<DIN1045>(in.int16(__LINE__));
    } else {
      // Older records have no choice of standard. They get the old one, not the constructor's
      // kDIN1045New, so existing drawings do not switch.
      usedDIN1045 = kDIN1045Old;
    }
    linLay2Inside = version >= 501 ? in.boolean(__LINE__) : 0;
    // Before version 804 one flag covered both cases, so the cut follows the first: a version 600
    // record with 1 gives 1 and 1, while version 500 gives 0 and 0.
    linLay2InsideCut = version >= 804 ? in.boolean(__LINE__) : linLay2Inside;

    // Stored texts replace those in memory; without clearing, a second read would append to them.
    // The index of -1 also keeps dwgOutFields from calling the view object.
    appTextList.clear();
    appTextIndex = -1;
    if (version >= 700) B2LockVisible = in.boolean(__LINE__);
    // Set to 0 for old records even if the object held another value.
    noPlotMult_0 = version >= 600 ? in.boolean(__LINE__) : 0;
    if (version >= 601) distOfBarORD = in.boolean(__LINE__);
    if (version >= 800) delWithExAll = in.boolean(__LINE__);
    if (version >= 600) {
      KRV_RC_CHECK(STLIinDWG.dwgInFields(filer));
      const Adesk::Int32 n = in.count(in.int32(__LINE__));
      for (Adesk::Int32 i = 0; i < n && in.ok(); ++i) appTextList.push_back(in.text(__LINE__));
    }

    if (version >= 700) {
      norm4Shape = static_cast<KRV_CParamEnums::Norm4Shape>(in.int16(__LINE__));
      CPRMShowFrame = in.boolean(__LINE__);
    }
    if (version >= 900) CPRMPlotFrame = in.boolean(__LINE__);
    if (version >= 700) CPRMSupplyLength = in.real(__LINE__);
    if (version >= 1004) text4CPRM = in.text(__LINE__);
    if (version >= 705) {
      CPRM_VE_UseNr = in.boolean(__LINE__);
      // For records of versions 705 to 1099 with this setting on, the user is told that it now has
      // a narrower effect.
      if (version < 1100 && CPRM_VE_UseNr == 1) warnDisplayChanged();
    }
    if (version >= 706) CPRMSumDemerge = in.boolean(__LINE__);
    // Versions 707 to 806 hold a flag and a real here that are dropped. From 807 on, CPRMAddition
    // is read instead.
    if (version >= 707 && version <= 806) {
      in.boolean(__LINE__);
      in.real(__LINE__);
    }
    if (version >= 807) CPRMAddition = in.real(__LINE__);
    // Off for older records although a new object starts with 1, so their dimensions are not
    // treated in the newer way.
    dim4AcuteAngle = version >= 704 ? in.boolean(__LINE__) : 0;
    if (version >= 711) {
      posWithShapeId = in.boolean(__LINE__);
      LL4EndMarker = in.boolean(__LINE__);
    }
    if (version >= 712) EMatHook = in.boolean(__LINE__);
    if (version >= 900) {
      barNumberAsDiam = in.boolean(__LINE__);
      partLenRoundDown = in.boolean(__LINE__);
      hookLenRoundUp = in.boolean(__LINE__);
    }
    if (version >= 903) newPosOnEqual = in.boolean(__LINE__);
    if (version >= 1000) exactIsoNorm = in.boolean(__LINE__);
    newLengthRoundMode = version >= 1005 ? in.boolValue(__LINE__) : false;
    if (version >= 1100) {
      hookLenInputExtension = in.boolean(__LINE__);
      minimumDisplayHookLength = in.real(__LINE__);
      upperCaseForPartLength = in.boolValue(__LINE__);
      dimPreSuffix = in.text(__LINE__);
    } else {
      // Records before 1100 get these values, not the defaults: upper case is true here but false
      // in a new object. dimPreSuffix is left as it is.
      hookLenInputExtension = 0;
      minimumDisplayHookLength = 0.0;
      upperCaseForPartLength = true;
    }
    // There are three cases: from 1106 the type is stored, below 1100 the old calculation applies,
    // and versions 1100 to 1105 keep the value already in the object.
    if (version >= 1106)
      hookLenCalcType = static_cast<KRV_CBarEndParameters::HookLenCalcType>(in.int16(__LINE__));
    else if (version < 1100)
      hookLenCalcType = KRV_CBarEndParameters::kHookLenCalcOld;
    if (version >= 1200) showB1HookDim = in.boolValue(__LINE__);

    KRV_RC_CHECK(extChunk.dwgInFields(filer));
    extRecord.clearReserved();
    // Records before 1100 carry this setting in the extension record. The test must follow the
    // chunk read, and it overrides the 0 assigned further up.
    if (version < 1100 && extRecord.hookLenInCM != 0) hookLenInputExtension = 1;
    in.int32(__LINE__);  // end marker
    // Marks the parameters as initialised, so instance() does not ask the companion application to
    // set them up again.
    initDone = 1;
    return filer->filerStatus();
  } catch (const krv::reinf::BadRecord&) {
    // The filer gets the error as well, so code that checks the filer and not the returned value
    // sees the failure too.
    filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    return Acad::eDwgObjectImproperlyRead;
  } catch (...) {
    krv::base::reportCriticalError(g_dwgInReported);
    return Acad::eDwgObjectImproperlyRead;
  }
}
