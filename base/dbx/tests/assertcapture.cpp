#include "assertcapture.h"

namespace {

std::vector<CapturedAssert>& store()
{
  static std::vector<CapturedAssert> s;
  return s;
}

void collect(const krv::smartassert::SmartAssertContext& c)
{
  store().push_back({c.getExpression(), c.getLevel(), c.getFileName(), c.getFileLine(), c.getValuePairs().size()});
}

}  // namespace

using krv::smartassert::SmartAssert;

AssertCapture::AssertCapture()
{
  store().clear();
  for (auto level : {krv::smartassert::AL_WARNING, krv::smartassert::AL_DEBUG, krv::smartassert::AL_ERROR,
                     krv::smartassert::AL_FATAL})
    SmartAssert::regHandlerFn(level, collect);
}

AssertCapture::~AssertCapture()
{
  for (auto level : {krv::smartassert::AL_WARNING, krv::smartassert::AL_DEBUG, krv::smartassert::AL_ERROR,
                     krv::smartassert::AL_FATAL})
    SmartAssert::unregHandlerFn(level, collect);
  store().clear();
}

const std::vector<CapturedAssert>& AssertCapture::asserts() const { return store(); }
void AssertCapture::clear() { store().clear(); }
