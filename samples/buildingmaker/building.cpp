#include "building.h"

namespace building {

const wchar_t* const kGridXNames[5] = {L"1", L"2", L"3", L"4", L"5"};
const wchar_t* const kGridYNames[4] = {L"A", L"B", L"C", L"D"};

AcGePoint3d Bay::at(const Region& region, double x, double y, double z) const
{
  return AcGePoint3d(region.x0 + x, region.y0 + y, z) + offset;
}

std::wstring Bay::key(const wchar_t* name) const
{
  return std::to_wstring(index) + L":" + name;
}

AcDbObjectId Drawing::find(const Bay& bay, const wchar_t* name) const
{
  const auto it = named.find(bay.key(name));
  return it == named.end() ? AcDbObjectId::kNull : it->second;
}

}  // namespace building
