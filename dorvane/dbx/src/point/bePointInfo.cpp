// The structural point's element information and the support-condition
// texts of point and line supports.
#include "bePoint.h"
#include "bePointData.h"
#include "beSupportPoint.h"

#include "frame/dorvane_resources.h"

#include "dbelement.h"
#include "plugin_general.h"

#include "win/resources.h"

#include <ostream>

namespace krv {
namespace be {

namespace {

// Number (when not 0) and name (when not empty) of the general data.
void appendNumberAndName(std::wostream& out, const krv::elem::Plugin_General& general)
{
  if (general.getNumber() != 0)
    out << general.getNumber();
  if (!general.getName().empty())
    out << L" Name: '" << general.getName() << L"'";
}

std::wstring pointTitle()
{
  plat::ScopedResourceHandle resources(moduleInstance());
  const auto text = plat::loadStringFromChain(IDS_STRUCTURAL_POINT);
  return text ? *text : std::wstring(L"Structural Point");
}

}  // namespace

void KRV_BEPoint::appendElementInfo(krv::ElementInfoContext& ctx) const
{
  assertReadEnabled();
  std::wostream& out = ctx.m_stream;
  out << pointTitle() << L" ";
  const auto* general = getPlugin<krv::elem::Plugin_General>();
  if (ctx.m_brief) {
    if (general)
      appendNumberAndName(out, *general);
    out << L"\n";
    return;
  }
  out << L"\n";
  if (general)
    appendNumberAndName(out, *general);
  ElementBase::appendElementInfo(ctx);
  if (const auto* support = getPlugin<BEPlugin_SupportPoint>()) {
    out << L"  Support: ";
    if (support->isEnabled())
      out << SPT_IBC_toString(support->getSupports()) << L"\n";
    else
      out << L"disabled\n";
  }
  if (const auto* head = getPlugin<BEPlugin_ColumnHead>()) {
    out << L"  Column Head: ";
    if (head->isEnabled()) {
      const tagZTB_GPT_COH& data = head->getHeadData();
      const float thickness =
          head->getType() == BEPlugin_ColumnHead::HAUNCH_ONLY ? head->getHaunchData().thickness : data.thickness;
      out << L" W=" << data.x << L" H=" << data.y << L" Thickness=" << thickness;
    } else {
      out << L"disabled";
    }
    out << L"\n";
  }
}

void appendWithComma(std::wstring& target, const std::wstring& text)
{
  if (!target.empty())
    target += L", ";
  target += text;
}

std::wstring SPT_IBC_toString(unsigned flags, const std::wstring& none)
{
  struct Condition {
    unsigned bit;
    const wchar_t* text;
  };
  static const Condition kConditions[] = {
      {0x0080, L"PX"},  {0x0100, L"PY"},  {0x0200, L"PZ"},  {0x0001, L"PXX"}, {0x0002, L"PYY"},
      {0x0004, L"PZZ"}, {0x0400, L"MX"},  {0x0800, L"MY"},  {0x1000, L"MZ"},  {0x0008, L"MXX"},
      {0x0010, L"MYY"}, {0x0020, L"MZZ"}, {0x0040, L"MB"},
  };
  if ((flags & 0x1fffu) == 0)
    return none;
  std::wstring result;
  for (const Condition& condition : kConditions)
    if (flags & condition.bit)
      appendWithComma(result, condition.text);
  return result;
}

std::wstring SPT_IBC_toString(unsigned flags)
{
  return SPT_IBC_toString(flags, L"none");
}

std::wstring SLN_IBC_toString(unsigned flags)
{
  return SPT_IBC_toString(flags);
}

}  // namespace be
}  // namespace krv
