#pragma once
// krv::doc::DatabaseElementBase: how a structural element names the project
// database it belongs to, and the DWG block in which elements file that link.
#include "zodazav_export.h"

#include "acadstrc.h"
#include "db/dbid.h"

#include <boost/noncopyable.hpp>

#include <ostream>
#include <string>

class AcDbDwgFiler;

namespace krv {
class AcadCommonDraw;

// What an element's appendElementInfo writes to: the text stream of the
// listing, the drawing facade through which an element labels its points
// (null when nothing is drawn) and the brief flag (only the element's
// header line when set).
class ElementInfoContext {
public:
  explicit ElementInfoContext(std::wostream& stream, AcadCommonDraw* draw = nullptr, bool brief = false)
      : m_stream(stream), m_draw(draw), m_brief(brief)
  {
  }

  std::wostream& m_stream;
  AcadCommonDraw* m_draw;
  bool m_brief;
};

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
