// The record checks, titles and vertex names shared by the module's classes.
#include "KRV_YqxCommon.h"
#include "KRV_YqxProtExt.h"

#include "krv_basecheck.h"
#include "krv_blob.h"
#include "krv_checkstatus.h"
#include "krv_versionwarn.h"

#include "win/codepage.h"

#include <string>

namespace {

KRV_YqxDbxArxProtExt* g_moduleProtExt = nullptr;

}  // namespace

KRV_YqxDbxArxProtExt* KRV_YqxDbxArxProtExt::getProtExt()
{
  return g_moduleProtExt;
}

void KRV_YqxDbxArxProtExt::setProtExt(KRV_YqxDbxArxProtExt* protExt)
{
  g_moduleProtExt = protExt;
}

namespace krv {
namespace yqx {

void stopUnlessOk(Acad::ErrorStatus status, const char* file, int line)
{
  if (!krv::arx::checkErrorStatusEqual(status, Acad::eOk, "errorStatus", file, line)) throw FilerStop{status};
}

void writeBlockOrStop(const krv::Blob& block, AcDbDwgFiler* filer, const char* file, int line)
{
  const Acad::ErrorStatus status = block.dwgOut(filer, file, line);
  if (status != Acad::eOk) throw FilerStop{status};
}

void readBlockOrStop(krv::Blob& block, AcDbDwgFiler* filer, const char* file, int line)
{
  const Acad::ErrorStatus status = block.dwgIn(filer, file, line);
  if (status != Acad::eOk) throw FilerStop{status};
}

void reportUnlessOk(Acad::ErrorStatus status, const char* file, int line)
{
  krv::base::statusCheck(status, file, line);
}

void warnOnVersion(Adesk::Int32 version)
{
  krv_warnOnNewVersion(version, kRecordVersion, kVersionModuleName);
}

CString titleOfWord(Adesk::Int32 word)
{
  char bytes[4];
  krv_YqxintToTitle4(word, bytes);
  std::string narrow;
  for (char c : bytes) {
    if (c == '\0') break;
    narrow.push_back(c);
  }
  while (!narrow.empty() && narrow.back() == ' ') narrow.pop_back();
  return CString(plat::fromAnsi(narrow).c_str());
}

bool recordTitle(const krv::Blob& record, CString& title)
{
  if (!record.data || record.len < 16) return false;
  Adesk::Int32 word = 0;
  for (int i = 3; i >= 0; --i) word = static_cast<Adesk::Int32>((static_cast<Adesk::UInt32>(word) << 8) | record.data[12 + i]);
  title = titleOfWord(word);
  return true;
}

void reportCriticalError(bool& reported)
{
  krv::base::reportCriticalError(reported);
}

}  // namespace yqx
}  // namespace krv

void krv_YqxintToTitle4(const int& word, char* out)
{
  const auto bits = static_cast<unsigned int>(word);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((bits >> (8 * i)) & 0xff);
}

void krv_YqxassembleInternalVertexName(const int& subElemIndex, const int& vertexNumber, CString& name)
{
  name.Format(L"%.2d%.2d", subElemIndex, vertexNumber);
}
