#include "ap/commandline.h"

#include "ap/messagesink.h"

namespace plat {

int commandLinePrintV(const ACHAR* format, va_list args)
{
  const std::wstring text = formatMsvc(format, args);
  messageSink().post(MessageKind::CommandLine, text);
  return static_cast<int>(text.size());
}

int commandLinePrint(const ACHAR* format, ...)
{
  va_list ap;
  va_start(ap, format);
  const int n = commandLinePrintV(format, ap);
  va_end(ap);
  return n;
}

}  // namespace plat

int acutPrintf(const ACHAR* format, ...)
{
  va_list ap;
  va_start(ap, format);
  const int n = plat::commandLinePrintV(format, ap);
  va_end(ap);
  return n;
}
