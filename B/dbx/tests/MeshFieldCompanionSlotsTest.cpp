// The slots of the mesh field's companion interface that the companion
// application is built against: the operations at their numbered slots,
// and the others in their order around them.
#include "krvb_companion.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

using I = KRV_CMeshField2ARX;

// The slot of a virtual operation, counted from 0: a pointer to a virtual
// member holds one more than the operation's byte offset in the table.
template <typename F>
std::ptrdiff_t slotOf(F I::*operation)
{
  static_assert(sizeof(operation) >= sizeof(std::ptrdiff_t), "member pointer of the common form");
  std::ptrdiff_t raw = 0;
  std::memcpy(&raw, &operation, sizeof raw);
  EXPECT_EQ(raw % static_cast<std::ptrdiff_t>(sizeof(void*)), 1) << "not a virtual operation";
  return (raw - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

TEST(MeshFieldCompanionSlots, NumberedOperationsStandAtTheirSlots)
{
  struct Case {
    const char* name;
    std::ptrdiff_t slot, expected;
  } cases[] = {
      {"createProjectData", slotOf(&I::createProjectData), 0},
      {"releaseProjectData", slotOf(&I::releaseProjectData), 2},
      {"drawImageElem", slotOf(&I::drawImageElem), 41},
      {"getDefaultMeshGrade", slotOf(&I::getDefaultMeshGrade), 54},
      {"initMesh", slotOf(&I::initMesh), 57},
  };
  for (const Case& c : cases) EXPECT_EQ(c.slot, c.expected) << c.name;
}

TEST(MeshFieldCompanionSlots, TheOtherOperationsKeepTheirOrder)
{
  // Each row: operations in slot order; "next" marks one that directly
  // follows the one before it.
  struct Step {
    const char* name;
    std::ptrdiff_t slot;
    bool next;
  };
  const Step order[] = {
      {"createProjectData", slotOf(&I::createProjectData), false},
      {"releaseProjectData", slotOf(&I::releaseProjectData), false},
      {"diameterToPopup", slotOf(&I::diameterToPopup), false},
      {"reportUnlistedDiameter", slotOf(&I::reportUnlistedDiameter), false},
      {"popupToDiameter", slotOf(&I::popupToDiameter), false},
      {"fillStliTab", slotOf(&I::fillStliTab), false},
      {"getWipeOutMode", slotOf(&I::getWipeOutMode), true},
      {"audit", slotOf(&I::audit), false},
      {"decomposeForSave", slotOf(&I::decomposeForSave), false},
      {"subErase", slotOf(&I::subErase), false},
      {"subExplode", slotOf(&I::subExplode), false},
      {"subGetOsnapPoints", slotOf(&I::subGetOsnapPoints), false},
      {"subTransformBy", slotOf(&I::subTransformBy), false},
      {"subGetGripPoints", slotOf(&I::subGetGripPoints), false},
      {"subMoveGripPointsAt", slotOf(&I::subMoveGripPointsAt), false},
      {"assertMeshParamWriteEnabled", slotOf(&I::assertMeshParamWriteEnabled), false},
      {"onDragging", slotOf(&I::onDragging), false},
      {"getMeshStyleLayer", slotOf(&I::getMeshStyleLayer), false},
      {"onSizeChanged", slotOf(&I::onSizeChanged), false},
      {"notifyTab2IniConversion", slotOf(&I::notifyTab2IniConversion), false},
      {"getDefaultMeshGrade", slotOf(&I::getDefaultMeshGrade), false},
      {"getDefaultConcreteGrade", slotOf(&I::getDefaultConcreteGrade), false},
      {"initMeshStyle", slotOf(&I::initMeshStyle), false},
      {"initMeshParam", slotOf(&I::initMeshParam), false},
  };
  for (std::size_t i = 1; i < std::size(order); ++i) {
    if (order[i].next)
      EXPECT_EQ(order[i].slot, order[i - 1].slot + 1) << order[i].name;
    else
      EXPECT_GT(order[i].slot, order[i - 1].slot) << order[i].name;
  }
  // The similarity, notice, deferring and command operations of placed
  // meshes keep their order.
  EXPECT_LT(slotOf(&I::likeMeshPlaced), slotOf(&I::isNoticeAllowed));
  EXPECT_LT(slotOf(&I::isNoticeAllowed), slotOf(&I::deferNotice));
  EXPECT_LT(slotOf(&I::deferNotice), slotOf(&I::sendCommand));
}

}  // namespace
