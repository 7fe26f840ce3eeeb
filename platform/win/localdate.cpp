// The process's local date and its replacement.
#include "win/localdate.h"

#include <ctime>

namespace plat {

namespace {

LocalDateSource& installed()
{
  static LocalDateSource source;
  return source;
}

}  // namespace

LocalDate localDate()
{
  if (installed()) return installed()();
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

void setLocalDateSource(LocalDateSource source) { installed() = std::move(source); }

}  // namespace plat
