#pragma once
#include "adesk.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

// A polyline handed to AcGiGeometry::polyline as one object: the caller's
// points (not copied), an optional normal and the selection marker of its
// first segment (-1: none; segment i then carries base + i).
class AcGiPolyline {
public:
  AcGiPolyline() = default;
  AcGiPolyline(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList, const AcGeVector3d* pNormal = nullptr,
               Adesk::LongPtr lBaseSubEntMarker = -1)
      : mCount(nbPoints), mPoints(pVertexList), mNormal(pNormal), mBaseMarker(lBaseSubEntMarker)
  {
  }

  Adesk::UInt32 points() const { return mCount; }
  const AcGePoint3d* vertexList() const { return mPoints; }
  const AcGeVector3d* normal() const { return mNormal; }
  Adesk::LongPtr baseSubEntMarker() const { return mBaseMarker; }

  void setVertexList(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList)
  {
    mCount = nbPoints;
    mPoints = pVertexList;
  }
  void setNormal(const AcGeVector3d* pNormal) { mNormal = pNormal; }
  void setBaseSubEntMarker(Adesk::LongPtr marker) { mBaseMarker = marker; }

private:
  Adesk::UInt32 mCount = 0;
  const AcGePoint3d* mPoints = nullptr;
  const AcGeVector3d* mNormal = nullptr;
  Adesk::LongPtr mBaseMarker = -1;
};
