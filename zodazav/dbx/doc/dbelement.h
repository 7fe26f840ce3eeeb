#pragma once
// krv::doc::DatabaseElementBase: how a structural element names the project
// database it belongs to, and the DWG block in which elements file that link.
#include "zodazav_export.h"

#include "acadstrc.h"
#include "db/dbid.h"

#include <boost/noncopyable.hpp>

#include <string>

class AcDbDwgFiler;

namespace krv {
class ElementInfoContext;

namespace doc {

class ZODAZAV_EXPORT DatabaseElementBase : boost::noncopyable {
public:
  static const unsigned int kVersion = 1;
  static const unsigned int kMagic = 0xF7EB8A3Eu;

  DatabaseElementBase() = default;
  virtual ~DatabaseElementBase();
  virtual void setNodDatabaseId(const AcDbObjectId& id, const std::wstring& name) = 0;
  virtual AcDbObjectId getNodDatabaseId() const = 0;
  virtual const std::wstring& getNodDatabaseName() const = 0;
  virtual void appendElementInfo(krv::ElementInfoContext& context) const = 0;

protected:
  static Acad::ErrorStatus dwgOutFields(const DatabaseElementBase& elem, AcDbDwgFiler& filer);
  static Acad::ErrorStatus dwgInFields(DatabaseElementBase& elem, AcDbDwgFiler& filer);
};

}  // namespace doc
}  // namespace krv
