// Test module: reports what happens to it on the message sink.
#include "ap/messagesink.h"
#include "rx/rxclass.h"
#include "rx/rxdbxapp.h"
#include "rx/rxentry.h"
#include "win/modules.h"

namespace {

void say(const std::wstring& text)
{
  plat::messageSink().post(plat::MessageKind::CommandLine, L"testmod: " + text);
}

// Runs while the module is mapped, before its entry point is called.
struct MappedMarker {
  MappedMarker()
  {
    // The module looks itself up while its global constructors are still running, so the table
    // must already know it before the load call returns.
    HMODULE self = GetModuleHandleW(L"krv_testmod_x64.dbx");
    wchar_t path[MAX_PATH] = {};
    const DWORD n = self ? GetModuleFileNameW(self, path, MAX_PATH) : 0;
    const std::wstring p(path, n);
    // The tail is 20 characters long, slash included; the strict comparison also demands a folder
    // in front of it.
    const bool named = p.size() > 20 && p.compare(p.size() - 20, 20, L"/krv_testmod_x64.dbx") == 0;
    say(std::wstring(L"mapped, handle ") + (self ? L"found" : L"missing") + (named ? L", path ok" : L""));
  }
  ~MappedMarker() { say(L"unmapped"); }
} gMappedMarker;

}  // namespace

class KrvTestThing : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(KrvTestThing);
};
ACRX_DXF_DEFINE_MEMBERS(KrvTestThing, AcDbEntity, 31, 81, 0, KRV_TEST_THING, KRV_TESTMOD)

class KrvTestChild : public KrvTestThing {
public:
  ACRX_DECLARE_MEMBERS(KrvTestChild);
};
ACRX_DXF_DEFINE_MEMBERS(KrvTestChild, KrvTestThing, 31, 81, 0, KRV_TEST_CHILD, KRV_TESTMOD)

// The child comes first in the table: the unload still deletes it first.
ACDB_REGISTER_OBJECT_ENTRY_AUTO(KrvTestChild)
ACDB_REGISTER_OBJECT_ENTRY_AUTO(KrvTestThing)

namespace {

// Each override reports first and then lets the base class do the work, so "init" comes before the
// "on init" that onInitApp says.
class TestApp : public AcRxDbxApp {
public:
  AcRx::AppRetCode On_kInitAppMsg(void* pkt) override
  {
    say(L"init");
    return AcRxDbxApp::On_kInitAppMsg(pkt);
  }
  AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override
  {
    say(L"unload");
    return AcRxDbxApp::On_kUnloadAppMsg(pkt);
  }
  AcRx::AppRetCode On_kLoadDwgMsg(void*) override
  {
    say(L"load dwg");
    return AcRx::kRetOK;
  }
  void onInitApp() override
  {
    // desc() is still null when the classes from the object-entry table are not registered yet, so
    // the text shows whether this hook ran before them.
    say(KrvTestThing::desc() ? L"on init, classes already there" : L"on init");
  }
  // Gives the entry point access to the handle kept by the base class.
  HINSTANCE instance() const { return m_hdllInstance; }
} gApp;

}  // namespace

extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  switch (msg) {
  case AcRx::kInitAppMsg: {
    const AcRx::AppRetCode rc = gApp.On_kInitAppMsg(appId);
    // Compared after the start handler has run; a mismatch adds a message and so breaks the list
    // of messages the linker test expects.
    if (gApp.instance() != appId) say(L"instance handle is not the application id");
    return rc;
  }
  case AcRx::kUnloadAppMsg:
    return gApp.On_kUnloadAppMsg(appId);
  case AcRx::kLoadDwgMsg:
    return gApp.On_kLoadDwgMsg(appId);
  // This refusal gives the linker test a loaded module that answers a message with an error.
  case AcRx::kUnloadDwgMsg:
    return AcRx::kRetError;
  default:
    return AcRx::kRetOK;
  }
}

ACRX_DEFINE_API_VERSION()
