#pragma once
// The sink of a window's client-area device context: lines in the pen of
// the line colour, blue fills, texts into a fixed box. z is ignored and
// coordinates are cut to integers.
#include "KrvBaseDraw.h"
#include "marvexon_export.h"

#include "ge/gevec3d.h"

class CClientDC;

class MARVEXON_EXPORT CKrvZeichneDC : public CKrvBaseDraw {
public:
  explicit CKrvZeichneDC(CClientDC* dc);
  CKrvZeichneDC(const CKrvZeichneDC&) = default;
  CKrvZeichneDC& operator=(const CKrvZeichneDC&) = default;
  ~CKrvZeichneDC() override;

  void setLineColor(int colour) override;
  void setTextHeight(float height) override;

  void Polyline(int n, const KRV_Point3d* points) override;
  // At most 20 points; a larger area is not filled.
  void Fillarea(int n, const KRV_Point3d* points) override;
  void Text(const KRV_Point3d& position, const char* text) override;
  void Shell(int n, const KRV_Point3d* points, int faceListLength, const int* faces) override;

private:
  CClientDC* m_dc;
  int m_lineColour = 1;
  AcGeVector3d m_textNormal;
  AcGeVector3d m_textDirection;
  double m_textHeight = 0.2;
};
