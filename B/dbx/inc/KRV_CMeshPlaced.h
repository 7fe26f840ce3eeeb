#pragma once
// One reinforcement mesh laid in a mesh row of a mesh field: where it lies
// within its row, the size it really has after cutting, its position label,
// multiplier and text, how it is shown, and the per-viewport placement of
// its label. It is no database object: the row owns it and the mesh field
// files it inside its own record, so it writes neither a version nor an
// object header; the readers take the version of the enclosing record.
//
// A placed mesh is numbered by the position manager of meshes and barmarks
// (KRV_CMeshBarBase). It reaches its mesh field only through its row.
#include "tekoralb_export.h"

#include "KRV_CMeshBarBase.h"
#include "KRV_CMeshRwPlData.h"
#include "KRV_CTextBlockVecs.h"
#include "KRV_CVpDepData.h"
#include "krvb_cutmark.h"

#include "KRV_CMDIDataManager.h"
#include "krvrxuti_dbx.h"

#include "acadstrc.h"
#include "adesk.h"
#include "acarray.h"
#include "ge/gepnt3d.h"
#include "ge/gevec2d.h"
#include "ge/gevec3d.h"
#include "win/cstring.h"

#include <list>
#include <set>
#include <vector>

class AcDbCurve;
class AcDbDwgFiler;
class AcDbPolyline;
class AcDbDxfFiler;
class AcGiCommonDraw;
class KRV_CAcMeshField;
class KRV_CBarMark;
class KRV_CDrawingMesh;
struct KRV_CPtsDiam;
class KRV_CMesh;
class KRV_CMeshRow;
class KRV_CMeshStyle;
class KRV_CExtractAdds;
class KRV_COStream;

class TEKORALB_EXPORT KRV_CMeshPlaced : public KRV_CMeshBarBase {
public:
  // The end marker of the record.
  static constexpr Adesk::Int32 kEndMarker = 67886778;

  KRV_CMeshPlaced();
  // Copies everything but the reserved byte; the copy counts as not drawn.
  KRV_CMeshPlaced(const KRV_CMeshPlaced& other);
  KRV_CMeshPlaced& operator=(const KRV_CMeshPlaced& other);
  ~KRV_CMeshPlaced() override;

  // ---- position-number interface
  Adesk::Int16 getAddNumber() const override { return 0; }
  const CString& getLabel() const override { return m_Label; }
  // Equal meshes share a position label. Similar meshes of polygonal
  // fields may both grow to a common size on the way.
  bool operator==(const KRV_CMeshPlaced& other) const override;
  bool operator==(const KRV_CBarMark& barMark) const override;
  bool operator==(const KRV_CMeshBarBase& other) const override;
  bool isAStirrup() const override;
  bool isExtract() const override { return false; }
  // The companion application decides; without it nothing is alike.
  bool like(const KRV_CMeshPlaced& other, bool ask) const override;
  bool like(const KRV_CBarMark& barMark, bool ask) const override;
  bool like(const KRV_CMeshBarBase& other, bool ask) const override;
  // That of the mesh field the row belongs to.
  AcDbObjectId getObjectId() const override;
  // Announces the change to the mesh field (undo) and stores the label
  // without surrounding white space.
  void setLabel(const CString& label) override;
  CString getMeshType() const override;
  // The own mesh type when there is one, else the mesh field's.
  const KRV_CMesh* getMesh() const override;
  int isLocked() const override;

  // ---- sizes and likeness
  // Takes the real sizes of `other`.
  void makeEqual(const KRV_CMeshPlaced& other);
  // Makes the mesh equal to `other` in every row of the field, then takes
  // its real sizes.
  void makeLike(const KRV_CMeshPlaced& other);
  // 1 when the mesh has (now) the given real sizes; 0 when they lie beyond
  // the similarity tolerances of the drawing's mesh parameters.
  int minimalChangeSize(double length, double width);

  // ---- values
  const AcGeVector2d& getDisplacement() const { return m_Displacement; }
  double getRealLength() const { return m_RealLength; }
  double getRealWidth() const { return m_RealWidth; }
  Adesk::Int32 getMulti() const { return m_Multiplicator; }
  const CString& getText() const { return m_Text; }
  Adesk::Int32 getDrawBars() const { return m_DrawBars; }
  double getShownAngle() const { return m_ShownAngle; }
  double getShownLength() const { return m_ShownLength; }
  void setShownLength(double length) { m_ShownLength = length; }
  Adesk::Int16 getShownIndex() const { return m_ShownIndex; }
  void setShownIndex(Adesk::Int16 index) { m_ShownIndex = index; }
  long getGSMarker() const { return m_GSMarker; }
  void setGSMarker(long marker) const { m_GSMarker = marker; }

  // ---- geometry in world coordinates, from the mesh field that owns the
  // row (a mesh without a field lies at the origin)
  // The insertion corner.
  AcGePoint3d getInsertPt() const;
  // Corner 0 is the insertion corner, 1 lies along the length, 2 along the
  // width, 3 opposite; any other value gives the insertion corner.
  AcGePoint3d getCornerPt(KRV_CNBEnums::CornerPT corner) const;
  // Corners 0 to 3 at once, each as getCornerPt answers it.
  void getCornerPts(AcGePoint3d corners[4]) const;
  // The arc of the mesh in a bent field: its ends as vectors from the
  // field's insertion point (the arc's centre) and the bulge between them.
  void getBendedValues(double& bulge, AcGeVector3d vectors[2]) const;
  // The field's angle, or with `bent` in a bent side view the angle of the
  // mesh's chord.
  double getAngle(int bent) const;
  // The closed outline (corners 0, 2, 3, 1, 0) projected into the label's
  // plane, the label direction along the chosen diagonal and that
  // diagonal; answers the label's text-block point (the origin while the
  // field is drawn for the polygon dialog).
  AcGePoint3d getPtsMesh(AcGePoint3d pts[5], AcGeVector3d& dir, AcGePoint3d* diagonalPts,
                         const AcGiCommonDraw* draw) const;
  // The bars of the list-mesh model of the mesh (start, end, diameter) in
  // the drawing; each also goes, before it is placed, into drawingMesh
  // when given. A standard mesh leaves out bars without diameter.
  void getEndPointsLima(std::list<KRV_CPtsDiam>& bars, KRV_CDrawingMesh* drawingMesh, int mode) const;
  // TRUE when the mesh is no longer than the polygonal field's minimal
  // length or no wider than its minimal width.
  int tooSmall4Poly() const;
  // Node snap points where the laps end.
  Acad::ErrorStatus osnapNode(AcArray<AcGePoint3d>& points) const;

  // ---- drawing
  // kind kSingleMesh draws the mesh by the field's mesh view (a: negate
  // the count of the side view), kMeshInRow its lap marks in a run of its
  // row (cDrawMeshInRow(draw, a, b, c)); other kinds draw nothing (1).
  // Nothing is drawn (0) while a layout is exported or when the drawing
  // shows only other labels.
  int commonDraw(AcGiCommonDraw* draw, KRV_CNBEnums::WDType kind, int a, int b, int c) const;
  // The plan views: outline, diagonal, single bars and label block. 0.
  int cDrawSingleMesh(AcGiCommonDraw* draw) const;
  // The side view: mesh line, section line with its arrows and the label
  // block, whose count is negated with `negate`. 1 when the section line
  // could not be placed, else 0.
  int cDrawSingleMeshSV(AcGiCommonDraw* draw, int negate) const;
  // The lap marks of the mesh in a run of its row: first / last tell
  // whether it has a predecessor / successor in the run; lapText non-zero
  // writes the lap length too.
  int cDrawMeshInRow(AcGiCommonDraw* draw, int lapText, int first, int last) const;
  // The single bars of the mesh; draw may be null (the bars then only go
  // into bars). 1.
  int cDrawSingleBars(AcGiCommonDraw* draw, std::list<KRV_CPtsDiam>* bars, int mode) const;
  // The bars of the field's edited drawing mesh; its drawing's result.
  int cDrawDrawingMeshBars(AcGiCommonDraw* draw) const;
  // The mesh-position view: one label block for the whole field at its
  // insertion point. 0.
  int cDrawMPOS(AcGiCommonDraw* draw) const;
  // The mesh's arc in a bent field; the drawing's result.
  int cDrawBendedSideView(AcGiCommonDraw* draw) const;
  // The arc at the label distance of the viewport; its ends go to pts.
  int cDrawBendedBaseline(AcGiCommonDraw* draw, AcGePoint3d pts[2]) const;
  // The cut markers of leader `index` of the mesh-position label where a
  // bar view of the barmark or a mesh-position line of the field crosses
  // it, kept stable between regenerations. 0.
  int cDrawMPOSCutMarker(AcGiCommonDraw* draw, const AcDbPolyline& leader, const KRV_CBarMark* barMark,
                         int index) const;
  // One cut marker where `curve` crosses the leader at `point`: a circle
  // or a cross of the style's cut-marker line. 0 without a curve, else 1.
  int cDrawMPOSCutMarker2(AcGiCommonDraw* draw, const AcDbPolyline& leader, const AcDbCurve* curve,
                          const AcGePoint3d& point, std::vector<BV3CutMark>& oldMarks,
                          std::vector<BV3CutMark>& newMarks, const AcGeVector3d& reference, int index) const;

  // Stores each value given. A real size that changes takes the mesh out
  // of the position manager, so that its label is decided again; the label
  // values go into the current viewport's placement record.
  void initGeoPL(const AcGeVector2d* displacement, const double* length, const double* width,
                 const double* locationMB, const double* distLabel, const double* locationDist,
                 const double* locationAngle);

  // ---- row and field
  const KRV_CMeshRow* getMeshRow() const { return m_pMeshRow; }
  KRV_CMeshRow* getMeshRowNc() { return m_pMeshRow; }
  void setMeshRow(KRV_CMeshRow* row) { m_pMeshRow = row; }
  const KRV_CAcMeshField* getMeshField() const;
  KRV_CAcMeshField* getMeshFieldNc() const;
  // The mesh field's radius, 0 without a row.
  double getRadius() const;
  // The mesh field's values; a mesh without a field answers as a new field
  // would (no style, plan view 0, side view 1, normal z, correction 1).
  const KRV_CMeshStyle* getMS() const;
  KRV_CMeshStyle* getMSNc();
  KRV_CNBEnums::KindOfBlock kindOfBlock() const;
  int getMeshView() const;
  int getSideView() const;
  AcGeVector3d getNormal() const;
  double getNmCorrect() const;
  const KRV_CExtractAdds* getExtractAdds() const;
  // The single bars are drawn: the switch is set and the field shows a
  // plan view.
  bool singleBarsDrawn() const;
  // The type name, for a stirrup-mesh field without its "-B" or "-BT".
  CString getNakedType() const;
  // The row's first placed mesh, or its i-th, is equal to this one.
  bool is1stInRow() const;
  bool isNrInRow(std::size_t i) const;

  // ---- per-viewport label placement and text-block vectors
  // A viewport without a record gets one (also through the const forms).
  const KRV_CMeshRwPlData& getPlData(const AcGiCommonDraw* draw) const { return m_PlData.get(draw); }
  KRV_CMeshRwPlData& getPlDataNc(const AcGiCommonDraw* draw) { return m_PlData.get(draw); }
  // The current viewport's while the drawing keeps labels per viewport,
  // else the shared one.
  KRV_CMeshRwPlData& getPlDataId() { return m_PlData.get(KRV_CVpDepData<KRV_CMeshRwPlData>::actualKey(nullptr)); }
  // The shared one (null id).
  KRV_CMeshRwPlData& getPlDataIdNc() { return m_PlData.get(AcDbObjectId::kNull); }
  const KRV_CTextBlockVecs& getTextBlockVecs(const AcGiCommonDraw* draw) const { return m_TextBlockVecs.get(draw); }
  KRV_CTextBlockVecs& getTextBlockVecsNc(const AcGiCommonDraw* draw) { return m_TextBlockVecs.get(draw); }
  void cpyActualPlData2All() { m_PlData.cpyActual2All(); }
  void cpyActualTextBlockVecs2All() { m_TextBlockVecs.cpyActual2All(); }

  // ---- checks, filing, erasing
  // Assertions only; an empty placeholder is passed over.
  void check() const;
  // version: that of the enclosing mesh-field record; the readers make
  // `row` the mesh's row.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, KRV_CMeshRow* row, long& version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, KRV_CMeshRow* row, long& version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
  // Leaves (erasing 1) or joins the position manager.
  Acad::ErrorStatus subErase(int erasing);

  // ---- position numbering (the hooks of the position manager of meshes
  // and barmarks, for the working drawing)
  // The label order: prefix and suffix of the mesh parameters set aside,
  // numbers by value.
  static bool posSort(const CString& a, const CString& b);
  // The same order with its parts read now, for many comparisons.
  static krv::reinf::LabelOrder labelOrder();
  static CString firstPos();
  static CString nextPos(const CString& label);
  // The greatest label changed: the companion application hears of it.
  static void newGreatest();
  // A label got its first / lost its last object: the barmark grids of a
  // barmark's kind are to be redrawn; a placed mesh marks nothing.
  static void objectAddedToPM(const KRV_CMeshBarBase* object);
  static void objectDeletedFromPM(const KRV_CMeshBarBase* object);
  // Frees the working drawing's manager; the next use starts empty.
  static void destroyPM();
  static CString msg4Empty();

  // Keeps the label consistent with the position manager before the mesh
  // is drawn: registers the mesh under the label an equal or alike mesh
  // carries, or a new one. A locked field that would have to renumber is
  // erased and an int exception (1) ends its drawing. Always 1.
  int correctPM(const AcGiCommonDraw* draw);
  // Follows the drawing's label changes from the mesh's label; TRUE once
  // an extract barmark carries the new label.
  int try2FindChangedLabel();
  // The extract barmark of the label, also one in the block the field lies
  // in; null when there is none.
  const KRV_CBarMark* getExtract() const;
  KRV_CBarMark* getExtractNc();
  // The number of stirrup bars the mesh stands for under that label.
  double getTotalNr(const CString& label) const;
  // The count for the steel list: multiplier, multiplier area, positions of
  // the mesh-position view and the stage's multiplier; 0 for another stage.
  double getRealMulti(int stage, int unused) const;
  // One listing line: type, size and material. Always TRUE.
  int printInfo(int unused, std::set<CString>* unusedLabels) const;

  // The working drawing's ask-for-likeness switch of the editing application.
  static int getAskForLike();
  static void setAskForLike(int value);

private:
  friend struct KRV_CMeshPlacedTestAccess;

  // This is the mesh its field is editing.
  bool isBeingEdited() const;
  // Both real sizes unset, multiplier -1, no label and no text.
  bool isPlaceholder() const;
  // Before writing a list mesh to a file while the reinforcement application
  // is not there: tells once per drawing and form that list meshes are lost.
  void noticeListMesh(AcDbDwgFiler* dwg, AcDbDxfFiler* dxf) const;
  void copyFrom(const KRV_CMeshPlaced& other);
  // getPtsMesh with the placement and label vectors of the draw's viewport.
  AcGePoint3d ptsMesh(AcGePoint3d pts[5], AcGeVector3d& dir, AcGePoint3d* diagonalPts, const AcGiCommonDraw* draw,
                      const KRV_CMeshRwPlData& placement, const KRV_CTextBlockVecs& vecs) const;
  // The insertion corner in the field's plane system m, turned by turn (the
  // field's angle about its normal).
  AcGePoint3d insertPt(const KRV_CAcMeshField& field, const AcGeMatrix3d& m, const AcGeMatrix3d& turn) const;

  AcGeVector2d m_Displacement{0.0, 0.0};
  double m_RealLength = krv::reinf::kUnsetValue;
  double m_RealWidth = krv::reinf::kUnsetValue;
  CString m_Label;
  Adesk::Int32 m_Multiplicator = 1;
  CString m_Text;
  Adesk::Int32 m_DrawBars = 0;
  double m_ShownAngle = -1.0;
  double m_ShownLength = -1.0;
  Adesk::Int16 m_ShownIndex = -1;
  KRV_CMesh* m_pMesh = nullptr;
  mutable KRV_CVpDepData<KRV_CMeshRwPlData> m_PlData;
  mutable KRV_CVpDepData<KRV_CTextBlockVecs> m_TextBlockVecs;
  unsigned char m_ReservedByte = 0;
  KRV_CBinaryChunk<unsigned char> m_Reserved{&m_ReservedByte};
  KRV_CMeshRow* m_pMeshRow = nullptr;
  mutable long m_GSMarker = -1;
  mutable Adesk::Int32 m_NotDrawnTillNow = 1;

  static KRV_CDocData<int> m_AskForLike;
};

// The listing: offset, real sizes, label, multiplier and text.
TEKORALB_EXPORT KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CMeshPlaced& mesh);
// A placed mesh as above, a barmark as a barmark.
TEKORALB_EXPORT KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CMeshBarBase& object);
