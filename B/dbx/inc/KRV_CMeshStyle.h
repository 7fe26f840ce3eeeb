#pragma once
// A mesh style: a named drawing object (entry of the dictionary
// "KRV_MESHSTYLE") that tells how meshes, mesh fields, their labels and the
// bar views of stirrup meshes look: layer, line and text entries, fixed
// label words, label frame and arrangements, unit and precision of lap
// lengths.
#include "tekoralb_export.h"

#include "KRV_CMSEnums.h"
#include "KRV_CNBEnums.h"
#include "KRV_CStyleSub.h"
#include "krvrxuti_dbx.h"

#include "db/dbid.h"
#include "db/dbobject.h"
#include "ge/gevec3d.h"
#include "rx/rxboiler.h"
#include "win/cstring.h"

#include <cstddef>
#include <memory>
#include <new>
#include <set>
#include <vector>

class AcDbDictionary;
class AcDbEntity;
class AcGiCommonDraw;
class AcGiTextStyle;

// The style's 20-byte binary block.
#pragma pack(push, 4)
struct KRV_CMSBinaryData {
  Adesk::Int32 m_LapPrecision;
  char m_Text4DimA[16];  // narrow, zero-terminated; older records' dimension text
};
#pragma pack(pop)
static_assert(sizeof(KRV_CMSBinaryData) == 20, "the block is filed byte for byte");

class TEKORALB_EXPORT KRV_CMeshStyle : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_CMeshStyle);

  using StyleType = int;
  static constexpr int kLineCount = 25;
  static constexpr int kTextCount = 35;
  static constexpr int kArrangementCount = 5;
  static constexpr Adesk::Int32 kCurrentVersion = 1200;
  static constexpr Adesk::Int32 kMarker = 12345663;

  // The defaults of every style type; the companion application may change
  // them by type.
  explicit KRV_CMeshStyle(StyleType type = 0);
  ~KRV_CMeshStyle() override;
  KRV_CMeshStyle(const KRV_CMeshStyle&) = delete;
  KRV_CMeshStyle& operator=(const KRV_CMeshStyle&) = delete;
  // Arrays of styles cannot be made.
  static void* operator new[](std::size_t) { throw std::bad_alloc(); }
  static void operator delete[](void*) noexcept {}

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  const KRV_CStyleLine& getMSLine(int i) const { return m_MSLine[i]; }
  const KRV_CStyleText& getMSText(int i) const { return m_MSText[i]; }
  double getTiltAngle() const { return m_TiltAngle; }
  KRV_CMSEnums::FrameForm getFrameForm() const { return m_FrameForm; }
  int getAdjSize() const { return m_AdjSize; }
  int getMultiAtNum() const { return m_MultiAtNum; }
  void setMultiAtNum(int v)
  {
    assertWriteEnabled();
    m_MultiAtNum = v;
  }
  // Texts get a wipe-out background only when the switch is exactly 1.
  bool getWipeOut4Text() const;
  int getWipeOut4TextValue() const { return m_WipeOut4Text; }
  void setWipeOut4Text(int v)
  {
    assertWriteEnabled();
    m_WipeOut4Text = v;
  }
  std::size_t customArrangementCount() const { return m_CustomArrangements.size(); }
  KRV_CNBEnums::Units getUnit() const { return m_Unit; }
  const CString& getOverlap() const { return m_Overlap; }
  const CString& getDistance() const { return m_Distance; }
  const CString& getAlong() const { return m_Along; }
  const CString& getAcross() const { return m_Across; }
  const CString& getText4Dim() const { return m_Text4Dim; }
  CString getStirrupB() const { return m_StirrupB; }
  const CString& getStirrupBT() const { return m_StirrupBT; }
  CString getStirrupBend() const { return m_StirrupBend; }
  const CString& getBM4SoCText() const { return m_BM4SoCText; }
  int getLapPrecision() const { return m_BinValue.m_LapPrecision; }
  const KRV_CMSBinaryData& getBinData() const { return m_BinValue; }

  // The style's record accessors, each asserting the open state as the
  // host's objects do.
  int getAxis() const;
  void setAxis(int v);
  int getIsActual() const;
  void setIsActual(int v);
  const CString& getBendingDiamText() const { return m_BendingDiamText; }
  void setBendingDiamText(const CString& v);
  double getCALocationDist(int i) const { return m_CALocationDist[i]; }
  void setCALocationDist(int i, double v) { m_CALocationDist[i] = v; }
  const AcGeVector3d& getCAVector(int i, int j) const { return m_CustomArrangements[i].m_Vectors[j]; }
  void setCAVector(int i, int j, const AcGeVector3d& v) { m_CustomArrangements[i].m_Vectors[j] = v; }
  int isCustomArranged(int i) const { return m_CustomArrangements[i].m_bCustomArranged; }
  void setCustomArranged(int i, int v) { m_CustomArrangements[i].m_bCustomArranged = v; }
  double getCappedGap() const { return m_CappedGap; }
  void setCappedGap(double v);
  double getCappedSupernatant() const { return m_CappedSupernatant; }
  void setCappedSupernatant(double v);
  const KRV_CMSEnums::Intersec& getIntersec() const { return m_Intersec; }
  void setIntersec(const KRV_CMSEnums::Intersec& v);
  // The companion application's layer for the style when it is there.
  CString getLayer() const;
  void setLayer(const CString& v);
  void setAcross(const CString& v);
  void setAlong(const CString& v);
  void setDistance(const CString& v);
  void setOverlap(const CString& v);
  void setText4Dim(const CString& v);
  void setStirrupB(const CString& v);
  void setStirrupBT(const CString& v);
  void setStirrupBend(const CString& v);
  void setAdjSize(int v);
  void setFrameForm(KRV_CMSEnums::FrameForm v);
  void setLapPresicion(int v);
  void setTiltAngle(double v);
  void setUnit(const KRV_CNBEnums::Units& v);
  void setMSLine(int i, const KRV_CStyleLine& v);
  void setMSText(int i, const KRV_CStyleText& v);

  // Whether a placed mesh or a bending-shape view of the working drawing's
  // meshes and barmarks shows this style; users (may be null) receives the
  // mesh fields of those placed meshes and those views. A style outside a
  // drawing has no users.
  int isUsed(std::set<const AcDbEntity*>* users) const;

  // The style's key in the mesh-style dictionary, "STANDARD" when it has none.
  CString getMSObjName() const;
  // Appends the ids of the linetypes (text styles) the entries name, each
  // once; names the drawing lacks are left out.
  void getAllLinetypes(AcDbObjectIdArray& ids) const;
  void getAllTextstyles(AcDbObjectIdArray& ids) const;
  // Takes another style's values (a default style's without one); the
  // actual flag and the label switches stay.
  void setData(const KRV_CMeshStyle* source);
  // Sets the draw's line properties to the entry of the kind and answers
  // the linetype scale to draw with; scaleToDrawing scales it to the
  // viewport and the drawing scale. An unset scale stays unset.
  double set_MeshLine(AcGiCommonDraw* draw, const AcDbEntity* entity, KRV_CMSEnums::LineName kind,
                      int scaleToDrawing) const;
  // Sets the draw's text colour and lineweight and answers the style's text
  // style object filled for the kind (shared: it holds the last call's values).
  const AcGiTextStyle& set_Textstyle(AcGiCommonDraw* draw, KRV_CMSEnums::TextName kind, double sizeFactor) const;
  // Sets the draw's text colour and lineweight of the kind alone, as
  // set_Textstyle does.
  void setTextTraits(AcGiCommonDraw* draw, KRV_CMSEnums::TextName kind) const;

private:
  // The mesh fields showing the style show none afterwards; only while the
  // style's drawing still holds it.
  void detachUsers() const;

  template <class Reader>
  Acad::ErrorStatus readRecord(Reader& in);
  template <class Writer>
  void writeRecord(Writer& out) const;

  CString m_Layer;
  double m_TiltAngle;
  KRV_CStyleLine m_MSLine[kLineCount];
  KRV_CStyleText m_MSText[kTextCount];
  std::unique_ptr<AcGiTextStyle> m_pTextStyle;
  KRV_CMSEnums::FrameForm m_FrameForm;
  Adesk::Int32 m_AdjSize;
  Adesk::Int32 m_MultiAtNum;
  Adesk::Int32 m_WipeOut4Text;
  Adesk::Int32 m_Axis;
  Adesk::Int32 m_IsActual;
  KRV_CMSEnums::Intersec m_Intersec;
  std::vector<KRV_CCustomArrangement> m_CustomArrangements;
  std::vector<double> m_CALocationDist;
  double m_CappedSupernatant;
  double m_CappedGap;
  KRV_CNBEnums::Units m_Unit;
  CString m_BendingDiamText;
  CString m_Overlap;
  CString m_Distance;
  CString m_Along;
  CString m_Across;
  CString m_Text4Dim;
  CString m_StirrupB;
  CString m_StirrupBT;
  CString m_StirrupBend;
  CString m_BM4SoCText;
  KRV_CMSBinaryData m_BinValue;
  KRV_CBinaryChunk<KRV_CMSBinaryData> m_BinData;
};

// Empties the mesh-style dictionary when its entry "STANDARD" is a proxy:
// the default styles are made anew. The dictionary comes open for reading.
TEKORALB_EXPORT void remove_ProxyMeshStyles(AcDbDictionary* dictionary);

// Makes the drawing's mesh-style dictionary with its five default styles
// where it is missing or empty (not during undo or redo).
TEKORALB_EXPORT void init_MeshStyle(AcDbDatabase* db);
// The id of the named style of db, null when there is none; out (may be
// null) receives the style, which stays the drawing's.
TEKORALB_EXPORT AcDbObjectId get_MeshStyleObj(const CString& name, AcDbDatabase* db, KRV_CMeshStyle** out);
// The same for the actual style of the working drawing.
TEKORALB_EXPORT AcDbObjectId get_MeshStyleObj(KRV_CMeshStyle** out);
// The name of the working drawing's actual style: the first flagged one,
// else "STANDARD".
TEKORALB_EXPORT Acad::ErrorStatus get_actualMeshStyle(CString& name);

// The key of the mesh styles in the named-object dictionary.
constexpr const wchar_t* kKrvMeshStyleDict = L"KRV_MESHSTYLE";
