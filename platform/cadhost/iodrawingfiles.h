#pragma once
#include "cadhostrun.h"

// Drawing files through the platform's readers and writers.
namespace cadhost {

class IoDrawingFiles : public DrawingFiles {
public:
  // The format by the file's first bytes and the applications of its class
  // table (see drawingclasses.h).
  bool inspect(const std::string& path, HostDocument::Format& format, std::vector<std::wstring>& applications,
               std::string& error) override;
  bool read(const std::string& path, HostDocument::Format format, AcDbDatabase* db, std::string& error) override;
  std::vector<std::string> keptRecords() const override { return m_kept; }
  bool save(AcDbDatabase* db, const std::string& path, std::string& error, std::string& warning) override;

private:
  std::vector<std::string> m_kept;  // of the last read
};

}  // namespace cadhost
