/*
 * Keeps the drawing-wide reinforcement settings as plain fields and hands them out through small
 * inline accessors. The constructor is private and copying is deleted, so code elsewhere gets its
 * object from the static functions: instance to read, instanceNc to change, detached for
 * parameters that belong to no drawing. The inline setters store their value and do nothing more,
 * so range checks, write checks and redrawing are up to the caller. The four filer members carry
 * the state to and from the drawing. One group of switches travels as a raw block, whose byte
 * layout is held in place by the assertions at the end.
 */
#pragma once
// The reinforcement parameters of one drawing: numbering of positions,
// tolerances, rounding and length limits, hooks, barmark grids, detail
// frames, stages of construction, lap lengths, the drawing's bar diameters
// and further switches. One object per drawing database, created on first
// use and filed inside the holder KRV_CDictRcParam.
#include "tekoralb_export.h"

#include "KRV_CBarEndParameters.h"
#include "KRV_CLoLue1045.h"
#include "KRV_CParamEnums.h"
#include "KRV_CRcEnums.h"
#include "KRV_CSTLIinDWG.h"
#include "KRV_CSoCList.h"
#include "KRV_CMDIDataManager.h"
#include "krvrxuti_dbx.h"

#include "acadstrc.h"
#include "ge/gepnt2d.h"
#include "win/cstring.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class AcDbDatabase;
class AcDbDwgFiler;
class AcDbDxfFiler;

// Lap-length settings after an older design code.
struct TEKORALB_EXPORT KRV_CLoLue {
  Adesk::Int32 m_Values[7] = {1, 1, 2, 2, 1, 3, 1};
  // Brings the seven integers from 28 to 32 bytes, so that m_Factor starts on an 8-byte boundary
  // without implicit padding. The struct lies inside the raw extension record, where padding would
  // be filed with unspecified content.
  Adesk::Int32 m_Reserved = 0;
  double m_Factor = 1.0;
};

class TEKORALB_EXPORT KRV_CRcParam {
public:
  // Design-code variant in use.
  enum DIN1045 : int {
    kDIN1045Old = 0,
    kDIN1045New = 1,
  };

  // How the bars of a laying type are displayed.
  struct BarsDispl {
    // Filled by brace lists in member order: {1, 0, 2, 2, 2} gives drawAllBars 1, drawNoBars 0 and
    // 2 in each element of nrBarsDispl. Reordering the members changes what such a list means.
    int drawAllBars;
    int drawNoBars;
    int nrBarsDispl[3];
  };

  // Further switches, filed byte for byte as one chunk of 144 bytes.
  struct ExtRecord {
    // Only integers and doubles may live in this record, since a string or pointer would not
    // survive being filed as bytes. A new switch has to take over a reserved word; inserting a
    // member shifts the ones behind it, and older drawings would then be read into the wrong
    // fields.
    Adesk::Int32 reserved0 = 0;
    Adesk::Int32 arrowUpdate = 0;
    // Starts at byte 8, after two 4-byte words, and ends before byte 48. It contains a double, so
    // its start must stay a multiple of 8.
    KRV_CLoLue loLue;
    Adesk::Int32 S1NewCount = 0;
    Adesk::Int32 reserved52 = 0;
    Adesk::Int32 dispBV3Diam0 = 1;
    Adesk::Int32 reserved60 = 0;
    Adesk::Int32 noExtractPlot = 0;
    Adesk::Int32 reserved68 = 0;
    Adesk::Int32 useAxisLength = 0;
    Adesk::Int32 reserved76 = 0;
    Adesk::Int32 display152 = 0;
    Adesk::Int32 reserved84 = 0;
    Adesk::Int32 oldTBAlign = 1;
    // Three words covering bytes 92 to 103, which puts LLUnderTB at 104.
    Adesk::Int32 reserved92[3] = {0, 0, 0};
    Adesk::Int32 LLUnderTB = 0;
    Adesk::Int32 reserved108 = 0;
    Adesk::Int32 VEOptimizeNew = 0;
    Adesk::Int32 reserved116 = 0;
    Adesk::Int32 regenRaster = 1;
    Adesk::Int32 reserved124 = 0;
    Adesk::Int32 hookLenInCM = 1;
    // Fills bytes 132 to 135, so the double behind it starts at 136 and the record ends at 144
    // without padding in between or at the tail.
    Adesk::Int32 reserved132 = 0;
    double stVarTolLengthInM = 0.01;

    // Reserved words carry no value: written as zero, ignored when read.
    void clearReserved();
  };

  static constexpr Adesk::Int32 kCurrentVersion = 1200;
  static constexpr Adesk::Int32 kMarker = 12345663;

  // Public because the unique_ptr answered by detached deletes its object from outside the class.
  ~KRV_CRcParam();
  // A member-wise copy would leave two objects holding the same socList pointer.
  KRV_CRcParam(const KRV_CRcParam&) = delete;
  // Parameters of no drawing, as a new drawing's: what an erased holder's
  // record is read into (KRV_CDictRcParam::dwgInFields).
  static std::unique_ptr<KRV_CRcParam> detached();
  KRV_CRcParam& operator=(const KRV_CRcParam&) = delete;

  // Per-drawing access (db null: the working database).
  static const KRV_CRcParam* instance(AcDbDatabase* db);
  // Also needed for some plain queries: the display-rule getters and getSTLIinDWG are not const
  // and cannot be called on the pointer from instance.
  static KRV_CRcParam* instanceNc(AcDbDatabase* db);
  // Marks the parameters initialised and puts the drawing's dictionary
  // entries in order.
  void init(AcDbDatabase* db);
  // Deletes the working database's parameters.
  static void destroy();
  // The inline setters do not call this, so code that wants the check has to make it before
  // changing a value.
  static void assertWriteEnabled();
  // The once-per-drawing notice on the changed display of distribution bars.
  static void warnDisplayChanged();

  // A DWG filer delivers values in sequence without names, so the reads must match the writes of
  // dwgOutFields in order and type. A field added to one needs its counterpart in the other, with
  // a version test for older records.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  // Being const, the writer cannot go through displayRule, which may add an entry;
  // barsDisplInTypeOrder gives it the rules without changing the map.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

  // Count mode, prefix, count variable and suffix exist twice. The members ending in Sub form an
  // independent second set, and setting one set leaves the other as it was.
  KRV_CParamEnums::CountMode getCountMode() const { return countMode; }
  void setCountMode(KRV_CParamEnums::CountMode v) { countMode = v; }
  KRV_CParamEnums::CountMode getCountModeSub() const { return countModeSub; }
  void setCountModeSub(KRV_CParamEnums::CountMode v) { countModeSub = v; }
  // Answers a reference to the field itself: it shows later changes by setPrefix and dies with the
  // object. Take a copy to keep the text longer.
  const CString& getPrefix() const { return prefix; }
  void setPrefix(const CString& v) { prefix = v; }
  const CString& getCountVar() const { return countVar; }
  void setCountVar(const CString& v) { countVar = v; }
  const CString& getSuffix() const { return suffix; }
  void setSuffix(const CString& v) { suffix = v; }
  const CString& getPrefixSub() const { return prefixSub; }
  void setPrefixSub(const CString& v) { prefixSub = v; }
  const CString& getCountVarSub() const { return countVarSub; }
  void setCountVarSub(const CString& v) { countVarSub = v; }
  const CString& getSuffixSub() const { return suffixSub; }
  void setSuffixSub(const CString& v) { suffixSub = v; }

  double getEqualEnd() const { return equalEnd; }
  void setEqualEnd(double v) { equalEnd = v; }
  double getEqualMid() const { return equalMid; }
  void setEqualMid(double v) { equalMid = v; }
  double getSimEnd() const { return simEnd; }
  void setSimEnd(double v) { simEnd = v; }
  double getSimMid() const { return simMid; }
  void setSimMid(double v) { simMid = v; }
  double getSubLen() const { return subLen; }
  void setSubLen(double v) { subLen = v; }
  double getSumLenB1B3D1() const { return sumLenB1B3D1; }
  void setSumLenB1B3D1(double v) { sumLenB1B3D1 = v; }
  double getSumLenRest() const { return sumLenRest; }
  void setSumLenRest(double v) { sumLenRest = v; }
  double getLayDist() const { return layDist; }
  void setLayDist(double v) { layDist = v; }
  double getRndLimit() const { return rndLimit; }
  void setRndLimit(double v) { rndLimit = v; }
  double getMaxBarLength() const { return maxBarLength; }
  void setMaxBarLength(double v) { maxBarLength = v; }
  double getHookAngle() const { return hookAngle; }
  void setHookAngle(double v) { hookAngle = v; }
  int getHookLenInputExtension() const { return hookLenInputExtension; }
  void setHookLenInputExtension(int v) { hookLenInputExtension = v; }
  double getMinimumDisplayHookLength() const { return minimumDisplayHookLength; }
  void setMinimumDisplayHookLength(double v) { minimumDisplayHookLength = v; }

  // Display rules per laying type; a type not yet present is entered with
  // {1, 0, 2, 2, 2} and filed from then on.
  int getDrawAllBars(KRV_CRcEnums::LayingType type) { return displayRule(type).drawAllBars; }
  int getDrawNoBars(KRV_CRcEnums::LayingType type) { return displayRule(type).drawNoBars; }
  // Answers a copy, so editing the result does not change the stored rule.
  BarsDispl getNrBarsDispl(KRV_CRcEnums::LayingType type) { return displayRule(type); }

  int getDrawLenOfBM() const { return drawLenOfBM; }
  const CString& getSoCText4Raster() const { return soCText4Raster; }
  void setSoCText4Raster(const CString& v) { soCText4Raster = v; }
  const AcGePoint2d& getBMGridCell() const { return BMGridCell; }
  // The argument is only read, but as a non-const reference it has to be a named point; standard
  // C++ does not bind a temporary to it.
  void setBMGridCell(AcGePoint2d& v) { BMGridCell.set(v.x, v.y); }
  const CString& getBMGridLayer() const { return BMGridLayer; }
  void setBMGridLayer(const CString& v) { BMGridLayer = v; }
  int getBMGridOnlySchematic() const { return BMGridOnlySchematic; }
  void setBMGridOnlySchematic(int v) { BMGridOnlySchematic = v; }
  const KRV_CLoLue1045& getLolue1045() const { return lolue1045; }
  DIN1045 getDIN1045() const { return usedDIN1045; }
  // Switches the variant only; the values in lolue1045 and in the extension record's loLue stay as
  // they are.
  void setUsedDIN1045(DIN1045 v) { usedDIN1045 = v; }
  int getLinLay2Inside() const { return linLay2Inside; }
  void setLinLay2Inside(int v) { linLay2Inside = v; }
  int getLinLay2InsideCut() const { return linLay2InsideCut; }
  void setLinLay2InsideCut(int v) { linLay2InsideCut = v; }
  // B2LockVisible, noPlotMult_0, distOfBarORD and delWithExAll have a getter but no setter, so
  // code outside the class can read them but not assign them.
  int getB2LockVisible() const { return B2LockVisible; }
  int getNoPlotMult_0() const { return noPlotMult_0; }
  int getDistOfBarORD() const { return distOfBarORD; }
  int getDelWithExAll() const { return delWithExAll; }
  // Gives writable access to the member itself; changes made through the reference take effect in
  // these parameters at once.
  KRV_CSTLIinDWG& getSTLIinDWG() { return STLIinDWG; }
  KRV_CParamEnums::Norm4Shape getNorm4Shape() const { return norm4Shape; }
  int getCPRMShowFrame() const { return CPRMShowFrame; }
  void setCPRMShowFrame(int v) { CPRMShowFrame = v; }
  int getCPRMPlotFrame() const { return CPRMPlotFrame; }
  void setCPRMPlotFrame(int v) { CPRMPlotFrame = v; }
  double getCPRMSupplyLength() const { return CPRMSupplyLength; }
  // Also affects getMaxVeBarLength, which turns to maxBarLength only while no supply length is
  // set.
  void setCPRMSupplyLength(double v) { CPRMSupplyLength = v; }
  const CString& getText4CPRM() const { return text4CPRM; }
  void setText4CPRM(const CString& v) { text4CPRM = v; }
  int getCPRM_VE_UseNr() const { return CPRM_VE_UseNr; }
  void setCPRM_VE_UseNr(int v) { CPRM_VE_UseNr = v; }
  int getCPRMSumDemerge() const { return CPRMSumDemerge; }
  void setCPRMSumDemerge(int v) { CPRMSumDemerge = v; }
  double getCPRMAddition() const { return CPRMAddition; }
  void setCPRMAddition(double v) { CPRMAddition = v; }
  int getDim4AcuteAngle() const { return dim4AcuteAngle; }
  void setDim4AcuteAngle(int v) { dim4AcuteAngle = v; }
  int getPosWithShapeId() const { return posWithShapeId; }
  void setPosWithShapeId(int v) { posWithShapeId = v; }
  int getLL4EndMarker() const { return LL4EndMarker; }
  void setLL4EndMarker(int v) { LL4EndMarker = v; }
  int getEMatHook() const { return EMatHook; }
  void setEMatHook(int v) { EMatHook = v; }
  int getBarNumberAsDiam() const { return barNumberAsDiam; }
  void setBarNumberAsDiam(int v) { barNumberAsDiam = v; }
  int getExactIsoNorm() const { return exactIsoNorm; }
  void setExactIsoNorm(int v) { exactIsoNorm = v; }
  int getPartLenRoundDown() const { return partLenRoundDown; }
  void setPartLenRoundDown(int v) { partLenRoundDown = v; }
  int getHookLenRoundUp() const { return hookLenRoundUp; }
  void setHookLenRoundUp(int v) { hookLenRoundUp = v; }
  int getNewPosOnEqual() const { return newPosOnEqual; }
  void setNewPosOnEqual(int v) { newPosOnEqual = v; }
  bool getNewLengthRoundMode() const { return newLengthRoundMode; }
  void setNewLengthRoundMode(bool v) { newLengthRoundMode = v; }
  bool useUpperCaseForPartLength() const { return upperCaseForPartLength; }
  void setUpperCaseForPartLength(bool v) { upperCaseForPartLength = v; }
  // Unlike getPrefix this answers a copy, which stays valid after the setting changes.
  CString getDimPreSuffix() const { return dimPreSuffix; }
  void setDimPreSuffix(CString v) { dimPreSuffix = v; }
  bool getShowB1HookDim() const { return showB1HookDim; }
  // Counterpart of getShowB1HookDim, despite the different word order in the name.
  void setB1ShowHookDim(bool v) { showB1HookDim = v; }
  int getInitDone() const { return initDone; }
  // One-way: no accessor sets the mark back to 0.
  void setInitDone() { initDone = 1; }
  const KRV_CSoCList* getSoCList() const { return socList; }
  // Same object as getSoCList, without a copy, so changes made here are seen by holders of the
  // const pointer.
  KRV_CSoCList* getSoCListNc() { return socList; }
  KRV_CBarEndParameters::HookLenCalcType getHookLenCalcType() const { return hookLenCalcType; }
  void setHookLenCalcType(KRV_CBarEndParameters::HookLenCalcType v) { hookLenCalcType = v; }

  // Switches of the extension record.
  int getArrowUpdate() const { return extRecord.arrowUpdate; }
  void setArrowUpdate(int v) { extRecord.arrowUpdate = v; }
  // Not to be confused with getLolue1045: this one answers the lap settings inside the extension
  // record, the other a separate member of a different type.
  const KRV_CLoLue& getLoLue() const { return extRecord.loLue; }
  int getS1NewCount() const { return extRecord.S1NewCount; }
  // Takes no argument and can only switch on, as does setVEOptimizeNew.
  void setS1NewCount() { extRecord.S1NewCount = 1; }
  int getDispBV3Diam0() const { return extRecord.dispBV3Diam0; }
  void setDispBV3Diam0(int v) { extRecord.dispBV3Diam0 = v; }
  int getNoExtractPlot() const { return extRecord.noExtractPlot; }
  int getUseAxisLength() const { return extRecord.useAxisLength; }
  int get152Display() const { return extRecord.display152; }
  void set152Display(int v) { extRecord.display152 = v; }
  int getOldTBAlign() const { return extRecord.oldTBAlign; }
  void setOldTBAlign(int v) { extRecord.oldTBAlign = v; }
  int getLLUnderTB() const { return extRecord.LLUnderTB; }
  void setLLUnderTB(int v) { extRecord.LLUnderTB = v; }
  int getVEOptimizeNew() const { return extRecord.VEOptimizeNew; }
  void setVEOptimizeNew() { extRecord.VEOptimizeNew = 1; }
  int getRegenRaster() const { return extRecord.regenRaster; }
  void setRegenRaster(int v) { extRecord.regenRaster = v; }
  int getHookLenInCM() const { return extRecord.hookLenInCM; }
  void setHookLenInCM(int v) { extRecord.hookLenInCM = v; }
  double getStVarTolLengthInM() const { return extRecord.stVarTolLengthInM; }
  void setStVarTolLengthInM(double v) { extRecord.stVarTolLengthInM = v; }

  // The maximum length of distribution bars: the supply length of detail
  // frames when one is set, else the general maximum bar length.
  double getMaxVeBarLength() const;

private:

  // Has to give a value to each number, enum and pointer below that has no initialiser of its own;
  // one left out would hold an indeterminate value.
  KRV_CRcParam();
  // The reference points into the map and outlives later insertions, but not removal of its entry.
  // Enumerators with equal codes share one rule: kArrow and kLT_BV1 are both 0, so asking for
  // either finds the same entry.
  BarsDispl& displayRule(KRV_CRcEnums::LayingType type);

  static KRV_CDocDataP<KRV_CRcParam*> ms_pInstance;

  KRV_CParamEnums::CountMode countMode;
  KRV_CParamEnums::CountMode countModeSub;
  CString prefix;
  CString countVar;
  CString suffix;
  CString prefixSub;
  CString countVarSub;
  CString suffixSub;
  double equalEnd;
  double equalMid;
  double simEnd;
  double simMid;
  double subLen;
  double sumLenB1B3D1;
  double sumLenRest;
  double layDist;
  double rndLimit;
  double maxBarLength;
  double hookAngle;
  int hookLenInputExtension;
  double minimumDisplayHookLength;
  // Iteration order is unspecified and can change as entries are added, so anything that depends
  // on order must not loop over this map directly.
  std::unordered_map<KRV_CRcEnums::LayingType, BarsDispl> barsDisplByLayingType;
  // The rules above by laying type: the order both writers file them in,
  // so that a record read back files the same bytes.
  std::vector<std::pair<KRV_CRcEnums::LayingType, BarsDispl>> barsDisplInTypeOrder() const;
  int drawLenOfBM;
  CString soCText4Raster;
  AcGePoint2d BMGridCell;
  CString BMGridLayer;
  int BMGridOnlySchematic;
  KRV_CLoLue1045 lolue1045;
  DIN1045 usedDIN1045;
  int linLay2Inside;
  int linLay2InsideCut;
  int B2LockVisible;
  int noPlotMult_0;
  int distOfBarORD;
  int delWithExAll;
  KRV_CSTLIinDWG STLIinDWG;
  std::vector<CString> appTextList;
  KRV_CParamEnums::Norm4Shape norm4Shape;
  int CPRMShowFrame;
  int CPRMPlotFrame;
  double CPRMSupplyLength;
  CString text4CPRM;
  int CPRM_VE_UseNr;
  int CPRMSumDemerge;
  double CPRMAddition;
  int dim4AcuteAngle;
  int posWithShapeId;
  int LL4EndMarker;
  int EMatHook;
  int barNumberAsDiam;
  int exactIsoNorm;
  int partLenRoundDown;
  int hookLenRoundUp;
  int newPosOnEqual;
  bool newLengthRoundMode;
  bool upperCaseForPartLength;
  CString dimPreSuffix;
  bool showB1HookDim;
  ExtRecord extRecord;
  // The switch accessors work on extRecord directly and do not go through this member.
  KRV_CBinaryChunk<ExtRecord> extChunk;
  int initDone;
  int appTextIndex;
  KRV_CSoCList* socList;
  KRV_CBarEndParameters::HookLenCalcType hookLenCalcType;
};

// Seven integers, one reserved word and a double: 28 + 4 + 8 = 40.
static_assert(sizeof(KRV_CLoLue) == 40, "lap-length record of the extension record");
static_assert(sizeof(KRV_CRcParam::ExtRecord) == 144, "extension record is filed as 144 bytes");
// Two leading words and the lap settings: 8 + 40 = 48.
static_assert(offsetof(KRV_CRcParam::ExtRecord, S1NewCount) == 48, "extension record layout");
// Ten words follow from byte 48: 48 + 10 * 4 = 88. Exchanging two of them, such as dispBV3Diam0
// and noExtractPlot, keeps every assertion true and still changes the filed meaning, so their
// order needs care by hand.
static_assert(offsetof(KRV_CRcParam::ExtRecord, oldTBAlign) == 88, "extension record layout");
static_assert(offsetof(KRV_CRcParam::ExtRecord, LLUnderTB) == 104, "extension record layout");
// Eight words from LLUnderTB on: 104 + 8 * 4 = 136.
static_assert(offsetof(KRV_CRcParam::ExtRecord, stVarTolLengthInM) == 136, "extension record layout");
