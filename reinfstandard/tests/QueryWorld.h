#pragma once
// The registered standards most query tests run against: "DIN 1045" of
// version 0, "EC2" of version 2, "DIN 1045-1" registered but not served
// (its component cannot be created).
#include "DesignCodeWorld.h"

namespace reinfstd_test {

struct QueryWorld {
  ComponentScript& din1045;
  ComponentScript& ec2;
};

QueryWorld buildQueryWorld();

}  // namespace reinfstd_test
