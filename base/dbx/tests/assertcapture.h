#pragma once
// Collects the assertions raised while a test runs, instead of letting them
// throw.
#include "SmartAssert.h"

#include <string>
#include <vector>

struct CapturedAssert {
  std::wstring expression;
  krv::smartassert::AssertionLevel level;
  std::string file;
  int line;
  std::size_t valueCount;
};

class AssertCapture {
public:
  AssertCapture();
  ~AssertCapture();
  const std::vector<CapturedAssert>& asserts() const;
  std::size_t count() const { return asserts().size(); }
  void clear();
};
