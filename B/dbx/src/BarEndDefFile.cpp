// Filing of the bar-end pair inside its owner's record: each end's class
// name, then its own fields; the factory that recreates an end by name.
#include "KRV_CBarEndDef.h"
#include "KRV_CButtBarEnd.h"
#include "KRV_CCouplerBarEnd.h"
#include "KRV_CHookBarEnd.h"

#include "acadserialization.h"
#include "krv_basecheck.h"

#include <typeinfo>
#include <utility>

namespace {

// Saves and restores the two ends of a pair as a class name followed by that class's own fields.
// Writing and reading go through abstract archives, so the DWG and DXF methods differ just in the
// adapter they put around the filer. On reading, the name selects a factory from a table, and the
// new object then reads its fields. Start comes before end in both directions.
constexpr const char* kSrcBarEndDef = "B/dbx/src/BarEndDef";
constexpr const char* kButtEndName = "KRV_CButtBarEnd";

void writeEnd(krv::serialization::IOutArchive& archive, const KRV_CBarEnd* end)
{
  if (!end) {
    // An empty name marks a missing end and has no fields after it; on reading, the factory turns
    // it back into null.
    archive & std::string();
    return;
  }
  archive & end->classname();
  end->writeData(archive);
}

// Gives all classes one function signature, so that their factories fit into one table.
template <class T>
std::unique_ptr<KRV_CBarEnd> make()
{
  return std::make_unique<T>();
}

}  // namespace

std::unique_ptr<KRV_CBarEnd> KRV_CBarEndDef::createClassForInFiler(const std::string& className) const
{
  if (className.empty()) return nullptr;
  // A class added here must use exactly the name that its classname() returns, since that is what
  // writeEnd stores.
  static const std::pair<const char*, std::unique_ptr<KRV_CBarEnd> (*)()> kClasses[] = {
      {kButtEndName, &make<KRV_CButtBarEnd>},
      {"KRV_CStandardHookBarEnd", &make<KRV_CStandardHookBarEnd>},
      {"KRV_CAngleHookBarEnd", &make<KRV_CAngleHookBarEnd>},
      {"KRV_C180HookBarEnd", &make<KRV_C180HookBarEnd>},
      {"KRV_CParallelHookBarEnd", &make<KRV_CParallelHookBarEnd>},
      {"KRV_CThreadBarEnd", &make<KRV_CThreadBarEnd>},
      {"KRV_CCollarBarEnd", &make<KRV_CCollarBarEnd>},
      {"KRV_CAnchorNutBarEnd", &make<KRV_CAnchorNutBarEnd>},
  };
  for (const auto& entry : kClasses)
    if (className == entry.first) return entry.second();
  // An unknown name raises the assertion; if that returns, the end becomes null.
  krv::base::raiseAssert("0 == 1", kSrcBarEndDef, __LINE__);
  return nullptr;
}

void KRV_CBarEndDef::writeData(krv::serialization::IOutArchive& archive) const
{
  writeEnd(archive, m_start.get());
  writeEnd(archive, m_end.get());
}

void KRV_CBarEndDef::readData(krv::serialization::IInArchive& archive, int version)
{
  // The order must match writeData, since nothing in the record says which end a name belongs to.
  for (std::unique_ptr<KRV_CBarEnd>* end : {&m_start, &m_end}) {
    std::string name;
    archive & name;
    // A butt end has no fields: the one held already is what a new one
    // would be.
    const KRV_CBarEnd* held = end->get();
    // typeid demands the exact class, where a dynamic_cast would also accept a derived one.
    // Keeping the object avoids an allocation for the common plain end.
    const bool keptButt = held && typeid(*held) == typeid(KRV_CButtBarEnd) && name == kButtEndName;
    if (!keptButt) *end = createClassForInFiler(name);
    // The name has been consumed by now, so the object starts at its own first field. The version
    // is passed on unchanged.
    if (*end) (*end)->readData(archive, version);
  }
}

Acad::ErrorStatus KRV_CBarEndDefAcad::dwgInFields(AcDbDwgFiler* filer, int version)
{
  // The adapter is a local around the caller's filer; the filer itself is not owned here.
  krv::serialization::AcadDWGIInArchive archive(*filer);
  readData(archive, version);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CBarEndDefAcad::dwgOutFields(AcDbDwgFiler* filer) const
{
  krv::serialization::AcadDWGIOutArchive archive(*filer);
  writeData(archive);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CBarEndDefAcad::dxfInFields(AcDbDxfFiler* filer, int version)
{
  krv::serialization::AcadDXFIInArchive archive(*filer);
  readData(archive, version);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CBarEndDefAcad::dxfOutFields(AcDbDxfFiler* filer) const
{
  krv::serialization::AcadDXFIOutArchive archive(*filer);
  writeData(archive);
  return Acad::eOk;
}
