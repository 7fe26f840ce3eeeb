#include "property_tree_filer.h"

#include "SmartAssert.h"
#include "byte_text_filing.h"
#include "db/dbid.h"
#include "filer/dwgfiler.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

namespace krv {
namespace property_tree {

namespace {

constexpr const char* kSourceFile = "property_tree/arx/property_tree_filer";
constexpr Adesk::Int32 kVersion = 1;
constexpr Adesk::Int32 kMagic = static_cast<Adesk::Int32>(0xCAFEEFACu);
constexpr Adesk::Int8 kChild = 'C';
constexpr Adesk::Int8 kEnd = 'E';

// The depth of a tree as filed, a dotted key counting a level for each of
// its parts, comes from the file; deeper than this it is damage, and no
// tree deeper than this is written.
constexpr std::size_t kMaxDepth = 1000;

// An assertion of this file, reported when the statement ends.
#define PT_CHECK(expression) KRV_REPORT_AT(expression, kSourceFile, __LINE__)

Acad::ErrorStatus damaged(AcDbDwgFiler& filer)
{
  filer.setFilerStatus(Acad::eDwgObjectImproperlyRead);
  return Acad::eDwgObjectImproperlyRead;
}

// The levels a key adds below its node when read: one, and one for each dot.
std::size_t levelsOf(const std::string& key) { return 1 + static_cast<std::size_t>(std::count(key.begin(), key.end(), '.')); }

// Whether the tree below `node`, at depth `depth`, stays within kMaxDepth
// once read back. The walk goes no deeper than the bound.
bool withinDepth(const tree& node, std::size_t depth)
{
  for (const auto& child : node) {
    const std::size_t below = depth + levelsOf(child.first);
    if (below > kMaxDepth || !withinDepth(child.second, below)) return false;
  }
  return true;
}

Acad::ErrorStatus writeChildren(AcDbDwgFiler& filer, const tree& node)
{
  Acad::ErrorStatus es = Acad::eOk;
  for (const auto& child : node) {
    if ((es = filer.writeInt8(kChild)) != Acad::eOk) return es;
    if ((es = krv::filing::writeByteText(filer, child.first)) != Acad::eOk) return es;
    if ((es = dwgOutValue(filer, child.second.data())) != Acad::eOk) return es;
    if ((es = writeChildren(filer, child.second)) != Acad::eOk) return es;
  }
  return filer.writeInt8(kEnd);
}

// The tree a new child starts as. A tree is copied into its parent and
// cannot be moved there: copying this one spares making a tree to copy.
const tree& emptyTree()
{
  static const tree empty;
  return empty;
}

// A dotted key is a path: a.b lands as a new child b below the first child
// a (made when missing). Keys without a dot, the empty one too, append.
tree& addChild(tree& node, std::string&& key)
{
  tree* target = &node;
  std::string::size_type start = 0;
  for (auto dot = key.find('.'); dot != std::string::npos; dot = key.find('.', start)) {
    std::string part = key.substr(start, dot - start);
    auto found = target->find(part);
    target = found == target->not_found() ? &target->push_back(tree::value_type(std::move(part), emptyTree()))->second
                                          : &found->second;
    start = dot + 1;
  }
  if (start)
    key.erase(0, start);
  return target->push_back(tree::value_type(std::move(key), emptyTree()))->second;
}

Acad::ErrorStatus readChildren(AcDbDwgFiler& filer, tree& node, std::size_t depth);

// Reads the child list of the node `nodeOf` gives, which stands `depth`
// levels below the root; the node is asked for at the first child.
template <class NodeOf>
Acad::ErrorStatus readChildrenOf(AcDbDwgFiler& filer, NodeOf&& nodeOf, std::size_t depth)
{
  for (;;) {
    Adesk::Int8 marker = 0;
    Acad::ErrorStatus es = filer.readInt8(&marker);
    if (es != Acad::eOk) return es;
    if (marker == kEnd) return Acad::eOk;
    if (marker != kChild) return Acad::eInvalidType;
    std::string key;
    if ((es = krv::filing::readByteText(filer, key)) != Acad::eOk) return es;
    const std::size_t childDepth = depth + levelsOf(key);
    if (childDepth > kMaxDepth) return damaged(filer);
    tree& child = addChild(nodeOf(), std::move(key));
    if ((es = dwgInValue(filer, child.data())) != Acad::eOk) return es;
    if ((es = readChildren(filer, child, childDepth)) != Acad::eOk) return es;
  }
}

Acad::ErrorStatus readChildren(AcDbDwgFiler& filer, tree& node, std::size_t depth)
{
  return readChildrenOf(filer, [&node]() -> tree& { return node; }, depth);
}

// A filed tree: its version, its root's children, its magic number. The
// root is emptied by `clear` once the version is read, and asked of `rootOf`
// at its first child.
template <class Clear, class RootOf>
Acad::ErrorStatus readTree(AcDbDwgFiler& filer, Clear&& clear, RootOf&& rootOf)
{
  Adesk::Int32 version = 0;
  Acad::ErrorStatus es = filer.readInt32(&version);
  if (es != Acad::eOk) return es;
  if (version != kVersion) PT_CHECK("version == 1").printValue(version, std::string("version"));

  clear();
  if ((es = readChildrenOf(filer, rootOf, 0)) != Acad::eOk) return es;

  Adesk::Int32 magic = 0;
  if ((es = filer.readInt32(&magic)) != Acad::eOk) return es;
  if (magic != kMagic) PT_CHECK("magic == 0xcafeefac").printValue(magic, std::string("magic"));
  return Acad::eOk;
}

Acad::ErrorStatus writeMatrix(AcDbDwgFiler& filer, const AcGeMatrix3d& m)
{
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      const Acad::ErrorStatus es = filer.writeDouble(m.entry[r][c]);
      if (es != Acad::eOk) return es;
    }
  return Acad::eOk;
}

template <class T>
const T* as(const boost::any& v)
{
  return boost::any_cast<T>(&v);
}

}  // namespace

Acad::ErrorStatus dwgOut(AcDbDwgFiler& filer, const tree& t)
{
  Acad::ErrorStatus es = filer.writeInt32(kVersion);
  if (es != Acad::eOk) return es;
  if (!t.data().empty()) {
    PT_CHECK("t.data().empty()").error("Root node MUST NOT contain any DATA.");
    return Acad::eInvalidInput;
  }
  if (!withinDepth(t, 0)) {
    PT_CHECK("depth <= 1000").error("The tree is deeper than a reader takes it.");
    return Acad::eInvalidInput;
  }
  if ((es = writeChildren(filer, t)) != Acad::eOk) return es;
  return filer.writeInt32(kMagic);
}

Acad::ErrorStatus dwgIn(AcDbDwgFiler& filer, tree& t)
{
  return readTree(
      filer, [&t] { t.clear(); }, [&t]() -> tree& { return t; });
}

Acad::ErrorStatus dwgIn(AcDbDwgFiler& filer, std::unique_ptr<tree>& t)
{
  return readTree(
      filer,
      [&t] {
        if (t) t->clear();
      },
      [&t]() -> tree& {
        if (!t) t = std::make_unique<tree>();
        return *t;
      });
}

Acad::ErrorStatus dwgOutValue(AcDbDwgFiler& filer, const boost::any& v)
{
  auto tagged = [&filer](char tag) { return filer.writeInt8(static_cast<Adesk::Int8>(tag)); };
  Acad::ErrorStatus es = Acad::eOk;
  if (v.empty()) return tagged('N');
  if (const bool* b = as<bool>(v)) return (es = tagged('b')) != Acad::eOk ? es : filer.writeBool(*b);
  if (const int* i = as<int>(v)) return (es = tagged('i')) != Acad::eOk ? es : filer.writeInt32(*i);
  if (const double* d = as<double>(v)) return (es = tagged('d')) != Acad::eOk ? es : filer.writeDouble(*d);
  if (const std::string* s = as<std::string>(v)) return (es = tagged('s')) != Acad::eOk ? es : krv::filing::writeByteText(filer, *s);
  if (const AcDbObjectId* id = as<AcDbObjectId>(v))
    return (es = tagged('o')) != Acad::eOk ? es : filer.writeSoftPointerId(AcDbSoftPointerId(*id));
  if (const AcDbSoftPointerId* sid = as<AcDbSoftPointerId>(v))
    return (es = tagged('x')) != Acad::eOk ? es : filer.writeSoftPointerId(*sid);
  if (const AcGePoint3d* p = as<AcGePoint3d>(v)) return (es = tagged('p')) != Acad::eOk ? es : filer.writePoint3d(*p);
  if (const AcGeVector3d* w = as<AcGeVector3d>(v))
    return (es = tagged('v')) != Acad::eOk ? es : filer.writeVector3d(*w);
  if (const AcGeMatrix3d* m = as<AcGeMatrix3d>(v)) return (es = tagged('m')) != Acad::eOk ? es : writeMatrix(filer, *m);

  PT_CHECK("false").printValue(std::string(v.type().name()), std::string("v.type().name()"))
      .error("dwgOutNode(): Unknown type");
  return Acad::eKeyNotFound;
}

Acad::ErrorStatus dwgInValue(AcDbDwgFiler& filer, boost::any& v)
{
  Adesk::Int8 tag = 0;
  Acad::ErrorStatus es = filer.readInt8(&tag);
  if (es != Acad::eOk) return es;
  switch (tag) {
  case 'N':
    v = boost::any();
    return Acad::eOk;
  case 'b': {
    bool b = false;
    if ((es = filer.readBool(&b)) == Acad::eOk) v = b;
    return es;
  }
  case 'i': {
    Adesk::Int32 i = 0;
    if ((es = filer.readInt32(&i)) == Acad::eOk) v = static_cast<int>(i);
    return es;
  }
  case 'd': {
    double d = 0.0;
    if ((es = filer.readDouble(&d)) == Acad::eOk) v = d;
    return es;
  }
  case 's': {
    std::string s;
    if ((es = krv::filing::readByteText(filer, s)) == Acad::eOk) v = std::move(s);
    return es;
  }
  case 'o':
  case 'x': {
    AcDbSoftPointerId id;
    if ((es = filer.readSoftPointerId(&id)) != Acad::eOk) return es;
    if (tag == 'o')
      v = AcDbObjectId(id);
    else
      v = id;
    return Acad::eOk;
  }
  case 'p': {
    AcGePoint3d p;
    if ((es = filer.readPoint3d(&p)) == Acad::eOk) v = p;
    return es;
  }
  case 'v': {
    AcGeVector3d w;
    if ((es = filer.readVector3d(&w)) == Acad::eOk) v = w;
    return es;
  }
  case 'm': {
    AcGeMatrix3d m;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        if ((es = filer.readDouble(&m.entry[r][c])) != Acad::eOk) return es;
    v = m;
    return Acad::eOk;
  }
  default:
    PT_CHECK("false").debug("unhandled key");
    return Acad::eKeyNotFound;
  }
}

bool is_equal(const boost::any& a, const boost::any& b)
{
  if (a.type() != b.type()) return false;
  if (const bool* x = as<bool>(a)) return *x == *as<bool>(b);
  if (const int* x = as<int>(a)) return *x == *as<int>(b);
  if (const double* x = as<double>(a)) return *x == *as<double>(b);
  if (const AcDbObjectId* x = as<AcDbObjectId>(a)) return *x == *as<AcDbObjectId>(b);
  if (const AcDbSoftPointerId* x = as<AcDbSoftPointerId>(a))
    return AcDbObjectId(*x) == AcDbObjectId(*as<AcDbSoftPointerId>(b));
  if (const AcGeMatrix3d* x = as<AcGeMatrix3d>(a)) return x->isEqualTo(*as<AcGeMatrix3d>(b));
  if (const AcGePoint3d* x = as<AcGePoint3d>(a)) return x->isEqualTo(*as<AcGePoint3d>(b));
  if (const AcGeVector3d* x = as<AcGeVector3d>(a)) return x->isEqualTo(*as<AcGeVector3d>(b));
  PT_CHECK("false").error("krv::property_tree::is_equal(): unknown type");
  return false;
}

bool is_less(const boost::any& a, const boost::any& b)
{
  if (a.type() != b.type()) return false;
  if (const bool* x = as<bool>(a)) return *x < *as<bool>(b);
  if (const int* x = as<int>(a)) return *x < *as<int>(b);
  if (const double* x = as<double>(a)) return *x < *as<double>(b);
  if (const AcDbObjectId* x = as<AcDbObjectId>(a)) return *x < *as<AcDbObjectId>(b);
  if (const AcDbSoftPointerId* x = as<AcDbSoftPointerId>(a))
    return AcDbObjectId(*x) < AcDbObjectId(*as<AcDbSoftPointerId>(b));
  PT_CHECK("false").error("krv::property_tree::is_less(): This type is not supported!");
  return false;
}

}  // namespace property_tree
}  // namespace krv
