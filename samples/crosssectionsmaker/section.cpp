// The sample's cross section: its display switches, the line type of its
// main axes, its main frame and calculation object.
#include "section.h"

#include "KRV_Yqxcalculate.h"
#include "KRV_YqxmainFrame.h"
#include "system.h"

#include "db/dbdatabase.h"
#include "db/dbsymtb.h"

#include "nodztb.h"

#include <cmath>

namespace crosssections {

namespace {

// The display switches of the cross-section objects' titles, vertex discs
// and labels, arrows and point references.
const unsigned kShownSwitches[] = {201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211};


// A thin-walled section from (0,0) to (10,8) with its origin at (5,4).
bool addMainFrame(int number, const AcGeVector3d& at, const Append& append, AcDbObjectId& id)
{
  auto* frame = new KRV_YqxmainFrame();
  frame->setCsecNumber(number);
  frame->setPointLeftBottom(AcGePoint3d(0, 0, 0) + at);
  frame->setPointRightUpper(AcGePoint3d(10, 8, 0) + at);
  frame->setPointOrigin(AcGePoint3d(5, 4, 0) + at);
  frame->setCurrentCsecType(kKRVYQX_thin);
  return append(frame, &id);
}

// The centre of gravity at (4,3) and the shear centre at (6,5), the main
// axes turned by a sixth of a right angle. It names no main frame: a frame's
// extreme points come from the companion application and are not filed, so
// a frame would size it to nothing; without one it draws at size 1 (and
// reports the missing frame).
bool addCalculation(const AcGeVector3d& at, const Append& append)
{
  const double angle = std::acos(-1.0) / 12.0;
  return append(new KRV_Yqxcalculate(AcGePoint3d(4, 3, 0) + at, AcGePoint3d(6, 5, 0) + at, AcDbObjectId::kNull, angle),
                nullptr);
}

}  // namespace

bool showCrossSections(AcDbDatabase* db)
{
  krv::ztb::NodZtb ztb(db);
  if (ztb.open(L"VAVAZ", krv::ztb::kSharedLocking) != ZT_ERR_NONE) return false;
  krv::System system;
  if (!system.updateFrom(ztb)) return false;
  system.updateVisFrom(ztb);
  for (unsigned s : kShownSwitches) system.visSettings().setSwitch(s, 1);
  if (!system.updateVisTo(ztb)) return false;
  // The drawing's systems examined as when the drawing is opened: the
  // entities find "VAVAZ" while they are drawn for the file.
  krv::SystemManager::instance().initFromDatabase(db);
  return true;
}

bool addSection(int number, const AcGeVector3d& at, AcDbDatabase* db, const Append& append, bool profileRecord)
{
  AcDbObjectId frame;
  return addMainFrame(number, at, append, frame) && addCalculation(at, append) &&
         addParts(db, frame, append, at, profileRecord);
}

}  // namespace crosssections
