// Entity properties set through the host's entity interface reach what the
// area object, the slab and the hole wrap: the outline and the real border.
#include "KRV_CHoleObject.h"
#include "KRV_CSlabObject.h"
#include "RoreraRiduTestSupport.h"

#include <functional>

namespace {

using EntityPropertiesTest = RoreraRiduTest;

// Runs each property setter on a fresh area object, slab and hole, once with sub-entities and once
// without, and checks the object, its outline and its real border afterwards. Each table row pairs
// a setter with a probe for the new value, and the same probe is applied to all three. The outline
// must follow the sub-entity flag, while the border must also be one that the property reaches.
struct Setter {
  const char* name;
  std::function<Acad::ErrorStatus(AcDbEntity&, bool)> set;
  std::function<bool(const AcDbEntity&)> holds;
  bool reachesBorder;  // the real border keeps its own linetype
};

// Null for a plain area object, which makes the test skip its border checks.
const AcDbPolyline* realBorder(const AcDbEntity& e)
{
  if (const auto* slab = KRV_CSlabObject::cast(&e))
    return &slab->getOffsetPoly();
  if (const auto* hole = KRV_CHoleObject::cast(&e))
    return &hole->getOffsetPoly();
  return nullptr;
}

TEST_F(EntityPropertiesTest, SettersThroughTheEntityInterfaceReachTheWrappedPolylines)
{
  // Both records must exist before the setters run, since one row finds DOTTED by name. The row
  // lambdas hold these ids and the colour by reference.
  const AcDbObjectId dashed = addLinetype(L"DASHED");
  const AcDbObjectId dotted = addLinetype(L"DOTTED");
  AcCmColor red;
  red.setColorIndex(1);
  const std::vector<Setter> setters = {
      {"setColor", [&](AcDbEntity& e, bool sub) { return e.setColor(red, sub); },
       [](const AcDbEntity& e) { return e.colorIndex() == 1; }, true},
      {"setColorIndex", [](AcDbEntity& e, bool sub) { return e.setColorIndex(4, sub); },
       [](const AcDbEntity& e) { return e.colorIndex() == 4; }, true},
      {"setLinetype by id", [&](AcDbEntity& e, bool sub) { return e.setLinetype(dashed, sub); },
       [&](const AcDbEntity& e) { return e.linetypeId() == dashed; }, false},
      {"setLinetype by name", [](AcDbEntity& e, bool sub) { return e.setLinetype(L"DOTTED", sub); },
       [&](const AcDbEntity& e) { return e.linetypeId() == dotted; }, false},
      {"setLinetypeScale", [](AcDbEntity& e, bool sub) { return e.setLinetypeScale(2.5, sub); },
       [](const AcDbEntity& e) { return e.linetypeScale() == 2.5; }, true},
      {"setLineWeight", [](AcDbEntity& e, bool sub) { return e.setLineWeight(AcDb::kLnWt050, sub); },
       [](const AcDbEntity& e) { return e.lineWeight() == AcDb::kLnWt050; }, true},
  };
  const auto outline = rrtest::polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  const std::vector<std::pair<const char*, std::function<std::unique_ptr<AcDbEntity>()>>> makers = {
      {"area object", [&]() { return std::make_unique<KRV_CAreaObject>(*outline); }},
      {"slab", [&]() { return std::make_unique<KRV_CSlabObject>(*outline, 0.0, 0.2); }},
      {"hole", [&]() { return std::make_unique<KRV_CHoleObject>(*outline, 0.0); }},
  };
  for (const auto& [kind, make] : makers) {
    for (const Setter& s : setters) {
      for (const bool sub : {true, false}) {
        SCOPED_TRACE(std::string(kind) + ", " + s.name + (sub ? ", with sub-entities" : ", without"));
        // A new object for each combination, so that no value set by an earlier row is still
        // there.
        const std::unique_ptr<AcDbEntity> object = make();
        const auto& wrapped = static_cast<const KRV_CPolyCurve&>(*object).polyline();
        const AcDbPolyline* border = realBorder(*object);
        // If the value were already present, the checks after the call would pass even for a
        // setter that did nothing.
        ASSERT_FALSE(s.holds(*object));
        ASSERT_FALSE(s.holds(wrapped));
        const AcDbObjectId borderLinetype = border ? border->linetypeId() : AcDbObjectId();

        // The call goes through the base class pointer, so it tests the virtual setters and not
        // overloads of the derived classes.
        AcDbEntity* entity = object.get();
        EXPECT_EQ(s.set(*entity, sub), Acad::eOk);
        EXPECT_TRUE(s.holds(*object));
        EXPECT_EQ(s.holds(wrapped), sub);
        if (border != nullptr) {
          // With sub true, setColor must reach the border, but setLinetype gives true && false, so
          // the border must not hold the new linetype.
          EXPECT_EQ(s.holds(*border), sub && s.reachesBorder);
          if (!s.reachesBorder) {
            // The probe only shows that the border lacks the new linetype; this shows that it
            // still has its former one.
            EXPECT_EQ(border->linetypeId(), borderLinetype);
          }
        }
      }
    }
  }
}

}  // namespace
