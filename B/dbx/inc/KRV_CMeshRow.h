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
#include "adesk.h"
#include "db/dbid.h"
#include "ge/gevec3d.h"

#include <cstddef>
#include <vector>

class AcDbDwgFiler;
class AcDbDxfFiler;
class AcGiCommonDraw;
class KRV_CAcMeshField;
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

  AcGeVector3d m_Displacement{0.0, 0.0, 0.0};
  std::vector<KRV_CMeshPlaced*> m_MeshPlacedArray;
  mutable KRV_CVpDepData<KRV_CMeshRwPlData> m_RwData;
  mutable KRV_CVpDepData<KRV_CTextBlockVecs> m_TextBlockVecs;
  unsigned char m_ReservedByte = 0;
  KRV_CBinaryChunk<unsigned char> m_Reserved{&m_ReservedByte};
  KRV_CAcMeshField* m_pAcMeshField = nullptr;

  friend struct KRV_CMeshPlacedTestAccess;
};
