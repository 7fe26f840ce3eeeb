#pragma once
// The position symbol: a label in an outline with an upper and a lower text
// line, whose looks (outline, heights, text styles, colours) come from a
// named position style it refers to. The area, line and single-member
// symbols derive from it and file, draw, clone and list through it.
#include "tekoral_export.h"

#include "KRVCPositioningStyle.h"
#include "krvdxfitems.h"

#include "db/dbentity.h"
#include "db/dbtext.h"
#include "filer/resbuf.h"
#include "ge/gemat3d.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "rx/rxboiler.h"
#include "win/cstring.h"

class AcGiCommonDraw;
class AcGiTextStyle;
class KRV_COStream;
class KRV_CPosSymbol2ARX;

class TEKORAL_EXPORT KRV_CPosSymbol : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(KRV_CPosSymbol);

  static constexpr Adesk::UInt32 kCurrentVersionNumber = 101;
  // The end marker of every position-symbol record.
  static constexpr Adesk::Int32 kEndMarker = 64564564;

  explicit KRV_CPosSymbol(bool reserveLowerLine = false);
  ~KRV_CPosSymbol() override;
  KRV_CPosSymbol(const KRV_CPosSymbol&) = delete;
  KRV_CPosSymbol& operator=(const KRV_CPosSymbol&) = delete;

  static KRV_CPosSymbol2ARX* getProtExt();
  static void setProtExt(KRV_CPosSymbol2ARX* extension);

  // Plain accessors.
  const AcGePoint3d& get_Position() const;
  void put_Position(const AcGePoint3d& value);
  const AcGeVector3d& get_Xdir() const;
  void put_Xdir(const AcGeVector3d& value);
  const AcGeVector3d& get_Normal() const;
  void put_Normal(const AcGeVector3d& value);
  const AcGeVector3d& get_vecLabel() const;
  void put_vecLabel(const AcGeVector3d& value);
  const AcGeVector3d& get_vecSubLabel() const;
  void put_vecSubLabel(const AcGeVector3d& value);
  const AcGeVector3d& get_vecTxtTop() const;
  void put_vecTxtTop(const AcGeVector3d& value);
  const AcGeVector3d& get_vecTxtDown() const;
  void put_vecTxtDown(const AcGeVector3d& value);
  const CString& get_strLabel() const;
  const CString& get_strSubLabel() const;
  const CString& get_strTxtTop() const;
  const CString& get_strTxtDown() const;
  const AcDbObjectId& get_PosDictId() const;
  const AcDbEntity* get_symbEnt() const;
  KRVCPositioningStyle::Shape get_Shape() const { return Shape; }
  Adesk::UInt16 get_ColIndexLabel() const { return ColIndexLabel; }
  Adesk::UInt16 get_ColIndexSubLabel() const { return ColIndexSubLabel; }
  Adesk::Int16 get_ColTextLine() const { return ColTextLine; }
  Adesk::Int16 get_ColSymbol() const { return ColSymbol; }
  AcDbObjectId get_LabelTextStyleId() const { return LabelTextStyleId; }
  AcDbObjectId get_SubLabelTextStyleId() const { return SubLabelTextStyleId; }
  AcDbObjectId get_TextLineTextStyleId() const { return TextLineTextStyleId; }
  AcDbObjectId get_SymbolLinetype() const { return SymbolLinetype; }
  AcDb::LineWeight get_SymbolLineweight() const { return SymbolLineweight; }
  // The text mode of the alignment as filed; a filed value that is none of
  // the six modes, which the texts take as they take the modes that place
  // no line by the longest (aligned, middle, fit), answers kTextAlign.
  AcDb::TextHorzMode get_TextAlignment() const;
  double get_ThLabel() const { return ThLabel; }
  double get_ThSubLabel() const { return ThSubLabel; }
  double get_ThTextLine() const { return ThTextLine; }
  Adesk::Int32 get_TextLenToRound() const { return TextLenToRound; }
  Adesk::Int32 getbCorrectText() const { return bCorrectText; }
  void setbCorrectText(Adesk::Int32 value) { bCorrectText = value; }
  // The factor from paper millimetres to drawing units of the last draw.
  double scaleFactor() const { return m_scaleFactor; }

  // Setters that reach the drawing's undo when the symbol is in one.
  void put_strLabel(const CString& value);
  void put_strSubLabel(const CString& value);
  void put_strTxtTop(const CString& value);
  void put_strTxtDown(const CString& value);
  void put_TextAlignment(AcDb::TextHorzMode value);
  // Binds the symbol to a style, copies the style in and places it again.
  void put_PosDictId(const AcDbObjectId& styleId);

  Acad::ErrorStatus getGripStretchPoints(AcGePoint3dArray& points, int flag) const;

  // Drawing and layout.
  void commonDraw(AcGiCommonDraw* draw, const AcDbObjectId& viewportId);
  void getRadWidthHeight(double& rad, double& width, double& height, double& angle) const;
  // A new outline at the centre (the caller owns it; null for no shape);
  // shape receives the effective shape. Shapes 4 to 10 change rad.
  void getSymbEnt(const AcGePoint3d& centre, double angle, double& rad, double& width, double height,
                  AcDbEntity*& ent, KRVCPositioningStyle::Shape& shape) const;
  void calcNewPositionPoint(AcGePoint3d& pt, const double& dist) const;
  bool getTextVector(const AcGeMatrix3d& setup, AcGeVector3d& xdir, AcGeVector3d& ydir) const;
  void correctText(AcGePoint3d& centre, AcGePoint3d& textPos, AcGeVector3d& xdir, AcGeVector3d& ydir,
                   AcGiCommonDraw* draw, double& angle) const;
  void drawTexts(AcGiCommonDraw* draw, AcGePoint3d& centre, AcGeVector3d& xdir, AcGeVector3d& ydir, double rad,
                 double angle, bool turned);
  void getTextLinePosition(const AcGePoint3d& centre, double angle, double rad, const AcGeVector3d& xdir,
                           const AcGeVector3d& ydir, AcGePoint3d& top, AcGePoint3d& down, int turned) const;
  AcGePoint2d findLongestString(const AcGiTextStyle& style) const;
  Acad::ErrorStatus FixTxtAlignment(AcGePoint3d& pos, const CString& text, const AcGiTextStyle& style,
                                    const AcGeVector3d& xdir, const AcGeVector3d& ydir) const;
  void fillSymbol(const AcGePoint3d& centre, double angle, double& rad, double& width, double height,
                  AcGiCommonDraw* draw) const;
  void drawSymbol(const AcGePoint3d& centre, double angle, double& rad, double& width, double height,
                  AcGiCommonDraw* draw) const;
  // For a line symbol its start, end and end minus start; nothing otherwise.
  void getLineVector(AcGePoint3d& start, AcGePoint3d& end, AcGeVector3d& dir) const;

  // Host overrides.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
  void saveAs(AcGiWorldDraw* mode, AcDb::SaveType st) override;
  void subList() const override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  using AcDbEntity::subGetGripPoints;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
  // The outline's intersection (32-bit markers; the subclasses add theirs).
  virtual Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                             int thisMarker, int otherMarker) const;
  using AcDbEntity::subIntersectWith;

  friend TEKORAL_EXPORT KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CPosSymbol& symbol);

protected:
  void initFromStyle(const AcDbObjectId& styleId);
  // Binds the symbol to the drawing's default style, made when missing.
  void bindDefaultStyle();
  void check() const;
  // Placement of the line and area symbols after a new style.
  virtual void placeAgain() {}
  // What the list prints as start and end points (zero for other symbols).
  virtual void listPoints() const;
  // Whether a record's first item after the subclass marker is the version
  // (group 90); otherwise the filer error is set. The filer's answer either way.
  static bool dxfVersionItem(AcDbDxfFiler* filer, Adesk::UInt32& version);
  // The start of a symbol form's DXF part after the symbol's own: a base
  // part refused as newer is answered as such (not as the filer's state),
  // then the subclass marker and the version, a newer one answered as a
  // proxy. True with the version when the form's fields follow; false with
  // the answer to give otherwise.
  static bool dxfFormStart(AcDbDxfFiler* filer, Acad::ErrorStatus base, const wchar_t* subclass,
                           Adesk::UInt32 currentVersion, Adesk::UInt32& version, Acad::ErrorStatus& answer);
  // The items of a DXF record read one after another by the general CAD
  // records' rules; a failed read is reported under the reader's source name.
  using DxfItems = krv::base::DxfItemReader;
  // The end of a symbol form's record: the reserved byte's chunk (written
  // as 0) and the end marker. Read back, the chunk goes into `reserved` and
  // the marker, which records from version 101 on carry, is not compared.
  static void formEndOut(AcDbDwgFiler* filer, const char* src);
  static void formEndOut(AcDbDxfFiler* filer, const char* src);
  static void formEndIn(AcDbDwgFiler* filer, Adesk::UInt32 version, unsigned char& reserved, const char* src);
  static void formEndIn(DxfItems& items, Adesk::UInt32 version, unsigned char& reserved);
  // The outline's intersection points with another entity, through the host.
  static Acad::ErrorStatus intersectEntities(const AcDbEntity* a, const AcDbEntity* b, AcDb::Intersect type,
                                             AcGePoint3dArray& points, int aMarker = 0, int bMarker = 0);

  int m_markerCounter = 0;
  AcDbEntity* symbEnt = nullptr;
  double m_scaleFactor = 1.0;

  void setWithUndo();
  void buildTextStyle(AcGiTextStyle& style, const AcDbObjectId& id, double height) const;

  Adesk::Int32 bCorrectText = 1;
  KRVCPositioningStyle::Shape Shape = KRVCPositioningStyle::kNoShape;
  Adesk::UInt16 ColIndexLabel = 0;
  Adesk::UInt16 ColIndexSubLabel = 0;
  Adesk::Int16 ColTextLine = 0;
  Adesk::Int16 ColSymbol = 0;
  AcDbObjectId SubLabelTextStyleId;
  AcDb::LineWeight SymbolLineweight = AcDb::kLnWt000;
  // The alignment as filed: a text mode, or any other value a record holds,
  // kept and written back as read.
  Adesk::Int32 TextAlignment = AcDb::kTextLeft;
  AcGePoint2d m_longestText;
  double ThLabel = 0.0;
  double ThSubLabel = 0.0;
  double ThTextLine = 0.0;
  AcDbObjectId SymbolLinetype;
  AcDbObjectId PosDictId;
  AcDbObjectId TextLineTextStyleId;
  AcDbObjectId LabelTextStyleId;
  AcGeVector3d vecLabel;
  AcGeVector3d vecSubLabel;
  AcGeVector3d vecTxtTop;
  AcGeVector3d vecTxtDown;
  AcGeVector3d m_Normal = AcGeVector3d::kZAxis;
  AcGeVector3d m_Xdir = AcGeVector3d::kXAxis;
  AcGePoint3d Position;
  CString strSubLabel;
  CString strTxtTop;
  CString strTxtDown;
  CString strLabel;
  bool FillBackground = false;
  bool m_reserveLowerLine = false;
  Adesk::Int32 m_styleApplied = 0;
  Adesk::Int32 TextLenToRound = 0;
  Adesk::Int32 ShowText = 1;
};

TEKORAL_EXPORT KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CPosSymbol& symbol);
