/*
 * Builds the drawings and the stored records that the edge, area and hole tests work on. The
 * fixture registers the element classes for the suite, and its add helpers configure an entity,
 * append it and return an id. Opened turns such an id back into a typed pointer and closes the
 * object at the end of the scope, so that the next open is not blocked. LoadsNotices counts
 * notices through a static hook, while OldEdgeRecord fills an in-memory filer field by field and
 * rewinds it for the reader.
 */
#pragma once
// Structural edges in a test drawing: the class registered, an edge put into
// model space along given vertices, an object opened for a scope, and a
// DWG edge record written as a given older version wrote it.
#include "KRV_CStructArea.h"
#include "KRV_CStructEdge.h"
#include "KRV_CStructHole.h"
#include "KRV_CStructPoint.h"
#include "SlabTestSupport.h"

#include "db/dbpline.h"
#include "filer/memorydwgfiler.h"
#include "ge/gepnt2d.h"

#include <functional>
#include <string>
#include <vector>

class EdgeDbTest : public SlabDbTest {
protected:
  // GoogleTest calls this once per suite, before the first test. A derived fixture that declares
  // its own version hides this one and has to call it.
  static void SetUpTestSuite()
  {
    KRV_CStructPoint::rxInit();
    KRV_CStructEdge::rxInit();
    KRV_CStructHole::rxInit();
    KRV_CStructArea::rxInit();
    // Comes after the rxInit calls, because it links the descriptors registered so far into the
    // runtime class tree.
    acrxBuildClassHierarchy();
  }

  // An edge through the vertices (z 0), set up by `configure` before it is
  // appended.
  AcDbObjectId addEdge(const std::vector<AcGePoint2d>& vertices,
                       const std::function<void(KRV_CStructEdge&)>& configure = {})
  {
    auto* edge = new KRV_CStructEdge();
    edge->setDatabaseDefaults(db);
    // Index i equals the number of vertices already present, so each insert lands at the end and
    // the order of the vector is kept.
    for (unsigned i = 0; i < vertices.size(); ++i) edge->addVertexAt(i, vertices[i]);
    // The default is an empty function, and calling that would throw std::bad_function_call.
    if (configure) configure(*edge);
    return append(edge);
  }

  // A structural point whose reference count is `count`.
  AcDbObjectId addStructPoint(long count)
  {
    auto* point = new KRV_CStructPoint();
    point->setDatabaseDefaults(db);
    point->CountSet(count);
    return append(point);
  }

  // Erased elements can be read too, since the open passes true. Failures come back as values no
  // real count should have: -99 when the object cannot be opened, -98 when it opens but is not a
  // KRV_CStructElem.
  long countOf(const AcDbObjectId& id)
  {
    AcDbObject* object = nullptr;
    if (acdbOpenAcDbObject(object, id, AcDb::kForRead, true) != Acad::eOk) return -99;
    const auto* element = dynamic_cast<const KRV_CStructElem*>(object);
    const long count = element ? element->GetCount() : -98;
    // The count is copied out before this, because the pointer may not be used after close().
    object->close();
    return count;
  }

  AcDbObjectId addStraightEdge(const std::function<void(KRV_CStructEdge&)>& configure = {})
  {
    return addEdge({AcGePoint2d(0, 0), AcGePoint2d(10, 0)}, configure);
  }
};

// Records what the loads base is told; set for its lifetime.
class LoadsNotices : public KRV_CWzqElementWithLoadsPE {
public:
  LoadsNotices() { KRV_CWzqElementWithLoads::setElementWithLoadsProtExt(this); }
  // Puts back null and not an earlier hook, so two instances should not be alive at once.
  ~LoadsNotices() override { KRV_CWzqElementWithLoads::setElementWithLoadsProtExt(nullptr); }
  bool onErase(KRV_CWzqElementWithLoads*) override { return ++erased, true; }
  bool onUnerase(KRV_CWzqElementWithLoads*) override { return ++unerased, true; }
  int erased = 0, unerased = 0;
};

// An object of class T opened for a scope; null when it is not one.
template <class T>
class Opened {
public:
  Opened(const AcDbObjectId& id, AcDb::OpenMode mode, bool openErased = false)
  {
    AcDbObject* obj = nullptr;
    if (acdbOpenAcDbObject(obj, id, mode, openErased) == Acad::eOk) {
      m_object = T::cast(obj);
      // The open succeeded but the object is of another class. It has to be closed here, as the
      // destructor only knows m_object, which is null.
      if (!m_object) obj->close();
    }
  }
  ~Opened()
  {
    if (m_object) m_object->close();
  }
  // A copy would close the same object a second time.
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
  explicit operator bool() const { return m_object != nullptr; }
  // Does not check for null; test the object as a bool first where the open may fail.
  T* operator->() const { return m_object; }
  T& operator*() const { return *m_object; }

private:
  T* m_object = nullptr;
};

// The fields of a DWG edge record as the writer of `version` filed them.
struct OldEdgeRecord {
  // At 128 each field with a version condition in write() is filed; a lower value drops the newer
  // ones.
  Adesk::Int32 version = 128;
  Adesk::Int32 count = 0;
  Adesk::Int32 number = 4;
  Adesk::Int32 packedFixity = 0;
  std::string name = "E1";
  Adesk::Int32 start = 3, end = 7, group = 0, section = 0;
  double value = 0, spring = 0, torsion = 0, axial = 0;
  AcDbObjectId pt0, pt1, constraint, polyline;
  Adesk::Int32 columns = 0;
  Adesk::Int32 constraintValue = 0;
  KRV_StructEdgeChunk chunk;
  Adesk::Int32 sectionEnd = 0, beamType = -1, kept2 = 0, checkParent = 1, kept1 = 1;
  double keptReal = 0;
  Adesk::Int32 constraintCode = 0, trailing = 0;
  // Filed as it stands and not derived from inner.size(), so a test sets the two together.
  Adesk::Boolean innerCount = 0;
  std::vector<AcDbObjectId> inner;
  Adesk::Boolean divisible = 1, keptFlag = 0;
  std::wstring text;
  Adesk::UInt32 special = 0;

  void write(plat::MemoryDwgFiler& filer) const
  {
    // The edge derives from AcDbPolyline, so the polyline part precedes the edge's own fields. A
    // plain two-vertex polyline supplies it.
    AcDbPolyline polyline2;
    polyline2.addVertexAt(0, AcGePoint2d(0, 0));
    polyline2.addVertexAt(1, AcGePoint2d(10, 0));
    polyline2.dwgOutFields(&filer);
    const int v = version;
    filer.writeInt32(version);
    filer.writeInt32(count);
    filer.writeInt32(number);
    filer.writeInt32(packedFixity);
    char bytes[33] = {};
    // std::string::copy adds no terminator. At most 32 of the 33 zeroed bytes are filled, so the
    // last stays zero; "E1" leaves 31 zeros.
    name.copy(bytes, 32);
    filer.writeBytes(bytes, sizeof bytes);
    filer.writeInt32(start);
    filer.writeInt32(end);
    filer.writeInt32(group);
    filer.writeInt32(section);
    filer.writeDouble(value);
    filer.writeDouble(spring);
    filer.writeDouble(torsion);
    // The same two ids are filed as soft pointers from version 7 on and as hard pointers before
    // that.
    if (v > 6) {
      filer.writeSoftPointerId(pt0);
      filer.writeSoftPointerId(pt1);
    } else {
      filer.writeHardPointerId(pt0);
      filer.writeHardPointerId(pt1);
    }
    if (v > 1) filer.writeInt32(columns);
    if (v > 2) filer.writeDouble(axial);
    if (v > 3) filer.writeSoftPointerId(constraint);
    // Versions 4 and 5 file a boolean in this place, version 6 and later a 32-bit integer, and
    // versions up to 3 nothing.
    if (v > 5) filer.writeInt32(constraintValue);
    else if (v > 3) filer.writeBoolean(1);
    if (v > 4) filer.writeSoftPointerId(polyline);
    // ads_binary holds a non-const char pointer, hence the casts in this const method. The length
    // is fixed at 16 bytes.
    if (v > 2) filer.writeBChunk(ads_binary{16, reinterpret_cast<char*>(const_cast<KRV_StructEdgeChunk*>(&chunk))});
    if (v > 6) {
      for (Adesk::Int32 x : {sectionEnd, beamType, kept2, checkParent, kept1}) filer.writeInt32(x);
      filer.writeDouble(keptReal);
      filer.writeInt32(constraintCode);
      filer.writeInt32(trailing);
      for (int i = 0; i < 18; ++i) filer.writeDouble(0.0);
    }
    if (v > 7) {
      filer.writeBoolean(innerCount);
      for (const AcDbObjectId& id : inner) filer.writeSoftPointerId(id);
    }
    if (v > 101) filer.writeBoolean(divisible);
    if (v > 104) {
      filer.writeBoolean(keptFlag);
      filer.writeString(text.c_str());
    }
    if (v >= 125) filer.writeInt32(0);
    if (v >= 128) filer.writeUInt32(special);
    // The end value is the last item of the record; records up to version 5 stop without one.
    if (v > 5) filer.writeInt32(KRV_CStructEdge::kEndValue);
    filer.rewind();
  }
};
