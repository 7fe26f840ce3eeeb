#pragma once
// The spiral data of a spiral barmark: the helix along its axis in three
// sections (start, middle, end), each with a length and a pitch, the
// switches of its dimensions, the layout code, the maximum bar length and
// the barmark that owns the data. Filed inside the barmark's record with
// the barmark's record version; it has no version of its own.
#include "tekoralb_export.h"

#include "krvrxuti_dbx.h"

#include "acadstrc.h"
#include "adesk.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <vector>

class AcDbDwgFiler;
class AcDbDxfFiler;
class KRV_CBarMark;

class TEKORALB_EXPORT KRV_CSpiralData {
public:
  // Section lengths and pitches of the middle section start unset
  // (-FLT_MAX); the maximum bar length is the working drawing's.
  explicit KRV_CSpiralData(KRV_CBarMark* owner);
  ~KRV_CSpiralData();
  // Copies as assignment does; the reserved chunk of the copy describes the
  // copy's own byte.
  KRV_CSpiralData(const KRV_CSpiralData& other);
  // Copies every member and the owner link (not the reserved byte).
  KRV_CSpiralData& operator=(const KRV_CSpiralData& other);

  // Equal switches, section lengths and pitches (within GL_EPS) and
  // layout; the maximum bar length and the owner do not count.
  bool operator==(const KRV_CSpiralData& other) const;
  bool operator!=(const KRV_CSpiralData& other) const { return !(*this == other); }

  // Section i: 0 start, 1 middle, 2 end (not range-checked).
  double getDist(int i) const { return m_Dist[i]; }
  void setDist(int i, double dist) { m_Dist[i] = dist; }
  double getPitch(int i) const { return m_Pitch[i]; }
  void setPitch(int i, double pitch) { m_Pitch[i] = pitch; }
  Adesk::Boolean getShowSingleDims() const { return m_ShowSingleDims; }

  const KRV_CBarMark* getOwner() const { return m_pOwnerBarMark; }
  KRV_CBarMark* getOwnerNc() { return m_pOwnerBarMark; }
  void setOwner(KRV_CBarMark* owner) { m_pOwnerBarMark = owner; }

  // The three section lengths added, unset ones included.
  double getSumLength() const;
  // Whole windings of the sections that have a pitch, at least 1.
  int getNrOfWindings() const;
  // Appends the side-view points of the helix (in world coordinates, the
  // points already in the list converted too) and answers the length of
  // the wound bar. start: a point on one side at the start; angle: the
  // rotation in the plane of normal; scale: bar lengths to drawing lengths.
  double calcTotalSpiral(const AcGePoint3d& start, double angle, const AcGeVector3d& normal, double diameter,
                         std::vector<AcGePoint3d>& points, double scale) const;
  // The length calcTotalSpiral answers for that angle, normal, diameter
  // and scale, without making the points.
  double calcSpiralLength(double angle, const AcGeVector3d& normal, double diameter, double scale) const;

  // Reports each broken invariant as an assertion.
  void check() const;

  // version: that of the enclosing barmark record (all versions that hold
  // spiral data have the same layout).
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, long version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, long version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

  Adesk::Boolean m_ShowSummaryDim;
  Adesk::Boolean m_ShowSingleDims;
  double m_Dist[3];
  double m_Pitch[3];
  Adesk::Int16 m_Layout;
  double m_MaxBarLen;
  // The reserved byte and the chunk that files it.
  unsigned char m_ReservedByte = 0;
  KRV_CBinaryChunk<unsigned char> m_Reserved{&m_ReservedByte};
  KRV_CBarMark* m_pOwnerBarMark;
};
