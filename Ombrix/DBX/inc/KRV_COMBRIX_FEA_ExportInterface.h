/*
 * Takes the regions of a carpet through the common output interface and turns them into exchange
 * text, into polylines or into a store that can be asked about a point. The caller builds one
 * receiver with materials, layer, bar direction and transform, then feeds it holes, boundaries,
 * areas and single bars. The text writer needs writeHeader before the first region, and the
 * drawing accepts the same call without effect. The store has no header step; its getAsAtPt
 * answers from what has been added so far, so every region, holes included, has to be in before
 * the first query.
 */
#pragma once
// The three receivers of a carpet's finite-element regions: the
// exchange-file writer, the drawing of the regions as polylines and the
// regions kept for point queries.
#include "KRV_COMBRIX_FEA_Output.h"
#include "ombrix_export.h"

#include "ge/gecomp2d.h"
#include "ge/gemat3d.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec2d.h"
#include "ge/gevec3d.h"
#include "win/cstring.h"

#include <array>
#include <cstdio>
#include <vector>

// The reinforcement exchange text file; the caller opens and closes it.
class OMBRIX_EXPORT KRV_COMBRIX_FEA_StruSoft_Export : public KRV_COMBRIX_FEA_Output {
public:
  KRV_COMBRIX_FEA_StruSoft_Export(FILE* file, const CString& steelMaterial, const CString& concreteMaterial,
                                  bool upperLayer, const AcGeVector2d& barDirection, const AcGeMatrix3d& transform);
  // Written once before any region.
  void writeHeader();
  void addHole(const std::vector<AcGePoint2d>& points, const std::vector<double>& bulges) override;
  void addBoundary(double diameter, double spacing, double anchorageLength, const std::vector<AcGePoint2d>& points,
                   const std::vector<double>& bulges) override;
  void addArea(double diameter, double spacing, double anchorageLength, const std::vector<AcGePoint2d>& points,
               const std::vector<double>& bulges) override;
  // The bar stands for a strip. With width 0.2, start (0,0), end (1,0) and direction (0,1),
  // barCorners gives (0,0.1), (0,-0.1), (1,-0.1) and (1,0.1).
  void addSingleBar(double diameter, double width, double anchorageLength, const AcGePoint2d& start,
                    const AcGePoint2d& end, const AcGeVector2d& direction) override;

private:
  void writeRegion(const char* kind, double diameter, double spacing, double anchorageLength,
                   const std::vector<AcGePoint2d>& points, const std::vector<double>& bulges);
  // Points and bulges run in parallel. With four points, bulge 3 belongs to the side from point 3
  // back to point 0; a bulge of 0 is a straight side and 1 a half circle.
  void writePoints(const std::vector<AcGePoint2d>& points, const std::vector<double>& bulges);

  // Borrowed from the caller, so it has to stay open until the last region is written.
  FILE* m_file;
};

// Each region as a closed polyline in model space, for inspection.
class OMBRIX_EXPORT KRV_COMBRIX_FEA_Drawing_Export : public KRV_COMBRIX_FEA_Output {
public:
  KRV_COMBRIX_FEA_Drawing_Export(const CString& layerName, const CString& steelMaterial,
                                 const CString& concreteMaterial, bool upperLayer, const AcGeVector2d& barDirection,
                                 const AcGeMatrix3d& transform);
  // Lets calling code treat this receiver like the text writer. It is not virtual and not part of
  // the base, so it can only be called on the concrete type.
  void writeHeader() {}
  void addHole(const std::vector<AcGePoint2d>& points, const std::vector<double>& bulges) override;
  void addBoundary(double diameter, double spacing, double anchorageLength, const std::vector<AcGePoint2d>& points,
                   const std::vector<double>& bulges) override;
  void addArea(double diameter, double spacing, double anchorageLength, const std::vector<AcGePoint2d>& points,
               const std::vector<double>& bulges) override;
  void addSingleBar(double diameter, double width, double anchorageLength, const AcGePoint2d& start,
                    const AcGePoint2d& end, const AcGeVector2d& direction) override;

private:
  void draw(const std::vector<AcGePoint2d>& points, const std::vector<double>& bulges, int colour) const;

  CString m_layerName;
};

// The regions kept for the question which reinforcement holds at a point.
class OMBRIX_EXPORT KRV_COMBRIX_FEA_ZTB_Export : public KRV_COMBRIX_FEA_Output {
public:
  KRV_COMBRIX_FEA_ZTB_Export(const CString& steelMaterial, const CString& concreteMaterial, bool upperLayer,
                             const AcGeVector2d& barDirection, const AcGeMatrix3d& transform);
  void addHole(const std::vector<AcGePoint2d>& points, const std::vector<double>& bulges) override;
  void addBoundary(double diameter, double spacing, double anchorageLength, const std::vector<AcGePoint2d>& points,
                   const std::vector<double>& bulges) override;
  void addArea(double diameter, double spacing, double anchorageLength, const std::vector<AcGePoint2d>& points,
               const std::vector<double>& bulges) override;
  void addSingleBar(double diameter, double width, double anchorageLength, const AcGePoint2d& start,
                    const AcGePoint2d& end, const AcGeVector2d& direction) override;

  // Appends steel area, diameter and world bar direction of every boundary,
  // then every area, that holds the point; nothing inside a hole.
  void getAsAtPt(const AcGePoint3d& point, std::vector<double>& steelAreas, std::vector<double>& diameters,
                 std::vector<AcGeVector3d>& directions) const;

  // One stored outline with its bar data. There is no default constructor, so a vector of regions
  // can grow by adding but not by a plain resize.
  struct Region {
    double diameter = 0.0;
    double spacing = 0.0;
    AcGeCompositeCurve2d curve;
    // Extents of the outline. A bulged side reaches beyond its end points, by 1 for bulge 1 on a
    // chord of length 2, so corner points alone do not bound such a region.
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;

    // The first two parameters hide the members of the same name; inside the constructor body the
    // plain names mean the parameters.
    Region(double diameter, double spacing, const std::vector<AcGePoint2d>& points,
           const std::vector<double>& bulges);
    // Expects a point in the carpet's own plane, not in world coordinates.
    bool holds(const AcGePoint2d& point) const;
  };

private:
  // A point held by one boundary and two areas, and by no hole, adds three entries to each of the
  // result lists, the boundary's first.
  std::vector<Region> m_boundaries;
  std::vector<Region> m_holes;
  std::vector<Region> m_areas;
  // Brings a queried world point into the carpet's plane, so the stored outlines can stay in their
  // own coordinates. It requires a transform that can be inverted.
  AcGeMatrix3d m_inverseTransform;
};
