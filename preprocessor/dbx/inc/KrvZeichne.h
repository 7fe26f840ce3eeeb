#pragma once
// The sink of an entity's world draw: the symbol goes to the host's world
// geometry with the sub-entity traits as the attribute calls set them. It
// lives within one world draw and does not own the draw context.
#include "KrvBaseDraw.h"
#include "marvexon_export.h"

#include "ge/gevec3d.h"

class AcGiWorldDraw;

class MARVEXON_EXPORT CKrvZeichne : public CKrvBaseDraw {
public:
  explicit CKrvZeichne(AcGiWorldDraw* worldDraw);
  CKrvZeichne(const CKrvZeichne&) = default;
  CKrvZeichne& operator=(const CKrvZeichne&) = default;
  ~CKrvZeichne() override;

  // Lines and texts share the traits' one colour.
  void setLineColor(int colour) override;
  void setTextColor(int colour) override;
  void setFillareaColor(int colour) override;
  void setTextHeight(float height) override;

  void Polyline(int n, const KRV_Point3d* points) override;
  void Text(const KRV_Point3d& position, const char* text) override;
  void Shell(int n, const KRV_Point3d* points, int faceListLength, const int* faces) override;

private:
  AcGiWorldDraw* m_worldDraw;
  AcGeVector3d m_textNormal;
  AcGeVector3d m_textDirection;
  double m_textHeight = 0.2;
};
