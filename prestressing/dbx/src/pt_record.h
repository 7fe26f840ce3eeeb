#pragma once
// The record ducts and tendons share inside the element framework's plugin
// frame: a version and an end marker. A newer version is reported and read
// on; a wrong marker fails the load.
#include "SmartAssert.h"
#include "krvserialization.h"

namespace krv {
namespace pt {

// The assertions of ducts and tendons report this source and their line.
constexpr const char* kAssertFile = "prestressing/dbx/src/tendon";

struct RecordChecks {
  unsigned int version;
  unsigned int magic;
  const char* versionExpression;
  const char* versionName;
  int versionLine;
  const char* magicExpression;
  const char* magicName;
  int magicLine;
};

bool saveRecord(krv::serialization::IOutArchive& ar, const RecordChecks& checks);
bool loadRecord(krv::serialization::IInArchive& ar, const RecordChecks& checks);

}  // namespace pt
}  // namespace krv
