#pragma once
// One row of a mesh field: the placed meshes that follow each other along
// the row with laps between them, the row's offset in the field's local
// axes and the placement and text-block vectors of the row's label in each
// viewport. The mesh field keeps its rows by value; each row points back to
// its field (not owned, not filed) and owns its placed meshes, which point
// back to the row.
//
// A row is no database object and has no version of its own: the mesh
// field files it inside its own record and hands its record version to the
// readers. Exceptions of the placed meshes' and the maps' readers pass on
// to the field's filer.
#include "tekoralb_export.h"

#include "KRV_CMeshRwPlData.h"
#include "KRV_CNBEnums.h"
#include "KRV_CTextBlockVecs.h"
#include "KRV_CVpDepData.h"

#include "krvrxuti_dbx.h"

#include "acadstrc.h"
#include "acarray.h"
#include "adesk.h"
#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "win/cstring.h"

#include <cstddef>
#include <map>
#include <set>
#include <vector>

class AcDbDwgFiler;
class AcDbDxfFiler;
class AcGiCommonDraw;
class KRV_CAcMeshField;
class KRV_CBarMark;
class KRV_CExtractAdds;
class KRV_CMesh;
class KRV_CMeshStyle;
class KRV_CMeshPlaced;

class TEKORALB_EXPORT KRV_CMeshRow {
public:
  // The end marker of the record; read back and not compared.
  static constexpr Adesk::Int32 kEndMarker = 12345663;

  // A row of one default placed mesh; field may be null.
  KRV_CMeshRow();
  explicit KRV_CMeshRow(KRV_CAcMeshField* field);
  // The copy owns copies of the placed meshes, which point to the copy.
  KRV_CMeshRow(const KRV_CMeshRow& other);
  KRV_CMeshRow& operator=(const KRV_CMeshRow& other);
  virtual ~KRV_CMeshRow();

  // ---- placed meshes
  const std::vector<KRV_CMeshPlaced*>& getMeshPlacedArray() const { return m_MeshPlacedArray; }
  // The placed mesh at index i; an index out of range throws.
  const KRV_CMeshPlaced& operator[](int i) const;
  std::size_t getSize() const { return m_MeshPlacedArray.size(); }
  // Appends to the (empty) array a copy of each mesh of src, pointing to
  // this row; a null entry of src gives a null slot.
  void copyPlacedArray(const std::vector<KRV_CMeshPlaced*>& src);
  // Deletes every placed mesh and empties the array.
  void deletePlacedArray();
  // Keeps the first n meshes, or adds default ones up to n.
  void resize(std::size_t n);
  // Every mesh of the row but ref itself that counts as equal to ref takes
  // the sizes of model.
  void makeEqual(const KRV_CMeshPlaced& ref, const KRV_CMeshPlaced& model);

  // ---- the row itself
  const AcGeVector3d& getDisplacement() const { return m_Displacement; }
  // The row's field; null while the row belongs to none.
  const KRV_CAcMeshField* getMeshField() const { return m_pAcMeshField; }
  KRV_CAcMeshField* getMeshFieldNc() { return m_pAcMeshField; }
  void setMeshField(KRV_CAcMeshField* field) { m_pAcMeshField = field; }

  // ---- values of the row's field; a row without a field raises the
  // assertion and throws std::logic_error.
  AcDbObjectId objectId() const;
  const KRV_CMesh& getMesh() const;
  // The field's mesh style; null when it cannot be opened.
  const KRV_CMeshStyle* getMS() const;
  KRV_CMeshStyle* getMSNc();
  int getMeshView() const;
  int getSideView() const;
  double getMinLapLength(int i) const;
  double getNmCorrect() const;
  const KRV_CExtractAdds* getExtractAdds() const;
  bool isAStirrup() const;
  KRV_CNBEnums::KindOfBlock kindOfBlock() const;

  // ---- the label per viewport: the record of a draw call's viewport (or
  // the shared one while the drawing keeps no records per viewport),
  // created when missing as a copy of the first record.
  const KRV_CMeshRwPlData& getRwData(const AcGiCommonDraw* draw) const { return m_RwData.get(draw); }
  KRV_CMeshRwPlData& getRwDataNc(const AcGiCommonDraw* draw) { return m_RwData.get(draw); }
  // The record of the null viewport id.
  const KRV_CMeshRwPlData& getRwDataId() const { return m_RwData.get(AcDbObjectId::kNull); }
  KRV_CMeshRwPlData& getRWDataIdNc() { return m_RwData.get(AcDbObjectId::kNull); }
  const KRV_CTextBlockVecs& getTextBlockVecs(const AcGiCommonDraw* draw) const { return m_TextBlockVecs.get(draw); }
  KRV_CTextBlockVecs& getTextBlockVecsNc(const AcGiCommonDraw* draw) { return m_TextBlockVecs.get(draw); }
  // The current viewport's record replaces those of all other viewports.
  void cpyActualRwData2All() { m_RwData.cpyActual2All(); }
  void cpyActualTextBlockVecs2All() { m_TextBlockVecs.cpyActual2All(); }

  // ---- size and shape of the row (field values where the row's meshes
  // leave theirs unset)
  // Along the row's length: the field's length for rows running along the
  // meshes' length, else the first mesh of the field's own type; on
  // polygonal fields the meshes less their laps.
  double getLength() const;
  double getWidth() const;
  // The field's radius; 0 without a field.
  double getRadius() const;
  // The first mesh without a mesh type of its own; mesh 0 when there is none.
  const KRV_CMeshPlaced& getFirstNotModified() const;
  // The vectors from the field's insertion point (the centre of a bent
  // side view) to the two points, and the bulge of the arc between them.
  void getBendedValues(double& bulge, AcGeVector3d* vectors, const AcGePoint3d* points) const;
  // The arc of a bent side view from points[0] to points[1]; the result of
  // the polyline draw.
  int cDrawBendedSideView(AcGiCommonDraw* draw, const AcGePoint3d* points) const;
  int cDrawBendedBaseline(AcGiCommonDraw* draw, const AcGePoint3d* points) const;

  // Corner 0 or 1 of the first mesh, corner 2 or 3 of the first
  // (fromFirst) or the last mesh; the origin for any other corner.
  AcGePoint3d getCornerPt(KRV_CNBEnums::CornerPT corner, int fromFirst) const;
  // The field's angle; with mode set in a bent side view the angle of the
  // chord over the row's run of equal meshes.
  double getAngle(int mode) const;
  // The outline of the meshes first to last: in plan views five points
  // (closed), in the side view the line from the first mesh's corner 0.
  void rowsCornerPts(AcGePoint3d* out, std::size_t first, std::size_t last) const;

  // ---- drawing, inside the field's draw; counter: the field's running
  // selection marker, incremented before each part drawn under its own.
  // Draws the row as a whole where its meshes allow (not for drawType 2),
  // else mesh by mesh. 0 while a layout is exported.
  int commonDraw(AcGiCommonDraw* draw, int drawType, int& counter);
  int commonDrawWholeRow(AcGiCommonDraw* draw, int& counter);
  int commonDrawSingleMeshes(AcGiCommonDraw* draw, int& counter);
  // The lap labels at the ends of the run first to last with its outline.
  void drawLapLengthPlaced(AcGiCommonDraw* draw, std::size_t first, std::size_t last, const AcGePoint3d* outline);
  // The lap label towards the previous row; lapCounter: drawn once per
  // field on polygonal fields.
  void drawLapLengthRow(AcGiCommonDraw* draw, int rowIndex, int& lapCounter);

  // ---- kinds of rows
  int wholeRowSameLabel() const;
  // Every mesh of the field's mesh type (on polygonal fields: the inner
  // meshes in a regular run with one label).
  int wholeRowSameType() const;
  int wholeRowSameTypePoly() const;
  // This row is the field's first.
  int is1stInField() const;

  // ---- bookkeeping over the row's meshes
  // The number of meshes of each non-empty label, added to counts.
  void getAllPositions(std::map<CString, int>& counts) const;
  // The text-block vectors in use by the row's label and its meshes' labels.
  std::size_t getAdditionalTextBlockGrips(AcGiCommonDraw* draw) const;
  // Adds the meshes drawn under the marker (all for -1). TRUE.
  int findGSMarker(std::set<const KRV_CMeshPlaced*>& meshes, long marker) const;
  // The extract barmark of a stirrup row (its first mesh's); null otherwise.
  const KRV_CBarMark* getExtract() const;
  // The number of stirrup bars the row's meshes stand for under the label.
  double getTotalNr(const CString& label) const;
  // The node snap points of every mesh. eOk.
  Acad::ErrorStatus osnapNode(AcArray<AcGePoint3d>& points) const;
  // Each mesh settles its label in the position manager. TRUE.
  int correctPM(const AcGiCommonDraw* draw);
  // Each mesh leaves (erasing) or rejoins the position manager. eOk.
  Acad::ErrorStatus subErase(int erasing);

  // Assertions only, while the module's checks are on and no undo or redo
  // runs: at least one placed mesh, none null (each is checked), a field.
  void check() const;

  // version: that of the mesh field's record. The readers make field the
  // row's field first. The DWG reader drops placed meshes (other than
  // stirrup meshes) shorter or narrower than the length tolerance.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, KRV_CAcMeshField* field, long& version);
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, KRV_CAcMeshField* field, long& version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

private:
  const KRV_CAcMeshField& field() const;
  // A mesh's length and width, the field's where the mesh leaves them unset.
  double meshLength(const KRV_CMeshPlaced& mesh) const;
  double meshWidth(const KRV_CMeshPlaced& mesh) const;
  // The lap-label fractions A and B of the field's view from the style's
  // text entries; false in views without lap labels.
  bool lapFractions(double& a, double& b);

  AcGeVector3d m_Displacement{0.0, 0.0, 0.0};
  std::vector<KRV_CMeshPlaced*> m_MeshPlacedArray;
  mutable KRV_CVpDepData<KRV_CMeshRwPlData> m_RwData;
  mutable KRV_CVpDepData<KRV_CTextBlockVecs> m_TextBlockVecs;
  unsigned char m_ReservedByte = 0;
  KRV_CBinaryChunk<unsigned char> m_Reserved{&m_ReservedByte};
  KRV_CAcMeshField* m_pAcMeshField = nullptr;

  friend struct KRV_CMeshPlacedTestAccess;
};

// Stirrup rows of old drawings whose meshes carry different labels are
// counted in the newer way: true for such a row, and the first time in a
// drawing the user is told.
TEKORALB_EXPORT int getOldStirrupSplit(int isStirrup, const std::vector<KRV_CMeshPlaced*>& meshes);
