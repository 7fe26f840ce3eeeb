#pragma once
// The drawing sink of the structural symbols: the symbol routines of the
// element modules draw through it without knowing the target. Every
// operation of the base does nothing, except inquireExtent (no extent) and
// Circle (a polyline of 37 points).
#include "marvexon_export.h"

// A point of the sink interface, in single precision.
struct KRV_Point3d {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

class MARVEXON_EXPORT CKrvBaseDraw {
public:
  CKrvBaseDraw() = default;
  CKrvBaseDraw(const CKrvBaseDraw&) = default;
  CKrvBaseDraw& operator=(const CKrvBaseDraw&) = default;
  virtual ~CKrvBaseDraw();

  // Current attributes. Colours are indices of the 16-colour palette.
  virtual void setLineColor(int colour);
  virtual void setLineType(int type);
  virtual void setLineWidth(float width);
  virtual void setTextColor(int colour);
  virtual void setTextAlignment(int horizontal, int vertical);
  virtual void setTextHeight(float height);
  virtual void setTextDirection(const KRV_Point3d& direction);
  virtual void setTextNormal(const KRV_Point3d& normal);
  // The extent of the text; no sink measures: both 0, answers 0.
  virtual int inquireExtent(const char* text, int& width, int& height);
  virtual void setFillareaColor(int colour);
  virtual void setFillareaStyle(int style);

  // Primitives.
  virtual void Polyline(int n, const KRV_Point3d* points);
  virtual void Text(const KRV_Point3d& position, const char* text);
  virtual void Fillarea(int n, const KRV_Point3d* points);
  // faces: per face its vertex count and that many indices into points;
  // faceListLength counts all these integers.
  virtual void Shell(int n, const KRV_Point3d* points, int faceListLength, const int* faces);
  // The circle about the axis through the centre, of the axis's length as
  // radius: 37 points through Polyline, the last equal to the first.
  virtual void Circle(const KRV_Point3d& centre, const KRV_Point3d& axis);
};
