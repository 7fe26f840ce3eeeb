// Mesh fields in the host's listing: the total width and length, then one
// block per group of equal placed meshes, in the order of their labels,
// with the number of meshes of the group.
#include "KRV_CAcMeshField.h"

#include "KRV_CMeshPlaced.h"
#include "krvb_resources.h"

#include "krv_basecheck.h"
#include "krvostream.h"

#include "win/codepage.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>

namespace {

bool g_listReported = false;

// The caption padded on the right with blanks to `width` characters.
CString padded(const CString& caption, int width)
{
  CString format;
  format.Format(L"%%-%ds", width);
  CString text;
  text.Format(format, caption.GetString());
  return text;
}

int longest(std::initializer_list<const CString*> captions)
{
  int width = 0;
  for (const CString* caption : captions) width = std::max(width, caption->GetLength());
  return width;
}

}  // namespace

void KRV_CAcMeshField::subList() const
{
  using namespace krv::reinf;
  try {
    assertReadEnabled();
    AcDbEntity::subList();
    const CString total = krv_loadResString(kIdsTotal, L"Gesamte %s");
    CString widthCaption;
    widthCaption.Format(total, krv_loadResString(kIdsWidthWord, L"Breite").GetString());
    CString lengthCaption;
    lengthCaption.Format(total, krv_loadResString(kIdsLengthWord, L"L\u00e4nge").GetString());
    const int totals = longest({&widthCaption, &lengthCaption});
    krvBeep << L"\n" << padded(widthCaption, totals) << L": " << m_Width << L"\n";
    krvBeep << padded(lengthCaption, totals) << L": " << m_Length << L"\n";
    krvBeep << L"\n" << krv_loadResString(kIdsUsedMeshes, L"Verwendete Matten") << L": " << endl;

    // By label, in the order of the UTF-16 code units; equal labels in row
    // order.
    std::multimap<std::u16string, const KRV_CMeshPlaced*> byLabel;
    for (const KRV_CMeshRow& row : m_MeshRowArray)
      for (const KRV_CMeshPlaced* mesh : row.getMeshPlacedArray())
        if (mesh) byLabel.emplace(plat::toUtf16(std::wstring(mesh->getLabel().GetString())), mesh);

    const CString count = krv_loadResString(kIdsNumberOfMeshes, L"Anzahl Matten");
    const CString position = krv_loadResString(kIdsPosition, L"Position");
    const CString type = krv_loadResString(kIdsType, L"Typ");
    const CString realLength = krv_loadResString(kIdsRealLength, L"Tats\u00e4chliche L\u00e4nge");
    const CString realWidth = krv_loadResString(kIdsRealWidth, L"Tats\u00e4chliche Breite");
    const int width = longest({&count, &position, &type, &realLength, &realWidth});
    for (auto entry = byLabel.begin(); entry != byLabel.end(); ++entry) {
      const KRV_CMeshPlaced& mesh = *entry->second;
      // A group is written once, at its first member in label order.
      const bool written = std::any_of(byLabel.begin(), entry, [&](const auto& earlier) {
        return *earlier.second == mesh;
      });
      if (written) continue;
      double number = mesh.getRealMulti(-1, 0);
      for (auto later = std::next(entry); later != byLabel.end(); ++later)
        if (mesh == *later->second) number += later->second->getRealMulti(-1, 0);
      krvBeep << L"\n" << padded(count, width) << L": ";
      krvSetFormat(krvBeep, L"%.2f");
      krvBeep << number << L"\n";
      krvBeep << padded(position, width) << L": " << mesh.getLabel() << L"\n";
      krvBeep << padded(type, width) << L": " << mesh.getMesh()->getType() << L"\n";
      krvBeep << padded(realLength, width) << L": " << mesh.getRealLength() << L"\n";
      krvBeep << padded(realWidth, width) << L": " << mesh.getRealWidth() << endl;
    }
  } catch (...) {
    krv::base::reportCriticalError(g_listReported);
  }
}
