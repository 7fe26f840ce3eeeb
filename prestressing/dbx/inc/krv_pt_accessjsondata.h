#pragma once
// krv::pt::AccessJsonData: picks the duct spline, the tendons and the fit
// points out of one level of tendon data held as a property tree in the
// shape of a JSON document (every object node names its kind under
// "_type").
#include "krv_prestressing_export.h"

#include <boost/any.hpp>
#include <boost/property_tree/ptree.hpp>

#include <string>

namespace krv {
namespace pt {

class KRV_PRESTRESSING_EXPORT AccessJsonData {
public:
  using Tree = boost::property_tree::basic_ptree<std::string, boost::any>;

  // The tree is the caller's and must outlive the accessor.
  explicit AccessJsonData(const Tree& data);
  ~AccessJsonData();

  // A copy of the last direct child of kind "Spline"; empty when none.
  Tree getDuct() const;
  // Copies of every direct child of kind "Tendon" (or "FitPoint"), in
  // their order, each under the empty key.
  Tree getTendons() const;
  Tree getFitPoints() const;

private:
  const Tree& m_data;
};

}  // namespace pt
}  // namespace krv
