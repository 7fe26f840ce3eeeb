// The type-code table and the filing of typed properties, property maps and
// log values with the host's DWG filer.
#include "PropertyFiling.h"

#include "krv_checkstatus.h"

#include "acstring.h"
#include "db/dbid.h"
#include "filer/dwgfiler.h"
#include "filer/filerpeek.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <cstring>
#include <string>
#include <utility>

namespace krv {

namespace {

const char* const kFile = "base\\src\\zodazav\\dbx\\elem\\base";

// The line is a parameter so that the report names the failing check and not this helper.
void raise(const char* expression, const std::string& message, int line)
{
  KRV_REPORT_AT(expression, kFile, line).debug(message);
}

bool statusOk(Acad::ErrorStatus es, const char* expression, int line)
{
  return ::krv::arx::checkErrorStatusEqual(es, Acad::eOk, expression, kFile, line);
}

// A 64-bit value as its eight bytes, least significant first.
template <class T>
Acad::ErrorStatus writeWide(AcDbDwgFiler& filer, T value)
{
  unsigned char bytes[8];
  // The value becomes unsigned first, so the right shifts bring in zeros for negative numbers too.
  // 258 is filed as the bytes 2, 1 and six zeros; -2 as 254 followed by seven times 255.
  auto bits = static_cast<unsigned long long>(value);
  for (int i = 0; i < 8; ++i, bits >>= 8)
    bytes[i] = static_cast<unsigned char>(bits & 0xFF);
  return filer.writeBytes(bytes, 8);
}

template <class T>
Acad::ErrorStatus readWide(AcDbDwgFiler& filer, T& value)
{
  unsigned char bytes[8] = {};
  const Acad::ErrorStatus es = filer.readBytes(bytes, 8);
  unsigned long long bits = 0;
  // Starts at the last byte, the most significant one, and shifts it upwards: 2, 1 and six zeros
  // give 1 * 256 + 2 = 258. This must stay the mirror image of writeWide.
  for (int i = 7; i >= 0; --i)
    bits = (bits << 8) | bytes[i];
  // A failed read yields zero, not a value pieced together from the bytes that did arrive.
  value = es == Acad::eOk ? static_cast<T>(bits) : T();
  return es;
}

}  // namespace

// Generates the filer of one type from a pair of host calls. The value is read into the host's own
// type FILED and then cast to T; after a failed read it is reset to its default. These
// specialisations must stand before the code that instantiates registerPropertyType for the same
// types.
#define KRV_VALUE_FILER(T, WRITE, READ, FILED)                                                   \
  template <>                                                                                  \
  struct PropertyFilerRegistry::ValueFiler<T> {                                                \
    static Acad::ErrorStatus write(AcDbDwgFiler& filer, const T& value) { return filer.WRITE(value); } \
    static Acad::ErrorStatus read(AcDbDwgFiler& filer, T& value)                               \
    {                                                                                          \
      FILED stored{};                                                                          \
      const Acad::ErrorStatus es = filer.READ(&stored);                                        \
      if (es == Acad::eOk) value = static_cast<T>(stored); else value = {};                    \
      return es;                                                                               \
    }                                                                                          \
  };
KRV_VALUE_FILER(unsigned char, writeUInt8, readUInt8, Adesk::UInt8)
KRV_VALUE_FILER(unsigned short, writeUInt16, readUInt16, Adesk::UInt16)
KRV_VALUE_FILER(unsigned int, writeUInt32, readUInt32, Adesk::UInt32)
KRV_VALUE_FILER(signed char, writeInt8, readInt8, Adesk::Int8)
KRV_VALUE_FILER(short, writeInt16, readInt16, Adesk::Int16)
KRV_VALUE_FILER(int, writeInt32, readInt32, Adesk::Int32)
KRV_VALUE_FILER(bool, writeBool, readBool, bool)
KRV_VALUE_FILER(double, writeDouble, readDouble, double)
KRV_VALUE_FILER(AcGePoint3d, writePoint3d, readPoint3d, AcGePoint3d)
KRV_VALUE_FILER(AcGeVector3d, writeVector3d, readVector3d, AcGeVector3d)
#undef KRV_VALUE_FILER

template <>
struct PropertyFilerRegistry::ValueFiler<long long> {
  static Acad::ErrorStatus write(AcDbDwgFiler& filer, const long long& value) { return writeWide(filer, value); }
  static Acad::ErrorStatus read(AcDbDwgFiler& filer, long long& value) { return readWide(filer, value); }
};

template <>
struct PropertyFilerRegistry::ValueFiler<unsigned long long> {
  static Acad::ErrorStatus write(AcDbDwgFiler& filer, const unsigned long long& value)
  {
    return writeWide(filer, value);
  }
  static Acad::ErrorStatus read(AcDbDwgFiler& filer, unsigned long long& value) { return readWide(filer, value); }
};

template <>
struct PropertyFilerRegistry::ValueFiler<std::wstring> {
  // The text up to its first NUL character.
  static Acad::ErrorStatus write(AcDbDwgFiler& filer, const std::wstring& value)
  {
    return filer.writeString(value.c_str());
  }
  static Acad::ErrorStatus read(AcDbDwgFiler& filer, std::wstring& value)
  {
    AcString text;
    const Acad::ErrorStatus es = filer.readString(text);
    // Copies the text out, because the AcString that owns the buffer ends with this call.
    value = es == Acad::eOk ? std::wstring(text.kwszPtr()) : std::wstring();
    return es;
  }
};

template <>
struct PropertyFilerRegistry::ValueFiler<AcDbObjectId> {
  static Acad::ErrorStatus write(AcDbDwgFiler& filer, const AcDbObjectId& value)
  {
    // Filed as a soft pointer rather than a plain number, so the host can translate the id when
    // objects are cloned or the drawing is reopened. A soft pointer neither owns its target nor
    // protects it from being purged.
    return filer.writeSoftPointerId(AcDbSoftPointerId(value));
  }
  static Acad::ErrorStatus read(AcDbDwgFiler& filer, AcDbObjectId& value)
  {
    AcDbSoftPointerId id;
    const Acad::ErrorStatus es = filer.readSoftPointerId(&id);
    value = es == Acad::eOk ? AcDbObjectId(id) : AcDbObjectId();
    return es;
  }
};

// Enters T in four tables: two serve loose boost::any values and two serve property objects.
// Assigning through [] lets a later registration win. If a type is registered again under a new
// code, writing uses the new code while the old one can still be read.
template <class T>
void PropertyFilerRegistry::registerPropertyType(std::uint32_t code)
{
  using Filer = ValueFiler<T>;
  // Files the code and the value together, so an int 7 becomes 12 and then 7. The entry is found
  // by the type of the any, which is why the cast to T matches.
  m_out[typeid(T)] = [code](AcDbDwgFiler& filer, const boost::any& any) {
    statusOk(filer.writeUInt32(Adesk::UInt32(code)), "filer.writeUInt32(Adesk::UInt32(id))", __LINE__);
    return Filer::write(filer, boost::any_cast<const T&>(any));
  };
  m_id2in[code] = [](AcDbDwgFiler& filer, boost::any& any) {
    T value{};
    statusOk(Filer::read(filer, value), "es", __LINE__);
    any = value;
    return Acad::eOk;
  };
  m_ti2id[typeid(T)] = code;
  PropertyFilers filers;
  filers.create = []() -> boost::shared_ptr<property_base> { return boost::make_shared<property<T>>(); };
  // Unlike the any writer above, this one files the value alone; dwgOutProperty has already
  // written the code. The type test protects the static_cast from a property of another type.
  filers.write = [](AcDbDwgFiler& filer, const property_base& prop) {
    if (prop.valueType() != typeid(T)) {
      raise("false", "property type mismatch", __LINE__);
      return Acad::eMakeMeProxy;
    }
    return Filer::write(filer, static_cast<const property<T>&>(prop).value);
  };
  // Fills a property that create has made beforehand. If the read fails, the property holds the
  // default value and the status goes back to the caller.
  filers.read = [](AcDbDwgFiler& filer, property_base& prop) {
    if (prop.valueType() != typeid(T)) {
      raise("false", "property type mismatch", __LINE__);
      return Acad::eMakeMeProxy;
    }
    const Acad::ErrorStatus es = Filer::read(filer, static_cast<property<T>&>(prop).value);
    statusOk(es, "es", __LINE__);
    return es;
  };
  m_id2createProp[code] = filers;
}

PropertyFilerRegistry& PropertyFilerRegistry::instance()
{
  // Built on the first call, so the registration at the end of this file finds a finished table
  // whatever the order in which static objects are initialised.
  static PropertyFilerRegistry table;
  return table;
}

Acad::ErrorStatus PropertyFilerRegistry::dwgOutProperty(AcDbDwgFiler& filer, const property_base& prop) const
{
  // Goes from type to code and from code to filers. All the checks come before the first write, so
  // a refused property leaves neither code nor value in the record.
  const auto itId = m_ti2id.find(prop.valueType());
  if (itId == m_ti2id.end()) {
    raise("itId != m_ti2id.end()", "dwgOutProperty: unregistered type", __LINE__);
    return Acad::eMakeMeProxy;
  }
  const auto it = m_id2createProp.find(itId->second);
  if (it == m_id2createProp.end()) {
    raise("it != m_id2createProp.end()", "dwgOutProperty: failed to find serializer", __LINE__);
    return Acad::eMakeMeProxy;
  }
  if (!it->second.write) {
    raise("writeFn", "dwgOutProperty: failed to find serializer function", __LINE__);
    return Acad::eMakeMeProxy;
  }
  filer.writeUInt32(itId->second);
  return it->second.write(filer, prop);
}

Acad::ErrorStatus PropertyFilerRegistry::dwgInProperty(AcDbDwgFiler& filer,
                                                       boost::shared_ptr<property_base>& prop) const
{
  prop.reset();
  Adesk::UInt32 code = 0;
  filer.readUInt32(&code);
  // An unknown code cannot be skipped: values are filed without a length, so the start of the next
  // one is unknown. The caller is told to make the object a proxy instead.
  const auto it = m_id2createProp.find(code);
  if (it == m_id2createProp.end()) {
    raise("it != m_id2createProp.end()", "", __LINE__);
    return Acad::eMakeMeProxy;
  }
  if (!it->second.create) {
    raise("fn", "dwgInProperty: failed to find serializer", __LINE__);
    return Acad::eMakeMeProxy;
  }
  if (!it->second.read) {
    raise("readfn", "dwgInProperty: failed to find serializer function", __LINE__);
    return Acad::eMakeMeProxy;
  }
  // From here on prop is set even if the read below fails, so callers must go by the status and
  // not by the pointer.
  prop = it->second.create();
  if (!prop) {
    raise("prop", "dwgInProperty: failed to create property", __LINE__);
    return Acad::eMakeMeProxy;
  }
  return it->second.read(filer, *prop);
}

Acad::ErrorStatus PropertyFilerRegistry::dwgOutProperties(AcDbDwgFiler& filer,
                                                          const AcadObjectProperties& props) const
{
  // The record is a count followed by name, code and value for each property. A map with the int 7
  // under key 5 is filed as 1, 5, 12, 7. The map is sorted, so equal contents give the same order.
  Acad::ErrorStatus es = filer.writeUInt32(static_cast<Adesk::UInt32>(props.entries().size()));
  if (es != Acad::eOk)
    return es;
  for (const auto& entry : props.entries()) {
    if ((es = filer.writeUInt32(entry.first)) != Acad::eOk)
      return es;
    if (!entry.second) {
      raise("prop", "dwgOutProperty: no property", __LINE__);
      return Acad::eMakeMeProxy;
    }
    if ((es = dwgOutProperty(filer, *entry.second)) != Acad::eOk)
      return es;
  }
  return Acad::eOk;
}

Acad::ErrorStatus PropertyFilerRegistry::dwgInProperties(AcDbDwgFiler& filer, AcadObjectProperties& props) const
{
  // Old entries are dropped before anything is read. After a failure props holds the entries read
  // up to that point, not the former contents.
  props.clear();
  Adesk::UInt32 count = 0;
  Acad::ErrorStatus es = filer.readUInt32(&count);
  if (es != Acad::eOk)
    return es;
  // A property files its name, its type code and its value.
  if (!plat::countFits(&filer, count, 3)) {
    raise("count fits the record", "dwgInProperties: a count beyond the record", __LINE__);
    // The error is also set on the filer, so code that looks only at filerStatus later learns of
    // it.
    filer.setFilerStatus(Acad::eDwgObjectImproperlyRead);
    return Acad::eDwgObjectImproperlyRead;
  }
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    Adesk::UInt32 name = 0;
    if ((es = filer.readUInt32(&name)) != Acad::eOk)
      return es;
    boost::shared_ptr<property_base> prop;
    if ((es = dwgInProperty(filer, prop)) != Acad::eOk)
      return es;
    if (name == 0 || !prop)
      raise("(name != 0) && prop.get()", "", __LINE__);
    // A name that occurs twice in the record makes add throw AlreadyExistsException, so this
    // function can end with an exception as well as with a status.
    props.add(name, std::move(prop));
  }
  return Acad::eOk;
}

Acad::ErrorStatus PropertyFilerRegistry::dwgOutAny(AcDbDwgFiler& filer, const boost::any& value) const
{
  // An empty any has the type void, which is not registered: it ends here with eNotHandled and
  // nothing is written.
  const auto it = m_out.find(value.type());
  if (it == m_out.end()) {
    raise("it != m_out.end()", "", __LINE__);
    return Acad::eNotHandled;
  }
  if (!it->second) {
    raise("fn", "", __LINE__);
    throw boost::bad_function_call();
  }
  return it->second(filer, value);
}

Acad::ErrorStatus PropertyFilerRegistry::dwgInAny(AcDbDwgFiler& filer, boost::any& value) const
{
  Adesk::UInt32 code = 0;
  filer.readUInt32(&code);
  // The code chooses the reader and thereby the type the any will hold. With an unknown code,
  // value keeps what it held before.
  const auto it = m_id2in.find(code);
  if (it == m_id2in.end()) {
    raise("it != m_id2in.end()", "", __LINE__);
    return Acad::eMakeMeProxy;
  }
  if (!it->second) {
    raise("fn", "", __LINE__);
    throw boost::bad_function_call();
  }
  return it->second(filer, value);
}

void initPropertyFilers()
{
  PropertyFilerRegistry& table = PropertyFilerRegistry::instance();
  // The codes are stored in drawings, so a code in use must keep its type, and a new type needs an
  // unused code. Types are matched exactly: int and unsigned int have separate entries, and a type
  // not listed here cannot be filed.
  table.registerPropertyType<unsigned char>(0);
  table.registerPropertyType<unsigned short>(1);
  table.registerPropertyType<unsigned int>(2);
  table.registerPropertyType<unsigned long long>(3);
  table.registerPropertyType<signed char>(10);
  table.registerPropertyType<short>(11);
  table.registerPropertyType<int>(12);
  table.registerPropertyType<long long>(13);
  table.registerPropertyType<bool>(20);
  table.registerPropertyType<double>(21);
  table.registerPropertyType<std::wstring>(100);
  table.registerPropertyType<AcGePoint3d>(200);
  table.registerPropertyType<AcGeVector3d>(201);
  table.registerPropertyType<AcDbObjectId>(202);
}

namespace {
// Filled when the module is loaded.
const bool filersRegistered = (initPropertyFilers(), true);
}  // namespace

}  // namespace krv
