#pragma once
// An extract as older mesh-field records carry it: its geometry and its
// dimensions, with a displacement and the long-bar, second-view and mirror
// switches. The mesh field reads it and builds a barmark from its parts.
#include "tekoralb_export.h"

#include "KRV_CExDimAdds.h"
#include "KRV_CExGeoAdds.h"

class KRV_CAcMeshField;

class TEKORALB_EXPORT KRV_CExtractAdds final : public KRV_CExGeoAdds, public KRV_CExDimAdds {
public:
  KRV_CExtractAdds() = default;
  // Copies every value but the reserved bytes.
  KRV_CExtractAdds(const KRV_CExtractAdds& other);
  KRV_CExtractAdds& operator=(const KRV_CExtractAdds& other);
  ~KRV_CExtractAdds() = default;

  void dummy() override;

  const AcGeVector3d& getTransVector() const { return m_TransVector; }
  int getIsLong() const { return m_IsLong; }
  int getShowExtrFW() const { return m_ShowExtrFW; }
  int getMirrorFlag() const { return m_MirrorFlag; }

  // Transforms the displacement as a vector. With mirror set the mirror
  // switch flips and every dimension offset changes sign.
  void transformBy(const AcGeMatrix3d& m, int mirror);

  // version: that of the mesh field's record; the field holds the placed
  // mesh that records of version 25 carry.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, KRV_CAcMeshField* field, const long& version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, KRV_CAcMeshField* field, const long& version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

  AcGeVector3d m_TransVector{0.0, 0.0, 0.0};  // places the second (FW) view
  Adesk::Boolean m_IsLong = 1;                // long bars (1) or cross bars (0) of a mesh
  Adesk::Boolean m_ShowExtrFW = 0;
  Adesk::Boolean m_MirrorFlag = 0;
  unsigned char m_ReservedByte = 0;
  KRV_CBinaryChunk<unsigned char> m_Reserved{&m_ReservedByte};
};
