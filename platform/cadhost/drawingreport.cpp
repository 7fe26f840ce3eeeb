/*
 * Writes what an open drawing holds, and what an audit of it finds, as lines of text. listDrawing
 * goes through the objects once, counting each under its class and holding its line back, so that
 * the class table can be printed ahead of the objects; listModuleClasses then adds its part.
 * auditDrawing runs a fixing pass and then a checking pass, and takes the objects' messages from
 * the shared message sink, whose echo is off meanwhile.
 */
#include "drawingreport.h"

#include "modulefault.h"

#include "ap/messagesink.h"
#include "db/dbaudit.h"
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbobject.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "db/dbproxygraphics.h"
#include "db/dbsymtb.h"
#include "rx/rxclass.h"
#include "rx/rxdict.h"
#include "win/codepage.h"

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace cadhost {

namespace {

std::string text(const ACHAR* s) { return s != nullptr ? plat::toUtf8(s) : std::string(); }

std::string handleText(AcDbObjectId id)
{
  if (id.isNull())
    return "0";
  ACHAR buffer[32] = {};
  id.handle().getIntoAsciiBuffer(buffer);
  return text(buffer);
}

std::string layerName(AcDbObjectId layerId)
{
  AcDbLayerTableRecord* layer = nullptr;
  // A layer that cannot be opened or named shows as "?", so the entity still gets its line.
  if (acdbOpenObject(layer, layerId, AcDb::kForRead) != Acad::eOk)
    return "?";
  const ACHAR* name = nullptr;
  // The name is copied before the close, since the pointer may lead into the open record.
  std::string result = layer->getName(name) == Acad::eOk ? text(name) : "?";
  layer->close();
  return result;
}

struct ClassRow {
  std::string name, dxfName, appName;
  int count = 0;
};

// The suffix becomes part of the name listDrawing counts by, so proxies of a class get a row apart
// from live objects of the same class.
template <class Proxy>
ClassRow proxyRow(const Proxy* proxy)
{
  ClassRow row{text(proxy->originalClassName()), text(proxy->originalDxfName()),
               text(proxy->proxyData().appName.c_str())};
  // A class known by its DXF name only goes by that.
  row.name = (row.name.empty() ? row.dxfName : row.name) + " (proxy)";
  return row;
}

// Why a module's reader refused the record a proxy keeps; empty for any
// other object.
std::string refusalOf(const AcDbObject* object)
{
  if (const auto* proxy = AcDbProxyObject::cast(object))
    return plat::toUtf8(proxy->proxyData().refused);
  if (const auto* proxy = AcDbProxyEntity::cast(object))
    return plat::toUtf8(proxy->proxyData().refused);
  return std::string();
}

// The class an object is, or stands for when it is a proxy.
ClassRow classOf(const AcDbObject* object)
{
  ClassRow row;
  // The proxy casts come first, because isA() would give the proxy's own class and not the one it
  // stands for.
  if (const auto* proxy = AcDbProxyObject::cast(object)) {
    row = proxyRow(proxy);
  } else if (const auto* proxy = AcDbProxyEntity::cast(object)) {
    row = proxyRow(proxy);
  } else {
    const AcRxClass* cls = object->isA();
    row = {text(cls->name()), text(cls->dxfName()), text(cls->appName())};
  }
  return row;
}

}  // namespace

void listDrawing(AcDbDatabase* db, std::ostream& out)
{
  std::vector<ClassRow> classes;
  std::map<std::string, std::size_t> classIndex;
  std::vector<std::string> objects;
  for (AcDbObjectId id : plat::objectIds(db)) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk)
      continue;  // erased or gone
    const ClassRow cls = classOf(object);
    // An entry already there is left alone, so the index leads to the class's row and rows keep
    // the order of first occurrence. Objects of classes A, B, A use indexes 0, 1, 0 and end with
    // counts of 2 for A and 1 for B.
    auto [it, added] = classIndex.emplace(cls.name, classes.size());
    if (added)
      classes.push_back(cls);
    ++classes[it->second].count;
    std::string layer;
    std::string name = cls.name;
    if (const AcDbEntity* entity = AcDbEntity::cast(object)) {
      layer = layerName(entity->layerId());
      if (plat::db::keptProxyGraphics(entity) != nullptr)
        name += " with graphics";
    }
    // A non-entity leaves the layer empty but keeps its tab, so the owner is the fourth column on
    // every line.
    std::string line = handleText(id) + '\t' + name + '\t' + layer + '\t' + handleText(object->ownerId());
    // A record kept as read because its module refused it says why.
    const std::string refused = refusalOf(object);
    if (!refused.empty())
      line += "\tnot read: " + refused;
    objects.push_back(std::move(line));
    object->close();
  }
  out << "# classes: name, DXF name, application, objects\n";
  for (const ClassRow& c : classes)
    out << c.name << '\t' << c.dxfName << '\t' << c.appName << '\t' << c.count << '\n';
  out << "# objects: handle, class, layer, owner\n";
  for (const std::string& line : objects)
    out << line << '\n';
  listModuleClasses(out);
}

void listModuleClasses(std::ostream& out)
{
  out << "# classes of the loaded modules: name, DXF name, application\n";
  AcRxDictionary* dictionary = acrxClassDictionary;
  if (!dictionary)
    return;
  // The caller owns the iterator that newIterator returns.
  std::unique_ptr<AcRxDictionaryIterator> it(dictionary->newIterator());
  for (; !it->done(); it->next()) {
    const AcRxClass* cls = AcRxClass::cast(it->object());
    if (cls == nullptr || plat::isPlatformClass(cls))
      continue;
    out << "  " << text(cls->name()) << '\t' << text(cls->dxfName()) << '\t' << text(cls->appName()) << '\n';
  }
}

AuditResult auditDrawing(AcDbDatabase* db, std::ostream& out)
{
  plat::MessageSink& sink = plat::messageSink();
  // The objects' lines go to the report, not to the screen as they come,
  // however the audit ends.
  struct QuietSink {
    plat::MessageSink& sink;
    // Read when `quiet` is made, which must therefore come before setEcho(false); the destructor
    // puts this value back on a return and on an exception alike.
    const bool echo = sink.echo();
    ~QuietSink() { sink.setEcho(echo); }
  } quiet{sink};
  sink.setEcho(false);

  AuditResult result;
  // The sink may hold earlier messages. With 5 there before the audit and 3 added by it, only
  // indexes 5 to 7 are reported.
  std::size_t first = sink.messages().size();
  AcDbAuditInfo fixing(true);
  try {
    db->audit(&fixing);
  } catch (const plat::db::AuditFault& fault) {
    throw ObjectFault("audit " + fault.object() + ": exception: " + fault.text());
  }
  result.objects = fixing.numEntities();
  result.found = fixing.numErrors();
  result.fixed = fixing.numFixes();
  // What the objects reported goes to the report, one line each.
  for (std::size_t i = first; i < sink.messages().size(); ++i) {
    std::string line = text(sink.messages()[i].text.c_str());
    // Breaks at both ends go, since the report adds its own; a message of nothing but breaks gives
    // no line.
    while (!line.empty() && (line.front() == '\n' || line.front() == '\r'))
      line.erase(line.begin());
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
      line.pop_back();
    if (!line.empty())
      out << line << '\n';
  }

  AcDbAuditInfo checking(false);
  // Runs after the messages were copied, so what this pass reports adds no lines to `out`; only
  // its error count is used.
  db->audit(&checking);
  result.remaining = checking.numErrors();

  out << "Audit: " << result.objects << " entities, " << result.found << " errors found, " << result.fixed
      << " fixed, " << result.remaining << " remaining\n";
  return result;
}

}  // namespace cadhost
