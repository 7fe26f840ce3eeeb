#pragma once
// What the free-load tests share: the loads with their protected hooks
// reachable, outlines and vertices made in one line, archive round trips,
// the element information as text and the texts of a recorded drawing.
#include "AssertionRecorder.h"
#include "BaseTestSupport.h"
#include "CurveTestSupport.h"

#include "dbelement.h"
#include "doc.h"
#include "krv_draw.h"
#include "genericload.h"
#include "load_draw.h"
#include "serarchives.h"

#include "db/dbsymtb.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace freeloadtest {

template <class Load>
struct Open : Load {
  using Load::configureLoadInterpolation;
  using Load::onAppendElementInfo;
  using Load::onLoad;
  using Load::onMoved;
  using Load::onSave;
  const krv::elem::detail::LoadVisualizationData* vis() const { return this->m_vis.get(); }
};

inline krv::elem::GenericLoad::Vertex vertex(const AcGePoint3d& pt, double value, const std::wstring& text = L"")
{
  krv::elem::GenericLoad::Vertex v;
  v.pt = pt;
  v.value = value;
  v.text = text;
  return v;
}

// The closed polygon through the corners.
inline void outline(krv::geom::KRV_SegmentedCurve& curve, const std::vector<AcGePoint3d>& corners)
{
  for (size_t i = 0; i < corners.size(); ++i)
    ASSERT_TRUE(curve.appendSegment(curvetest::lineSegment(corners[i], corners[(i + 1) % corners.size()]), 0));
}

// The written bytes as an input archive with the written ids queued.
struct Reader {
  explicit Reader(const krv::serialization::BinaryOutArchive& out)
      : bytes(out.data(), out.data() + out.marker()), in(bytes.data(), bytes.size())
  {
    in.softPointers_ = out.softPointers();
    in.hardPointers_ = out.hardPointers();
  }
  std::vector<unsigned char> bytes;
  krv::serialization::BinaryInArchive in;
};

// A written record whose last `cut` bytes are replaced by the tail's, as an
// input archive with the record's ids queued.
struct PatchedRecord {
  PatchedRecord(const krv::serialization::BinaryOutArchive& out, size_t cut,
                const krv::serialization::BinaryOutArchive& tail)
      : bytes(patched(out, cut, tail)), in(bytes.data(), bytes.size())
  {
    in.softPointers_ = out.softPointers();
    in.hardPointers_ = out.hardPointers();
  }
  static std::vector<unsigned char> patched(const krv::serialization::BinaryOutArchive& out, size_t cut,
                                            const krv::serialization::BinaryOutArchive& tail)
  {
    std::vector<unsigned char> bytes(out.data(), out.data() + out.marker() - cut);
    bytes.insert(bytes.end(), tail.data(), tail.data() + tail.marker());
    return bytes;
  }
  std::vector<unsigned char> bytes;
  krv::serialization::BinaryInArchive in;
};

// The element information of the plugin, full or brief.
template <class Load>
std::wstring infoOf(const Load& load, bool brief)
{
  std::wostringstream out;
  krv::ElementInfoContext ctx(out, nullptr, brief);
  load.onAppendElementInfo(ctx);
  return out.str();
}

// Texts of the entries drawn in world draw (viewport -1) or in viewport 0.
inline std::vector<std::wstring> textsOf(const plat::gi::Recorder& rec, int viewport)
{
  std::vector<std::wstring> texts;
  for (const plat::gi::DisplayEntry& e : rec.displayList())
    if (const auto* t = std::get_if<plat::gi::Text>(&e.primitive))
      if (e.viewport == viewport) texts.push_back(t->text);
  return texts;
}

inline size_t entriesOf(const plat::gi::Recorder& rec, int viewport)
{
  size_t n = 0;
  for (const plat::gi::DisplayEntry& e : rec.displayList()) n += e.viewport == viewport;
  return n;
}

inline int raised(const std::wstring& expression)
{
  int n = 0;
  for (const RecordedAssertion& a : AssertionRecorder::raised()) n += a.expression == expression;
  return n;
}

// Appends the entity to model space and closes it.
inline AcDbObjectId addToModelSpace(AcDbDatabase* db, AcDbEntity* entity)
{
  AcDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
  space->close();
  entity->close();
  return id;
}

// A drawing with the structural classes, a system and a recorder looking
// down the Z axis.
class FreeLoadTest : public BaseDbTest {
protected:
  static void SetUpTestSuite() { curvetest::startModule(); }
  void SetUp() override
  {
    BaseDbTest::SetUp();
    AssertionRecorder::raised().clear();
    system.visSettings().setSize(2, 0.2);
    system.visSettings().setSize(3, 1.0);
    system.visSettings().setSize(4, 0.25);
    system.visSettings().setSize(7, 1.0);
    system.visSettings().setSwitch(151, 0);
  }
  template <class Element>
  void draw(Element& element)
  {
    krv::AcadWorldDraw wd(rec.worldDraw());
    element.triggerOnWorldDraw(wd, system);
    krv::AcadViewportDraw vd(rec.viewportDraw(0));
    element.triggerOnViewportDraw(vd, system);
  }
  krv::System system;
  plat::gi::Recorder rec{plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()}};
};

}  // namespace freeloadtest
