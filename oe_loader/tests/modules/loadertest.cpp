// A small object module for the loader's tests. Copies of it stand in for
// the installation's modules under their file names; each copy reports its
// messages to the message sink as "<message> <file name>", loads the
// modules named in KRV_TEST_PREREQS_<file stem> (';'-separated) as its
// prerequisites and answers KRV_TEST_PREREQ_STATUS_<file stem> from that step.
#include "DBX_Application.h"

#include "ap/messagesink.h"
#include "rx/rxentry.h"
#include "win/codepage.h"

#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace {

std::string ownFileName()
{
  Dl_info info{};
  static int anchor = 0;
  if (!dladdr(&anchor, &info) || !info.dli_fname) return {};
  const std::string path = info.dli_fname;
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string stemOf(const std::string& file)
{
  const auto dot = file.find_last_of('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

std::string variable(const std::string& name)
{
  const char* value = std::getenv(name.c_str());
  return value ? value : "";
}

// The name the module gives itself: its file name unless the test says
// otherwise (a module stored under another name than it believes).
std::wstring declaredName()
{
  const std::string forced = variable("KRV_TEST_DECLARED_NAME_" + stemOf(ownFileName()));
  return plat::fromUtf8(forced.empty() ? ownFileName() : forced);
}

class TestApp : public krv::DBX_Application {
public:
  TestApp() : DBX_Application(declaredName()) {}

  AcRx::AppRetCode initApp(void* pkt) override
  {
    report(L"init");
    return DBX_Application::initApp(pkt);
  }
  AcRx::AppRetCode unloadApp(void* pkt) override
  {
    report(L"unload");
    return DBX_Application::unloadApp(pkt);
  }
  int loadPrerequisites(void*) override
  {
    const std::string stem = stemOf(ownFileName());
    std::string list = variable("KRV_TEST_PREREQS_" + stem);
    while (!list.empty()) {
      const auto semicolon = list.find(';');
      loadDependentModule(plat::fromUtf8(list.substr(0, semicolon)).c_str());
      list = semicolon == std::string::npos ? std::string() : list.substr(semicolon + 1);
    }
    return std::atoi(variable("KRV_TEST_PREREQ_STATUS_" + stem).c_str());
  }
  int registerClasses(void*) override
  {
    report(L"register");
    return 0;
  }

private:
  void report(const std::wstring& what)
  {
    plat::messageSink().post(plat::MessageKind::CommandLine, what + L" " + plat::fromUtf8(ownFileName()));
  }
};

TestApp theApp;

}  // namespace

extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  return theApp.dispatch(msg, appId);
}

ACRX_DEFINE_API_VERSION()
