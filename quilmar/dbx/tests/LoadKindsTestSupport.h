#pragma once
// The beam, truss, cable and boundary loads in a test drawing: their classes
// registered beside the other loads', the recording extension installed on
// them too, and the pieces their records are written from.
#include "LoadTestSupport.h"

#include "KRV_CBeamLoad.h"
#include "KRV_CQuilmarBoundaryLoad.h"
#include "KRV_CQuilmarCableLoad.h"
#include "KRV_CQuilmarTrussLoad.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

// The recording extension of every load class.
class AllLoadsExtension : public RecordingLoadExtension {
public:
  AllLoadsExtension() { install(this); }
  ~AllLoadsExtension() override { install(nullptr); }

private:
  static void install(KRV_CQuilmarLoadARX* extension)
  {
    KRV_CBeamLoad::setProtExt(extension);
    KRV_CQuilmarTrussLoad::setProtExt(extension);
    KRV_CQuilmarCableLoad::setProtExt(extension);
    KRV_CQuilmarBoundaryLoad::setProtExt(extension);
  }
};

class LoadKindsDbTest : public LoadDbTest {
protected:
  static void SetUpTestSuite()
  {
    LoadDbTest::SetUpTestSuite();
    KRV_CQuilmarTrussLoad::rxInit();
    KRV_CQuilmarCableLoad::rxInit();
    KRV_CBeamLoad::rxInit();
    KRV_CQuilmarBoundaryLoad::rxInit();
    acrxBuildClassHierarchy();
  }

  // A common load part with these values, as the load base files it.
  static void writeCommon(plat::MemoryDwgFiler& filer, KRV_CQuilmarLoad::ElementType type, int loadType,
                          double start, double end, KRV_CQuilmarLoad::Distribution distribution = KRV_CQuilmarLoad::kLineLoad,
                          int category = 0)
  {
    TestLoad common(type, 0.25, 0.5);
    common.setLoadType(loadType);
    common.setStartValue(start);
    common.setEndValue(end);
    common.setLoadCase(4);
    common.setDistribution(distribution);
    if (category) common.setLoadTypeCategory(static_cast<krv::elem::LoadTypeCategory>(category));
    common.dwgOutFields(&filer);
  }

  static void writeReservedChunk(plat::MemoryDwgFiler& filer)
  {
    char byte = 0;
    KRV_CBinaryChunk<char> chunk(&byte);
    chunk.dwgOutFields(&filer);
  }

  // The position of the item after the subclass marker; the n-th marker of
  // that name when it occurs more than once.
  static std::size_t itemAfter(const std::vector<plat::DxfItem>& items, const wchar_t* subclass, int nth = 1)
  {
    std::size_t i = 0;
    for (; i < items.size(); ++i)
      if (items[i].code == 100 && items[i].value.string == subclass && --nth == 0) break;
    return i + 1;
  }

  static plat::DxfItem int32Item(int code, std::int64_t value)
  {
    return plat::makeDxfItem(code, plat::DxfValue::ofInteger(plat::DxfValueType::Int32, value));
  }
};
