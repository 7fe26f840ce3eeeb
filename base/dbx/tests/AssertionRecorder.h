#pragma once
// Collects the assertions raised during a test instead of letting them
// throw: registers a handler for every level while it lives.
#include "SmartAssert.h"

#include <map>
#include <string>
#include <vector>

struct RecordedAssertion {
  std::wstring expression;
  krv::smartassert::AssertionLevel level;
  std::string file;
  int line;
  std::vector<std::wstring> messages;
  std::map<std::wstring, std::wstring> values;
};

class AssertionRecorder {
public:
  AssertionRecorder()
  {
    raised().clear();
    krv::smartassert::SmartAssert::regHandlerFn(&record);
  }
  ~AssertionRecorder() { krv::smartassert::SmartAssert::unregHandlerFn(&record); }
  AssertionRecorder(const AssertionRecorder&) = delete;
  AssertionRecorder& operator=(const AssertionRecorder&) = delete;

  static std::vector<RecordedAssertion>& raised()
  {
    static std::vector<RecordedAssertion> list;
    return list;
  }

private:
  static void record(const krv::smartassert::SmartAssertContext& c)
  {
    raised().push_back({c.getExpression(), c.getLevel(), c.getFileName(), c.getFileLine(), c.getMessages(),
                        c.getValuePairs()});
  }
};
