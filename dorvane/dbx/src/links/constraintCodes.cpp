// Constraint codes: the project database's line and point codes, the
// standard bit mask of a point code, the constraint record's equality and
// key/value form, and the constraint layer.
#include "beConstraintLink.h"
#include "base/assertSources.h"

#include "beLayers.h"

#include "SmartAssert.h"
#include "doc/doc.h"
#include "keyvalue_storage.h"
#include "krv_draw.h"

#include "ge/getol.h"

namespace {
constexpr const char* kSource = krv::be::source::kConstraintElement;
}  // namespace

namespace krv {
namespace SE {

namespace {

constexpr std::uint32_t kAll = 0x1fff;

void report(const char* expression, int value, const char* message, int line)
{
  KRV_REPORT_AT(expression, kSource, line)
      .printValue(value, std::string("c"))
      .debug(message);
}

// The single codes' masks; composites are built from them.
std::uint32_t singleMask(SpecialConstraint type, bool& known)
{
  known = true;
  switch (type) {
  case 0: return 0;
  case 1: case 8: case 500: return 0x1;
  case 2: case 9: case 501: return 0x2;
  case 3: case 10: case 502: return 0x4;
  case 4: case 503: return 0x8;
  case 5: case 504: return 0x10;
  case 6: case 505: return 0x20;
  case 11: return 0x80;
  case 12: return 0x300;
  case 13: return 0x400;
  case 14: return 0x1800;
  case 16: return 6;
  case 17: return 5;
  case 18: return 3;
  case 19: return 0x38;
  case 22: return 9;
  case 23: return 0x12;
  case 24: return 0x24;
  case 26: return 0xe;
  case 27: return 0x15;
  case 28: return 0x23;
  default: known = false; return 0;
  }
}

}  // namespace

SpecialConstraint fromZTB_SLN(int c)
{
  static const int bits[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000};
  static const SpecialConstraint codes[] = {500, 501, 502, 503, 504, 505, 1, 2, 3, 4, 5, 6};
  if (c == 0)
    return 0;
  for (int i = 0; i < 12; ++i)
    if (c == bits[i])
      return codes[i];
  report("false", c, "unknown constraint", __LINE__);
  return 0;
}

int toZTB_SLN(SpecialConstraint c)
{
  if (c >= 1 && c <= 6)
    return 0x80 << (c - 1);
  if (c >= 500 && c <= 505)
    return 0x1 << (c - 500);
  if (c == 0)
    report("c", c, "unhandled type", __LINE__);
  return 0;
}

SpecialConstraint fromZTB_SPT(int c) { return c >= 1 && c <= 6 ? c + 499 : c; }

int toZTB_SPT(SpecialConstraint c) { return c >= 500 && c <= 505 ? c - 499 : c; }

std::uint32_t sptSpecialConstraintToStandardConstraint(SpecialConstraint type)
{
  std::uint32_t mask = 0;
  bool known = true;
  switch (type) {
  case 15: mask = singleMask(8, known) | singleMask(9, known) | singleMask(10, known); break;
  case 20: mask = sptSpecialConstraintToStandardConstraint(15) | singleMask(14, known); break;
  case 21: mask = sptSpecialConstraintToStandardConstraint(15) | singleMask(13, known); break;
  case 25:
    mask = sptSpecialConstraintToStandardConstraint(15) | singleMask(4, known) | singleMask(5, known) |
           singleMask(6, known);
    break;
  default: mask = singleMask(type, known); break;
  }
  if (!known)
    KRV_REPORT_AT("0", kSource, __LINE__).debug("");
  if (mask > kAll)
    KRV_REPORT_AT("type <= be::SPT_IBC_ALL", kSource, __LINE__).debug("");
  return mask & kAll;
}

bool isCustomDirectionAllowed(SpecialConstraint type) { return static_cast<std::uint32_t>(type) > 7u; }

}  // namespace SE

namespace be {

namespace {

template <class T>
bool sameOptional(const boost::optional<T>& a, const boost::optional<T>& b)
{
  if (!a || !b)
    return !a && !b;
  return a->isEqualTo(*b, AcGeContext::gTol);
}

}  // namespace

bool ConstraintInfo::operator==(const ConstraintInfo& other) const
{
  return type == other.type && type2 == other.type2 && group == other.group && elemType == other.elemType &&
         elemId == other.elemId && sameOptional(direction, other.direction) && sameOptional(refPoint, other.refPoint);
}

void saveConstraintInfo(krv::KeyValueStorage& kv, const std::string& prefix, const ConstraintInfo& info)
{
  kv.put(prefix + "type", static_cast<int>(info.type));
  kv.put(prefix + "type2", static_cast<int>(info.type2));
  const auto bits = static_cast<std::uint32_t>(info.type2);
  for (int i = 0; i <= 6; ++i)
    kv.put(prefix + "type2/global/" + std::to_string(i), ((bits >> i) & 1u) != 0);
  for (int i = 0; i <= 13; ++i)
    kv.put(prefix + "type2/local/" + std::to_string(i), ((bits >> (i + 7)) & 1u) != 0);
  kv.put(prefix + "group", static_cast<int>(info.group));
  const AcGeVector3d d = info.direction ? *info.direction : AcGeVector3d(0, 0, 0);
  kv.put(prefix + "direction/x", d.x);
  kv.put(prefix + "direction/y", d.y);
  kv.put(prefix + "direction/z", d.z);
}

void setConstraintDrawLayer(int group, const std::wstring& suffix, const krv::System& system,
                            krv::AcadCommonDraw& draw)
{
  std::wstring name;
  createLayerNameForConstraint(group, suffix, name);
  const AcDbObjectId layer =
      CreateOrUpdateLayer::layer(name, system.visSettings().getColour(108), CreateOrUpdateLayer::UM_DRAWING);
  if (!layer.isNull())
    draw.subEntityTraits().setLayer(layer);
}

}  // namespace be
}  // namespace krv
