// The address blocks of the carpet's machine-control file.
#include "KRV_COMBRIX_Carpet.h"

#include "win/codepage.h"

#include <string>

// Writes eight lines with consecutive numbers: starting at 5 they run from 05 to 12. Short texts
// are padded to 60 characters, longer ones not cut.
void KRV_COMBRIX_Carpet::writeAddressDataSet(const KRV_COMBRIX_AdresseInfo::DataSet& dataSet, int firstRecordNumber,
                                             std::FILE* file)
{
  for (int k = 0; k < 8; ++k) {
    const std::string text = plat::toAnsi(static_cast<const wchar_t*>(dataSet.field(k)));
    std::fprintf(file, "$%.2d %-60s\r\n", firstRecordNumber + k, text.c_str());
  }
}
