/*
 * Declares a database object that bundles formatting values and puts them on an AcGi draw context.
 * Callers find a style by name through the two free functions at the end, read single values
 * through inline getters, and while drawing pass a line or text kind to set_RcLine or set_RcText.
 * Those kinds are enum values used directly as array indexes. Filing is split between the four
 * filer overrides and a private pair of record templates, whose field order has to agree. Some
 * answers are references into state the style keeps, so they must be used before that state
 * changes.
 */
#pragma once
// A named reinforcement style of the drawing: the look of every line and
// text kind of reinforcement drawings, label texts, precisions and switches.
// The styles are the entries of the dictionary "KRV_RCSTYLE" in the
// drawing's named-object dictionary.
#include "KRV_CMSEnums.h"
#include "KRV_CNBEnums.h"
#include "KRV_CRcEnums.h"
#include "KRV_CStyleSub.h"
#include "tekoralb_export.h"

#include "db/dbobject.h"
#include "ge/gevec3d.h"
#include "rx/rxboiler.h"
#include "win/cstring.h"

#include <cstdint>
#include <memory>
#include <vector>

class AcDbDictionary;
class AcDbEntity;
class AcGiCommonDraw;
class AcGiTextStyle;

class TEKORALB_EXPORT KRV_CRcStyle : public AcDbObject {
public:
  // Declares the ObjectARX runtime class members such as desc() and cast(). They need a matching
  // define macro in one source file, and the class must be registered before drawings holding such
  // objects can load it.
  ACRX_DECLARE_MEMBERS(KRV_CRcStyle);

  static constexpr Adesk::Int32 kCurrentVersion = 1200;
  // The top bit is set, so the value does not fit a signed 32-bit integer; compare it as unsigned,
  // or a value read through a signed field will look negative.
  static constexpr std::uint32_t kMarker = 0x92f68ff4u;

  enum StyleType : int { kStandard = 0 };

  // Settings that came after the record had settled, filed as one 40-byte
  // binary chunk.
  struct ExtRecord {
    // The double comes first so that the members pack without gaps: offsets 0, 8, 12, 24, 28, 32
    // and 36, which gives 8 + 4 + 12 + 4 * 4 = 40 bytes.
    double LayDistRound;
    std::int32_t oldBarNumberAsDiam;
    // A fixed narrow buffer instead of a CString, because the struct is filed as raw bytes and a
    // string object would file a pointer. A terminated text has room for 11 characters.
    char oldDiamSign[12];
    std::int32_t SumDemergeAsAddText;
    std::int32_t oldAlternatingMarking;
    std::int32_t LayingDisplay;
    // Names the last four bytes, which the alignment of the double would otherwise add as padding,
    // so that they can be given a definite value before filing.
    std::int32_t reserved;
  };
  // Stops the build when a changed member alters the size of the filed chunk. Swapping two members
  // of equal size passes this check but still changes the meaning of stored records.
  static_assert(sizeof(ExtRecord) == 40, "the extension record is filed as 40 bytes");

  // The default argument makes this the default constructor too, which the runtime class needs to
  // create an empty object before its fields are read.
  explicit KRV_CRcStyle(StyleType type = kStandard);
  // Declared here and defined where AcGiTextStyle is complete, since the unique_ptr to that
  // forward-declared type cannot be destroyed without its full definition.
  ~KRV_CRcStyle() override;

  static CString GetDefaultRcName();
  static CString GetOldDefaultName();

  // ---- accessors
  const CString& getLayer() const;
  // Sets only the stored name. getLayer may answer the companion's layer instead, so it need not
  // return what was set here.
  void setLayer(const CString& v) { m_Layer = v; }
  // Getters like this one return a reference to the member itself: it shows later changes and ends
  // with the object. Copy the value if it is needed after the style is closed.
  const KRV_CNBEnums::Units& getUnit() const { return m_Unit; }
  void setUnit(KRV_CNBEnums::Units v) { m_Unit = v; }
  const KRV_CRcEnums::DrawStyle& getDrawStyle() const { return m_DrawStyle; }
  void setDrawStyle(KRV_CRcEnums::DrawStyle v) { m_DrawStyle = v; }
  const KRV_CMSEnums::Intersec& getIntersec() const { return m_Intersec; }
  void setIntersec(KRV_CMSEnums::Intersec v) { m_Intersec = v; }
  const CString& getBMCopyText() const { return m_BMCopyText; }
  void setBMCopyText(const CString& v) { m_BMCopyText = v; }
  const CString& getDistText() const { return m_DistText; }
  void setDistText(const CString& v) { m_DistText = v; }
  int getPosAngleNull() const { return m_PosAngleNull; }
  void setPosAngleNull(int v) { m_PosAngleNull = v; }

  // The kind is not range-checked; it must lie from 0 to kLineCount - 1. The count itself is
  // already one past the end.
  const KRV_CStyleLine& getRcLine(KRV_CRcEnums::LineName kind) const { return m_RcLine[kind]; }
  // Asserts write access.
  void setRcLine(KRV_CRcEnums::LineName kind, const KRV_CStyleLine& line);
  Adesk::Int16 getLineColorIndex(KRV_CRcEnums::LineName kind) const { return m_RcLine[kind].m_Color; }
  const KRV_CStyleText& getRcText(KRV_CRcEnums::TextName kind) const { return m_RcText[kind]; }

  const KRV_CMSEnums::FrameForm& getFrameForm() const { return m_FrameForm; }
  void setFrameForm(KRV_CMSEnums::FrameForm v) { m_FrameForm = v; }
  int getAdjSize() const { return m_AdjSize; }
  void setAdjSize(int v) { m_AdjSize = v; }
  int getMinPosSize() const { return m_MinPosSize; }
  void setMinPosSize(int v) { m_MinPosSize = v; }
  int getMultiAtNum() const { return m_MultiAtNum; }
  void setMultiAtNum(int v) { m_MultiAtNum = v; }
  int getIsActual() const { return m_IsActual; }
  void setIsActual(int v) { m_IsActual = v; }
  int getAlways() const { return m_Always; }
  void setAlways(int v) { m_Always = v; }
  int getSumDemerge() const { return m_SumDemerge; }
  void setSumDemerge(int v) { m_SumDemerge = v; }
  // The static overload takes a pointer, so a caller whose lookup by name gave null can ask
  // without testing first.
  int getSimpleReal() const;
  // 1 for a missing style.
  static int getSimpleReal(const KRV_CRcStyle* style);
  void setSimpleReal(int v) { m_SimpleReal = v; }
  // The member is an int but the answer a bool, so different non-zero settings cannot be told
  // apart here.
  bool getWipeOut4Text() const;
  void setWipeOut4Text(int v) { m_WipeOut4Text = v; }
  double getMinDiameter() const { return m_MinDiameter; }
  void setMinDiameter(double v) { m_MinDiameter = v; }
  double getFromScale() const { return m_FromScale; }
  void setFromScale(double v) { m_FromScale = v; }
  const CString& getVEText() const { return m_VEText; }
  void setVEText(const CString& v) { m_VEText = v; }
  const CString& getVElfdmText() const { return m_VElfdmText; }
  void setVElfdmText(const CString& v) { m_VElfdmText = v; }
  const CString& getVELapLText() const { return m_VELapLText; }
  void setVELapLText(const CString& v) { m_VELapLText = v; }
  const CString& getSpiralWinding() const { return m_SpiralWinding; }
  void setSpiralWinding(const CString& v) { m_SpiralWinding = v; }
  const CString& getSpiralPitch() const { return m_SpiralPitch; }
  void setSpiralPitch(const CString& v) { m_SpiralPitch = v; }
  const CString& getE3Lap() const { return m_E3Lap; }
  void setE3Lap(const CString& v) { m_E3Lap = v; }
  std::uint32_t getStVarPrecision() const { return m_StVarPrecision; }
  void setStVarPrecision(std::uint32_t v) { m_StVarPrecision = v; }
  std::uint32_t getStVarPrecisionArc() const { return m_StVarPrecisionArc; }
  void setStVarPrecisionArc(std::uint32_t v) { m_StVarPrecisionArc = v; }
  const CString& getStVarPosText() const { return m_StVarPosText; }
  void setStVarPosText(const CString& v) { m_StVarPosText = v; }
  const CString& getStVariMText() const { return m_StVariMText; }
  void setStVariMText(const CString& v) { m_StVariMText = v; }
  const CString& getStVarDeltaStr() const { return m_StVarDeltaStr; }
  void setStVarDeltaStr(const CString& v) { m_StVarDeltaStr = v; }
  const CString& getStVarRadius() const { return m_StVarRadius; }
  void setStVarRadius(const CString& v) { m_StVarRadius = v; }
  const CString& getStVarLenSum() const { return m_StVarLenSum; }
  void setStVarLenSum(const CString& v) { m_StVarLenSum = v; }
  const CString& getStVarPreSuffix() const { return m_StVarPreSuffix; }
  void setStVarPreSuffix(const CString& v) { m_StVarPreSuffix = v; }
  // Has no setter: the value can change only inside the class, as with the diameter sign, the
  // alternating marking and the line-to-bar switch below.
  const CString& getStVarPreSuffixForPartLength() const { return m_StVarPreSuffixForPartLength; }
  const KRV_CRcEnums::DimAtExtract& getDimAtExtract() const { return m_DimAtExtract; }
  void setDimAtExtract(KRV_CRcEnums::DimAtExtract v) { m_DimAtExtract = v; }
  const CString& getBendingDiamText() const { return m_BendingDiamText; }
  void setBendingDiamText(const CString& v) { m_BendingDiamText = v; }
  double getCappedSupernatant() const { return m_CappedSupernatant; }
  void setCappedSupernatant(double v) { m_CappedSupernatant = v; }
  double getCappedGap() const { return m_CappedGap; }
  void setCappedGap(double v) { m_CappedGap = v; }
  const CString& getTextAfterDiam() const { return m_TextAfterDiam; }
  void setTextAfterDiam(const CString& v) { m_TextAfterDiam = v; }
  const CString& getTextBevorLen() const { return m_TextBevorLen; }
  void setTextBevorLen(const CString& v) { m_TextBevorLen = v; }
  const CString& getTextAfterLen() const { return m_TextAfterLen; }
  void setTextAfterLen(const CString& v) { m_TextAfterLen = v; }
  // Answered by value, unlike the text getters above, so the result outlives changes to the style.
  CString getDiamSign() const { return m_DiamSign; }
  CString getBM4SoCText() const { return m_BM4SoCText; }
  int getDisplayUnit() const { return m_DisplayUnit; }
  void setDisplayUnit(int v) { m_DisplayUnit = v; }
  KRV_CRcEnums::StVarAlternatingMarking getStVarAlternatingMarking() const { return m_StVarAlternatingMarking; }
  bool getLineToBar() const { return m_LineToBar; }
  double getLayDistRound() const { return m_Ext.LayDistRound; }
  void setLayDistRound(double v) { m_Ext.LayDistRound = v; }
  int getSumDemergeAsAddText() const { return m_Ext.SumDemergeAsAddText; }
  // The counterpart of getSumDemergeAsAddText; search for callers under this spelling.
  void setDumDemergeAsAddText(int v) { m_Ext.SumDemergeAsAddText = v; }
  KRV_CRcEnums::LayingDisplay getLayingDisplay() const
  {
    // The filed integer is cast without a check, so a switch over the result should also handle
    // values outside the enum.
    return static_cast<KRV_CRcEnums::LayingDisplay>(m_Ext.LayingDisplay);
  }
  const ExtRecord& getExtRecord() const { return m_Ext; }
  const KRV_CStyleLine& getLineOldS2() const { return m_LineOldS2; }
  double getRadiusOldS2() const { return m_RadiusOldS2; }

  // Custom label arrangements; there are always at least five.
  int customArrangementCount() const { return static_cast<int>(m_CustomArrangements.size()); }
  // The index is not checked. With five entries 0 to 4 are valid; anything higher must first be
  // compared with customArrangementCount.
  int isCustomArranged(int i) const { return m_CustomArrangements[i].m_bCustomArranged; }
  const AcGeVector3d& getCAVector(int i, int k) const { return m_CustomArrangements[i].m_Vectors[k]; }

  bool isUnitM() const;

  // ---- drawing with the style
  // Sets colour, linetype, linetype scale 1 and lineweight of a line kind on
  // the draw context; answers the line's size scaled to the drawing, or the
  // unset value.
  double set_RcLine(AcGiCommonDraw* draw, const AcDbEntity* entity, KRV_CRcEnums::LineName kind) const;
  // The size set_RcLine answers for a line kind, without a draw context:
  // scaled to the drawing, or the unset value.
  double getRcLineSize(KRV_CRcEnums::LineName kind) const;
  // Fills the style's text-style object for a text kind and sizes it; with a
  // draw context also sets its colour and lineweight.
  const AcGiTextStyle& set_RcText(AcGiCommonDraw* draw, KRV_CRcEnums::TextName kind, double factor) const;
  // The colour, height and lineweight are results, passed back by reference beside the returned
  // id.
  AcDbObjectId getRcTextId(AcGiCommonDraw* draw, KRV_CRcEnums::TextName kind, double factor, int& colour,
                           double& height, AcDb::LineWeight& lineweight) const;

  // ---- filing
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  // DWG fields carry no tags, so the order and types written here must match what dwgInFields
  // reads; one extra field shifts everything after it.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  // A template, so that one field sequence can serve different reader types. A field added here
  // needs its partner at the same place in writeRecord, usually with a version test for older
  // records.
  template <class Reader>
  Acad::ErrorStatus readRecord(Reader& in);
  template <class Writer>
  void writeRecord(Writer& out) const;
  double textHeight(AcGiCommonDraw* draw, KRV_CRcEnums::TextName kind, double factor) const;

  CString m_Layer;
  // The plain numbers and enums have no initialisers here, so the constructor must set them;
  // otherwise a new style would hold and file indeterminate values.
  KRV_CNBEnums::Units m_Unit;
  KRV_CRcEnums::DrawStyle m_DrawStyle;
  KRV_CMSEnums::Intersec m_Intersec;
  CString m_BMCopyText;
  CString m_DistText;
  int m_PosAngleNull;
  // Sized by the enum's count, so a new line kind must be numbered below kLineCount to get a slot.
  KRV_CStyleLine m_RcLine[KRV_CRcEnums::kLineCount];
  KRV_CStyleText m_RcText[KRV_CRcEnums::kTextCount];
  // One object reused by set_RcText, which can refill it although const because a const unique_ptr
  // still gives a changeable target. After calls for kind A and then kind B, the reference from
  // the first call describes B.
  std::unique_ptr<AcGiTextStyle> m_pTextStyle;
  KRV_CMSEnums::FrameForm m_FrameForm;
  int m_AdjSize;
  int m_MinPosSize;
  int m_MultiAtNum;
  int m_IsActual;
  int m_Always;
  int m_SumDemerge;
  int m_SimpleReal;
  int m_WipeOut4Text;
  double m_MinDiameter;
  double m_FromScale;
  CString m_VEText;
  CString m_VElfdmText;
  CString m_VELapLText;
  CString m_SpiralWinding;
  CString m_SpiralPitch;
  CString m_E3Lap;
  std::uint32_t m_StVarPrecision;
  std::uint32_t m_StVarPrecisionArc;
  CString m_StVarPosText;
  CString m_StVariMText;
  CString m_StVarDeltaStr;
  CString m_StVarRadius;
  CString m_StVarLenSum;
  CString m_StVarPreSuffix;
  CString m_StVarPreSuffixForPartLength;
  KRV_CRcEnums::DimAtExtract m_DimAtExtract;
  CString m_BendingDiamText;
  double m_CappedSupernatant;
  double m_CappedGap;
  CString m_TextAfterDiam;
  CString m_TextBevorLen;
  CString m_TextAfterLen;
  CString m_DiamSign;
  CString m_BM4SoCText;
  int m_DisplayUnit;
  // Must hold at least five entries even after reading a record with fewer, since callers may
  // index the first five without asking for the count.
  std::vector<KRV_CCustomArrangement> m_CustomArrangements;
  KRV_CRcEnums::StVarAlternatingMarking m_StVarAlternatingMarking;
  bool m_LineToBar;
  // Has no default values; the reserved field and the unused tail of oldDiamSign need setting too,
  // because the whole struct goes into the file.
  ExtRecord m_Ext;
  KRV_CStyleLine m_LineOldS2;
  double m_RadiusOldS2;
  // The companion's layer answer, kept for the reference getLayer gives.
  mutable CString m_CompanionLayer;
};

// The style of that name in the drawing, for reading or for changing; null
// when the drawing has no style dictionary or no style of that name.
TEKORALB_EXPORT const KRV_CRcStyle* get_RcStyleObj(const CString& name, AcDbDatabase* database);
// Gives a pointer through which the setters can be called. The style belongs to the database, so
// callers must not delete it.
TEKORALB_EXPORT KRV_CRcStyle* get_RcStyleObjNc(const CString& name, AcDbDatabase* database);

// The name of the style dictionary in the named-object dictionary.
constexpr const wchar_t* kKrvRcStyleDict = L"KRV_RCSTYLE";
