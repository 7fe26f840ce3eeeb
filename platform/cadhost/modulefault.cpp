/*
 * Builds the short texts that name a caught exception or a drawing object in messages.
 */
#include "modulefault.h"

#include "db/dbobject.h"
#include "rx/rxclass.h"
#include "rx/rxexception.h"
#include "win/codepage.h"

namespace cadhost {

std::string exceptionText()
{
  return "exception: " + plat::toUtf8(plat::currentExceptionText());
}

std::string objectName(const AcDbObject* object)
{
  // Zeroed, so it reads as an empty string until the handle is written.
  ACHAR buffer[32] = {};
  object->objectId().handle().getIntoAsciiBuffer(buffer);
  const AcRxClass* cls = object->isA();
  return "object " + plat::toUtf8(buffer) + " (" + (cls != nullptr ? plat::toUtf8(cls->name()) : "?") + ")";
}

}  // namespace cadhost
