// A program built without the address sanitizer on the platform library of a
// sanitizer build, with cadhost's check of the platform build: it never
// gets here.
#include "ap/messagesink.h"

#include <cstdio>

int main()
{
  plat::messageSink().setEcho(false);
  std::puts("plainprogram: started");
  return 0;
}
