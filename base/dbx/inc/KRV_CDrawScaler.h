#pragma once
// Drawing at the drawing's scale: for the outermost scaler of a document the
// scaling by the drawing units per metre is pushed onto the draw context as
// a model transform and popped again when that scaler ends; nested scalers
// only refresh the factor. Code placing geometry by hand reads the matrix,
// its inverse and the factor.
#include "krvibase_export.h"

#include "KRV_CMDIDataManager.h"

#include "ge/gemat3d.h"

class AcGiCommonDraw;
class AcGiViewportDraw;
class AcGiWorldDraw;

class KRVIBASE_EXPORT KRV_CDrawScaler {
public:
  explicit KRV_CDrawScaler(AcGiCommonDraw* draw);
  ~KRV_CDrawScaler();
  KRV_CDrawScaler(const KRV_CDrawScaler&) = delete;
  KRV_CDrawScaler& operator=(const KRV_CDrawScaler&) = delete;

  // Of the working database.
  static double getScaleFactor();
  static const AcGeMatrix3d& getScaleMatrix();
  static const AcGeMatrix3d& getScaleMatrixInverse();

  // m expressed in the scaled system.
  AcGeMatrix3d getTransformByMatrix(const AcGeMatrix3d& m) const;

  static KRV_CDocData<int> ms_InstanceCounter;
  static KRV_CDocData<double> ms_ScaleFactor;
  static KRV_CDocData<AcGeMatrix3d> ms_ScaleMatrix;
  static KRV_CDocData<AcGeMatrix3d> ms_ScaleMatrixInverse;
  static KRV_CDocData<AcGiWorldDraw*> ms_pWorldDraw;
  static KRV_CDocData<AcGiViewportDraw*> ms_pViewportDraw;
};

// Asks the document-lock bridge whether the current viewport is maximised;
// the first query that finds it maximised reports it as not maximised.
// Callers keep state between calls.
class KRVIBASE_EXPORT KRV_CVpMaximizedState {
public:
  KRV_CVpMaximizedState(int& maximized, int& state);
};
