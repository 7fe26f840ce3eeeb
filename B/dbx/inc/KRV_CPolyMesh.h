#pragma once
// How meshes are laid in a polygonal mesh field: the holes cut out of the
// field, whether the parts of meshes outside the outline are drawn, the
// minimal size of cut meshes and the raster of the sizes they may be cut
// to. The outline itself is the mesh field's polyline.
//
// The mesh field embeds one and files it inside its own record; the record
// writes no version of its own. The holes are closed polylines that belong
// to the record and never to a drawing.
#include "tekoralb_export.h"

#include "KRV_CNBEnums.h"
#include "krvrxuti_dbx.h"

#include "acadstrc.h"
#include "adesk.h"
#include "db/dbpline.h"
#include "ge/gepnt2d.h"

#include <memory>
#include <vector>

class AcDbDwgFiler;
class AcDbDxfFiler;

class TEKORALB_EXPORT KRV_CPolyMesh {
public:
  KRV_CPolyMesh();
  // The holes belong to one record.
  KRV_CPolyMesh(const KRV_CPolyMesh&) = delete;
  KRV_CPolyMesh& operator=(const KRV_CPolyMesh&) = delete;
  virtual ~KRV_CPolyMesh();

  // Assertions only, while the module's checks are on, no undo or redo runs
  // and no other outline record is being checked: the flag 0 or 1, holes
  // closed, with a vertex and outside any drawing, minimal sizes not
  // negative (or -1 for none) and a known raster.
  void check() const;

  int getNrOfHoles() const { return static_cast<int>(m_vecOfHoles.size()); }
  // index must be below getNrOfHoles(); any other throws std::out_of_range.
  AcDbPolyline& getaHole(int index);
  const AcDbPolyline& getaHole(int index) const;
  // 1 when the parts of meshes outside the outline are drawn.
  int getDrawExcess() const { return m_DrawExcess; }
  // x: the minimal width, y: the minimal length of a cut mesh; -1 for none.
  const AcGePoint2d& getMinimalSize() const { return m_MinimalSize; }

  // The owner's version chooses the DXF layout: before 900 the holes follow
  // the first group, from 900 on they close the record, each one an
  // embedded object. An id-translation filer files no holes.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, int version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, int version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

private:
  // Replaces the holes by up to count holes read one after the other; stops
  // at the first that cannot be read, leaving the filer with a failed status.
  void readHoles(AcDbDwgFiler* filer, Adesk::Int32 count);
  void readHoles(AcDbDxfFiler* filer, Adesk::Int32 count, bool embedded);

  Adesk::Boolean m_DrawExcess = Adesk::kTrue;
  std::vector<std::unique_ptr<AcDbPolyline>> m_vecOfHoles;
  AcGePoint2d m_MinimalSize{-1.0, -1.0};
  KRV_CNBEnums::MinSizeRaster m_MinSizeRaster = KRV_CNBEnums::kAnySize;
  unsigned char m_ReservedByte = 0;
  KRV_CBinaryChunk<unsigned char> m_ReservedChunk{&m_ReservedByte};

  friend struct KRV_CMeshPlacedTestAccess;
};
