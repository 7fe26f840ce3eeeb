// Refusing the drawing-file records of classes that file their host part
// alone, with one notice per drawing and class.
#include "base/hostPartFiling.h"

#include "KRV_CMDIDataManager.h"

#include "ap/commandline.h"
#include "filer/dwgfiler.h"
#include "rx/rxclass.h"

#include <set>
#include <string>

namespace krv {
namespace be {

namespace {

KRV_CDocData<std::set<std::wstring>> g_told{std::set<std::wstring>()};

}  // namespace

Acad::ErrorStatus endHostPartRecord(AcDbDwgFiler* filer, Acad::ErrorStatus hostPart, const AcRxClass* cls)
{
  if (hostPart != Acad::eOk || filer->filerType() != AcDb::kFileFiler)
    return hostPart;
  const wchar_t* className = cls && cls->name() ? cls->name() : L"";
  if (g_told.get(filer->database()).insert(className).second)
    acutPrintf(L"\nObjects of class %ls are kept as read: this build does not read their data.\n", className);
  return Acad::eMakeMeProxy;
}

}  // namespace be
}  // namespace krv
