// krv_ztb_sync: copies and synchronises the records of two in-memory project
// databases through the access library alone and lists the target before
// and after. Exit status 0 when the target ends as the source's copy.
//
//   krv_ztb_sync [--headers]
//
// The source holds the groups 10 (a record of two blocks and a long one) and
// 20 (a record of two blocks); the target starts with an obsolete record of
// group 10 and an unrelated group 30. Group 10 is synchronised, group 20
// copied whole, or only its first blocks with --headers.
#include "MemoryZtb.h"
#include "ztbcopy.h"

#include <cstring>
#include <exception>
#include <iostream>

namespace {

using krv::ztb::IZtb;
using krv::ztb::ZtbType;

const ZtbType kMemory = static_cast<ZtbType>(1);

MemoryZtb& memory(krv::ztb::UseZtb& handle) { return static_cast<MemoryZtb&>(*handle.operator->()); }

void list(const char* title, const MemoryZtb& ztb)
{
  std::cout << title << ":\n";
  for (const auto& record : ztb.records) {
    std::cout << "  " << record.first.first << "/" << record.first.second << ":";
    for (const auto& block : record.second)
      std::cout << " " << block.size();
    std::cout << "\n";
  }
}

MemoryZtb::Bytes text(const char* s) { return MemoryZtb::Bytes(s, s + std::strlen(s)); }

}  // namespace

int main(int argc, char** argv)
{
  const bool headers = argc > 1 && std::strcmp(argv[1], "--headers") == 0;
  if (argc > 2 || (argc == 2 && !headers)) {
    std::cerr << "usage: krv_ztb_sync [--headers]\n";
    return 2;
  }
  try {
    auto& manager = krv::ztb::ZtbManager::instance();
    manager.regCreator(kMemory, &createMemoryZtb);
    krv::ztb::UseZtb sourceHandle(L"source", kMemory);
    krv::ztb::UseZtb targetHandle(L"target", kMemory);
    MemoryZtb& source = memory(sourceHandle);
    MemoryZtb& target = memory(targetHandle);

    source.put(10, 1, {text("wall"), text("C30/37")});
    source.put(10, 2, {MemoryZtb::Bytes(2000, 0x5a)});
    source.put(20, 1, {text("storey 1"), text("3.10")});
    target.put(10, 7, {text("obsolete")});
    target.put(30, 1, {text("kept")});
    list("target before", target);

    const IZtb& src = source;
    IZtb& dst = target;
    krv::ztb::UpdateNumbers copied;
    krv::ztb::sync(src, dst, 10, copied);
    if (headers)
      krv::ztb::syncHeader(src, dst, 20);
    else
      krv::ztb::copy(src, dst, 20);
    // Nothing changed since: the second pass copies nothing.
    const std::size_t writes = target.logged("write").size();
    krv::ztb::sync(src, dst, 10, copied);
    list("target after", target);

    bool same = target.logged("write").size() == writes && !target.exists(10, 7) && target.exists(30, 1) &&
                target.records.at({10, 1}) == source.records.at({10, 1}) &&
                target.records.at({10, 2}) == source.records.at({10, 2});
    const auto& group20 = target.records.at({20, 1});
    same = same && (headers ? group20.size() == 1 && group20[0] == text("storey 1")
                            : group20 == source.records.at({20, 1}));
    manager.close(L"source", kMemory);
    manager.close(L"target", kMemory);
    std::cout << (same ? "target matches the source\n" : "target differs from the source\n");
    return same ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "krv_ztb_sync: " << e.what();
    return 1;
  }
}
