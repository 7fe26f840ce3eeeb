#pragma once
// Filing of run-time typed values in DWG records: each value goes as a
// 32-bit type code followed by the value. The table of the known types
// serves the property maps of elements and plugins and the log values.
#include "ObjectProperties.h"
#include "zodazav_export.h"

#include "acadstrc.h"

#include <boost/any.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <typeindex>

class AcDbDwgFiler;

namespace krv {

struct PropertyFilers {
  boost::function<boost::shared_ptr<property_base>()> create;
  boost::function<Acad::ErrorStatus(AcDbDwgFiler&, const property_base&)> write;
  boost::function<Acad::ErrorStatus(AcDbDwgFiler&, property_base&)> read;
};

class ZODAZAV_EXPORT PropertyFilerRegistry {
public:
  using AnyWriter = boost::function<Acad::ErrorStatus(AcDbDwgFiler&, const boost::any&)>;
  using AnyReader = boost::function<Acad::ErrorStatus(AcDbDwgFiler&, boost::any&)>;

  static PropertyFilerRegistry& instance();

  template <class T>
  void registerPropertyType(std::uint32_t code);

  Acad::ErrorStatus dwgOutProperty(AcDbDwgFiler& filer, const property_base& prop) const;
  Acad::ErrorStatus dwgInProperty(AcDbDwgFiler& filer, boost::shared_ptr<property_base>& prop) const;
  Acad::ErrorStatus dwgOutProperties(AcDbDwgFiler& filer, const AcadObjectProperties& props) const;
  // A key twice in the block throws krv::AlreadyExistsException.
  Acad::ErrorStatus dwgInProperties(AcDbDwgFiler& filer, AcadObjectProperties& props) const;
  Acad::ErrorStatus dwgOutAny(AcDbDwgFiler& filer, const boost::any& value) const;
  Acad::ErrorStatus dwgInAny(AcDbDwgFiler& filer, boost::any& value) const;
  // Whether dwgOutAny can write a value of this type.
  bool hasAnyWriter(const std::type_info& type) const
  {
    const auto it = m_out.find(type);
    return it != m_out.end() && it->second;
  }

  // The filer calls of one value type.
  template <class T>
  struct ValueFiler;

private:
  std::map<std::type_index, AnyWriter> m_out;
  std::map<std::uint32_t, AnyReader> m_id2in;
  std::map<std::type_index, std::uint32_t> m_ti2id;
  std::map<std::uint32_t, PropertyFilers> m_id2createProp;
};

// Registers the fourteen value types that elements file.
ZODAZAV_EXPORT void initPropertyFilers();

}  // namespace krv
