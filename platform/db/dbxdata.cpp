#include "db/dbobject.h"
#include "db/dbsymtb.h"

#include "filer/resbuf.h"
#include "objectstate.h"
#include "rx/acutmem.h"
#include "win/casefold.h"

#include <algorithm>
#include <cstring>

// Extended data: per application, the items following its 1001 name.

namespace {

using plat::db::XDataApp;
using plat::db::XDataItem;

bool validCode(short code)
{
  return (code >= 1000 && code <= 1005) || (code >= 1010 && code <= 1013) || (code >= 1040 && code <= 1042) ||
         code == 1070 || code == 1071;
}

resbuf* toResbuf(const XDataItem& item)
{
  resbuf* rb = acutNewRb(item.code);
  if (rb == nullptr)
    return nullptr;
  switch (plat::resbufValueKind(item.code)) {
  case plat::ResbufValueKind::String: rb->resval.rstring = acutNewString(item.text.c_str()); break;
  case plat::ResbufValueKind::Point:
    for (int i = 0; i < 3; ++i)
      rb->resval.rpoint[i] = item.reals[i];
    break;
  case plat::ResbufValueKind::Real: rb->resval.rreal = item.reals[0]; break;
  case plat::ResbufValueKind::Short: rb->resval.rint = static_cast<short>(item.integer); break;
  case plat::ResbufValueKind::Long: rb->resval.rlong = static_cast<Adesk::Int32>(item.integer); break;
  case plat::ResbufValueKind::Binary: {
    char* buffer = nullptr;
    acutNewBuffer(buffer, item.binary.size());
    if (!item.binary.empty())
      std::memcpy(buffer, item.binary.data(), item.binary.size());
    rb->resval.rbinary.clen = static_cast<short>(item.binary.size());
    rb->resval.rbinary.buf = buffer;
    break;
  }
  default: break;
  }
  return rb;
}

bool fromResbuf(const resbuf* rb, XDataItem& item)
{
  if (!validCode(rb->restype))
    return false;
  item.code = rb->restype;
  switch (plat::resbufValueKind(rb->restype)) {
  case plat::ResbufValueKind::String:
    item.text = rb->resval.rstring != nullptr ? rb->resval.rstring : L"";
    if (item.code == 1002 && item.text != L"{" && item.text != L"}")
      return false;
    break;
  case plat::ResbufValueKind::Point:
    for (int i = 0; i < 3; ++i)
      item.reals[i] = rb->resval.rpoint[i];
    break;
  case plat::ResbufValueKind::Real: item.reals[0] = rb->resval.rreal; break;
  case plat::ResbufValueKind::Short: item.integer = rb->resval.rint; break;
  case plat::ResbufValueKind::Long: item.integer = rb->resval.rlong; break;
  case plat::ResbufValueKind::Binary:
    if (rb->resval.rbinary.clen < 0 || (rb->resval.rbinary.clen > 0 && rb->resval.rbinary.buf == nullptr))
      return false;
    item.binary.assign(rb->resval.rbinary.buf, rb->resval.rbinary.buf + rb->resval.rbinary.clen);
    break;
  default: return false;
  }
  return true;
}

// The applications' data as a chain: each name (1001), then its items; only
// the application named regappName where one is named.
resbuf* chainOf(const std::vector<XDataApp>& apps, const ACHAR* regappName = nullptr)
{
  resbuf* head = nullptr;
  resbuf** tail = &head;
  const auto append = [&tail](resbuf* rb) {
    if (rb == nullptr)
      return;
    *tail = rb;
    tail = &rb->rbnext;
  };
  for (const XDataApp& app : apps) {
    if (regappName != nullptr && *regappName != 0 && !plat::equalNoCase(app.name, regappName))
      continue;
    resbuf* name = acutNewRb(1001);
    name->resval.rstring = acutNewString(app.name.c_str());
    append(name);
    for (const XDataItem& item : app.items)
      append(toResbuf(item));
  }
  return head;
}

}  // namespace

resbuf* AcDbObject::xData(const ACHAR* regappName) const
{
  assertReadEnabled();
  return chainOf(plat::db::stateOf(this).seen().xdata, regappName);
}

// Each application named in the list gets the items that follow its name;
// a name without items removes that application's data.
Acad::ErrorStatus AcDbObject::setXData(const resbuf* xdata)
{
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  std::vector<XDataApp> given;
  for (const resbuf* rb = xdata; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == 1001) {
      if (rb->resval.rstring == nullptr || *rb->resval.rstring == 0)
        return Acad::eInvalidInput;
      given.push_back(XDataApp{rb->resval.rstring, {}});
      continue;
    }
    XDataItem item;
    if (given.empty() || !fromResbuf(rb, item))
      return Acad::eInvalidInput;
    given.back().items.push_back(std::move(item));
  }
  assertWriteEnabled();
  auto& apps = plat::db::stateOf(this).more().xdata;
  for (XDataApp& app : given) {
    auto it = apps.begin();
    while (it != apps.end() && !plat::equalNoCase(it->name, app.name))
      ++it;
    if (app.items.empty()) {
      if (it != apps.end())
        apps.erase(it);
    } else if (it != apps.end()) {
      it->items = std::move(app.items);
    } else {
      apps.push_back(std::move(app));
    }
  }
  plat::db::stateOf(this).modifiedXData = true;
  return Acad::eOk;
}

namespace {

// A TrueType font's word in a text style's DXF record: the pitch and family
// in its low byte, the character set in the next, then the two flags.
constexpr std::int64_t kFontItalic = 0x1000000;
constexpr std::int64_t kFontBold = 0x2000000;

const wchar_t kFontApp[] = L"ACAD";

bool isFontApp(const XDataApp& app) { return plat::equalNoCase(app.name, kFontApp); }

}  // namespace

resbuf* plat::db::dxfExtendedData(const AcDbObject* object)
{
  const auto* style = AcDbTextStyleTableRecord::cast(object);
  ACHAR* face = nullptr;
  Adesk::Boolean bold = Adesk::kFalse, italic = Adesk::kFalse;
  int charset = 0, pitch = 0;
  if (style == nullptr || style->font(face, bold, italic, charset, pitch) != Acad::eOk || face == nullptr ||
      *face == 0) {
    acutDelBuffer(face);
    return object->xData();
  }
  std::vector<XDataApp> apps = stateOf(object).seen().xdata;
  XDataApp font{kFontApp, {}};
  font.items.resize(2);
  font.items[0].code = 1000;
  font.items[0].text = face;
  acutDelBuffer(face);
  font.items[1].code = 1071;
  font.items[1].integer = (pitch & 0xFF) | ((charset & 0xFF) << 8) | (italic ? kFontItalic : 0) | (bold ? kFontBold : 0);
  const auto own = std::find_if(apps.begin(), apps.end(), isFontApp);
  if (own != apps.end()) {
    font.items.insert(font.items.end(), own->items.begin(), own->items.end());
    apps.erase(own);
  }
  apps.insert(apps.begin(), std::move(font));
  return chainOf(apps);
}

void plat::db::takeDxfFont(AcDbObject* object)
{
  auto* style = AcDbTextStyleTableRecord::cast(object);
  if (style == nullptr || stateOf(object).seen().xdata.empty())
    return;
  std::vector<XDataApp>& apps = stateOf(object).more().xdata;
  const auto app = std::find_if(apps.begin(), apps.end(), isFontApp);
  if (app == apps.end() || app->items.size() < 2 || app->items[0].code != 1000 || app->items[1].code != 1071)
    return;
  const std::int64_t word = app->items[1].integer;
  style->setFont(app->items[0].text.c_str(), (word & kFontBold) != 0, (word & kFontItalic) != 0,
                 static_cast<int>((word >> 8) & 0xFF), static_cast<int>(word & 0xFF));
  app->items.erase(app->items.begin(), app->items.begin() + 2);
  if (app->items.empty())
    apps.erase(app);
}
