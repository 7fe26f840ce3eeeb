// The DXF record of the reinforcement parameters, read in the written order,
// each field under its writer's code.
#include "KRV_CRcParam.h"

#include "krv_versionwarn.h"
#include "krvb_companion.h"
#include "krvb_filing.h"

#include "filer/dxffiler.h"

namespace {

using krv::base::kInt16OrTwin;

// Used to turn the hook angle into the stored supplement and back.
constexpr double kPi = 3.141592653589793;

// 135 degrees, for records before version 603; the DWG reader uses the same value, so both formats
// load old drawings alike.
constexpr double kOldHookAngle = 2.356194490589793;

// Handed to finitePair as the text for a grid cell with an infinite or undefined coordinate.
const wchar_t* const kNotFiniteCell = L"\nError: the barmark grid cell of the parameters is not finite";

// Kept apart for reading and writing, and apart from the DWG flags.
bool g_dxfInReported = false;
bool g_dxfOutReported = false;

}  // namespace

// Writes the fields in the DWG order, but each with a group code. Many neighbours share a code, so
// the code alone does not identify a field and the order still matters. Changes here must be made
// in dxfInFields as well, under a new version number.
Acad::ErrorStatus KRV_CRcParam::dxfOutFields(AcDbDxfFiler* filer) const
{
  try {
    KRV_RC_CHECK(filer->writeInt32(AcDb::kDxfInt32, kCurrentVersion));
    KRV_RC_CHECK(filer->writeInt32(AcDb::kDxfInt32, kMarker));
    KRV_RC_CHECK(filer->writeBoolean(AcDb::kDxfInt16, countMode));
    KRV_RC_CHECK(filer->writeBoolean(AcDb::kDxfInt16, countModeSub));
    // The order in the braces is the order in the record. Pointers are used so that the strings
    // are not copied into the list.
    for (const CString* text : {&prefix, &countVar, &suffix, &prefixSub, &countVarSub, &suffixSub})
      KRV_RC_CHECK(filer->writeString(AcDb::kDxfText, text->GetString()));
    // The hook angle comes last in this run, as pi minus the angle, which is where the reader
    // undoes it.
    for (double value : {equalEnd, equalMid, simEnd, simMid, subLen, sumLenB1B3D1, sumLenRest, layDist, rndLimit,
                         maxBarLength, kPi - hookAngle})
      KRV_RC_CHECK(filer->writeDouble(AcDb::kDxfReal, value));
    // The count is taken from the map itself and the rules from its sorted copy, so both have the
    // same number of entries.
    KRV_RC_CHECK(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(barsDisplByLayingType.size())));
    for (const auto& rule : barsDisplInTypeOrder()) {
      KRV_RC_CHECK(filer->writeBoolean(AcDb::kDxfInt32, rule.first));
      KRV_RC_CHECK(filer->writeBoolean(AcDb::kDxfInt16, rule.second.drawAllBars));
      KRV_RC_CHECK(filer->writeBoolean(AcDb::kDxfInt16, rule.second.drawNoBars));
      for (int count : rule.second.nrBarsDispl) KRV_RC_CHECK(filer->writeInt32(AcDb::kDxfInt32, count));
    }
    KRV_RC_CHECK(filer->writeBoolean(AcDb::kDxfBool, drawLenOfBM));
    // A temporary default list stands in for a null pointer, so the list section is present in the
    // record either way.
    KRV_RC_CHECK(socList ? socList->dxfOutFields(filer) : KRV_CSoCList().dxfOutFields(filer));
    KRV_RC_CHECK(filer->writeString(AcDb::kDxfText, soCText4Raster.GetString()));
    // The cell is written as two separate reals, x before y, which the reader takes back as a
    // pair.
    KRV_RC_CHECK(filer->writeDouble(AcDb::kDxfReal, BMGridCell.x));
    KRV_RC_CHECK(filer->writeDouble(AcDb::kDxfReal, BMGridCell.y));
    KRV_RC_CHECK(filer->writeBoolean(AcDb::kDxfInt16, BMGridOnlySchematic));
    KRV_RC_CHECK(filer->writeString(AcDb::kDxfText, BMGridLayer.GetString()));
    KRV_RC_CHECK(lolue1045.dxfOutFields(filer));
    KRV_RC_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(usedDIN1045)));
    for (int flag : {linLay2Inside, linLay2InsideCut, B2LockVisible, noPlotMult_0, distOfBarORD, delWithExAll})
      KRV_RC_CHECK(filer->writeBoolean(AcDb::kDxfInt16, flag));
    KRV_RC_CHECK(STLIinDWG.dxfOutFields(filer));
    // Called ahead of the count, so that the count and the texts after it describe the same state
    // of the list.
    if (KRV_CViewObject2ARX* viewObject = krv::reinf::CompanionExtensions::viewObject)
      viewObject->onRcParamTextsWrite();
    KRV_RC_CHECK(filer->writeInt32(AcDb::kDxfInt16, static_cast<Adesk::Int32>(appTextList.size())));
    for (const CString& text : appTextList) KRV_RC_CHECK(filer->writeString(AcDb::kDxfText, text.GetString()));
    KRV_RC_CHECK(filer->writeBoolean(AcDb::kDxfInt16, norm4Shape));
    KRV_RC_CHECK(filer->writeBoolean(AcDb::kDxfBool, CPRMShowFrame));
    KRV_RC_CHECK(filer->writeBoolean(AcDb::kDxfBool, CPRMPlotFrame));
    KRV_RC_CHECK(filer->writeDouble(AcDb::kDxfReal, CPRMSupplyLength));
    KRV_RC_CHECK(filer->writeString(AcDb::kDxfText, text4CPRM.GetString()));
    KRV_RC_CHECK(filer->writeBoolean(AcDb::kDxfBool, CPRM_VE_UseNr));
    KRV_RC_CHECK(filer->writeBoolean(AcDb::kDxfBool, CPRMSumDemerge));
    KRV_RC_CHECK(filer->writeDouble(AcDb::kDxfReal, CPRMAddition));
    // The round mode is cast to int because the entries of a braced list in a range loop must all
    // have one type. The order must match the single reads in dxfInFields.
    for (int flag : {dim4AcuteAngle, posWithShapeId, LL4EndMarker, EMatHook, barNumberAsDiam, partLenRoundDown,
                     hookLenRoundUp, newPosOnEqual, exactIsoNorm, static_cast<int>(newLengthRoundMode),
                     hookLenInputExtension})
      KRV_RC_CHECK(filer->writeBoolean(AcDb::kDxfBool, flag));
    KRV_RC_CHECK(filer->writeDouble(AcDb::kDxfReal, minimumDisplayHookLength));
    KRV_RC_CHECK(filer->writeBoolean(AcDb::kDxfBool, upperCaseForPartLength));
    KRV_RC_CHECK(filer->writeString(AcDb::kDxfText, dimPreSuffix.GetString()));
    KRV_RC_CHECK(filer->writeBoolean(AcDb::kDxfInt16, hookLenCalcType));
    KRV_RC_CHECK(filer->writeBoolean(AcDb::kDxfBool, showB1HookDim));
    KRV_RC_CHECK(extChunk.dxfOutFields(filer));
    // Closes the record after the extension chunk; the reader takes this group last.
    KRV_RC_CHECK(filer->writeInt32(AcDb::kDxfInt32, kMarker));
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dxfOutReported);
    return Acad::eNotApplicable;
  }
}

// Follows the same version steps as the DWG reader, with the group code passed along to most
// reads. Fields that current records no longer have are taken with older(), which is given no
// code. The parameters are filled in place, so a read that stops midway leaves the fields read up
// to then changed.
Acad::ErrorStatus KRV_CRcParam::dxfInFields(AcDbDxfFiler* filer)
{
  try {
    krv::reinf::DxfGroups in(filer, krv::reinf::kSrcRcParam);
    long version = 0;
    // The version is settled before any parameter is touched. Any status but eOk is returned as it
    // is, and the holder looks for eMakeMeProxy in it.
    const Acad::ErrorStatus versionRead =
        in.version(version, static_cast<long>(kCurrentVersion), AcDb::kDxfInt32, __LINE__);
    if (versionRead != Acad::eOk) return versionRead;
    krv_warnOnNewVersion(version, kCurrentVersion, L"TekoralB.ARX");
    if (version < 400) extRecord.display152 = 1;
    // The marker group is stepped over without comparing its value.
    in.next(AcDb::kDxfInt32, __LINE__);  // marker

    countMode = static_cast<KRV_CParamEnums::CountMode>(in.int32(kInt16OrTwin, __LINE__));
    countModeSub = static_cast<KRV_CParamEnums::CountMode>(in.int32(kInt16OrTwin, __LINE__));
    prefix = in.text(AcDb::kDxfText, __LINE__);
    countVar = in.text(AcDb::kDxfText, __LINE__);
    suffix = in.text(AcDb::kDxfText, __LINE__);
    prefixSub = in.text(AcDb::kDxfText, __LINE__);
    countVarSub = in.text(AcDb::kDxfText, __LINE__);
    suffixSub = in.text(AcDb::kDxfText, __LINE__);
    if (version <= 115) {
      // Two groups of records up to 115 with no field today; taken so that simEnd gets its own
      // group.
      in.older(__LINE__);
      in.older(__LINE__);
    }
    if (version >= 600) {
      equalEnd = in.real(AcDb::kDxfReal, __LINE__);
      equalMid = in.real(AcDb::kDxfReal, __LINE__);
    }
    simEnd = in.real(AcDb::kDxfReal, __LINE__);
    simMid = in.real(AcDb::kDxfReal, __LINE__);
    subLen = in.real(AcDb::kDxfReal, __LINE__);
    sumLenB1B3D1 = in.real(AcDb::kDxfReal, __LINE__);
    if (version >= 600) sumLenRest = in.real(AcDb::kDxfReal, __LINE__);
    layDist = in.real(AcDb::kDxfReal, __LINE__);
    rndLimit = in.real(AcDb::kDxfReal, __LINE__);
    // One more dropped group, present up to version 599 between rndLimit and the bar length.
    if (version <= 599) in.older(__LINE__);
    if (version >= 114) maxBarLength = in.real(AcDb::kDxfReal, __LINE__);
    // The stored supplement is turned back: 0.5236 becomes 2.618. A record before 603 has no group
    // for it, so none is taken.
    hookAngle = version >= 603 ? kPi - in.real(AcDb::kDxfReal, __LINE__) : kOldHookAngle;

    if (version >= 1200) {
      const int n = in.int32(AcDb::kDxfInt32, __LINE__);
      // The callback handles one entry and has to take all of its groups: type, two flags and the
      // counts. Taking fewer would make the next entry start in the wrong place.
      in.entries(n, AcDb::kDxfInt32, __LINE__, [&](Adesk::Int64) {
        const auto type = static_cast<KRV_CRcEnums::LayingType>(in.int32(AcDb::kDxfInt32, __LINE__));
        BarsDispl rule{};
        rule.drawAllBars = in.int32(kInt16OrTwin, __LINE__);
        rule.drawNoBars = in.int32(kInt16OrTwin, __LINE__);
        for (int& count : rule.nrBarsDispl) count = in.int32(AcDb::kDxfInt32, __LINE__);
        // The first rule for a type wins, since emplace leaves an existing entry alone.
        barsDisplByLayingType.emplace(type, rule);
      });
    } else if (version >= 112) {
      // The one rule of older records.
      const auto older16 = [&](int line) { return static_cast<Adesk::Int16>(krv::reinf::groupInt(in.older(line))); };
      // The values are narrowed to 16 bits, so a group holding 65535 is taken as -1. The second
      // flag comes after the counts here, unlike in newer records, and is 0 before version 600.
      BarsDispl rule{};
      rule.drawAllBars = older16(__LINE__);
      for (int& count : rule.nrBarsDispl) count = older16(__LINE__);
      rule.drawNoBars = version >= 600 ? older16(__LINE__) : 0;
      // The single rule is copied to these four laying types; others get theirs from displayRule()
      // when first asked for.
      for (auto type : {KRV_CRcEnums::kArrow, KRV_CRcEnums::kSlash, KRV_CRcEnums::kHarp, KRV_CRcEnums::kLinearSection})
        barsDisplByLayingType.emplace(type, rule);
    }
    if (version >= 900) drawLenOfBM = in.int32(AcDb::kDxfBool, __LINE__);

    if (version >= 1100) {
      // The list is created only if the record has something to put into it.
      if (!socList) socList = new KRV_CSoCList();
      KRV_RC_CHECK(socList->dxfInFields(filer, static_cast<int>(version)));
    } else if (version >= 300 && version <= 999) {
      // The stage names of older records.
      const int n = static_cast<Adesk::Int16>(krv::reinf::groupInt(in.older(__LINE__)));
      if (!socList) socList = new KRV_CSoCList();
      // The names are added first, because the group after them holds the name of the current
      // stage and getId needs the filled list to find it.
      in.olderEntries(n, krv::base::EntryKind::Text, __LINE__,
                      [&](Adesk::Int64) { socList->add(krv::reinf::groupText(in.older(__LINE__)), 1); });
      socList->setCurrentSoC(socList->getId(krv::reinf::groupText(in.older(__LINE__))));
    }

    if (version >= 900) soCText4Raster = in.text(AcDb::kDxfText, __LINE__);
    if (version >= 400) {
      // The old cell is cleared before reading, so its coordinates cannot mix with those of the
      // record.
      BMGridCell.set(0.0, 0.0);
      // A false result alone does not end the read. Only when the reader has failed too is the
      // filer's status returned; otherwise the record goes on with the next field.
      if (!in.finitePair(BMGridCell, AcDb::kDxfReal, kNotFiniteCell, __LINE__) && in.failed())
        return filer->filerStatus();
      BMGridOnlySchematic = in.int32(kInt16OrTwin, __LINE__);
      BMGridLayer = in.text(AcDb::kDxfText, __LINE__);
    }
    if (version >= 402) {
      KRV_RC_CHECK(lolue1045.dxfInFields(filer, version));
      usedDIN1045 = static_cast<DIN1045>(in.int16(AcDb::kDxfInt16, __LINE__));
    } else {
      // Drawings from before version 402 stay with the old standard, although new parameters start
      // with the new one.
      usedDIN1045 = kDIN1045Old;
    }
    linLay2Inside = version >= 501 ? in.int32(kInt16OrTwin, __LINE__) : 0;
    // A record before 804 has no flag for the cut, so it takes over the value just read for
    // linLay2Inside.
    linLay2InsideCut = version >= 804 ? in.int32(kInt16OrTwin, __LINE__) : linLay2Inside;

    if (version >= 700) B2LockVisible = in.int32(kInt16OrTwin, __LINE__);
    // The stored texts replace those in memory; a record without texts
    // leaves none.
    appTextList.clear();
    // All these groups belong together from version 600 on; the two inner tests cover flags added
    // between them later.
    if (version >= 600) {
      noPlotMult_0 = in.int32(kInt16OrTwin, __LINE__);
      if (version >= 601) distOfBarORD = in.int32(kInt16OrTwin, __LINE__);
      if (version >= 800) delWithExAll = in.int32(kInt16OrTwin, __LINE__);
      KRV_RC_CHECK(STLIinDWG.dxfInFields(filer));
      const int n = in.int32(kInt16OrTwin, __LINE__);
      // The list was emptied above, so after this it holds the texts of the record in their stored
      // order.
      in.entries(n, AcDb::kDxfText, __LINE__,
                 [&](Adesk::Int64) { appTextList.push_back(in.text(AcDb::kDxfText, __LINE__)); });
      // Called once the texts are in place, and also when the count is 0, so the view object can
      // react to the new list.
      if (KRV_CViewObject2ARX* viewObject = krv::reinf::CompanionExtensions::viewObject)
        viewObject->onRcParamTextsRead();
    } else {
      noPlotMult_0 = 0;
    }

    if (version >= 700) {
      norm4Shape = static_cast<KRV_CParamEnums::Norm4Shape>(in.int32(kInt16OrTwin, __LINE__));
      CPRMShowFrame = in.int32(AcDb::kDxfBool, __LINE__);
    }
    if (version >= 900) CPRMPlotFrame = in.int32(AcDb::kDxfBool, __LINE__);
    if (version >= 700) CPRMSupplyLength = in.real(AcDb::kDxfReal, __LINE__);
    if (version >= 1004) text4CPRM = in.text(AcDb::kDxfText, __LINE__);
    if (version >= 705) {
      CPRM_VE_UseNr = in.int32(AcDb::kDxfBool, __LINE__);
      // A stored 1 from versions 705 to 1099 was set under the earlier meaning, so the user is
      // notified.
      if (version < 1100 && CPRM_VE_UseNr == 1) warnDisplayChanged();
    }
    if (version >= 706) CPRMSumDemerge = in.int32(AcDb::kDxfBool, __LINE__);
    if (version >= 707 && version <= 806) {
      // Two groups that exist in versions 707 to 806 only and have no field any more.
      in.older(__LINE__);
      in.older(__LINE__);
    }
    if (version >= 807) CPRMAddition = in.real(AcDb::kDxfReal, __LINE__);
    // Old records get 0, not the constructor's 1, so that opening a drawing does not change its
    // dimensions.
    dim4AcuteAngle = version >= 704 ? in.int32(AcDb::kDxfBool, __LINE__) : 0;
    if (version >= 711) {
      posWithShapeId = in.int32(AcDb::kDxfBool, __LINE__);
      LL4EndMarker = in.int32(AcDb::kDxfBool, __LINE__);
    }
    if (version >= 712) EMatHook = in.int32(AcDb::kDxfBool, __LINE__);
    if (version >= 900) {
      barNumberAsDiam = in.int32(AcDb::kDxfBool, __LINE__);
      partLenRoundDown = in.int32(AcDb::kDxfBool, __LINE__);
      hookLenRoundUp = in.int32(AcDb::kDxfBool, __LINE__);
    }
    if (version >= 903) newPosOnEqual = in.int32(AcDb::kDxfBool, __LINE__);
    if (version >= 900) exactIsoNorm = in.int32(AcDb::kDxfBool, __LINE__);
    // Records before 1005 do not use the newer rounding, though new parameters do.
    newLengthRoundMode = version >= 1005 ? in.int32(AcDb::kDxfBool, __LINE__) != 0 : false;
    if (version >= 1100) {
      // Any non-zero value becomes 1, so the field holds just 0 or 1 after a DXF read.
      hookLenInputExtension = in.int32(AcDb::kDxfBool, __LINE__) != 0 ? 1 : 0;
      minimumDisplayHookLength = in.real(AcDb::kDxfReal, __LINE__);
      upperCaseForPartLength = in.int32(AcDb::kDxfBool, __LINE__) != 0;
      dimPreSuffix = in.text(AcDb::kDxfText, __LINE__);
    } else {
      hookLenInputExtension = 0;
      minimumDisplayHookLength = 0.0;
      upperCaseForPartLength = true;
    }
    // A version 1103 record, for example, meets neither condition, so the type already in the
    // object stays; below 1100 the old calculation is set.
    if (version >= 1106)
      hookLenCalcType = static_cast<KRV_CBarEndParameters::HookLenCalcType>(in.int32(kInt16OrTwin, __LINE__));
    else if (version < 1100)
      hookLenCalcType = KRV_CBarEndParameters::kHookLenCalcOld;
    if (version >= 1200) showB1HookDim = in.int32(AcDb::kDxfBool, __LINE__) != 0;

    // The chunk fills extRecord, and the reserved parts are zeroed directly after it. The other
    // order would let the stored values back in.
    in.chunk(extChunk, __LINE__);
    extRecord.clearReserved();
    in.next(AcDb::kDxfInt32, __LINE__);  // end marker
    // From here on instance() treats the parameters as initialised and leaves them to this record.
    initDone = 1;
    return filer->filerStatus();
  } catch (...) {
    // Every exception ends here, so none reaches the host; the caller gets eNotApplicable.
    krv::base::reportCriticalError(g_dxfInReported);
    return Acad::eNotApplicable;
  }
}
