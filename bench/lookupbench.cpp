// krv_lookup_bench: the lookups a reading makes for every object it reads
// that names something by its name, for N objects each naming its own:
//   krv_lookup_bench stages N   the stage of construction of N barmarks,
//       resolved in the drawing's list of stages as their readers do
//       (found, else added);
//   krv_lookup_bench blocks N   the symbol block of N level marks, offered
//       to the drawing's list of user-defined blocks as their readers do;
//   krv_lookup_bench meshes N   the mesh type of N meshes, added to the
//       steel-list catalogue as their readers do (unless it holds it).
// prints {"lookup": KIND, "items": N, "ms": …}. Not a test: scale-figures.py
// times it at two sizes.
#include "KRV_CHoehenKote.h"
#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"
#include "KRV_CStliTab.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "rx/rxevent.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
  char* end = nullptr;
  const long count = argc == 3 ? std::strtol(argv[2], &end, 10) : -1;
  const std::string kind = argc == 3 ? argv[1] : "";
  if (argc != 3 || (kind != "stages" && kind != "blocks" && kind != "meshes") || *end != '\0' || count < 1) {
    std::fprintf(stderr, "usage: %s stages|blocks|meshes N\n", argv[0]);
    return 2;
  }
  // The pages for what the lookups make are taken before the clock runs,
  // and the allocator keeps them: the times are the lookups', not those of
  // the system handing out pages, which a busy machine does unevenly.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  {
    std::vector<char> pages(std::size_t(count) * 512, 1);
  }
  auto* db = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  std::vector<CString> names;
  for (long i = 0; i < count; ++i)
    names.emplace_back((L"Name " + std::to_wstring(i)).c_str());
  KRV_CSoCList* list = KRV_CRcParam::instanceNc(db)->getSoCListNc();
  KRV_CStliTab* catalogue = KRV_CStliTab::instance();
  const int meshesBefore = catalogue->meshCount();
  KRV_MeshInfo mesh;
  long found = 0;
  const auto start = std::chrono::steady_clock::now();
  for (const CString& name : names) {
    if (kind == "stages") {
      found += (list->doesNameExist(name) ? list->getId(name) : list->add(name, 1)) >= 0;
    } else if (kind == "blocks") {
      found += KRV_CHoehenKote::addUserDefinedBlock(name);
    } else {
      mesh.m_Type = name;
      krvAddUniqueName(catalogue, mesh);
    }
  }
  if (kind == "meshes") found = catalogue->meshCount() - meshesBefore;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  plat::fireDatabaseToBeDestroyed(db);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  if (found != count) {
    std::fprintf(stderr, "krv_lookup_bench: %ld of %ld names were taken\n", found, count);
    return 1;
  }
  std::printf("{\"lookup\": \"%s\", \"items\": %ld, \"ms\": %.3f}\n", kind.c_str(), count, ms);
  return 0;
}
