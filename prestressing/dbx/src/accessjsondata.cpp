// The tendon data reader: one scan of the direct children by kind.
#include "krv_pt_accessjsondata.h"
#include "pt_tree.h"

namespace krv {
namespace pt {

namespace {

using Tree = AccessJsonData::Tree;

std::string kindOf(const Tree& child)
{
  return child.get<std::string>("_type", std::string(), xlate_any_to_T<std::string>());
}

// Every direct child of the kind appended under "", or with `lastOnly` the
// last one in place of the whole result.
Tree collect(const Tree& data, const char* kind, bool lastOnly)
{
  Tree result;
  for (const Tree::value_type& child : data) {
    if (kindOf(child.second) != kind)
      continue;
    if (lastOnly)
      result = child.second;
    else
      result.push_back(Tree::value_type(std::string(), child.second));
  }
  return result;
}

}  // namespace

AccessJsonData::AccessJsonData(const Tree& data) : m_data(data) {}

AccessJsonData::~AccessJsonData() = default;

Tree AccessJsonData::getDuct() const
{
  return collect(m_data, "Spline", true);
}

Tree AccessJsonData::getTendons() const
{
  return collect(m_data, "Tendon", false);
}

Tree AccessJsonData::getFitPoints() const
{
  return collect(m_data, "FitPoint", false);
}

}  // namespace pt
}  // namespace krv
