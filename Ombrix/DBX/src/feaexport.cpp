// The finite-element receivers' common part, the exchange-file writer and
// the drawing of the regions.
#include "KRV_COMBRIX_FEA_ExportInterface.h"
#include "KRV_COMBRIX_Properties.h"

#include "krv_basecheck.h"
#include "krv_dbhelpers.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbpline.h"
#include "db/dbsymtb.h"
#include "win/codepage.h"

#include <string>

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/FEA_ExportInterface";

// The exchange file is written with narrow printf strings, so wide text has to be converted first.
std::string ansi(const CString& text) { return plat::toAnsi(static_cast<const wchar_t*>(text)); }
// The bulge list may be shorter than the point list, even empty; points without an entry get 0,
// which is a straight segment.
double bulgeAt(const std::vector<double>& bulges, std::size_t i) { return i < bulges.size() ? bulges[i] : 0.0; }
}  // namespace

KRV_COMBRIX_FEA_Output::KRV_COMBRIX_FEA_Output(const CString& steelMaterial, const CString& concreteMaterial,
                                               bool upperLayer, const AcGeVector2d& barDirection,
                                               const AcGeMatrix3d& transform)
    : m_steelMaterial(steelMaterial), m_concreteMaterial(concreteMaterial), m_upperLayer(upperLayer),
      m_barDirection(barDirection), m_transform(transform)
{
}

// Places a point of the reinforcement plane, with z = 0, in space through the whole transform, its
// displacement included.
AcGePoint3d KRV_COMBRIX_FEA_Output::to3D(const AcGePoint2d& point) const
{
  return m_transform * AcGePoint3d(point.x, point.y, 0.0);
}

// A vector takes only the turning and scaling of the transform, not its displacement, so a
// direction stays a direction.
AcGeVector3d KRV_COMBRIX_FEA_Output::to3D(const AcGeVector2d& vector) const
{
  return m_transform * AcGeVector3d(vector.x, vector.y, 0.0);
}

// direction is the way the width is measured, across the bar, and needs length 1 for the width to
// come out right. Start (0, 0), end (4, 0), direction (0, 1) and width 2 give (0, 1), (0, -1), (4,
// -1), (4, 1), in order round the rectangle.
std::array<AcGePoint2d, 4> KRV_COMBRIX_FEA_Output::barCorners(double width, const AcGePoint2d& start,
                                                              const AcGePoint2d& end, const AcGeVector2d& direction)
{
  const AcGeVector2d half = direction * (width / 2.0);
  return {start + half, start - half, end - half, end + half};
}

// The methods write to the file but neither open nor close it, so it has to be open for as long as
// they are called.
KRV_COMBRIX_FEA_StruSoft_Export::KRV_COMBRIX_FEA_StruSoft_Export(FILE* file, const CString& steelMaterial,
                                                                 const CString& concreteMaterial, bool upperLayer,
                                                                 const AcGeVector2d& barDirection,
                                                                 const AcGeMatrix3d& transform)
    : KRV_COMBRIX_FEA_Output(steelMaterial, concreteMaterial, upperLayer, barDirection, transform), m_file(file)
{
}

// Writes the materials, the layer and the bar direction, which the region blocks do not repeat.
// None of the add methods calls it, so the caller has to do so before the first region.
void KRV_COMBRIX_FEA_StruSoft_Export::writeHeader()
{
  std::fprintf(m_file, "Korvalis Reinforcement - Exchange - File\n");
  std::fprintf(m_file, "2\n");
  std::fprintf(m_file, "-1\n");
  std::fprintf(m_file, "%s\n", ansi(steelMaterial()).c_str());
  std::fprintf(m_file, "%s\n", ansi(concreteMaterial()).c_str());
  std::fprintf(m_file, "%s\n", isUpperLayer() ? "Upper" : "Lower");
  const AcGeVector3d direction = to3D(barDirection());
  std::fprintf(m_file, "%f,%f,%f\n", direction.x, direction.y, direction.z);
  std::fprintf(m_file, "-1\n");
}

// The number of points comes first, then one line for each with x, y, z and bulge. Points are
// transformed into space here, so callers pass them in plane coordinates.
void KRV_COMBRIX_FEA_StruSoft_Export::writePoints(const std::vector<AcGePoint2d>& points,
                                                  const std::vector<double>& bulges)
{
  std::fprintf(m_file, "%d\n", static_cast<int>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) {
    const AcGePoint3d p = to3D(points[i]);
    std::fprintf(m_file, "%f,%f,%f,%f\n", p.x, p.y, p.z, bulgeAt(bulges, i));
  }
}

// Common block of boundaries and areas: kind, then diameter and spacing, anchorage length, points
// and a closing -1. A diameter of 12 with spacing 0.15 is written as 12.00,0.150.
void KRV_COMBRIX_FEA_StruSoft_Export::writeRegion(const char* kind, double diameter, double spacing,
                                                  double anchorageLength, const std::vector<AcGePoint2d>& points,
                                                  const std::vector<double>& bulges)
{
  std::fprintf(m_file, "%s\n", kind);
  std::fprintf(m_file, "%.2f,%.3f\n", diameter, spacing);
  std::fprintf(m_file, "%f\n", anchorageLength);
  writePoints(points, bulges);
  std::fprintf(m_file, "-1\n");
}

// A hole has no bars, so its block goes straight from the kind to the points and does not use
// writeRegion.
void KRV_COMBRIX_FEA_StruSoft_Export::addHole(const std::vector<AcGePoint2d>& points,
                                              const std::vector<double>& bulges)
{
  std::fprintf(m_file, "HOLE\n");
  writePoints(points, bulges);
  std::fprintf(m_file, "-1\n");
}

void KRV_COMBRIX_FEA_StruSoft_Export::addBoundary(double diameter, double spacing, double anchorageLength,
                                                  const std::vector<AcGePoint2d>& points,
                                                  const std::vector<double>& bulges)
{
  writeRegion("BOUNDARY", diameter, spacing, anchorageLength, points, bulges);
}

void KRV_COMBRIX_FEA_StruSoft_Export::addArea(double diameter, double spacing, double anchorageLength,
                                              const std::vector<AcGePoint2d>& points,
                                              const std::vector<double>& bulges)
{
  writeRegion("AREA", diameter, spacing, anchorageLength, points, bulges);
}

// Keeps the layout of writeRegion, with the bar's width where the spacing stands and the bar's
// rectangle as its outline.
void KRV_COMBRIX_FEA_StruSoft_Export::addSingleBar(double diameter, double width, double anchorageLength,
                                                   const AcGePoint2d& start, const AcGePoint2d& end,
                                                   const AcGeVector2d& direction)
{
  std::fprintf(m_file, "BAR\n");
  std::fprintf(m_file, "%.2f,%.3f\n", diameter, width);
  std::fprintf(m_file, "%f\n", anchorageLength);
  // Has to agree with the number of corners the loop writes, and barCorners returns an array of
  // four.
  std::fprintf(m_file, "4\n");
  for (const AcGePoint2d& corner : barCorners(width, start, end, direction)) {
    const AcGePoint3d p = to3D(corner);
    // The sides of a bar are straight, so the bulge is written as fixed text.
    std::fprintf(m_file, "%f,%f,%f,0.000\n", p.x, p.y, p.z);
  }
  std::fprintf(m_file, "-1\n");
}

KRV_COMBRIX_FEA_Drawing_Export::KRV_COMBRIX_FEA_Drawing_Export(const CString& layerName,
                                                               const CString& steelMaterial,
                                                               const CString& concreteMaterial, bool upperLayer,
                                                               const AcGeVector2d& barDirection,
                                                               const AcGeMatrix3d& transform)
    : KRV_COMBRIX_FEA_Output(steelMaterial, concreteMaterial, upperLayer, barDirection, transform),
      m_layerName(layerName)
{
}

// Draws one region as a closed polyline in the working drawing. The points are scaled but not
// passed through to3D, so the outline lies in plane coordinates, not at its place in space.
void KRV_COMBRIX_FEA_Drawing_Export::draw(const std::vector<AcGePoint2d>& points, const std::vector<double>& bulges,
                                          int colour) const
{
  auto* outline = new AcDbPolyline();
  outline->setLayer(m_layerName, true, false);
  const double scale = KRV_COMBRIX_Properties::instance().scale();
  for (std::size_t i = 0; i < points.size(); ++i)
    outline->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x * scale, points[i].y * scale),
                         bulgeAt(bulges, i), -1.0, -1.0, 0);
  outline->setColorIndex(static_cast<Adesk::UInt16>(colour), true);
  // The closing segment comes from this flag, so the points need not repeat the first one at the
  // end.
  outline->setClosed(true);

  // Stays null when there is no working database or the lookup fails; the outline is still handed
  // on with it.
  AcDbObjectId modelSpace;
  if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase()) {
    AcDbBlockTable* table = nullptr;
    Acad::ErrorStatus status = db->getBlockTable(table, AcDb::kForRead);
    if (status == Acad::eOk) {
      status = table->getAt(ACDB_MODEL_SPACE, modelSpace);
      // Closes the table whether or not model space was found, while status keeps the result for
      // the check below.
      table->close();
    }
    krv::base::statusCheck(status, kSrc, __LINE__);
  }
  AcDbObjectId id;
  // Once added, the outline belongs to the database. If adding fails it is still owned here and
  // would leak without the delete.
  if (!krv_AddToDatabaseDbx(outline, id, modelSpace)) delete outline;
}

void KRV_COMBRIX_FEA_Drawing_Export::addHole(const std::vector<AcGePoint2d>& points,
                                             const std::vector<double>& bulges)
{
  // The colour is what tells the kinds of region apart in the drawing: 1 for holes, 2 for
  // boundaries, 3 for areas and 4 for single bars. Diameter, spacing and anchorage length are not
  // drawn.
  draw(points, bulges, 1);
}

void KRV_COMBRIX_FEA_Drawing_Export::addBoundary(double, double, double, const std::vector<AcGePoint2d>& points,
                                                 const std::vector<double>& bulges)
{
  draw(points, bulges, 2);
}

void KRV_COMBRIX_FEA_Drawing_Export::addArea(double, double, double, const std::vector<AcGePoint2d>& points,
                                             const std::vector<double>& bulges)
{
  draw(points, bulges, 3);
}

void KRV_COMBRIX_FEA_Drawing_Export::addSingleBar(double, double width, double, const AcGePoint2d& start,
                                                  const AcGePoint2d& end, const AcGeVector2d& direction)
{
  const std::array<AcGePoint2d, 4> c = barCorners(width, start, end, direction);
  // The corners are taken in the order 0, 3, 2, 1, which runs round the rectangle the other way.
  // With the empty bulge list, bulgeAt makes all four sides straight.
  draw({c[0], c[3], c[2], c[1]}, {}, 4);
}
