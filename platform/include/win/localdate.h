#pragma once
// Today's local date, from the system clock unless a program (a test) puts
// its own date in.
#include "krvexport.h"

#include <functional>

namespace plat {

struct LocalDate {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
};

using LocalDateSource = std::function<LocalDate()>;

KRV_EXPORT LocalDate localDate();
// Replaces the source; an empty function puts the system clock back.
KRV_EXPORT void setLocalDateSource(LocalDateSource source);

}  // namespace plat
