#pragma once
// The picture a list mesh draws its bars into. It records every bar as an
// element with its diameter into a list that belongs to the caller; an image
// without a list accepts the bars and only answers their end points.
#include "tekoralb_export.h"

#include "krvelem.h"

#include "ge/gepnt3d.h"

#include <list>

// One recorded bar.
struct KRV_CElemDiam {
  ELEM m_Elem;  // a straight line from the bar's start to its end
  double m_Diam = -3.4028234663852886e38;
  int m_Kind = 0;
};

class TEKORALB_EXPORT KRV_CImage {
public:
  KRV_CImage();
  // elems: the caller's list the bars are appended to, may be null; not owned.
  explicit KRV_CImage(std::list<KRV_CElemDiam>* elems);
  KRV_CImage(const KRV_CImage&) = delete;
  KRV_CImage& operator=(const KRV_CImage&) = delete;
  // A painted picture is ended through the mesh-field extension.
  ~KRV_CImage();

  void SetPtMin(double x, double y, double z);

  // end = start moved by length in the direction angle (radians, in the XY
  // plane); records the bar from start to end when a list is attached.
  void DrawLine(const AcGePoint3d& start, double angle, double length, short colour, AcGePoint3d& end,
                double diameter, int kind);
  // Records a copy of the element when a list is attached, else paints it
  // when the target is a painted picture.
  void DrawElem(short colour, const KRV_CElemDiam* element);

  // Non-zero when the target is a painted picture rather than a bar list.
  int IsImage() const { return m_UseProtExt; }

  std::list<KRV_CElemDiam>* getpLimaBarsDiam() const { return m_pElems; }

private:
  // The normal of the working drawing's UCS, copied into every element.
  void Init();

  // Paints the element through the mesh-field extension while the target
  // is a painted picture.
  void paint(short colour, const KRV_CElemDiam& element);

  double m_Nvec[3] = {0.0, 0.0, 1.0};
  int m_UseProtExt = 0;
  double m_PtMin[3] = {0.0, 0.0, 0.0};
  double m_Reserved[3] = {0.0, 0.0, 0.0};
  std::list<KRV_CElemDiam>* m_pElems = nullptr;

  friend struct KRV_CImageTestAccess;
};
