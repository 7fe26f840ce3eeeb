#pragma once
// What the free loads share: the value texts that follow a vertex value,
// the corners and peaks added to a drawn value outline, the element
// information layout, the element a load is bound to, and the version and
// marker checks of their records.
#include "krvidorvane_export.h"

#include "genericload.h"
#include "load_draw.h"

#include "KRV_VUVTransactionManager.h"
#include "db/dbobject.h"

#include <boost/make_shared.hpp>

#include <set>
#include <string>

// The plugin statics of a load class inside krv::elem: its creator, its id
// and the registration of the creator under that id at library load.
#define KRV_DEFINE_LOAD_PLUGIN(CLASS, ID)                                                       \
  boost::shared_ptr<ElementBase::IPlugin> CLASS::createPlugin() { return boost::make_shared<CLASS>(); } \
  const std::string& CLASS::static_pluginId()                                                  \
  {                                                                                            \
    static const std::string id = ID;                                                          \
    return id;                                                                                 \
  }                                                                                            \
  const std::string& CLASS::pluginId() const { return static_pluginId(); }                     \
  static const PluginCreatorRegistration s_registration##CLASS(ID, &CLASS::createPlugin)

namespace krv {
class ElementInfoContext;
namespace serialization {
struct IInArchive;
}
namespace elem {

// Every run of digits in the vertex text becomes the value printed with six
// significant digits.
KRVIDORVANE_EXPORT void updateVertexText(GenericLoad::Vertex& vertex);

// Into the distance-ordered outline samples: dropped when near a sample (its
// stem flag then passes on) or outside every pair of neighbours.
KRVIDORVANE_EXPORT void insertVisualisationVertex(detail::LoadVisualizationData& data,
                                                  const detail::LoadVisualizationData::Vertex& vertex);

// The sample of a value at a point of the drawn curve.
detail::LoadVisualizationData::Vertex makeVisualisationVertex(const detail::LoadVisualizationData& data,
                                                              const AcGePoint3d& point, double value, bool stem,
                                                              double dist);

// The load cases joined by ",", ascending.
KRVIDORVANE_EXPORT std::wstring joinLoadCases(const std::set<unsigned int>& cases);

// The number of the element's general data, or "INVALID", put for every "%1".
std::wstring headerWithNumber(const std::wstring& pattern, const krv::elem::ElementBase& element);

// The element a load is bound to, open for read while tm lives; null when it
// cannot be opened, is a proxy or is not a T.
template <class T>
T* openBoundElement(KRV_VUVTransactionManager& tm, const AcDbObjectId& id)
{
  AcDbObject* object = nullptr;
  if (id.isNull() || tm->getObject(object, id, AcDb::kForRead, false, false) != Acad::eOk || !object ||
      object->isAProxy())
    return nullptr;
  return dynamic_cast<T*>(object);
}

// The element-information header of a load: the free text for a free load,
// else the bound element's pattern when it is a T, else the unknown text.
template <class T>
std::wstring loadInfoHeader(const AcDbObjectId& element, const wchar_t* freeText, const wchar_t* boundPattern,
                            const wchar_t* unknownText)
{
  if (element.isNull())
    return freeText;
  KRV_VUVTransactionManager tm(element.database());
  const T* target = openBoundElement<T>(tm, element);
  return target ? headerWithNumber(boundPattern, *target) : std::wstring(unknownText);
}

// The details after the header: brief " LC cases, text(0)[ to text(1)]",
// else type, load cases and "text at point" of each of the first count
// vertices.
void appendLoadDetails(krv::ElementInfoContext& ctx, const GenericLoad::Vertices& vertices,
                       const std::set<unsigned int>& cases, size_t count);

// Report of a record version: the assertion when newer, then the warning;
// false when the version is above current.
bool acceptLoadVersion(unsigned int version, unsigned int current, const char* file, int line);
// Reads the marker; a wrong one is reported as a filing error.
bool readLoadMarker(krv::serialization::IInArchive& ar, unsigned int expected, const char* file, int line);

}  // namespace elem
}  // namespace krv
