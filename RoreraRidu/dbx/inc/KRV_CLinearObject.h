#pragma once
// The linear object: one edge of the structural model as a chain of straight
// and arc segments, with the containment questions the carpet geometry asks.
#include "KRV_CPolyCurve.h"

#include "rx/rxboiler.h"

class RORERARIDU_EXPORT KRV_CLinearObject : public KRV_CPolyCurve {
public:
  ACRX_DECLARE_MEMBERS(KRV_CLinearObject);

  static const Adesk::Int32 ms_dUzurOvede;

  KRV_CLinearObject() = default;
  explicit KRV_CLinearObject(const AcDbPolyline& polyline);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Whether the segment P-Q with that bulge is one of the open segments
  // (either direction, the bulge compared as given).
  virtual bool isOnEdge(const AcGePoint3d& p, const AcGePoint3d& q, double bulge) const;
  // The first stretch of a segment that runs along the query segment: its
  // ends S and T (in the segment's direction) and, for an arc, the bulges
  // from P to S, S to T and T to Q.
  virtual bool isContainedInEdge(const AcGePoint3d& p, const AcGePoint3d& q, double bulge, const AcGeVector3d& normal,
                                 AcGePoint3d& s, AcGePoint3d& t, double& bulgeBefore, double& bulgeOverlap,
                                 double& bulgeAfter) const;

protected:
  virtual KRV_CLinearObject* makeNewObj(const AcDbPolyline& polyline) const;
  KRV_CPolyCurve* makeNewCurve(const AcDbPolyline& polyline) const override { return makeNewObj(polyline); }
  // One millimetre in drawing units of the working drawing.
  double containmentTolerance() const;
  bool lineIsContainedInEdge(const AcGePoint3d& p, const AcGePoint3d& q, AcGePoint3d& s, AcGePoint3d& t) const;
  bool arcIsContainedInEdge(const AcGePoint3d& p, const AcGePoint3d& q, double bulge, const AcGeVector3d& normal,
                            AcGePoint3d& s, AcGePoint3d& t, double& b1, double& b2, double& b3) const;

private:
  // Vertex and bulge of the open segment i, each read checked.
  void segment(unsigned int i, AcGePoint3d& a, AcGePoint3d& b, double& bulge) const;
};
