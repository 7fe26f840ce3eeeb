#pragma once
// What the load tests share: the test loads with their filing hooks open,
// archive round trips, and vertices made in one line.
#include "BaseTestSupport.h"
#include "testloads.h"

#include "serarchives.h"

#include <vector>

namespace loadtest {

// A load of the test module with its protected hooks reachable.
template <class Load>
struct Open : Load {
  using Load::onErase;
  using Load::onLoad;
  using Load::onMoved;
  using Load::onPostTransform;
  using Load::onSave;
  using Load::canElementBeCloned;
};
using PointLoad = Open<krvtest::TestPointLoad>;
using LineLoad = Open<krvtest::TestLineLoad>;
using AreaLoad = Open<krvtest::TestAreaLoad>;

inline krv::elem::GenericLoad::Vertex vertex(const AcGePoint3d& pt, double value, const std::wstring& text = L"")
{
  krv::elem::GenericLoad::Vertex v;
  v.pt = pt;
  v.value = value;
  v.text = text;
  return v;
}

inline std::vector<unsigned char> bytesOf(const krv::serialization::BinaryOutArchive& out)
{
  return std::vector<unsigned char>(out.data(), out.data() + out.marker());
}

// An input archive over the written bytes with the written ids queued.
struct Reader {
  explicit Reader(const krv::serialization::BinaryOutArchive& out)
      : bytes(bytesOf(out)), in(bytes.data(), bytes.size())
  {
    in.softPointers_ = out.softPointers();
    in.hardPointers_ = out.hardPointers();
  }
  std::vector<unsigned char> bytes;
  krv::serialization::BinaryInArchive in;
};

// The load's record read back into target; what onLoad answered.
template <class Source, class Target>
bool roundTrip(const Source& source, Target& target)
{
  krv::serialization::BinaryOutArchive out;
  source.onSave(out);
  Reader reader(out);
  const bool ok = target.onLoad(reader.in, 1);
  EXPECT_EQ(reader.in.remaining(), 0u);
  return ok;
}

inline int countRaised(const std::wstring& expression)
{
  int n = 0;
  for (const auto& a : AssertionRecorder::raised())
    n += a.expression == expression;
  return n;
}

}  // namespace loadtest

namespace loadtest {

// Appends the entity to model space and closes it.
inline AcDbObjectId addToModelSpace(AcDbDatabase* db, AcDbEntity* ent)
{
  AcDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(space->appendAcDbEntity(id, ent), Acad::eOk);
  space->close();
  ent->close();
  return id;
}

// An object of the drawing open for the length of a scope.
template <class T>
struct Opened {
  Opened(const AcDbObjectId& id, AcDb::OpenMode mode)
  {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, mode), Acad::eOk);
    object = dynamic_cast<T*>(obj);
    raw = obj;
  }
  ~Opened()
  {
    if (raw)
      raw->close();
  }
  T* operator->() const { return object; }
  T& operator*() const { return *object; }
  T* object = nullptr;
  AcDbObject* raw = nullptr;
};

}  // namespace loadtest
