// The axis grid of the storey plan: axes 1 to 5 across and A to D along the
// slab, labelled in circles at both ends outside the slab's outline; right
// of the grid a free axis 6 and a slanting free axis E whose label keeps the
// drawing's 0 degree direction, in green; above it a free arc axis R
// labelled at both ends.
#include "axesandstructure.h"

#include "KRV_CAxisRaster.h"
#include "sampledrawing.h"

#include "db/dbdatabase.h"

#include <cstdio>

namespace building {

namespace {

// How far the axes run past the slab's outline, for their labels.
constexpr double kOverhang = 2.5;
// The labels' height on paper, in millimetres (0.6 m in the plan at 1:50).
constexpr double kLabelHeight = 12.0;

constexpr double kPi = 3.14159265358979323846;

bool addFree(Drawing& drawing, const Bay& bay, KRV_CAxis* axis, const wchar_t* label)
{
  axis->setTextStyleId(drawing.db->textstyle());
  axis->setDTHmm(kLabelHeight);
  axis->setPosNumber(label);
  AcDbObjectId id;
  if (!docsample::addToModelSpace(drawing.db, axis, &id)) {
    std::fprintf(stderr, "bay %d: the free axis %ls could not be added\n", bay.index, label);
    return false;
  }
  drawing.named[bay.key((std::wstring(L"axis ") + label).c_str())] = id;
  return true;
}

void addMember(KRV_CAxisRaster& grid, int family, const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* label)
{
  auto* axis = new KRV_CAxis(from, to);
  axis->setDTHmm(kLabelHeight);
  axis->setAxisRaster(&grid);
  axis->setPosNumber(label);
  grid.vecAxisNc(family).push_back(axis);
}

}  // namespace

bool addAxisGrid(Drawing& drawing, const Bay& bay)
{
  const AcGePoint3d origin = bay.at(kPlan, 0.0, 0.0);
  auto* grid = new KRV_CAxisRaster(origin, origin + AcGeVector3d(1.0, 0.0, 0.0));
  grid->setTextStyleId(drawing.db->textstyle());
  grid->setDTHmm(kLabelHeight);
  grid->setDTHmmCross(kLabelHeight);
  grid->setCaptionStart(1);
  grid->setCaptionEnd(1);
  grid->setCaptionCross(0, 1);
  grid->setCaptionCross(1, 1);
  const double width = kGridX[4], depth = kGridY[3];
  for (int j = 0; j < 4; ++j)
    addMember(*grid, 0, bay.at(kPlan, -kOverhang, kGridY[j]), bay.at(kPlan, width + kOverhang, kGridY[j]),
              kGridYNames[j]);
  for (int i = 0; i < 5; ++i)
    addMember(*grid, 1, bay.at(kPlan, kGridX[i], -kOverhang), bay.at(kPlan, kGridX[i], depth + kOverhang),
              kGridXNames[i]);
  grid->axisArrayNc(0) = {{3, kGridY[1] - kGridY[0]}};
  grid->axisArrayNc(1) = {{4, kGridX[1] - kGridX[0]}};
  grid->setSummaryLen(0, grid->calcSummaryLength(0));
  grid->setSummaryLen(1, grid->calcSummaryLength(1));
  AcDbObjectId gridId;
  if (!docsample::addToModelSpace(drawing.db, grid, &gridId)) {
    std::fprintf(stderr, "bay %d: the axis grid could not be added\n", bay.index);
    return false;
  }
  drawing.named[bay.key(L"grid")] = gridId;

  const double free6 = width + 3.0;
  if (!addFree(drawing, bay, new KRV_CAxis(bay.at(kPlan, free6, -kOverhang), bay.at(kPlan, free6, depth + kOverhang)),
               L"6"))
    return false;
  auto* slanting = new KRV_CAxis(bay.at(kPlan, width + 5.5, depth + kOverhang), bay.at(kPlan, width + 7.5, -kOverhang));
  slanting->setAngleZero(1);
  slanting->setTextColorIndex(3);
  if (!addFree(drawing, bay, slanting, L"E")) return false;
  // Centred below the grid, high enough for its labels to clear those of
  // axes 1 and 5.
  const double radius = 40.0, low = 70.0 * kPi / 180.0, high = 110.0 * kPi / 180.0;
  auto* arc = new KRV_CAxis(bay.at(kPlan, width / 2, -14.0), radius, low, high, AcGeVector3d::kZAxis);
  arc->setCaptionStart(1);
  arc->setCaptionEnd(1);
  return addFree(drawing, bay, arc, L"R");
}

}  // namespace building
