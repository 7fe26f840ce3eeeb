// Test module whose start-up answers kRetError.
#include "ap/messagesink.h"
#include "rx/rxentry.h"

namespace {

void say(const std::wstring& text)
{
  plat::messageSink().post(plat::MessageKind::CommandLine, L"testfail: " + text);
}

// The global's constructor and destructor run as the library is mapped and unmapped, so their
// messages enclose the refused start.
struct MappedMarker {
  MappedMarker() { say(L"mapped"); }
  ~MappedMarker() { say(L"unmapped"); }
} gMappedMarker;

}  // namespace

extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void*)
{
  // Only the start message is refused; other messages get kRetOK.
  if (msg == AcRx::kInitAppMsg) {
    say(L"init refused");
    return AcRx::kRetError;
  }
  return AcRx::kRetOK;
}

ACRX_DEFINE_API_VERSION()
