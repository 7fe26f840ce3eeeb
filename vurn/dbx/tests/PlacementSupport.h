#pragma once
// A primary axis in the test drawing with placed structural points: each
// point carries a placement plugin at its station and a general plugin with
// its name; the axis's map is read from a record that lists them.
#include "KRV_VURN_Axis.h"
#include "Plugin_Axis_Placement.h"
#include "VurnTestSupport.h"

#include "bePoint.h"
#include "elem/plugin_general.h"

#include "filer/memorydwgfiler.h"

#include <boost/make_shared.hpp>

#include <string>
#include <utility>
#include <vector>

namespace vurntest {

struct Placed {
  std::string uid;
  double s;
  std::wstring name;
};

// A structural point placed on axisId at s.
inline krv::be::KRV_BEPoint* newPlacedPoint(const AcDbObjectId& axisId, double s, const std::wstring& name)
{
  auto* point = new krv::be::KRV_BEPoint(AcGePoint3d(s, 0, 0));
  auto placement = boost::make_shared<krv::Plugin_Axis_Placement>();
  point->addPlugin(placement);
  placement->setAxis(axisId);
  placement->properties(AcDb::kForWrite).put("s", boost::any(s));
  auto general = boost::make_shared<krv::elem::Plugin_General>();
  point->addPlugin(general);
  general->setName(name);
  return point;
}

// Reads the placements into an axis through a record of the older layout
// that lists them.
inline Acad::ErrorStatus readPlacements(krv::KRV_VURN_Axis& axis, const std::string& name,
                                        const std::vector<std::pair<std::string, AcDbObjectId>>& placements)
{
  plat::MemoryDwgFiler filer;
  filer.writeUInt32(12);
  krv::be::KRV_BECurve().dwgOutFields(&filer);
  krv::geom::KRV_GeomCurve curve;
  curve.dwgOutFields(&filer);
  curve.dwgOutFields(&filer);
  for (int i = 0; i < 3; ++i) filer.writeDouble(0.0);
  filer.writeVector3d(AcGeVector3d::kZAxis);
  filer.writeString(AcString(name.c_str(), false));
  filer.writeInt32(0);
  filer.writeSoftPointerId(AcDbSoftPointerId());
  filer.writeUInt32(0);
  filer.writeUInt32(0);
  filer.writeUInt32(static_cast<Adesk::UInt32>(placements.size()));
  for (const auto& p : placements) {
    filer.writeString(AcString(p.first.c_str(), false));
    filer.writeHardPointerId(AcDbHardPointerId(p.second));
  }
  filer.writeSoftPointerId(AcDbSoftPointerId());
  filer.writeInt32(1);
  filer.writeInt32(1);
  filer.writeBool(false);
  filer.writeUInt32(krv::KRV_VURN_Axis::kMagic);
  filer.rewind();
  return axis.dwgInFields(&filer);
}

}  // namespace vurntest
