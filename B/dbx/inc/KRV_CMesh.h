#pragma once
// A welded mesh type: its name, the largest sheet there is, weight, bar
// areas, diameters and spacings in both directions, lap lengths, edge bars,
// overhangs, whether only whole sheets may be laid, the kind of mesh and
// the steel grade. Mesh fields embed one, placed meshes may own one.
//
// The record writes no version of its own: it is filed inside its owner's
// record, whose version the owner hands to the readers. Read from a
// drawing file, it enters its type into the drawing's steel-list catalogue
// when the catalogue holds mesh types and does not know the type yet.
//
// Every two-value field holds the longitudinal (X) value first and the
// transverse (Y) value second. Values not set hold kUnset.
#include "tekoralb_export.h"

#include "KRV_CStyleSub.h"
#include "krvrxuti_dbx.h"
#include "krvstli.h"

#include "acadstrc.h"
#include "adesk.h"
#include "filer/filerdefs.h"
#include "win/cstring.h"

class AcDbDwgFiler;
class AcDbDxfFiler;
class KRV_CBarMark;
class KRV_COStream;

class TEKORALB_EXPORT KRV_CMesh {
public:
  // The value of a double that is not set.
  static constexpr double kUnset = krv::reinf::kUnsetValue;

  // The type and material texts are handed only to the companion
  // application's mesh-field extension, which may fill the whole record;
  // without it the record keeps its defaults (an empty type name).
  explicit KRV_CMesh(const CString* type = nullptr, const CString* material = nullptr,
                     const double* maxLength = nullptr, const double* maxWidth = nullptr,
                     const int* onlyAsFullMesh = nullptr, const KRV_MeshInfo::KindOfMesh* kind = nullptr);
  // Copies every value; the reserved byte stays the record's own.
  KRV_CMesh(const KRV_CMesh& other);
  KRV_CMesh& operator=(const KRV_CMesh& other);
  virtual ~KRV_CMesh();

  const CString& getType() const { return m_Type; }
  double getMaxLength() const { return m_MaxLength; }
  double getMaxWidth() const { return m_MaxWidth; }
  double getWeigth() const { return m_Weight; }
  // i is 0 (longitudinal, X) or 1 (transverse, Y); any other index answers kUnset.
  double getAs(int i) const;
  double getLapLength(int i) const;
  double getDiameter(int i) const;
  Adesk::Boolean onlyAsFullMesh() const { return m_OnlyAsFullMesh; }
  KRV_MeshInfo::KindOfMesh kindOfMesh() const { return m_KindOfMesh; }
  // Both values of a pair.
  const double* getDiameter() const { return m_Diameter; }
  Adesk::Boolean getDoubleBars() const { return m_DoubleBars; }
  const double* getDistance() const { return m_Distance; }
  const Adesk::Int16* getEdgeBar() const { return m_EdgeBar; }
  double getEdgeBarDia() const { return m_EdgeBarDia; }
  const double* getOverhang() const { return m_Overhang; }
  const CString& getMaterial() const { return m_Material; }
  // The type name without the suffix of the stirrup mesh the barmark
  // belongs to: "-B" when the mesh runs along the bar, else "-BT". Without
  // a barmark, or for one that is no stirrup, the name as it is.
  CString getTypeNaked(const KRV_CBarMark* mark) const;

  // Assertions only, while the module's checks are on and no undo or redo
  // runs: a name, positive sizes, areas not negative (or -1), lap lengths
  // not negative, the flag 0 or 1 and a known kind.
  void check() const;

  // version: that of the owner's record. Kinds are read from records after
  // 27 (a list-mesh flag before 600), the reserved chunk from 100 on.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, int version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, int version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

  // The values, public for the companion application that fills new
  // records.
  CString m_Type;
  double m_MaxLength = kUnset;
  double m_MaxWidth = kUnset;
  double m_Weight = kUnset;
  double m_As[2] = {kUnset, kUnset};
  double m_LapLength[2] = {kUnset, kUnset};
  Adesk::Boolean m_OnlyAsFullMesh = Adesk::kFalse;
  KRV_MeshInfo::KindOfMesh m_KindOfMesh = KRV_MeshInfo::kStandardMesh;
  Adesk::Int16 m_Reserved = 0;  // not interpreted, copied and filed only
  double m_Diameter[2] = {kUnset, kUnset};
  Adesk::Boolean m_DoubleBars = Adesk::kFalse;
  double m_Distance[2] = {kUnset, kUnset};
  Adesk::Int16 m_EdgeBar[2] = {0, 0};
  double m_EdgeBarDia = kUnset;
  double m_Overhang[2] = {kUnset, kUnset};
  CString m_Material;

private:
  // After reading from a drawing file: enters the type into the working
  // drawing's catalogue, once per drawing and type.
  void addToStliTab() const;
  void afterReading(AcDb::FilerType filerType) const;
  void copyValues(const KRV_CMesh& other);

  unsigned char m_ReservedByte = 0;
  KRV_CBinaryChunk<unsigned char> m_ReservedChunk{&m_ReservedByte};
};

// The listing: type, sizes, areas, lap lengths, material and the whole-sheet
// flag, one per line after a leading line break.
TEKORALB_EXPORT KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CMesh& mesh);
