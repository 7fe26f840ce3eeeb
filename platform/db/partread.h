#pragma once
// How every host part's reader reads (private to db).
#include "filer/dwgfiler.h"

namespace plat::db {

// A status other than eOk that a part's reader answers becomes the
// filer's, which the platform's filers keep (every later read of the
// record fails with it), so the record is refused whatever the reader of
// a part built on it does next.
template <class Read>
Acad::ErrorStatus readPart(AcDbDwgFiler* filer, Read read)
{
  const Acad::ErrorStatus es = read();
  if (es != Acad::eOk && filer != nullptr)
    filer->setFilerStatus(es);
  return es;
}

}  // namespace plat::db
