#pragma once
// A list of vertex numbers of a bar polyline, in the order found.
#include "acarray.h"

struct KRV_CNrMGP {
  AcArray<int> m_Numbers;
};
