#pragma once
// The source and line the last report of an expression names.
#include "AssertionRecorder.h"

#include <string>
#include <utility>

inline std::pair<std::string, int> lastSource(const std::wstring& expression)
{
  std::pair<std::string, int> found{"(not raised)", -1};
  for (const RecordedAssertion& raised : AssertionRecorder::raised())
    if (raised.expression == expression) found = {raised.file, raised.line};
  return found;
}

inline std::string lastSourceFile(const std::wstring& expression)
{
  return lastSource(expression).first;
}
