#pragma once
// A log listener that keeps every line it hears as "channel/level:text",
// with the document field of each line beside it.
#include "logger.h"

#include <string>
#include <vector>

struct LogLines : krv::ILogListener {
  std::vector<std::string> lines;
  std::vector<std::string> documents;

private:
  void onLog(const std::string& document, const std::string& channel, krv::LogLevel level,
             const std::string& text) override
  {
    lines.push_back(channel + "/" + std::to_string(level) + ":" + text);
    documents.push_back(document);
  }
};
