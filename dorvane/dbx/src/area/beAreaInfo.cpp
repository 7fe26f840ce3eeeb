// The structural area's element information and the support-condition
// texts of areas.
#include "beArea.h"
#include "beAreaData.h"
#include "bePoint.h"

#include "ElementLog.h"
#include "dbelement.h"
#include "plugin_general.h"

#include <ios>
#include <ostream>

namespace krv {
namespace be {

// The area's own lines need the general plugin, while the base class part at the end is written in
// either case. The brief form puts the area's data on one line; a number of 0 is left out there
// and shown as automatic in the long form.
void KRV_BEArea::appendElementInfo(krv::ElementInfoContext& ctx) const
{
  assertReadEnabled();
  const auto* general = getPlugin<krv::elem::Plugin_General>();
  const auto* data = getPlugin<BEPlugin_StructuralAreaData>();
  if (general) {
    std::wostream& out = ctx.m_stream;
    const std::size_t logEntries = isLogEmpty() ? 0 : getLog().size();
    out << L"Structural Area ";
    if (ctx.m_brief) {
      if (general->getNumber() != 0)
        out << general->getNumber();
      if (!general->getName().empty())
        out << L" Name: '" << general->getName() << L"'";
      if (data)
        out << L" T=" << data->getThickness();
      if (logEntries != 0)
        out << L" | " << logEntries << L" warnings/errors";
      out << L"\n";
    } else {
      out << L"\n";
      if (!general->getName().empty())
        out << L"  Name: '" << general->getName() << L"'\n";
      out << L"  Number: ";
      if (general->getNumber() != 0)
        out << general->getNumber() << L"\n";
      else
        out << L"automatic\n";
      if (data) {
        out.setf(std::ios::fixed, std::ios::floatfield);
        // Fixed notation with two digits: a thickness of 0.2 appears as 0.20.
        out.precision(2);
        out << L"  Thickness: " << data->getThickness() << L"\n";
      }
      if (logEntries != 0) {
        // The log text comes from ms_protExt when it is set; otherwise only the count of entries
        // is given.
        if (ms_protExt)
          out << L"Errors/Warnings:\n" << ms_protExt->logText(getLog()) << L"\n";
        else
          out << L"  Element has " << logEntries << L" warnings/errors!\n";
      }
    }
  }
  ElementBase::appendElementInfo(ctx);
}

// The texts follow the order of the table, not that of the bits: 0x0081 gives PX before PXX, and
// in the short form both use X. Bits above 0x1000 are ignored, so 0x2000 alone gives "none".
std::wstring SAR_IBC_toString(unsigned flags, bool shortForm)
{
  struct Condition {
    unsigned bit;
    const wchar_t* text;
    const wchar_t* shortText;
  };
  static const Condition kConditions[] = {
      {0x0080, L"PX", L"X"},  {0x0100, L"PY", L"Y"},  {0x0200, L"PZ", L"Z"},  {0x0001, L"PXX", L"X"},
      {0x0002, L"PYY", L"Y"}, {0x0004, L"PZZ", L"Z"}, {0x0400, L"MX", L"X"},  {0x0800, L"MY", L"Y"},
      {0x1000, L"MZ", L"Z"},  {0x0008, L"MXX", L"X"}, {0x0010, L"MYY", L"Y"}, {0x0020, L"MZZ", L"Z"},
  };
  if ((flags & 0x1fffu) == 0)
    return L"none";
  std::wstring result;
  for (const Condition& condition : kConditions)
    if (flags & condition.bit)
      appendWithComma(result, shortForm ? condition.shortText : condition.text);
  return result;
}

}  // namespace be
}  // namespace krv
