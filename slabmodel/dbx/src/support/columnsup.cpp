// Column supports: widths, length, fixity and material in the owner's DWG
// and DXF records, and their listing.
#include "KRV_CColumnSup.h"

#include "elem/tasvine_checks.h"
#include "frame/tasvine_resources.h"

#include "krvdxfitems.h"

#include "ap/commandline.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "win/crt.h"
#include "win/resources.h"

using krv::tasvine::checked;
using krv::tasvine::kSrcPoint;

// Files a column support as part of its owner's record and prints it to the command line. The
// support writes no version and no mark of its own: m_rectangular alone decides whether the second
// width is filed, so writer and reader must run with the same flag. In DXF the owner passes two
// base codes, a for the reals and b for the material, which lets two supports stand in one record.
KRV_CColumnSup::KRV_CColumnSup(bool rectangular) : m_rectangular(rectangular) {}

Acad::ErrorStatus KRV_CColumnSup::dwgOutFields(AcDbDwgFiler* filer) const
{
  checked(filer->writeDouble(m_widthX), kSrcPoint, __LINE__);
  // Without the flag the record is one real shorter, with the length right after m_widthX, and
  // nothing in it tells the two forms apart.
  if (m_rectangular) checked(filer->writeDouble(m_widthY), kSrcPoint, __LINE__);
  checked(filer->writeDouble(m_length), kSrcPoint, __LINE__);
  checked(filer->writeDouble(m_fixity), kSrcPoint, __LINE__);
  checked(filer->writeInt32(m_material), kSrcPoint, __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CColumnSup::dwgInFields(AcDbDwgFiler* filer)
{
  checked(filer->readDouble(&m_widthX), kSrcPoint, __LINE__);
  if (m_rectangular) checked(filer->readDouble(&m_widthY), kSrcPoint, __LINE__);
  checked(filer->readDouble(&m_length), kSrcPoint, __LINE__);
  checked(filer->readDouble(&m_fixity), kSrcPoint, __LINE__);
  checked(filer->readInt32(&m_material), kSrcPoint, __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CColumnSup::dxfOutFields(AcDbDxfFiler* filer, int a, int b) const
{
  checked(filer->writeDouble(AcDb::DxfCode(a), m_widthX), kSrcPoint, __LINE__);
  if (m_rectangular) checked(filer->writeDouble(AcDb::DxfCode(a + 1), m_widthY), kSrcPoint, __LINE__);
  // The codes keep their place whatever the flag: a + 1 stays free when the support is not
  // rectangular. With a = 144 the reals then stand under 144, 146 and 147.
  checked(filer->writeDouble(AcDb::DxfCode(a + 2), m_length), kSrcPoint, __LINE__);
  checked(filer->writeDouble(AcDb::DxfCode(a + 3), m_fixity), kSrcPoint, __LINE__);
  checked(filer->writeInt16(AcDb::DxfCode(b), static_cast<Adesk::Int16>(m_material)), kSrcPoint, __LINE__);
  return filer->filerStatus();
}

// Each field only under its own group: a group of another code fails the
// filer, so that the owner's record is refused, and answers status 67; the
// support then holds the values read so far.
Acad::ErrorStatus KRV_CColumnSup::dxfInFields(AcDbDxfFiler* filer, int a, int b)
{
  krv::base::DxfItemReader read(filer, kSrcPoint);
  const auto failed = [&] {
    read.refuse(L"column support: a field is missing");
    return Acad::eDwgObjectImproperlyRead;
  };
  if (!read.real(m_widthX, AcDb::DxfCode(a), __LINE__)) return failed();
  if (m_rectangular && !read.real(m_widthY, AcDb::DxfCode(a + 1), __LINE__)) return failed();
  if (!read.real(m_length, AcDb::DxfCode(a + 2), __LINE__)) return failed();
  if (!read.real(m_fixity, AcDb::DxfCode(a + 3), __LINE__)) return failed();
  // The material goes out in 16 bits, so it is read through a 16-bit variable and widened to the
  // member.
  Adesk::Int16 material = 0;
  if (!read.int16(material, AcDb::DxfCode(b), __LINE__)) return failed();
  m_material = material;
  return filer->filerStatus();
}

void KRV_CColumnSup::InfoList(int wide, const std::wstring& label) const
{
  using namespace krv::tasvine;
  plat::ScopedResourceHandle scope(moduleInstance());
  const int w = wide ? 28 : 20;
  const CString width = loadString(IDS_WIDTH);
  wchar_t line[1024];
  // The title is padded on the right to w characters, so that the values line up: 20 columns, or
  // 28 when wide is not 0. The X comes after the padding.
  wsprintfW(line, L"%-*sX %s%g", w, static_cast<const wchar_t*>(width), label.c_str(), m_widthX);
  acutPrintf(L"%s\n", line);
  if (m_rectangular) {
    wsprintfW(line, L"%-*sY %s%g", w, static_cast<const wchar_t*>(width), label.c_str(), m_widthY);
    acutPrintf(L"%s\n", line);
  }
  wsprintfW(line, L"%-*s%s%g", w, static_cast<const wchar_t*>(loadString(IDS_LENGTH)), label.c_str(), m_length);
  acutPrintf(L"%s\n", line);
  wsprintfW(line, L"%-*s%s%g", w, static_cast<const wchar_t*>(loadString(IDS_FIXITY)), label.c_str(), m_fixity);
  acutPrintf(L"%s\n", line);
  wsprintfW(line, L"%-*s%s%d", w, static_cast<const wchar_t*>(loadString(IDS_MATERIAL_NUMBER)), label.c_str(),
            m_material);
  acutPrintf(L"%s\n", line);
}
